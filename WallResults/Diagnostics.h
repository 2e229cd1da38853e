#ifndef WALLRESULTS_DIAGNOSTICS_H
#define WALLRESULTS_DIAGNOSTICS_H

// Every fault found in one run, in the order found. Errors stop the run
// before anything is written; warnings are printed and the outputs are written.

#include <string>
#include <vector>

class Diagnostics {
 public:
  /// An error at a JSON path of file ("" for the document as a whole).
  void error(const std::string& file, const std::string& path, const std::string& reason);
  void warning(const std::string& file, const std::string& path, const std::string& reason);
  bool failed() const { return errorCount_ > 0; }
  /// The lines, "wallresults: error: <file>: <path>: <reason>" and the like.
  const std::vector<std::string>& lines() const { return lines_; }
  /// Prints the lines on standard error.
  void print() const;

 private:
  void add(const char* level, const std::string& file, const std::string& path, const std::string& reason);
  std::vector<std::string> lines_;
  int errorCount_ = 0;
};

/// "path.key" or "path[i]" (path may be empty).
std::string memberPath(const std::string& path, const char* key);
std::string indexPath(const std::string& path, std::size_t i);

#endif
