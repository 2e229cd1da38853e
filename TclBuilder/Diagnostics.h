#ifndef WALLSCRIPT_DIAGNOSTICS_H
#define WALLSCRIPT_DIAGNOSTICS_H

// How wallscript reports. Functions that can fail return bool and, on
// failure, set a std::string* err to "what: why", each layer putting its own
// context in front; the faults of the documents are gathered in one
// Diagnostics, in the order found, and printed once the run stops. A run
// with any error writes nothing. main makes the one Diagnostics of a run and
// lends it to every reader and writer; the fixed texts of standard output
// (FixedTexts.h) go through it too, so that one object says what the run
// prints, where, and in which order.

#include "ExitStatus.h"

#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class Diagnostics {
 public:
  /// strict: every warning is an error instead (the --strict option).
  /// Fixed texts go to out, warnings and errors to err (lent, they must
  /// outlive the Diagnostics).
  explicit Diagnostics(bool strict = false, std::ostream& out = std::cout, std::ostream& err = std::cerr)
      : strict_(strict), out_(&out), err_(&err) {}

  /// A fault at a JSON path of file: "file: path: reason". A fault met again
  /// (a document part reached once per event) is kept once.
  void error(const std::string& file, const std::string& path, const std::string& reason);
  /// A fault already worded as "what: why" (an unreadable document, a failed write).
  void error(const std::string& message);
  /// A warning is printed at once, "wallscript: warning: file: path: reason",
  /// and the run goes on; one met again is printed once. In a strict run it
  /// is an error instead.
  void warning(const std::string& file, const std::string& path, const std::string& reason);

  /// A fixed text of standard output (FixedTexts.h), printed at once as it
  /// stands; with flush the stream is flushed after it.
  void fixedText(const std::string& text, bool flush = false);

  bool strict() const { return strict_; }

  bool failed() const { return !errors_.empty(); }
  /// The errors, "file: path: reason" each, in the order found.
  const std::vector<std::string>& errors() const { return errors_; }
  /// Prints every error as "wallscript: error: <error>" on standard error.
  void print() const;

 private:
  std::vector<std::string> errors_;
  std::set<std::string> seen_;
  std::set<std::string> warned_;
  bool strict_ = false;
  std::ostream* out_;
  std::ostream* err_;
};

#endif
