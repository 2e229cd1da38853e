// The readers of the three layouts of a record file (Record.h).

#include "Record.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Diagnostics.h"

namespace {

/// The lines of a text, without their line ends ("\n" or "\r\n").
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// The words of a line, split at white space (and at commas, with commas).
std::vector<std::string> words(const std::string& line, bool commas) {
  std::vector<std::string> out;
  std::string word;
  for (char c : line) {
    if (isSpace(c) || (commas && c == ',')) {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

bool blank(const std::string& line) { return words(line, false).empty(); }

bool comment(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line[first] == '#';
}

/// Reports the faults of one file as "FILE:LINE: reason".
class Faults {
 public:
  Faults(const std::string& file, Diagnostics& diag) : file_(file), diag_(diag) {}
  void at(std::size_t line, const std::string& reason) {
    diag_.error(file_ + ":" + std::to_string(line) + ": " + reason);
    ++count_;
  }
  void whole(const std::string& reason) {
    diag_.error(file_ + ": " + reason);
    ++count_;
  }
  bool any() const { return count_ > 0; }

 private:
  const std::string& file_;
  Diagnostics& diag_;
  int count_ = 0;
};

/// A word read as a finite number; false (the fault reported) otherwise.
bool readNumber(const std::string& word, std::size_t line, Faults& faults, double& value) {
  const char* text = word.c_str();
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  if (end == text || *end != '\0') {
    faults.at(line, "\"" + word + "\" is no number");
    return false;
  }
  if (!std::isfinite(value)) {
    faults.at(line, "\"" + word + "\" is not a finite number");
    return false;
  }
  return true;
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

/// The number after "KEY=" (white space allowed around "=") in text, from
/// position from on, as line (text in upper case) spells it; false when the
/// key, the "=" or the number is missing.
bool keyedNumber(const std::string& line, const std::string& text, const char* key, std::size_t& from,
                 std::string& number) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) return false;
  std::size_t i = at + std::strlen(key);
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i >= text.size() || text[i] != '=') return false;
  ++i;
  while (i < text.size() && isSpace(text[i])) ++i;
  const std::size_t start = i;
  while (i < text.size() && !isSpace(text[i]) && text[i] != ',') ++i;
  number = line.substr(start, i - start);
  from = i;
  return !number.empty();
}

/// The count and time step of the fourth line of a PEER file, in the newer
/// "NPTS= n, DT= dt SEC" form or the older "n dt NPTS, DT" one, as words.
bool peerCountLine(const std::string& line, std::string& count, std::string& dt) {
  const std::string text = upper(line);
  std::size_t from = 0;
  if (keyedNumber(line, text, "NPTS", from, count) && keyedNumber(line, text, "DT", from, dt)) return true;
  const std::vector<std::string> w = words(line, true);
  if (w.size() >= 4 && upper(w[2]) == "NPTS" && upper(w[3]) == "DT") {
    count = w[0];
    dt = w[1];
    return true;
  }
  return false;
}

const char* const countLineForms = "\"NPTS= 5590, DT= .0050 SEC\" or \"5590 0.0050 NPTS, DT\"";

/// Appends the numbers of a line of a PEER file's data.
void peerValues(const std::string& line, std::size_t number, Faults& faults, std::vector<double>& values) {
  for (const std::string& word : words(line, false)) {
    double v = 0.0;
    if (readNumber(word, number, faults, v)) values.push_back(v);
  }
}

bool readPeer(const std::vector<std::string>& lines, Faults& faults, Record& record) {
  if (lines.size() < 4) {
    faults.at(lines.size(), "the file ends after " + std::to_string(lines.size()) +
                                " header lines: a PEER .AT2 record has four, the fourth with NPTS and DT");
    return false;
  }
  std::string countWord, dtWord;
  if (!peerCountLine(lines[3], countWord, dtWord)) {
    faults.at(4, std::string("expected the count and time step as ") + countLineForms + ", got \"" + lines[3] + "\"");
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const long count = std::strtol(countWord.c_str(), &end, 10);
  const bool countOk = *end == '\0' && errno == 0 && count > 0;
  if (!countOk) faults.at(4, "NPTS must be a whole number greater than 0, got \"" + countWord + "\"");
  double dt = 0.0;
  if (readNumber(dtWord, 4, faults, dt) && !(dt > 0.0))
    faults.at(4, "DT must be greater than 0, got " + numberText(dt));
  std::size_t last = 4;  // the line of the last value
  std::size_t overLine = 0;
  for (std::size_t i = 4; i < lines.size(); ++i) {
    if (blank(lines[i])) continue;
    peerValues(lines[i], i + 1, faults, record.values);
    last = i + 1;
    if (countOk && overLine == 0 && record.values.size() > static_cast<std::size_t>(count)) overLine = i + 1;
  }
  if (countOk && overLine != 0) {
    faults.at(overLine, "more values than NPTS= " + std::to_string(count) + " of line 4 (" +
                            std::to_string(record.values.size()) + " in all)");
  } else if (countOk && record.values.size() < static_cast<std::size_t>(count) && !faults.any()) {
    faults.at(last, "the record ends after " + std::to_string(record.values.size()) +
                        " values, NPTS= " + std::to_string(count) + " of line 4 says " + std::to_string(count));
  }
  record.dt = dt;
  return !faults.any();
}

/// The value lines of a column file: line numbers and their numbers.
struct Row {
  std::size_t line;
  std::vector<double> numbers;
};

bool columnRows(const std::vector<std::string>& lines, std::size_t columns, Faults& faults, std::vector<Row>& rows) {
  const char* const wanted = columns == 2 ? "a time and an acceleration" : "one acceleration";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (blank(lines[i]) || comment(lines[i])) continue;
    const std::vector<std::string> w = words(lines[i], true);
    Row row{i + 1, {}};
    bool ok = true;
    for (const std::string& word : w) {
      double v = 0.0;
      ok = readNumber(word, row.line, faults, v) && ok;
      row.numbers.push_back(v);
    }
    if (ok && w.size() != columns) {
      std::string reason = std::to_string(w.size()) + " numbers on the line, expected " + wanted;
      if (columns == 1 && w.size() == 2) reason += " (a time and an acceleration? leave out --dt)";
      if (columns == 2 && w.size() == 1) reason += " (one acceleration a line? give its time step with --dt)";
      faults.at(row.line, reason);
      ok = false;
    }
    if (ok) rows.push_back(std::move(row));
  }
  return !faults.any();
}

bool readTwoColumns(const std::vector<Row>& rows, Faults& faults, Record& record) {
  const double first = rows.size() > 1 ? rows[1].numbers[0] - rows[0].numbers[0] : 0.0;
  if (rows.size() > 1 && !(first > 0.0)) {
    faults.at(rows[1].line, "the time step " + numberText(first) + " s from line " + std::to_string(rows[0].line) +
                                " is not greater than 0: the times must increase");
    return false;
  }
  for (std::size_t i = 2; i < rows.size(); ++i) {
    const double step = rows[i].numbers[0] - rows[i - 1].numbers[0];
    if (std::fabs(step - first) > kStepTolerance * first) {
      faults.at(rows[i].line, "a time step of " + numberText(step) + " s from line " +
                                  std::to_string(rows[i - 1].line) + ", the record's is " + numberText(first) +
                                  " s (lines " + std::to_string(rows[0].line) + " to " + std::to_string(rows[1].line) +
                                  "): the step must be constant within 0.1 %");
      return false;
    }
  }
  // The mean step: the times as printed round each step, not their sum.
  if (rows.size() > 1)
    record.dt = (rows.back().numbers[0] - rows.front().numbers[0]) / static_cast<double>(rows.size() - 1);
  for (const Row& row : rows) record.values.push_back(row.numbers[1]);
  return true;
}

}  // namespace

const std::vector<AccelerationUnit>& accelerationUnits() {
  static const std::vector<AccelerationUnit> units = {{"g", kGravity},       {"in/s2", 1.0},
                                                      {"ft/s2", 12.0},       {"m/s2", 1.0 / 0.0254},
                                                      {"cm/s2", 1.0 / 2.54}, {"mm/s2", 1.0 / 25.4}};
  return units;
}

const AccelerationUnit* findUnit(const std::string& name) {
  for (const AccelerationUnit& unit : accelerationUnits())
    if (name == unit.name) return &unit;
  return nullptr;
}

std::vector<double> Record::inG() const {
  std::vector<double> g;
  g.reserve(values.size());
  const double toG = unit.inPerS2 / kGravity;
  for (double v : values) g.push_back(v * toG);
  return g;
}

double Record::peakG() const {
  double peak = 0.0;
  for (double v : inG()) peak = std::fmax(peak, std::fabs(v));
  return peak;
}

RecordLayout layoutOfName(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  const std::size_t slash = file.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return RecordLayout::TwoColumns;
  return upper(file.substr(dot)) == ".AT2" ? RecordLayout::Peer : RecordLayout::TwoColumns;
}

bool parseRecord(const std::string& text, const RecordSource& source, Record& record, Diagnostics& diag) {
  Faults faults(source.file, diag);
  record = Record();
  record.file = source.file;
  record.layout = source.layout;
  if (source.layout != RecordLayout::Peer && source.unit) record.unit = *source.unit;
  if (text.empty()) {
    faults.whole("the file is empty: no record in it");
    return false;
  }
  const std::vector<std::string> lines = splitLines(text);
  bool ok = false;
  if (source.layout == RecordLayout::Peer) {
    ok = readPeer(lines, faults, record);
  } else {
    std::vector<Row> rows;
    const std::size_t columns = source.layout == RecordLayout::TwoColumns ? 2 : 1;
    ok = columnRows(lines, columns, faults, rows);
    if (ok && rows.empty()) {
      faults.at(lines.size(), "no values in the file, only blank and comment lines");
      ok = false;
    }
    if (ok && columns == 2) ok = readTwoColumns(rows, faults, record);
    if (ok && columns == 1) {
      record.dt = source.dt;
      for (const Row& row : rows) record.values.push_back(row.numbers[0]);
    }
  }
  if (ok && record.values.size() < 2) {
    faults.at(lines.size(), "a record needs two values at least, the file has " + std::to_string(record.values.size()));
    ok = false;
  }
  return ok;
}

bool readRecord(const RecordSource& source, Record& record, Diagnostics& diag) {
  std::FILE* in = std::fopen(source.file.c_str(), "rb");
  if (!in) {
    diag.error(source.file + ": cannot read it: " + std::strerror(errno));
    return false;
  }
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  const int error = errno;
  std::fclose(in);
  if (failed) {
    diag.error(source.file + ": cannot read it: " + std::strerror(error));
    return false;
  }
  return parseRecord(text, source, record, diag);
}
