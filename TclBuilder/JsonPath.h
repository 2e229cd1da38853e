#ifndef WALLSCRIPT_JSONPATH_H
#define WALLSCRIPT_JSONPATH_H

// JSON paths of document entries for messages, such as
// Events[0].loads[1].positions[0].

#include <cstddef>
#include <string>

namespace jsonpath {

/// path[i]
inline std::string indexed(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

/// path.key, or key alone at the top level.
inline std::string child(const std::string& path, const char* key) {
  return path.empty() ? std::string(key) : path + "." + key;
}

}  // namespace jsonpath

#endif
