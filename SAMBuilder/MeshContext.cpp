#include "MeshContext.h"

#include "FixedTexts.h"
#include "JsonWrite.h"

#include <limits>

namespace {
// nD and uniaxial names one wall may issue at most (four rebar layers, the
// concrete, two layered materials; four Steel01 entries).
constexpr int32_t kNdNamesPerWall = 7;
constexpr int32_t kUniNamesPerWall = 4;
}  // namespace

MeshContext::MeshContext(Building& building, const ConcreteParameters& concreteParameters,
                         const MeshRequest& meshRequest, const SamArrays& samArrays, Diagnostics& diagnostics,
                         const std::string& bimFile)
    : request(meshRequest),
      concrete(concreteParameters),
      sam(samArrays),
      diag(diagnostics),
      building_(building),
      bimFile_(bimFile),
      nodes_(tol),
      typeFourNodeQuad_(json_string("FourNodeQuad")),
      ndfTwo_(json_integer(2)) {}

void MeshContext::error(const std::string& path, const std::string& what) {
  diag.error(bimFile_, path, what);
  diag.leftOut();
}

Material* MeshContext::material(const std::string& name) {
  auto found = building_.materials.find(name);
  if (found != building_.materials.end()) return found->second.get();
  diag.leftOutLine(fixedtext::kMaterialNotFound + name);
  return nullptr;
}

WallSection* MeshContext::wallSection(const std::string& name) {
  auto found = building_.wallSections.find(name);
  if (found != building_.wallSections.end()) return found->second.get();
  diag.leftOutLine(fixedtext::kMaterialNotFound + name);
  return nullptr;
}

double MeshContext::floorElevation(const std::string& name) {
  auto found = building_.floors.find(name);
  if (found != building_.floors.end()) return found->second;
  diag.leftOutLine(fixedtext::kFloorNotFound + name);
  return 0.0;
}

std::vector<double> MeshContext::clineLocation(const std::string& name) {
  auto found = building_.clines.find(name);
  if (found != building_.clines.end()) return found->second;
  diag.leftOutLine(fixedtext::kFloorNotFound + name);
  return {0.0, 0.0};
}

bool MeshContext::namesLeftForOneWall() const {
  return lastNd_ <= std::numeric_limits<int32_t>::max() - kNdNamesPerWall &&
         lastUniaxial_ <= std::numeric_limits<int32_t>::max() - kUniNamesPerWall;
}

int32_t MeshContext::addNode(double x, double y, double z) {
  const int64_t found = nodes_.find(x, y, z);
  if (found >= 0) return nodes_.nodes()[static_cast<std::size_t>(found)].tag;
  ++lastNode_;
  nodes_.add(Node(lastNode_, x, y, z));
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", lastNode_);
  jsonSetShared(entry, "ndf", ndfTwo_.get());
  json_t* crd = jsonNewArray();
  jsonAppendReal(crd, x);
  jsonAppendReal(crd, z);
  jsonSetNew(entry, "crd", crd);
  jsonAppendNew(sam.nodes, entry);
  return lastNode_;
}

void MeshContext::addElement(int32_t BL, int32_t BR, int32_t TR, int32_t TL, int32_t material) {
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", nextElement_++);
  jsonSetShared(entry, "type", typeFourNodeQuad_.get());
  json_t* corners = jsonNewArray();
  for (int32_t node : {BL, BR, TR, TL}) jsonAppendInt(corners, node);
  jsonSetNew(entry, "nodes", corners);
  jsonSetInt(entry, "material", material);
  jsonAppendNew(sam.elements, entry);
}

bool MeshContext::reserveMeshPoints(uint64_t points) {
  if (points > request.maxMeshPoints - meshPointsUsed_) return false;
  meshPointsUsed_ += points;
  return true;
}
