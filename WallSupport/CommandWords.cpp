#include "CommandWords.h"

#include <cmath>
#include <cstdlib>

bool commandNumber(const std::string& word, double& value) {
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0' && std::isfinite(value);
}

bool CommandWords::fault(const std::string& reason) {
  diag_.commandLineError(reason, usage_);
  return false;
}

bool CommandWords::text(std::string& out) {
  const std::string option = words_[i_];
  if (i_ + 1 >= words_.size()) return fault(option + " needs a value");
  out = words_[++i_];
  if (out.empty()) return fault(option + " needs a value, got an empty word");
  return true;
}

bool CommandWords::value(double& out) {
  const std::string option = words_[i_];
  std::string word;
  if (!text(word)) return false;
  if (!commandNumber(word, out)) return fault(option + ": \"" + word + "\" is no number");
  return true;
}

bool CommandWords::positive(double& out) {
  const std::string option = words_[i_];
  if (!value(out)) return false;
  if (!(out > 0.0)) return fault(option + ": must be greater than 0, got " + words_[i_]);
  return true;
}
