// The building model of one wallmesh run: reads the BIM document into
// materials, wall sections, walls, floors and column lines, and writes the
// SAM document (materials, layered sections, the quadrilateral mesh and the
// node mapping).
#ifndef WALLMESH_CONCRETESHEARWALL_H
#define WALLMESH_CONCRETESHEARWALL_H

#include "JsonRead.h"
#include "Material.h"
#include "Node.h"
#include "Wall.h"
#include "WallSection.h"

#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ConcreteShearWall;

/// The model of the run (not owning); set by the model's constructor.
extern ConcreteShearWall* theModel;
/// Requested web element columns and element rows per wall; 0 or less asks
/// for the computed default. Set by writeSAM before any wall is meshed.
extern int32_t nL;
extern int32_t nH;
/// Name of the next element; element names run 0, 1, 2 ... over the run.
extern int32_t eleTag;
/// Absolute tolerance under which two coordinates count as equal.
extern const double tol;

/// Most grid points (nodes of a wall's full grid, counted per wall) that one
/// run meshes. It keeps every name far below 2^31 and the SAM document
/// within memory: jansson holds about 1.6 kB per node and element pair
/// (measured: 400 MiB for 250,000 of each), so the limit stands for some
/// 8 GB.
constexpr uint64_t kMaxMeshPoints = 5000000;

/// Where the builder's diagnostics go: the model's stream, or standard error.
std::ostream& wallErr();

/// Results of ConcreteShearWall::readBIM.
enum ReadStatus : int32_t {
  kReadDone = 0,
  kReadOtherStructure = -1,  ///< structure type not supported: nothing read
  kReadNoLayout = -2,        ///< no "floors" or no "clines": reading stopped
  kReadRejected = -3,        ///< unreadable, or required members missing (reported)
  kReadUnknownSection = -4,  ///< a wall section of an unsupported type (reported)
};

class ConcreteShearWall {
 public:
  /// A fresh model: counters of the run (node, element and material names)
  /// at 0, nL and nH 0, `theModel` set to it. Diagnostics go to `err` (lent).
  explicit ConcreteShearWall(std::ostream& err = std::cerr);
  ~ConcreteShearWall();
  ConcreteShearWall(const ConcreteShearWall&) = delete;
  ConcreteShearWall& operator=(const ConcreteShearWall&) = delete;

  /// Stores the concrete damage parameters beta, An, Ap, Bn.
  void initConcrete(double betaValue, double AnValue, double ApValue, double BnValue);
  /// Reads the BIM document at `fileNameBIM`; a ReadStatus.
  int32_t readBIM(const char* fileNameBIM);
  /// Builds the SAM document (owned by the caller) with `nLValue` web columns
  /// and `nHValue` rows per wall; nullptr when it could not be built whole.
  JsonPtr buildSAM(int32_t nLValue, int32_t nHValue);
  /// Builds the SAM document and writes it to `fileNameSAM`; 0, or 1 when it
  /// could not be built or written (reported).
  int writeSAM(const char* fileNameSAM, int32_t nLValue, int32_t nHValue);

  Material* getMaterial(std::string name);
  WallSection* getWallSection(std::string name);
  double getFloorLocation(std::string name);
  std::vector<double> getCLineLoc(std::string name);
  /// The name of the node at (x, y, z), within `tol` on each axis (the last
  /// created when several are), or of a new node appended to `nodes` (lent).
  int32_t addNode(double x, double y, double z, json_t* nodes);
  /// Appends a "FourNodeQuad" element named `eleTag` (which then grows).
  void addElement(int32_t BL, int32_t BR, int32_t TR, int32_t TL, int32_t material, json_t* elements);

  /// Takes `points` grid points from what is left of kMaxMeshPoints; false
  /// (and nothing taken) when too few are left.
  bool reserveMeshPoints(uint64_t points);
  void releaseMeshPoints(uint64_t points);
  /// The stream of the builder's diagnostics.
  std::ostream& err() const { return *theErr; }
  /// Prints "wallmesh: error: <BIM file>: <path>: <what>" to the diagnostics.
  void reportError(const std::string& path, const std::string& what);

  int32_t numStories = 0;
  int32_t nodeCounter = 0;
  std::map<std::string, std::unique_ptr<Material>> theMaterials;
  std::map<std::string, std::unique_ptr<WallSection>> theWallSections;
  std::map<std::string, std::unique_ptr<Wall>> theWalls;
  std::map<std::string, double> theFloors;
  std::map<std::string, std::vector<double>> theCLines;
  NodeStore theNodes;
  double beta = 0.0;
  double An = 0.0;
  double Ap = 0.0;
  double Bn = 0.0;
  json_t* structuralInformation = nullptr;  ///< borrowed from theBIM

  std::string fileNameBIM;  ///< as given, for messages
  JsonPtr theBIM;           ///< the parsed BIM document
  JsonPtr theSAM;           ///< the SAM document last written by writeSAM

 private:
  void readLayout(const json_t* layout, int32_t* status);
  void readMaterials(const json_t* properties);
  bool readWallSections(const json_t* properties);
  void readWalls(const json_t* geometry);
  /// Reports a required text at `path` that is missing or no string.
  bool requireText(const json_t* value, const std::string& path);

  std::ostream* theErr;
  uint64_t meshPointsUsed = 0;
  int missingRequired = 0;
  JsonPtr typeFourNodeQuad;  // shared by every element entry
  JsonPtr ndfTwo;            // shared by every node entry
};

#endif
