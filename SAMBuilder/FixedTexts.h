// The fixed texts of wallmesh's older messages, in one place. Scripts of
// earlier studies look for them, and the golden tests
// (tests/wallmesh/data/golden/*/stdout and stderr) hold them byte for byte,
// odd spellings and trailing blanks included: change none of them.
#ifndef WALLMESH_FIXEDTEXTS_H
#define WALLMESH_FIXEDTEXTS_H

#include <string>

namespace fixedtext {

/// Standard output: a wrong command line (exit status 2), and the first line of --help.
constexpr const char* kUsage = "ERROR: correct usage: wallmesh fileNameBIM fileNameSAM nL nH beta An Ap Bn ";
/// Standard output: the SAM document is written.
constexpr const char* kSuccess = "SAM file created successfully. ";

// Standard error, each followed by a name or type and the line end.
constexpr const char* kUnknownMaterialType = "unknown material type: ";
constexpr const char* kUnknownSectionType = "unknown wall section type: ";
/// A material or a wall section that the name finds nothing for.
constexpr const char* kMaterialNotFound = "ConcreteShearWall = material not found: ";
/// A floor or a column line that the name finds nothing for.
constexpr const char* kFloorNotFound = "ConcreteShearWall = floor not found: ";
constexpr const char* kLongRebarNotFound = "ConcreteRectangularWallSection: long reinf mat not found: ";
constexpr const char* kTransverseBoundaryRebarNotFound =
    "ConcreteRectangularWallSection: transverse boundary elem reinf mat not found: ";

// Standard error, whole lines.
constexpr const char* kMoreThanOneSegment = "CANNOT HABDLE MORE THAN 1 WALL SEGMENT .. UISNG LAST ALL WAY UP";
constexpr const char* kZeroLengthOrHeight = "ERROR Wall : has 0 length or height";

}  // namespace fixedtext

#endif
