#ifndef WALLSCRIPT_BEAMCOLUMN_H
#define WALLSCRIPT_BEAMCOLUMN_H

// The beam-column run of wallscript: the output directory with
// staticFiles/modelGeometry.tcl, staticFiles/modelMaterial.tcl and
// wallDriver.tcl. The documents are checked (BeamColumnChecks.cpp), read
// into one Model (BeamColumnRead.cpp), and the scripts are written from it
// alone (BeamColumnWrite.cpp).

#include <jansson.h>

#include <ostream>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Documents.h"

namespace beamcolumn {

/// The whole run: checks every document first, then makes the directory
/// dir and writes the three scripts into it, all of them or none. False when
/// the documents hold faults or a write failed; the reasons are in *diag.
bool writeDirectory(const Documents& docs, const std::string& dir, Diagnostics* diag);

/// Checks everything the three scripts copy from the documents: every string
/// a line needs is present and a plain Tcl word, every zero-length degree of
/// freedom is known, and fiber sections have a usable wall thickness. One
/// error "file: JSON path: reason" per fault goes to *diag.
void checkDocuments(const Documents& docs, const SamModel& sam, Diagnostics* diag);

// ---- the model of the three scripts ---------------------------------------
/// What the three scripts are written from, read once from the documents
/// (readModel). Texts are copied as the documents give them (the document
/// checks have made sure each is a plain Tcl word); numbers read as 0 where
/// a member is missing.
struct Node {
  int tag = 0;
  std::vector<double> crd;
};
struct Fiber {
  std::string material;
  double y = 0.0;  ///< its "coord" along the wall length
  double area = 0.0;
};
/// A "FiberSection2d" (tag: its place among all sections, from 1) or a
/// "SectionAggregator" of the SAM "properties" "sections".
struct Section {
  enum class Kind { fiber, aggregator };
  Kind kind = Kind::fiber;
  std::size_t tag = 0;
  std::vector<Fiber> fibers;
  std::string name, material, dof, section;  ///< an aggregator's
};
/// A "ForceBeamColumn2d" or a "ZeroLength" of the SAM "geometry" "elements".
struct Element {
  enum class Kind { forceBeamColumn, zeroLength };
  Kind kind = Kind::forceBeamColumn;
  int tag = 0;
  int nodeI = 0, nodeJ = 0;
  std::vector<std::string> sections;  ///< a beam-column's, in order
  std::string transformation;         ///< its "crdTransformation"
  std::string material;               ///< a zero-length's first material
  std::string direction;              ///< its "-dir", "" for a dof that has none
};
/// One of the SAM "properties" "uniaxialMaterials" of a written type; values
/// in the order its line carries them.
struct Material {
  enum class Kind { concrete02, steel02, minMax, steel01, elastic };
  Kind kind = Kind::elastic;
  std::string name;
  std::string material;  ///< a MinMax's material
  std::vector<double> values;
};
struct Model {
  std::vector<Node> nodes;
  std::vector<Section> sections;
  std::vector<Element> elements;
  std::vector<Material> materials;
  double thickness = 0.0;     ///< of the first BIM wall section: the depth of the fibers
  int beamColumns = 0;        ///< the ForceBeamColumn2d elements: the driver's nElem
  double verticalLoad = 0.0;  ///< held constant on the top node
  double moment = 0.0;        ///< the top moment per unit of the lateral load
  std::vector<double> peaks;  ///< the displacements the cyclic loading turns at
};

// ---- readers ---------------------------------------------------------------
/// The model of the three scripts from the SAM model object and the BIM and
/// EVENT documents (any of them nullptr reads as empty).
Model readModel(const json_t* model, const json_t* bim, const json_t* event);
/// "thickness" of wall section index of the BIM document; 0 when there is none.
double readThickness(const json_t* bim, int index);
/// "length" of the first wall section of the BIM document.
double readWallLength(const json_t* bim);
/// The vertical load on the wall: the first scale of the first position of
/// the first load of the first event.
double readVerticalLoad(const json_t* event);
/// The top moment per unit of lateral load: the wall length times the first
/// scale of the second position of the second load of the first event.
double readMoment(const json_t* event, const json_t* bim);
/// Appends the turning points of the fourth time series of the first event.
void readPeaks(const json_t* event, std::vector<double>& peaks);

// ---- writers ---------------------------------------------------------------
/// Nodes, support, sections and elements of the model. False, with the line
/// begun, at a zero-length degree of freedom that has no direction (the
/// document checks keep that from happening in a run).
bool writeGeometry(std::ostream& out, const Model& model);
void writeMaterials(std::ostream& out, const Model& model);
void writeDriver(std::ostream& out, const Model& model);

/// The corners of the rectangular patch of one fiber: centred at y along the
/// wall length, of depth area / thickness, spanning the thickness from -t/2
/// to t/2. Units are those of the documents.
struct PatchCorners {
  double yI, zI, yJ, zJ;
};
PatchCorners patchCorners(double y, double area, double thickness);

/// The zeroLength direction of a degree-of-freedom name: "P" gives "1",
/// "Vy" "2", "Mz" "6"; anything else (nullptr included) gives nullptr.
const char* zeroLengthDirection(const char* dof);

}  // namespace beamcolumn

#endif
