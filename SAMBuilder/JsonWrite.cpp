#include "JsonWrite.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// Flags of every dump: insertion order (a no-op with jansson 2.8 and later,
// which keeps it by itself), otherwise jansson's default text form.
constexpr size_t kDumpFlags = JSON_PRESERVE_ORDER;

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

int streamText(const char* text, size_t size, void* data) {
  std::ostream* out = static_cast<std::ostream*>(data);
  out->write(text, static_cast<std::streamsize>(size));
  return 0;
}

}  // namespace

bool jsonDump(const json_t* root, std::ostream& out) {
  return json_dump_callback(root, streamText, &out, kDumpFlags) == 0;
}
