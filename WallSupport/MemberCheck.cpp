#include "MemberCheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "JsonRead.h"

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits from a to b, case ignored: inserting, deleting or replacing one
// character, or swapping two neighbours (the slips of typing).
std::size_t editDistance(const std::string& a, const std::string& b) {
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * width);
  for (std::size_t i = 0; i <= a.size(); ++i) d[i * width] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = lower(a[i - 1]) == lower(b[j - 1]);
      std::size_t best =
          std::min({d[(i - 1) * width + j - 1] + (same ? 0 : 1), d[(i - 1) * width + j] + 1, d[i * width + j - 1] + 1});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
        best = std::min(best, d[(i - 2) * width + j - 2] + 1);
      d[i * width + j] = best;
    }
  }
  return d[a.size() * width + b.size()];
}

template <class Names>
std::string nearest(const std::string& name, const Names& known) {
  std::string best;
  std::size_t fewest = 3;
  for (const auto& k : known) {
    const std::size_t d = editDistance(name, k);
    if (d < fewest) {
      fewest = d;
      best = k;
    }
  }
  return best;
}

std::string hint(const std::string& near) { return near.empty() ? near : "; did you mean \"" + near + "\"?"; }

}  // namespace

std::string nearestName(const std::string& name, std::initializer_list<const char*> known) {
  return nearest(name, known);
}

std::string didYouMean(const std::string& name, std::initializer_list<const char*> known) {
  return hint(nearest(name, known));
}

std::string didYouMean(const std::string& name, const std::vector<std::string>& known) {
  return hint(nearest(name, known));
}

void checkMembers(const json_t* obj, const char* what, std::initializer_list<const char*> known,
                  const std::string& file, const std::string& path, Diagnostics& diag) {
  if (!obj || !json_is_object(obj)) return;
  const char* key = nullptr;
  json_t* value = nullptr;
  // Cast: jansson's iteration macro takes a non-const object; nothing is changed.
  json_t* object = const_cast<json_t*>(obj);
  json_object_foreach(object, key, value) {
    if (std::any_of(known.begin(), known.end(), [&](const char* k) { return std::strcmp(k, key) == 0; })) continue;
    diag.warning(file, memberPath(path, key),
                 std::string("unknown member of ") + what + ", ignored" + didYouMean(key, known));
  }
}

std::string readAs(const char* what, const json_t* v, const char* reading) {
  return jsonread::expected(what, v) + "; read as " + reading;
}
