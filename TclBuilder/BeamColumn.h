#ifndef WALLSCRIPT_BEAMCOLUMN_H
#define WALLSCRIPT_BEAMCOLUMN_H

// The beam-column run of wallscript: the output directory with
// staticFiles/modelGeometry.tcl, staticFiles/modelMaterial.tcl and
// wallDriver.tcl. The readers take single numbers out of the documents; the
// writers (BeamColumn.cpp) and the document checks (BeamColumnChecks.cpp)
// read only the documents they are given.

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

// ---- readers ---------------------------------------------------------------
/// "thickness" of wall section index of the BIM document; 0 when there is none.
double getThickness(const json_t* bim, int index);
/// "length" of the first wall section of the BIM document.
double getWallLength(const json_t* bim);
/// The first scale of the first position of the first load of the first event.
double getVerticalLoad(const json_t* event);
/// The wall length times the first scale of the second position of the second load.
double getMoment(const json_t* event, const json_t* bim);
/// Appends the turning points of the fourth time series of the first event.
void getPeaks(const json_t* event, std::vector<double>& peaks);

// ---- writers ---------------------------------------------------------------
/// Nodes, support, sections and elements of the model. False, with the line
/// begun, at a zero-length degree of freedom that has no direction (the
/// document checks keep that from happening in a run).
bool cookGeometry(std::ostream& out, const json_t* model, const json_t* bim);
void cookMaterial(std::ostream& out, const json_t* model);
void cookDriver(std::ostream& out, const json_t* model, const json_t* bim, const json_t* event);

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
