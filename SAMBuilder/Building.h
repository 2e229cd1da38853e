// The building that a BIM document describes, as wallmesh reads it: its
// named materials, wall sections, walls, floors and column lines.
#ifndef WALLMESH_BUILDING_H
#define WALLMESH_BUILDING_H

#include "Material.h"
#include "Wall.h"
#include "WallSection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// Every map orders its names byte-wise; of two entries with one name the
/// first read is kept. The order of `walls` is the order of meshing, and
/// so decides the names of nodes and elements.
struct Building {
  int32_t numStories = 0;    ///< "GeneralInformation" "stories"
  double volume = 0.0;       ///< "GeneralInformation" "volume"
  bool volumeGiven = false;  ///< true when "volume" is a number
  /// True when "StructuralInformation" is of the type that is meshed.
  bool wallStructure = false;
  std::map<std::string, std::unique_ptr<Material>> materials;
  /// The type of each material left out for its unknown type, by name.
  std::map<std::string, std::string> skippedMaterials;
  std::map<std::string, std::unique_ptr<WallSection>> wallSections;
  std::map<std::string, std::unique_ptr<Wall>> walls;
  std::map<std::string, double> floors;               ///< elevation by floor name
  std::map<std::string, std::vector<double>> clines;  ///< plan [x, y] by column-line name
};

#endif
