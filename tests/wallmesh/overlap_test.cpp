// The search for walls over each other in the plane of the mesh: the sweep
// finds what comparing every pair finds, in the same order, and compares
// only walls whose x ranges overlap.
#include "WallOverlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

Pairs pairsOf(const std::vector<WallOverlap>& found) {
  Pairs pairs;
  for (const WallOverlap& overlap : found) pairs.emplace_back(overlap.earlier, overlap.later);
  return pairs;
}

/// Every pair compared, in the order the warnings are written.
Pairs everyPair(const std::vector<WallSpan>& spans) {
  std::vector<std::size_t> byOrder(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) byOrder[spans[i].order] = i;
  Pairs pairs;
  for (std::size_t later = 0; later < spans.size(); ++later) {
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const WallSpan& a = spans[byOrder[earlier]];
      const WallSpan& b = spans[byOrder[later]];
      const double x = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
      const double z = std::min(a.z1, b.z1) - std::max(a.z0, b.z0);
      if (x > kOverlapTolerance && z > kOverlapTolerance) pairs.emplace_back(byOrder[earlier], byOrder[later]);
    }
  }
  return pairs;
}

WallSpan span(double x0, double x1, double z0, double z1, std::size_t order) {
  WallSpan s;
  s.x0 = x0;
  s.x1 = x1;
  s.z0 = z0;
  s.z1 = z1;
  s.order = order;
  return s;
}

TEST(WallOverlap, SweepFindsWhatEveryPairFinds) {
  // Column lines and floors on a coarse grid, so that many walls share an
  // end, a floor or a corner, and some lie exactly over each other; a few
  // reach past the grid by less than the tolerance, or by more.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> grid(0, 8);
  std::uniform_int_distribution<int> off(0, 5);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<WallSpan> spans;
    const std::size_t count = 150;
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    while (spans.size() < count) {
      const int a = grid(random), b = grid(random), c = grid(random), d = grid(random);
      if (a == b || c == d) continue;
      const double nudge = off(random) == 0 ? 5e-7 : off(random) == 0 ? 5e-6 : 0.0;
      spans.push_back(span(std::min(a, b) * 120.0 - nudge, std::max(a, b) * 120.0, std::min(c, d) * 144.0,
                           std::max(c, d) * 144.0 + nudge, order[spans.size()]));
    }
    std::size_t compared = 0;
    const Pairs found = pairsOf(findOverlaps(spans, &compared));
    EXPECT_EQ(everyPair(spans), found);
    EXPECT_FALSE(found.empty());
    EXPECT_LT(compared, count * (count - 1) / 2);
  }
}

TEST(WallOverlap, WallsSideBySideAreNotCompared) {
  // 10,000 walls in one line, each from the end of the one before, listed
  // from both ends towards the middle: no pair is compared.
  const std::size_t count = 10000;
  std::vector<WallSpan> spans;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = i % 2 == 0 ? i / 2 : count - 1 - i / 2;
    spans.push_back(span(at * 240.0, (at + 1) * 240.0, 0.0, 144.0, i));
  }
  std::size_t compared = 1;
  EXPECT_TRUE(findOverlaps(spans, &compared).empty());
  EXPECT_EQ(0u, compared);

  // Each over half of the next: every neighbour pair, compared only with it.
  for (std::size_t i = 0; i < count; ++i) spans[i] = span(i * 120.0, i * 120.0 + 240.0, 0.0, 144.0, count - 1 - i);
  const std::vector<WallOverlap> found = findOverlaps(spans, &compared);
  EXPECT_EQ(count - 1, compared);
  ASSERT_EQ(count - 1, found.size());
  // The later wall of each pair is the one of the greater order, listed from the first order on.
  EXPECT_EQ(count - 1, found.front().earlier);
  EXPECT_EQ(count - 2, found.front().later);
  EXPECT_EQ(1u, found.back().earlier);
  EXPECT_EQ(0u, found.back().later);
}

}  // namespace
