#include "Markers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "JsonRead.h"
#include "MemberCheck.h"

using jsonread::element;
using jsonread::member;
using jsonread::readString;
using jsonread::size;

void MarkerSet::add(int node) {
  if (node < 0) return;
  const std::size_t i = static_cast<std::size_t>(node);
  if (i >= seen_.size()) seen_.resize(i + 1, 0);
  if (seen_[i]) return;
  seen_[i] = 1;
  nodes.push_back(node);
}

void MarkerSet::addSource(const std::string& name) {
  for (const std::string& s : sources)
    if (s == name) return;
  sources.push_back(name);
}

int mappedNode(const SamModel& model, int cline, int floor) {
  for (const MappingEntry& m : model.mapping)
    if (m.cline == cline && m.floor == floor) return m.nodeIndex;
  return -1;
}

std::vector<int> nodesOnSegment(const SamModel& model, int a, int b) {
  std::vector<int> found;
  if (a < 0 || b < 0) return found;
  const ModelNode& na = model.nodes[static_cast<std::size_t>(a)];
  const ModelNode& nb = model.nodes[static_cast<std::size_t>(b)];
  const auto dist = [](double x0, double y0, double x1, double y1) {
    return static_cast<float>(std::sqrt(std::pow(x1 - x0, 2) + std::pow(y1 - y0, 2)));
  };
  const float length = dist(na.x, na.z, nb.x, nb.z);
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const double x = static_cast<float>(model.nodes[i].x);
    const double z = static_cast<float>(model.nodes[i].z);
    const float excess = std::fabs(dist(na.x, na.z, x, z) + dist(nb.x, nb.z, x, z) - length);
    if (excess < 0.001f) found.push_back(static_cast<int>(i));
  }
  return found;
}

namespace {

enum class PositionShape { Point, Line, Floor };

// What a position belongs to: its members differ.
enum class Owner { ForcePattern, DisplacementPattern, Response };

std::string expectedArray(const json_t* v) { return std::string("expected an array, got ") + jsonread::kindName(v); }

// Whether a displacement position moves its nodes: a scale other than 0
// for one of its dofs. The script writer prescribes scales[m] for dofs[m],
// a scale that is no number as 0, and ignores scales beyond the dofs.
bool movesSomeDof(const json_t* position) {
  const json_t* scales = member(position, "scales");
  const std::size_t dofs = size(member(position, "dofs"));
  for (std::size_t m = 0; m < dofs; ++m) {
    const json_t* scale = element(scales, m);
    if (scale && json_is_number(scale) && json_number_value(scale) != 0.0) return true;
  }
  return false;
}

class MarkerReader {
 public:
  MarkerReader(const SamModel& model, Markers& markers, Diagnostics& diag)
      : model_(model), markers_(markers), diag_(diag) {}

  void readEvent(const json_t* doc, const std::string& file);
  void readEdp(const json_t* doc, const std::string& file);

 private:
  // A location's numbers: texts that begin with an integer, as the script
  // writer reads them; it refuses any other, and so does the picture.
  bool readLocation(const json_t* obj, const std::string& at, int& cline, int& floor);
  bool readNumberText(const json_t* v, const std::string& at, int& value);
  // The node of a location; -1 with an error when the mapping lacks it (the
  // script writer refuses such a document).
  int locate(int cline, int floor, const std::string& at);
  void addSegment(const json_t* start, const json_t* end, const std::string& at, MarkerSet& set);
  void readPattern(const json_t* pattern, const std::string& at);
  void readResponse(const json_t* response, const std::string& at);
  // The nodes of a floor position of a response.
  void addFloor(const json_t* position, const std::string& at, MarkerSet& set);
  // Warnings for the members of a position that its readers do not know
  // and, in a displacement pattern, for dofs and scales of a kind that
  // reads as none or 0.
  void checkPosition(const json_t* position, const std::string& at, Owner owner, PositionShape shape);
  // The nodes of every position of a pattern or a response (`object` at
  // `at`, named `name`), of one shape, each position into the set that
  // pick(position) returns.
  template <class Pick>
  void addPositions(const json_t* object, const std::string& at, const char* name, Owner owner, PositionShape shape,
                    Pick pick);
  // A warning when the member key of obj is there but no array: read as none.
  void checkArray(const json_t* obj, const char* key, const std::string& at);

  // An analysed event's name that no EDP entry shares: it records nothing.
  void checkRecorded(const std::vector<std::string>& entryNames);

