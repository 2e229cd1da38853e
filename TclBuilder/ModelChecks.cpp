// The model values that would give a script OpenSees stops at, or one with
// no physical meaning, found before anything is written: each an input
// error at its JSON path of the SAM document. What OpenSees does with them
// (3.8):
// - a name given twice to two nodes, two elements written, two uniaxial or
//   two nD materials written: "could not add ... to the domain", the
//   script stops there;
// - an element naming a node or a material the script does not define, or
//   a layered material naming an nD material not defined before it: the
//   script stops at the element or the material;
// - a FourNodeQuad without four nodes, or on nodes that are not of two
//   coordinates and two dofs, and a spring without two: the script stops;
// - a quad whose corners enclose no area, go round clockwise or cross: its
//   Jacobian is not positive at an integration point; the gravity step
//   fails (clockwise), stops on reactions that are no number (no area) or
//   runs on an element part of which counts as negative (crossed);
// - an element on one node twice: a quad degenerates, a spring ties the
//   node to itself and leaves the other end free (the gravity step fails);
// - a layer of negative thickness: "invalid h"; a layered material with no
//   layers: the script stops; a concrete layer of no thickness leaves the
//   bars alone, which take no shear, and the gravity step fails;
// - a Concrete material of modulus or strength that is not positive: the
//   gravity step fails (a modulus of 0, a negative strength), or it runs on
//   a material of no meaning;
// - a Steel01 of yield strength or modulus that is not positive: it runs,
//   on steel of no meaning;
// - a "shear" spring whose backbone does not rise one-to-one: OpenSees
//   ends at once ("input backbone is not unique"; checkBackbone, beside
//   the backbone in ReadModel.cpp);
// - a negative node mass: a mass that pulls against its acceleration.
// Rebar layers of no thickness (no bars that way), the shape constants of
// the concrete (beta, Ap, An, Bn) and the steel's hardening ratio are left
// as they are: they run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContinuumReader.h"
#include "TclNumber.h"

using jsonread::element;
using jsonread::member;
using jsonread::readReal;

namespace {

// "1 dof", "2 dofs".
std::string counted(long long n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// Twice the signed area of the polygon of corners (x, y): positive
// counter-clockwise.
double twiceSignedArea(const double corner[4][2]) {
  double sum = 0.0;
  for (std::size_t k = 0; k < 4; ++k)
    sum += corner[k][0] * corner[(k + 1) % 4][1] - corner[(k + 1) % 4][0] * corner[k][1];
  return sum;
}

// Whether the Jacobian of the bilinear map of the corners is positive at
// the four integration points of the quad (2 by 2 Gauss points), as its
// stiffness needs.
bool jacobianPositive(const double corner[4][2]) {
  static const double xi[4] = {-1.0, 1.0, 1.0, -1.0};
  static const double eta[4] = {-1.0, -1.0, 1.0, 1.0};
  const double g = 1.0 / std::sqrt(3.0);
  for (double s : {-g, g})
    for (double t : {-g, g}) {
      double dxds = 0.0, dyds = 0.0, dxdt = 0.0, dydt = 0.0;
      for (std::size_t k = 0; k < 4; ++k) {
        const double ds = 0.25 * xi[k] * (1.0 + eta[k] * t);
        const double dt = 0.25 * eta[k] * (1.0 + xi[k] * s);
        dxds += ds * corner[k][0];
        dyds += ds * corner[k][1];
        dxdt += dt * corner[k][0];
        dydt += dt * corner[k][1];
      }
      if (!(dxds * dydt - dyds * dxdt > 0.0)) return false;
    }
  return true;
}

}  // namespace

void ContinuumReader::checkModel(const ContinuumModel& model) {
  const std::string& file = docs_.sam.file;
  const std::string nodesPath = samPath + "geometry.nodes";
  const std::string elementsPath = samPath + "geometry.elements";
  const std::string uniaxialPath = samPath + "properties.uniaxialMaterials";
  const std::string ndPath = samPath + "properties.ndMaterials";

  // ---- nodes ---------------------------------------------------------------
  const std::vector<ModelNode>& nodes = model.nodes();
  const std::vector<NodePoint>& points = model.points();
  const std::vector<unsigned char>& dimensions = model.dimensions();
  const bool uniqueNodes = model.nodeTable && model.nodeTable->index.unique();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& node = nodes[i];
    const std::size_t first = uniqueNodes ? i : model.nodeAt(node.tag);
    if (first != i)
      inputError(file, memberPath(indexPath(nodesPath, i), "name"),
                 "another node is named " + std::to_string(node.tag) + " (" + indexPath(nodesPath, first) +
                     "): OpenSees stops at the second");
    if (node.hasMass && node.mass < 0.0)
      inputError(file, memberPath(indexPath(nodesPath, i), "mass"),
                 "a mass must not be negative, got " + tclnum::text(node.mass));
  }

