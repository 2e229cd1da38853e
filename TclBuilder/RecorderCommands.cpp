// Response recorders of the EDP document: node lists and node recorders,
// collected per event and written by the analysis pass of their event; and
// the recorder manifest that says which file holds what.

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unordered_set>

#include "DocumentChecks.h"
#include "FixedTexts.h"
#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonpath::child;
using jsonpath::indexed;
using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::size;

namespace {

// At most this many nodes of one position go into the node list.
constexpr int maxRecordedNodes = 10000;

// The recorder quantity of a response type, or nullptr.
const char* responseQuantity(const char* type) {
  if (std::strstr(type, "Force") || std::strstr(type, "Shear")) return "reaction";
  if (std::strstr(type, "Displacement")) return "disp";
  if (std::strstr(type, "Velocity")) return "vel";
  if (std::strstr(type, "Acceleration")) return "accel";
  return nullptr;
}

// Base name of the recorder files; the concrete block of the script sets
// the Tcl variable outPutFileName to it.
const char* const recorderFileName = "resultsOpenSees.out";

}  // namespace

void OpenSeesTclBuilder::collectRecorders(const json_t* event, std::string& recorderText,
                                          std::vector<Recorder>& recorders) {
  const json_t* entries = member(docs_.edp.root.get(), "EngineeringDemandParameters");
  if (size(entries) == 0) return;
  const char* eventName = requireText(event, "name", docs_.event.file, eventPath);
  for (std::size_t i = 0; i < size(entries); ++i) {
    const json_t* entry = element(entries, i);
    const std::string entryPath = indexed("EngineeringDemandParameters", i);
    const char* name = requireText(entry, "name", docs_.edp.file, entryPath);
    if (!eventName || !name || std::strcmp(name, eventName) != 0) continue;
    const json_t* responses = member(entry, "responses");
    for (std::size_t r = 0; r < size(responses); ++r)
      collectResponse(element(responses, r), indexed(child(entryPath, "responses"), r), name, recorderText, recorders);
  }
}

// One response: its kinds from its "type", then a node list per position
// and, where the quantity and the dof are known, a recorder on it.
void OpenSeesTclBuilder::collectResponse(const json_t* response, const std::string& responsePath, const char* edpName,
                                         std::string& recorderText, std::vector<Recorder>& recorders) {
  const std::string& file = docs_.edp.file;
  Response r;
  r.edpName = edpName;
  r.path = responsePath;
  r.type = requireText(response, "type", file, responsePath);
  r.loadName = requireText(response, "loadName", file, responsePath);
  if (!r.type) return;
  r.quantity = responseQuantity(r.type);
  if (!r.quantity) std::cout << fixedtext::responseTypeNotFound;
  // The response types a near miss is compared with.
  std::vector<std::string> typeNames;
  for (const char* where : {"Point", "Line", "Floor"})
    for (const char* what : {"Displacement", "Velocity", "Acceleration", "Force"})
      typeNames.push_back(std::string(where) + what);
  const std::string typePath = child(responsePath, "type");
  const std::string typeText = "response type \"" + std::string(r.type) + "\" names no ";
  if (!r.quantity)
    diag_.warning(file, typePath,
                  typeText +
                      "quantity (it must contain \"Displacement\", \"Velocity\", \"Acceleration\", \"Force\" or "
                      "\"Shear\"): no recorder is written" +
                      documentchecks::didYouMean(r.type, typeNames));
  if (std::strstr(r.type, "Point"))
    r.kind = PositionKind::point;
  else if (std::strstr(r.type, "Line"))
    r.kind = PositionKind::line;
  else if (std::strstr(r.type, "Floor"))
    r.kind = PositionKind::floor;
  if (r.kind == PositionKind::none) {
    std::cout << fixedtext::positionTypeNotFound;
    const char* named = requireText(response, "positionType", file, responsePath);
    if (named && std::strcmp(named, "Line") == 0) r.kind = PositionKind::line;
    if (named && std::strcmp(named, "Floor") == 0) r.kind = PositionKind::floor;
  }
  if (r.kind == PositionKind::none) {
    diag_.warning(file, typePath,
                  typeText +
                      "position kind (it must contain \"Point\", \"Line\" or \"Floor\", or \"positionType\" be "
                      "\"Line\" or \"Floor\"): no recorder is written" +
                      documentchecks::didYouMean(r.type, typeNames));
    return;
  }
  const json_t* positions = member(response, "positions");
  for (std::size_t p = 0; p < size(positions); ++p)
    collectPosition(element(positions, p), indexed(child(responsePath, "positions"), p), r, recorderText, recorders);
}

