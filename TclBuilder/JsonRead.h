#ifndef WALLSCRIPT_JSONREAD_H
#define WALLSCRIPT_JSONREAD_H

// The reading conventions every reader of wallscript follows. A lookup on
// something that is not an object, or a missing member, gives none (nullptr);
// an integer read gives the value of a JSON integer and 0 for anything else;
// a number read gives an integer or real as a double and 0.0 otherwise; a
// real-only read gives the value of a JSON real and 0.0 otherwise; a string
// read gives the text of a JSON string and none otherwise; the size of
// anything but an array is 0. Every function accepts nullptr.

#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Diagnostics;

namespace jsonread {

struct Decref {
  void operator()(json_t* v) const { json_decref(v); }
};
/// An owned jansson value (a parsed document).
using JsonPtr = std::unique_ptr<json_t, Decref>;

/// Parses the file at path with flags 0. On failure returns none and sets
/// *err to the message of an unreadable document of that kind ("BIM", "SAM",
/// "EVENT", "EDP"): "path:line:column: reason (KIND document)" for a parse
/// error, "path: reason (KIND document)" for a file that could not be
/// opened (jansson has no place for it: line and column -1).
JsonPtr loadFile(const std::string& path, const char* kind, std::string* err);

/// Member key of obj (borrowed), or none.
json_t* member(const json_t* obj, const char* key);
/// Entry i of arr (borrowed), or none outside an array or its range.
json_t* element(const json_t* arr, std::size_t i);
/// Entry count of an array; 0 for anything else.
std::size_t size(const json_t* v);

/// A JSON integer narrowed to 32-bit signed (its low 32 bits); 0 otherwise.
int32_t readInt(const json_t* v);
/// A JSON integer at full 64-bit width; 0 otherwise.
int64_t readInt64(const json_t* v);
/// A JSON integer or real as a double; 0.0 otherwise.
double readNumber(const json_t* v);
/// A JSON real; 0.0 for anything else, a JSON integer included.
double readReal(const json_t* v);
/// The text of a JSON string (borrowed), or nullptr.
const char* readString(const json_t* v);

/// Reads the leading decimal integer of text: optional white space, an
/// optional sign, then digits, up to the first other character. Returns
/// false when there are no digits or the value does not fit 32 bits; value
/// is then 0.
bool leadingInt(const char* text, int32_t& value);

/// True when text is a plain decimal integer that fits 32 bits: an
/// optional sign and digits, nothing else.
bool isDecimalInteger(const char* text);

/// The name of a JSON value's kind for messages: "object", "array",
/// "string", "integer", "real", "true", "false", "null" or "nothing".
const char* kindName(const json_t* v);

/// The string member key of obj (borrowed); records an error at path.key
/// of file in diag and gives nullptr when it is absent or of another kind.
const char* requireText(const json_t* obj, const char* key, const std::string& file, const std::string& path,
                        Diagnostics* diag);

}  // namespace jsonread

#endif
