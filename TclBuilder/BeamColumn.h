#ifndef TCLBUILDER_BEAMCOLUMN_H
#define TCLBUILDER_BEAMCOLUMN_H

// Pieces of the beam-column run that the script writers (BeamColumn.cpp)
// and the document checks (BeamColumnChecks.cpp) share.

#include <jansson.h>

#include <string>
#include <vector>

namespace beamcolumn {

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

/// Where the documents of a run are and what to call them in messages.
struct Documents {
  const json_t* model = nullptr;  ///< the SAM model object (borrowed)
  std::string samFile;            ///< SAM document path
  std::string modelKey;           ///< member of the SAM document that holds the model
  const json_t* bim = nullptr;    ///< the parsed BIM document, or nullptr (borrowed)
  std::string bimFile;            ///< BIM document path
};

/// Checks everything the three scripts copy from the documents: every string
/// a line needs is present and a plain Tcl word, every zero-length degree of
/// freedom is known, and fiber sections have a usable wall thickness.
/// Appends one "file: JSON path: reason" message per fault to errors.
void checkDocuments(const Documents& docs, std::vector<std::string>& errors);

}  // namespace beamcolumn

#endif
