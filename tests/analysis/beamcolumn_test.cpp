// The beam-column example wall (examples/beamcolumn) in OpenSees: its ten
// gravity steps converge, the cyclic walk reaches every turning point of the
// load path, and the base reactions balance the loads on the top node at
// every recorded step.
//
// The driver records the base reactions (outputs/RBase.out: Rx Ry Mz of
// node 1) and the top displacements (outputs/Dtop.out: ux uy rz), one row
// per converged step from the first gravity step on. The tests add one
// recorder after the gravity stage (see kPrelude) whose first column is the
// pseudo-time, which under displacement control is the load factor of the
// lateral pattern: the lateral force on the top node.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AnalysisSupport.h"

namespace {

using analysis::at;
using analysis::Matrix;
using analysis::number;

constexpr int kGravitySteps = 10;  // the driver's `analyze 10` at LoadControl 0.1

// After `loadConst -time 0.0` (the end of the gravity stage) the lateral
// pattern's load factor is the domain time: record it beside Rx.
const char* const kPrelude =
    "rename loadConst analysisLoadConst\n"
    "proc loadConst {args} {\n"
    "  analysisLoadConst {*}$args\n"
    "  recorder Node -file outputs/LoadFactor.out -time -node 1 -dof 1 reaction\n"
    "}\n";

// What the example's documents say about the loading, read the way the
// beam-column driver reads them.
struct Loading {
  double vertical = 0.0;      // force on the top node in y (negative: down)
  double momentArm = 0.0;     // top moment per unit lateral force (the driver applies -momentArm)
  double height = 0.0;        // elevation of the top node
  std::vector<double> peaks;  // turning points of the load path
};

Loading readLoading(const std::string& dir) {
  Loading l;
  analysis::Json bim = analysis::loadJson(dir + "/bim.json");
  analysis::Json sam = analysis::loadJson(dir + "/sam.json");
  analysis::Json event = analysis::loadJson(dir + "/event.json");
  const json_t* ev = at(at(event.get(), "Events"), std::size_t{0});
  const json_t* loads = at(ev, "loads");
  l.vertical = number(at(at(at(at(at(loads, std::size_t{0}), "positions"), std::size_t{0}), "scales"), std::size_t{0}));
  const double length = number(
      at(at(at(at(at(bim.get(), "StructuralInformation"), "properties"), "wallsections"), std::size_t{0}), "length"));
  l.momentArm =
      length * number(at(at(at(at(at(loads, std::size_t{1}), "positions"), std::size_t{1}), "scales"), std::size_t{0}));

  // The top is node nElem + 2, nElem the number of force-based elements.
  const json_t* geometry = at(at(sam.get(), "Structural Analysis Model"), "geometry");
  const json_t* elements = at(geometry, "elements");
  long nElem = 0;
  for (std::size_t i = 0; i < json_array_size(elements); ++i) {
    nElem += analysis::text(at(at(elements, i), "type")) == "ForceBeamColumn2d";
  }
  const json_t* nodes = at(geometry, "nodes");
  for (std::size_t i = 0; i < json_array_size(nodes); ++i) {
    if (json_integer_value(at(at(nodes, i), "name")) == nElem + 2) {
      l.height = number(at(at(at(nodes, i), "crd"), std::size_t{1}));
    }
  }

  // A turning point has both neighbours strictly on one side.
  const json_t* values = at(at(at(ev, "timeSeries"), std::size_t{3}), "values");
  std::vector<double> path;
  for (std::size_t k = 0; k < json_array_size(values); ++k) path.push_back(number(at(at(values, k), std::size_t{0})));
  for (std::size_t k = 1; k + 1 < path.size(); ++k) {
    if ((path[k + 1] - path[k]) * (path[k - 1] - path[k]) > 0) l.peaks.push_back(path[k]);
  }
  return l;
}

class BeamColumnExample : public ::testing::Test {
 protected:
  void SetUp() override {
    ANALYSIS_NEED_OPENSEES();
    const std::string dir = analysis::example("beamcolumn");
    loading = readLoading(dir);
    ASSERT_LT(loading.vertical, 0.0);
    ASSERT_GT(loading.height, 0.0);
    ASSERT_FALSE(loading.peaks.empty());
    const analysis::Outcome run =
        analysis::runBeamColumnJob(dir + "/bim.json", dir + "/sam.json", dir + "/event.json", dir + "/edp.json",
                                   dir + "/CyclicSolutionAlgorithm.tcl", work, kPrelude);
    ASSERT_TRUE(run.succeeded()) << run.describe();
    log = run.of("OpenSees").err;
    reactions = analysis::readMatrix(work / "TCL/outputs/RBase.out");
    top = analysis::readMatrix(work / "TCL/outputs/Dtop.out");
    lateral = analysis::readMatrix(work / "TCL/outputs/LoadFactor.out");
    for (const Matrix* m : {&reactions, &top, &lateral}) ASSERT_EQ(m->error, "");
    ASSERT_EQ(reactions.columns(), 3u);
    ASSERT_EQ(top.columns(), 3u);
    ASSERT_EQ(reactions.size(), top.size());
    ASSERT_GE(reactions.size(), static_cast<std::size_t>(kGravitySteps)) << log;

    double shear = 0.0, drift = 0.0;
    for (std::size_t i = 0; i < reactions.size(); ++i) shear = std::max(shear, std::fabs(reactions[i][0]));
    for (std::size_t i = 0; i < top.size(); ++i) drift = std::max(drift, std::fabs(top[i][0]));
    std::printf(
        "beam-column example: OpenSees %.2f s, %zu gravity + %zu cyclic steps, peak base shear %.2f, "
        "peak top displacement %.4f (drift %.2f %%)\n",
        run.of("OpenSees").seconds, static_cast<std::size_t>(kGravitySteps), reactions.size() - kGravitySteps, shear,
        drift, 100.0 * drift / loading.height);
  }

