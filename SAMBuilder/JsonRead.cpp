/*
 * Parses a JSON file with jansson and reads typed values out of the resulting tree. The readers
 * accept nullptr and values of the wrong kind, so one lookup's result can go straight into the
 * next: jsonNumber(jsonMember(jsonElement(a, 3), "E")) gives 0.0 whichever step finds nothing.
 * Looked-up values are borrowed from the tree and must not be used once the JsonPtr holding its
 * root has released it. leadingInt does not touch jansson; it parses the decimal prefix of plain C
 * text.
 */
#include "JsonRead.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

bool jsonLoadFile(const std::string& path, JsonPtr* document, std::string* err) {
  json_error_t error;
  // reset also releases whatever *document held before, so after a failed load it is empty instead
  // of still holding an earlier document.
  document->reset(json_load_file(path.c_str(), 0, &error));
  if (*document) return true;
  // jansson reads a directory as an empty file; say what it is instead.
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    *err = path + ": cannot read it: " + std::strerror(EISDIR);
    return false;
  }
  *err = path;
  if (error.line > 0) *err += ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
  *err += std::string(": ") + error.text;
  return false;
}

json_t* jsonMember(const json_t* object, const char* key) {
  if (object == nullptr || !json_is_object(object)) return nullptr;
  return json_object_get(object, key);
}

json_t* jsonElement(const json_t* array, std::size_t index) {
  if (array == nullptr || !json_is_array(array)) return nullptr;
  return json_array_get(array, index);
}

std::size_t jsonSize(const json_t* value) {
  if (value == nullptr || !json_is_array(value)) return 0;
  return json_array_size(value);
}

int32_t jsonInt(const json_t* value) {
  if (value == nullptr || !json_is_integer(value)) return 0;
  // Keep the low 32 bits, as a two's complement value, without relying on
  // an out-of-range conversion.
  const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(json_integer_value(value)));
  if (low <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(low);
  // Only low values from 2^31 up get here. Taking 2^31 off first brings them into 0..2147483647,
  // so the cast is exact and the sum cannot overflow: JSON 4294967295 becomes 2147483647 and ends
  // as -1.
  return static_cast<int32_t>(low - 2147483648u) + std::numeric_limits<int32_t>::min();
}

double jsonNumber(const json_t* value) {
  if (value == nullptr || !json_is_number(value)) return 0.0;
  return json_number_value(value);
}

bool jsonText(const json_t* value, std::string* text) {
  // *text is left untouched on failure; jsonTextOrEmpty relies on this when it ignores the result
  // and returns its still empty string.
  if (value == nullptr || !json_is_string(value)) return false;
  text->assign(json_string_value(value), json_string_length(value));
  return true;
}

std::string jsonTextOrEmpty(const json_t* value) {
  std::string text;
  jsonText(value, &text);
  return text;
}

const char* jsonKind(const json_t* value) {
  if (value == nullptr) return "nothing";
  switch (json_typeof(value)) {
    case JSON_OBJECT: return "object";
    case JSON_ARRAY: return "array";
    case JSON_STRING: return "string";
    case JSON_INTEGER: return "integer";
    case JSON_REAL: return "real";
    case JSON_TRUE: return "true";
    case JSON_FALSE: return "false";
    case JSON_NULL: return "null";
  }
  return "nothing";
}

bool leadingInt(const char* text, int32_t* value, bool* overflow) {
  *value = 0;
  *overflow = false;
  if (text == nullptr) return false;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  // The comparison sees the sign while p moves past it. One sign at most is consumed, so "+-5"
  // fails the digit test below.
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  // Accumulate the magnitude in 64 bits and stop growing it once it is past
  // every 32-bit value, so that no digit string can overflow.
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    // The test must be <=, not <: for "-21474836480" the magnitude reaches the limit 2147483648
    // and must still take the last 0 to count as overflow. The largest result is 21474836489, far
    // inside 64 bits.
    if (magnitude <= limit) magnitude = magnitude * 10 + (*p - '0');
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int32_t>::max()) {
    *overflow = true;
    *value = std::numeric_limits<int32_t>::max();
  } else if (signedValue < std::numeric_limits<int32_t>::min()) {
    *overflow = true;
    *value = std::numeric_limits<int32_t>::min();
  } else {
    *value = static_cast<int32_t>(signedValue);
  }
  // An overflow still returns true, so a caller that cares about the exact value has to look at
  // *overflow too.
  return true;
}
