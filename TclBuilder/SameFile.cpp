#include "SameFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace samefile {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// The real path of a name that is there; false when it is not.
bool realPath(const std::string& path, std::string& real) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return false;
  real = resolved;
  std::free(resolved);
  return true;
}

// The text of the symbolic link at path; false when it is none.
bool linkText(const std::string& path, std::string& text) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      text.assign(buffer.data(), static_cast<std::size_t>(n));
      return true;
    }
    buffer.resize(2 * buffer.size());
  }
}

// path without its trailing slashes ("/" stays "/").
std::string trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string canonical(const std::string& given, int links) {
  const std::string path = trimmed(given.empty() ? "." : given);
  std::string real;
  if (realPath(path, real)) return real;
  const std::size_t slash = path.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A dangling link: the file goes where it leads (read from the
  // directory that holds the link when it is relative).
  std::string text;
  struct stat info;
  if (links < kMaxLinks && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && linkText(path, text))
    return canonical(!text.empty() && text.front() == '/' ? text : parent + "/" + text, links + 1);
  const std::string base = canonical(parent, links);
  if (name == ".") return base;
  if (name == "..") {
    const std::size_t up = base.rfind('/');
    return up == std::string::npos || up == 0 ? "/" : base.substr(0, up);
  }
  return base == "/" ? "/" + name : base + "/" + name;
}

}  // namespace

std::string canonicalPath(const std::string& path) { return canonical(path, 0); }

bool replaces(const std::string& output, const std::string& other) {
  struct stat out;
  if (stat(output.c_str(), &out) == 0) {
    if (S_ISCHR(out.st_mode)) return false;
    struct stat in;
    return stat(other.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
  }
  return canonicalPath(output) == canonicalPath(other);
}

}  // namespace samefile
