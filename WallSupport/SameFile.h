#ifndef WALL_SAMEFILE_H
#define WALL_SAMEFILE_H

// Whether an output of a run would replace one of its inputs (or another
// of its outputs): two names of one file, however they are spelt. A file
// that is there is known by its device and inode, so "x", "./x", "../d/x",
// a symbolic link to x and a hard link of x are all x. A path where nothing
// is yet has no inode: it is known by its canonical path, the real path of
// the deepest directory on it that is there, followed by the rest of its
// names ("." and ".." taken away), and a dangling link by the path its
// links lead to, where the file would be written.
//
// The same file serves every program that checks its command line so; a
// test holds the copies to one text.

#include <string>

namespace samefile {

/// Whether writing at output replaces what is at other: both name one file.
/// An output that is a character device (/dev/null, a terminal) is written
/// in place and replaces nothing; a FIFO counts as a file, since its reader
/// would get two texts as one.
bool replaces(const std::string& output, const std::string& other);

/// The canonical path of path, whether or not anything is there.
std::string canonicalPath(const std::string& path);

}  // namespace samefile

#endif
