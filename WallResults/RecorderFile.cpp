#include "RecorderFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Faulty lines named one by one in each file; a file of another recorder
// would otherwise give one message per line.
constexpr std::size_t kNamedFaults = 5;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Only plain decimal numbers ("-1.25e-03"): no "nan", "inf" or hexadecimal
// forms, which strtod would take.
bool decimalCharacters(const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return false;
  }
  return true;
}

// A value for a message: at most 24 characters, bytes outside printable
// ASCII as '?'.
std::string shown(const char* s, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n && i < 24; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (n > 24) text += "...";
  return "\"" + text + "\"";
}

class LineReader {
 public:
  LineReader(const std::string& path, std::size_t columns, RecorderTable& table, Diagnostics& diag)
      : path_(path), columns_(columns), table_(table), diag_(diag) {}

  // Takes one line (without its line end); a fault goes to diag.
  void line(const char* s, std::size_t n, std::size_t number);
  // Ends the file: names the faults that were only counted.
  bool finish();

 private:
  void fault(std::size_t number, const std::string& reason);
  // Reads one value of line number onto the row; a fault goes to diag.
  bool value(const char* s, std::size_t n, std::size_t number);

  const std::string& path_;
  std::size_t columns_;
  RecorderTable& table_;
  Diagnostics& diag_;
  std::size_t faults_ = 0;
  std::size_t pendingBlank_ = 0;  // first of the blank lines since the last row, 0: none
  std::vector<double> row_;
};

void LineReader::fault(std::size_t number, const std::string& reason) {
  if (faults_++ < kNamedFaults) diag_.error(path_, "line " + std::to_string(number), reason);
}

bool LineReader::value(const char* s, std::size_t n, std::size_t number) {
  char buffer[64];
  double v = 0.0;
  bool numberOk = n < sizeof buffer && decimalCharacters(s, n);
  if (numberOk) {
    std::memcpy(buffer, s, n);
    buffer[n] = '\0';
    char* end = nullptr;
    v = std::strtod(buffer, &end);
    numberOk = end == buffer + n;
  }
  if (!numberOk) {
    fault(number, shown(s, n) + " is not a number");
    return false;
  }
  if (!std::isfinite(v)) {
    fault(number, shown(s, n) + " is not a finite number");
    return false;
  }
  row_.push_back(v);
  return true;
}

void LineReader::line(const char* s, std::size_t n, std::size_t number) {
  // The values, separated by white space; after a faulty one only counted.
  row_.clear();
  std::size_t count = 0;
  bool good = true;
  for (std::size_t i = 0; i < n;) {
    while (i < n && blank(s[i])) ++i;
    if (i == n) break;
    const std::size_t start = i;
    while (i < n && !blank(s[i])) ++i;
    ++count;
    good = good && value(s + start, i - start, number);
  }
  if (count == 0) {
    // Blank: left out at the end of the file, a fault between rows.
    if (pendingBlank_ == 0) pendingBlank_ = number;
    return;
  }
  if (pendingBlank_ != 0) {
    fault(pendingBlank_, "0 values, expected " + std::to_string(columns_) + " (one per node)");
    pendingBlank_ = 0;
  }
  if (count != columns_) {
    fault(number, std::to_string(count) + (count == 1 ? " value" : " values") + ", expected " +
                      std::to_string(columns_) + " (one per node)");
    return;
  }
  if (!good) return;
  table_.values.insert(table_.values.end(), row_.begin(), row_.end());
  ++table_.rows;
}

bool LineReader::finish() {
  if (faults_ > kNamedFaults)
    diag_.error(path_, "", std::to_string(faults_ - kNamedFaults) + " more faulty lines not named");
  return faults_ == 0;
}

}  // namespace

bool readRecorderFile(const std::string& path, std::size_t columns, RecorderTable& table, Diagnostics& diag) {
  table = RecorderTable();
  table.columns = columns;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    if (errno == ENOENT) return true;
    diag.error(path, "", std::string("cannot read: ") + std::strerror(errno));
    return false;
  }
  table.found = true;
  LineReader reader(path, columns, table, diag);
  char* text = nullptr;
  std::size_t capacity = 0;
  std::size_t number = 0;
  for (ssize_t n; (n = getline(&text, &capacity, in)) >= 0;) {
    std::size_t length = static_cast<std::size_t>(n);
    if (length > 0 && text[length - 1] == '\n') --length;
    reader.line(text, length, ++number);
  }
  const bool readError = std::ferror(in) != 0;
  const int readErrno = errno;
  std::free(text);
  std::fclose(in);
  if (readError) {
    diag.error(path, "", std::string("cannot read: ") + std::strerror(readErrno));
    return false;
  }
  return reader.finish();
}
