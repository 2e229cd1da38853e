#include "Diagnostics.h"

#include <iomanip>
#include <sstream>

void Diagnostics::error(const std::string& what) { *out_ << "wallmesh: error: " << what << "\n"; }

namespace {
/// "<file>: <path>: <reason>", without the path part when path is "".
std::string located(const std::string& file, const std::string& path, const std::string& reason) {
  return path.empty() ? file + ": " + reason : file + ": " + path + ": " + reason;
}
}  // namespace

void Diagnostics::error(const std::string& file, const std::string& path, const std::string& reason) {
  error(located(file, path, reason));
}

void Diagnostics::warning(const std::string& file, const std::string& path, const std::string& reason) {
  if (strict_) {
    error(file, path, reason);
    leftOut();
    return;
  }
  *out_ << "wallmesh: warning: " << located(file, path, reason) << "\n";
}

void Diagnostics::line(const std::string& text) { *out_ << text << "\n"; }

void Diagnostics::leftOutLine(const std::string& text) {
  line(text);
  leftOut();
}

void Diagnostics::leftOut() {
  if (!strict_) return;
  ++strictFailures_;
}

void Diagnostics::fail(ExitStatus status) {
  if (!stopped()) status_ = status;
}

std::string indexPath(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string numberText(double value) {
  std::ostringstream out;
  out << std::setprecision(10) << value;
  return out.str();
}
