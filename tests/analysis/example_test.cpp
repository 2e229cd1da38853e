// The example building (examples/building) as scripts/example.sh runs it,
// in OpenSees: gravity and every loading step converge, and the recorder
// files follow the roof path and balance the gravity load.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "AnalysisSupport.h"

namespace {

using analysis::at;
using analysis::number;

// The roof path of the example's event: values of its "PathValue" series.
std::vector<double> examplePath() {
  analysis::Json doc = analysis::loadJson(analysis::example("building/event.json"));
  const json_t* values = at(at(at(at(at(doc.get(), "Events"), std::size_t{0}), "timeSeries"), std::size_t{0}), "values");
  std::vector<double> path;
  for (std::size_t i = 0; i < json_array_size(values); ++i) path.push_back(number(at(at(values, i), std::size_t{0})));
  return path;
}

// The loading steps whose first try failed, from the OpenSees log: their
// retry runs under the looser test (1e-3) and may end out of balance by a
// few percent. The log names the time the step aimed at, step * dt.
std::set<std::size_t> retriedSteps(const std::string& log, double dt) {
  std::set<std::size_t> steps;
  const std::string marker = "with domain at load factor ";
  for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
    steps.insert(static_cast<std::size_t>(std::lround(std::strtod(log.c_str() + at + marker.size(), nullptr) / dt)));
  return steps;
}

double mean(const std::vector<double>& row) {
  double sum = 0.0;
  for (double v : row) sum += v;
  return row.empty() ? 0.0 : sum / row.size();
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
  // 720 kip along the roof and the self-weight of the walls' volume.
  const double gravity = 720.0 + 240.0 * 360.0 * 12.0 * 8.60913559e-05;
  const std::set<std::size_t> retried = retriedSteps(run.err, 1.0);
  double peakShear = 0.0, peakRoof = 0.0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    EXPECT_NEAR(mean(files[2][i]), path[i + 1], 1e-6) << "step " << i + 1;
    const double tolerance = retried.count(i + 1) ? 0.1 : 1e-3;
    EXPECT_NEAR(files[4].rowSum(i), gravity, tolerance * gravity) << "step " << i + 1;
    if (std::fabs(files[3].rowSum(i)) > std::fabs(peakShear)) peakShear = files[3].rowSum(i);
    if (std::fabs(mean(files[2][i])) > std::fabs(peakRoof)) peakRoof = mean(files[2][i]);
  }
  std::printf("example building: OpenSees %.1f s, %zu loading steps (%zu retried), peak base shear %.1f kip, "
              "peak roof displacement %.3f in\n",
              run.seconds, path.size() - 1, retried.size(), peakShear, peakRoof);
  // Most steps converge at the first try.
  EXPECT_LT(retried.size(), path.size() / 10);
  // The roof reaches 0.5 % drift of the 360 in building.
  EXPECT_NEAR(std::fabs(peakRoof), 0.005 * 360.0, 1e-6);
}
