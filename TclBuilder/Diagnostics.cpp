/*
 * Sorts what a run has to say: errors are gathered and held until print is called, while warnings
 * and fixed texts reach their streams at once.
 */
#include "Diagnostics.h"

void Diagnostics::error(const std::string& file, const std::string& path, const std::string& reason) {
  error(file + ": " + path + ": " + reason);
}

void Diagnostics::error(const std::string& message) {
  // The set only spots repeats; the vector keeps the order of discovery, which the set would lose.
  if (seen_.insert(message).second) errors_.push_back(message);
}

void Diagnostics::warning(const std::string& file, const std::string& path, const std::string& reason) {
  if (strict_) {
    error(file, path, reason);
    return;
  }
  const std::string message = file + ": " + path + ": " + reason;
  if (warned_.insert(message).second) *err_ << "wallscript: warning: " << message << "\n";
}

void Diagnostics::print() const {
  for (const std::string& message : errors_) *err_ << "wallscript: error: " << message << "\n";
}

void Diagnostics::fixedText(const std::string& text, bool flush) {
  *out_ << text;
  if (flush) out_->flush();
}