  // ---- materials -----------------------------------------------------------
  // The tags the script defines, uniaxial and nD apart (OpenSees keeps
  // them apart); a layered material may only name an nD one before it.
  std::map<int, std::size_t> uniaxialAt, ndAt;
  for (const ModelMaterial& m : model.uniaxialMaterials) {
    const std::string path = indexPath(uniaxialPath, m.index);
    const auto first = uniaxialAt.emplace(m.tag, m.index);
    if (!first.second)
      inputError(file, memberPath(path, "name"),
                 "another uniaxial material is named " + std::to_string(m.tag) + " (" +
                     indexPath(uniaxialPath, first.first->second) + "): OpenSees stops at the second");
    if (m.kind == ModelMaterial::Kind::steel01) {
      if (!(m.values[0] > 0.0))
        inputError(file, memberPath(path, "fy"),
                   "the yield strength must be positive, got " + tclnum::text(m.values[0]));
      if (!(m.values[1] > 0.0))
        inputError(file, memberPath(path, "E"), "the modulus must be positive, got " + tclnum::text(m.values[1]));
    } else if (m.kind == ModelMaterial::Kind::hysteretic) {
      checkBackbone(m, path);
    }
  }
  std::map<int, const ModelMaterial*> ndKind;
  for (const ModelMaterial& m : model.ndMaterials) {
    const std::string path = indexPath(ndPath, m.index);
    switch (m.kind) {
      case ModelMaterial::Kind::rebar:
        if (!uniaxialAt.count(m.material))
          inputError(file, memberPath(path, "material"),
                     std::to_string(m.material) + " names no uniaxial material of the model");
        break;
      case ModelMaterial::Kind::concrete:
        if (!(m.values[0] > 0.0))
          inputError(file, memberPath(path, "E"), "the modulus must be positive, got " + tclnum::text(m.values[0]));
        if (!(m.values[1] > 0.0))
          inputError(
              file, memberPath(path, "fpc"),
              "the compressive strength must be positive (a strength, not a stress), got " + tclnum::text(m.values[1]));
        break;
      case ModelMaterial::Kind::layered: {
        const std::string layersPath = memberPath(path, "layers");
        if (m.layers.empty()) inputError(file, layersPath, "a layered material needs at least one layer, got none");
        double total = 0.0;
        bool negative = false;
        for (std::size_t k = 0; k < m.layers.size(); ++k) {
          const int material = m.layers[k].first;
          const double thickness = m.layers[k].second;
          const std::string layerPath = indexPath(layersPath, k);
          const auto defined = ndKind.find(material);
          if (defined == ndKind.end()) {
            inputError(file, memberPath(layerPath, "material"),
                       std::to_string(material) + " names no nD material of the model before this one");
          }
          if (thickness < 0.0) {
            negative = true;
            inputError(file, memberPath(layerPath, "thickness"),
                       "a layer's thickness must not be negative, got " + tclnum::text(thickness) +
                           " (is the wall thinner than its bars?)");
          } else if (!(thickness > 0.0) && defined != ndKind.end() &&
                     defined->second->kind == ModelMaterial::Kind::concrete) {
            inputError(file, memberPath(layerPath, "thickness"),
                       "a concrete layer needs a positive thickness, got " + tclnum::text(thickness) +
                           ": the bars alone take no shear");
          }
          total += thickness;
        }
        if (!m.layers.empty() && !negative && !(total > 0.0))
          inputError(file, layersPath, "the layers add up to no thickness");
        break;
      }
      default: break;
    }
    const auto first = ndAt.emplace(m.tag, m.index);
    if (!first.second)
      inputError(file, memberPath(path, "name"),
                 "another nD material is named " + std::to_string(m.tag) + " (" +
                     indexPath(ndPath, first.first->second) + "): OpenSees stops at the second");
    ndKind.emplace(m.tag, &m);
  }

