#include "MeshContext.h"

#include "Building.h"
#include "FixedTexts.h"

MeshContext::MeshContext(const Building& building, const ConcreteParameters& concreteParameters,
                         const MeshRequest& meshRequest, MeshModel& meshModel, Diagnostics& diagnostics,
                         const std::string& bimFile)
    : request(meshRequest),
      concrete(concreteParameters),
      model(meshModel),
      diag(diagnostics),
      building_(building),
      bimFile_(bimFile) {}

void MeshContext::error(const std::string& path, const std::string& what) {
  diag.error(bimFile_, path, what);
  diag.leftOut();
}

const Material* MeshContext::material(const std::string& name) {
  auto found = building_.materials.find(name);
  if (found != building_.materials.end()) return found->second.get();
  diag.leftOutLine(fixedtext::kMaterialNotFound + name);
  return nullptr;
}

const WallSection* MeshContext::wallSection(const std::string& name) {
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

bool MeshContext::reserveMeshPoints(uint64_t points) {
  if (points > request.maxMeshPoints - meshPointsUsed_) return false;
  meshPointsUsed_ += points;
  return true;
}
