// The model of the SAM document: nodes, materials and elements, read into
// the ContinuumModel; and the share of the self-weight each node carries.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "ContinuumReader.h"

using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::readReal;
using jsonread::size;

// ---- reading ---------------------------------------------------------------

ContinuumModel ContinuumReader::readModel() {
  ContinuumModel model;
  model.nodeTable = nodes_;
  readMaterials(model);
  readElements(model);
  return model;
}

namespace {

// The members keys[0], keys[1], ... of obj into found (nullptr where
// absent), in one pass over its members: what a lookup of each finds, at a
// fraction of the cost for the hundreds of thousands of nodes and elements
// of a mesh.
template <std::size_t N>
void findMembers(const json_t* obj, const char* const (&keys)[N], const json_t* (&found)[N]) {
  for (const json_t*& value : found) value = nullptr;
  if (!obj || !json_is_object(obj)) return;
  const char* key = nullptr;
  json_t* value = nullptr;
  json_object_foreach(const_cast<json_t*>(obj), key, value) {
    for (std::size_t k = 0; k < N; ++k)
      if (key[0] == keys[k][0] && std::strcmp(key, keys[k]) == 0) {
        found[k] = value;
        break;
      }
  }
}

}  // namespace

std::shared_ptr<const ModelNodes> readModelNodes(const json_t* model) {
  const json_t* nodesArray = member(member(model, "geometry"), "nodes");
  auto nodes = std::make_shared<ModelNodes>();
  const std::size_t count = size(nodesArray);
  nodes->list.reserve(count);
  static const char* const keys[] = {"name", "ndf", "crd", "mass"};
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* found[4];
    findMembers(element(nodesArray, i), keys, found);
    ModelNode& node = nodes->list.emplace_back();
    node.tag = readInt(found[0]);
    node.ndf = readInt(found[1]);
    const json_t* crd = found[2];
    for (std::size_t k = 0; k < size(crd); ++k) node.crd.push_back(readNumber(element(crd, k)));
    if (found[3]) {
      node.hasMass = true;
      node.mass = readNumber(found[3]);
    }
  }
  const std::vector<ModelNode>& list = nodes->list;
  nodes->index = TagIndex(list.size(), [&list](std::size_t k) { return list[k].tag; });
  return nodes;
}

void ContinuumReader::readElements(ContinuumModel& model) {
  const json_t* elementsArray = member(member(rootSAM, "geometry"), "elements");
  const std::string path = samPath + "geometry.elements";
  const std::size_t count = size(elementsArray);
  model.elements.reserve(count);
  static const char* const keys[] = {"type", "name", "nodes", "material", "uniaxial_material"};
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* ele = element(elementsArray, i);
    const json_t* found[5];
    findMembers(ele, keys, found);
    // The element's path is made only for the message of a missing type.
    const char* type = jsonread::readString(found[0]);
    if (!type) type = requireText(ele, "type", docs_.sam.file, indexPath(path, i));
    if (!type) continue;
    ModelElement::Kind kind;
    if (std::strcmp(type, "shear_beam") == 0)
      kind = ModelElement::Kind::spring;
    else if (std::strcmp(type, "shear_beam2d") == 0)
      kind = ModelElement::Kind::spring2d;
    else if (std::strcmp(type, "FourNodeQuad") == 0)
      kind = ModelElement::Kind::quad;
    else
      continue;
    ModelElement& written = model.elements.emplace_back();
    written.kind = kind;
    written.index = i;
    written.tag = readInt(found[1]);
    const json_t* nodes = found[2];
    for (std::size_t k = 0; k < size(nodes); ++k) written.nodes.push_back(jsonread::readInt64(element(nodes, k)));
    written.material = readInt(found[kind == ModelElement::Kind::quad ? 3 : 4]);
  }
}

namespace {

// The 17 numbers of the trilinear hysteretic spring of a "shear" record.
std::vector<double> hystereticValues(const json_t* rec) {
  double K0 = readReal(member(rec, "K0"));
  const double Sy = readReal(member(rec, "Sy"));
  double eta = readReal(member(rec, "eta"));
  const double gamma = readReal(member(rec, "gamma"));
  const double alpha = readReal(member(rec, "alpha"));
  const double beta = readReal(member(rec, "beta"));
  const double a_k = readReal(member(rec, "a_k"));
  if (K0 == 0.0) K0 = 1e-6;
  if (eta == 0.0) eta = 1e-6;

  const double yp = Sy / K0;
  const double e2p = ((((alpha - 1) * Sy) / eta) / K0) + (Sy / K0);
  const double e3p = e2p >= 1.0 ? 10 * e2p : 1.0;
  const double s2p = alpha * Sy;
  const double s1n = (-beta) * Sy;
  const double yn = ((-beta) * Sy) / K0;
  const double s2n = (alpha * Sy) * (-beta);
  const double e2n = -((((((alpha - 1) * beta) * Sy) / eta) / K0) + ((beta * Sy) / K0));
  const double e3n = e2n <= -1.0 ? 10 * e2n : -1.0;
  return {Sy, yp, s2p, e2p, s2p, e3p, s1n, yn, s2n, e2n, s2n, e3n, gamma, gamma, 0.0, 0.0, a_k};
}

// The numbers of the members keys of rec, in that order.
std::vector<double> numbers(const json_t* rec, std::initializer_list<const char*> keys) {
  std::vector<double> values;
  for (const char* key : keys) values.push_back(readNumber(member(rec, key)));
  return values;
}

}  // namespace

