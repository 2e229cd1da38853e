#ifndef WALLSUPPORT_UTF8_H
#define WALLSUPPORT_UTF8_H

// UTF-8 as the programs read it off the command line and out of files: what
// is well-formed, how many characters a text has, and text that a JSON
// string can hold. The XML rule, which also refuses characters XML forbids,
// is svg::escape (Svg.h).

#include <cstddef>
#include <string>

namespace utf8 {

/// The length of the well-formed UTF-8 sequence at s[i] (i < n) and its
/// code point, or 0 when the byte starts none: a stray or cut byte, an
/// overlong form, an encoded surrogate, beyond U+10FFFF.
std::size_t decode(const unsigned char* s, std::size_t n, std::size_t i, unsigned long& code);

/// text rebuilt a character at a time: put(out, code, bytes, length)
/// writes each well-formed character (code point code, its bytes), and
/// every byte that is not part of well-formed UTF-8 becomes '?'.
template <typename Put>
std::string rebuilt(const std::string& text, Put put) {
  std::string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned long code = 0;
    const std::size_t len = decode(s, n, i, code);
    if (len == 0) {
      out += '?';
      ++i;
      continue;
    }
    put(out, code, text.data() + i, len);
    i += len;
  }
  return out;
}

/// text with every byte that is not part of well-formed UTF-8, and every
/// NUL, replaced by '?' (one a byte): text that JSON strings (and C strings)
/// can hold.
std::string valid(const std::string& text);

/// The characters of UTF-8 text (its bytes but continuation bytes).
std::size_t characters(const std::string& text);
inline bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace utf8

#endif