  // ---- elements ------------------------------------------------------------
  const std::vector<ModelElement>& elements = model.elements;
  const TagIndex elementAt(elements.size(), [&elements](std::size_t k) { return elements[k].tag; });
  // The elements of a mesh mostly share their material: the last answer is kept.
  int lastMaterial = 0;
  bool lastQuad = false, lastDefined = false, anyLast = false;
  std::vector<bool> quadNode(nodes.size(), false);  // by index: a node of a quad
  for (std::size_t place = 0; place < elements.size(); ++place) {
    const ModelElement& e = elements[place];
    // The element's paths, made only for a message.
    const auto elementPath = [&] { return indexPath(elementsPath, e.index); };
    const bool quad = e.kind == ModelElement::Kind::quad;
    const char* type = quad ? "FourNodeQuad" : e.kind == ModelElement::Kind::spring ? "shear_beam" : "shear_beam2d";
    const std::size_t first = elementAt.find(e.tag);
    if (first != place)
      inputError(file, memberPath(elementPath(), "name"),
                 "another element is named " + std::to_string(e.tag) + " (" +
                     indexPath(elementsPath, elements[first].index) + "): OpenSees stops at the second");
    if (!anyLast || e.material != lastMaterial || quad != lastQuad) {
      lastDefined = quad ? ndAt.count(e.material) > 0 : uniaxialAt.count(e.material) > 0;
      lastMaterial = e.material;
      lastQuad = quad;
      anyLast = true;
    }
    if (!lastDefined)
      inputError(file, memberPath(elementPath(), quad ? "material" : "uniaxial_material"),
                 std::to_string(e.material) + " names no " + (quad ? "nD" : "uniaxial") + " material of the model");
    const std::size_t needed = quad ? 4 : 2;
    const auto nodesOf = [&] { return memberPath(elementPath(), "nodes"); };
    if (e.nodes.size() != needed) {
      inputError(file, nodesOf(),
                 std::string("a ") + type + " needs " + std::to_string(needed) + " nodes, got " +
                     std::to_string(e.nodes.size()));
      continue;
    }
    bool placed = true;                // every node is a node of the model, and no node comes twice
    std::size_t at[4] = {0, 0, 0, 0};  // the index of each node
    for (std::size_t k = 0; k < needed; ++k) {
      const std::size_t node = model.nodeAt(e.nodes[k]);
      if (node == TagIndex::none) {
        placed = false;
        inputError(file, indexPath(nodesOf(), k), std::to_string(e.nodes[k]) + " is no node of the model");
        continue;
      }
      at[k] = node;
      for (std::size_t j = 0; j < k; ++j)
        if (e.nodes[j] == e.nodes[k]) {
          placed = false;
          inputError(file, indexPath(nodesOf(), k),
                     "node " + std::to_string(e.nodes[k]) + " comes twice (also at " + indexPath("nodes", j) + "): a " +
                         type + " needs " + std::to_string(needed) + " different nodes");
          break;
        }
      if (quad) quadNode[node] = true;
    }
    if (!quad || !placed) continue;
    double corner[4][2];
    bool planar = true;
    for (std::size_t k = 0; k < 4 && planar; ++k) {
      planar = dimensions[at[k]] == 2;
      corner[k][0] = points[at[k]].x;
      corner[k][1] = points[at[k]].y;
    }
    if (!planar) continue;  // the node is named below
    double extent = 0.0;
    for (std::size_t k = 0; k < 4; ++k)
      for (std::size_t d = 0; d < 2; ++d) extent = std::max(extent, std::fabs(corner[k][d] - corner[0][d]));
    const double twice = twiceSignedArea(corner);
    if (!(std::fabs(twice) > 1e-12 * extent * extent))
      inputError(file, nodesOf(), "its corners enclose no area");
    else if (twice < 0.0)
      inputError(file, nodesOf(),
                 "its corners go round clockwise (area " + tclnum::text(twice / 2.0) +
                     "): a FourNodeQuad's go round counter-clockwise");
    else if (!jacobianPositive(corner))
      inputError(file, nodesOf(), "its sides cross: the corners are not in their order round the element");
  }
  for (std::size_t i = 0; i < quadNode.size(); ++i) {
    if (!quadNode[i]) continue;
    const ModelNode& node = nodes[i];
    if (node.crd.size() != 2 || node.ndf != 2)
      inputError(file, indexPath(nodesPath, i),
                 "node " + std::to_string(node.tag) + " of a FourNodeQuad has " +
                     counted(static_cast<long long>(node.crd.size()), "coordinate") + " and " +
                     counted(node.ndf, "dof") + ": a quad's nodes have 2 and 2");
  }
}

