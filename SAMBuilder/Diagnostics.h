// What one wallmesh run reports, and how it ends. Every message of the
// builder goes through here, each as one line, in the order it is found;
// error lines read "wallmesh: error: <file>: <JSON path>: <what is wrong>",
// warning lines "wallmesh: warning: <file>: <JSON path>: <what is wrong>",
// their text built up by each layer that knows more of the context.
//
// Under --strict (setStrict) a run reads nothing past: a warning is written
// as an error and fails the run (kExitBadInput), and so does anything of the
// document that the mesher leaves out (a fixed-text warning line of its
// older messages, a wall that is not meshed).
//
// An input error that the run reads past (refuse: a value no building has,
// a wall the model would lose) lets it go on to list every other, and then
// ends it with kExitBadInput and no SAM document.
#ifndef WALLMESH_DIAGNOSTICS_H
#define WALLMESH_DIAGNOSTICS_H

#include "ExitStatus.h"

#include <cstddef>
#include <iostream>
#include <string>

class Diagnostics {
 public:
  /// Messages go to `out` (lent), standard error by default.
  explicit Diagnostics(std::ostream& out = std::cerr) : out_(&out) {}

  /// "wallmesh: error: <what>".
  void error(const std::string& what);
  /// "wallmesh: error: <file>: <path>: <reason>" (no path part when path is "").
  void error(const std::string& file, const std::string& path, const std::string& reason);
  /// "wallmesh: warning: <file>: <path>: <reason>"; under --strict the same
  /// text as an error that fails the run.
  void warning(const std::string& file, const std::string& path, const std::string& reason);
  /// A line of plain text (the builder's older messages, FixedTexts.h).
  void line(const std::string& text);
  /// A line of plain text that tells of something the model leaves out (a
  /// warning of the older messages); under --strict it fails the run.
  void leftOutLine(const std::string& text);
  /// Something of the document is left out of the model, reported already;
  /// under --strict it fails the run.
  void leftOut();
  /// An input error, reported already, past which the run reads on to
  /// list the others: it ends with kExitBadInput and no SAM document.
  void refuse() { ++refused_; }
  /// True when an input error was refused (refuse).
  bool refused() const { return refused_ > 0; }

  /// Every warning an input error from here on.
  void setStrict(bool strict) { strict_ = strict; }
  /// What --strict turned into a failure: warnings and things left out.
  int strictFailures() const { return strictFailures_; }

  /// The run cannot go on; it ends with `status`. The first failure's
  /// status is the one kept.
  void fail(ExitStatus status);
  /// True when the run cannot go on (fail).
  bool stopped() const { return status_ != kExitSuccess; }
  /// True when the run ends without a SAM document: it stopped, the
  /// document was refused, or --strict turned a warning into an error.
  bool failed() const { return stopped() || refused_ > 0 || strictFailures_ > 0; }
  /// The status of the first failure; kExitBadInput when only refused
  /// input or --strict failed the run.
  ExitStatus exitStatus() const {
    return stopped() || (refused_ == 0 && strictFailures_ == 0) ? status_ : kExitBadInput;
  }

 private:
  std::ostream* out_;
  ExitStatus status_ = kExitSuccess;
  bool strict_ = false;
  int strictFailures_ = 0;
  int refused_ = 0;
};

/// A number of the document as a message writes it: up to 10 significant
/// digits, no trailing zeros (1036800, 0.2, 1.5e-08).
std::string numberText(double value);

/// "path[i]".
std::string indexPath(const std::string& path, std::size_t index);

#endif
