#ifndef WALL_DIAGNOSTICS_H
#define WALL_DIAGNOSTICS_H

// Every fault found in one run, in the order found. Errors stop the run
// before anything is written; warnings are printed and the outputs are
// written. Lines read "<program>: error: <file>: <JSON path>: <reason>"
// ("<program>: warning: ..." for a warning), the path part left out for a
// fault of a file as a whole.

#include <cstddef>
#include <string>
#include <vector>

#include "ExitStatus.h"

class Diagnostics {
 public:
  /// program: the name each line begins with.
  explicit Diagnostics(std::string program);
#ifdef WALL_PROGRAM
  /// Each program's library defines WALL_PROGRAM, its name, for itself and
  /// for what links it.
  Diagnostics() : Diagnostics(WALL_PROGRAM) {}
#endif

  /// An error at a JSON path of file ("" for the document as a whole).
  void error(const std::string& file, const std::string& path, const std::string& reason);
  /// An error already worded as "what: why" (a failed write).
  void error(const std::string& message);
  void warning(const std::string& file, const std::string& path, const std::string& reason);
  /// A wrong command line: "<program>: error: <reason>", then the usage line.
  void commandLineError(const std::string& reason, const std::string& usage);
  bool failed() const { return errorCount_ > 0; }
  /// kExitUsage after a command-line error, kExitBadInput after any other
  /// error, kExitSuccess otherwise.
  ExitStatus exitStatus() const;
  /// The lines, "<program>: error: <file>: <path>: <reason>" and the like.
  const std::vector<std::string>& lines() const { return lines_; }
  /// Prints the lines not printed yet on standard error.
  void print();

 private:
  void add(const char* level, const std::string& text);
  std::string program_;
  std::vector<std::string> lines_;
  std::size_t printed_ = 0;
  int errorCount_ = 0;
  bool commandLine_ = false;
};

/// "path.key" or "path[i]" (path may be empty).
std::string memberPath(const std::string& path, const char* key);
std::string indexPath(const std::string& path, std::size_t i);

#endif
