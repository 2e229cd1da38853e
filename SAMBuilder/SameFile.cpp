#include "SameFile.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

/// The real path of `path`, "" when it cannot be resolved.
std::string realPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return "";
  std::string text(resolved);
  std::free(resolved);
  return text;
}

/// The canonical path of a file that may not exist yet: the real path of
/// its directory, then its last name; "" when the directory cannot be
/// resolved or the name is none ("", ".", "..", a trailing "/").
std::string canonicalNew(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "";
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string real = realPath(dir);
  if (real.empty()) return "";
  return real == "/" ? "/" + name : real + "/" + name;
}

}  // namespace

bool replacesInput(const std::string& input, const std::string& output) {
  struct stat in;
  if (stat(input.c_str(), &in) != 0) return false;
  struct stat out;
  if (stat(output.c_str(), &out) == 0) {
    if (S_ISCHR(out.st_mode) || S_ISFIFO(out.st_mode)) return false;
    return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
  }
  const std::string real = realPath(input);
  return !real.empty() && real == canonicalNew(output);
}
