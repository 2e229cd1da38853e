/*
 * Issues the names of mesh entries and decides whether a request reuses an entry or appends one.
 * Names feed later calls: addSteel01 gives the one addRebarLayer takes, and nD names go into
 * addLayeredConcrete and addElement. Since names follow from vector positions, entries must not be
 * removed or reordered.
 */
#include "MeshModel.h"

#include <cmath>
#include <limits>

namespace {
// nD and uniaxial names one wall may issue at most (four rebar layers, the
// concrete, two layered materials; four Steel01 entries).
constexpr int32_t kNdNamesPerWall = 7;
constexpr int32_t kUniNamesPerWall = 4;
// Absolute tolerance under which two material values count as equal.
constexpr double kSameValue = 1e-7;

// The tolerance is absolute, so for large values, such as 2e11, only identical doubles match. NaN
// equals nothing, itself included.
bool same(double a, double b) { return std::fabs(a - b) < kSameValue; }

// Every kind of entry is named 1, 2, 3 ... (elements 0, 1, 2 ...) in the
// order it is appended, so a name is the count before it.
int32_t nextName(std::size_t count) { return static_cast<int32_t>(count) + 1; }
}  // namespace

int32_t MeshModel::addNode(double x, double y, double z) {
  const int64_t found = nodes_.find(x, y, z);
  if (found >= 0) return nodes_.nodes()[static_cast<std::size_t>(found)].tag;
  const int32_t name = nextName(nodes_.nodes().size());
  // Counting up from the stored nodes gives a tag above all earlier ones, as NodeStore::add
  // requires. A position that is not finite is never found, so each request for it creates another
  // node.
  nodes_.add(Node(name, x, y, z));
  return name;
}

int32_t MeshModel::addElement(int32_t BL, int32_t BR, int32_t TR, int32_t TL, int32_t material) {
  QuadElement element;
  element.name = static_cast<int32_t>(elements_.size());
  element.nodes[0] = BL;
  element.nodes[1] = BR;
  element.nodes[2] = TR;
  element.nodes[3] = TL;
  element.material = material;
  elements_.push_back(element);
  return element.name;
}

int32_t MeshModel::addSteel01(double E, double fy) {
  for (const Steel01& entry : uniaxial_)
    if (same(entry.E, E) && same(entry.fy, fy)) return entry.name;
  Steel01 entry;
  entry.name = nextName(uniaxial_.size());
  entry.E = E;
  entry.fy = fy;
  uniaxial_.push_back(entry);
  return entry.name;
}

// Leaves the new entry at nd_.back() with only type and name set; callers fill in the rest before
// anything else is appended.
int32_t MeshModel::newNd(NdMaterial::Type type) {
  NdMaterial entry;
  entry.type = type;
  entry.name = nextName(nd_.size());
  nd_.push_back(entry);
  return entry.name;
}

int32_t MeshModel::addRebarLayer(int32_t uniaxial, double angle) {
  // The type test matters because the other kinds also carry a uniaxial and an angle, left at
  // their defaults.
  for (const NdMaterial& entry : nd_)
    if (entry.type == NdMaterial::kPlaneStressRebar && entry.uniaxial == uniaxial && same(entry.angle, angle))
      return entry.name;
  const int32_t name = newNd(NdMaterial::kPlaneStressRebar);
  nd_.back().uniaxial = uniaxial;
  nd_.back().angle = angle;
  return name;
}

int32_t MeshModel::addConcrete(double E, double fpc, double nu, const ConcreteParameters& damage) {
  // 0 can mean "not added yet" because nD names start at 1.
  if (concrete_ != 0) return concrete_;
  concrete_ = newNd(NdMaterial::kConcrete);
  NdMaterial& entry = nd_.back();
  entry.E = E;
  entry.fpc = fpc;
  entry.nu = nu;
  entry.damage = damage;
  return concrete_;
}

int32_t MeshModel::addLayeredConcrete(const double thicknesses[3], const int32_t materials[3]) {
  const int32_t name = newNd(NdMaterial::kLayeredConcrete);
  NdMaterial& entry = nd_.back();
  for (int i = 0; i < 3; ++i) {
    entry.thicknesses[i] = thicknesses[i];
    entry.materials[i] = materials[i];
  }
  return name;
}

bool MeshModel::namesLeftForOneWall() const {
  constexpr std::size_t kMax = std::numeric_limits<int32_t>::max();
  // nextName does not check its range, so this has to be asked before a wall is meshed. With
  // 2147483640 nD entries the test still passes, and seven more names end exactly at 2147483647.
  return nd_.size() <= kMax - kNdNamesPerWall && uniaxial_.size() <= kMax - kUniNamesPerWall;
}
