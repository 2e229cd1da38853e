// Response recorders of the EDP document: node lists and node recorders,
// read per event into its Event and written by the analysis pass of their
// event; and the recorder manifest, from the same Events, that says which
// file holds what.

#include <cstdlib>
#include <cstring>
#include <sstream>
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

// ---- reading ---------------------------------------------------------------

void OpenSeesTclBuilder::readRecorders(const json_t* event, const std::string& eventPath, Event& loading) {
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
      readResponse(element(responses, r), indexed(child(entryPath, "responses"), r), name, loading);
  }
}

// One response: its kinds from its "type", then a node list per position
// and, where the quantity and the dof are known, a recorder on it.
void OpenSeesTclBuilder::readResponse(const json_t* response, const std::string& responsePath, const char* edpName,
                                      Event& loading) {
  const std::string& file = docs_.edp.file;
  Response r;
  r.edpName = edpName;
  r.path = responsePath;
  r.type = requireText(response, "type", file, responsePath);
  r.loadName = requireText(response, "loadName", file, responsePath);
  if (!r.type) return;
  r.quantity = responseQuantity(r.type);
  if (!r.quantity) diag_->fixedText(fixedtext::responseTypeNotFound);
  // The response types a near miss is compared with.
  std::vector<std::string> typeNames;
  for (const char* where : {"Point", "Line", "Floor"})
    for (const char* what : {"Displacement", "Velocity", "Acceleration", "Force"})
      typeNames.push_back(std::string(where) + what);
  const std::string typePath = child(responsePath, "type");
  const std::string typeText = "response type \"" + std::string(r.type) + "\" names no ";
  if (!r.quantity)
    diag_->warning(file, typePath,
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
    diag_->fixedText(fixedtext::positionTypeNotFound);
    const char* named = requireText(response, "positionType", file, responsePath);
    if (named && std::strcmp(named, "Line") == 0) r.kind = PositionKind::line;
    if (named && std::strcmp(named, "Floor") == 0) r.kind = PositionKind::floor;
  }
  if (r.kind == PositionKind::none) {
    diag_->warning(file, typePath,
                   typeText +
                       "position kind (it must contain \"Point\", \"Line\" or \"Floor\", or \"positionType\" be "
                       "\"Line\" or \"Floor\"): no recorder is written" +
                       documentchecks::didYouMean(r.type, typeNames));
    return;
  }
  const json_t* positions = member(response, "positions");
  for (std::size_t p = 0; p < size(positions); ++p)
    readPosition(element(positions, p), indexed(child(responsePath, "positions"), p), r, loading);
}

// The node list of one position, then its recorder when the response has a
// quantity and the position a dof the nodes have.
void OpenSeesTclBuilder::readPosition(const json_t* pos, const std::string& posPath, const Response& r,
                                      Event& loading) {
  const std::string& file = docs_.edp.file;
  const char* dofText = requireText(pos, "dof", file, posPath);
  std::vector<int> found;
  const int count = locations_.positionNodes(pos, file, posPath, r.kind, found);
  if (count <= 0) return;
  if (count > maxRecordedNodes)
    diag_->warning(
        file, posPath,
        std::to_string(count) + " nodes found, only the first " + std::to_string(maxRecordedNodes) + " are recorded");
  const int listed = count < maxRecordedNodes ? count : maxRecordedNodes;
  // Each recorder records the nodes of its own position only.
  NodeList list;
  for (int k = 0; k < listed && found[k] > 0; ++k) list.nodes.push_back(found[k]);
  loading.nodeLists.push_back(list);
  if (!r.quantity || !dofText) return;
  const int dof = recordedDof(dofText, list.nodes, file, child(posPath, "dof"));
  if (dof == 0 || list.nodes.empty()) return;
  // Each recorder gets a file of its own: the first resultsOpenSees.out,
  // the k-th resultsOpenSees.out.k.
  ++recorderLines;
  Recorder recorder;
  recorder.file = recorderFileName;
  if (recorderLines > 1) recorder.file += "." + std::to_string(recorderLines);
  // One row per loading step: sub-steps of the retry ladder end between
  // the multiples of dt and write none.
  recorder.stepRows = loading.hasPath || loading.timeHistory();
  recorder.rowInterval = loading.timeHistory() ? loading.recordDt() : loading.pathDt;
  if (loading.timeHistory() && std::strcmp(r.quantity, "reaction") == 0)
    recorder.dampingFile = recorder.file + ".damping";
  if (loading.timeHistory() && std::strcmp(r.quantity, "reaction") != 0) {
    // Displacements and velocities relative to the ground, accelerations
    // absolute: the recorder adds the ground motion of its dof.
    recorder.reference = std::strcmp(r.quantity, "accel") == 0 ? "absolute" : "relative";
    if (recorder.reference == "absolute")
      for (const GroundMotion& motion : loading.groundMotions)
        if (motion.dof == dof) recorder.groundSeries = motion.seriesTag;
  }
  recorder.edpName = r.edpName;
  recorder.type = r.type;
  recorder.loadName = r.loadName ? r.loadName : "";
  recorder.responsePath = r.path;
  recorder.position.reset(json_incref(const_cast<json_t*>(pos)));
  recorder.positionPath = posPath;
  recorder.quantity = r.quantity;
  recorder.dof = dof;
  recorder.nodes = list.nodes;
  loading.nodeLists.back().recorder = static_cast<int>(loading.recorders.size());
  loading.recorders.push_back(std::move(recorder));
}

