#include "JsonRead.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "Diagnostics.h"

namespace jsonread {

std::string LoadError::reason() const {
  return line > 0 ? std::to_string(line) + ":" + std::to_string(column) + ": " + text : text;
}

std::string LoadError::message(const std::string& path) const {
  if (directory) return path + ": cannot read it: " + std::strerror(EISDIR);
  return path + (line > 0 ? ":" : ": ") + reason();
}

JsonPtr loadFile(const std::string& path, LoadError* err) {
  json_error_t error;
  JsonPtr root(json_load_file(path.c_str(), 0, &error));
  if (root) return root;
  err->line = error.line;
  err->column = error.column;
  err->text = error.text;
  struct stat info;
  err->directory = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return root;
}

json_t* member(const json_t* obj, const char* key) {
  return (obj && json_is_object(obj)) ? json_object_get(obj, key) : nullptr;
}

json_t* element(const json_t* arr, std::size_t i) {
  return (arr && json_is_array(arr)) ? json_array_get(arr, i) : nullptr;
}

std::size_t size(const json_t* v) { return (v && json_is_array(v)) ? json_array_size(v) : 0; }

int32_t readInt(const json_t* v) {
  // Keep the low 32 bits; going through unsigned keeps the conversion defined.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(readInt64(v))));
}

int64_t readInt64(const json_t* v) {
  return (v && json_is_integer(v)) ? static_cast<int64_t>(json_integer_value(v)) : 0;
}

double readNumber(const json_t* v) { return (v && json_is_number(v)) ? json_number_value(v) : 0.0; }

double readReal(const json_t* v) { return (v && json_is_real(v)) ? json_real_value(v) : 0.0; }

const char* readString(const json_t* v) { return (v && json_is_string(v)) ? json_string_value(v) : nullptr; }

bool readText(const json_t* v, std::string* text) {
  if (!v || !json_is_string(v)) return false;
  text->assign(json_string_value(v), json_string_length(v));
  return true;
}

std::string readTextOrEmpty(const json_t* v) {
  std::string text;
  readText(v, &text);
  return text;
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

const char* requireText(const json_t* obj, const char* key, const std::string& file, const std::string& path,
                        Diagnostics* diag) {
  const json_t* value = member(obj, key);
  const char* text = readString(value);
  if (!text) {
    diag->error(file, memberPath(path, key), value ? expected("a string", value) : "required string is missing");
  }
  return text;
}

bool leadingInt(const char* text, int32_t& value) {
  value = 0;
  if (!text) return false;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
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

bool isDecimalInteger(const char* text) {
  int32_t value = 0;
  if (!text || !leadingInt(text, value)) return false;
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  if (!*p) return false;
  for (; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

}  // namespace jsonread
