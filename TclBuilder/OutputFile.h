#ifndef TCLBUILDER_OUTPUTFILE_H
#define TCLBUILDER_OUTPUTFILE_H

// Output files that appear whole or not at all: the text goes to a temporary
// file beside the target, which is renamed over the target only once it was
// written and closed without error. A run that fails or is killed leaves an
// existing target as it was and no truncated file behind.

#include <fstream>
#include <initializer_list>
#include <string>

class OutputFile {
 public:
  /// Opens a temporary file in the directory of target; a failure to open
  /// shows in finish() or commit().
  explicit OutputFile(std::string target);
  /// Removes the temporary file unless commit() succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return stream_; }
  const std::string& target() const { return target_; }

  /// Flushes, closes and renames the file over the target. On failure
  /// returns false and sets err to "path: reason".
  bool commit(std::string& err);
  /// The first half of commit: flushes and closes the temporary file; false
  /// (err set) when any byte could not be written. Several files that must
  /// change together are all finished before the first is put in place.
  bool finish(std::string& err);
  /// The second half: renames the finished file over the target.
  bool putInPlace(std::string& err);

 private:
  std::string target_;
  std::string temp_;
  std::ofstream stream_;
  bool committed_ = false;
};

/// Finishes every file, then puts each in place: files that belong together
/// replace their old versions only once all of them were written. False
/// (err set) at the first failure.
bool commitTogether(std::initializer_list<OutputFile*> files, std::string& err);

/// Prints "wallscript: error: " and message on standard error.
void reportError(const std::string& message);

#endif
