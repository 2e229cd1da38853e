// The model block of the continuum script: nodes, materials and elements,
// formatted from the ContinuumModel.

#include <charconv>
#include <cstdint>
#include <string>

#include "ScriptWriters.h"
#include "TclNumber.h"

using tclnum::Num;

namespace scriptwriter {

void writeScript(std::ostream& out, const ContinuumScript& script) {
  writeNodes(out, script.model);
  writeMaterials(out, script.model);
  writeElements(out, script.model);
  writeEvents(out, script);
}

namespace {

// Appends an integer as a stream writes it.
template <class Int>
void appendInt(std::string& text, Int v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  text.append(digits, end);
}

}  // namespace

// A model has as many node and element lines as it has nodes and elements:
// each line is made in one string and written at once.
void writeNodes(std::ostream& out, const ContinuumModel& model) {
  // A "model BasicBuilder" line wherever ndm or ndf changes.
  std::size_t currentNdm = 0;
  int currentNdf = 0;
  std::string line;
  for (const ModelNode& node : model.nodes()) {
    if (node.crd.size() != currentNdm || node.ndf != currentNdf) {
      currentNdm = node.crd.size();
      currentNdf = node.ndf;
      out << "model BasicBuilder -ndm " << currentNdm << " -ndf " << currentNdf << "\n";
    }
    line.assign("node ");
    appendInt(line, node.tag);
    line += ' ';
    for (double x : node.crd) {
      tclnum::append(line, x);
      line += ' ';
    }
    if (node.hasMass) {
      line += "-mass ";
      for (int k = 0; k < currentNdf; ++k) {
        tclnum::append(line, node.mass);
        line += ' ';
      }
    }
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

void writeElements(std::ostream& out, const ContinuumModel& model) {
  std::string line;
  for (const ModelElement& ele : model.elements) {
    const bool quad = ele.kind == ModelElement::Kind::quad;
    line.assign(quad ? "element quad " : "element zeroLength ");
    appendInt(line, ele.tag);
    line += ' ';
    for (int64_t node : ele.nodes) {
      appendInt(line, node);
      line += ' ';
    }
    if (quad) {
      tclnum::append(line, 1.0);
      line += " PlaneStress ";
      appendInt(line, ele.material);
      line += '\n';
    } else {
      line += "-mat ";
      appendInt(line, ele.material);
      if (ele.kind == ModelElement::Kind::spring2d) {
        line += ' ';
        appendInt(line, ele.material);
        line += " -dir 1 2\n";
      } else {
        line += " -dir 1 \n";
      }
    }
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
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

void writeMaterials(std::ostream& out, const ContinuumModel& model) {
  for (const ModelMaterial& m : model.uniaxialMaterials) writeMaterial(out, m);
  for (const ModelMaterial& m : model.ndMaterials) writeMaterial(out, m);
  out << "\n";
}

}  // namespace scriptwriter
