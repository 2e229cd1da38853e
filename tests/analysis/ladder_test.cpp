// Buildings of several sizes through the real OpenSees: one and two stories
// with large steps that need the retry ladder, three stories of unequal
// walls, five stories, and a finer mesh; two of them again at path
// intervals of 0.02 and 0.03 s on finer meshes, where rungs fail part-way at
// sub-step times that six decimals cannot hold. In each, every recorder file
// has a row per loading step and row k lands on point k of the path, the
// step log has a line per step and its closing line, every row not logged as
// loose is in vertical balance with the gravity load and the self-weight,
// and wallresults counts what the log says. Over all of them at most one row
// in twenty is loose.

#include <cmath>
#include <cstdio>
#include <thread>

#include "AnalysisSupport.h"

namespace {

using analysis::at;
using analysis::number;

struct Building {
  const char* name;  // a folder of jobs/
  const char* nL;    // the mesh: nL columns per wall, rows chosen by wallmesh
  double dt;         // the interval of the path, when not the document's
};
const Building buildings[] = {
    {"ladder", "2", 0.0},          // two stories, walls 120 x 10 and 72 x 8 in, steps of 0.25 % drift
    {"one_story", "8", 0.0},       // one story of one wall, finely meshed
    {"three_unequal", "2", 0.0},   // three stories, walls of 180, 96 and 60 in
    {"five_story", "2", 0.0},      // five stories, walls of 240 and 120 in
    {"three_unequal", "4", 0.02},  // a row was lost here while sub-steps were taken from getTime
    {"ladder", "3", 0.03},         // and here
};

// The job's documents in its work folder, its path at the building's interval.
std::string copyDocuments(const Building& b, const analysis::WorkDir& work) {
  const std::string from = analysis::data(std::string("jobs/") + b.name);
  for (const char* name : {"bim.json", "edp.json"})
    analysis::writeFile(work / name, analysis::readFile(from + "/" + name));
  analysis::Json event = analysis::loadJson(from + "/event.json");
  if (b.dt > 0.0) {
    const json_t* series = at(at(at(event.get(), "Events"), std::size_t{0}), "timeSeries");
    for (std::size_t s = 0; s < json_array_size(series); ++s)
      json_object_set_new(json_array_get(series, s), "dt", json_real(b.dt));
  }
  json_dump_file(event.get(), (work / "event.json").c_str(), JSON_INDENT(1) | JSON_REAL_PRECISION(17));
  return work.path();
}

std::string label(const Building& b) {
  char text[96];
  if (b.dt > 0.0)
    std::snprintf(text, sizeof text, "%s, nL %s, dt %g", b.name, b.nL, b.dt);
  else
    std::snprintf(text, sizeof text, "%s, nL %s", b.name, b.nL);
  return text;
}

// The documents of a job, as the checks need them.
struct Documents {
  std::vector<double> path;  // the points of its "PathValue" series
  double gravity = 0.0;      // the roof load and the self-weight of the walls' volume
};

Documents readDocuments(const std::string& dir) {
  Documents d;
  analysis::Json event = analysis::loadJson(dir + "/event.json");
  const json_t* e = at(at(event.get(), "Events"), std::size_t{0});
  const json_t* series = at(e, "timeSeries");
  for (std::size_t s = 0; s < json_array_size(series); ++s) {
    const json_t* values = at(at(series, s), "values");
    for (std::size_t i = 0; i < json_array_size(values); ++i)
      d.path.push_back(number(at(at(values, i), std::size_t{0})));
  }
  const json_t* loads = at(e, "loads");
  for (std::size_t l = 0; l < json_array_size(loads); ++l) {
    if (analysis::text(at(at(loads, l), "type")) != "LineForce") continue;
    const json_t* positions = at(at(loads, l), "positions");
    for (std::size_t p = 0; p < json_array_size(positions); ++p)
      d.gravity -= number(at(at(at(positions, p), "scales"), std::size_t{0}));
  }
  analysis::Json bim = analysis::loadJson(dir + "/bim.json");
  d.gravity += number(at(at(bim.get(), "GeneralInformation"), "volume")) * 8.60913559e-05;
  return d;
}

struct JobRun {
  analysis::Outcome outcome;
  analysis::Process results;
};

}  // namespace

