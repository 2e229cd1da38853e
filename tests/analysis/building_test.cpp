// Buildings of several walls through the real OpenSees (data/jobs/two_walls):
// wall A, 180 x 12 in on column lines 1-2, and wall B, 120 x 10 in on lines
// 3-4, 120 in apart and sharing no node, two stories of 168 and 144 in,
// floor loads of 120 kip on A and 80 kip on B at each floor, and a small
// push of wall A's roof. The last recorder is the base in dof 2.

#include <cmath>

#include "AnalysisSupport.h"

namespace {

using analysis::at;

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
