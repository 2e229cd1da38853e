#include "NodeElevations.h"

#include <cmath>

#include "MemberCheck.h"

using jsonread::element;
using jsonread::expected;
using jsonread::member;
using jsonread::size;

bool NodeElevations::mean(const std::vector<long long>& nodes, double& value, long long& missing) const {
  double sum = 0.0;
  for (long long tag : nodes) {
    const auto found = elevation.find(tag);
    if (found == elevation.end()) {
      missing = tag;
      return false;
    }
    sum += found->second;
  }
  value = nodes.empty() ? 0.0 : sum / static_cast<double>(nodes.size());
  return !nodes.empty();
}

void readNodeElevations(const json_t* document, const std::string& file, NodeElevations& nodes, Diagnostics& diag) {
  nodes = NodeElevations();
  nodes.file = file;
  if (!json_is_object(document)) {
    diag.error(file, "", "expected a JSON object at the top level");
    return;
  }
  const char* const model = "Structural Analysis Model";
  const std::string at = memberPath(memberPath(model, "geometry"), "nodes");
  // Only the nodes are read here; the members the other programs read are known all the same.
  checkMembers(document, "a SAM document", {"Structural Analysis Model", "StructuralAnalysisModel"}, file, "", diag);
  checkMembers(member(document, model), "the structural analysis model", {"properties", "geometry", "nodeMapping"},
               file, model, diag);
  checkMembers(member(member(document, model), "geometry"), "the geometry", {"nodes", "elements"}, file,
               memberPath(model, "geometry"), diag);
  const json_t* list = member(member(member(document, model), "geometry"), "nodes");
  if (!json_is_array(list)) {
    diag.error(file, at, expected("an array", list));
    return;
  }
  for (std::size_t i = 0; i < size(list); ++i) {
    const json_t* node = element(list, i);
    const std::string nodeAt = indexPath(at, i);
    const json_t* name = member(node, "name");
    const json_t* crd = member(node, "crd");
    const json_t* y = element(crd, 1);
    checkMembers(node, "a node", {"name", "crd", "ndf", "mass"}, file, nodeAt, diag);
    if (!json_is_integer(name))
      diag.error(file, memberPath(nodeAt, "name"), expected("an integer", name));
    else if (!json_is_array(crd) || size(crd) < 2)
      diag.error(file, memberPath(nodeAt, "crd"), expected("an array [x, elevation]", crd));
    else if (!json_is_number(y) || !std::isfinite(json_number_value(y)))
      diag.error(file, indexPath(memberPath(nodeAt, "crd"), 1), expected("a number", y));
    else
      nodes.elevation[json_integer_value(name)] = json_number_value(y);
  }
}
