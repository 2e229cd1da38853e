// What every wall mesher of one run shares: the request of the command
// line, the concrete parameters, the building's lookups, the grid-point
// allowance, the diagnostics and the mesh model being filled. The model
// builder makes one context per mesh model and hands it to each wall in
// turn; the context only lends what it holds, so a second model of the
// same building starts from nothing again.
#ifndef WALLMESH_MESHCONTEXT_H
#define WALLMESH_MESHCONTEXT_H

#include "Diagnostics.h"
#include "MeshModel.h"
#include "ValueRules.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct Building;
class Material;
class WallSection;

/// Most grid points (nodes of a wall's full grid, counted per wall) that one
/// run meshes. It keeps every name far below 2^31 and the SAM document
/// within memory: jansson holds about 1.6 kB per node and element pair
/// (measured: 400 MiB for 250,000 of each), so the limit stands for some
/// 8 GB.
constexpr uint64_t kMaxMeshPoints = 5000000;

/// What the command line asks of the mesh.
struct MeshRequest {
  int32_t nL = 0;  ///< web element columns per wall; 0 or less: computed
  int32_t nH = 0;  ///< element rows per wall; 0 or less: computed
  /// Grid points the whole run may mesh (a fuzzer asks for fewer).
  uint64_t maxMeshPoints = kMaxMeshPoints;
};

class MeshContext {
 public:
  /// Every argument is lent for the context's life; the walls append to `model`.
  MeshContext(const Building& building, const ConcreteParameters& concrete, const MeshRequest& request,
              MeshModel& model, Diagnostics& diag, const std::string& bimFile);

  /// Absolute tolerance under which two coordinates count as equal.
  static constexpr double tol = kNodeTolerance;

  const MeshRequest& request;
  const ConcreteParameters& concrete;
  MeshModel& model;
  Diagnostics& diag;

  /// Reports "<BIM file>: <path>: <what>" as an error of the run's
  /// document: something of it is left out of the model.
  void error(const std::string& path, const std::string& what);
  /// Reports "<BIM file>: <path>: <what>" as an input error: nothing is
  /// written, but the run meshes on to list every other.
  void refuse(const std::string& path, const std::string& what);
  /// Reports "<BIM file>: <path>: <what>" as a warning.
  void warning(const std::string& path, const std::string& what) { diag.warning(bimFile_, path, what); }
  /// Reports the problems of the entry `owner` (a material or a wall
  /// section) the first time it is used; false, every time, when one is an
  /// error.
  bool usable(const void* owner, const Problems& problems);

  /// The walls meshed so far: the sum of length x height x section thickness.
  double meshedVolume = 0.0;

  // Lookups by BIM name. A name that finds nothing is reported with its
  // old message; the material and section lookups then give nullptr, the
  // floor 0.0 and the column line [0.0, 0.0].
  const Material* material(const std::string& name);
  const WallSection* wallSection(const std::string& name);
  double floorElevation(const std::string& name);
  std::vector<double> clineLocation(const std::string& name);
  bool hasFloor(const std::string& name) const;
  bool hasCline(const std::string& name) const;

  // What a message adds of the known names after an unknown one: the
  // nearest (BimCheck::nearestName) as "; did you mean "S1"?", else up to
  // eight known names as "; the wall sections are "S1" and "S2"", else "".
  std::string suggestMaterial(const std::string& name) const;
  std::string suggestSection(const std::string& name) const;
  std::string suggestFloor(const std::string& name) const;
  std::string suggestCline(const std::string& name) const;
  /// The type of a material entry of that name that was left out for its
  /// unknown type; "" when there was none.
  std::string skippedMaterialType(const std::string& name) const;

  /// Takes `points` grid points from what is left of the run's allowance;
  /// false (and nothing taken) when too few are left.
  bool reserveMeshPoints(uint64_t points);
  void releaseMeshPoints(uint64_t points) { meshPointsUsed_ -= points; }

 private:
  const Building& building_;
  const std::string& bimFile_;
  uint64_t meshPointsUsed_ = 0;
  std::set<const void*> reported_;  ///< the entries whose problems were reported
};

#endif