  const SamModel& model_;
  Markers& markers_;
  Diagnostics& diag_;
  std::string file_;
  std::string eventFile_;
  std::vector<std::string> eventNames_;
  // The analysed events that have a name, with the paths of their names.
  std::vector<std::pair<std::string, std::string>> analysedNames_;
};

bool MarkerReader::readNumberText(const json_t* v, const std::string& at, int& value) {
  const char* text = readString(v);
  if (!text) {
    diag_.error(file_, at, std::string("expected a string holding an integer, got ") + jsonread::kindName(v));
    return false;
  }
  int32_t n = 0;
  if (!jsonread::leadingInt(text, n)) {
    diag_.error(file_, at, std::string("expected a string holding an integer, got \"") + text + "\"");
    return false;
  }
  value = n;
  return true;
}

bool MarkerReader::readLocation(const json_t* obj, const std::string& at, int& cline, int& floor) {
  if (!json_is_object(obj)) {
    diag_.error(file_, at, std::string("expected an object, got ") + jsonread::kindName(obj));
    return false;
  }
  const bool c = readNumberText(member(obj, "cline"), memberPath(at, "cline"), cline);
  const bool f = readNumberText(member(obj, "floor"), memberPath(at, "floor"), floor);
  return c && f;
}

int MarkerReader::locate(int cline, int floor, const std::string& at) {
  const int node = mappedNode(model_, cline, floor);
  for (const MappingEntry& m : model_.mapping)
    if (node < 0 && m.cline == cline && m.floor == floor) {
      diag_.error(file_, at, "node " + std::to_string(m.node) + " of the node mapping is not a SAM node");
      return -1;
    }
  if (node < 0)
    diag_.error(file_, at,
                "no node at column line " + std::to_string(cline) + ", floor " + std::to_string(floor) +
                    " in the node mapping");
  return node;
}

void MarkerReader::addSegment(const json_t* start, const json_t* end, const std::string& at, MarkerSet& set) {
  checkMembers(start, "a line end", {"cline", "floor"}, file_, memberPath(at, "startPoint"), diag_);
  checkMembers(end, "a line end", {"cline", "floor"}, file_, memberPath(at, "endPoint"), diag_);
  int c0 = 0, f0 = 0, c1 = 0, f1 = 0;
  const bool ok0 = readLocation(start, memberPath(at, "startPoint"), c0, f0);
  const bool ok1 = readLocation(end, memberPath(at, "endPoint"), c1, f1);
  if (!ok0 || !ok1) return;
  const int a = locate(c0, f0, memberPath(at, "startPoint"));
  const int b = locate(c1, f1, memberPath(at, "endPoint"));
  for (int node : nodesOnSegment(model_, a, b)) set.add(node);
}

void MarkerReader::checkArray(const json_t* obj, const char* key, const std::string& at) {
  const json_t* v = member(obj, key);
  if (v && !json_is_array(v)) diag_.warning(file_, memberPath(at, key), readAs("an array", v, "none"));
}

void MarkerReader::checkPosition(const json_t* position, const std::string& at, Owner owner, PositionShape shape) {
  if (owner != Owner::Response) {
    if (shape == PositionShape::Point)
      checkMembers(position, "a point position", {"cline", "floor", "dofs", "scales"}, file_, at, diag_);
    else
      checkMembers(position, "a line position", {"startPoint", "endPoint", "dofs", "scales"}, file_, at, diag_);
  } else if (shape == PositionShape::Point) {
    checkMembers(position, "a point position", {"cline", "floor", "dof"}, file_, at, diag_);
  } else if (shape == PositionShape::Line) {
    checkMembers(position, "a line position", {"startPoint", "endPoint", "dof"}, file_, at, diag_);
  } else {
    checkMembers(position, "a floor position", {"floor", "dof"}, file_, at, diag_);
  }
  // The scales of a displacement tell a held position from a moved one.
  if (owner != Owner::DisplacementPattern) return;
  checkArray(position, "dofs", at);
  const json_t* scales = member(position, "scales");
  if (scales && !json_is_array(scales)) {
    diag_.warning(file_, memberPath(at, "scales"), readAs("an array of numbers", scales, "every scale 0"));
    return;
  }
  // The scales beyond the dofs are not read.
  const std::size_t read = std::min(size(scales), size(member(position, "dofs")));
  for (std::size_t m = 0; m < read; ++m) {
    const json_t* scale = element(scales, m);
    if (!json_is_number(scale))
      diag_.warning(file_, indexPath(memberPath(at, "scales"), m), readAs("a number", scale, "0"));
  }
}

void MarkerReader::readPattern(const json_t* pattern, const std::string& at) {
  checkMembers(pattern, "a pattern", {"name", "type", "timeSeries", "positions"}, file_, at, diag_);
  const char* name = readString(member(pattern, "name"));
  const char* type = readString(member(pattern, "type"));
  if (!name || !type) {
    diag_.error(file_, at, "a pattern needs a \"name\" and a \"type\" string");
    return;
  }
  // The kinds are read off the type as the script writer reads them: a
  // pattern of no position kind is not written, one of no load kind is
  // written without loads.
  const bool force = std::strstr(type, "Force") != nullptr;
  const bool displacement = !force && std::strstr(type, "Displacement") != nullptr;
  const bool point = std::strstr(type, "Point") != nullptr;
  const bool line = !point && std::strstr(type, "Line") != nullptr;
  const std::string typeText = "pattern type \"" + std::string(type) + "\" names no ";
  const std::string near = didYouMean(type, {"PointForce", "PointDisplacement", "LineForce", "LineDisplacement"});
  if (!point && !line)
    diag_.warning(
        file_, memberPath(at, "type"),
        typeText + "position kind (it must contain \"Point\" or \"Line\"): the pattern is not written" + near);
  else if (!force && !displacement)
    diag_.warning(
        file_, memberPath(at, "type"),
        typeText + "load kind (it must contain \"Force\" or \"Displacement\"): its positions load nothing" + near);
  if ((!force && !displacement) || (!point && !line)) return;
  addPositions(pattern, at, name, force ? Owner::ForcePattern : Owner::DisplacementPattern,
               point ? PositionShape::Point : PositionShape::Line, [&](const json_t* position) -> MarkerSet& {
                 if (force) return markers_.loaded;
                 return movesSomeDof(position) ? markers_.imposed : markers_.fixed;
               });
}

void MarkerReader::readEvent(const json_t* doc, const std::string& file) {
  file_ = file;
  eventFile_ = file;
  markers_.haveEvent = true;
  checkMembers(doc, "an EVENT document", {"Events"}, file_, "", diag_);
  const json_t* events = member(doc, "Events");
  if (!json_is_array(events)) {
    diag_.error(file_, "Events", expectedArray(events));
    return;
  }
  if (size(events) == 0) diag_.warning(file_, "Events", "no events: the script gets no loading and no recorders");
  for (std::size_t e = 0; e < size(events); ++e) {
    const json_t* event = element(events, e);
    const std::string at = indexPath("Events", e);
    checkMembers(event, "an event",
                 {"name", "type", "timeSeries", "boundaryConditions", "loads", "pattern", "dampingRatio"}, file_, at,
                 diag_);
    // The ground motions of a time-history event: the picture draws the
    // supports and loads only, but their members are checked all the same.
    const json_t* motions = member(event, "pattern");
    for (std::size_t m = 0; m < size(motions); ++m)
      checkMembers(element(motions, m), "a ground motion", {"type", "timeSeries", "dof"}, file_,
                   indexPath(memberPath(at, "pattern"), m), diag_);
    const char* type = readString(member(event, "type"));
    if (!type) {
      diag_.error(file_, memberPath(at, "type"), "expected a string");
      continue;
    }
    const json_t* name = member(event, "name");
    if (name && !json_is_string(name)) diag_.warning(file_, memberPath(at, "name"), readAs("a string", name, "absent"));
    if (const char* text = readString(name)) eventNames_.push_back(text);
    if (std::strcmp(type, "Seismic") != 0 && std::strcmp(type, "Cyclic") != 0) {
      diag_.warning(file_, memberPath(at, "type"),
                    "event type \"" + std::string(type) +
                        "\" is not analysed (only \"Seismic\" and \"Cyclic\" are): the event gets no loading and no "
                        "recorders" +
                        didYouMean(type, {"Seismic", "Cyclic"}));
      continue;
    }
    if (const char* text = readString(name)) analysedNames_.emplace_back(text, memberPath(at, "name"));
    // The script writer takes the loads only after boundary conditions.
    const json_t* conditions = member(event, "boundaryConditions");
    if (conditions && !json_is_array(conditions))
      diag_.warning(file_, memberPath(at, "boundaryConditions"),
                    readAs("an array", conditions, "absent, and so are the loads"));
    if (!json_is_array(conditions) && size(member(event, "loads")) > 0)
      diag_.warning(file_, at, "no \"boundaryConditions\" array: the event's \"loads\" are not written");
    if (!json_is_array(conditions)) continue;
    checkArray(event, "loads", at);
    for (std::size_t i = 0; i < size(conditions); ++i)
      readPattern(element(conditions, i), indexPath(memberPath(at, "boundaryConditions"), i));
    const json_t* loads = member(event, "loads");
    for (std::size_t i = 0; i < size(loads); ++i) readPattern(element(loads, i), indexPath(memberPath(at, "loads"), i));
  }
}

// A response records at points, along lines or across floors: by its type
// ("...Point...", "...Line...", "...Floor...") or else its positionType.
// False for a response that records nowhere the picture shows.
bool responseShape(const json_t* response, const char* type, PositionShape& shape) {
  if (std::strstr(type, "Point"))
    shape = PositionShape::Point;
  else if (std::strstr(type, "Line"))
    shape = PositionShape::Line;
  else if (std::strstr(type, "Floor"))
    shape = PositionShape::Floor;
  else {
    const char* positionType = readString(member(response, "positionType"));
    if (positionType && std::strcmp(positionType, "Line") == 0)
      shape = PositionShape::Line;
    else if (positionType && std::strcmp(positionType, "Floor") == 0)
      shape = PositionShape::Floor;
    else
      return false;
  }
  return true;
}

void MarkerReader::addFloor(const json_t* position, const std::string& at, MarkerSet& set) {
  // A floor runs from its lowest- to its highest-numbered column line.
  int level = 0;
  if (!readNumberText(member(position, "floor"), memberPath(at, "floor"), level)) return;
  bool any = false;
  int low = 0, high = 0;
  for (const MappingEntry& m : model_.mapping) {
    if (m.floor != level) continue;
    if (!any || m.cline < low) low = m.cline;
    if (!any || m.cline > high) high = m.cline;
    any = true;
  }
  if (!any) {
    diag_.error(file_, at, "no node at floor " + std::to_string(level) + " in the node mapping");
    return;
  }
  const int a = locate(low, level, at);
  const int b = locate(high, level, at);
  for (int node : nodesOnSegment(model_, a, b)) set.add(node);
}

void MarkerReader::readResponse(const json_t* response, const std::string& at) {
  checkMembers(response, "a response", {"type", "loadName", "positions", "positionType"}, file_, at, diag_);
  const char* type = readString(member(response, "type"));
  if (!type) {
    diag_.error(file_, memberPath(at, "type"), "expected a string");
    return;
  }
  // The quantity and the position kind are read off the type as the script
  // writer reads them; a response of neither gets no recorder.
  const bool quantity = std::strstr(type, "Displacement") || std::strstr(type, "Velocity") ||
                        std::strstr(type, "Acceleration") || std::strstr(type, "Force") || std::strstr(type, "Shear");
  std::vector<std::string> typeNames;
  for (const char* where : {"Point", "Line", "Floor"})
    for (const char* what : {"Displacement", "Velocity", "Acceleration", "Force"})
      typeNames.push_back(std::string(where) + what);
  const std::string typeText = "response type \"" + std::string(type) + "\" names no ";
  if (!quantity)
    diag_.warning(file_, memberPath(at, "type"),
                  typeText +
                      "quantity (it must contain \"Displacement\", \"Velocity\", \"Acceleration\", \"Force\" or "
                      "\"Shear\"): no recorder is written" +
                      didYouMean(type, typeNames));
  PositionShape shape = PositionShape::Point;
  const json_t* positionType = member(response, "positionType");
  const bool typeNamesShape = std::strstr(type, "Point") || std::strstr(type, "Line") || std::strstr(type, "Floor");
  if (!typeNamesShape && positionType && !json_is_string(positionType))
    diag_.warning(file_, memberPath(at, "positionType"), readAs("a string", positionType, "absent"));
  if (!responseShape(response, type, shape)) {
    diag_.warning(file_, memberPath(at, "type"),
                  typeText +
                      "position kind (it must contain \"Point\", \"Line\" or \"Floor\", or \"positionType\" be "
                      "\"Line\" or \"Floor\"): no recorder is written" +
                      didYouMean(type, typeNames));
    return;
  }
  MarkerSet& set = shape == PositionShape::Point   ? markers_.pointRecorded
                   : shape == PositionShape::Floor ? markers_.floorRecorded
                                                   : markers_.lineRecorded;
  addPositions(response, at, type, Owner::Response, shape, [&](const json_t*) -> MarkerSet& { return set; });
}

template <class Pick>
void MarkerReader::addPositions(const json_t* object, const std::string& at, const char* name, Owner owner,
                                PositionShape shape, Pick pick) {
  checkArray(object, "positions", at);
  const json_t* positions = member(object, "positions");
  for (std::size_t i = 0; i < size(positions); ++i) {
    const json_t* p = element(positions, i);
    const std::string pat = indexPath(memberPath(at, "positions"), i);
    checkPosition(p, pat, owner, shape);
    MarkerSet& set = pick(p);
    set.addSource(name);
    if (shape == PositionShape::Point) {
      int cline = 0, level = 0;
      if (readLocation(p, pat, cline, level)) set.add(locate(cline, level, pat));
    } else if (shape == PositionShape::Line) {
      addSegment(member(p, "startPoint"), member(p, "endPoint"), pat, set);
    } else {
      addFloor(p, pat, set);
    }
  }
}

void MarkerReader::readEdp(const json_t* doc, const std::string& file) {
  file_ = file;
  markers_.haveEdp = true;
  checkMembers(doc, "an EDP document", {"EngineeringDemandParameters"}, file_, "", diag_);
  const json_t* entries = member(doc, "EngineeringDemandParameters");
  if (!json_is_array(entries)) {
    diag_.error(file_, "EngineeringDemandParameters", expectedArray(entries));
    return;
  }
  std::vector<std::string> entryNames;
  for (std::size_t e = 0; e < size(entries); ++e)
    if (const char* name = readString(member(element(entries, e), "name"))) entryNames.push_back(name);
  checkRecorded(entryNames);
  for (std::size_t e = 0; e < size(entries); ++e) {
    const json_t* entry = element(entries, e);
    const std::string at = indexPath("EngineeringDemandParameters", e);
    checkMembers(entry, "an EDP entry", {"name", "responses"}, file_, at, diag_);
    const char* name = readString(member(entry, "name"));
    if (!name) {
      diag_.error(file_, memberPath(at, "name"), "expected a string");
      continue;
    }
    bool matched = false;
    for (const std::string& n : eventNames_) matched = matched || n == name;
    if (!matched) {
      diag_.warning(file_, memberPath(at, "name"), std::string("no event named \"") + name + "\"; records nothing");
      continue;
    }
    checkArray(entry, "responses", at);
    const json_t* responses = member(entry, "responses");
    for (std::size_t r = 0; r < size(responses); ++r)
      readResponse(element(responses, r), indexPath(memberPath(at, "responses"), r));
  }
}

void MarkerReader::checkRecorded(const std::vector<std::string>& entryNames) {
  for (const auto& event : analysedNames_)
    if (std::find(entryNames.begin(), entryNames.end(), event.first) == entryNames.end())
      diag_.warning(eventFile_, event.second,
                    "no EDP entry is named \"" + event.first + "\": the event records nothing" +
                        didYouMean(event.first, entryNames));
}

}  // namespace

