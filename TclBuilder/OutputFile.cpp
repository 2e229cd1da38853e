#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Where the chain of symbolic links that starts at path ends: the name a
// rename must replace so that the links stay links. A relative link is read
// from the directory of the link. False (*err set) for a chain that does not
// end, as the system calls see it.
bool followLinks(const std::string& path, std::string* end, std::string* err) {
  std::string name = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *end = name;
      return true;
    }
    std::vector<char> buf(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = readlink(name.c_str(), buf.data(), buf.size());
    if (n < 0) {
      *err = "cannot follow the link " + name + ": " + std::strerror(errno);
      return false;
    }
    const std::string to(buf.data(), static_cast<std::size_t>(n));
    const std::size_t slash = name.find_last_of('/');
    name = ((!to.empty() && to[0] == '/') || slash == std::string::npos) ? to : name.substr(0, slash + 1) + to;
  }
  *err = "cannot follow the link: " + std::string(std::strerror(ELOOP));
  return false;
}

}  // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  struct stat info;
  if (stat(target_.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
    direct_ = true;
    return;
  }
  if (!followLinks(target_, &final_, &linkError_)) return;
  // Same directory as the file replaced, so the final rename stays on one file system.
  temp_ = final_ + ".tmp." + std::to_string(static_cast<long>(getpid()));
  file_.open(temp_, std::ios::out | std::ios::trunc | std::ios::binary);
}

OutputFile::~OutputFile() {
  if (!committed_ && !direct_ && !temp_.empty()) {
    if (file_.is_open()) file_.close();
    std::remove(temp_.c_str());
  }
}

std::ostream& OutputFile::stream() {
  if (direct_) return held_;
  return file_;
}

bool OutputFile::commit(std::string* err) { return finish(err) && putInPlace(err); }

bool OutputFile::finish(std::string* err) {
  if (direct_) return true;
  if (!linkError_.empty()) {
    *err = target_ + ": " + linkError_;
    return false;
  }
  if (!file_.is_open()) {
    *err = target_ + ": cannot create " + temp_ + ": " + std::strerror(errno);
    return false;
  }
  file_.flush();
  const bool written = file_.good();
  const int savedErrno = errno;
  file_.close();
  if (!written || file_.fail()) {
    *err = target_ + ": write failed: " + std::strerror(written ? errno : savedErrno);
    return false;
  }
  return true;
}

bool OutputFile::putInPlace(std::string* err) {
  if (direct_) return writeDirect(err);
  if (std::rename(temp_.c_str(), final_.c_str()) != 0) {
    *err = target_ + ": cannot replace: " + std::strerror(errno);
    return false;
  }
  committed_ = true;
  return true;
}

bool OutputFile::writeDirect(std::string* err) {
  const std::string text = held_.str();
  const int fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    *err = target_ + ": cannot open: " + std::strerror(errno);
    return false;
  }
  // A reader that went away must show as a failed write (EPIPE), not end
  // the process; a SIGPIPE raised while it is ignored is discarded.
  void (*const oldHandler)(int) = std::signal(SIGPIPE, SIG_IGN);
  int failure = 0;
  for (std::size_t done = 0; done < text.size() && failure == 0;) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      failure = errno;
    else if (n == 0)
      failure = EIO;
  }
  if (close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  std::signal(SIGPIPE, oldHandler);
  if (failure != 0) {
    *err = target_ + ": write failed: " + std::strerror(failure);
    return false;
  }
  committed_ = true;
  return true;
}

bool commitTogether(std::initializer_list<OutputFile*> files, std::string* err) {
  for (OutputFile* file : files)
    if (!file->finish(err)) return false;
  for (OutputFile* file : files)
    if (file->direct() && !file->putInPlace(err)) return false;
  for (OutputFile* file : files)
    if (!file->direct() && !file->putInPlace(err)) return false;
  return true;
}
