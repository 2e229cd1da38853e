#include "JsonWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Flags of every dump: insertion order (a no-op with jansson 2.8 and later,
// which keeps it by itself), otherwise jansson's default text form.
constexpr size_t kDumpFlags = JSON_PRESERVE_ORDER;

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

json_t* jsonNewObject() { return json_object(); }
json_t* jsonNewArray() { return json_array(); }

bool jsonSetNew(json_t* object, const char* key, json_t* value) {
  if (object == nullptr || value == nullptr) {
    json_decref(value);
    return false;
  }
  return json_object_set_new(object, key, value) == 0;
}

bool jsonSetShared(json_t* object, const char* key, json_t* value) {
  return object != nullptr && value != nullptr && json_object_set(object, key, value) == 0;
}

bool jsonSetInt(json_t* object, const char* key, int64_t value) { return jsonSetNew(object, key, json_integer(value)); }
bool jsonSetReal(json_t* object, const char* key, double value) { return jsonSetNew(object, key, json_real(value)); }
bool jsonSetText(json_t* object, const char* key, const char* value) {
  return jsonSetNew(object, key, json_string(value));
}

bool jsonAppendNew(json_t* array, json_t* value) {
  if (array == nullptr || value == nullptr) {
    json_decref(value);
    return false;
  }
  return json_array_append_new(array, value) == 0;
}

bool jsonAppendInt(json_t* array, int64_t value) { return jsonAppendNew(array, json_integer(value)); }
bool jsonAppendReal(json_t* array, double value) { return jsonAppendNew(array, json_real(value)); }

std::string jsonDumpText(const json_t* root) {
  std::string text;
  char* dumped = json_dumps(root, kDumpFlags);
  if (dumped != nullptr) {
    text = dumped;
    std::free(dumped);
  }
  return text;
}

namespace {

// Collects the dumped text in large pieces and writes each with write(2):
// fewer calls than the many small writes that jansson makes to a FILE*.
struct FileSink {
  int fd;
  std::string buffer;
  bool failed = false;
  int error = 0;

  bool flush() {
    std::size_t done = 0;
    while (!failed && done < buffer.size()) {
      const ssize_t n = write(fd, buffer.data() + done, buffer.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed = true;
        error = n < 0 ? errno : EIO;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
    buffer.clear();
    return !failed;
  }
};

constexpr std::size_t kSinkPiece = std::size_t{1} << 20;

int sinkText(const char* text, size_t size, void* data) {
  FileSink* sink = static_cast<FileSink*>(data);
  sink->buffer.append(text, size);
  if (sink->buffer.size() >= kSinkPiece && !sink->flush()) return -1;
  return 0;
}

/// Dumps `root` into the open descriptor `fd` in large pieces, every write
/// checked, and closes it; false and the reason when a write or the close
/// failed.
bool dumpAndClose(const json_t* root, int fd, std::string* reason) {
  FileSink sink{fd, std::string(), false, 0};
  sink.buffer.reserve(kSinkPiece + 4096);
  bool written = json_dump_callback(root, sinkText, &sink, kDumpFlags) == 0 && sink.flush();
  if (!written) {
    errno = sink.error != 0 ? sink.error : ENOMEM;
    *reason = errnoText("cannot write");
  }
  if (close(fd) != 0 && written) {
    *reason = errnoText("cannot close");
    written = false;
  }
  return written;
}

/// The file that `path` names once every symbolic link on its last part is
/// followed: a link's text counts from the link's own directory. The end
/// may not exist yet (a new path, or a dangling link). False and the
/// reason when the links go round.
bool followLinks(const std::string& path, std::string* target, std::string* reason) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = current;
      return true;
    }
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = readlink(current.c_str(), &link[0], link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
      *reason = errnoText("cannot follow the link");
      return false;
    }
    link.resize(static_cast<std::size_t>(length));
    const std::size_t slash = current.rfind('/');
    current = link[0] == '/' || slash == std::string::npos ? link : current.substr(0, slash + 1) + link;
  }
  errno = ELOOP;
  *reason = errnoText("cannot follow the link");
  return false;
}

/// A character device or a FIFO: written in one pass, as it comes.
bool writeDirectly(const json_t* root, const std::string& path, std::string* reason) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    *reason = errnoText("cannot open it");
    return false;
  }
  return dumpAndClose(root, fd, reason);
}

/// A regular file or a new path: a temporary file beside it, renamed over
/// it once written and closed.
bool writeAndReplace(const json_t* root, const std::string& path, std::string* reason) {
  std::string temp = path + ".tmp.XXXXXX";
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    *reason = errnoText("cannot create a temporary file beside it");
    return false;
  }
  // mkstemp makes the file private; give it the mode a plain create would.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  bool written = dumpAndClose(root, fd, reason);
  if (written && std::rename(temp.c_str(), path.c_str()) != 0) {
    *reason = errnoText("cannot replace it");
    written = false;
  }
  if (!written) unlink(temp.c_str());
  return written;
}

}  // namespace

bool jsonWriteFile(const json_t* root, const std::string& path, std::string* reason) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return writeDirectly(root, path, reason);
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
      *reason = "cannot write it: not a regular file, a character device or a FIFO";
      return false;
    }
  }
  // A regular file, a new path, or a directory (which the rename refuses).
  std::string target;
  if (!followLinks(path, &target, reason)) return false;
  return writeAndReplace(root, target, reason);
}
