// Whether two paths of the command line name one file: the SAM document
// must never be written over the BIM document it is made from.
#ifndef WALLMESH_SAMEFILE_H
#define WALLMESH_SAMEFILE_H

#include <string>

/// True when writing `output` would replace the file that `input` names:
/// by device and inode when `output` exists (a symbolic link followed, a
/// hard link found), by canonical path (the real path of its directory and
/// its last name) when it does not yet. A character device or FIFO is
/// written directly, not replaced, and so never counts; neither does an
/// input that cannot be found.
bool replacesInput(const std::string& input, const std::string& output);

#endif
