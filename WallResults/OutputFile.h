#ifndef WALLRESULTS_OUTPUTFILE_H
#define WALLRESULTS_OUTPUTFILE_H

// Output files that appear whole or not at all. A target that is a regular
// file, or where nothing is yet, gets a temporary file beside it, renamed
// over it only once it was written and closed without error; a symbolic
// link is followed, so the link stays a link and the file it names is
// replaced. A character device or a FIFO (a terminal, /dev/null,
// /dev/stdout into a pipe) is written directly, in one pass, every write
// checked. The results document and the picture are both written before
// either is put in place, so a failure leaves both existing files as they
// were.

#include <string>

/// How a target is written.
enum class TargetKind {
  Replace,  // a regular file, or nothing yet: a temporary file beside it, renamed over it
  Direct,   // a character device or a FIFO: opened and written in one pass
};

struct OutputTarget {
  TargetKind kind = TargetKind::Replace;
  /// Replace: the name to replace, symbolic links followed. Direct: the
  /// path as given.
  std::string file;
};

/// Finds how path is written; changes nothing. A link whose text does not
/// name the file it opens (/dev/stdout into a deleted file, say) is written
/// directly. False with err set when the links cannot be followed.
bool findTarget(const std::string& path, OutputTarget& target, std::string& err);

class OutputFile {
 public:
  explicit OutputFile(std::string target);
  /// Removes the temporary file unless it was put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Writes text: to the temporary file, closed (also failing when the
  /// target is a directory, which the rename could not replace), or straight
  /// to a direct target. On failure returns false and sets err to the reason.
  bool write(const std::string& text, std::string& err);
  /// Renames the written file over the file it replaces; nothing for a
  /// direct target.
  bool putInPlace(std::string& err);

  const std::string& target() const { return target_; }

 private:
  std::string target_;
  OutputTarget resolved_;
  std::string temp_;
  bool written_ = false;
  bool placed_ = false;
};

#endif
