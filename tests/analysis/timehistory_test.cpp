// Time-history events in OpenSees.
//
// data/timehistory: one slender wall (60 in long, 360 in high, no
// self-weight) fixed along its base, with 500 kip of weight along its roof,
// the only mass. Its EVENT document mixes three events: a static push of
// 10 kip along the roof, a time-history event whose record is a half-sine
// pulse of 0.1 s and 0.01 g followed by free vibration (5 % damping), and
// the same push again. The wall stays elastic, and with all of its mass at
// the roof it is nearly a single oscillator:
//   - the first period from eigen is 2 pi sqrt(M / K), M the roof mass, K
//     the stiffness the push measures, within 5 %;
//   - the free vibration after the pulse has that period, within 2 %, and
//     decays at the damping ratio (5 % at the first mode), within 10 %;
//   - dynamic equilibrium: at every row the base shear with the damping
//     forces the base takes (its reactions plus the "rayleighForces" of its
//     nodes, from the damping file the manifest names) is the roof's
//     masses times their absolute accelerations plus the mass-proportional
//     damping forces, within 2 % of its peak;
//   - the push after the time-history event gives the same rows as the push
//     before it: masses, damping, eigen and the ground motion leave nothing.
// The earthquake example (examples/earthquake) runs every record step in
// balance, one row per step, the base moving with the ground.

#include <cmath>
#include <cstdio>
#include <regex>

#include "AnalysisSupport.h"

