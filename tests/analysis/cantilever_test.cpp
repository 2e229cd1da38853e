// Elastic stiffness of a cantilever wall in OpenSees against Timoshenko beam
// theory. data/cantilever holds one wall (120 in long, 240 in high, 12 in
// thick, f'c 5 ksi, Grade 60 web bars, no boundary elements, no
// self-weight), fixed in both directions along floor 0, and pushed
// horizontally by a tiny displacement d imposed on every node of floor 1
// (nothing else: the top may rotate and move vertically, which is the free
// tip of a cantilever). The EDP document records the base reactions in x.
// Meshed at nL x nH = 2x2, 4x4, 8x8 and 16x16 elements (without boundary
// elements nL counts every element column), the stiffness K = |sum of the
// base reactions| / d must approach the beam value as the mesh is refined.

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

// In-plane rigidity of the wall per unit length: D (3x3, strains xx, yy and
// the engineering shear xy) of the layered section wallmesh writes. The
// script gives every quad a thickness of 1 and the layered material the
// thicknesses of its layers, so D is the sum of thickness times the
// stiffness of each layer's material:
//   concrete (the "Concrete" entry): plane stress, E of the entry and
//     nu = 0.2 (the script writes nu 0.2 whatever the document says);
//   smeared bars ("PlaneStressRebar"): E of their Steel01 along the bar
//     angle t, E v v^T with v = (cos^2 t, sin^2 t, cos t sin t).
struct Section {
  double D[3][3] = {};
  double concreteE = 0.0;
  std::string error;
};

Section readSection(const std::string& samPath) {
  Section s;
  analysis::Json sam = analysis::loadJson(samPath);
  const json_t* model = at(sam.get(), "Structural Analysis Model");
  const json_t* elements = at(at(model, "geometry"), "elements");
  const json_t* props = at(model, "properties");
  std::map<long, const json_t*> nd, uniaxial;
  for (std::size_t i = 0; i < json_array_size(at(props, "ndMaterials")); ++i) {
    const json_t* m = at(at(props, "ndMaterials"), i);
    nd[json_integer_value(at(m, "name"))] = m;
  }
  for (std::size_t i = 0; i < json_array_size(at(props, "uniaxialMaterials")); ++i) {
    const json_t* m = at(at(props, "uniaxialMaterials"), i);
    uniaxial[json_integer_value(at(m, "name"))] = m;
  }
  if (json_array_size(elements) == 0) {
    s.error = "no elements";
    return s;
  }
  const long layered = json_integer_value(at(at(elements, k0), "material"));
  for (std::size_t i = 0; i < json_array_size(elements); ++i) {
    if (json_integer_value(at(at(elements, i), "material")) != layered) s.error = "elements of different materials";
  }
  const json_t* layers = at(nd[layered], "layers");
  if (text(at(nd[layered], "type")) != "LayeredConcrete" || json_array_size(layers) == 0) {
    s.error = "element material " + std::to_string(layered) + " is no LayeredConcrete";
    return s;
  }
  for (std::size_t i = 0; i < json_array_size(layers); ++i) {
    const double t = number(at(at(layers, i), "thickness"));
    const json_t* m = nd[json_integer_value(at(at(layers, i), "material"))];
    double layer[3][3] = {};
    if (text(at(m, "type")) == "Concrete") {
      const double E = number(at(m, "E"));
      const double nu = 0.2;
      const double c = E / (1 - nu * nu);
      s.concreteE = E;
      layer[0][0] = layer[1][1] = c;
      layer[0][1] = layer[1][0] = nu * c;
      layer[2][2] = c * (1 - nu) / 2;
    } else if (text(at(m, "type")) == "PlaneStressRebar") {
      const double E = number(at(uniaxial[json_integer_value(at(m, "material"))], "E"));
      const double angle = number(at(m, "angle")) * std::acos(-1.0) / 180.0;
      const double co = std::cos(angle), si = std::sin(angle);
      const double v[3] = {co * co, si * si, co * si};
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) layer[a][b] = E * v[a] * v[b];
    } else {
      s.error = "layer material of type \"" + text(at(m, "type")) + "\"";
      return s;
    }
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) s.D[a][b] += t * layer[a][b];
  }
  return s;
}

// The inverse of a 3x3 matrix by cofactors.
void invert(const double m[3][3], double inv[3][3]) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      inv[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
    }
}

struct Theory {
  double stiffness = 0.0;
  double bendingShare = 0.0;  // part of the flexibility from bending
};

// Timoshenko cantilever of height H, depth L (the wall length), loaded at
// its free tip: 1/K = H^3 / (3 EI) + H / (kappa G A), kappa = 5/6.
//
// As a beam the wall spans vertically and carries no horizontal normal
// stress (its vertical edges are free), so the vertical rigidity per unit
// length is 1 / C_yy with C the inverse of D: the concrete layer's E t_c plus
// the vertical bars' E_s t_l, less a Poisson coupling through the
// horizontal bars of under 0.1 % here. That is the transformed thickness
// t_eq = sum of t_i E_i / E_c over the layers that act vertically, times E_c,
// with the coupling included. EI = (1 / C_yy) L^3 / 12.
// Shear: bars at 0 and 90 degrees take no in-plane shear (the shear terms of
// E v v^T vanish), so 1 / C_xy,xy is the concrete layer's G t_c,
// G = E / (2 (1 + nu)); kappa G A = 5/6 (1 / C_xy,xy) L.
Theory timoshenko(const Section& s, const Wall& w) {
  double C[3][3];
  invert(s.D, C);
  const double EI = (1.0 / C[1][1]) * w.length * w.length * w.length / 12.0;
  const double kGA = 5.0 / 6.0 * (1.0 / C[2][2]) * w.length;
  const double bending = w.height * w.height * w.height / (3.0 * EI);
  const double shear = w.height / kGA;
  return Theory{1.0 / (bending + shear), bending / (bending + shear)};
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
    const analysis::Job job{"cantilever" + label, dir,
                            {std::to_string(n), std::to_string(n), "0.6", "2.0", "0.5", "0.75"}};
    analysis::WorkDir work(job.name);
    const analysis::Outcome run = analysis::runContinuumJob(job, work);
    ASSERT_TRUE(run.succeeded()) << run.describe();

    const Section section = readSection(work / "sam.json");
    ASSERT_EQ(section.error, "");
    const Theory theory = timoshenko(section, wall);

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
    std::printf("cantilever %5s: K_fe %9.2f kip/in, K_theory %9.2f kip/in (bending %.0f %% of the flexibility), "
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
