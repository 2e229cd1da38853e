#ifndef TCLBUILDER_OUTPUTFILE_H
#define TCLBUILDER_OUTPUTFILE_H

// Output files that appear whole or not at all. What that takes depends on
// what the target is:
// - a regular file, or a path where nothing is yet: the text goes to a
//   temporary file beside it, renamed over the target only once it was
//   written and closed without error. A run that fails or is killed leaves
//   an existing target as it was and no truncated file behind.
// - a symbolic link: the same, at the file the link (or chain of links)
//   names; the link stays a link.
// - a character device or a FIFO (/dev/stdout on a terminal or a pipe, a
//   named pipe of a pipeline): there is no rename to wait for, so the text
//   is held in memory and written to it in one pass when the file is put in
//   place, every write checked.

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

class OutputFile {
 public:
  /// Looks at what target is and opens the temporary file if it takes one;
  /// a failure to open shows in finish() or commit().
  explicit OutputFile(std::string target);
  /// Removes the temporary file unless commit() succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream();
  const std::string& target() const { return target_; }
  /// True when the target is a device or FIFO written in place.
  bool direct() const { return direct_; }

  /// Flushes, closes and puts the file in place. On failure returns false
  /// and sets *err to "target: reason".
  bool commit(std::string* err);
  /// The first half of commit: flushes and closes the temporary file; false
  /// when any byte could not be written. Several files that must change
  /// together are all finished before the first is put in place.
  bool finish(std::string* err);
  /// The second half: renames the finished file over the target, or writes
  /// the held text to the device or FIFO.
  bool putInPlace(std::string* err);

 private:
  bool writeDirect(std::string* err);

  std::string target_;  ///< the path as given, for messages
  std::string final_;   ///< the file a rename replaces: target_, or where its links lead
  std::string temp_;
  std::string linkError_;  ///< why the links of target_ could not be followed, if so
  bool direct_ = false;
  std::ofstream file_;
  std::ostringstream held_;
  bool committed_ = false;
};

/// Finishes every file, then puts each in place: files that belong together
/// replace their old versions only once all of them were written. Devices
/// and FIFOs are written before the first rename, since what they took
/// cannot be taken back. False (*err set) at the first failure.
bool commitTogether(std::initializer_list<OutputFile*> files, std::string* err);

#endif
