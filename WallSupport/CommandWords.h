#ifndef WALLSUPPORT_COMMANDWORDS_H
#define WALLSUPPORT_COMMANDWORDS_H

// The words of a command line, read in order: an option and the words of
// its value, a value as a number or a number greater than 0. A fault is
// reported as a wrong command line ("<program>: error: <reason>", then the
// usage line), after which the reading stops.
//
//   CommandWords words(argumentWords, diag, usageLine);
//   for (; !words.done(); words.next()) {
//     if (words.current() == "--dt") words.positive(args.dt);
//     ...
//   }

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Diagnostics.h"

/// A number of the command line: finite, and all of the word.
bool commandNumber(const std::string& word, double& value);

class CommandWords {
 public:
  CommandWords(const std::vector<std::string>& words, Diagnostics& diag, std::string usage)
      : words_(words), diag_(diag), usage_(std::move(usage)) {}

  /// Every word read, or a fault reported.
  bool done() const { return i_ >= words_.size() || diag_.failed(); }
  /// A fault reported (of this reading or before it).
  bool failed() const { return diag_.failed(); }
  /// The word at hand: an option, or the last word of its value once read.
  const std::string& current() const { return words_[i_]; }
  void next() { ++i_; }

  /// Reports reason as a wrong command line; false.
  bool fault(const std::string& reason);
  /// The next word, the value of the option at hand; not empty.
  bool text(std::string& out);
  /// The next word as a number.
  bool value(double& out);
  /// The next word as a number greater than 0.
  bool positive(double& out);

 private:
  const std::vector<std::string>& words_;
  Diagnostics& diag_;
  std::string usage_;
  std::size_t i_ = 0;
};

#endif
