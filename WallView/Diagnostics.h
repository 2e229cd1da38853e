#ifndef WALLVIEW_DIAGNOSTICS_H
#define WALLVIEW_DIAGNOSTICS_H

// Every fault found in one run, in the order found. Errors stop the run
// before anything is written; warnings are printed and the picture is drawn.

#include <string>
#include <vector>

/// The exit statuses of wallview, named here only.
enum ExitStatus : int {
  kExitSuccess = 0,      // the picture was written (also with warnings), or help or version shown
  kExitBadInput = 1,     // a document cannot be read or lacks what the picture needs, or the write failed
  kExitCommandLine = 2,  // wrong command line
};

class Diagnostics {
 public:
  /// An error at a JSON path of file ("" for the document as a whole).
  void error(const std::string& file, const std::string& path, const std::string& reason);
  void warning(const std::string& file, const std::string& path, const std::string& reason);
  /// A wrong command line: "wallview: error: <reason>", then the usage line.
  void commandLineError(const std::string& reason, const std::string& usage);
  bool failed() const { return errorCount_ > 0; }
  /// kExitCommandLine after a command-line error, kExitBadInput after any
  /// other error, kExitSuccess otherwise.
  ExitStatus exitStatus() const;
  /// The lines, "wallview: error: <file>: <path>: <reason>" and the like.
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
