#include "Diagnostics.h"

#include <cstdio>
#include <utility>

namespace {
// Enough lines to find every kind of fault in a large document without
// flooding the terminal with one repeated fault.
constexpr std::size_t kMaxLines = 200;

std::string located(const std::string& file, const std::string& path, const std::string& reason) {
  return file + ": " + (path.empty() ? std::string() : path + ": ") + reason;
}
}  // namespace

Diagnostics::Diagnostics(std::string program) : program_(std::move(program)) {}

void Diagnostics::add(const char* level, const std::string& text) {
  if (lines_.size() == kMaxLines) lines_.push_back(program_ + ": " + level + ": further messages left out");
  if (lines_.size() > kMaxLines) return;
  lines_.push_back(program_ + ": " + level + ": " + text);
}

void Diagnostics::error(const std::string& file, const std::string& path, const std::string& reason) {
  error(located(file, path, reason));
}

void Diagnostics::error(const std::string& message) {
  ++errorCount_;
  add("error", message);
}

void Diagnostics::warning(const std::string& file, const std::string& path, const std::string& reason) {
  add("warning", located(file, path, reason));
}

void Diagnostics::commandLineError(const std::string& reason, const std::string& usage) {
  ++errorCount_;
  commandLine_ = true;
  lines_.push_back(program_ + ": error: " + reason);
  lines_.push_back(usage);
}

ExitStatus Diagnostics::exitStatus() const {
  if (commandLine_) return kExitUsage;
  return failed() ? kExitBadInput : kExitSuccess;
}

void Diagnostics::print() {
  for (; printed_ < lines_.size(); ++printed_) std::fprintf(stderr, "%s\n", lines_[printed_].c_str());
}

std::string memberPath(const std::string& path, const char* key) {
  return path.empty() ? std::string(key) : path + "." + key;
}

std::string indexPath(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
