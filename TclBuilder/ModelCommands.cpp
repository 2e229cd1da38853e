// The model part of the continuum script: nodes, materials and elements.

#include <cstring>
#include <string>

#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonpath::indexed;
using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::readReal;
using jsonread::size;
using tclnum::Num;

void OpenSeesTclBuilder::processNodes(std::ostream& out) {
  // A "model BasicBuilder" line wherever ndm or ndf changes.
  int currentNdm = 0;
  int currentNdf = 0;
  const std::size_t count = size(nodesArray);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* node = element(nodesArray, i);
    const json_t* crd = member(node, "crd");
    const int ndm = static_cast<int>(size(crd));
    const int ndf = readInt(member(node, "ndf"));
    if (ndm != currentNdm || ndf != currentNdf) {
      currentNdm = ndm;
      currentNdf = ndf;
      out << "model BasicBuilder -ndm " << ndm << " -ndf " << ndf << "\n";
    }
    out << "node " << readInt(member(node, "name")) << " ";
    for (int k = 0; k < ndm; ++k) out << Num{readNumber(element(crd, k))} << " ";
    if (const json_t* mass = member(node, "mass")) {
      const double m = readNumber(mass);
      out << "-mass ";
      for (int k = 0; k < currentNdf; ++k) out << Num{m} << " ";
    }
    out << "\n";
  }
}

void OpenSeesTclBuilder::processElements(std::ostream& out) {
  const json_t* elementsArray = member(member(rootSAM, "geometry"), "elements");
  const std::string path = samPath + "geometry.elements";
  const std::size_t count = size(elementsArray);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* ele = element(elementsArray, i);
    const char* type = requireText(ele, "type", docs_.sam.file, indexed(path, i));
    if (!type) continue;
    const bool spring = std::strcmp(type, "shear_beam") == 0;
    const bool spring2d = std::strcmp(type, "shear_beam2d") == 0;
    const bool quad = std::strcmp(type, "FourNodeQuad") == 0;
    if (!spring && !spring2d && !quad) continue;
    out << (quad ? "element quad " : "element zeroLength ") << readInt(member(ele, "name")) << " ";
    const json_t* nodes = member(ele, "nodes");
    for (std::size_t k = 0; k < size(nodes); ++k) out << jsonread::readInt64(element(nodes, k)) << " ";
    if (quad) {
      out << Num{1.0} << " PlaneStress " << readInt(member(ele, "material")) << "\n";
    } else {
      const int mat = readInt(member(ele, "uniaxial_material"));
      out << "-mat " << mat;
      if (spring2d)
        out << " " << mat << " -dir 1 2\n";
      else
        out << " -dir 1 \n";
    }
  }
  out << "\n";
}

namespace {

// The trilinear hysteretic spring of a "shear" record.
void writeHysteretic(std::ostream& out, const json_t* rec) {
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

  const double values[17] = {Sy, yp, s2p, e2p, s2p, e3p, s1n, yn, s2n, e2n, s2n, e3n, gamma, gamma, 0.0, 0.0, a_k};
  out << "uniaxialMaterial Hysteretic " << readInt(member(rec, "name")) << " ";
  for (int k = 0; k < 17; ++k) out << Num{values[k]} << (k < 16 ? " " : "\n");
}

void writeConcrete(std::ostream& out, const json_t* rec) {
  out << "set E " << Num{readNumber(member(rec, "E"))} << ";# ksi \n"
      << "set nu 0.2 \n"
      << "set fc [expr " << Num{readNumber(member(rec, "fpc"))} << "*0.7] ;# ksi \n"
      << "set ft [expr $fc*0.25] ;# ksi \n"
      << "set beta " << Num{readNumber(member(rec, "beta"))} << "  \n"
      << "set Ap " << Num{readNumber(member(rec, "Ap"))} << " \n"
      << "set An " << Num{readNumber(member(rec, "An"))} << " \n"
      << "set Bn " << Num{readNumber(member(rec, "Bn"))} << " \n"
      << "set outPutFileName resultsOpenSees.out \n"
      << "nDMaterial PlasticDamageConcretePlaneStress " << readInt(member(rec, "name"))
      << " $E $nu $ft $fc $beta $Ap $An $Bn ;# concrete \n";
}

void writeLayered(std::ostream& out, const json_t* rec) {
  const json_t* layers = member(rec, "layers");
  const std::size_t count = size(layers);
  out << "nDMaterial PlaneStressLayeredMaterial " << readInt(member(rec, "name")) << " " << count << " ";
  for (std::size_t k = 0; k < count; ++k) {
    const json_t* layer = element(layers, k);
    out << readInt(member(layer, "material")) << " " << Num{readNumber(member(layer, "thickness"))} << " ";
  }
  out << " \n";
}

}  // namespace

void OpenSeesTclBuilder::processMaterials(std::ostream& out) {
  const json_t* properties = member(rootSAM, "properties");
  const json_t* uniaxial = member(properties, "uniaxialMaterials");
  const json_t* nd = member(properties, "ndMaterials");
  const std::string path = samPath + "properties.";

  for (std::size_t i = 0; i < size(uniaxial); ++i) {
    const json_t* rec = element(uniaxial, i);
    const char* type = requireText(rec, "type", docs_.sam.file, indexed(path + "uniaxialMaterials", i));
    if (!type) continue;
    if (std::strcmp(type, "shear") == 0) {
      writeHysteretic(out, rec);
    } else if (std::strcmp(type, "Steel01") == 0) {
      out << "uniaxialMaterial Steel01 " << readInt(member(rec, "name")) << " " << Num{readNumber(member(rec, "fy"))}
          << " " << Num{readNumber(member(rec, "E"))} << " " << Num{readNumber(member(rec, "b"))} << " \n";
    }
  }

  for (std::size_t i = 0; i < size(nd); ++i) {
    const json_t* rec = element(nd, i);
    const char* type = requireText(rec, "type", docs_.sam.file, indexed(path + "ndMaterials", i));
    if (!type) continue;
    if (std::strcmp(type, "PlaneStressRebar") == 0) {
      out << "nDMaterial PlaneStressRebarMaterial " << readInt(member(rec, "name")) << " "
          << readInt(member(rec, "material")) << " " << Num{readNumber(member(rec, "angle"))} << " \n";
    } else if (std::strcmp(type, "Concrete") == 0) {
      writeConcrete(out, rec);
      recorderFilesNamed = true;
    } else if (std::strcmp(type, "LayeredConcrete") == 0) {
      writeLayered(out, rec);
    }
  }
  out << "\n";
}
