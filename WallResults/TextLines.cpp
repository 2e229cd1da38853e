#include "TextLines.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace textlines {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool Field::is(const char* word) const { return std::strlen(word) == size && std::memcmp(word, text, size) == 0; }

std::vector<Field> fields(const char* s, std::size_t n) {
  std::vector<Field> out;
  for (std::size_t i = 0; i < n;) {
    while (i < n && blank(s[i])) ++i;
    if (i == n) break;
    const std::size_t start = i;
    while (i < n && !blank(s[i])) ++i;
    out.push_back({s + start, i - start});
  }
  return out;
}

bool decimalNumber(const Field& field, double& value) {
  char buffer[64];
  if (field.size == 0 || field.size >= sizeof buffer) return false;
  for (std::size_t i = 0; i < field.size; ++i) {
    const char c = field.text[i];
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return false;
  }
  std::memcpy(buffer, field.text, field.size);
  buffer[field.size] = '\0';
  char* end = nullptr;
  value = std::strtod(buffer, &end);
  return end == buffer + field.size;
}

bool count(const Field& field, long long& value) {
  value = 0;
  if (field.size == 0 || field.size > 18) return false;
  for (std::size_t i = 0; i < field.size; ++i) {
    const char c = field.text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::string shown(const Field& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size && i < 24; ++i) {
    const unsigned char c = static_cast<unsigned char>(field.text[i]);
    text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (field.size > 24) text += "...";
  return "\"" + text + "\"";
}

ReadResult readLines(const std::string& path, const std::function<void(const char*, std::size_t, std::size_t)>& line,
                     std::string& err) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    if (errno == ENOENT) return ReadResult::Missing;
    err = std::strerror(errno);
    return ReadResult::Failed;
  }
  char* text = nullptr;
  std::size_t capacity = 0;
  std::size_t number = 0;
  for (ssize_t n; (n = getline(&text, &capacity, in)) >= 0;) {
    std::size_t length = static_cast<std::size_t>(n);
    if (length > 0 && text[length - 1] == '\n') --length;
    line(text, length, ++number);
  }
  const bool readError = std::ferror(in) != 0;
  const int readErrno = errno;
  std::free(text);
  std::fclose(in);
  if (readError) {
    err = std::strerror(readErrno);
    return ReadResult::Failed;
  }
  return ReadResult::Read;
}

}  // namespace textlines
