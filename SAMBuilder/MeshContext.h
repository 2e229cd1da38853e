// What every wall mesher of one run shares: the request of the command
// line, the building's lookups, the name counters, the store of nodes, the
// grid-point allowance and the SAM arrays being filled. One context is made
// per SAM document and handed to each wall in turn, so that nothing of a
// run lives at file scope and two runs in one process give the same text.
#ifndef WALLMESH_MESHCONTEXT_H
#define WALLMESH_MESHCONTEXT_H

#include "Building.h"
#include "Diagnostics.h"
#include "JsonRead.h"
#include "Node.h"

#include <cstdint>
#include <string>
#include <vector>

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

/// The arrays of the SAM document that the walls fill (borrowed).
struct SamArrays {
  json_t* nodes = nullptr;
  json_t* elements = nullptr;
  json_t* nodeMapping = nullptr;
  json_t* uniaxialMaterials = nullptr;
  json_t* ndMaterials = nullptr;
};

class MeshContext {
 public:
  /// Names start afresh: nodes from 1, elements from 0, materials from 1.
  /// `building`, `diag` and `bimFile` are lent for the context's life.
  MeshContext(Building& building, const ConcreteParameters& concrete, const MeshRequest& request, const SamArrays& sam,
              Diagnostics& diag, const std::string& bimFile);

  /// Absolute tolerance under which two coordinates count as equal.
  static constexpr double tol = 1e-7;

  const MeshRequest request;
  const ConcreteParameters concrete;
  const SamArrays sam;
  Diagnostics& diag;

  /// Reports "<BIM file>: <path>: <what>" as an error of the run's
  /// document: something of it is left out of the model.
  void error(const std::string& path, const std::string& what);
  /// Reports "<BIM file>: <path>: <what>" as a warning.
  void warning(const std::string& path, const std::string& what) { diag.warning(bimFile_, path, what); }

  /// The walls meshed so far: the sum of length x height x section thickness.
  double meshedVolume = 0.0;

  // Lookups by BIM name. A name that finds nothing is reported with its
  // old message; the material and section lookups then give nullptr, the
  // floor 0.0 and the column line [0.0, 0.0].
  Material* material(const std::string& name);
  WallSection* wallSection(const std::string& name);
  double floorElevation(const std::string& name);
  std::vector<double> clineLocation(const std::string& name);

  /// Names of new uniaxial and nD materials: each runs 1, 2, 3 ... over the
  /// run; one sequence serves every nD entry.
  int32_t newUniaxialName() { return ++lastUniaxial_; }
  int32_t newNdName() { return ++lastNd_; }
  /// True when the material names left suffice for one more wall.
  bool namesLeftForOneWall() const;

  /// The name of the node at (x, y, z), within `tol` on each axis (the last
  /// created when several are), or of a new node appended to the SAM nodes.
  int32_t addNode(double x, double y, double z);
  /// Appends a "FourNodeQuad" element of the next element name.
  void addElement(int32_t BL, int32_t BR, int32_t TR, int32_t TL, int32_t material);

  /// Takes `points` grid points from what is left of the run's allowance;
  /// false (and nothing taken) when too few are left.
  bool reserveMeshPoints(uint64_t points);
  void releaseMeshPoints(uint64_t points) { meshPointsUsed_ -= points; }

 private:
  Building& building_;
  const std::string& bimFile_;
  NodeStore nodes_;
  int32_t lastNode_ = 0;
  int32_t nextElement_ = 0;
  int32_t lastUniaxial_ = 0;
  int32_t lastNd_ = 0;
  uint64_t meshPointsUsed_ = 0;
  JsonPtr typeFourNodeQuad_;  // shared by every element entry
  JsonPtr ndfTwo_;            // shared by every node entry
};

#endif
