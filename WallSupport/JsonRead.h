#ifndef WALL_JSONREAD_H
#define WALL_JSONREAD_H

// The reading layer of wallview and wallresults over jansson. Lookups on something that is not an
// object or an array, missing members and entries out of range give none
// (nullptr); every function accepts nullptr.

#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace docjson {

struct Decref {
  void operator()(json_t* v) const { json_decref(v); }
};
/// An owned parsed document.
using JsonPtr = std::unique_ptr<json_t, Decref>;

/// Parses the file at path. On failure returns none and sets err to
/// "line:column: reason" (or the reason alone when there is no position).
JsonPtr loadFile(const std::string& path, std::string& err);

json_t* member(const json_t* obj, const char* key);
json_t* element(const json_t* arr, std::size_t i);
/// Entry count of an array; 0 for anything else.
std::size_t size(const json_t* v);

/// The text of a JSON string (borrowed), or nullptr.
const char* readString(const json_t* v);

/// Reads the leading decimal integer of text (optional white space and
/// sign, then digits). False when there are no digits or the value does not
/// fit 32 bits; value is then 0.
bool leadingInt(const char* text, int32_t& value);

/// "object", "array", "string", "integer", "real", "true", "false", "null"
/// or "nothing", for messages.
const char* kindName(const json_t* v);

/// "expected <what>, got <kind of v>", for messages.
std::string expected(const char* what, const json_t* v);

}  // namespace docjson

#endif
