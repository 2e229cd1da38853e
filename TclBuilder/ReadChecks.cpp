// The checks of the continuum run that look at the documents as a whole: a
// loading that does nothing, the wall volume against the mesh; and the
// floors that tie walls sharing no node.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>

#include "ContinuumReader.h"
#include "DocumentChecks.h"
#include "TclNumber.h"

using jsonread::element;
using jsonread::kindName;
using jsonread::member;
using jsonread::readString;
using jsonread::size;

void ContinuumReader::checkLoading(const std::vector<EventOutline>& events,
                                   const std::vector<const char*>& entryNames) {
  const std::string& eventFile = docs_.event.file;
  const std::string& edpFile = docs_.edp.file;
  if (events.empty()) diag_->warning(eventFile, "Events", "no events: the script gets no loading and no recorders");
  std::vector<std::string> eventNames;
  for (const EventOutline& event : events)
    if (event.name) eventNames.push_back(event.name);
  std::vector<std::string> edpNames;
  for (const char* name : entryNames)
    if (name) edpNames.push_back(name);

  for (std::size_t i = 0; i < events.size(); ++i) {
    const EventOutline& event = events[i];
    const std::string path = indexPath("Events", i);
    if (!event.type) continue;  // an error of its own
    if (!isAnalysedType(event.type)) {
      diag_->warning(eventFile, memberPath(path, "type"),
                     "event type \"" + std::string(event.type) +
                         "\" is not analysed (only \"Seismic\" and \"Cyclic\" are): the event gets no loading and "
                         "no recorders" +
                         documentchecks::didYouMean(event.type, {"Seismic", "Cyclic"}));
      continue;
    }
    if (!event.boundaryConditions && event.loads > 0)
      diag_->warning(eventFile, path, "no \"boundaryConditions\" array: the event's \"loads\" are not written");
    if (event.name && std::find(edpNames.begin(), edpNames.end(), event.name) == edpNames.end())
      diag_->warning(eventFile, memberPath(path, "name"),
                     "no EDP entry is named \"" + std::string(event.name) + "\": the event records nothing" +
                         documentchecks::didYouMean(event.name, edpNames));
  }
  for (std::size_t j = 0; j < entryNames.size(); ++j) {
    const char* name = entryNames[j];
    if (name && std::find(eventNames.begin(), eventNames.end(), name) == eventNames.end())
      diag_->warning(edpFile, memberPath(indexPath("EngineeringDemandParameters", j), "name"),
                     "no event is named \"" + std::string(name) + "\": the entry records nothing" +
                         documentchecks::didYouMean(name, eventNames));
  }
}

void ContinuumReader::checkVolumeSign(double volume) {
  // The self-weight is the volume times the density, down: a negative
  // volume would lift the walls.
  if (!(volume < 0.0)) return;
  std::string reason = "the wall volume must not be negative, got ";
  tclnum::append(reason, volume);
  inputError(docs_.bim.file, "GeneralInformation.volume", reason + ": the self-weight would pull the walls up");
}

