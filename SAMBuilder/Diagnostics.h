// What one wallmesh run reports, and how it ends. Every message of the
// builder goes through here, each as one line, in the order it is found;
// error lines read "wallmesh: error: <file>: <JSON path>: <what is wrong>",
// their text built up by each layer that knows more of the context.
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
  /// A line of plain text (the builder's older messages, FixedTexts.h).
  void line(const std::string& text);

  /// The run cannot go on; it ends with `status`. The first failure's
  /// status is the one kept.
  void fail(ExitStatus status);
  bool failed() const { return status_ != kExitSuccess; }
  ExitStatus exitStatus() const { return status_; }

 private:
  std::ostream* out_;
  ExitStatus status_ = kExitSuccess;
};

/// "path[i]".
std::string indexPath(const std::string& path, std::size_t index);

#endif
