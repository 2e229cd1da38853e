#include "Diagnostics.h"

#include <iomanip>
#include <sstream>

namespace {
/// "<file>: <path>: <reason>", without the path part when path is "".
std::string located(const std::string& file, const std::string& path, const std::string& reason) {
  return path.empty() ? file + ": " + reason : file + ": " + path + ": " + reason;
}
}  // namespace

Diagnostics::Diagnostics(const Reporting& reporting, std::ostream& err, std::ostream& out)
    : reporting_(reporting), err_(&err), out_(&out) {}

void Diagnostics::keep(const std::string& line, bool held) {
  lines_.push_back(line);
  if (held)
    held_.push_back(line);
  else
    *err_ << line << "\n";
}

void Diagnostics::add(const char* level, const std::string& text, bool held) {
  const std::string lead = std::string(reporting_.program) + ": " + level + ": ";
  const std::size_t most = reporting_.maxLines;
  if (most > 0 && lines_.size() == most) keep(lead + "further messages left out", held);
  if (most > 0 && lines_.size() > most) return;
  keep(lead + text, held);
}

void Diagnostics::error(const std::string& file, const std::string& path, const std::string& reason) {
  error(located(file, path, reason));
}

void Diagnostics::error(const std::string& message) {
  ++errorCount_;
  if (reporting_.once && !seenErrors_.insert(message).second) return;
  errors_.push_back(message);
  add("error", message, reporting_.printing != Printing::kAsFound);
}

void Diagnostics::warning(const std::string& file, const std::string& path, const std::string& reason) {
  if (strict_) {
    error(file, path, reason);
    leftOut();
    return;
  }
  const std::string message = located(file, path, reason);
  if (reporting_.once && !seenWarnings_.insert(message).second) return;
  add("warning", message, reporting_.printing == Printing::kAtEnd);
}

void Diagnostics::commandLineError(const std::string& reason, const std::string& usage) {
  ++errorCount_;
  commandLine_ = true;
  errors_.push_back(reason);
  const bool held = reporting_.printing != Printing::kAsFound;
  keep(std::string(reporting_.program) + ": error: " + reason, held);
  keep(usage, held);
}

void Diagnostics::leftOutError(const std::string& file, const std::string& path, const std::string& reason) {
  add("error", located(file, path, reason), reporting_.printing != Printing::kAsFound);
  leftOut();
}

void Diagnostics::line(const std::string& text) { keep(text, reporting_.printing == Printing::kAtEnd); }

void Diagnostics::leftOutLine(const std::string& text) {
  line(text);
  leftOut();
}

void Diagnostics::leftOut() {
  if (strict_) ++strictFailures_;
}

void Diagnostics::fixedText(const std::string& text, bool flush) {
  *out_ << text;
  if (flush) out_->flush();
}

void Diagnostics::fail(ExitStatus status) {
  if (!stopped()) status_ = status;
}

ExitStatus Diagnostics::exitStatus() const {
  if (commandLine_) return kExitUsage;
  if (stopped()) return status_;
  return failed() ? kExitBadInput : kExitSuccess;
}

void Diagnostics::print() {
  for (const std::string& held : held_) *err_ << held << "\n";
  held_.clear();
}

std::string memberPath(const std::string& path, const char* key) {
  return path.empty() ? std::string(key) : path + "." + key;
}

std::string indexPath(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

std::string numberText(double value) {
  std::ostringstream out;
  out << std::setprecision(10) << value;
  return out.str();
}