void readMarkers(const SamModel& model, const json_t* event, const std::string& eventFile, const json_t* edp,
                 const std::string& edpFile, Markers& markers, Diagnostics& diag) {
  MarkerReader reader(model, markers, diag);
  reader.readEvent(event, eventFile);
  if (edp) reader.readEdp(edp, edpFile);
}

void readManifest(const SamModel& model, const json_t* manifest, const std::string& file, Markers& markers,
                  Diagnostics& diag) {
  markers.haveEdp = true;
  markers.pointRecorded = MarkerSet();
  markers.floorRecorded = MarkerSet();
  markers.lineRecorded = MarkerSet();
  const json_t* events = member(manifest, "events");
  if (!json_is_array(events)) {
    diag.error(file, "events", expectedArray(events));
    return;
  }
  for (std::size_t e = 0; e < size(events); ++e) {
    const std::string at = memberPath(indexPath("events", e), "recorders");
    const json_t* recorders = member(element(events, e), "recorders");
    for (std::size_t r = 0; r < size(recorders); ++r) {
      const json_t* recorder = element(recorders, r);
      const std::string rat = indexPath(at, r);
      const char* type = readString(member(recorder, "type"));
      const json_t* nodes = member(recorder, "nodes");
      if (!type || !json_is_array(nodes)) {
        diag.error(file, rat, "a recorder needs a \"type\" string and a \"nodes\" array");
        continue;
      }
      PositionShape shape = PositionShape::Floor;
      if (!responseShape(nullptr, type, shape))
        shape = member(member(recorder, "position"), "startPoint") ? PositionShape::Line : PositionShape::Floor;
      MarkerSet& set = shape == PositionShape::Point   ? markers.pointRecorded
                       : shape == PositionShape::Floor ? markers.floorRecorded
                                                       : markers.lineRecorded;
      set.addSource(type);
      for (std::size_t k = 0; k < size(nodes); ++k) {
        const json_t* name = element(nodes, k);
        const int node = json_is_integer(name) ? model.findNode(json_integer_value(name)) : -1;
        if (node < 0) diag.error(file, indexPath(memberPath(rat, "nodes"), k), "no node of the model by that name");
        set.add(node);
      }
    }
  }
}
