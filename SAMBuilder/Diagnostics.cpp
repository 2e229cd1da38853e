#include "Diagnostics.h"

void Diagnostics::error(const std::string& what) { *out_ << "wallmesh: error: " << what << "\n"; }

void Diagnostics::error(const std::string& file, const std::string& path, const std::string& reason) {
  error(path.empty() ? file + ": " + reason : file + ": " + path + ": " + reason);
}

void Diagnostics::line(const std::string& text) { *out_ << text << "\n"; }

void Diagnostics::fail(ExitStatus status) {
  if (!failed()) status_ = status;
}

std::string indexPath(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }
