#ifndef WALLSCRIPT_TCLNUMBER_H
#define WALLSCRIPT_TCLNUMBER_H

// The one number form of the generated Tcl scripts: what an output stream
// with default settings writes for a double (general form, six significant
// digits, no trailing zeros; 1.0 as 1, 2e6 as 2e+06, -0.0 as -0), produced
// without the stream, which is the same text and much faster. Values whose
// every digit counts (a record, a mass) have a round-trip form, Exact.
// Lines collects the text of a block with a line for every node or element
// and hands it to the stream in large pieces.

#include <charconv>
#include <cstddef>
#include <ostream>
#include <string>
#include <type_traits>

namespace tclnum {

/// Appends the default stream form of v to text.
void append(std::string& text, double v);
/// Appends the shortest text that reads back as v (Exact).
void appendExact(std::string& text, double v);
/// Appends an integer as a stream writes it.
template <class Int>
void appendInt(std::string& text, Int v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  text.append(digits, end);
}

/// The default stream form of v.
std::string text(double v);

/// Wraps a double so that `out << Num{v}` writes the default stream form.
struct Num {
  double v;
};
std::ostream& operator<<(std::ostream& out, Num n);

/// Wraps a double so that `out << Exact{v}` writes the shortest text that
/// reads back as the same double (for ground-motion records and masses,
/// whose digits the script must keep).
struct Exact {
  double v;
};
std::ostream& operator<<(std::ostream& out, Exact n);

/// Text written as a stream would write it, held in memory and handed to
/// out a large piece at a time, the rest when it is flushed or destroyed.
class Lines {
 public:
  explicit Lines(std::ostream& out) : out_(out) { text_.reserve(kPiece + 256); }
  ~Lines() { flush(); }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  Lines& operator<<(const char* text) {
    text_ += text;
    return spill();
  }
  Lines& operator<<(const std::string& text) {
    text_ += text;
    return spill();
  }
  Lines& operator<<(char c) {
    text_ += c;
    return spill();
  }
  template <class Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
  Lines& operator<<(Int v) {
    appendInt(text_, v);
    return spill();
  }
  Lines& operator<<(Num n) {
    append(text_, n.v);
    return spill();
  }
  Lines& operator<<(Exact n) {
    appendExact(text_, n.v);
    return spill();
  }
  /// Hands what is held to the stream.
  void flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  Lines& spill() {
    if (text_.size() >= kPiece) flush();
    return *this;
  }

  std::ostream& out_;
  std::string text_;
};

}  // namespace tclnum

#endif