  analysis::WorkDir work{"beamcolumn"};
  Loading loading;
  std::string log;
  Matrix reactions, top, lateral;
};

// The first ten rows are the ten gravity steps, each at its own load level:
// a step that failed would leave its row out (analyze stops there), and the
// rows after it would belong to the cyclic stage at a lower level.
TEST_F(BeamColumnExample, TenGravityStepsConverge) {
  for (int k = 0; k < kGravitySteps; ++k) {
    const double level = (k + 1) / static_cast<double>(kGravitySteps);
    EXPECT_NEAR(reactions[k][1], -loading.vertical * level, 1e-3) << "gravity step " << k + 1;
    EXPECT_NEAR(reactions[k][0], 0.0, 1e-6) << "gravity step " << k + 1;
    EXPECT_NEAR(top[k][0], 0.0, 1e-9) << "gravity step " << k + 1;
    EXPECT_LT(top[k][1], 0.0) << "the wall shortens under gravity, step " << k + 1;
  }
}

// The top node passes through every turning point, in order, and returns to
// zero at the end.
TEST_F(BeamColumnExample, CyclicWalkReachesEveryTurningPoint) {
  std::size_t next = 0;
  for (std::size_t i = kGravitySteps; i < top.size() && next < loading.peaks.size(); ++i) {
    if (std::fabs(top[i][0] - loading.peaks[next]) < 1e-5) ++next;
  }
  ASSERT_EQ(next, loading.peaks.size()) << "turning point " << (next < loading.peaks.size() ? loading.peaks[next] : 0.0)
                                        << " never reached\n"
                                        << log;
  EXPECT_NEAR(top[top.size() - 1][0], 0.0, 1e-5);
  EXPECT_NE(log.find("cyclic analysis done"), std::string::npos) << log;
}

// Equilibrium of the whole wall in its deformed shape (the transformation is
// corotational) at every cyclic step: Rx = -F, Ry = -V and, about the
// support, Mz = F (H + uy) + a F - V ux, for the lateral force F, the
// vertical load V, the top moment -a F and the top displacements ux, uy.
// The recorders print six significant digits: the tolerances follow.
TEST_F(BeamColumnExample, BaseReactionsBalanceTheLoads) {
  ASSERT_EQ(lateral.size(), reactions.size() - kGravitySteps)
      << "the rows after the gravity stage and those of the load factor, recorded from loadConst on";
  double largest = 0.0;
  for (std::size_t i = 0; i < lateral.size(); ++i) {
    const std::vector<double>& r = reactions[kGravitySteps + i];
    const std::vector<double>& u = top[kGravitySteps + i];
    const double force = lateral[i][0];
    largest = std::max(largest, std::fabs(force));
    const double moment = force * (loading.height + u[1]) + loading.momentArm * force - loading.vertical * u[0];
    EXPECT_NEAR(r[0], -force, 1e-5 * std::fabs(force) + 1e-3) << "cyclic step " << i + 1;
    EXPECT_NEAR(r[1], -loading.vertical, 1e-3) << "cyclic step " << i + 1;
    EXPECT_NEAR(r[2], moment, 1e-4 * std::fabs(moment) + 0.05) << "cyclic step " << i + 1;
  }
  // A wall that takes no lateral force would balance trivially.
  EXPECT_GT(largest, 10.0);
}

}  // namespace
