#include "RecorderFile.h"

#include <cmath>

#include "TextLines.h"

using textlines::Field;

namespace {

// Faulty lines named one by one in each file; a file of another recorder
// would otherwise give one message per line.
constexpr std::size_t kNamedFaults = 5;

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
  bool value(const Field& field, std::size_t number);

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

bool LineReader::value(const Field& field, std::size_t number) {
  double v = 0.0;
  if (!textlines::decimalNumber(field, v)) {
    fault(number, textlines::shown(field) + " is not a number");
    return false;
  }
  if (!std::isfinite(v)) {
    fault(number, textlines::shown(field) + " is not a finite number");
    return false;
  }
  row_.push_back(v);
  return true;
}

void LineReader::line(const char* s, std::size_t n, std::size_t number) {
  // The values, separated by white space; after a faulty one only counted.
  row_.clear();
  const std::vector<Field> values = textlines::fields(s, n);
  if (values.empty()) {
    // Blank: left out at the end of the file, a fault between rows.
    if (pendingBlank_ == 0) pendingBlank_ = number;
    return;
  }
  bool good = true;
  for (const Field& field : values) good = good && value(field, number);
  if (pendingBlank_ != 0) {
    fault(pendingBlank_, "0 values, expected " + std::to_string(columns_) + " (one per node)");
    pendingBlank_ = 0;
  }
  const std::size_t count = values.size();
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
  LineReader reader(path, columns, table, diag);
  std::string err;
  const textlines::ReadResult result = textlines::readLines(
      path, [&](const char* s, std::size_t n, std::size_t number) { reader.line(s, n, number); }, err);
  if (result == textlines::ReadResult::Missing) return true;
  table.found = true;
  if (result == textlines::ReadResult::Failed) {
    diag.error(path, "", "cannot read: " + err);
    return false;
  }
  return reader.finish();
}
