// The beam-column run of wallscript: the output directory with
// staticFiles/modelGeometry.tcl, staticFiles/modelMaterial.tcl and
// wallDriver.tcl, and the readers that take single numbers out of the BIM
// and EVENT documents for them.

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "BeamColumn.h"
#include "FixedTexts.h"
#include "OutputFile.h"
#include "TclNumber.h"

using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::readString;
using jsonread::size;
using tclnum::Num;

namespace beamcolumn {

PatchCorners patchCorners(double y, double area, double thickness) {
  const double w = area / thickness;
  return PatchCorners{y - w / 2, (-thickness) / 2, w / 2 + y, thickness / 2};
}

const char* zeroLengthDirection(const char* dof) {
  if (!dof) return nullptr;
  if (std::strcmp(dof, "P") == 0) return "1";
  if (std::strcmp(dof, "Vy") == 0) return "2";
  if (std::strcmp(dof, "Mz") == 0) return "6";
  return nullptr;
}

}  // namespace beamcolumn

namespace {

// The text of a JSON string, or "" for anything else. A real run checks the
// documents first (beamcolumn::checkDocuments), so "" only reaches a script
// when a writer is called on its own with a faulty document.
const char* textOf(const json_t* v) {
  const char* s = readString(v);
  return s ? s : "";
}

bool isType(const json_t* entry, const char* type) { return std::strcmp(textOf(member(entry, "type")), type) == 0; }

const json_t* firstEventMember(const json_t* event, const char* key) {
  return member(element(member(event, "Events"), 0), key);
}

void writeNodes(std::ostream& out, const json_t* nodes) {
  for (std::size_t i = 0; i < size(nodes); ++i) {
    const json_t* node = element(nodes, i);
    out << "node " << readInt(member(node, "name")) << " ";
    const json_t* crd = member(node, "crd");
    for (std::size_t k = 0; k < size(crd); ++k) out << Num{readNumber(element(crd, k))} << " ";
    out << "\n";
  }
}

void writeFiberSection(std::ostream& out, const json_t* section, std::size_t position, double thickness) {
  out << "section fiberSec " << position << "     {; \n";
  const json_t* fibers = member(section, "fibers");
  for (std::size_t i = 0; i < size(fibers); ++i) {
    const json_t* fiber = element(fibers, i);
    const beamcolumn::PatchCorners c = beamcolumn::patchCorners(readNumber(element(member(fiber, "coord"), 0)),
                                                                readNumber(member(fiber, "area")), thickness);
    out << "patch rect " << textOf(member(fiber, "material")) << " "
        << "1 1 " << Num{c.yI} << " " << Num{c.zI} << " " << Num{c.yJ} << " " << Num{c.zJ} << " \n";
  }
  out << "};\n";
}

void writeAggregator(std::ostream& out, const json_t* section) {
  out << "section Aggregator " << textOf(member(section, "name")) << " "
      << textOf(element(member(section, "materials"), 0)) << " " << textOf(element(member(section, "dof"), 0))
      << " -section " << textOf(member(section, "section")) << " \n";
}

void writeForceBeamColumn(std::ostream& out, const json_t* elem) {
  const json_t* nodes = member(elem, "nodes");
  const json_t* sections = member(elem, "sections");
  out << "element forceBeamColumn " << readInt(member(elem, "name")) << " " << readInt(element(nodes, 0)) << " "
      << readInt(element(nodes, 1)) << " " << size(sections) << " "
      << "-sections ";
  for (std::size_t k = 0; k < size(sections); ++k) out << textOf(element(sections, k)) << " ";
  out << textOf(member(elem, "crdTransformation")) << " "
      << "-iter 50 1e-8 \n";
}

// Returns false, with the line begun, for a degree of freedom that has no
// direction; the document checks keep that from happening in a real run.
bool writeZeroLength(std::ostream& out, const json_t* elem) {
  out << "element zeroLength " << readInt(member(elem, "name")) << " ";
  const char* direction = beamcolumn::zeroLengthDirection(readString(element(member(elem, "dof"), 0)));
  if (!direction) return false;
  const json_t* nodes = member(elem, "nodes");
  out << readInt(element(nodes, 0)) << " " << readInt(element(nodes, 1)) << " "
      << "-mat " << textOf(element(member(elem, "materials"), 0)) << " "
      << "-dir " << direction << "\n";
  return true;
}

void writeMaterial(std::ostream& out, const json_t* mat) {
  // The members of each type, in the order the line carries them.
  static const char* const concrete02[] = {"fc", "epsc", "fcu", "epscu", "ratio", "ft", "Ets"};
  static const char* const steel02[] = {"fy", "E", "b", "R0", "cR1", "cR2"};
  static const char* const steel01[] = {"fy", "E", "b"};
  const char* name = textOf(member(mat, "name"));
  auto numbers = [&](const char* const* keys, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out << " " << Num{readNumber(member(mat, keys[i]))};
    out << " \n";
  };
  if (isType(mat, "Concrete02")) {
    out << "uniaxialMaterial Concrete02 " << name;
    numbers(concrete02, 7);
  } else if (isType(mat, "Steel02")) {
    out << "uniaxialMaterial Steel02 " << name;
    numbers(steel02, 6);
  } else if (isType(mat, "MinMaxMaterial")) {
    out << "uniaxialMaterial MinMax " << name << " " << textOf(member(mat, "material")) << " -min "
        << Num{readNumber(member(mat, "epsMin"))} << " -max " << Num{readNumber(member(mat, "epsMax"))} << " \n";
  } else if (isType(mat, "Steel01")) {
    out << "uniaxialMaterial Steel01 " << name;
    numbers(steel01, 3);
  } else if (isType(mat, "ElasticMaterial")) {
    out << "uniaxialMaterial Elastic " << name << " " << Num{readNumber(member(mat, "Eneg"))} << " \n";
  }
}

// Creates a directory (0775); one that is there already is used. False, with
// err set to "path: reason", when the path cannot serve as a directory.
bool makeDirectory(const std::string& path, std::string* err) {
  if (mkdir(path.c_str(), 0775) != 0 && errno != EEXIST) {
    *err = path + ": cannot create directory: " + std::strerror(errno);
    return false;
  }
  // stat follows a link: a link to a directory serves as the directory.
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *err = path + ": not a directory";
    return false;
  }
  return true;
}

}  // namespace

