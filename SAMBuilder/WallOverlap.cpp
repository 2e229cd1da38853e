#include "WallOverlap.h"

#include <algorithm>
#include <numeric>

namespace {
/// The length that [a0, a1] and [b0, b1] share (negative when apart).
double shared(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); }
}  // namespace

std::vector<WallOverlap> findOverlaps(const std::vector<WallSpan>& spans, std::size_t* compared) {
  std::vector<std::size_t> byStart(spans.size());
  std::iota(byStart.begin(), byStart.end(), std::size_t{0});
  std::stable_sort(byStart.begin(), byStart.end(),
                   [&spans](std::size_t a, std::size_t b) { return spans[a].x0 < spans[b].x0; });
  std::vector<WallOverlap> found;
  std::size_t comparisons = 0;
  // The walls met so far whose x range reaches past the current start by
  // more than the tolerance: only they can overlap this wall or any later.
  std::vector<std::size_t> open;
  for (std::size_t current : byStart) {
    const WallSpan& span = spans[current];
    open.erase(std::remove_if(open.begin(), open.end(),
                              [&](std::size_t k) { return !(spans[k].x1 - span.x0 > kOverlapTolerance); }),
               open.end());
    for (std::size_t other : open) {
      ++comparisons;
      const WallSpan& before = spans[other];
      if (shared(before.x0, before.x1, span.x0, span.x1) > kOverlapTolerance &&
          shared(before.z0, before.z1, span.z0, span.z1) > kOverlapTolerance) {
        const bool otherFirst = before.order < span.order || (before.order == span.order && other < current);
        found.push_back(otherFirst ? WallOverlap{other, current} : WallOverlap{current, other});
      }
    }
    open.push_back(current);
  }
  std::sort(found.begin(), found.end(), [&spans](const WallOverlap& a, const WallOverlap& b) {
    if (spans[a.later].order != spans[b.later].order) return spans[a.later].order < spans[b.later].order;
    if (spans[a.earlier].order != spans[b.earlier].order) return spans[a.earlier].order < spans[b.earlier].order;
    return a.later != b.later ? a.later < b.later : a.earlier < b.earlier;
  });
  if (compared != nullptr) *compared = comparisons;
  return found;
}
