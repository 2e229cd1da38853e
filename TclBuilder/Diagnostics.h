#ifndef TCLBUILDER_DIAGNOSTICS_H
#define TCLBUILDER_DIAGNOSTICS_H

// How wallscript reports. Functions that can fail return bool and, on
// failure, set a std::string* err to "what: why", each layer putting its own
// context in front; the faults of the documents are gathered in one
// Diagnostics, in the order found, and printed once the run stops. A run
// with any error writes nothing.

#include <set>
#include <string>
#include <vector>

/// The exit statuses of wallscript.
namespace exitstatus {
constexpr int done = 0;      ///< scripts written, or --help / --version
constexpr int badInput = 1;  ///< unreadable or faulty documents, or a failed write
constexpr int usage = 2;     ///< wrong command line
}  // namespace exitstatus

class Diagnostics {
 public:
  /// strict: every warning is an error instead (the --strict option).
  explicit Diagnostics(bool strict = false) : strict_(strict) {}

  /// A fault at a JSON path of file: "file: path: reason". A fault met again
  /// (a document part reached once per event) is kept once.
  void error(const std::string& file, const std::string& path, const std::string& reason);
  /// A fault already worded as "what: why" (an unreadable document, a failed write).
  void error(const std::string& message);
  /// A warning is printed at once, "wallscript: warning: file: path: reason",
  /// and the run goes on; one met again is printed once. In a strict run it
  /// is an error instead.
  void warning(const std::string& file, const std::string& path, const std::string& reason);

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
};

#endif
