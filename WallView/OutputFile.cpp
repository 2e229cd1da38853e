#include "OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::string reason(int error) { return std::strerror(error); }

// The text of the symbolic link at path.
bool readLink(const std::string& path, std::string& text, std::string& err) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
      err = "cannot read the link " + path + ": " + reason(errno);
      return false;
    }
    if (static_cast<std::size_t>(n) < buffer.size()) {
      text.assign(buffer.data(), static_cast<std::size_t>(n));
      return true;
    }
    buffer.resize(2 * buffer.size());
  }
}

// The name that a chain of links at path ends in: the first name that is
// no link, or that cannot be looked at (a new file, a missing directory:
// creating the temporary file says what is wrong).
bool followLinks(const std::string& path, std::string& name, std::string& err) {
  name = path;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (hops == kMaxLinks) {
      err = "cannot follow the links: " + reason(ELOOP);
      return false;
    }
    std::string text;
    if (!readLink(name, text, err)) return false;
    // A relative link is read from the directory that holds it.
    const std::size_t slash = name.rfind('/');
    const bool absolute = !text.empty() && text.front() == '/';
    name = absolute || slash == std::string::npos ? text : name.substr(0, slash + 1) + text;
  }
}

bool sameFile(const struct stat& a, const std::string& path) {
  struct stat b;
  return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool replaceFile(const std::string& file, const std::string& text, std::string& err) {
  const std::string temp = file + ".tmp." + std::to_string(static_cast<long>(getpid()));
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    err = "cannot create " + temp + ": " + reason(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    err = "write failed: " + reason(written ? errno : writeErrno);
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    err = "cannot replace: " + reason(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Every byte, through short writes and interruptions. A reader that goes
// away is a failed write (EPIPE), not the end of the process.
bool writeAll(int fd, const std::string& text, int& error) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  error = 0;
  for (std::size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      error = errno;
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return error == 0;
}

bool writeDirect(const std::string& path, const std::string& text, std::string& err) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    err = "cannot open: " + reason(errno);
    return false;
  }
  int error = 0;
  const bool written = writeAll(fd, text, error);
  if (close(fd) != 0 && written) error = errno;
  if (error != 0) {
    err = "write failed: " + reason(error);
    return false;
  }
  return true;
}

}  // namespace

bool findTarget(const std::string& path, OutputTarget& target, std::string& err) {
  struct stat opened;
  const bool exists = stat(path.c_str(), &opened) == 0;
  if (exists && !S_ISREG(opened.st_mode) && !S_ISDIR(opened.st_mode)) {
    target = {TargetKind::Direct, path};
    return true;
  }
  std::string name;
  if (!followLinks(path, name, err)) return false;
  if (exists && S_ISREG(opened.st_mode) && !sameFile(opened, name)) {
    target = {TargetKind::Direct, path};
    return true;
  }
  target = {TargetKind::Replace, name};
  return true;
}

bool writeWhole(const std::string& path, const std::string& text, std::string& err) {
  OutputTarget target;
  if (!findTarget(path, target, err)) return false;
  return target.kind == TargetKind::Direct ? writeDirect(target.file, text, err) : replaceFile(target.file, text, err);
}
