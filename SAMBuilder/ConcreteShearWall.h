// The building model of one wallmesh run: reads the parsed BIM document
// into materials, wall sections, walls, floors and column lines, meshes the
// walls into a mesh model (materials, layered sections, the quadrilateral
// mesh and the node mapping), and has the SAM document written from it.
#ifndef WALLMESH_CONCRETESHEARWALL_H
#define WALLMESH_CONCRETESHEARWALL_H

#include "Building.h"
#include "Diagnostics.h"
#include "JsonRead.h"
#include "MeshContext.h"
#include "MeshModel.h"

#include <string>
#include <vector>

class ConcreteShearWall {
 public:
  /// An empty model; its messages go to `diag` (lent).
  explicit ConcreteShearWall(Diagnostics& diag);
  ConcreteShearWall(const ConcreteShearWall&) = delete;
  ConcreteShearWall& operator=(const ConcreteShearWall&) = delete;

  /// Stores the concrete damage parameters beta, An, Ap, Bn: the one copy
  /// of them, lent to every mesh.
  void initConcrete(double betaValue, double AnValue, double ApValue, double BnValue);
  /// Reads the parsed BIM document `bim` (lent), named `fileName` in
  /// messages. False when the run must stop: every entry that lacks a
  /// required name or type is reported (exit status kExitBadInput), or a
  /// wall section is of an unsupported type (kExitUnsupported); the
  /// diagnostics hold the status. Warnings (under --strict errors, which
  /// fail the run but let it read on) do not stop it, nor does a second wall
  /// of one name (refused), nor the values of materials and sections, whose
  /// problems the mesh reports (ValueRules.h). A structure of another type,
  /// or a layout without floors or column lines, stops the reading without
  /// a failure.
  bool readBIM(const json_t* bim, const std::string& fileName);
  /// Meshes the walls that were read, in the order of their names, into a
  /// new mesh model, reporting the input errors of each wall (a section,
  /// floor, column line or material not found, the values of what it uses),
  /// warns of meshed walls over each other (checkOverlaps)
  /// and writes the SAM document (owned by the caller) from it; nullptr
  /// when it could not be built whole (out of memory). What was read is
  /// left as it was, so every call gives the same document.
  jsonread::JsonPtr buildSAM(const MeshRequest& request);

 private:
  /// Reads what "StructuralInformation" holds, as far as it goes.
  void readStructure(const json_t* structure);
  /// False when the layout lacks its floors or its column lines.
  bool readLayout(const json_t* layout);
  /// A floor as the story heights are taken: its elevation, its place in
  /// the "floors" array and its name.
  struct FloorLevel {
    double elevation;
    std::size_t index;
    std::string name;
  };
  /// Warns of every story height (between two floors next to each other
  /// in elevation) that is implausible in inches.
  void checkStoryHeights(std::vector<FloorLevel> levels);
  void readMaterials(const json_t* properties);
  /// False at a wall section of an unsupported type (reported).
  bool readWallSections(const json_t* properties);
  void readWalls(const json_t* geometry);
  /// Warns of every two walls of `meshed` (lent) that lie over each other
  /// in the plane of the mesh (their x ranges and elevation ranges overlap),
  /// once per pair, at the later wall of the document; also when their
  /// column lines stand at different plan y, as the mesh has one plane.
  void checkOverlaps(const std::vector<const Wall*>& meshed);
  /// Warns when the document's "volume" is more than 1 % from `meshed`,
  /// the volume of the walls meshed (a structure of another type, or a
  /// document without a number "volume", is not compared).
  void checkVolume(double meshed);
  /// Reports a required text at `path` that is missing or no string.
  bool requireString(const json_t* value, const std::string& path);
  /// Reports an error at `path` of the BIM document.
  void reportError(const std::string& path, const std::string& what);

  Diagnostics& diag_;
  Building building_;
  ConcreteParameters concrete_;
  std::string fileNameBIM_;  ///< as given, for messages
  int missingRequired_ = 0;
};

#endif
