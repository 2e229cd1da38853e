#ifndef WALLSCRIPT_JSONREADCOMPAT_H
#define WALLSCRIPT_JSONREADCOMPAT_H

// wallscript's older form of loading a document, over the one reading
// layer (JsonRead.h): to be folded into loadDocument (Documents.cpp), its
// only caller, and then removed.

#include <string>

#include "JsonRead.h"

namespace jsonread {

/// Parses the file at path. On failure returns none and sets *err to the
/// message of an unreadable document of that kind ("BIM", "SAM", "EVENT",
/// "EDP"): LoadError::message followed by " (KIND document)".
inline JsonPtr loadFile(const std::string& path, const char* kind, std::string* err) {
  LoadError error;
  JsonPtr root = loadFile(path, &error);
  if (!root) *err = error.message(path) + " (" + kind + " document)";
  return root;
}

}  // namespace jsonread

#endif