// The node list of one position ("set EDPNodes" and its "lappend" lines),
// then its recorder line when the response has a quantity and the position
// a dof the nodes have.
void OpenSeesTclBuilder::collectPosition(const json_t* pos, const std::string& posPath, const Response& r,
                                         std::string& recorderText, std::vector<Recorder>& recorders) {
  const std::string& file = docs_.edp.file;
  const char* dofText = requireText(pos, "dof", file, posPath);
  const int found = positionNodes(pos, posPath, r.kind, foundNodes);
  if (found <= 0) return;
  if (found > maxRecordedNodes)
    diag_.warning(
        file, posPath,
        std::to_string(found) + " nodes found, only the first " + std::to_string(maxRecordedNodes) + " are recorded");
  const int listed = found < maxRecordedNodes ? found : maxRecordedNodes;
  Recorder recorder;
  // Each recorder records the nodes of its own position only.
  recorderText.append("set EDPNodes {}\n");
  for (int k = 0; k < listed && foundNodes[k] > 0; ++k) {
    recorderText.append("lappend EDPNodes ").append(std::to_string(foundNodes[k])).append("\n");
    recorder.nodes.push_back(foundNodes[k]);
  }
  if (!r.quantity || !dofText) return;
  const int dof = recordedDof(dofText, recorder.nodes, file, child(posPath, "dof"));
  if (dof == 0 || recorder.nodes.empty()) return;
  // Each recorder gets a file of its own: the first resultsOpenSees.out,
  // the k-th resultsOpenSees.out.k.
  ++recorderLines;
  recorder.file = recorderFileName;
  recorderText.append("eval \"recorder Node -file $outPutFileName");
  if (recorderLines > 1) {
    const std::string suffix = "." + std::to_string(recorderLines);
    recorderText.append(suffix);
    recorder.file += suffix;
  }
  // One row per loading step: sub-steps of the retry ladder end between
  // the multiples of dt and write none.
  if (eventLoading.hasPath) {
    recorderText.append(" -dT ");
    tclnum::append(recorderText, eventLoading.pathDt);
  }
  recorderText.append(" -node $EDPNodes -dof ").append(std::to_string(dof)).append(" ").append(r.quantity);
  recorderText.append("\"\n");
  recorder.edpName = r.edpName;
  recorder.type = r.type;
  recorder.loadName = r.loadName ? r.loadName : "";
  recorder.responsePath = r.path;
  recorder.position.reset(json_incref(const_cast<json_t*>(pos)));
  recorder.positionPath = posPath;
  recorder.quantity = r.quantity;
  recorder.dof = dof;
  recorders.push_back(std::move(recorder));
}

void OpenSeesTclBuilder::nameRecorderFiles(std::string& recorderText) {
  // The concrete material block names the files; a model without one would
  // stop at its first recorder.
  if (recorderFilesNamed) return;
  recorderText.insert(0, std::string("set outPutFileName ") + recorderFileName + " \n");
  recorderFilesNamed = true;
}

int OpenSeesTclBuilder::positionNodes(const json_t* pos, const std::string& posPath, PositionKind kind,
                                      std::vector<int>& lineNodes) {
  const std::string& file = docs_.edp.file;
  if (kind == PositionKind::point) {
    lineNodes.clear();
    const int node = resolveLocation(pos, file, posPath);
    double crd[2];
    if (node != -1 && !getNodeCrdByTag(node, crd))
      inputError(file, posPath, "node " + std::to_string(node) + " of the node mapping is not a SAM node");
    else if (node != -1)
      lineNodes.push_back(node);
    return static_cast<int>(lineNodes.size());
  }
  int a = -1;
  int b = -1;
  if (kind == PositionKind::line) {
    a = resolveLocation(member(pos, "startPoint"), file, child(posPath, "startPoint"));
    b = resolveLocation(member(pos, "endPoint"), file, child(posPath, "endPoint"));
  } else {
    int32_t floor = 0;
    if (readLocationNumber(pos, "floor", file, posPath, floor)) floorEnds(floor, file, posPath, a, b);
  }
  return nodesBetween(a, b, file, posPath, lineNodes);
}