namespace {

using analysis::at;
using analysis::Matrix;
using analysis::number;

constexpr double pi = 3.14159265358979323846;

// One run of the fixture job, shared by the tests of this file.
struct PulseRun {
  bool ran = false;
  std::string failure;  // why the run did not give its files, "" when it did
  std::string dir;
  analysis::Json manifest;
  std::map<long, double> masses;  // node -> its mass in dof 1, from the script's mass lines
};

// Removes a directory after the tests, unless one failed or ANALYSIS_KEEP is set.
class RemovedAfterPassing : public ::testing::Environment {
 public:
  explicit RemovedAfterPassing(std::string dir) : dir_(std::move(dir)) {}
  void TearDown() override {
    if (::testing::UnitTest::GetInstance()->failed_test_count() > 0 || std::getenv("ANALYSIS_KEEP")) {
      std::fprintf(stderr, "analysis: files of the time-history job kept in %s\n", dir_.c_str());
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::string dir_;
};

std::string readPeriodsLine(const std::string& path, int mode, double& period) {
  std::ifstream in(path);
  int m = 0;
  while (in >> m >> period)
    if (m == mode) return "";
  return path + ": no period of mode " + std::to_string(mode);
}

const PulseRun& pulseRun() {
  static PulseRun run;
  if (run.ran) return run;
  run.ran = true;
  // A directory of this process's own (ctest runs the tests side by side),
  // removed at the end unless a test failed or ANALYSIS_KEEP is set.
  char name[] = "analysis_timehistory_XXXXXX";
  if (!mkdtemp(name)) return run.failure = "no work directory", run;
  run.dir = std::filesystem::absolute(name).string();
  ::testing::AddGlobalTestEnvironment(new RemovedAfterPassing(run.dir));
  struct {
    std::string path;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
  } work{run.dir};
  const std::string job = analysis::data("timehistory");
  const analysis::Process mesh =
      analysis::runProcess({WALLMESH_EXE, job + "/bim.json", work / "sam.json", "4", "0", "0.6", "2.0", "0.5", "0.75"},
                           work.path, "wallmesh", 60);
  if (!mesh.succeeded()) return run.failure = mesh.describe("wallmesh"), run;
  const analysis::Process script = analysis::runProcess({WALLSCRIPT_EXE, job + "/bim.json", work / "sam.json",
                                                         job + "/event.json", job + "/edp.json", work / "model.tcl"},
                                                        work.path, "wallscript", 60);
  if (!script.succeeded()) return run.failure = script.describe("wallscript"), run;
  run.manifest = analysis::loadJson(work / "model.tcl.recorders.json");
  const std::string text = analysis::readFile(work / "model.tcl");
  // The masses the script gives.
  const std::regex massLine(R"(^mass (\d+) (\S+) \S+$)");
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);) {
    std::smatch m;
    if (std::regex_match(l, m, massLine)) run.masses[std::stol(m[1])] = std::stod(m[2]);
  }
  const analysis::Process os = analysis::runOpenSees(work.path, "model.tcl", "", 300);
  if (!os.succeeded()) return run.failure = os.describe("OpenSees"), run;
  return run;
}

#define NEED_PULSE_RUN(run)         \
  ANALYSIS_NEED_OPENSEES();         \
  const PulseRun& run = pulseRun(); \
  ASSERT_EQ(run.failure, "");       \
  ASSERT_NE(run.manifest.get(), nullptr)

// The recorder file k of event e, read back.
Matrix recorded(const PulseRun& run, std::size_t e, std::size_t k) {
  const json_t* r = at(at(at(at(run.manifest.get(), "events"), e), "recorders"), k);
  return analysis::readMatrix(run.dir + "/" + analysis::text(at(r, "file")));
}

// The times at which the roof displacement u (row k at time (k+1) dt)
// crosses zero after tFrom, linearly interpolated.
std::vector<double> zeroCrossings(const Matrix& u, double dt, double tFrom) {
  std::vector<double> times;
  for (std::size_t k = 1; k < u.size(); ++k) {
    const double a = u.rowMean(k - 1), b = u.rowMean(k);
    const double t = (k)*dt;
    if (t < tFrom || (a < 0) == (b < 0) || a == b) continue;
    times.push_back(t + dt * a / (a - b));
  }
  return times;
}

TEST(TimeHistory, FirstPeriodIsTheRoofMassOnTheMeasuredStiffness) {
  NEED_PULSE_RUN(run);
  // K: the push of 10 kip along the roof over the roof's mean displacement.
  const Matrix push = recorded(run, 0, 0);
  ASSERT_EQ(push.error, "");
  ASSERT_EQ(push.size(), 1u);
  const double stiffness = 10.0 / push.rowMean(0);
  const json_t* pulse = at(at(run.manifest.get(), "events"), std::size_t{1});
  const double mass = number(at(at(pulse, "mass"), "1"));
  EXPECT_NEAR(mass, 500.0 / 386.089, 1e-9);
  double period = 0.0;
  ASSERT_EQ(readPeriodsLine(run.dir + "/" + analysis::text(at(pulse, "periodsFile")), 1, period), "");
  const double estimate = 2 * pi * std::sqrt(mass / stiffness);
  std::printf("first period: eigen %.4f s, 2 pi sqrt(M/K) %.4f s (K %.2f kip/in, M %.4f kip s2/in)\n", period, estimate,
              stiffness, mass);
  EXPECT_NEAR(period / estimate, 1.0, 0.05);
}

TEST(TimeHistory, FreeVibrationHasTheFirstPeriodAndTheDampingRatio) {
  NEED_PULSE_RUN(run);
  const json_t* pulse = at(at(run.manifest.get(), "events"), std::size_t{1});
  const double dt = number(at(pulse, "dt"));
  const double ratio = number(at(pulse, "dampingRatio"));
  const Matrix roof = recorded(run, 1, 0);
  ASSERT_EQ(roof.error, "");
  ASSERT_EQ(roof.size(), static_cast<std::size_t>(json_integer_value(at(pulse, "steps"))));
  double period = 0.0;
  ASSERT_EQ(readPeriodsLine(run.dir + "/" + analysis::text(at(pulse, "periodsFile")), 1, period), "");
  // After the pulse (0.1 s) and half a period.
  const std::vector<double> crossings = zeroCrossings(roof, dt, 0.1 + period / 2);
  ASSERT_GE(crossings.size(), 8u);
  const double measured = 2 * (crossings.back() - crossings.front()) / (crossings.size() - 1);
  // The damped period is longer by 1 / sqrt(1 - ratio^2).
  const double damped = period / std::sqrt(1 - ratio * ratio);
  // Peaks of |u| between successive crossings: the logarithmic decrement
  // over every half cycle gives the damping ratio.
  std::vector<double> peaks;
  for (std::size_t c = 0; c + 1 < crossings.size(); ++c) {
    double peak = 0.0;
    for (std::size_t k = 0; k < roof.size(); ++k) {
      const double t = (k + 1) * dt;
      if (t > crossings[c] && t < crossings[c + 1]) peak = std::max(peak, std::fabs(roof.rowMean(k)));
    }
    peaks.push_back(peak);
  }
  const double halfCycles = static_cast<double>(peaks.size() - 1);
  const double delta = 2 * std::log(peaks.front() / peaks.back()) / halfCycles;
  const double zeta = delta / std::sqrt(4 * pi * pi + delta * delta);
  std::printf(
      "free vibration: period %.4f s (eigen %.4f s, damped %.4f s), damping ratio %.4f (%.4f asked), peak %.4g in\n",
      measured, period, damped, zeta, ratio, peaks.front());
  EXPECT_NEAR(measured / damped, 1.0, 0.02);
  EXPECT_NEAR(zeta / ratio, 1.0, 0.10);
}

TEST(TimeHistory, BaseForcesBalanceTheInertiaAndDampingForcesAtEveryStep) {
  NEED_PULSE_RUN(run);
  const json_t* pulse = at(at(run.manifest.get(), "events"), std::size_t{1});
  const json_t* recorders = at(pulse, "recorders");
  ASSERT_EQ(json_array_size(recorders), 4u);
  EXPECT_EQ(analysis::text(at(at(recorders, std::size_t{0}), "reference")), "relative");
  EXPECT_EQ(analysis::text(at(at(recorders, std::size_t{1}), "reference")), "relative");
  EXPECT_EQ(analysis::text(at(at(recorders, std::size_t{2}), "reference")), "absolute");
  EXPECT_EQ(at(at(recorders, std::size_t{3}), "reference"), nullptr);
  const Matrix vel = recorded(run, 1, 1), accel = recorded(run, 1, 2), base = recorded(run, 1, 3);
  // The damping forces the base takes, from the companion recorder the
  // script writes beside the base reactions.
  const std::string dampingFile = analysis::text(at(at(recorders, std::size_t{3}), "dampingFile"));
  ASSERT_EQ(dampingFile, analysis::text(at(at(recorders, std::size_t{3}), "file")) + ".damping");
  const Matrix damping = analysis::readMatrix(run.dir + "/" + dampingFile);
  for (const Matrix* m : {&vel, &accel, &base, &damping}) ASSERT_EQ(m->error, "");
  ASSERT_EQ(damping.size(), base.size());
  ASSERT_EQ(accel.size(), base.size());
  // The recorded floor holds every node with a mass.
  std::vector<double> m;
  const json_t* floorNodes = at(at(recorders, std::size_t{2}), "nodes");
  double recordedMass = 0.0, allMass = 0.0;
  for (std::size_t k = 0; k < json_array_size(floorNodes); ++k) {
    m.push_back(run.masses.at(json_integer_value(at(floorNodes, k))));
    recordedMass += m.back();
  }
  for (const auto& node : run.masses) allMass += node.second;
  ASSERT_NEAR(recordedMass, allMass, 1e-12);
  // The mass-proportional factor of the Rayleigh damping, from the periods
  // it was fitted at.
  const double ratio = number(at(pulse, "dampingRatio"));
  const json_t* fitted = at(pulse, "dampingModes");
  double ti = 0.0, tj = 0.0;
  const std::string periods = run.dir + "/" + analysis::text(at(pulse, "periodsFile"));
  ASSERT_EQ(readPeriodsLine(periods, static_cast<int>(json_integer_value(at(fitted, std::size_t{0}))), ti), "");
  ASSERT_EQ(readPeriodsLine(periods, static_cast<int>(json_integer_value(at(fitted, std::size_t{1}))), tj), "");
  const double wi = 2 * pi / ti, wj = 2 * pi / tj;
  const double a0 = 2 * ratio * wi * wj / (wi + wj);
  double peak = 0.0, worst = 0.0;
  std::vector<double> error;
  for (std::size_t k = 0; k < base.size(); ++k) {
    const double shear = base.rowSum(k) + damping.rowSum(k);
    double inertia = 0.0;
    for (std::size_t n = 0; n < m.size(); ++n) inertia += m[n] * (accel[k][n] + a0 * vel[k][n]);
    peak = std::max(peak, std::fabs(shear));
    error.push_back(std::fabs(shear - inertia));
  }
  for (std::size_t k = 0; k < error.size(); ++k) {
    EXPECT_LE(error[k], 0.02 * peak) << "row " << k + 1;
    worst = std::max(worst, error[k]);
  }
  std::printf("dynamic equilibrium: peak base shear %.4g kip, largest difference %.3g kip (%.4f %%)\n", peak, worst,
              100 * worst / peak);
}

TEST(TimeHistory, AStaticEventAfterATimeHistoryOneIsAsBefore) {
  NEED_PULSE_RUN(run);
  const json_t* events = at(run.manifest.get(), "events");
  ASSERT_EQ(json_array_size(events), 3u);
  EXPECT_EQ(at(at(events, std::size_t{0}), "analysis"), nullptr);
  EXPECT_EQ(analysis::text(at(at(events, std::size_t{1}), "analysis")), "transient");
  EXPECT_EQ(at(at(events, std::size_t{2}), "analysis"), nullptr);
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string first = analysis::text(at(at(at(at(events, std::size_t{0}), "recorders"), k), "file"));
    const std::string again = analysis::text(at(at(at(at(events, std::size_t{2}), "recorders"), k), "file"));
    const std::string rows = analysis::readFile(run.dir + "/" + first);
    EXPECT_FALSE(rows.empty()) << first;
    EXPECT_EQ(analysis::readFile(run.dir + "/" + again), rows) << first << " and " << again;
  }
  for (std::size_t e = 0; e < 3; ++e) {
    const analysis::StepLog log = analysis::readStepLog(run.dir + "/" + analysis::text(at(at(events, e), "stepLog")));
    ASSERT_EQ(log.error, "");
    EXPECT_TRUE(log.ended);
    EXPECT_EQ(log.converged, log.steps);
    EXPECT_EQ(log.count("first"), log.how.size()) << "event " << e;
  }
}

