#ifndef WALLSCRIPT_FLOORTIES_H
#define WALLSCRIPT_FLOORTIES_H

// Floors that tie the walls of a building. Walls that share no node are
// parts of the mesh that nothing joins; a rigid floor diaphragm makes them
// move together horizontally at every floor above the base. At each floor
// one node of every part, that of its first node-mapping entry there, is
// tied in dof 1 to the first part's: within a part the wall's own elements
// carry the floor, so each wall keeps its own stiffness.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "ContinuumModel.h"
#include "EventModel.h"
#include "Locations.h"

/// The parts of a mesh: nodes joined by elements, numbered by the order of
/// their first element.
struct MeshParts {
  std::unordered_map<int, std::size_t> partOf;  ///< node tag to its part
  std::size_t count = 0;

  /// The part of a node, or count when no element holds it.
  std::size_t of(int node) const {
    const auto found = partOf.find(node);
    return found == partOf.end() ? count : found->second;
  }
};

/// The parts of the model's mesh.
MeshParts meshParts(const ContinuumModel& model);

/// The ties of every floor above 0 at which more than one part has a
/// mapped node, floor by floor upwards, in mapping order within a floor.
std::vector<FloorTie> floorTies(const MeshParts& parts, const std::vector<MappedNode>& mapping);

#endif
