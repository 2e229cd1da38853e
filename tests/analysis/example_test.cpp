// The example building (examples/building) as scripts/example.sh runs it,
// in OpenSees: gravity and every loading step converge, none on the loose
// test, the recorder files follow the roof path and balance the gravity
// load at every row, the step log says so, and wallresults turns
// them into the values they hold: its histories are the recorder files
// summed or averaged, the vertical base reaction is the gravity load, and
// the first steps of the hysteresis follow the elastic stiffness of the
// wall.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "AnalysisSupport.h"

namespace {

using analysis::at;
using analysis::number;

// The roof path of the example's event: values of its "PathValue" series.
std::vector<double> examplePath() {
  analysis::Json doc = analysis::loadJson(analysis::example("building/event.json"));
  const json_t* values =
      at(at(at(at(at(doc.get(), "Events"), std::size_t{0}), "timeSeries"), std::size_t{0}), "values");
  std::vector<double> path;
  for (std::size_t i = 0; i < json_array_size(values); ++i) path.push_back(number(at(at(values, i), std::size_t{0})));
  return path;
}

}  // namespace

TEST(ExampleBuilding, EveryStepConvergesAndTheRecordersFollowTheLoading) {
  ANALYSIS_NEED_OPENSEES();
  analysis::WorkDir work("example");
  const analysis::Job job{"example", analysis::example("building"), {"4", "0", "0.6", "2.0", "0.5", "0.75"}};
  const analysis::Outcome outcome = runContinuumJob(job, work);
  ASSERT_TRUE(outcome.succeeded()) << outcome.describe();
  const analysis::Process& run = outcome.of("OpenSees");
  EXPECT_NE(run.err.find("gravity is done."), std::string::npos);
  EXPECT_NE(run.err.find("cyclic is done."), std::string::npos);
  EXPECT_EQ(run.err.find("failed to converge at step"), std::string::npos);

  const std::vector<double> path = examplePath();
  const std::vector<analysis::Recorder> recorders = analysis::readManifest(work / "model.tcl.recorders.json");
  // Floors 1 to 3 in dof 1, the base in dof 1, the base in dof 2.
  ASSERT_EQ(recorders.size(), 5u);
  std::vector<analysis::Matrix> files;
  for (const analysis::Recorder& r : recorders) {
    files.push_back(analysis::readMatrix(work / r.file));
    ASSERT_TRUE(files.back().error.empty()) << files.back().error;
    ASSERT_EQ(files.back().size(), path.size() - 1) << r.file;
    EXPECT_EQ(files.back().columns(), r.nodes.size()) << r.file;
  }
  // The step log: every step converged, none on the loose test.
  const analysis::StepLog log = analysis::readStepLog(work / "steps.0.log");
  ASSERT_EQ(log.error, "");
  ASSERT_EQ(log.how.size(), path.size() - 1);
  EXPECT_TRUE(log.ended);
  EXPECT_EQ(log.count("loose"), 0u);
  EXPECT_EQ(log.count("failed"), 0u);
  // Most steps converge at the first try.
  EXPECT_LT(log.count("ladder"), path.size() / 10);
  // 720 kip along the roof and the self-weight of the walls' volume, in
  // balance with the base at every row.
  const double gravity = 720.0 + 240.0 * 360.0 * 12.0 * 8.60913559e-05;
  double peakShear = 0.0, peakRoof = 0.0, worst = 0.0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    EXPECT_NEAR(files[2].rowMean(i), path[i + 1], 1e-6) << "step " << i + 1;
    EXPECT_NEAR(files[4].rowSum(i), gravity, 1e-3 * gravity) << "step " << i + 1 << " (" << log.how[i] << ")";
    worst = std::max(worst, std::fabs(files[4].rowSum(i) - gravity) / gravity);
    if (std::fabs(files[3].rowSum(i)) > std::fabs(peakShear)) peakShear = files[3].rowSum(i);
    if (std::fabs(files[2].rowMean(i)) > std::fabs(peakRoof)) peakRoof = files[2].rowMean(i);
  }
  std::printf(
      "example building: OpenSees %.1f s, %zu loading steps (%zu first try, %zu ladder, %zu loose), largest "
      "vertical imbalance %.4f %%, peak base shear %.1f kip, peak roof displacement %.3f in\n",
      run.seconds, path.size() - 1, log.count("first"), log.count("ladder"), log.count("loose"), 100 * worst, peakShear,
      peakRoof);
  // The roof reaches 0.5 % drift of the 360 in building.
  EXPECT_NEAR(std::fabs(peakRoof), 0.005 * 360.0, 1e-6);

  // ---- wallresults on the run -------------------------------------------------
  const analysis::Process results =
      analysis::runProcess({WALLRESULTS_EXE, "model.tcl.recorders.json", ".", "results.json", "response.svg"},
                           work.path(), "wallresults", 60);
  ASSERT_TRUE(results.succeeded()) << results.describe("wallresults");
  analysis::Json doc = analysis::loadJson(work / "results.json");
  const json_t* event = at(at(doc.get(), "events"), std::size_t{0});
  EXPECT_TRUE(json_is_true(at(event, "complete")));
  EXPECT_TRUE(json_is_true(at(event, "scriptEnded")));
  EXPECT_EQ(json_integer_value(at(at(event, "convergence"), "ladder")), static_cast<json_int_t>(log.count("ladder")));
  EXPECT_EQ(json_integer_value(at(event, "steps")), static_cast<json_int_t>(path.size() - 1));
  EXPECT_EQ(json_integer_value(at(event, "expectedSteps")), static_cast<json_int_t>(path.size() - 1));
  // Its histories, in manifest order, are the files summed (reactions) or averaged.
  std::vector<const json_t*> positions;
  const json_t* responses = at(event, "responses");
  for (std::size_t r = 0; r < json_array_size(responses); ++r)
    for (std::size_t p = 0; p < json_array_size(at(at(responses, r), "positions")); ++p)
      positions.push_back(at(at(at(responses, r), "positions"), p));
  ASSERT_EQ(positions.size(), recorders.size());
  for (std::size_t k = 0; k < positions.size(); ++k) {
    SCOPED_TRACE(recorders[k].file);
    const bool sum = recorders[k].quantity == "reaction";
    EXPECT_EQ(analysis::text(at(positions[k], "aggregate")), sum ? "sum" : "mean");
    const json_t* history = at(positions[k], "history");
    ASSERT_EQ(json_array_size(history), files[k].size());
    std::size_t peakStep = 0;
    for (std::size_t i = 0; i < files[k].size(); ++i) {
      const double expected = sum ? files[k].rowSum(i) : files[k].rowMean(i);
      EXPECT_NEAR(number(at(history, i)), expected, 1e-9 * std::max(1.0, std::fabs(expected)));
      if (std::fabs(expected) > std::fabs(sum ? files[k].rowSum(peakStep) : files[k].rowMean(peakStep))) peakStep = i;
    }
    EXPECT_EQ(json_integer_value(at(at(positions[k], "peak"), "step")), static_cast<json_int_t>(peakStep + 1));
    EXPECT_EQ(number(at(positions[k], "final")), number(at(history, files[k].size() - 1)));
  }
  // The first steps of the hysteresis (base shear against roof displacement)
  // lie on the elastic line of the wall: a cantilever 360 in high whose
  // section is the base row of elements with their layered materials.
  const analysis::Timoshenko elastic = analysis::timoshenkoOfBase(work / "sam.json", 360.0);
  ASSERT_EQ(elastic.error, "");
  const json_t* shear = at(positions[3], "history");
  const json_t* roof = at(positions[2], "history");
  for (std::size_t i = 0; i < 3; ++i) {
    const double k = -number(at(shear, i)) / number(at(roof, i));
    std::printf("example building: step %zu, secant stiffness %.1f kip/in, Timoshenko %.1f kip/in, ratio %.4f\n", i + 1,
                k, elastic.stiffness, k / elastic.stiffness);
    EXPECT_NEAR(k / elastic.stiffness, 1.0, 0.05) << "step " << i + 1;
  }
  // The picture is there, with the hysteresis.
  EXPECT_NE(analysis::readFile(work / "response.svg").find("Hysteresis"), std::string::npos);
}
