// Elastic stiffness of a cantilever wall in OpenSees against Timoshenko beam
// theory. data/cantilever holds one wall (120 in long, 240 in high, 12 in
// thick, f'c 5 ksi, Grade 60 web bars, no boundary elements, no
// self-weight), fixed in both directions along floor 0, and pushed
// horizontally by a tiny displacement d imposed on every node of floor 1
// (nothing else: the top may rotate and move vertically, which is the free
// tip of a cantilever). The EDP document records the base reactions in x.
// Meshed at nL x nH = 2x2, 4x4, 8x8 and 16x16 elements (without boundary
// elements nL counts every element column), the stiffness K = |sum of the
// base reactions| / d must approach the beam value as the mesh is refined
// (the beam value: analysis::timoshenkoOfBase, from the layered sections of
// the SAM document).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AnalysisSupport.h"

namespace {

using analysis::at;
using analysis::number;
using analysis::text;

constexpr std::size_t k0 = 0;

struct Wall {
  double length = 0.0;  // between the two column lines
  double height = 0.0;  // between the two floors
};

Wall readWall(const std::string& bimPath) {
  analysis::Json bim = analysis::loadJson(bimPath);
  const json_t* layout = at(at(bim.get(), "StructuralInformation"), "layout");
  const json_t* clines = at(layout, "clines");
  const json_t* floors = at(layout, "floors");
  Wall w;
  w.length = std::fabs(number(at(at(at(clines, 1), "location"), k0)) - number(at(at(at(clines, k0), "location"), k0)));
  w.height = std::fabs(number(at(at(floors, 1), "elevation")) - number(at(at(floors, k0), "elevation")));
  return w;
}

// The top displacement: the last value of the path series of the load
// "top displacement", times its scale.
double readPush(const std::string& eventPath) {
  analysis::Json doc = analysis::loadJson(eventPath);
  const json_t* event = at(at(doc.get(), "Events"), k0);
  const json_t* loads = at(event, "loads");
  for (std::size_t i = 0; i < json_array_size(loads); ++i) {
    const json_t* load = at(loads, i);
    if (text(at(load, "name")) != "top displacement") continue;
    const json_t* series = at(event, "timeSeries");
    for (std::size_t k = 0; k < json_array_size(series); ++k) {
      if (text(at(at(series, k), "name")) != text(at(load, "timeSeries"))) continue;
      const json_t* values = at(at(series, k), "values");
      const double last = number(at(at(values, json_array_size(values) - 1), k0));
      return last * number(at(at(at(at(load, "positions"), k0), "scales"), k0));
    }
  }
  return 0.0;
}

TEST(CantileverWall, ElasticStiffnessApproachesTimoshenkoBeamTheory) {
  ANALYSIS_NEED_OPENSEES();
  const std::string dir = analysis::data("cantilever");
  const Wall wall = readWall(dir + "/bim.json");
  const double push = readPush(dir + "/event.json");
  ASSERT_GT(wall.length, 0.0);
  ASSERT_GT(wall.height, 0.0);
  ASSERT_GT(push, 0.0);

  const int meshes[] = {2, 4, 8, 16};
  std::vector<double> stiffness, ratio;
  for (int n : meshes) {
    const std::string label = std::to_string(n) + "x" + std::to_string(n);
    SCOPED_TRACE("mesh " + label);
    const analysis::Job job{
        "cantilever" + label, dir, {std::to_string(n), std::to_string(n), "0.6", "2.0", "0.5", "0.75"}};
    analysis::WorkDir work(job.name);
    const analysis::Outcome run = analysis::runContinuumJob(job, work);
    ASSERT_TRUE(run.succeeded()) << run.describe();

    const analysis::Timoshenko theory = analysis::timoshenkoOfBase(work / "sam.json", wall.height);
    ASSERT_EQ(theory.error, "");

    // One recorder: the reactions in x of every node of floor 0, a whole
    // row of n + 1 nodes, one line for the one loading step.
    const std::vector<analysis::Recorder> recorders = analysis::readManifest(work / "model.tcl.recorders.json");
    ASSERT_EQ(recorders.size(), 1u);
    EXPECT_EQ(recorders[0].quantity, "reaction");
    EXPECT_EQ(recorders[0].dof, 1);
    EXPECT_EQ(recorders[0].nodes.size(), static_cast<std::size_t>(n + 1));
    const analysis::Matrix base = analysis::readMatrix(work / recorders[0].file);
    ASSERT_EQ(base.error, "");
    ASSERT_EQ(base.size(), 1u);
    ASSERT_EQ(base.columns(), recorders[0].nodes.size());

    const double k = std::fabs(base.rowSum(0)) / push;
    stiffness.push_back(k);
    ratio.push_back(k / theory.stiffness);
    std::printf(
        "cantilever %5s: K_fe %9.2f kip/in, K_theory %9.2f kip/in (bending %.0f %% of the flexibility), "
        "ratio %.4f\n",
        label.c_str(), k, theory.stiffness, 100.0 * theory.bendingShare, ratio.back());
  }

  // Nested meshes of conforming elements under an imposed displacement: each
  // refinement can only lower the stiffness, and the error shrinks.
  for (std::size_t i = 1; i < stiffness.size(); ++i) {
    EXPECT_LT(stiffness[i], stiffness[i - 1]) << "mesh " << meshes[i];
    EXPECT_LT(std::fabs(ratio[i] - 1.0), std::fabs(ratio[i - 1] - 1.0)) << "mesh " << meshes[i];
  }
  EXPECT_LT(std::fabs(ratio.back() - 1.0), 0.05) << "16x16";
}

}  // namespace
