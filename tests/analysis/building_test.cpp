// Buildings of several walls through the real OpenSees (data/jobs/two_walls):
// wall A, 180 x 12 in on column lines 1-2, and wall B, 120 x 10 in on lines
// 3-4, 120 in apart and sharing no node, two stories of 168 and 144 in,
// floor loads of 120 kip on A and 80 kip on B at each floor, and a small
// push of wall A's roof (0.05 in, elastic). The recorders: floors 1 and 2
// in dof 1, the base in dof 1 and in dof 2.
//
// Each wall carries its own weight and loads. With rigid floors a push of
// one wall's roof moves the other's, the base shear splits between the
// walls as their stiffnesses (each measured by a push of that wall alone),
// and under a ground motion the first period is that of the tied building,
// between those of the walls apart.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include "AnalysisSupport.h"

namespace {

using analysis::at;
constexpr double pi = 3.14159265358979323846;
constexpr double g = 386.089;

constexpr double density = 8.60913559e-05;  // 150 lb/ft3 in kip/in3
constexpr double height = 312.0;

struct Wall {
  const char* name;
  double x0, x1;      // its column lines
  double thickness;   // in
  double floorLoads;  // kip, both floors
};
const Wall walls[] = {{"A", 0.0, 180.0, 12.0, 240.0}, {"B", 300.0, 420.0, 10.0, 160.0}};

double weightOf(const Wall& w) { return (w.x1 - w.x0) * w.thickness * height * density; }

}  // namespace

TEST(Building, EachWallCarriesItsOwnWeightAndLoads) {
  ANALYSIS_NEED_OPENSEES();
  analysis::WorkDir work("two_walls");
  ASSERT_TRUE(work.ok());
  const analysis::Job job{"two_walls", analysis::data("jobs/two_walls"), {"2", "0", "0.6", "2.0", "0.5", "0.75"}};
  const analysis::Outcome outcome = runContinuumJob(job, work);
  ASSERT_TRUE(outcome.succeeded()) << outcome.describe();

  analysis::Json sam = analysis::loadJson(work / "sam.json");
  const auto crd = analysis::nodeCoordinates(at(sam.get(), "Structural Analysis Model"));
  const std::vector<analysis::Recorder> recorders = analysis::readManifest(work / "model.tcl.recorders.json");
  ASSERT_FALSE(recorders.empty());
  const analysis::Recorder& base = recorders.back();
  ASSERT_EQ(base.dof, 2);
  const analysis::Matrix reactions = analysis::readMatrix(work / base.file);
  ASSERT_TRUE(reactions.error.empty()) << reactions.error;
  ASSERT_EQ(reactions.size(), 1u);
  ASSERT_EQ(reactions.rows[0].size(), base.nodes.size());

  for (const Wall& wall : walls) {
    SCOPED_TRACE(std::string("wall ") + wall.name);
    double carried = 0.0;
    std::size_t nodes = 0;
    for (std::size_t k = 0; k < base.nodes.size(); ++k) {
      const double x = crd.at(base.nodes[k]).first;
      if (x < wall.x0 - 1e-6 || x > wall.x1 + 1e-6) continue;
      carried += reactions.rows[0][k];
      ++nodes;
    }
    EXPECT_GT(nodes, 1u);
    const double expected = weightOf(wall) + wall.floorLoads;
    EXPECT_NEAR(carried, expected, 1e-4 * expected) << "its own weight " << weightOf(wall) << " kip";
  }
}