TEST(EarthquakeExample, EveryRecordStepConvergesInBalanceWithOneRowEach) {
  ANALYSIS_NEED_OPENSEES();
  analysis::WorkDir work("earthquake");
  const analysis::Job job{"earthquake", analysis::example("earthquake"), {"4", "0", "0.6", "2.0", "0.5", "0.75"}};
  const analysis::Outcome outcome = runContinuumJob(job, work);
  ASSERT_TRUE(outcome.succeeded()) << outcome.describe();
  analysis::Json manifest = analysis::loadJson(work / "model.tcl.recorders.json");
  const json_t* event = at(at(manifest.get(), "events"), std::size_t{0});
  const std::size_t steps = static_cast<std::size_t>(json_integer_value(at(event, "steps")));
  ASSERT_EQ(steps, 1000u);
  const analysis::StepLog log = analysis::readStepLog(work / "steps.0.log");
  ASSERT_EQ(log.error, "");
  EXPECT_TRUE(log.ended);
  ASSERT_EQ(log.how.size(), steps);
  EXPECT_EQ(log.count("loose"), 0u);
  EXPECT_EQ(log.count("failed"), 0u);
  for (std::size_t k = 0; k < steps; ++k) EXPECT_NEAR(log.time[k], (k + 1) * 0.01, 1e-9);
  const json_t* ground = at(at(at(event, "groundMotion"), std::size_t{0}), "accelerations");
  const std::vector<analysis::Recorder> recorders = analysis::readManifest(work / "model.tcl.recorders.json");
  double peakRoof = 0.0, peakAccel = 0.0;
  for (const analysis::Recorder& r : recorders) {
    const Matrix m = analysis::readMatrix(work / r.file);
    ASSERT_EQ(m.error, "") << r.file;
    ASSERT_EQ(m.size(), steps) << r.file;
    if (r.quantity == "accel") {
      for (std::size_t k = 0; k < steps; ++k) peakAccel = std::max(peakAccel, std::fabs(m.rowMean(k)));
    }
    if (r.quantity == "disp") {
      for (std::size_t k = 0; k < steps; ++k) peakRoof = std::max(peakRoof, std::fabs(m.rowMean(k)));
    }
  }
  // The base (floor 0, the first acceleration recorder) moves with the
  // ground: its absolute acceleration is the record's at the row's time.
  const Matrix floor0 = analysis::readMatrix(work / recorders[3].file);
  ASSERT_EQ(recorders[3].quantity, "accel");
  for (std::size_t k = 0; k < steps; ++k)
    EXPECT_NEAR(floor0.rowMean(k), number(at(ground, k + 1)), 1e-3) << "row " << k + 1;
  std::printf(
      "earthquake example: OpenSees %.1f s for %zu steps (%.1f ms a step), peak roof displacement %.3f in, "
      "peak floor acceleration %.3f g\n",
      outcome.of("OpenSees").seconds, steps, 1000 * outcome.of("OpenSees").seconds / steps, peakRoof,
      peakAccel / 386.089);
}

}  // namespace
