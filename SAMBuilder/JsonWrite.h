// Building and writing the SAM document with jansson. Each builder below
// returns false when its jansson call failed (only an allocation can fail:
// every real handed to them is finite), so that a document missing a member
// is never written as if it were whole.
#ifndef WALLMESH_JSONWRITE_H
#define WALLMESH_JSONWRITE_H

#include "JsonRead.h"

#include <cstdint>
#include <ostream>
#include <string>

/// New empty object / array (owned by the caller, or nullptr when out of memory).
json_t* jsonNewObject();
json_t* jsonNewArray();
/// Sets member `key` of `object`; the value is transferred (and released
/// when the call fails). False when `object` or `value` is nullptr or
/// jansson fails; so are the builders below.
bool jsonSetNew(json_t* object, const char* key, json_t* value);
/// Sets member `key` of `object` to a value that stays the caller's too
/// (jansson counts the references; a value may sit in many containers).
bool jsonSetShared(json_t* object, const char* key, json_t* value);
bool jsonSetInt(json_t* object, const char* key, int64_t value);
/// `value` must be finite (jansson refuses infinities and NaN).
bool jsonSetReal(json_t* object, const char* key, double value);
bool jsonSetText(json_t* object, const char* key, const char* value);
/// Appends to `array`; the value is transferred (and released on failure).
bool jsonAppendNew(json_t* array, json_t* value);
bool jsonAppendInt(json_t* array, int64_t value);
bool jsonAppendReal(json_t* array, double value);

/// The text that the SAM document holds for `root`: one line, members in
/// insertion order, reals with 17 significant digits (jansson's form).
std::string jsonDumpText(const json_t* root);

/// Dumps `root` into `out` as jsonDumpText gives it, in pieces; false when
/// jansson failed (out of memory). Write errors are the stream's.
bool jsonDump(const json_t* root, std::ostream& out);

#endif
