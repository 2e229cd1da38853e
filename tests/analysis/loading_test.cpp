// Continuum jobs in OpenSees that show what the recorder files mean: a
// three-story, three-bay wall line with a fixed base, gravity at the roof
// corners and a path of roof displacements (data/jobs/*). Each EDP records,
// in this order: the mean lateral displacement of floors 1, 2 and 3, the
// base reactions in dof 1 and in dof 2, the roof reactions in dof 1, and the
// vertical displacement of the roof corner at column line 4.

#include <cmath>

#include "AnalysisSupport.h"

namespace {

using analysis::Matrix;
using analysis::Outcome;
using analysis::Recorder;

// Gravity on the roof corners and the self-weight of the walls (150 lb/ft3).
constexpr double roofLoad = 4 * 100.0;
constexpr double wallVolume = 360.0 * 360.0 * 12.0;
constexpr double selfWeight = wallVolume * 8.60913559e-05;

const std::vector<double> cyclicPath = {0, 0.05, 0.1, 0.05, 0, -0.05, -0.1, -0.05, 0};

analysis::Job job(const std::string& name) {
  return {name, analysis::data("jobs/" + name), {"2", "0", "0.6", "2.0", "0.5", "0.75"}};
}

// The recorder files of one event as the manifest lists them, read back.
struct Recorded {
  std::vector<Recorder> recorders;
  std::vector<Matrix> files;
};

Recorded readEvent(const analysis::WorkDir& work, std::size_t event) {
  Recorded r;
  r.recorders = analysis::readManifest(work / "model.tcl.recorders.json", event);
  for (const Recorder& rec : r.recorders) r.files.push_back(analysis::readMatrix(work / rec.file));
  return r;
}

// The number of SAM nodes at an elevation.
std::size_t nodesAtElevation(const std::string& sam, double y) {
  analysis::Json doc = analysis::loadJson(sam);
  const json_t* nodes =
      analysis::at(analysis::at(analysis::at(doc.get(), "Structural Analysis Model"), "geometry"), "nodes");
  std::size_t count = 0;
  for (std::size_t i = 0; i < json_array_size(nodes); ++i)
    if (std::fabs(analysis::number(analysis::at(analysis::at(analysis::at(nodes, i), "crd"), 1)) - y) < 1e-6) ++count;
  return count;
}

// Every check of a converged event whose roof follows path.
void expectEventFollows(const Recorded& r, const std::vector<double>& path, const std::string& sam) {
  ASSERT_EQ(r.recorders.size(), 7u);
  const std::size_t steps = path.size() - 1;
  for (std::size_t k = 0; k < r.files.size(); ++k) {
    SCOPED_TRACE(r.recorders[k].file);
    ASSERT_TRUE(r.files[k].error.empty()) << r.files[k].error;
    // One row per path point after the first, one column per recorded node.
    ASSERT_EQ(r.files[k].rows.size(), steps);
    EXPECT_EQ(r.files[k].rows[0].size(), r.recorders[k].nodes.size());
  }
  // Each floor recorder holds exactly its floor's nodes, all column lines.
  for (int floor = 1; floor <= 3; ++floor)
    EXPECT_EQ(r.recorders[floor - 1].nodes.size(), nodesAtElevation(sam, 120.0 * floor)) << "floor " << floor;
  EXPECT_EQ(r.recorders[3].nodes.size(), nodesAtElevation(sam, 0.0));
  EXPECT_EQ(r.recorders[4].dof, 2);
  EXPECT_EQ(r.recorders[6].nodes.size(), 1u);
  EXPECT_EQ(r.recorders[6].dof, 2);
  for (std::size_t i = 0; i < steps; ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    // Step i imposes point i of the path, each point once, the last included.
    EXPECT_NEAR(r.files[2].rowMean(i), path[i + 1], 1e-6);
    // The base shear balances the force that holds the roof on its path.
    const double baseShear = r.files[3].rowSum(i);
    const double roofForce = r.files[5].rowSum(i);
    EXPECT_NEAR(baseShear + roofForce, 0.0, 1e-3 * std::max(1.0, std::fabs(baseShear)));
    // The vertical base reaction carries the roof load and the self-weight.
    EXPECT_NEAR(r.files[4].rowSum(i), roofLoad + selfWeight, 1e-3 * (roofLoad + selfWeight));
    // Where the path is back at zero the roof corner sits where gravity put it: lower.
    if (path[i + 1] == 0.0) {
      EXPECT_LT(r.files[6].rows[i][0], 0.0);
    }
  }
  // Lower floors move less than the roof, in the same direction.
  const std::size_t peak = 1;  // the first peak of both paths is at step 2
  EXPECT_GT(std::fabs(r.files[2].rowMean(peak)), std::fabs(r.files[1].rowMean(peak)));
  EXPECT_GT(std::fabs(r.files[1].rowMean(peak)), std::fabs(r.files[0].rowMean(peak)));
  EXPECT_GT(r.files[0].rowMean(peak) * path[peak + 1], 0.0);
}

}  // namespace

