#include "JsonRead.h"

#include <cctype>
#include <climits>

namespace docjson {

JsonPtr loadFile(const std::string& path, std::string& err) {
  json_error_t error;
  json_t* root = json_load_file(path.c_str(), 0, &error);
  if (!root) {
    err = error.line > 0 ? std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + error.text
                         : std::string(error.text);
  }
  return JsonPtr(root);
}

json_t* member(const json_t* obj, const char* key) {
  return (obj && json_is_object(obj)) ? json_object_get(obj, key) : nullptr;
}

json_t* element(const json_t* arr, std::size_t i) {
  return (arr && json_is_array(arr)) ? json_array_get(arr, i) : nullptr;
}

std::size_t size(const json_t* v) { return (v && json_is_array(v)) ? json_array_size(v) : 0; }

const char* readString(const json_t* v) { return (v && json_is_string(v)) ? json_string_value(v) : nullptr; }

bool leadingInt(const char* text, int32_t& value) {
  value = 0;
  if (!text) return false;
  const char* p = text;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  long long magnitude = 0;
  const long long limit = negative ? -static_cast<long long>(INT32_MIN) : INT32_MAX;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

const char* kindName(const json_t* v) {
  if (!v) return "nothing";
  switch (json_typeof(v)) {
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

std::string expected(const char* what, const json_t* v) {
  return std::string("expected ") + what + ", got " + kindName(v);
}

}  // namespace docjson
