#include "Utf8.h"

namespace utf8 {

std::size_t decode(const unsigned char* s, std::size_t n, std::size_t i, unsigned long& code) {
  const unsigned char c = s[i];
  std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (c > 0xF4) len = 0;
  code = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= n || (s[i + k] & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (s[i + k] & 0x3Fu);
  }
  const bool shortest = len <= 2 || (len == 3 && code >= 0x800) || (len == 4 && code >= 0x10000);
  const bool scalar = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
  return shortest && scalar ? len : 0;
}

std::string valid(const std::string& text) {
  return rebuilt(text, [](std::string& out, unsigned long code, const char* bytes, std::size_t len) {
    if (code == 0)
      out += '?';
    else
      out.append(bytes, len);
  });
}

std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += !continuation(c);
  return n;
}

}  // namespace utf8
