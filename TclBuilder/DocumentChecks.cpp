// Warnings about what the readers drop: the walk of a document against the
// known members, and the checks of the continuum run that need the model.

#include "DocumentChecks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "JsonPath.h"
#include "KnownMembers.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonpath::child;
using jsonpath::indexed;
using jsonread::element;
using jsonread::kindName;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::readString;
using jsonread::size;
using knownmembers::Kind;

namespace documentchecks {

int editDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[n][m];
}

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string nearestName(const std::string& name, const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates)
    if (c != name && lower(c) == lower(name)) return c;
  std::string best;
  int bestDistance = 3;
  for (const std::string& c : candidates) {
    const int d = editDistance(name, c);
    const int shorter = static_cast<int>(std::min(name.size(), c.size()));
    if (d > 0 && d < bestDistance && d < shorter) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

std::string didYouMean(const std::string& name, const std::vector<std::string>& candidates) {
  const std::string near = nearestName(name, candidates);
  return near.empty() ? std::string() : "; did you mean \"" + near + "\"?";
}

namespace {

// The walk of one document: each object is checked against the rows of its
// kind, and the values of known members against their kinds.
class Walker {
 public:
  Walker(const Document& doc, const char* document, Diagnostics* diag) : doc_(doc), document_(document), diag_(diag) {}

  void object(const json_t* obj, const char* kind, const std::string& path) {
    if (!json_is_object(obj)) return;
    const char* key = nullptr;
    const json_t* value = nullptr;
    json_object_foreach(const_cast<json_t*>(obj), key, value) {
      const knownmembers::Row* row = find(kind, key);
      const std::string where = child(path, key);
      if (!row)
        unknown(kind, key, where);
      else
        check(*row, value, where);
    }
  }

 private:
  const knownmembers::Row* find(const char* kind, const char* key) const {
    for (const knownmembers::Row& row : knownmembers::rows)
      if (std::strcmp(row.document, document_) == 0 && std::strcmp(row.object, kind) == 0 &&
          std::strcmp(row.member, key) == 0)
        return &row;
    return nullptr;
  }

  void unknown(const char* kind, const char* key, const std::string& where) {
    std::string reason = "unknown member \"" + std::string(key) + "\"";
    std::vector<std::string> names;
    for (const knownmembers::Row& row : knownmembers::rows)
      if (std::strcmp(row.document, document_) == 0 && std::strcmp(row.object, kind) == 0) names.push_back(row.member);
    const std::string hint = didYouMean(key, names);
    if (std::strcmp(document_, "SAM") == 0 && std::strcmp(kind, "model") == 0 &&
        std::strcmp(key, "Structural Analysis Model") == 0)
      reason += ": with a sixth argument the model is the top level of the document";
    if (hint.empty() && *kind == '\0') {
      // A top-level member of another kind of document: the arguments may be in the wrong order.
      for (const knownmembers::Row& row : knownmembers::rows)
        if (*row.object == '\0' && std::strcmp(row.member, key) == 0 && std::strcmp(row.document, document_) != 0) {
          reason += ", a member of the " + std::string(row.document) + " document (are the arguments in order?)";
          break;
        }
    }
    diag_->warning(doc_.file, where, reason + hint);
  }

  void wrongKind(const std::string& where, const char* expected, const json_t* value, const char* readsAs) {
    diag_->warning(doc_.file, where,
                   std::string("expected ") + expected + ", got " + kindName(value) + ": it reads as " + readsAs);
  }

  void number(const json_t* value, const std::string& where) {
    if (!json_is_number(value)) wrongKind(where, "a number", value, "0");
  }
  void integer(const json_t* value, const std::string& where) {
    if (!json_is_integer(value)) wrongKind(where, "an integer", value, "0");
  }

  void check(const knownmembers::Row& row, const json_t* value, const std::string& where) {
    switch (row.kind) {
      case Kind::any:
      case Kind::text:
      case Kind::texts: return;
      case Kind::number: number(value, where); return;
      case Kind::integer: integer(value, where); return;
      case Kind::real:
        if (!json_is_real(value)) wrongKind(where, "a real (with a decimal point)", value, "0");
        return;
      case Kind::numbers:
      case Kind::integers:
        if (!json_is_array(value)) {
          wrongKind(where, "an array", value, "empty");
          return;
        }
        for (std::size_t i = 0; i < size(value); ++i) {
          if (row.kind == Kind::numbers)
            number(element(value, i), indexed(where, i));
          else
            integer(element(value, i), indexed(where, i));
        }
        return;
      case Kind::pathValues:
        if (!json_is_array(value)) {
          wrongKind(where, "an array of path values [v]", value, "empty");
          return;
        }
        for (std::size_t i = 0; i < size(value); ++i) {
          const json_t* entry = element(value, i);
          if (!json_is_array(entry))
            wrongKind(indexed(where, i), "a path value [v]", entry, "0");
          else if (size(entry) == 0)
            diag_->warning(doc_.file, indexed(where, i),
                           "expected a path value [v], got an empty array: it reads as 0");
          else
            number(element(entry, 0), indexed(indexed(where, i), 0));
        }
        return;
      case Kind::object:
        if (!json_is_object(value))
          wrongKind(where, "an object", value, "absent");
        else
          object(value, row.child, where);
        return;
      case Kind::objects:
        if (!json_is_array(value)) {
          wrongKind(where, "an array", value, "absent");
          return;
        }
        for (std::size_t i = 0; i < size(value); ++i) {
          const json_t* entry = element(value, i);
          if (!json_is_object(entry))
            wrongKind(indexed(where, i), "an object", entry, "absent");
          else
            object(entry, row.child, indexed(where, i));
        }
        return;
    }
  }

  const Document& doc_;
  const char* document_;
  Diagnostics* diag_;
};

}  // namespace

void checkMembers(const Document& doc, const char* kind, bool modelAtTop, Diagnostics* diag) {
  if (!doc.root) return;
  Walker walker(doc, kind, diag);
  const bool model = modelAtTop && std::strcmp(kind, "SAM") == 0;
  walker.object(doc.root.get(), model ? "model" : "", "");
}

}  // namespace documentchecks

