#include "MeshContext.h"

#include "BimCheck.h"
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

void MeshContext::error(const std::string& path, const std::string& what) { diag.leftOutError(bimFile_, path, what); }

void MeshContext::refuse(const std::string& path, const std::string& what) {
  diag.error(bimFile_, path, what);
  diag.refuse();
}

bool MeshContext::usable(const void* owner, const Problems& problems) {
  const bool first = reported_.insert(owner).second;
  bool valid = true;
  for (const Problem& problem : problems) {
    valid = valid && !problem.error;
    if (!first) continue;
    if (problem.error)
      refuse(problem.path, problem.reason);
    else
      warning(problem.path, problem.reason);
  }
  return valid;
}

namespace {
/// The suggestion after an unknown `name` among the keys of `map`, each
/// called `singular`.
template <typename Map>
std::string suggestion(const std::string& name, const Map& map, const std::string& singular) {
  std::vector<std::string> names;
  for (const auto& entry : map) names.push_back(entry.first);
  const std::string nearest = BimCheck::nearestName(name, names);
  if (!nearest.empty()) return "; did you mean \"" + nearest + "\"?";
  if (names.empty() || names.size() > 8) return "";
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ("\"" + names[i] + "\"");
  return names.size() == 1 ? "; the only " + singular + " is " + list : "; the " + singular + "s are " + list;
}
}  // namespace

std::string MeshContext::suggestMaterial(const std::string& name) const {
  return suggestion(name, building_.materials, "material");
}
std::string MeshContext::suggestSection(const std::string& name) const {
  return suggestion(name, building_.wallSections, "wall section");
}
std::string MeshContext::suggestFloor(const std::string& name) const {
  return suggestion(name, building_.floors, "floor");
}
std::string MeshContext::suggestCline(const std::string& name) const {
  return suggestion(name, building_.clines, "column line");
}

std::string MeshContext::skippedMaterialType(const std::string& name) const {
  const auto found = building_.skippedMaterials.find(name);
  return found == building_.skippedMaterials.end() ? std::string() : found->second;
}

bool MeshContext::hasFloor(const std::string& name) const { return building_.floors.count(name) > 0; }
bool MeshContext::hasCline(const std::string& name) const { return building_.clines.count(name) > 0; }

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