void OpenSeesTclBuilder::floorEnds(int floor, const std::string& file, const std::string& path, int& a, int& b) {
  // The floor spans from its lowest- to its highest-numbered column line.
  bool any = false;
  int lowLine = 0;
  int highLine = 0;
  for (std::size_t i = 0; i < size(mappingArray); ++i) {
    const json_t* entry = element(mappingArray, i);
    if (readInt(member(entry, "floor")) != floor) continue;
    const int cline = readInt(member(entry, "cline"));
    if (!any || cline < lowLine) lowLine = cline;
    if (!any || cline > highLine) highLine = cline;
    any = true;
  }
  if (!any) {
    inputError(file, path, "the node mapping holds no node at floor " + std::to_string(floor));
    a = b = -1;
    return;
  }
  a = getNode(lowLine, floor);
  b = getNode(highLine, floor);
}

int OpenSeesTclBuilder::recordedDof(const char* text, const std::vector<int>& nodes, const std::string& file,
                                    const std::string& path) {
  // A dof the nodes have: from 1 to the smallest ndf among them, whatever
  // their order (a node without an integer ndf has none).
  const std::unordered_set<int> recorded(nodes.begin(), nodes.end());
  bool any = false;
  int ndf = 0;
  for (const NodeXY& node : nodeTable) {
    if (!recorded.count(node.tag)) continue;
    if (!any || node.ndf < ndf) ndf = node.ndf;
    any = true;
  }
  int32_t dof = 0;
  if (!jsonread::isDecimalInteger(text) || !jsonread::leadingInt(text, dof) || dof < 1 || dof > ndf) {
    inputError(file, path,
               "\"" + std::string(text) + "\" is not a degree of freedom of the recorded nodes (1 to " +
                   std::to_string(ndf) + ")");
    return 0;
  }
  return dof;
}

namespace {
// jansson values built for the manifest; every constructor accepts the
// result of another (nullptr on allocation failure) and so do the setters.
json_t* text(const std::string& s) { return json_stringn(s.data(), s.size()); }
}  // namespace

std::string OpenSeesTclBuilder::manifestText(const std::string& scriptName) const {
  jsonread::JsonPtr root(json_object());
  json_object_set_new(root.get(), "script", text(scriptName));
  json_t* units = json_object();
  json_object_set_new(units, "force", json_string("kip"));
  json_object_set_new(units, "length", json_string("in"));
  json_object_set_new(units, "time", json_string("s"));
  json_object_set_new(root.get(), "units", units);
  json_t* events = json_array();
  for (const EventRecorders& pass : analysedEvents) {
    json_t* event = json_object();
    json_object_set_new(event, "name", text(pass.name));
    json_object_set_new(event, "index", json_integer(static_cast<json_int_t>(pass.index)));
    json_object_set_new(event, "steps", json_integer(static_cast<json_int_t>(pass.steps)));
    json_object_set_new(event, "stepLog", text(stepLogName(pass.index)));
    if (!pass.loadPath.empty()) {
      json_t* points = json_array();
      for (double v : pass.loadPath) json_array_append_new(points, json_real(v));
      json_object_set_new(event, "loadPath", points);
    }
    json_t* list = json_array();
    for (const Recorder& r : pass.recorders) {
      json_t* entry = json_object();
      json_object_set_new(entry, "file", text(r.file));
      json_object_set_new(entry, "edp", text(r.edpName));
      json_object_set_new(entry, "type", text(r.type));
      json_object_set_new(entry, "loadName", text(r.loadName));
      json_object_set_new(entry, "response", text(r.responsePath));
      json_object_set(entry, "position", r.position.get());  // the document's own entry, shared
      json_object_set_new(entry, "path", text(r.positionPath));
      json_object_set_new(entry, "quantity", text(r.quantity));
      json_object_set_new(entry, "dof", json_integer(r.dof));
      json_t* nodes = json_array();
      for (int tag : r.nodes) json_array_append_new(nodes, json_integer(tag));
      json_object_set_new(entry, "nodes", nodes);
      json_array_append_new(list, entry);
    }
    json_object_set_new(event, "recorders", list);
    json_array_append_new(events, event);
  }
  json_object_set_new(root.get(), "events", events);
  char* dumped = json_dumps(root.get(), JSON_INDENT(2) | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(17));
  std::string result = dumped ? std::string(dumped) + "\n" : std::string();
  std::free(dumped);
  return result;
}