// ---- the checks of the continuum run ------------------------------------------

void OpenSeesTclBuilder::checkLoading() {
  const std::string& eventFile = docs_.event.file;
  const std::string& edpFile = docs_.edp.file;
  const json_t* events = member(docs_.event.root.get(), "Events");
  const json_t* entries = member(docs_.edp.root.get(), "EngineeringDemandParameters");
  if (size(events) == 0) diag_->warning(eventFile, "Events", "no events: the script gets no loading and no recorders");
  std::vector<std::string> eventNames;
  for (std::size_t i = 0; i < size(events); ++i)
    if (const char* name = readString(member(element(events, i), "name"))) eventNames.push_back(name);
  std::vector<std::string> entryNames;
  for (std::size_t j = 0; j < size(entries); ++j)
    if (const char* name = readString(member(element(entries, j), "name"))) entryNames.push_back(name);

  for (std::size_t i = 0; i < size(events); ++i) {
    const json_t* event = element(events, i);
    const std::string path = indexed("Events", i);
    const char* type = readString(member(event, "type"));
    if (!type) continue;  // an error of its own
    if (!isAnalysed(type)) {
      diag_->warning(eventFile, child(path, "type"),
                     "event type \"" + std::string(type) +
                         "\" is not analysed (only \"Seismic\" and \"Cyclic\" are): the event gets no loading and "
                         "no recorders" +
                         documentchecks::didYouMean(type, {"Seismic", "Cyclic"}));
      continue;
    }
    if (!json_is_array(member(event, "boundaryConditions")) && size(member(event, "loads")) > 0)
      diag_->warning(eventFile, path, "no \"boundaryConditions\" array: the event's \"loads\" are not written");
    const char* name = readString(member(event, "name"));
    if (name && std::find(entryNames.begin(), entryNames.end(), name) == entryNames.end())
      diag_->warning(eventFile, child(path, "name"),
                     "no EDP entry is named \"" + std::string(name) + "\": the event records nothing" +
                         documentchecks::didYouMean(name, entryNames));
  }
  for (std::size_t j = 0; j < size(entries); ++j) {
    const char* name = readString(member(element(entries, j), "name"));
    if (name && std::find(eventNames.begin(), eventNames.end(), name) == eventNames.end())
      diag_->warning(edpFile, child(indexed("EngineeringDemandParameters", j), "name"),
                     "no event is named \"" + std::string(name) + "\": the entry records nothing" +
                         documentchecks::didYouMean(name, eventNames));
  }
}

