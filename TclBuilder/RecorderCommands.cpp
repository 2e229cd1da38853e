// Response recorders of the EDP document: node lists and node recorders,
// collected per event and written by every analysis pass.

#include <cstring>
#include <iostream>
#include <string>

#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"

using jsonpath::child;
using jsonpath::indexed;
using jsonread::element;
using jsonread::member;
using jsonread::size;

namespace {

// At most this many nodes of one position go into the node list.
constexpr int maxRecordedNodes = 10000;

enum class PositionKind { none, point, line, floor };

// The recorder quantity of a response type, or nullptr.
const char* responseQuantity(const char* type) {
  if (std::strstr(type, "Force") || std::strstr(type, "Shear")) return "reaction";
  if (std::strstr(type, "Displacement")) return "disp";
  if (std::strstr(type, "Velocity")) return "vel";
  if (std::strstr(type, "Acceleration")) return "accel";
  return nullptr;
}

PositionKind positionKind(const char* type) {
  if (std::strstr(type, "Point")) return PositionKind::point;
  if (std::strstr(type, "Line")) return PositionKind::line;
  if (std::strstr(type, "Floor")) return PositionKind::floor;
  return PositionKind::none;
}

}  // namespace

void OpenSeesTclBuilder::collectRecorders(json_t* event, std::string& recorderText) {
  const json_t* entries = member(rootEDP.get(), "EngineeringDemandParameters");
  if (size(entries) == 0) return;
  const std::string& file = filenameEDP;
  const char* eventName = requireText(event, "name", filenameEVENT, eventPath);
  std::vector<int> lineNodes;

  for (std::size_t i = 0; i < size(entries); ++i) {
    const json_t* entry = element(entries, i);
    const std::string entryPath = indexed("EngineeringDemandParameters", i);
    const char* name = requireText(entry, "name", file, entryPath);
    if (!eventName || !name || std::strcmp(name, eventName) != 0) continue;

    const json_t* responses = member(entry, "responses");
    for (std::size_t r = 0; r < size(responses); ++r) {
      const json_t* response = element(responses, r);
      const std::string responsePath = indexed(child(entryPath, "responses"), r);
      const char* type = requireText(response, "type", file, responsePath);
      requireText(response, "loadName", file, responsePath);
      if (!type) continue;
      const char* quantity = responseQuantity(type);
      if (!quantity) std::cout << "responseType is not found! \n";
      PositionKind kind = positionKind(type);
      if (kind == PositionKind::none) {
        std::cout << "positionType is not found! \n";
        const char* named = requireText(response, "positionType", file, responsePath);
        if (named && std::strcmp(named, "Line") == 0) kind = PositionKind::line;
        if (named && std::strcmp(named, "Floor") == 0) kind = PositionKind::floor;
      }
      if (kind != PositionKind::line && kind != PositionKind::floor) continue;

      const json_t* positions = member(response, "positions");
      for (std::size_t p = 0; p < size(positions); ++p) {
        const json_t* pos = element(positions, p);
        const std::string posPath = indexed(child(responsePath, "positions"), p);
        requireText(pos, "dof", file, posPath);
        int a = -1;
        int b = -1;
        if (kind == PositionKind::line) {
          a = resolveLocation(member(pos, "startPoint"), file, child(posPath, "startPoint"));
          b = resolveLocation(member(pos, "endPoint"), file, child(posPath, "endPoint"));
        } else {
          int32_t floor = 0;
          if (readLocationNumber(pos, "floor", file, posPath, floor)) {
            a = requireNode(1, floor, file, posPath);
            b = requireNode(2, floor, file, posPath);
          }
        }
        const int found = nodesBetween(a, b, file, posPath, lineNodes);
        if (found <= 0) continue;
        if (found > maxRecordedNodes)
          std::cerr << "wallscript: warning: " << file << ": " << posPath << ": " << found
                    << " nodes found, only the first " << maxRecordedNodes << " are recorded\n";
        const int listed = found < maxRecordedNodes ? found : maxRecordedNodes;
        for (int k = 0; k < listed && lineNodes[k] > 0; ++k)
          recorderText.append("lappend EDPNodes ").append(std::to_string(lineNodes[k])).append("\n");
        if (!quantity) continue;
        // Each recorder gets a file of its own: the first resultsOpenSees.out,
        // the k-th resultsOpenSees.out.k.
        ++recorderLines;
        recorderText.append("eval \"recorder Node -file $outPutFileName");
        if (recorderLines > 1) recorderText.append(".").append(std::to_string(recorderLines));
        recorderText.append(" -node $EDPNodes -dof 1 ").append(quantity).append("\"\n");
      }
    }
  }
}
