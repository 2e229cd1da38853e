#ifndef WALLVIEW_WALLNAMES_H
#define WALLVIEW_WALLNAMES_H

// The wall names of a BIM document, placed on the model. The SAM document
// holds no names: wallmesh writes each wall of the BIM document
// (StructuralInformation.geometry.walls) as four node-mapping entries, one
// per corner, numbered by the leading integers of the wall's column-line
// and floor names. The corners are found back through those entries.

#include <jansson.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "SamModel.h"

struct WallName {
  std::string name;
  /// Node indices of the corners: first column line at the bottom and the
  /// top floor, then the second column line at the bottom and the top.
  int corners[4] = {-1, -1, -1, -1};
};

struct WallNames {
  std::vector<WallName> walls;  // in the order of the BIM document
  std::size_t listed = 0;       // walls the BIM document lists, placed or not
};

/// Reads the walls of a parsed BIM document and finds their corners in the
/// model's node mapping. A document without a list of walls is an error; a
/// wall that cannot be placed is left out with a warning.
void readWallNames(const SamModel& model, const json_t* bim, const std::string& file, WallNames& names,
                   Diagnostics& diag);

#endif
