// A record file through wallrecord into the example building, run in
// OpenSees: the short synthetic record of examples/records, scaled, in the
// earthquake example's own EVENT document.

#include "AnalysisSupport.h"

namespace {

using analysis::at;
using analysis::Matrix;
using analysis::number;

TEST(RecordFile, TheExampleBuildingRunsEveryStepOfAScaledAt2Record) {
  ANALYSIS_NEED_OPENSEES();
  analysis::WorkDir work("record");
  ASSERT_TRUE(work.ok());
  const analysis::Process record =
      analysis::runProcess({WALLRECORD_EXE, "--template", analysis::example("earthquake/event.json"),
                            analysis::example("records/short.AT2"), work / "event.json", "--target-pga", "0.3"},
                           work.path(), "wallrecord", 60);
  ASSERT_TRUE(record.succeeded()) << record.describe("wallrecord");
  for (const char* name : {"bim.json", "edp.json"})
    analysis::writeFile(work / name, analysis::readFile(analysis::example(std::string("earthquake/") + name)));
  const analysis::Job job{"record", work.path(), {"4", "0", "0.6", "2.0", "0.5", "0.75"}};
  const analysis::Outcome outcome = runContinuumJob(job, work);
  ASSERT_TRUE(outcome.succeeded()) << outcome.describe();

  // short.AT2: 201 values at 0.01 s, so 200 record steps, each converged.
  analysis::Json manifest = analysis::loadJson(work / "model.tcl.recorders.json");
  const json_t* event = at(at(manifest.get(), "events"), std::size_t{0});
  const std::size_t steps = static_cast<std::size_t>(json_integer_value(at(event, "steps")));
  ASSERT_EQ(steps, 200u);
  const analysis::StepLog log = analysis::readStepLog(work / "steps.0.log");
  ASSERT_EQ(log.error, "");
  EXPECT_TRUE(log.ended);
  EXPECT_EQ(log.converged, static_cast<long>(steps));
  ASSERT_EQ(log.how.size(), steps);
  EXPECT_EQ(log.count("failed"), 0u);
  EXPECT_EQ(log.count("loose"), 0u);
  for (std::size_t k = 0; k < steps; ++k) EXPECT_NEAR(log.time[k], (k + 1) * 0.01, 1e-9) << "step " << k + 1;

  // A row per step in every recorder file; the base moves with the record
  // scaled to 0.3 g (short.AT2 peaks at 0.2 g).
  const json_t* ground = at(at(at(event, "groundMotion"), std::size_t{0}), "accelerations");
  double peakGround = 0.0;
  for (std::size_t k = 0; k < json_array_size(ground); ++k)
    peakGround = std::max(peakGround, std::fabs(number(at(ground, k))));
  EXPECT_NEAR(peakGround, 0.3 * 386.089, 1e-9);
  const std::vector<analysis::Recorder> recorders = analysis::readManifest(work / "model.tcl.recorders.json");
  ASSERT_GT(recorders.size(), 3u);
  for (const analysis::Recorder& r : recorders) {
    const Matrix m = analysis::readMatrix(work / r.file);
    ASSERT_EQ(m.error, "") << r.file;
    EXPECT_EQ(m.size(), steps) << r.file;
  }
  // The example's fourth recorder: the absolute acceleration of floor 0.
  ASSERT_EQ(recorders[3].quantity, "accel");
  const Matrix floor0 = analysis::readMatrix(work / recorders[3].file);
  ASSERT_EQ(floor0.size(), steps);
  for (std::size_t k = 0; k < steps; ++k)
    EXPECT_NEAR(floor0.rowMean(k), number(at(ground, k + 1)), 1e-3) << "row " << k + 1;
  std::printf("short.AT2 at 0.3 g: OpenSees %.1f s for %zu steps\n", outcome.of("OpenSees").seconds, steps);
}

}  // namespace
