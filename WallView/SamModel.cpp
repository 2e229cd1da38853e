#include "SamModel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "JsonRead.h"
#include "MemberCheck.h"

using jsonread::element;
using jsonread::expected;
using jsonread::member;
using jsonread::size;

namespace {

bool readNumber(const json_t* v, double& value) {
  if (!v || !json_is_number(v)) return false;
  value = json_number_value(v);
  return std::isfinite(value);
}

// Reads "crd": at least two numbers, x and z; further entries are ignored.
bool readCoordinates(const json_t* crd, ModelNode& node) {
  return size(crd) >= 2 && readNumber(element(crd, 0), node.x) && readNumber(element(crd, 1), node.z);
}

void readNodes(const json_t* nodes, const std::string& file, const std::string& path, SamModel& model,
               Diagnostics& diag) {
  const std::size_t n = size(nodes);
  model.nodes.reserve(n);
  model.nodeIndex.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const json_t* entry = element(nodes, i);
    const std::string at = indexPath(path, i);
    const json_t* name = member(entry, "name");
    ModelNode node;
    if (!json_is_object(entry)) {
      diag.error(file, at, expected("an object", entry));
      continue;
    }
    if (!name || !json_is_integer(name)) {
      diag.error(file, memberPath(at, "name"), expected("an integer", name));
      continue;
    }
    checkMembers(entry, "a node", {"name", "crd", "ndf", "mass"}, file, at, diag);
    node.name = json_integer_value(name);
    if (!readCoordinates(member(entry, "crd"), node)) {
      diag.error(file, memberPath(at, "crd"), "expected an array of two numbers (x, z)");
      continue;
    }
    if (!model.nodeIndex.emplace(node.name, static_cast<int>(model.nodes.size())).second) {
      diag.warning(file, memberPath(at, "name"),
                   "node " + std::to_string(node.name) + " named twice; the first one is drawn");
      continue;
    }
    model.nodes.push_back(node);
  }
}

// The node indices of an element onto model.elementNodes: its first two
// nodes for a beam-column element, all of them otherwise. False, with the
// nodes taken back, when one is no integer or names no node.
bool readElementNodes(const json_t* nodes, const std::string& file, const std::string& at, SamModel& model,
                      ModelElement& e, Diagnostics& diag) {
  const std::size_t count = size(nodes);
  const std::size_t needed = model.beamColumn ? 2 : 3;
  if (!json_is_array(nodes) || count < needed) {
    diag.error(file, at, "expected an array of at least " + std::to_string(needed) + " node names");
    return false;
  }
  // A beam-column element is drawn between its first two nodes.
  const std::size_t used = model.beamColumn ? 2 : count;
  e.firstNode = model.elementNodes.size();
  for (std::size_t k = 0; k < used; ++k) {
    const json_t* name = element(nodes, k);
    const std::string nodeAt = indexPath(at, k);
    const int node = json_is_integer(name) ? model.findNode(json_integer_value(name)) : -1;
    if (!json_is_integer(name))
      diag.error(file, nodeAt, expected("an integer", name));
    else if (node < 0)
      diag.error(file, nodeAt, "no node named " + std::to_string(json_integer_value(name)));
    if (node < 0) {
      model.elementNodes.resize(e.firstNode);
      return false;
    }
    model.elementNodes.push_back(node);
  }
  e.nodeCount = used;
  return true;
}

