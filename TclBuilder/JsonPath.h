#ifndef WALLSCRIPT_JSONPATH_H
#define WALLSCRIPT_JSONPATH_H

// JSON paths of document entries for messages, such as
// Events[0].loads[1].positions[0]: wallscript's older names of memberPath
// and indexPath (Diagnostics.h), kept until the writers call those.

#include <cstddef>
#include <string>

#include "Diagnostics.h"

namespace jsonpath {

/// path[i]
inline std::string indexed(const std::string& path, std::size_t i) { return indexPath(path, i); }

/// path.key, or key alone at the top level.
inline std::string child(const std::string& path, const char* key) { return memberPath(path, key); }

}  // namespace jsonpath

#endif
