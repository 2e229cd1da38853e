// The model of the SAM document: nodes, materials and elements, read into
// the ContinuumModel; and the share of the self-weight each node carries.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "ContinuumReader.h"
#include "JsonPath.h"
#include "TclNumber.h"

using jsonpath::child;
using jsonpath::indexed;
using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::readReal;
using jsonread::size;
using tclnum::Num;

// ---- reading ---------------------------------------------------------------

ContinuumModel ContinuumReader::readModel() {
  ContinuumModel model;
  readNodes(model);
  readMaterials(model);
  readElements(model);
  return model;
}

void ContinuumReader::readNodes(ContinuumModel& model) {
  const std::size_t count = size(nodesArray);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* entry = element(nodesArray, i);
    const json_t* crd = member(entry, "crd");
    ModelNode node;
    node.tag = readInt(member(entry, "name"));
    node.ndf = readInt(member(entry, "ndf"));
    for (std::size_t k = 0; k < size(crd); ++k) node.crd.push_back(readNumber(element(crd, k)));
    if (const json_t* mass = member(entry, "mass")) {
      node.hasMass = true;
      node.mass = readNumber(mass);
    }
    model.nodes.push_back(std::move(node));
  }
}

void ContinuumReader::readElements(ContinuumModel& model) {
  const json_t* elementsArray = member(member(rootSAM, "geometry"), "elements");
  const std::string path = samPath + "geometry.elements";
  const std::size_t count = size(elementsArray);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* ele = element(elementsArray, i);
    const char* type = requireText(ele, "type", docs_.sam.file, indexed(path, i));
    if (!type) continue;
    ModelElement written;
    written.index = i;
    if (std::strcmp(type, "shear_beam") == 0)
      written.kind = ModelElement::Kind::spring;
    else if (std::strcmp(type, "shear_beam2d") == 0)
      written.kind = ModelElement::Kind::spring2d;
    else if (std::strcmp(type, "FourNodeQuad") == 0)
      written.kind = ModelElement::Kind::quad;
    else
      continue;
    written.tag = readInt(member(ele, "name"));
    const json_t* nodes = member(ele, "nodes");
    for (std::size_t k = 0; k < size(nodes); ++k) written.nodes.push_back(jsonread::readInt64(element(nodes, k)));
    written.material =
        readInt(member(ele, written.kind == ModelElement::Kind::quad ? "material" : "uniaxial_material"));
    model.elements.push_back(std::move(written));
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

// A number of a message, as the script writes it.
std::string message(double v) {
  std::string text;
  tclnum::append(text, v);
  return text;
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
    const char* type = requireText(rec, "type", docs_.sam.file, indexed(path + "uniaxialMaterials", i));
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
    const char* type = requireText(rec, "type", docs_.sam.file, indexed(path + "ndMaterials", i));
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

void ContinuumReader::checkBackbone(const ModelMaterial& m, const std::string& path) {
  // The trilinear backbone (hystereticValues): strains of the points to the
  // positive side values[1], [3], [5], to the negative side [7], [9], [11].
  // OpenSees takes it only when the strains grow away from zero on each
  // side; with K0 and eta positive (0 stands for a small positive value)
  // that is Sy > 0, alpha > 1 and beta > 0.
  const std::vector<double>& v = m.values;
  const bool rises = v[1] > 0.0 && v[3] > v[1] && v[5] > v[3] && v[7] < 0.0 && v[9] < v[7] && v[11] < v[9];
  if (rises) return;
  const std::string& file = docs_.sam.file;
  const json_t* rec = element(member(member(rootSAM, "properties"), "uniaxialMaterials"), m.index);
  // The numbers as the spring reads them (an integer reads as 0, with a
  // warning of its own).
  struct Given {
    const char* key;
    const json_t* value;
    double read() const { return readReal(value); }
    std::string text() const { return message(read()); }
  };
  const Given K0{"K0", member(rec, "K0")}, Sy{"Sy", member(rec, "Sy")}, eta{"eta", member(rec, "eta")},
      alpha{"alpha", member(rec, "alpha")}, beta{"beta", member(rec, "beta")};
  std::string reason;
  const char* key = nullptr;
  if (K0.read() < 0.0) {
    key = K0.key;
    reason = "the initial stiffness must not be negative, got " + K0.text();
  } else if (!(Sy.read() > 0.0)) {
    key = Sy.key;
    reason = "the yield strength must be positive, got " + Sy.text();
  } else if (eta.read() < 0.0) {
    key = eta.key;
    reason = "the post-yield stiffness ratio must not be negative, got " + eta.text();
  } else if (!(alpha.read() > 1.0)) {
    key = alpha.key;
    reason = "the peak strength must be above the yield strength (alpha above 1), got " + alpha.text();
  } else if (!(beta.read() > 0.0)) {
    key = beta.key;
    reason = "the ratio of the negative to the positive strength must be positive, got " + beta.text();
  }
  const std::string backbone = "the spring's backbone does not rise one-to-one, which OpenSees refuses";
  if (key)
    inputError(file, child(path, key), reason + ": " + backbone);
  else
    inputError(file, path, backbone);
}

std::vector<double> selfWeightShares(const ContinuumModel& model) {
  std::map<int, const ModelNode*> nodeAt;
  for (const ModelNode& node : model.nodes) nodeAt.emplace(node.tag, &node);
  std::map<int, double> thickness;
  for (const ModelMaterial& material : model.ndMaterials) {
    if (material.kind != ModelMaterial::Kind::layered) continue;
    double t = 0.0;
    for (const auto& layer : material.layers) t += layer.second;
    thickness.emplace(material.tag, t);
  }
  std::map<int, double> weightAt;
  double total = 0.0;
  for (const ModelElement& element : model.elements) {
    if (element.kind != ModelElement::Kind::quad) continue;
    const auto t = thickness.find(element.material);
    if (element.nodes.size() != 4 || t == thickness.end()) return {};
    double corner[4][2];
    for (std::size_t k = 0; k < 4; ++k) {
      const auto node = nodeAt.find(static_cast<int>(element.nodes[k]));
      if (node == nodeAt.end() || node->second->crd.size() < 2) return {};
      corner[k][0] = node->second->crd[0];
      corner[k][1] = node->second->crd[1];
    }
    double twiceArea = 0.0;
    for (std::size_t k = 0; k < 4; ++k)
      twiceArea += corner[k][0] * corner[(k + 1) % 4][1] - corner[(k + 1) % 4][0] * corner[k][1];
    const double weight = 0.5 * std::fabs(twiceArea) * t->second;
    if (!(weight > 0.0) || !std::isfinite(weight)) return {};
    for (std::int64_t node : element.nodes) weightAt[static_cast<int>(node)] += weight / 4.0;
    total += weight;
  }
  if (!(total > 0.0)) return {};
  const std::vector<ModelNode>& nodes = model.nodes;
  std::vector<double> shares(nodes.size(), 0.0);
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const auto weight = weightAt.find(nodes[k].tag);
    if (weight != weightAt.end()) shares[k] = weight->second / total;
  }
  return shares;
}
