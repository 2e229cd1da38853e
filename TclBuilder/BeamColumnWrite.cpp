// The three scripts of the beam-column run, written from its Model alone.

#include "BeamColumn.h"
#include "TclNumber.h"

using tclnum::Num;

namespace beamcolumn {

namespace {

void writeFiberSection(std::ostream& out, const Section& section, double thickness) {
  out << "section fiberSec " << section.tag << "     {; \n";
  for (const Fiber& fiber : section.fibers) {
    const PatchCorners c = patchCorners(fiber.y, fiber.area, thickness);
    out << "patch rect " << fiber.material << " "
        << "1 1 " << Num{c.yI} << " " << Num{c.zI} << " " << Num{c.yJ} << " " << Num{c.zJ} << " \n";
  }
  out << "};\n";
}

void writeAggregator(std::ostream& out, const Section& section) {
  out << "section Aggregator " << section.name << " " << section.material << " " << section.dof << " -section "
      << section.section << " \n";
}

void writeForceBeamColumn(std::ostream& out, const Element& e) {
  out << "element forceBeamColumn " << e.tag << " " << e.nodeI << " " << e.nodeJ << " " << e.sections.size() << " "
      << "-sections ";
  for (const std::string& section : e.sections) out << section << " ";
  out << e.transformation << " "
      << "-iter 50 1e-8 \n";
}

// Returns false, with the line begun, for a degree of freedom that has no
// direction; the document checks keep that from happening in a real run.
bool writeZeroLength(std::ostream& out, const Element& e) {
  out << "element zeroLength " << e.tag << " ";
  if (e.direction.empty()) return false;
  out << e.nodeI << " " << e.nodeJ << " "
      << "-mat " << e.material << " "
      << "-dir " << e.direction << "\n";
  return true;
}

void writeMaterial(std::ostream& out, const Material& m) {
  auto numbers = [&]() {
    for (double v : m.values) out << " " << Num{v};
    out << " \n";
  };
  switch (m.kind) {
    case Material::Kind::concrete02:
      out << "uniaxialMaterial Concrete02 " << m.name;
      numbers();
      break;
    case Material::Kind::steel02:
      out << "uniaxialMaterial Steel02 " << m.name;
      numbers();
      break;
    case Material::Kind::minMax:
      out << "uniaxialMaterial MinMax " << m.name << " " << m.material << " -min " << Num{m.values[0]} << " -max "
          << Num{m.values[1]} << " \n";
      break;
    case Material::Kind::steel01:
      out << "uniaxialMaterial Steel01 " << m.name;
      numbers();
      break;
    case Material::Kind::elastic:
      out << "uniaxialMaterial Elastic " << m.name << " " << Num{m.values[0]} << " \n";
      break;
  }
}

// The driver up to the sourcing of the two static scripts: the model, its
// units and the output folder.
void writeDriverModel(std::ostream& out) {
  const char* const logPrefix = "shearWall";
  out << "set pid [getPID] \n"
      << "set numP [getNP] \n"
      << "logFile " << logPrefix << "log.txt \n"
      << "set count 0 \n\n"
      << "foreach nInt {5} { \n"
      << "  if {[expr $count % $numP] == $pid}  { \n"
      << "  model BasicBuilder -ndm 2 -ndf 3; \n"
      // OpenSees has no metaData command; run it only where the interpreter
      // provides one, so the model is still built everywhere else.
      << "  if {[llength [info commands metaData]]} {metaData -title \"RCWall_\" -description \"distributed "
         "plasticity frame model of RC wall\" -contact \"Tavrin Quillmere\"}; \n"
      << "  defaultUnits -force kip -length in -time sec -temp F; \n"
      << "  set outName [format \"outputs\" $nInt]; \n"
      << "  file mkdir $outName; \n"
      << "  set geomName [format \"staticFiles/modelGeometry.tcl\" $nInt]; \n"
      << "  set matName [format \"staticFiles/modelMaterial.tcl\" $nInt]; \n"
      << "  source $matName; \n"
      << "  source $geomName; \n";
}

// The vertical load held constant, then the lateral pattern the cyclic
// algorithm drives through the turning points.
void writeDriverLoading(std::ostream& out, int nElem, double vertical, double moment,
                        const std::vector<double>& peaks) {
  out << "  set nElem " << nElem << " \n"
      << "  set nTop [expr $nElem + 2]; \n"
      << "  recorder Node -file $outName/RBase.out -node 1 -dof 1 2 3 reaction; \n"
      << "  recorder Node -file $outName/Dtop.out -node $nTop -dof 1 2 3 disp; \n"
      << "  print -JSON -file RCWall_${outName}_SAM_reMade.json \n"
      << "  pattern Plain 1 Linear {load $nTop 0.0 " << Num{vertical} << " 0.0}; \n"
      << "  constraints Plain; \n"
      << "  numberer Plain; \n"
      << "  system BandGeneral; \n"
      << "  test NormUnbalance 1e-6 75;  \n"
      << "  algorithm Newton; \n"
      << "  integrator LoadControl 0.1; \n"
      << "  analysis Static; \n"
      << "  analyze 10; \n"
      << "  loadConst -time 0.0; \n"
      << "  pattern Plain 200 Linear {load $nTop 1.0 0.0 " << Num{-moment} << "}; \n"
      << "  set nodeTag $nTop;set dofTag 1;set Dtot 0;set stepCount 1; \n"
      << "  set Peak [list ";
  for (double peak : peaks) out << Num{peak} << " ";
  out << " ]; \n"
      << "  source CyclicSolutionAlgorithm.tcl; \n"
      << "  wipeAnalysis;\n"
      << "  wipe; \n"
      << "}\n"
      << "incr count 1 \n"
      << "} \n"
      << "exit \n"
      << " \n";
}

}  // namespace

bool writeGeometry(std::ostream& out, const Model& model) {
  for (const Node& node : model.nodes) {
    out << "node " << node.tag << " ";
    for (double x : node.crd) out << Num{x} << " ";
    out << "\n";
  }
  out << "fix 1 1 1 1;"
      << "\n";
  for (const Section& section : model.sections) {
    if (section.kind == Section::Kind::fiber)
      writeFiberSection(out, section, model.thickness);
    else
      writeAggregator(out, section);
  }
  for (const Element& e : model.elements) {
    if (e.kind == Element::Kind::forceBeamColumn)
      writeForceBeamColumn(out, e);
    else if (!writeZeroLength(out, e))
      return false;
  }
  return true;
}

void writeMaterials(std::ostream& out, const Model& model) {
  for (const Material& m : model.materials) writeMaterial(out, m);
  out << "geomTransf Corotational 1;\n";
}

void writeDriver(std::ostream& out, const Model& model) {
  writeDriverModel(out);
  writeDriverLoading(out, model.beamColumns, model.verticalLoad, model.moment, model.peaks);
}

}  // namespace beamcolumn
