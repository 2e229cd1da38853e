#include "JsonWrite.h"

#include <cerrno>
#include <cstdio>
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
  FILE* file = fdopen(fd, "w");
  if (file == nullptr) {
    *reason = errnoText("cannot open the temporary file");
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  bool written = json_dumpf(root, file, kDumpFlags) == 0;
  if (!written) *reason = errnoText("cannot write");
  if (written && (std::fflush(file) != 0 || std::ferror(file) != 0)) {
    *reason = errnoText("cannot write");
    written = false;
  }
  if (std::fclose(file) != 0 && written) {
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