void readElements(const json_t* elements, const std::string& file, const std::string& path, SamModel& model,
                  Diagnostics& diag) {
  const std::size_t n = size(elements);
  model.elements.reserve(n);
  model.elementNodes.reserve(4 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const json_t* entry = element(elements, i);
    const std::string at = indexPath(path, i);
    if (!json_is_object(entry)) {
      diag.error(file, at, expected("an object", entry));
      continue;
    }
    checkMembers(entry, "an element",
                 {"name", "type", "nodes", "material", "materials", "sections", "crdTransformation", "dof"}, file, at,
                 diag);
    ModelElement e;
    const char* type = jsonread::readString(member(entry, "type"));
    if (!type) {
      diag.error(file, memberPath(at, "type"), expected("a string", member(entry, "type")));
      continue;
    }
    e.type = type;
    if (!readElementNodes(member(entry, "nodes"), file, memberPath(at, "nodes"), model, e, diag)) continue;
    if (!model.beamColumn && !readName(member(entry, "material"), e.material)) {
      diag.error(file, memberPath(at, "material"), expected("a material name", member(entry, "material")));
      model.elementNodes.resize(e.firstNode);
      continue;
    }
    model.elements.push_back(std::move(e));
  }
}

// The nD materials only name and describe the legend entries: a fault here
// is a warning and the entry is left out.
void readNdMaterials(const json_t* materials, const std::string& file, const std::string& path, SamModel& model,
                     Diagnostics& diag) {
  if (materials && !json_is_array(materials)) diag.warning(file, path, readAs("an array", materials, "none"));
  for (std::size_t i = 0; i < size(materials); ++i) {
    const json_t* entry = element(materials, i);
    const std::string at = indexPath(path, i);
    // The material properties are the script's; wallview reads the legend's part.
    checkMembers(entry, "an nD material",
                 {"name", "type", "material", "angle", "layers", "E", "fpc", "nu", "beta", "Ap", "An", "Bn"}, file, at,
                 diag);
    NdMaterial m;
    const char* type = jsonread::readString(member(entry, "type"));
    if (!readName(member(entry, "name"), m.name) || !type) {
      diag.warning(file, at, "an nD material needs a \"name\" and a \"type\"; left out of the legend");
      continue;
    }
    m.type = type;
    const json_t* angle = member(entry, "angle");
    if (angle && !json_is_number(angle)) diag.warning(file, memberPath(at, "angle"), readAs("a number", angle, "0"));
    readNumber(angle, m.angle);
    const json_t* layers = member(entry, "layers");
    if (layers && !json_is_array(layers))
      diag.warning(file, memberPath(at, "layers"), readAs("an array", layers, "none"));
    for (std::size_t k = 0; k < size(layers); ++k) {
      Layer layer;
      const json_t* l = element(layers, k);
      checkMembers(l, "a layer", {"thickness", "material"}, file, indexPath(memberPath(at, "layers"), k), diag);
      if (!readNumber(member(l, "thickness"), layer.thickness) || !readName(member(l, "material"), layer.material)) {
        diag.warning(file, indexPath(memberPath(at, "layers"), k), "a layer needs a \"thickness\" and a \"material\"");
        continue;
      }
      m.layers.push_back(layer);
    }
    model.ndMaterials.push_back(std::move(m));
  }
}

bool readInt32(const json_t* v, int& value) {
  if (!v || !json_is_integer(v)) return false;
  const json_int_t i = json_integer_value(v);
  if (i < INT32_MIN || i > INT32_MAX) return false;
  value = static_cast<int>(i);
  return true;
}

void readMapping(const json_t* mapping, const std::string& file, const std::string& path, SamModel& model,
                 Diagnostics& diag) {
  if (mapping && !json_is_array(mapping)) {
    diag.error(file, path, expected("an array", mapping));
    return;
  }
  for (std::size_t i = 0; i < size(mapping); ++i) {
    const json_t* entry = element(mapping, i);
    const std::string at = indexPath(path, i);
    checkMembers(entry, "a node-mapping entry", {"cline", "floor", "node"}, file, at, diag);
    MappingEntry m;
    const json_t* node = member(entry, "node");
    if (!readInt32(member(entry, "cline"), m.cline) || !readInt32(member(entry, "floor"), m.floor) || !node ||
        !json_is_integer(node)) {
      diag.error(file, at, "expected an object of integers \"cline\", \"floor\" and \"node\"");
      continue;
    }
    m.node = json_integer_value(node);
    m.nodeIndex = model.findNode(m.node);
    if (m.nodeIndex < 0) diag.warning(file, memberPath(at, "node"), "no node named " + std::to_string(m.node));
    model.mapping.push_back(m);
  }
}

}  // namespace