namespace {

// The two-wall documents in a work folder, edited: edit(bim, event) may
// change them.
void writeDocuments(const analysis::WorkDir& work, const std::function<void(json_t*, json_t*)>& edit) {
  const std::string from = analysis::data("jobs/two_walls");
  analysis::Json bim = analysis::loadJson(from + "/bim.json");
  analysis::Json event = analysis::loadJson(from + "/event.json");
  edit(bim.get(), event.get());
  json_dump_file(bim.get(), (work / "bim.json").c_str(), JSON_INDENT(1) | JSON_REAL_PRECISION(17));
  json_dump_file(event.get(), (work / "event.json").c_str(), JSON_INDENT(1) | JSON_REAL_PRECISION(17));
  analysis::writeFile(work / "edp.json", analysis::readFile(from + "/edp.json"));
}

void setDiaphragm(json_t* bim, const char* value) {
  json_object_set_new(json_object_get(bim, "GeneralInformation"), "floorDiaphragm", json_string(value));
}

// The event's roof push on wall B (column lines 3-4) instead of wall A.
void pushWallB(json_t* event) {
  json_t* push = json_array_get(json_object_get(json_array_get(json_object_get(event, "Events"), 0), "loads"), 1);
  json_t* position = json_array_get(json_object_get(push, "positions"), 0);
  json_object_set_new(json_object_get(position, "startPoint"), "cline", json_string("3"));
  json_object_set_new(json_object_get(position, "endPoint"), "cline", json_string("4"));
}

// The event made a time-history event: no push, a small pulse of ground
// acceleration in dof 1, 5 % damping.
void shake(json_t* event) {
  json_t* e = json_array_get(json_object_get(event, "Events"), 0);
  json_object_set_new(e, "type", json_string("Seismic"));
  json_object_set_new(e, "dampingRatio", json_real(0.05));
  json_t* record = json_pack("{s:s, s:s, s:f, s:f, s:[f,f,f,f,f,f]}", "type", "Value", "name", "pulse", "dT", 0.01,
                             "factor", g, "data", 0.0, 0.01, 0.02, 0.01, 0.0, 0.0);
  json_array_set_new(json_object_get(e, "timeSeries"), 0, record);
  json_array_remove(json_object_get(e, "loads"), 1);
  json_object_set_new(e, "pattern",
                      json_pack("[{s:s, s:s, s:i}]", "type", "UniformAcceleration", "timeSeries", "pulse", "dof", 1));
}

// One job of the building in its work folder, the documents edited.
struct BuildingRun {
  std::unique_ptr<analysis::WorkDir> work;
  analysis::Outcome outcome;
  std::map<long, std::pair<double, double>> crd;
  std::vector<analysis::Recorder> recorders;
  std::vector<analysis::Matrix> files;

  // The sum of row 0 of recorder r over the nodes of a wall.
  double wallSum(std::size_t r, const Wall& wall) const {
    double sum = 0.0;
    for (std::size_t k = 0; k < recorders[r].nodes.size(); ++k) {
      const double x = crd.at(recorders[r].nodes[k]).first;
      if (x > wall.x0 - 1e-6 && x < wall.x1 + 1e-6) sum += files[r].rows[0][k];
    }
    return sum;
  }
  // Row 0 of recorder r at the node at x.
  double at(std::size_t r, double x) const {
    for (std::size_t k = 0; k < recorders[r].nodes.size(); ++k)
      if (std::fabs(crd.at(recorders[r].nodes[k]).first - x) < 1e-6) return files[r].rows[0][k];
    ADD_FAILURE() << "no node at x = " << x << " in " << recorders[r].file;
    return 0.0;
  }
};

BuildingRun runJob(const char* name, const std::function<void(json_t*, json_t*)>& edit) {
  BuildingRun run;
  run.work = std::make_unique<analysis::WorkDir>(name);
  writeDocuments(*run.work, edit);
  run.outcome = runContinuumJob({name, run.work->path(), {"2", "0", "0.6", "2.0", "0.5", "0.75"}}, *run.work);
  if (!run.outcome.succeeded()) return run;
  analysis::Json sam = analysis::loadJson(*run.work / "sam.json");
  run.crd = analysis::nodeCoordinates(at(sam.get(), "Structural Analysis Model"));
  run.recorders = analysis::readManifest(*run.work / "model.tcl.recorders.json");
  for (const analysis::Recorder& r : run.recorders) run.files.push_back(analysis::readMatrix(*run.work / r.file));
  return run;
}

// The periods of the first modes, from the file the manifest names.
std::vector<double> periods(const BuildingRun& run) {
  analysis::Json manifest = analysis::loadJson(*run.work / "model.tcl.recorders.json");
  const json_t* e = at(at(manifest.get(), "events"), std::size_t{0});
  std::ifstream in(*run.work / analysis::text(at(e, "periodsFile")));
  std::vector<double> t;
  int mode = 0;
  double period = 0.0;
  while (in >> mode >> period) t.push_back(period);
  return t;
}

}  // namespace