// ---- writing ---------------------------------------------------------------

void OpenSeesTclBuilder::collectRecorders(const json_t* event, std::string& recorderText,
                                          std::vector<Recorder>& recorders) {
  Event loading;
  readRecorders(event, "Events[0]", loading);
  appendRecorders(loading, recorderText);
  for (Recorder& r : loading.recorders) recorders.push_back(std::move(r));
}

void OpenSeesTclBuilder::appendRecorders(const Event& loading, std::string& recorderText) const {
  for (const NodeList& list : loading.nodeLists) {
    recorderText.append("set EDPNodes {}\n");
    for (int node : list.nodes) recorderText.append("lappend EDPNodes ").append(std::to_string(node)).append("\n");
    if (list.recorder < 0) continue;
    const Recorder& recorder = loading.recorders[static_cast<std::size_t>(list.recorder)];
    // $outPutFileName holds the base name; the file's suffix follows it.
    recorderText.append("eval \"recorder Node -file $outPutFileName");
    recorderText.append(recorder.file, std::strlen(recorderFileName), std::string::npos);
    if (recorder.groundSeries) recorderText.append(" -timeSeries ").append(std::to_string(recorder.groundSeries));
    if (recorder.stepRows && loading.timeHistory()) {
      // A record step's dt, every digit (the steps end at its multiples).
      std::ostringstream dt;
      dt << tclnum::Exact{recorder.rowInterval};
      recorderText.append(" -dT ").append(dt.str());
    } else if (recorder.stepRows) {
      recorderText.append(" -dT ");
      tclnum::append(recorderText, recorder.rowInterval);
    }
    const std::size_t options = recorderText.size();
    recorderText.append(" -node $EDPNodes -dof ").append(std::to_string(recorder.dof)).append(" ");
    recorderText.append(recorder.quantity).append("\"\n");
    if (recorder.dampingFile.empty()) continue;
    // The damping forces at the same nodes, in a file of their own.
    const std::size_t start = recorderText.rfind("eval \"recorder Node -file ", options);
    std::string line = recorderText.substr(start, options - start);
    line.insert(line.find(' ', std::strlen("eval \"recorder Node -file ")), ".damping");
    recorderText.append(line).append(" -node $EDPNodes -dof ").append(std::to_string(recorder.dof));
    recorderText.append(" rayleighForces\"\n");
  }
}

void OpenSeesTclBuilder::nameRecorderFiles(std::string& recorderText) {
  // The concrete material block names the files; a model without one would
  // stop at its first recorder.
  if (recorderFilesNamed) return;
  recorderText.insert(0, std::string("set outPutFileName ") + recorderFileName + " \n");
  recorderFilesNamed = true;
}

int OpenSeesTclBuilder::recordedDof(const char* text, const std::vector<int>& nodes, const std::string& file,
                                    const std::string& path) {
  // A dof the nodes have: from 1 to the smallest ndf among them, whatever
  // their order (a node without an integer ndf has none).
  const std::unordered_set<int> recorded(nodes.begin(), nodes.end());
  bool any = false;
  int ndf = 0;
  for (const Locations::Node& node : locations_.nodes()) {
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
  for (const Event& pass : events_) {
    if (!pass.analysed) continue;
    json_t* event = json_object();
    json_object_set_new(event, "name", text(pass.name));
    json_object_set_new(event, "index", json_integer(static_cast<json_int_t>(pass.index)));
    json_object_set_new(event, "steps", json_integer(static_cast<json_int_t>(pass.steps())));
    json_object_set_new(event, "stepLog", text(stepLogName(pass.index)));
    if (pass.timeHistory()) addTransientMembers(event, pass);
    if (!pass.pathValues.empty() && !pass.timeHistory()) {
      json_t* points = json_array();
      for (double v : pass.pathValues) json_array_append_new(points, json_real(v));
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
      if (!r.reference.empty()) json_object_set_new(entry, "reference", text(r.reference));
      if (!r.dampingFile.empty()) json_object_set_new(entry, "dampingFile", text(r.dampingFile));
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