bool readName(const json_t* v, std::string& name) {
  if (v && json_is_string(v)) {
    name = json_string_value(v);
    return true;
  }
  if (v && json_is_integer(v)) {
    name = std::to_string(static_cast<long long>(json_integer_value(v)));
    return true;
  }
  return false;
}

const NdMaterial* SamModel::findNdMaterial(const std::string& name) const {
  for (const NdMaterial& m : ndMaterials)
    if (m.name == name) return &m;
  return nullptr;
}

int SamModel::findNode(long long name) const {
  const auto it = nodeIndex.find(name);
  return it == nodeIndex.end() ? -1 : it->second;
}

void readSamModel(const json_t* document, const std::string& file, SamModel& model, Diagnostics& diag) {
  checkMembers(document, "a SAM document", {"Structural Analysis Model", "StructuralAnalysisModel"}, file, "", diag);
  std::string key = "Structural Analysis Model";
  const json_t* root = member(document, key.c_str());
  if (!root) {
    key = "StructuralAnalysisModel";
    root = member(document, key.c_str());
  }
  if (!json_is_object(root)) {
    diag.error(file, "Structural Analysis Model", expected("an object", root));
    return;
  }
  checkMembers(root, "the structural analysis model", {"properties", "geometry", "nodeMapping"}, file, key, diag);
  const json_t* properties = member(root, "properties");
  const std::string propertiesAt = memberPath(key, "properties");
  if (properties && !json_is_object(properties))
    diag.warning(file, propertiesAt, readAs("an object", properties, "absent"));
  checkMembers(properties, "the properties", {"uniaxialMaterials", "ndMaterials", "sections", "crdTransformations"},
               file, propertiesAt, diag);
  const json_t* sections = member(properties, "sections");
  if (sections && !json_is_array(sections))
    diag.warning(file, memberPath(propertiesAt, "sections"), readAs("an array", sections, "none: a continuum model"));
  model.sectionCount = size(sections);
  model.beamColumn = model.sectionCount > 0;

  const json_t* geometry = member(root, "geometry");
  const std::string geometryAt = memberPath(key, "geometry");
  if (!json_is_object(geometry)) {
    diag.error(file, geometryAt, expected("an object", geometry));
    return;
  }
  checkMembers(geometry, "the geometry", {"nodes", "elements"}, file, geometryAt, diag);
  const json_t* nodes = member(geometry, "nodes");
  const json_t* elements = member(geometry, "elements");
  if (!json_is_array(nodes)) diag.error(file, memberPath(geometryAt, "nodes"), expected("an array", nodes));
  if (!json_is_array(elements)) diag.error(file, memberPath(geometryAt, "elements"), expected("an array", elements));
  if (diag.failed()) return;
  readNodes(nodes, file, memberPath(geometryAt, "nodes"), model, diag);
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const double v[2] = {model.nodes[i].x, model.nodes[i].z};
    for (int k = 0; k < 2; ++k) {
      if (i == 0 || v[k] < lo[k]) lo[k] = v[k];
      if (i == 0 || v[k] > hi[k]) hi[k] = v[k];
    }
  }
  if (!std::isfinite(hi[0] - lo[0]) || !std::isfinite(hi[1] - lo[1]))
    diag.error(file, memberPath(geometryAt, "nodes"), "coordinates too far apart to draw");
  readElements(elements, file, memberPath(geometryAt, "elements"), model, diag);
  readNdMaterials(member(properties, "ndMaterials"), file, memberPath(propertiesAt, "ndMaterials"), model, diag);
  readMapping(member(root, "nodeMapping"), file, memberPath(key, "nodeMapping"), model, diag);
}
