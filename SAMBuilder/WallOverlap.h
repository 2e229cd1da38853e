// Walls that lie over each other in the plane of the mesh. The mesh has one
// plane (x along the walls, z up), so two walls whose x ranges and
// elevation ranges both overlap are meshed over each other, whatever the
// plan y of their column lines. Walls that only touch (a shared column
// line, a shared floor, a corner) do not overlap.
#ifndef WALLMESH_WALLOVERLAP_H
#define WALLMESH_WALLOVERLAP_H

#include <cstddef>
#include <vector>

/// Two ranges overlap when they share more than this length.
constexpr double kOverlapTolerance = 1e-6;

/// Where a meshed wall lies: plan x from x0 to x1, elevation from z0 to z1
/// (each x0 <= x1, z0 <= z1), its column lines at plan y; `order` is its
/// place in the document, which decides the earlier wall of a pair.
struct WallSpan {
  double x0 = 0.0, x1 = 0.0;
  double z0 = 0.0, z1 = 0.0;
  double y = 0.0;
  std::size_t order = 0;
};

/// Two overlapping walls, as indices into the spans searched: `earlier`
/// comes first in the document.
struct WallOverlap {
  std::size_t earlier = 0;
  std::size_t later = 0;
};

/// Every pair of `spans` whose x ranges and elevation ranges both overlap by
/// more than kOverlapTolerance, once, ordered by the later wall's and then
/// the earlier wall's order. A sweep along x: only walls whose x ranges
/// overlap are compared, so walls side by side cost n log n. When
/// `compared` is given it receives how many pairs were compared.
std::vector<WallOverlap> findOverlaps(const std::vector<WallSpan>& spans, std::size_t* compared = nullptr);

#endif
