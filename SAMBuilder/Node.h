// Mesh nodes and the store that merges coincident nodes across all walls.
#ifndef WALLMESH_NODE_H
#define WALLMESH_NODE_H

#include <cstdint>
#include <vector>

/// A mesh node: its SAM name and its position (plan x, plan y, elevation z).
class Node {
 public:
  Node(int tagValue, double xValue, double yValue, double zValue);

  int32_t tag;
  double x;
  double y;
  double z;
};

/// Every node created in a run, in creation order, with a search for the
/// node at a position. A node matches a position when its x, y and z each
/// differ from the asked ones by less than the tolerance (absolute, strict);
/// among several matches the last created is the answer.
///
/// The search looks only at the nodes of the grid cells that the tolerance
/// box around the position touches. Cells are cubes of edge kCellSize,
/// indexed by floor(coordinate / kCellSize): since that index never
/// decreases as the coordinate grows, every node within the tolerance lies
/// in a cell between the cells of (c - tol) and (c + tol) on each axis.
class NodeStore {
 public:
  explicit NodeStore(double tolerance);

  /// Index into nodes() of the last created node matching (x, y, z), or -1.
  int64_t find(double x, double y, double z) const;
  /// Appends a node; its tag must exceed every tag stored before.
  void add(const Node& node);
  const std::vector<Node>& nodes() const { return theNodes; }
  void clear();

  /// Edge of a grid cell: larger than the tolerance, so that a search
  /// touches one cell per axis but near a cell border, and small against
  /// any element size a wall mesh has.
  static constexpr double kCellSize = 1e-5;

 private:
  struct Cell {
    int64_t kx, ky, kz;
    int32_t head;  // index of the newest node in the cell, -1 when the slot is free
  };
  static int64_t cellIndex(double coordinate);
  std::size_t slotOf(int64_t kx, int64_t ky, int64_t kz) const;
  void grow();

  double tol;
  std::vector<Node> theNodes;
  std::vector<int32_t> nextInCell;  // per node: the next older node of its cell, or -1
  std::vector<Cell> cells;          // open addressing, size a power of two
  std::size_t usedCells = 0;
};

#endif