void OpenSeesTclBuilder::checkVolume() {
  // The self-weight is the volume times the density, down: a negative
  // volume would lift the walls.
  if (wallVolume < 0.0) {
    std::string reason = "the wall volume must not be negative, got ";
    tclnum::append(reason, wallVolume);
    inputError(docs_.bim.file, "GeneralInformation.volume", reason + ": the self-weight would pull the walls up");
    return;
  }
  // The volume of the meshed walls: the area of every FourNodeQuad element
  // (from the coordinates of its nodes) times the thickness it has in the
  // script, which is the total thickness of the layers of its nD material
  // when that is a LayeredConcrete one, and otherwise the element's own
  // thickness of 1. A model without such elements has no wall volume to
  // compare with.
  std::unordered_map<int, double> thickness;
  const json_t* nd = member(member(rootSAM, "properties"), "ndMaterials");
  for (std::size_t i = 0; i < size(nd); ++i) {
    const json_t* rec = element(nd, i);
    const char* type = readString(member(rec, "type"));
    if (!type || std::strcmp(type, "LayeredConcrete") != 0) continue;
    double total = 0.0;
    const json_t* layers = member(rec, "layers");
    for (std::size_t k = 0; k < size(layers); ++k) total += readNumber(member(element(layers, k), "thickness"));
    thickness.emplace(readInt(member(rec, "name")), total);
  }
  double meshVolume = 0.0;
  const json_t* elements = member(member(rootSAM, "geometry"), "elements");
  for (std::size_t i = 0; i < size(elements); ++i) {
    const json_t* ele = element(elements, i);
    const char* type = readString(member(ele, "type"));
    if (!type || std::strcmp(type, "FourNodeQuad") != 0) continue;
    const json_t* nodes = member(ele, "nodes");
    double area = 0.0;
    bool complete = size(nodes) >= 3;
    for (std::size_t k = 0; complete && k < size(nodes); ++k) {
      const Locations::Node* a = locations_.findNode(static_cast<int>(jsonread::readInt64(element(nodes, k))));
      const Locations::Node* b =
          locations_.findNode(static_cast<int>(jsonread::readInt64(element(nodes, (k + 1) % size(nodes)))));
      if (!a || !b)
        complete = false;
      else
        area += a->x * b->y - b->x * a->y;
    }
    if (!complete) continue;
    const auto t = thickness.find(readInt(member(ele, "material")));
    meshVolume += std::fabs(area) / 2.0 * (t == thickness.end() ? 1.0 : t->second);
  }
  if (!(meshVolume > 0.0) || std::fabs(wallVolume - meshVolume) <= 0.01 * meshVolume) return;
  std::string reason = "the wall volume ";
  tclnum::append(reason, wallVolume);
  reason += " is more than 1 % from the volume of the meshed walls, ";
  tclnum::append(reason, meshVolume);
  reason += ": the self-weight is computed from it";
  diag_->warning(docs_.bim.file, "GeneralInformation.volume", reason);
}

void OpenSeesTclBuilder::readFloorDiaphragm() {
  const std::string& file = docs_.bim.file;
  const json_t* value = member(member(docs_.bim.root.get(), "GeneralInformation"), "floorDiaphragm");
  if (value) {
    const char* text = readString(value);
    if (text && std::strcmp(text, "rigid") == 0) {
      diaphragm_ = Diaphragm::rigid;
    } else if (text && std::strcmp(text, "none") == 0) {
      diaphragm_ = Diaphragm::none;
    } else {
      inputError(file, "GeneralInformation.floorDiaphragm",
                 text ? "\"" + std::string(text) + "\" is neither \"rigid\" nor \"none\""
                      : "expected a string, got " + std::string(kindName(value)));
      return;
    }
  }
  const MeshParts parts = meshParts(model_);
  if (parts.count < 2) return;
  floorTies_ = floorTies(parts, locations_.mapping());
  if (diaphragm_ != Diaphragm::absent) return;
  const bool anyStatic =
      std::any_of(events_.begin(), events_.end(), [](const Event& e) { return e.analysed && !e.timeHistory(); });
  if (!anyStatic) return;
  std::string walls;
  for (const std::string& part : wallsOfParts(parts)) walls += (walls.empty() ? "" : "; ") + part;
  diag_->warning(file, "GeneralInformation",
                 "the walls stand apart in " + std::to_string(parts.count) + " parts sharing no node (" + walls +
                     ") and no floor ties them, so a static event analyses each part on its own: "
                     "\"floorDiaphragm\": \"rigid\" ties them at every floor, \"none\" says they stand apart");
}

std::vector<std::string> OpenSeesTclBuilder::wallsOfParts(const MeshParts& parts) const {
  std::vector<std::vector<std::string>> names(parts.count);
  const json_t* walls = member(member(member(docs_.bim.root.get(), "StructuralInformation"), "geometry"), "walls");
  for (std::size_t i = 0; i < size(walls); ++i) {
    const json_t* wall = element(walls, i);
    const char* name = readString(member(wall, "name"));
    const json_t* clines = member(wall, "cline");
    const json_t* floors = member(wall, "floor");
    // The node at a corner of the wall names its part.
    std::size_t part = parts.count;
    for (std::size_t corner = 0; corner < 4 && part == parts.count; ++corner) {
      const char* cline = readString(element(clines, corner % 2));
      const char* floor = readString(element(floors, corner / 2));
      int32_t c = 0, f = 0;
      if (!cline || !floor || !jsonread::leadingInt(cline, c) || !jsonread::leadingInt(floor, f)) continue;
      const int node = locations_.getNode(c, f);
      if (node > 0) part = parts.of(node);
    }
    if (part < parts.count && name) names[part].push_back(name);
  }
  std::vector<std::string> joined;
  for (std::size_t p = 0; p < parts.count; ++p) {
    std::string text;
    const std::size_t shown = std::min<std::size_t>(names[p].size(), 4);
    for (std::size_t k = 0; k < shown; ++k) text += (k ? ", " : "") + names[p][k];
    if (names[p].size() > shown) text += " and " + std::to_string(names[p].size() - shown) + " more";
    if (text.empty()) text = "a part of no BIM wall";
    joined.push_back(text);
  }
  return joined;
}