TEST(Ladder, BuildingsOfSeveralSizesStayInBalance) {
  ANALYSIS_NEED_OPENSEES();
  // The jobs run side by side; the checks follow in this thread.
  std::vector<std::unique_ptr<analysis::WorkDir>> work;
  std::vector<JobRun> runs(std::size(buildings));
  std::vector<std::thread> threads;
  for (std::size_t b = 0; b < std::size(buildings); ++b) {
    work.push_back(std::make_unique<analysis::WorkDir>(buildings[b].name));
    ASSERT_TRUE(work.back()->ok());
  }
  for (std::size_t b = 0; b < std::size(buildings); ++b)
    threads.emplace_back([&, b] {
      const analysis::Job job{buildings[b].name,
                              copyDocuments(buildings[b], *work[b]),
                              {buildings[b].nL, "0", "0.6", "2.0", "0.5", "0.75"}};
      runs[b].outcome = runContinuumJob(job, *work[b], 600);
      if (runs[b].outcome.succeeded())
        runs[b].results = analysis::runProcess(
            {WALLRESULTS_EXE, "model.tcl.recorders.json", ".", "results.json", "response.svg", "sam.json"},
            work[b]->path(), "wallresults", 60);
    });
  for (std::thread& t : threads) t.join();

  std::size_t rows = 0, loose = 0;
  for (std::size_t b = 0; b < std::size(buildings); ++b) {
    SCOPED_TRACE(label(buildings[b]));
    const analysis::WorkDir& dir = *work[b];
    ASSERT_TRUE(runs[b].outcome.succeeded()) << runs[b].outcome.describe();
    ASSERT_TRUE(runs[b].results.succeeded()) << runs[b].results.describe("wallresults");
    const Documents docs = readDocuments(dir.path());
    const std::size_t steps = docs.path.size() - 1;

    // The log: a line per step, none failed, its closing line.
    const analysis::StepLog log = analysis::readStepLog(dir / "steps.0.log");
    ASSERT_EQ(log.error, "");
    EXPECT_EQ(log.gravity, "first");
    ASSERT_EQ(log.how.size(), steps);
    EXPECT_TRUE(log.ended);
    EXPECT_EQ(log.converged, static_cast<long>(steps));
    EXPECT_EQ(log.count("failed"), 0u);
    EXPECT_GT(log.count("ladder"), 0u) << "no step needed the ladder";

    // The recorders: floors in dof 1 (the roof last), the base in dof 1 and in dof 2.
    const std::vector<analysis::Recorder> recorders = analysis::readManifest(dir / "model.tcl.recorders.json");
    ASSERT_GE(recorders.size(), 3u);
    std::vector<analysis::Matrix> files;
    for (const analysis::Recorder& r : recorders) {
      files.push_back(analysis::readMatrix(dir / r.file));
      ASSERT_TRUE(files.back().error.empty()) << files.back().error;
      ASSERT_EQ(files.back().size(), steps) << r.file << ": one row per loading step";
    }
    const analysis::Matrix& roof = files[recorders.size() - 3];
    const analysis::Matrix& vertical = files[recorders.size() - 1];
    ASSERT_EQ(recorders.back().dof, 2);
    double worst = 0.0;
    for (std::size_t i = 0; i < steps; ++i) {
      // Recorders write six significant digits; the roof is held at its point.
      ASSERT_NEAR(roof.rowMean(i), docs.path[i + 1], 2e-6 * std::max(1.0, std::fabs(docs.path[i + 1])))
          << "row " << i + 1 << " is not the state at step " << i + 1;
      const double imbalance = std::fabs(vertical.rowSum(i) - docs.gravity) / docs.gravity;
      if (log.loose(i)) continue;
      worst = std::max(worst, imbalance);
      EXPECT_LT(imbalance, 1e-3) << "step " << i + 1 << " (" << log.how[i] << ") is out of balance";
    }
    rows += steps;
    loose += log.count("loose");
    std::printf(
        "%s: %zu steps: %zu first try, %zu ladder, %zu loose; largest vertical imbalance in balance %.4f %%; "
        "OpenSees %.1f s\n",
        label(buildings[b]).c_str(), steps, log.count("first"), log.count("ladder"), log.count("loose"), 100 * worst,
        runs[b].outcome.of("OpenSees").seconds);

    // wallresults says what the log says.
    analysis::Json doc = analysis::loadJson(dir / "results.json");
    const json_t* event = at(at(doc.get(), "events"), std::size_t{0});
    const json_t* convergence = at(event, "convergence");
    EXPECT_EQ(json_integer_value(at(convergence, "firstTry")), static_cast<json_int_t>(log.count("first")));
    EXPECT_EQ(json_integer_value(at(convergence, "ladder")), static_cast<json_int_t>(log.count("ladder")));
    EXPECT_EQ(json_integer_value(at(convergence, "loose")), static_cast<json_int_t>(log.count("loose")));
    EXPECT_TRUE(json_is_true(at(event, "scriptEnded")));
    EXPECT_EQ(json_is_true(at(event, "complete")), log.count("loose") == 0);
  }
  EXPECT_LE(20 * loose, rows) << loose << " of " << rows << " rows are loose";
}
