// Hunt-and-fill on stand-in records: a record whose runs collapse at and
// above a known intensity, its drift rising with the intensity below it.
// The hunt's levels, the bracket closing on the collapse intensity, the
// fill of the widest gaps, the budget of runs, a numerical failure
// stepping as a collapse, and a run started again where it was.
#include <gtest/gtest.h>

#include <cmath>

#include "HuntFill.h"

namespace {

// Runs the record until hunt-and-fill is done: below `collapse` it stands
// with drift 0.02 x, at and above it the run's outcome is `above`.
std::vector<::Run> runAll(const HuntFill& p, double collapse, Outcome above = Outcome::Collapsed) {
  std::vector<::Run> runs;
  for (int guard = 0; guard < 1000; ++guard) {
    const std::optional<double> x = nextIntensity(runs, p);
    if (!x) break;
    Run r;
    r.intensity = *x;
    r.outcome = *x >= collapse ? above : Outcome::Stood;
    r.peakDrift = r.outcome == Outcome::Failed ? 0.01 : 0.02 * *x * (r.outcome == Outcome::Collapsed ? 10 : 1);
    runs.push_back(r);
  }
  return runs;
}

std::vector<double> intensities(const std::vector<::Run>& runs) {
  std::vector<double> x;
  for (const Run& r : runs) x.push_back(r.intensity);
  return x;
}

void expectLevels(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << ", run " << i + 1;
}

}  // namespace

TEST(WallidaHuntFill, HuntBracketAndFillOfAKnownRecord) {
  // Step 0.1 growing by 0.05: 0.1, 0.2, 0.35, 0.55, 0.8 (collapses, 0.737).
  // Bisection between 0.55 and 0.8 until within 0.02: 0.675 stands, 0.7375
  // collapses, 0.70625 and 0.721875 stand (0.015625 apart). The fill then
  // halves the widest gaps below: 0.35-0.55, 0.2-0.35, 0.55-0.675.
  HuntFill p;
  p.tolerance = 0.02;
  const std::vector<::Run> runs = runAll(p, 0.737);
  expectLevels(intensities(runs), {0.1, 0.2, 0.35, 0.55, 0.8, 0.675, 0.7375, 0.70625, 0.721875, 0.45, 0.275, 0.6125},
               "12 runs");
  const Bracket b = bracketOf(runs);
  EXPECT_TRUE(b.collapsed);
  EXPECT_LT(b.stood, 0.737);
  EXPECT_GE(b.lowest, 0.737);
  EXPECT_LE(b.lowest - b.stood, p.tolerance);
}

TEST(WallidaHuntFill, TheBracketClosesOnTheCollapseIntensity) {
  // Records collapsing anywhere from below the first level to far up: the
  // budget is kept, the bracket holds the collapse intensity and is
  // within the tolerance when the budget allows it.
  for (double collapse : {0.05, 0.1, 0.333, 0.8, 1.234, 2.5}) {
    for (std::size_t budget : {8u, 12u, 30u}) {
      HuntFill p;
      p.runs = budget;
      p.tolerance = 0.01;
      const std::vector<::Run> runs = runAll(p, collapse);
      EXPECT_LE(runs.size(), budget) << collapse;
      const Bracket b = bracketOf(runs);
      if (!b.collapsed) {
        // The hunt ran out of runs below the collapse.
        EXPECT_EQ(runs.size(), budget) << collapse;
        EXPECT_LT(runs.back().intensity, collapse) << collapse;
        continue;
      }
      EXPECT_LT(b.stood, collapse) << collapse;
      EXPECT_GE(b.lowest, collapse) << collapse;
      if (budget == 30) {
        EXPECT_LE(b.lowest - b.stood, p.tolerance) << collapse;
      }
    }
  }
}

TEST(WallidaHuntFill, ANumericalFailureStepsAsACollapse) {
  HuntFill p;
  p.tolerance = 0.02;
  const std::vector<::Run> failed = runAll(p, 0.737, Outcome::Failed);
  const std::vector<::Run> collapsed = runAll(p, 0.737);
  expectLevels(intensities(failed), intensities(collapsed), "the same levels");
  EXPECT_EQ(failed[4].outcome, Outcome::Failed);
}

TEST(WallidaHuntFill, TheRunsSoFarAreAllItNeeds) {
  // Stopped after any run and started again from the runs done, the
  // levels are those of one go; their order does not matter.
  HuntFill p;
  const std::vector<::Run> whole = runAll(p, 0.9);
  for (std::size_t k = 1; k < whole.size(); ++k) {
    std::vector<::Run> done(whole.begin(), whole.begin() + static_cast<long>(k));
    std::reverse(done.begin(), done.end());
    const std::optional<double> x = nextIntensity(done, p);
    ASSERT_TRUE(x) << k;
    EXPECT_NEAR(*x, whole[k].intensity, 1e-12) << k;
  }
  EXPECT_FALSE(nextIntensity(whole, p));
  // A level read back from its 10-digit text is the same hunt level.
  std::vector<::Run> rounded = {
      {0.1, Outcome::Stood, 0.001}, {0.2, Outcome::Stood, 0.002}, {0.3500000001, Outcome::Stood, 0.003}};
  EXPECT_NEAR(*nextIntensity(rounded, p), 0.55, 1e-12);
}

TEST(WallidaHuntFill, WhenTheRecordIsDone) {
  HuntFill p;
  p.runs = 3;
  // The budget, in the hunt.
  EXPECT_FALSE(nextIntensity({{0.1, Outcome::Stood, 0}, {0.2, Outcome::Stood, 0}, {0.35, Outcome::Stood, 0}}, p));
  // A bracket within the tolerance and no gap below wider than it.
  p.runs = 50;
  p.tolerance = 0.2;
  EXPECT_FALSE(nextIntensity({{0.1, Outcome::Stood, 0}, {0.2, Outcome::Stood, 0}, {0.35, Outcome::Collapsed, 0.3}}, p));
  // A collapse at the first level: bisected down towards 0.
  p.tolerance = 0.01;
  EXPECT_NEAR(*nextIntensity({{0.1, Outcome::Collapsed, 0.3}}, p), 0.05, 1e-15);
  // A run that stood above the lowest collapse does not move the bracket.
  const Bracket b = bracketOf({{0.2, Outcome::Stood, 0}, {0.4, Outcome::Collapsed, 0.3}, {0.6, Outcome::Stood, 0}});
  EXPECT_EQ(b.stood, 0.2);
  EXPECT_EQ(b.lowest, 0.4);
}

TEST(WallidaHuntFill, HuntLevels) {
  HuntFill p;
  p.first = 0.25;
  p.step = 0.5;
  p.growth = 0.25;
  expectLevels(huntLevels(p, 2.0), {0.25, 0.75, 1.5, 2.5}, "step 0.5 growing by 0.25");
  p.growth = 0.0;
  expectLevels(huntLevels(p, 1.0), {0.25, 0.75, 1.25}, "a constant step");
}
