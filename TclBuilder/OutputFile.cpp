#include "OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <streambuf>
#include <utility>
#include <vector>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;
// Text collected before each write(2): few calls for a large document.
constexpr std::size_t kPiece = std::size_t{1} << 16;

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

// Every byte, through short writes and interruptions; 0 or the errno of
// the failure.
int writeAll(int fd, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0)
      return EIO;
    else if (errno != EINTR)
      return errno;
  }
  return 0;
}

}  // namespace

// The text of one output: written to the temporary file in pieces, or held
// whole for a direct target. The first failed write is kept; later text is
// dropped.
class OutputFile::Buffer : public std::streambuf {
 public:
  explicit Buffer(int fd) : fd_(fd) {
    if (fd_ >= 0) piece_.resize(kPiece);
    reset();
  }
  ~Buffer() override {
    if (fd_ >= 0) ::close(fd_);
  }

  /// Writes what is left and closes the file; 0 or the errno of the first failure.
  int close() {
    drain();
    if (fd_ >= 0) {
      if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
      fd_ = -1;
    }
    return error_;
  }
  const std::string& held() {
    drain();
    return held_;
  }

 protected:
  int_type overflow(int_type ch) override {
    drain();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override {
    drain();
    return 0;
  }
  // A piece of a file as large as the buffer goes to the file as it is,
  // without a copy through the buffer.
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (fd_ < 0 || static_cast<std::size_t>(count) < kPiece) return std::streambuf::xsputn(text, count);
    drain();
    if (error_ == 0) error_ = writeAll(fd_, text, static_cast<std::size_t>(count));
    return count;
  }

 private:
  void reset() {
    if (fd_ >= 0)
      setp(&piece_[0], &piece_[0] + piece_.size());
    else
      setp(small_, small_ + sizeof small_);
  }
  void drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    if (size > 0) {
      if (fd_ < 0)
        held_.append(pbase(), size);
      else if (error_ == 0)
        error_ = writeAll(fd_, pbase(), size);
    }
    reset();
  }

  int fd_;
  int error_ = 0;
  std::string piece_;
  char small_[4096];
  std::string held_;
};

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  struct stat opened;
  const bool exists = stat(target_.c_str(), &opened) == 0;
  direct_ = exists && !S_ISREG(opened.st_mode) && !S_ISDIR(opened.st_mode);
  if (!direct_ && followLinks(target_, final_, openError_)) {
    direct_ = exists && S_ISREG(opened.st_mode) && !sameFile(opened, final_);
    if (!direct_ && exists && S_ISDIR(opened.st_mode)) openError_ = "cannot replace: " + reason(EISDIR);
  }
  int fd = -1;
  if (!direct_ && openError_.empty()) {
    // Same directory as the file replaced, so the final rename stays on one file system.
    temp_ = final_ + ".tmp.XXXXXX";
    fd = mkstemp(&temp_[0]);
    if (fd < 0) {
      openError_ = "cannot create a temporary file beside it: " + reason(errno);
      temp_.clear();
    } else {
      // mkstemp makes the file private; give it the mode a plain create would.
      const mode_t mask = umask(0);
      umask(mask);
      fchmod(fd, 0666 & ~mask);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  buffer_ = std::make_unique<Buffer>(fd);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

OutputFile::~OutputFile() {
  stream_.reset();
  buffer_.reset();
  if (!placed_ && !temp_.empty()) unlink(temp_.c_str());
}

std::ostream& OutputFile::stream() { return *stream_; }

bool OutputFile::fail(std::string* err, const std::string& why) {
  *err = target_ + ": " + why;
  return false;
}

bool OutputFile::commit(std::string* err) { return finish(err) && putInPlace(err); }

bool OutputFile::finish(std::string* err) {
  if (!openError_.empty()) return fail(err, openError_);
  stream_->flush();
  if (direct_) {
    finished_ = true;
    return true;
  }
  const int error = buffer_->close();
  if (error != 0) return fail(err, "write failed: " + reason(error));
  finished_ = true;
  return true;
}

bool OutputFile::putInPlace(std::string* err) {
  if (!finished_) return fail(err, "write failed: the file was not finished");
  if (direct_) return writeDirect(err);
  if (std::rename(temp_.c_str(), final_.c_str()) != 0) return fail(err, "cannot replace: " + reason(errno));
  placed_ = true;
  return true;
}

bool OutputFile::writeDirect(std::string* err) {
  const std::string& text = buffer_->held();
  const int fd = open(target_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(err, "cannot open: " + reason(errno));
  // SIGPIPE is ignored only while the text is written; the handler the
  // process had comes back after it.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  int error = writeAll(fd, text.data(), text.size());
  sigaction(SIGPIPE, &previous, nullptr);
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) return fail(err, "write failed: " + reason(error));
  placed_ = true;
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
