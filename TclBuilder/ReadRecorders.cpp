// Response recorders of the EDP document: the node lists and node recorders
// of each event, read into its Event.

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_set>

#include "ContinuumReader.h"
#include "DocumentChecks.h"
#include "FixedTexts.h"
#include "TclNumber.h"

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

// The position as JSON text, every member in the document's order and every
// real to the digit that tells it apart.
std::string positionText(const json_t* pos) {
  char* dumped = json_dumps(pos, JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(17) | JSON_ENCODE_ANY);
  std::string text = dumped ? dumped : "null";
  std::free(dumped);
  return text;
}

}  // namespace

// ---- reading ---------------------------------------------------------------

void ContinuumReader::readRecorders(const json_t* event, const std::string& eventPath, Event& loading) {
  const json_t* entries = member(docs_.edp.root.get(), "EngineeringDemandParameters");
  if (size(entries) == 0) return;
  const char* eventName = requireText(event, "name", docs_.event.file, eventPath);
  for (std::size_t i = 0; i < size(entries); ++i) {
    const json_t* entry = element(entries, i);
    const std::string entryPath = indexPath("EngineeringDemandParameters", i);
    const char* name = requireText(entry, "name", docs_.edp.file, entryPath);
    if (!eventName || !name || std::strcmp(name, eventName) != 0) continue;
    const json_t* responses = member(entry, "responses");
    for (std::size_t r = 0; r < size(responses); ++r)
      readResponse(element(responses, r), indexPath(memberPath(entryPath, "responses"), r), name, loading);
  }
}

// One response: its kinds from its "type", then a node list per position
// and, where the quantity and the dof are known, a recorder on it.
void ContinuumReader::readResponse(const json_t* response, const std::string& responsePath, const char* edpName,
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
  const std::string typePath = memberPath(responsePath, "type");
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
    readPosition(element(positions, p), indexPath(memberPath(responsePath, "positions"), p), r, loading);
}

// The node list of one position, then its recorder when the response has a
// quantity and the position a dof the nodes have.
void ContinuumReader::readPosition(const json_t* pos, const std::string& posPath, const Response& r, Event& loading) {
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
  const int dof = recordedDof(dofText, list.nodes, file, memberPath(posPath, "dof"));
  if (dof == 0 || list.nodes.empty()) return;
  // Each recorder gets a file of its own, named when every event is read.
  Recorder recorder;
  // One row per loading step: sub-steps of the retry ladder end between
  // the multiples of dt and write none.
  recorder.stepRows = loading.hasPath || loading.timeHistory();
  recorder.rowInterval = loading.timeHistory() ? loading.recordDt() : loading.pathDt;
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
  recorder.position = positionText(pos);
  recorder.positionPath = posPath;
  recorder.quantity = r.quantity;
  recorder.dof = dof;
  recorder.nodes = list.nodes;
  loading.nodeLists.back().recorder = static_cast<int>(loading.recorders.size());
  loading.recorders.push_back(std::move(recorder));
}

int ContinuumReader::recordedDof(const char* text, const std::vector<int>& nodes, const std::string& file,
                                 const std::string& path) {
  // A dof the nodes have: from 1 to the smallest ndf among them, whatever
  // their order (a node without an integer ndf has none).
  bool any = false;
  int ndf = 0;
  const ModelNodes& table = locations_.nodeTable();
  if (table.index.unique()) {
    // Each tag names one node at most: look the recorded ones up.
    for (int tag : nodes) {
      const ModelNode* node = locations_.findNode(tag);
      if (!node) continue;
      if (!any || node->ndf < ndf) ndf = node->ndf;
      any = true;
    }
  } else {
    const std::unordered_set<int> recorded(nodes.begin(), nodes.end());
    for (const ModelNode& node : table.list) {
      if (!recorded.count(node.tag)) continue;
      if (!any || node.ndf < ndf) ndf = node.ndf;
      any = true;
    }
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

void nameRecorderFiles(std::vector<Event>& events) {
  int count = 0;
  for (Event& loading : events) {
    if (!loading.analysed) continue;  // its files are never opened
    for (Recorder& recorder : loading.recorders) {
      ++count;
      recorder.file = scriptnames::recorderFile;
      if (count > 1) recorder.file += "." + std::to_string(count);
      // The Rayleigh damping forces at a time history's reactions, which
      // the reactions leave out.
      if (loading.timeHistory() && recorder.quantity == "reaction") recorder.dampingFile = recorder.file + ".damping";
    }
  }
}
