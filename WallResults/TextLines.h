#ifndef WALLRESULTS_TEXTLINES_H
#define WALLRESULTS_TEXTLINES_H

// The text files of a run read line by line (the recorder files, the step
// logs): lines without their line end (LF or CR LF), fields separated by
// white space, numbers in plain decimal notation.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace textlines {

/// One field of a line: its first character and its length.
struct Field {
  const char* text;
  std::size_t size;
  std::string str() const { return std::string(text, size); }
  bool is(const char* word) const;
};

/// The fields of a line, separated by blanks, tabs and the like.
std::vector<Field> fields(const char* s, std::size_t n);

/// A number in plain decimal notation ("-1.25e-03"; no "nan", "inf" or
/// hexadecimal forms, which strtod would take), the whole field. A value
/// beyond the range of doubles is read as an infinity: the caller decides.
bool decimalNumber(const Field& field, double& value);

/// A count: decimal digits only, the whole field, at most 18 of them.
bool count(const Field& field, long long& value);

/// A field for a message: at most 24 characters in quotes, bytes outside
/// printable ASCII as '?'.
std::string shown(const Field& field);

enum class ReadResult {
  Read,     // every line was passed on
  Missing,  // there is no such file (nothing passed on)
  Failed,   // the file cannot be opened or read; err says why
};

/// Passes each line of the file at path to line with its 1-based number.
ReadResult readLines(const std::string& path, const std::function<void(const char*, std::size_t, std::size_t)>& line,
                     std::string& err);

}  // namespace textlines

#endif
