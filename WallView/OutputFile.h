#ifndef WALLVIEW_OUTPUTFILE_H
#define WALLVIEW_OUTPUTFILE_H

// Writing the picture whole, whatever the target is: a file is replaced
// only by a complete one, a stream (a terminal, /dev/null, a pipe) is fed
// the picture directly.

#include <string>

/// How a target is written.
enum class TargetKind {
  Replace,  // a regular file, or nothing yet: a temporary file beside it, renamed over it
  Direct,   // a character device or a FIFO: opened and written in one pass
};

struct OutputTarget {
  TargetKind kind = TargetKind::Replace;
  /// Replace: the name to replace, symbolic links followed, so a link stays
  /// a link and the file it names is replaced. Direct: the path as given.
  std::string file;
};

/// Finds how path is written; changes nothing. A link whose text does not
/// name the file it opens (/dev/stdout into a deleted file, say) is written
/// directly. False with err set when the links cannot be followed.
bool findTarget(const std::string& path, OutputTarget& target, std::string& err);

/// Writes text to path as findTarget says. A failure leaves a replaced file
/// as it was; every write to a direct target is checked. On failure
/// returns false and sets err to the reason.
bool writeWhole(const std::string& path, const std::string& text, std::string& err);

#endif
