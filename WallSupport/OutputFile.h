#ifndef WALL_OUTPUTFILE_H
#define WALL_OUTPUTFILE_H

// Output files that appear whole or not at all. What that takes depends on
// what the target is:
// - a regular file, or a path where nothing is yet: the text goes to a
//   temporary file beside it (an unpredictable name from mkstemp, the mode a
//   plain create would give), renamed over the target only once it was
//   written and closed without error. A run that fails or is killed leaves
//   an existing target as it was and no truncated file behind.
// - a symbolic link: the same, at the file the link (or chain of links)
//   names; the link stays a link.
// - a character device, a FIFO or anything else that is no regular file or
//   directory (/dev/stdout on a terminal or a pipe, a named pipe of a
//   pipeline), or a link whose text does not name the file it opens
//   (/dev/stdout into a deleted file): there is no rename to wait for, so
//   the text is held in memory and written to it in one pass when the file
//   is put in place, every write checked. A reader that went away is a
//   failed write (EPIPE), not the end of the process.
// Messages are "target: reason", the target as given.
//
// The same file serves every program that writes outputs; a test holds the
// copies to one text.

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

class OutputFile {
 public:
  /// Looks at what target is and creates the temporary file if it takes
  /// one; a failure shows in finish() or commit().
  explicit OutputFile(std::string target);
  /// Removes the temporary file unless the file was put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Where the text goes; write errors are remembered and reported by finish().
  std::ostream& stream();
  const std::string& target() const { return target_; }
  /// True when the target is a device or FIFO written in place.
  bool direct() const { return direct_; }
  /// The file a rename replaces: the target, or where its links lead; ""
  /// for a direct target.
  std::string replaced() const { return direct_ ? std::string() : final_; }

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
  class Buffer;
  bool fail(std::string* err, const std::string& reason);
  bool writeDirect(std::string* err);

  std::string target_;  ///< the path as given, for messages
  std::string final_;   ///< the file a rename replaces: target_, or where its links lead
  std::string temp_;
  std::string openError_;  ///< why no temporary file could be made, if so
  bool direct_ = false;
  bool finished_ = false;
  bool placed_ = false;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

/// Finishes every file, then puts each in place: files that belong together
/// replace their old versions only once all of them were written. Devices
/// and FIFOs are written before the first rename, since what they took
/// cannot be taken back. False (*err set) at the first failure.
bool commitTogether(std::initializer_list<OutputFile*> files, std::string* err);

#endif