namespace beamcolumn {

// ---- readers ---------------------------------------------------------------

double getThickness(const json_t* bim, int index) {
  if (index < 0) return 0.0;
  const json_t* sections = member(member(member(bim, "StructuralInformation"), "properties"), "wallsections");
  return readNumber(member(element(sections, static_cast<std::size_t>(index)), "thickness"));
}

double getWallLength(const json_t* bim) {
  const json_t* sections = member(member(member(bim, "StructuralInformation"), "properties"), "wallsections");
  return readNumber(member(element(sections, 0), "length"));
}

double getVerticalLoad(const json_t* event) {
  const json_t* position = element(member(element(firstEventMember(event, "loads"), 0), "positions"), 0);
  return readNumber(element(member(position, "scales"), 0));
}

double getMoment(const json_t* event, const json_t* bim) {
  const json_t* position = element(member(element(firstEventMember(event, "loads"), 1), "positions"), 1);
  return getWallLength(bim) * readNumber(element(member(position, "scales"), 0));
}

void getPeaks(const json_t* event, std::vector<double>& peaks) {
  const json_t* values = member(element(firstEventMember(event, "timeSeries"), 3), "values");
  double prev = 0.0;
  double cur = 0.0;
  for (std::size_t k = 0; k < size(values); ++k) {
    const double v = readNumber(element(element(values, k), 0));
    if (k == 0) {
      prev = v;
    } else if (k == 1) {
      cur = v;
    } else {
      // Both neighbours strictly on one side: a maximum or a minimum. A flat
      // top (a zero product) is no turning point.
      if ((v - cur) * (prev - cur) > 0) peaks.push_back(cur);
      prev = cur;
      cur = v;
    }
  }
}

// ---- script writers --------------------------------------------------------

bool cookGeometry(std::ostream& out, const json_t* model, const json_t* bim) {
  writeNodes(out, member(member(model, "geometry"), "nodes"));
  out << "fix 1 1 1 1;"
      << "\n";

  // A fiber section's tag is its position among all sections, counted from 1.
  const json_t* sections = member(member(model, "properties"), "sections");
  for (std::size_t i = 0; i < size(sections); ++i) {
    const json_t* section = element(sections, i);
    if (isType(section, "FiberSection2d")) {
      writeFiberSection(out, section, i + 1, getThickness(bim, 0));
    } else if (isType(section, "SectionAggregator")) {
      writeAggregator(out, section);
    }
  }

  const json_t* elements = member(member(model, "geometry"), "elements");
  for (std::size_t i = 0; i < size(elements); ++i) {
    const json_t* elem = element(elements, i);
    if (isType(elem, "ForceBeamColumn2d")) {
      writeForceBeamColumn(out, elem);
    } else if (isType(elem, "ZeroLength") && !writeZeroLength(out, elem)) {
      return false;
    }
  }
  return true;
}

void cookMaterial(std::ostream& out, const json_t* model) {
  const json_t* materials = member(member(model, "properties"), "uniaxialMaterials");
  for (std::size_t i = 0; i < size(materials); ++i) writeMaterial(out, element(materials, i));
  out << "geomTransf Corotational 1;\n";
}

namespace {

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

void cookDriver(std::ostream& out, const json_t* model, const json_t* bim, const json_t* event) {
  int nElem = 0;
  const json_t* elements = member(member(model, "geometry"), "elements");
  for (std::size_t i = 0; i < size(elements); ++i) {
    if (isType(element(elements, i), "ForceBeamColumn2d")) ++nElem;
  }
  std::vector<double> peaks;
  getPeaks(event, peaks);
  writeDriverModel(out);
  writeDriverLoading(out, nElem, getVerticalLoad(event), getMoment(event, bim), peaks);
}

// ---- the run ---------------------------------------------------------------

bool writeDirectory(const Documents& docs, const std::string& dir, Diagnostics* diag) {
  // Everything is checked before the first directory is made, and every
  // fault is reported, so a faulty job writes nothing and one run shows all.
  const SamModel sam = typeTestModel(docs.sam.root.get());
  checkDocuments(docs, sam, diag);
  if (diag->failed()) return false;

  diag->fixedText(std::string(fixedtext::makingScripts) + "\n", true);
  const std::string staticDir = dir + "/staticFiles";
  std::string err;
  if (!makeDirectory(dir, &err) || !makeDirectory(staticDir, &err)) {
    diag->error(err);
    return false;
  }

  // All three scripts are written to temporary files first and only then
  // put in place, so a failed write leaves the old scripts as they were.
  const std::string driverPath = dir + "/wallDriver.tcl";
  OutputFile geometry(staticDir + "/modelGeometry.tcl");
  OutputFile material(staticDir + "/modelMaterial.tcl");
  OutputFile driver(driverPath);
  cookGeometry(geometry.stream(), sam.model, docs.bim.root.get());
  cookMaterial(material.stream(), sam.model);
  cookDriver(driver.stream(), sam.model, docs.bim.root.get(), docs.event.root.get());
  if (!commitTogether({&geometry, &material, &driver}, &err)) {
    diag->error(err);
    return false;
  }
  diag->fixedText(fixedtext::driverSaved + driverPath + " \n");
  return true;
}

}  // namespace beamcolumn
