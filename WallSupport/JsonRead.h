// The reading layer of every program over jansson: a reader goes through
// these and never calls jansson's accessors itself. The conventions:
//
//  - a member lookup on something that is not an object, or a missing
//    member, gives none (nullptr); so does an element read outside an array
//    or its range;
//  - the size of anything but an array is 0;
//  - an integer read gives the value of a JSON integer (narrowed to its low
//    32 bits, or at full width) and 0 for anything else, a JSON real
//    included;
//  - a number read gives a JSON integer or real as a double, 0.0 otherwise;
//    a real read gives a JSON real only;
//  - a string read gives the text of a JSON string, none otherwise;
//  - every function accepts nullptr.
//
// The same file serves wallmesh, wallscript and the library of wallview and
// wallresults; a test holds the copies to one text.
#ifndef WALL_JSONREAD_H
#define WALL_JSONREAD_H

#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Diagnostics;

namespace jsonread {

/// Releases a jansson value that we own (a "new" reference).
struct Decref {
  void operator()(json_t* v) const { json_decref(v); }
};
/// An owned jansson value (a parsed document).
using JsonPtr = std::unique_ptr<json_t, Decref>;

/// Why a document could not be loaded: jansson's account of it.
struct LoadError {
  int line = -1;           ///< the line of the fault, -1 when there is none (a file that cannot be opened)
  int column = -1;         ///< the column of the fault, -1 when there is none
  std::string text;        ///< jansson's words
  bool directory = false;  ///< the path is a directory, which jansson reads as an empty file

  /// "<line>:<column>: <text>", or the text alone when there is no line:
  /// what jansson says, a directory read as an empty file.
  std::string reason() const;
  /// "<path>:<line>:<column>: <text>", or "<path>: <text>" when there is no
  /// line; a directory is "<path>: cannot read it: Is a directory".
  std::string message(const std::string& path) const;
};

/// Parses the JSON document at path (jansson's flags 0). None, and *err
/// set, when it cannot be read.
JsonPtr loadFile(const std::string& path, LoadError* err);

/// Member key of obj (borrowed), or none.
json_t* member(const json_t* obj, const char* key);
/// Entry i of arr (borrowed), or none outside an array or its range.
json_t* element(const json_t* arr, std::size_t i);
/// Entry count of an array; 0 for anything else.
std::size_t size(const json_t* v);

/// A JSON integer narrowed to 32-bit signed (its low 32 bits, as two's
/// complement); 0 otherwise.
int32_t readInt(const json_t* v);
/// A JSON integer at full 64-bit width; 0 otherwise.
int64_t readInt64(const json_t* v);
/// A JSON integer or real as a double; 0.0 otherwise.
double readNumber(const json_t* v);
/// A JSON real; 0.0 for anything else, a JSON integer included.
double readReal(const json_t* v);
/// The text of a JSON string (borrowed, up to its first NUL byte), or nullptr.
const char* readString(const json_t* v);
/// True and every byte of a JSON string (NUL bytes included) in *text;
/// false, *text untouched, for anything else.
bool readText(const json_t* v, std::string* text);
/// Every byte of a JSON string, or the empty text for anything else.
std::string readTextOrEmpty(const json_t* v);

/// The name of a JSON value's kind for messages: "object", "array",
/// "string", "integer", "real", "true", "false", "null", or "nothing" for
/// nullptr.
const char* kindName(const json_t* v);
/// "expected <what>, got <kind of v>", for messages.
std::string expected(const char* what, const json_t* v);

/// The string member key of obj (borrowed). When it is absent or of another
/// kind, an error at path.key of file goes to diag ("required string is
/// missing", "expected a string, got <kind>") and the result is nullptr.
const char* requireText(const json_t* obj, const char* key, const std::string& file, const std::string& path,
                        Diagnostics* diag);

/// Reads the leading decimal integer of text: optional white space (as
/// isspace), an optional sign, then at least one digit, up to the first
/// other character. False when there is no digit or the value does not fit
/// 32 bits; value is then 0.
bool leadingInt(const char* text, int32_t& value);

/// True when text is a plain decimal integer that fits 32 bits: an
/// optional sign and digits, nothing else.
bool isDecimalInteger(const char* text);

}  // namespace jsonread

#endif