TEST(Loading, CyclicPathWithASmallTimeStepIsFollowedPointByPoint) {
  // dt 0.02: a loop that stepped the time by 1 would leave the path after
  // its first point.
  ANALYSIS_NEED_OPENSEES();
  analysis::WorkDir work("cyclic");
  const Outcome outcome = runContinuumJob(job("cyclic"), work);
  ASSERT_TRUE(outcome.succeeded()) << outcome.describe();
  const std::string log = outcome.of("OpenSees").err;
  EXPECT_NE(log.find("gravity is done."), std::string::npos);
  EXPECT_NE(log.find("cyclic is done."), std::string::npos);
  EXPECT_EQ(log.find("failed to converge at step"), std::string::npos);
  expectEventFollows(readEvent(work, 0), cyclicPath, work / "sam.json");
}

TEST(Loading, MonotonicPushEndsOnItsLastPoint) {
  // A path is 0 past its end: a last step there would unload the wall.
  ANALYSIS_NEED_OPENSEES();
  analysis::WorkDir work("push");
  const Outcome outcome = runContinuumJob(job("push"), work);
  ASSERT_TRUE(outcome.succeeded()) << outcome.describe();
  const std::vector<double> path = {0, 0.04, 0.08, 0.12, 0.16};
  const Recorded r = readEvent(work, 0);
  expectEventFollows(r, path, work / "sam.json");
  ASSERT_EQ(r.files[3].rows.size(), 4u);
  // The base shear grows with the push (reactions oppose it) up to the end.
  EXPECT_LT(r.files[3].rowSum(0), 0.0);
  EXPECT_LT(r.files[3].rowSum(3), 0.5 * r.files[3].rowSum(0));
}

TEST(Loading, TwoEventsEachStartFromTheUnloadedModel) {
  // The same loading twice: the second event, analysed after the first, gives
  // the first one's results in files of its own.
  ANALYSIS_NEED_OPENSEES();
  analysis::WorkDir work("two_events");
  const Outcome outcome = runContinuumJob(job("two_events"), work);
  ASSERT_TRUE(outcome.succeeded()) << outcome.describe();
  const Recorded first = readEvent(work, 0);
  const Recorded second = readEvent(work, 1);
  expectEventFollows(first, cyclicPath, work / "sam.json");
  expectEventFollows(second, cyclicPath, work / "sam.json");
  ASSERT_EQ(first.files.size(), second.files.size());
  for (std::size_t k = 0; k < first.files.size(); ++k) {
    EXPECT_NE(first.recorders[k].file, second.recorders[k].file);
    for (std::size_t i = 0; i < first.files[k].rows.size(); ++i)
      for (std::size_t c = 0; c < first.files[k].rows[i].size(); ++c)
        EXPECT_NEAR(first.files[k].rows[i][c], second.files[k].rows[i][c],
                    1e-6 * std::max(1.0, std::fabs(first.files[k].rows[i][c])))
            << first.recorders[k].file << " row " << i << " column " << c;
  }
}

TEST(Loading, FailuresAreReportedAndEndTheRunWithStatusOne) {
  ANALYSIS_NEED_OPENSEES();
  struct Case {
    const char* job;
    const char* line;  // the failure line the script prints
    std::size_t rows;  // rows each recorder holds
  };
  const Case cases[] = {
      // 20,000 kip on each roof corner crushes the wall: no loading at all
      // (far larger loads find a crushed state that the ladder balances).
      {"gravity_fails", "gravity analysis failed to converge at step 1 of 1", 0},
      // A jump of 60 in at step 2: step 1 is recorded, then the loading stops.
      {"loading_fails", "analysis failed to converge at step 2 of 3", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    analysis::WorkDir work(c.job);
    const Outcome outcome = runContinuumJob(job(c.job), work);
    const analysis::Process& run = outcome.of("OpenSees");
    ASSERT_TRUE(run.started && !run.timedOut && run.signal == 0) << outcome.describe();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cyclic is done."), std::string::npos);
    const Recorded r = readEvent(work, 0);
    ASSERT_EQ(r.files.size(), 7u);
    for (const Matrix& m : r.files) EXPECT_EQ(m.rows.size(), c.rows);
  }
}