TEST(Building, RigidFloorsMoveTheWallsTogetherAndShareTheShearByStiffness) {
  ANALYSIS_NEED_OPENSEES();
  const BuildingRun aloneA = runJob("two_walls_apart", [](json_t* bim, json_t*) { setDiaphragm(bim, "none"); });
  const BuildingRun aloneB = runJob("two_walls_apart_b", [](json_t* bim, json_t* event) {
    setDiaphragm(bim, "none");
    pushWallB(event);
  });
  const BuildingRun tied = runJob("two_walls_tied", [](json_t* bim, json_t*) { setDiaphragm(bim, "rigid"); });
  for (const BuildingRun* run : {&aloneA, &aloneB, &tied}) {
    ASSERT_TRUE(run->outcome.succeeded()) << run->outcome.describe();
    ASSERT_EQ(run->files.size(), 4u);
    for (const analysis::Matrix& m : run->files) ASSERT_EQ(m.size(), 1u) << m.error;
    const analysis::StepLog log = analysis::readStepLog(*run->work / "steps.0.log");
    EXPECT_EQ(log.count("loose"), 0u) << "the push is out of balance";
  }
  const Wall& a = walls[0];
  const Wall& b = walls[1];
  constexpr double push = 0.05;
  // Apart, a push of one wall leaves the other where it was (its roof
  // spreads a little under its weight, evenly either way).
  EXPECT_NEAR(aloneA.wallSum(2, b), 0.0, 1e-6);
  EXPECT_NEAR(aloneA.wallSum(1, b), 0.0, 1e-5);
  const double stiffnessA = -aloneA.wallSum(2, a) / push;
  const double stiffnessB = -aloneB.wallSum(2, b) / push;
  // Tied, wall B's roof moves with wall A's, and the shear splits by stiffness.
  EXPECT_NEAR(tied.at(1, b.x0), push, 1e-4 * push);
  const double shearA = -tied.wallSum(2, a), shearB = -tied.wallSum(2, b);
  std::printf(
      "two walls: roof stiffness alone A %.1f, B %.1f kip/in; tied, base shear A %.2f, B %.2f kip (B's share %.1f %%, "
      "%.1f %% by the stiffnesses)\n",
      stiffnessA, stiffnessB, shearA, shearB, 100 * shearB / (shearA + shearB),
      100 * stiffnessB / (stiffnessA + stiffnessB));
  EXPECT_NEAR((shearA + shearB) / (push * (stiffnessA + stiffnessB)), 1.0, 0.05);
  // The tie at floor 1 holds the slender wall B to the deflected shape of
  // the stocky wall A, which bends less and shears more: B takes a little
  // more than its share of the roof stiffnesses (25 % for 22 %).
  EXPECT_NEAR(shearB / (shearA + shearB), stiffnessB / (stiffnessA + stiffnessB), 0.05);
}

