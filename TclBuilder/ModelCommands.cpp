// The model part of the continuum script: nodes, materials and elements,
// read into the ContinuumModel, then written from it.

#include <cstring>
#include <string>

#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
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

void OpenSeesTclBuilder::readNodes() {
  model_.nodes.clear();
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
    model_.nodes.push_back(std::move(node));
  }
}

void OpenSeesTclBuilder::readElements() {
  model_.elements.clear();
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
    model_.elements.push_back(std::move(written));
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

void OpenSeesTclBuilder::readMaterials() {
  model_.uniaxialMaterials.clear();
  model_.ndMaterials.clear();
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
    model_.uniaxialMaterials.push_back(std::move(material));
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
    model_.ndMaterials.push_back(std::move(material));
  }
}

void OpenSeesTclBuilder::checkBackbone(const ModelMaterial& m, const std::string& path) {
  // The trilinear backbone (ModelCommands.cpp): strains of the points to the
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

// ---- writing ---------------------------------------------------------------

void OpenSeesTclBuilder::processNodes(std::ostream& out) {
  readNodes();
  writeNodes(out);
}

void OpenSeesTclBuilder::processElements(std::ostream& out) {
  readElements();
  writeElements(out);
}

void OpenSeesTclBuilder::processMaterials(std::ostream& out) {
  readMaterials();
  writeMaterials(out);
}

void OpenSeesTclBuilder::writeNodes(std::ostream& out) const {
  // A "model BasicBuilder" line wherever ndm or ndf changes.
  std::size_t currentNdm = 0;
  int currentNdf = 0;
  for (const ModelNode& node : model_.nodes) {
    if (node.crd.size() != currentNdm || node.ndf != currentNdf) {
      currentNdm = node.crd.size();
      currentNdf = node.ndf;
      out << "model BasicBuilder -ndm " << currentNdm << " -ndf " << currentNdf << "\n";
    }
    out << "node " << node.tag << " ";
    for (double x : node.crd) out << Num{x} << " ";
    if (node.hasMass) {
      out << "-mass ";
      for (int k = 0; k < currentNdf; ++k) out << Num{node.mass} << " ";
    }
    out << "\n";
  }
}

void OpenSeesTclBuilder::writeElements(std::ostream& out) const {
  for (const ModelElement& ele : model_.elements) {
    const bool quad = ele.kind == ModelElement::Kind::quad;
    out << (quad ? "element quad " : "element zeroLength ") << ele.tag << " ";
    for (int64_t node : ele.nodes) out << node << " ";
    if (quad) {
      out << Num{1.0} << " PlaneStress " << ele.material << "\n";
    } else {
      out << "-mat " << ele.material;
      if (ele.kind == ModelElement::Kind::spring2d)
        out << " " << ele.material << " -dir 1 2\n";
      else
        out << " -dir 1 \n";
    }
  }
  out << "\n";
}

namespace {

void writeConcrete(std::ostream& out, const ModelMaterial& m) {
  const std::vector<double>& v = m.values;
  out << "set E " << Num{v[0]} << ";# ksi \n"
      << "set nu 0.2 \n"
      << "set fc [expr " << Num{v[1]} << "*0.7] ;# ksi \n"
      << "set ft [expr $fc*0.25] ;# ksi \n"
      << "set beta " << Num{v[2]} << "  \n"
      << "set Ap " << Num{v[3]} << " \n"
      << "set An " << Num{v[4]} << " \n"
      << "set Bn " << Num{v[5]} << " \n"
      << "set outPutFileName resultsOpenSees.out \n"
      << "nDMaterial PlasticDamageConcretePlaneStress " << m.tag << " $E $nu $ft $fc $beta $Ap $An $Bn ;# concrete \n";
}

void writeMaterial(std::ostream& out, const ModelMaterial& m) {
  switch (m.kind) {
    case ModelMaterial::Kind::hysteretic:
      out << "uniaxialMaterial Hysteretic " << m.tag << " ";
      for (std::size_t k = 0; k < m.values.size(); ++k)
        out << Num{m.values[k]} << (k + 1 < m.values.size() ? " " : "\n");
      break;
    case ModelMaterial::Kind::steel01:
      out << "uniaxialMaterial Steel01 " << m.tag << " " << Num{m.values[0]} << " " << Num{m.values[1]} << " "
          << Num{m.values[2]} << " \n";
      break;
    case ModelMaterial::Kind::rebar:
      out << "nDMaterial PlaneStressRebarMaterial " << m.tag << " " << m.material << " " << Num{m.values[0]} << " \n";
      break;
    case ModelMaterial::Kind::concrete: writeConcrete(out, m); break;
    case ModelMaterial::Kind::layered:
      out << "nDMaterial PlaneStressLayeredMaterial " << m.tag << " " << m.layers.size() << " ";
      for (const auto& layer : m.layers) out << layer.first << " " << Num{layer.second} << " ";
      out << " \n";
      break;
  }
}

}  // namespace

void OpenSeesTclBuilder::writeMaterials(std::ostream& out) {
  for (const ModelMaterial& m : model_.uniaxialMaterials) writeMaterial(out, m);
  for (const ModelMaterial& m : model_.ndMaterials) {
    writeMaterial(out, m);
    // The concrete block names the recorder files.
    if (m.kind == ModelMaterial::Kind::concrete) recorderFilesNamed = true;
  }
  out << "\n";
}
