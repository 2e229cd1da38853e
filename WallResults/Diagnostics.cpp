/*
 * Collects the faults of a run as finished text lines and derives the exit status from them. error
 * and warning both format through add, which caps the list, while commandLineError appends its two
 * lines directly. The error count is kept apart from the lines, so the status stays right when a
 * message is left out.
 */
#include "Diagnostics.h"

#include <cstdio>

namespace {
// Enough lines to find every kind of fault in a large document without
// flooding the terminal with one repeated fault.
constexpr std::size_t kMaxLines = 200;
}  // namespace

void Diagnostics::add(const char* level, const std::string& file, const std::string& path, const std::string& reason) {
  // The message after the 200th is replaced by one notice. That brings the size to 201, so the
  // next test returns now and on later calls.
  if (lines_.size() == kMaxLines)
    lines_.push_back(std::string("wallresults: ") + level + ": further messages left out");
  if (lines_.size() > kMaxLines) return;
  std::string line = std::string("wallresults: ") + level + ": " + file + ": ";
  if (!path.empty()) line += path + ": ";
  lines_.push_back(line + reason);
}

void Diagnostics::error(const std::string& file, const std::string& path, const std::string& reason) {
  ++errorCount_;
  add("error", file, path, reason);
}

void Diagnostics::warning(const std::string& file, const std::string& path, const std::string& reason) {
  add("warning", file, path, reason);
}

void Diagnostics::commandLineError(const std::string& reason, const std::string& usage) {
  ++errorCount_;
  commandLine_ = true;
  lines_.push_back("wallresults: error: " + reason);
  lines_.push_back(usage);
}

ExitStatus Diagnostics::exitStatus() const {
  if (commandLine_) return kExitCommandLine;
  return failed() ? kExitBadInput : kExitSuccess;
}

void Diagnostics::print() {
  // printed_ outlives the call, so a second print shows only the lines added since the first.
  for (; printed_ < lines_.size(); ++printed_) std::fprintf(stderr, "%s\n", lines_[printed_].c_str());
}

std::string memberPath(const std::string& path, const char* key) {
  return path.empty() ? std::string(key) : path + "." + key;
}

std::string indexPath(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
