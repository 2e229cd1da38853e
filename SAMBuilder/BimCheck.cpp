#include "BimCheck.h"

#include "JsonRead.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

using bimmembers::Kind;

namespace {

std::string lowered(const std::string& text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

/// Edits from `a` to `b`: letters put in, left out or changed, and two
/// neighbours swapped, each one edit.
std::size_t editDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[n][m];
}

}  // namespace

BimCheck::BimCheck(Diagnostics& diag, const std::string& fileName) : diag_(diag), fileName_(fileName) {}

std::string BimCheck::nearestName(const std::string& name, const bimmembers::Object& object) {
  std::vector<std::string> known;
  for (const bimmembers::Member& member : object.members) known.push_back(member.name);
  return nearestName(name, known);
}

std::string BimCheck::nearestName(const std::string& name, const std::vector<std::string>& names) {
  for (const std::string& known : names)
    if (lowered(name) == lowered(known)) return known;
  std::string nearest;
  std::size_t fewest = 3;
  for (const std::string& known : names) {
    const std::size_t edits = editDistance(name, known);
    // Two edits only between names of five letters or more; never every letter.
    const std::size_t allowed = std::min(name.size(), known.size()) >= 5 ? 2 : 1;
    if (edits < fewest && edits <= allowed && edits < std::max(name.size(), known.size())) {
      fewest = edits;
      nearest = known;
    }
  }
  return nearest;
}

void BimCheck::check(const json_t* bim) { checkObject(bim, "", ""); }

void BimCheck::checkObject(const json_t* value, const std::string& path, const std::string& pattern) {
  if (value == nullptr || !json_is_object(value)) return;
  const bimmembers::Object* object =
      bimmembers::find(pattern, jsonread::readTextOrEmpty(jsonread::member(value, "type")));
  if (object == nullptr) return;
  const char* key = nullptr;
  const json_t* member = nullptr;
  json_object_foreach(const_cast<json_t*>(value), key, member) {
    const std::string memberPath = path.empty() ? std::string(key) : path + "." + key;
    const std::string memberPattern = pattern.empty() ? std::string(key) : pattern + "." + key;
    const auto known = std::find_if(object->members.begin(), object->members.end(),
                                    [key](const bimmembers::Member& m) { return std::strcmp(m.name, key) == 0; });
    if (known != object->members.end()) {
      checkMember(member, *known, memberPath, memberPattern);
      continue;
    }
    const std::string nearest = nearestName(key, *object);
    diag_.warning(fileName_, memberPath,
                  nearest.empty() ? std::string("unknown member, read by no program")
                                  : "unknown member, read by no program; did you mean \"" + nearest + "\"?");
  }
}

void BimCheck::warnKind(const std::string& path, const char* expected, const json_t* value, const char* readAs) {
  diag_.warning(fileName_, path,
                std::string("expected ") + expected + ", got " + jsonread::kindName(value) + "; read as " + readAs);
}

void BimCheck::checkMember(const json_t* value, const bimmembers::Member& member, const std::string& path,
                           const std::string& pattern) {
  switch (member.kind) {
    case Kind::Object:
      if (!json_is_object(value)) warnKind(path, "an object", value, "absent");
      checkObject(value, path, pattern);
      return;
    case Kind::Objects:
      if (!json_is_array(value)) {
        warnKind(path, "an array", value, "empty");
        return;
      }
      for (std::size_t i = 0; i < jsonread::size(value); ++i)
        checkObject(jsonread::element(value, i), indexPath(path, i), pattern + "[]");
      return;
    case Kind::Number:
      if (!json_is_number(value)) warnKind(path, "a number", value, "0");
      return;
    case Kind::Integer:
      if (!json_is_integer(value)) warnKind(path, "an integer", value, "0");
      return;
    case Kind::NumberPair:
      if (!json_is_array(value)) {
        warnKind(path, "an array of two numbers", value, "[0, 0]");
        return;
      }
      for (std::size_t i = 0; i < 2; ++i) {
        const json_t* entry = jsonread::element(value, i);
        if (entry == nullptr)
          diag_.warning(fileName_, indexPath(path, i), "missing; read as 0");
        else if (!json_is_number(entry))
          warnKind(indexPath(path, i), "a number", entry, "0");
      }
      return;
    case Kind::Required:
    case Kind::Described: return;
  }
}
