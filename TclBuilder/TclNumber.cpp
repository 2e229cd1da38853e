#include "TclNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tclnum {

namespace {
// Writes v into buf, returns the length.
std::size_t format(char* buf, std::size_t cap, double v) {
  if (!std::isfinite(v)) {
    // Match the stream's printf-style spelling of the non-finite values.
    return static_cast<std::size_t>(std::snprintf(buf, cap, "%g", v));
  }
  auto res = std::to_chars(buf, buf + cap, v, std::chars_format::general, 6);
  return static_cast<std::size_t>(res.ptr - buf);
}
}  // namespace

void append(std::string& text, double v) {
  char buf[64];
  text.append(buf, format(buf, sizeof buf, v));
}

std::ostream& operator<<(std::ostream& out, Num n) {
  char buf[64];
  return out.write(buf, static_cast<std::streamsize>(format(buf, sizeof buf, n.v)));
}

std::ostream& operator<<(std::ostream& out, Exact n) {
  char buf[64];
  std::size_t length = 0;
  if (!std::isfinite(n.v)) {
    length = format(buf, sizeof buf, n.v);
  } else {
    auto res = std::to_chars(buf, buf + sizeof buf, n.v);
    length = static_cast<std::size_t>(res.ptr - buf);
  }
  return out.write(buf, static_cast<std::streamsize>(length));
}

std::string text(double v) {
  std::string written;
  append(written, v);
  return written;
}

}  // namespace tclnum
