// The mesh model of one wallmesh run: the plain entries that the walls
// append as they are meshed (nodes, elements, materials, node-mapping
// entries), in the order the SAM document lists them. Nothing here knows
// JSON; SamWriter turns the whole model into the SAM document at the end.
// Values are in the BIM document's own units; none is converted.
#ifndef WALLMESH_MESHMODEL_H
#define WALLMESH_MESHMODEL_H

#include "Node.h"

#include <cstdint>
#include <vector>

/// Absolute tolerance under which two coordinates count as one node.
constexpr double kNodeTolerance = 1e-7;

/// The concrete damage parameters of the command line.
struct ConcreteParameters {
  double beta = 0.0;
  double An = 0.0;
  double Ap = 0.0;
  double Bn = 0.0;
};

/// A "FourNodeQuad" element: corners counter-clockwise from bottom left.
struct QuadElement {
  int32_t name = 0;
  int32_t nodes[4] = {0, 0, 0, 0};  ///< BL, BR, TR, TL
  int32_t material = 0;             ///< nD material name
};

/// A uniaxial "Steel01" entry (hardening ratio b is always Steel01::b).
struct Steel01 {
  static constexpr double b = 0.01;
  int32_t name = 0;
  double E = 0.0;
  double fy = 0.0;
};

/// An nD material entry; `type` says which members it uses.
struct NdMaterial {
  enum Type { kPlaneStressRebar, kConcrete, kLayeredConcrete };
  Type type = kPlaneStressRebar;
  int32_t name = 0;
  // kPlaneStressRebar: the uniaxial material of the bars and their angle
  // (90: along the wall height, 0: along its length).
  int32_t uniaxial = 0;
  double angle = 0.0;
  // kConcrete: the BIM material's values and the command line's parameters.
  double E = 0.0, fpc = 0.0, nu = 0.0;
  ConcreteParameters damage;
  // kLayeredConcrete: three layers, each of a thickness and an nD material.
  double thicknesses[3] = {0.0, 0.0, 0.0};
  int32_t materials[3] = {0, 0, 0};
};

/// A "nodeMapping" entry: the node at a column line's crossing with a floor,
/// both named by the leading integers of their BIM names.
struct NodeMappingEntry {
  int32_t cline = 0;
  int32_t floor = 0;
  int32_t node = 0;
};

/// Names start afresh in each model: nodes from 1, elements from 0,
/// uniaxial and nD materials from 1 (one sequence for every nD entry).
class MeshModel {
 public:
  MeshModel() : nodes_(kNodeTolerance) {}

  /// The name of the node at (x, y, z), within kNodeTolerance on each axis
  /// (the last created when several are), or of a new node. Plan y only
  /// tells nodes apart; the SAM document holds x and z.
  int32_t addNode(double x, double y, double z);
  /// Appends a "FourNodeQuad" element of the next element name; returns it.
  int32_t addElement(int32_t BL, int32_t BR, int32_t TR, int32_t TL, int32_t material);
  /// The name of the first Steel01 entry whose E and fy are each within
  /// 1e-7 of these, or of a new entry.
  int32_t addSteel01(double E, double fy);
  /// The name of the first "PlaneStressRebar" entry of this uniaxial
  /// material and angle (within 1e-7), or of a new entry.
  int32_t addRebarLayer(int32_t uniaxial, double angle);
  /// The name of the model's one "Concrete" entry, added on the first call;
  /// later calls return it and change nothing.
  int32_t addConcrete(double E, double fpc, double nu, const ConcreteParameters& damage);
  /// Appends a "LayeredConcrete" entry of three layers; returns its name.
  int32_t addLayeredConcrete(const double thicknesses[3], const int32_t materials[3]);
  void addNodeMapping(int32_t cline, int32_t floor, int32_t node) { nodeMapping_.push_back({cline, floor, node}); }

  /// True when the material names left suffice for one more wall.
  bool namesLeftForOneWall() const;

  /// The nodes in creation order, each with its name.
  const std::vector<Node>& nodes() const { return nodes_.nodes(); }
  const std::vector<QuadElement>& elements() const { return elements_; }
  const std::vector<Steel01>& uniaxialMaterials() const { return uniaxial_; }
  const std::vector<NdMaterial>& ndMaterials() const { return nd_; }
  const std::vector<NodeMappingEntry>& nodeMapping() const { return nodeMapping_; }

 private:
  int32_t newNd(NdMaterial::Type type);

  NodeStore nodes_;
  std::vector<QuadElement> elements_;
  std::vector<Steel01> uniaxial_;
  std::vector<NdMaterial> nd_;
  std::vector<NodeMappingEntry> nodeMapping_;
  int32_t concrete_ = 0;  // name of the "Concrete" entry, 0 until added
};

#endif