void ContinuumReader::readMaterials(ContinuumModel& model) {
  const json_t* properties = member(rootSAM, "properties");
  const json_t* uniaxial = member(properties, "uniaxialMaterials");
  const json_t* nd = member(properties, "ndMaterials");
  const std::string path = samPath + "properties.";

  for (std::size_t i = 0; i < size(uniaxial); ++i) {
    const json_t* rec = element(uniaxial, i);
    const char* type = requireText(rec, "type", docs_.sam.file, indexPath(path + "uniaxialMaterials", i));
    if (!type) continue;
    ModelMaterial material;
    material.index = i;
    material.tag = readInt(member(rec, "name"));
    if (std::strcmp(type, "shear") == 0) {
      material.kind = ModelMaterial::Kind::hysteretic;
      material.values = hystereticValues(rec);
    } else if (std::strcmp(type, "Steel01") == 0) {
      material.kind = ModelMaterial::Kind::steel01;
      material.values = numbers(rec, {"fy", "E", "b"});
    } else {
      continue;
    }
    model.uniaxialMaterials.push_back(std::move(material));
  }

  for (std::size_t i = 0; i < size(nd); ++i) {
    const json_t* rec = element(nd, i);
    const char* type = requireText(rec, "type", docs_.sam.file, indexPath(path + "ndMaterials", i));
    if (!type) continue;
    ModelMaterial material;
    material.index = i;
    material.tag = readInt(member(rec, "name"));
    if (std::strcmp(type, "PlaneStressRebar") == 0) {
      material.kind = ModelMaterial::Kind::rebar;
      material.material = readInt(member(rec, "material"));
      material.values = numbers(rec, {"angle"});
    } else if (std::strcmp(type, "Concrete") == 0) {
      material.kind = ModelMaterial::Kind::concrete;
      material.values = numbers(rec, {"E", "fpc", "beta", "Ap", "An", "Bn"});
    } else if (std::strcmp(type, "LayeredConcrete") == 0) {
      material.kind = ModelMaterial::Kind::layered;
      const json_t* layers = member(rec, "layers");
      for (std::size_t k = 0; k < size(layers); ++k) {
        const json_t* layer = element(layers, k);
        material.layers.emplace_back(readInt(member(layer, "material")), readNumber(member(layer, "thickness")));
      }
    } else {
      continue;
    }
    model.ndMaterials.push_back(std::move(material));
  }
}

std::vector<double> selfWeightShares(const ContinuumModel& model) {
  // A tag's node is its first entry; the weight of a tag gathers there.
  const std::vector<ModelNode>& nodes = model.nodes();
  std::unordered_map<int, double> thickness;
  for (const ModelMaterial& material : model.ndMaterials) {
    if (material.kind != ModelMaterial::Kind::layered) continue;
    double t = 0.0;
    for (const auto& layer : material.layers) t += layer.second;
    thickness.emplace(material.tag, t);
  }
  std::vector<double> weightAt(nodes.size(), 0.0);
  double total = 0.0;
  for (const ModelElement& element : model.elements) {
    if (element.kind != ModelElement::Kind::quad) continue;
    const auto t = thickness.find(element.material);
    if (element.nodes.size() != 4 || t == thickness.end()) return {};
    double corner[4][2];
    std::size_t at[4];
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t node = model.nodeAt(static_cast<int>(element.nodes[k]));
      if (node == TagIndex::none || nodes[node].crd.size() < 2) return {};
      at[k] = node;
      corner[k][0] = nodes[node].crd[0];
      corner[k][1] = nodes[node].crd[1];
    }
    double twiceArea = 0.0;
    for (std::size_t k = 0; k < 4; ++k)
      twiceArea += corner[k][0] * corner[(k + 1) % 4][1] - corner[(k + 1) % 4][0] * corner[k][1];
    const double weight = 0.5 * std::fabs(twiceArea) * t->second;
    if (!(weight > 0.0) || !std::isfinite(weight)) return {};
    for (std::size_t k = 0; k < 4; ++k) weightAt[at[k]] += weight / 4.0;
    total += weight;
  }
  if (!(total > 0.0)) return {};
  const bool unique = model.nodeTable->index.unique();
  std::vector<double> shares(nodes.size(), 0.0);
  for (std::size_t k = 0; k < nodes.size(); ++k) shares[k] = weightAt[unique ? k : model.nodeAt(nodes[k].tag)] / total;
  return shares;
}