void ContinuumReader::checkBackbone(const ModelMaterial& m, const std::string& path) {
  // The trilinear backbone (hystereticValues): strains of the points to the
  // positive side values[1], [3], [5], to the negative side [7], [9], [11].
  // OpenSees takes it only when the strains grow away from zero on each
  // side; with K0 and eta positive (0 stands for a small positive value)
  // that is Sy > 0, alpha > 1 and beta > 0.
  const std::vector<double>& v = m.values;
  const bool rises = v[1] > 0.0 && v[3] > v[1] && v[5] > v[3] && v[7] < 0.0 && v[9] < v[7] && v[11] < v[9];
  if (rises) return;
  const std::string& file = docs_.sam.file;
  const json_t* rec = element(member(member(rootSAM, "properties"), "uniaxialMaterials"), m.index);
  // The numbers as the spring reads them (an integer reads as 0, with a
  // warning of its own).
  struct Given {
    const char* key;
    const json_t* value;
    double number() const { return readReal(value); }
    std::string text() const { return tclnum::text(number()); }
  };
  const Given K0{"K0", member(rec, "K0")}, Sy{"Sy", member(rec, "Sy")}, eta{"eta", member(rec, "eta")},
      alpha{"alpha", member(rec, "alpha")}, beta{"beta", member(rec, "beta")};
  std::string reason;
  const char* key = nullptr;
  if (K0.number() < 0.0) {
    key = K0.key;
    reason = "the initial stiffness must not be negative, got " + K0.text();
  } else if (!(Sy.number() > 0.0)) {
    key = Sy.key;
    reason = "the yield strength must be positive, got " + Sy.text();
  } else if (eta.number() < 0.0) {
    key = eta.key;
    reason = "the post-yield stiffness ratio must not be negative, got " + eta.text();
  } else if (!(alpha.number() > 1.0)) {
    key = alpha.key;
    reason = "the peak strength must be above the yield strength (alpha above 1), got " + alpha.text();
  } else if (!(beta.number() > 0.0)) {
    key = beta.key;
    reason = "the ratio of the negative to the positive strength must be positive, got " + beta.text();
  }
  const std::string backbone = "the spring's backbone does not rise one-to-one, which OpenSees refuses";
  if (key)
    inputError(file, memberPath(path, key), reason + ": " + backbone);
  else
    inputError(file, path, backbone);
}
