#include "Diagnostics.h"

#include <iostream>

void Diagnostics::error(const std::string& file, const std::string& path, const std::string& reason) {
  error(file + ": " + path + ": " + reason);
}

void Diagnostics::error(const std::string& message) {
  if (seen_.insert(message).second) errors_.push_back(message);
}

void Diagnostics::warning(const std::string& file, const std::string& path, const std::string& reason) const {
  std::cerr << "wallscript: warning: " << file << ": " << path << ": " << reason << "\n";
}

void Diagnostics::print() const {
  for (const std::string& message : errors_) std::cerr << "wallscript: error: " << message << "\n";
}