void ContinuumReader::checkVolume(const ContinuumScript& script) {
  const double wallVolume = script.wallVolume;
  if (wallVolume < 0.0) return;  // an error of its own
  // The volume of the meshed walls: the area of every FourNodeQuad element
  // (from the coordinates of its nodes) times the thickness it has in the
  // script, which is the total thickness of the layers of its nD material
  // when that is a LayeredConcrete one, and otherwise the element's own
  // thickness of 1. A model without such elements has no wall volume to
  // compare with.
  std::unordered_map<int, double> thickness;
  for (const ModelMaterial& material : script.model.ndMaterials) {
    if (material.kind != ModelMaterial::Kind::layered) continue;
    double total = 0.0;
    for (const auto& layer : material.layers) total += layer.second;
    thickness.emplace(material.tag, total);
  }
  double meshVolume = 0.0;
  const std::vector<NodePoint>& points = script.model.points();
  std::vector<std::size_t> corners;
  for (const ModelElement& ele : script.model.elements) {
    if (ele.kind != ModelElement::Kind::quad) continue;
    const auto& nodes = ele.nodes;
    if (nodes.size() < 3) continue;
    corners.clear();
    for (int64_t node : nodes) corners.push_back(script.model.nodeAt(static_cast<int>(node)));
    if (std::find(corners.begin(), corners.end(), TagIndex::none) != corners.end()) continue;
    double area = 0.0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const NodePoint& a = points[corners[k]];
      const NodePoint& b = points[corners[(k + 1) % corners.size()]];
      area += a.x * b.y - b.x * a.y;
    }
    const auto t = thickness.find(ele.material);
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

namespace {

// BIM "GeneralInformation" "floorDiaphragm".
enum class Diaphragm { absent, rigid, none };

// The nodes an sp line of the event holds in dof 1.
std::set<int> heldInDof1(const Event& loading) {
  std::set<int> held;
  for (const Pattern& pattern : loading.patterns)
    for (const LoadLine& line : pattern.lines)
      if (line.kind == LoadKind::displacement && std::atoi(line.dof.c_str()) == 1) held.insert(line.node);
  return held;
}

// The ties of the mesh that an event writes, when its floors are tied
// ("rigid", or absent and a time-history event).
void tieEvent(Event& loading, Diaphragm diaphragm, const std::vector<FloorTie>& ties) {
  const bool tied = diaphragm == Diaphragm::rigid || (diaphragm == Diaphragm::absent && loading.timeHistory());
  if (!loading.analysed || !tied) return;
  // A slave the event holds moves with its own imposed displacement; a
  // tie would hold it twice. A slave tied to a held master is held with it.
  const std::set<int> held = heldInDof1(loading);
  for (const FloorTie& tie : ties) {
    if (held.count(tie.slave)) continue;
    loading.ties.push_back(tie);
    if (held.count(tie.master)) loading.heldSlaves.push_back(tie.slave);
  }
}

}  // namespace

void ContinuumReader::readFloorTies(ContinuumScript& script) {
  const std::string& file = docs_.bim.file;
  Diaphragm diaphragm = Diaphragm::absent;
  const json_t* value = member(member(docs_.bim.root.get(), "GeneralInformation"), "floorDiaphragm");
  if (value) {
    const char* text = readString(value);
    if (text && std::strcmp(text, "rigid") == 0) {
      diaphragm = Diaphragm::rigid;
    } else if (text && std::strcmp(text, "none") == 0) {
      diaphragm = Diaphragm::none;
    } else {
      inputError(file, "GeneralInformation.floorDiaphragm",
                 text ? "\"" + std::string(text) + "\" is neither \"rigid\" nor \"none\""
                      : "expected a string, got " + std::string(kindName(value)));
      return;
    }
  }
  const MeshParts parts = meshParts(script.model);
  if (parts.count < 2) return;
  const std::vector<FloorTie> ties = floorTies(parts, locations_.mapping());
  for (Event& loading : script.events) tieEvent(loading, diaphragm, ties);
  if (diaphragm != Diaphragm::absent) return;
  const std::vector<Event>& events = script.events;
  const bool anyStatic =
      std::any_of(events.begin(), events.end(), [](const Event& e) { return e.analysed && !e.timeHistory(); });
  if (!anyStatic) return;
  std::string walls;
  for (const std::string& part : wallsOfParts(parts)) walls += (walls.empty() ? "" : "; ") + part;
  diag_->warning(file, "GeneralInformation",
                 "the walls stand apart in " + std::to_string(parts.count) + " parts sharing no node (" + walls +
                     ") and no floor ties them, so a static event analyses each part on its own: "
                     "\"floorDiaphragm\": \"rigid\" ties them at every floor, \"none\" says they stand apart");
}

std::vector<std::string> ContinuumReader::wallsOfParts(const MeshParts& parts) const {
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
