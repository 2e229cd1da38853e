#include "JsonWrite.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool buildFailed = false;

// Flags of every dump: insertion order (a no-op with jansson 2.8 and later,
// which keeps it by itself), otherwise jansson's default text form.
constexpr size_t kDumpFlags = JSON_PRESERVE_ORDER;

void check(int status) {
  if (status != 0) buildFailed = true;
}

json_t* checked(json_t* value) {
  if (value == nullptr) buildFailed = true;
  return value;
}

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

json_t* jsonNewObject() { return checked(json_object()); }
json_t* jsonNewArray() { return checked(json_array()); }

void jsonSetNew(json_t* object, const char* key, json_t* value) {
  if (object == nullptr || value == nullptr) {
    buildFailed = true;
    json_decref(value);
    return;
  }
  check(json_object_set_new(object, key, value));
}

void jsonSetShared(json_t* object, const char* key, json_t* value) {
  if (object == nullptr || value == nullptr) {
    buildFailed = true;
    return;
  }
  check(json_object_set(object, key, value));
}

void jsonSetInt(json_t* object, const char* key, int64_t value) {
  jsonSetNew(object, key, checked(json_integer(value)));
}

void jsonSetReal(json_t* object, const char* key, double value) {
  jsonSetNew(object, key, checked(json_real(value)));
}

void jsonSetText(json_t* object, const char* key, const char* value) {
  jsonSetNew(object, key, checked(json_string(value)));
}

void jsonAppendNew(json_t* array, json_t* value) {
  if (array == nullptr || value == nullptr) {
    buildFailed = true;
    json_decref(value);
    return;
  }
  check(json_array_append_new(array, value));
}

void jsonAppendInt(json_t* array, int64_t value) { jsonAppendNew(array, checked(json_integer(value))); }
void jsonAppendReal(json_t* array, double value) { jsonAppendNew(array, checked(json_real(value))); }

bool jsonBuildFailed() { return buildFailed; }
void jsonResetBuildStatus() { buildFailed = false; }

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

}  // namespace

bool jsonWriteFile(const json_t* root, const std::string& path, std::string* reason) {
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
  if (written && std::rename(temp.c_str(), path.c_str()) != 0) {
    *reason = errnoText("cannot replace it");
    written = false;
  }
  if (!written) unlink(temp.c_str());
  return written;
}
