// The reading conventions of the BIM document, in one place: every reader of
// the builder goes through these helpers and never calls jansson's
// accessors itself.
//
//  - a member lookup on something that is not an object, or a missing
//    member, gives none (nullptr);
//  - an integer read gives the value of a JSON integer, narrowed to its low
//    32 bits, and 0 for anything else (a JSON real included);
//  - a number read gives a JSON integer or real as a double, 0.0 otherwise;
//  - a text read gives the bytes of a JSON string, or none;
//  - the size of anything but an array is 0; an element read outside an
//    array or its range gives none.
#ifndef WALLMESH_JSONREAD_H
#define WALLMESH_JSONREAD_H

#include <jansson.h>

#include <cstdint>
#include <memory>
#include <string>

/// Releases a jansson value that we own (a "new" reference).
struct JsonDecref {
  void operator()(json_t* value) const { json_decref(value); }
};
/// An owned jansson value.
using JsonPtr = std::unique_ptr<json_t, JsonDecref>;

/// Parses the JSON document at `path` into `*document`. False and, in
/// `*err`, "<path>:<line>:<column>: <reason>" (jansson's words; no line and
/// column when it gives none) or "<path>: cannot read it: <reason>".
bool jsonLoadFile(const std::string& path, JsonPtr* document, std::string* err);

/// Member `key` of `object` (borrowed), or nullptr.
json_t* jsonMember(const json_t* object, const char* key);
/// Entry `index` of `array` (borrowed), or nullptr.
json_t* jsonElement(const json_t* array, std::size_t index);
/// Number of entries of an array; 0 for anything else.
std::size_t jsonSize(const json_t* value);
/// A JSON integer narrowed to its low 32 bits; 0 for anything else.
int32_t jsonInt(const json_t* value);
/// A JSON integer or real as a double; 0.0 for anything else.
double jsonNumber(const json_t* value);
/// True and the bytes of a JSON string in `text`; false for anything else.
bool jsonText(const json_t* value, std::string* text);
/// The text of a JSON string, or the empty text for anything else.
std::string jsonTextOrEmpty(const json_t* value);
/// The kind of a value as messages name it: "object", "array", "string",
/// "integer", "real", "true", "false", "null"; "nothing" for nullptr.
const char* jsonKind(const json_t* value);

/// Reads the leading decimal integer of `text`: optional blanks (as
/// isspace), an optional sign, then at least one digit, up to the first
/// other character. Returns false when there is no digit. `*overflow` is set
/// when the value does not fit 32 bits; `*value` is then clamped to the
/// nearest 32-bit bound.
bool leadingInt(const char* text, int32_t* value, bool* overflow);

#endif
