// Walls: one wall between two column lines and two floors, and its mesh.
#ifndef WALLMESH_WALL_H
#define WALLMESH_WALL_H

#include <jansson.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Diagnostics;
class MeshContext;

/// The size of a meshed wall: the distance between its column lines and
/// between its floors.
struct WallExtent {
  double length = 0.0;
  double height = 0.0;
};

/// A wall of the BIM "walls" array. The mesh is plane: x along the wall
/// (plan x of its column lines), z up (floor elevation); plan y only tells
/// nodes apart and is not written.
class Wall {
 public:
  /// Reads the wall's BIM entry (lent): its column lines, floors and the
  /// section of its last segment.
  void readFromJSON(const json_t* entry, Diagnostics& diag);
  /// Meshes the wall into the mesh model of `mesh`: the materials its
  /// section names, then its grid (addGrid), then the section's checks of
  /// the meshed wall. True when the wall was meshed.
  bool addToMesh(MeshContext& mesh) const;
  /// Meshes the wall's grid: columns of boundary-element width at both ends (two
  /// each, of half the boundary-element length) with web columns between,
  /// element rows of equal height; elements column by column from the first
  /// column line, bottom to top; then the four corner entries of the node
  /// mapping. NW and NB name the web and the boundary-element material.
  /// False when the wall's grid makes no sense (reported) and nothing was
  /// added; true and the wall's size in `*extent` when it was meshed.
  bool addGrid(double boundaryElementLength, int32_t NW, int32_t NB, MeshContext& mesh, WallExtent* extent) const;

  std::string clineNames[2];  ///< first and second column-line name
  std::string floorNames[2];  ///< first and second floor name
  std::string sectionName;    ///< the "section" of the last "segment" entry
  std::size_t segments = 0;   ///< entries of its "segment" array
  std::string name;           ///< the wall's BIM name, for messages
  std::string path;           ///< JSON path of the wall's BIM entry, for messages
  std::size_t index = 0;      ///< its place in the BIM "walls" array

 private:
  /// Reports the wall's section that the document does not have.
  void sectionNotFound(MeshContext& mesh) const;
  /// The elevation of floor `k` (0 or 1) of the wall; 0.0 and reported when
  /// the layout has no such floor, and `*located` then false.
  double floorAt(int k, MeshContext& mesh, bool* located) const;
  /// The plan location of column line `k`, as floorAt.
  std::vector<double> clineAt(int k, MeshContext& mesh, bool* located) const;
};

#endif