TEST(Building, UnderAGroundMotionTheFloorsTieTheWalls) {
  ANALYSIS_NEED_OPENSEES();
  // Absent, the floors of a time-history event are rigid.
  const BuildingRun apart = runJob("two_walls_shaken_apart", [](json_t* bim, json_t* event) {
    setDiaphragm(bim, "none");
    shake(event);
  });
  const BuildingRun tied = runJob("two_walls_shaken", [](json_t*, json_t* event) { shake(event); });
  for (const BuildingRun* run : {&apart, &tied}) {
    ASSERT_TRUE(run->outcome.succeeded()) << run->outcome.describe();
    for (const analysis::Matrix& m : run->files) ASSERT_EQ(m.size(), 5u) << m.error;
  }
  EXPECT_NE(analysis::readFile(*tied.work / "model.tcl").find("equalDOF"), std::string::npos);
  EXPECT_EQ(analysis::readFile(*apart.work / "model.tcl").find("equalDOF"), std::string::npos);
  const std::vector<double> alone = periods(apart), together = periods(tied);
  ASSERT_GE(alone.size(), 2u);
  ASSERT_GE(together.size(), 1u);
  // Apart, the first two modes are the walls' own: B, the more slender,
  // first. Tied, one mode of the whole: K = K_A + K_B over M = M_A + M_B,
  // so 1 / T^2 is the mass-weighted mean of the walls' 1 / T^2.
  const double massA = (weightOf(walls[0]) + walls[0].floorLoads) / g;
  const double massB = (weightOf(walls[1]) + walls[1].floorLoads) / g;
  const double estimate =
      1.0 / std::sqrt((massA / (alone[1] * alone[1]) + massB / (alone[0] * alone[0])) / (massA + massB));
  std::printf("two walls: periods apart %.4f s (B) and %.4f s (A); tied %.4f s, estimate %.4f s\n", alone[0], alone[1],
              together[0], estimate);
  EXPECT_LT(together[0], alone[0]);
  EXPECT_GT(together[0], alone[1]);
  EXPECT_NEAR(together[0] / estimate, 1.0, 0.05);
  // Tied, both roofs move together at every step.
  for (std::size_t k = 0; k < tied.files[1].size(); ++k) {
    const analysis::Matrix& roof = tied.files[1];
    double ua = 0.0, ub = 0.0;
    for (std::size_t n = 0; n < tied.recorders[1].nodes.size(); ++n) {
      const double x = tied.crd.at(tied.recorders[1].nodes[n]).first;
      if (std::fabs(x - walls[0].x0) < 1e-6) ua = roof.rows[k][n];
      if (std::fabs(x - walls[1].x0) < 1e-6) ub = roof.rows[k][n];
    }
    EXPECT_NEAR(ua, ub, 1e-6 + 1e-4 * std::fabs(ua)) << "row " << k;
  }
  // wallresults gives the base forces as the reactions and with the damping
  // forces; under this small pulse the vertical force stays the weight.
  const analysis::Process results = analysis::runProcess(
      {WALLRESULTS_EXE, "model.tcl.recorders.json", ".", "results.json", "response.svg", "sam.json"}, tied.work->path(),
      "wallresults", 60);
  ASSERT_TRUE(results.succeeded()) << results.describe("wallresults");
  analysis::Json doc = analysis::loadJson(*tied.work / "results.json");
  const json_t* base = at(at(at(at(doc.get(), "events"), std::size_t{0}), "timeHistory"), "baseForces");
  const double weight = weightOf(walls[0]) + walls[0].floorLoads + weightOf(walls[1]) + walls[1].floorLoads;
  for (const char* name : {"reactionsOnly", "dampingForces", "reactionsPlusDamping"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(json_is_object(at(at(base, "shear"), name)));
    ASSERT_TRUE(json_is_object(at(at(base, "vertical"), name)));
  }
  const json_t* vertical = at(at(base, "vertical"), "reactionsPlusDamping");
  for (const char* extreme : {"min", "max"})
    EXPECT_NEAR(analysis::number(at(at(vertical, extreme), "value")), weight, 0.01 * weight) << extreme;
  // The peak base shear of before is that of the reactions only.
  const json_t* th = at(at(at(doc.get(), "events"), std::size_t{0}), "timeHistory");
  EXPECT_DOUBLE_EQ(analysis::number(at(at(at(at(base, "shear"), "reactionsOnly"), "peak"), "value")),
                   analysis::number(at(at(th, "peakBaseShear"), "value")));
}
