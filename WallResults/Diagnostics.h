#ifndef WALLRESULTS_DIAGNOSTICS_H
#define WALLRESULTS_DIAGNOSTICS_H

// Every fault found in one run, in the order found. Errors stop the run
// before anything is written; warnings are printed and the outputs are written.

#include <string>
#include <vector>

/// The exit statuses of wallresults, named here only.
enum ExitStatus : int {
  kExitSuccess = 0,      // both outputs were written (also with warnings), or help or version shown
  kExitBadInput = 1,     // the manifest, the run directory or a recorder file is faulty, or a write failed
  kExitCommandLine = 2,  // wrong command line, or two of its files are one
};

class Diagnostics {
 public:
  /// An error at a JSON path of file ("" for the document as a whole).
  void error(const std::string& file, const std::string& path, const std::string& reason);
  void warning(const std::string& file, const std::string& path, const std::string& reason);
  /// A wrong command line: "wallresults: error: <reason>", then the usage line.
  void commandLineError(const std::string& reason, const std::string& usage);
  bool failed() const { return errorCount_ > 0; }
  /// kExitCommandLine after a command-line error, kExitBadInput after any
  /// other error, kExitSuccess otherwise.
  ExitStatus exitStatus() const;
  /// The lines, "wallresults: error: <file>: <path>: <reason>" and the like.
  const std::vector<std::string>& lines() const { return lines_; }
  /// Prints the lines not printed yet on standard error.
  void print();

 private:
  void add(const char* level, const std::string& file, const std::string& path, const std::string& reason);
  std::vector<std::string> lines_;
  std::size_t printed_ = 0;
  int errorCount_ = 0;
  bool commandLine_ = false;
};

/// "path.key" or "path[i]" (path may be empty).
std::string memberPath(const std::string& path, const char* key);
std::string indexPath(const std::string& path, std::size_t i);

#endif
