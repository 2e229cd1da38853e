#include "ConcreteShearWall.h"

#include "JsonWrite.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <sys/stat.h>

ConcreteShearWall* theModel = nullptr;
int32_t nL = 0;
int32_t nH = 0;
int32_t eleTag = 0;
const double tol = 1e-7;

namespace {
const char* const kSupportedStructure = "A1 - SpecialReinforcedConcreteShearWall";
const char* const kSupportedSection = "concrete rectangular wall";
// nD and uniaxial names one wall may issue at most (four rebar layers, the
// concrete, two layered materials; four Steel01 entries).
constexpr int32_t kNdNamesPerWall = 7;
constexpr int32_t kUniNamesPerWall = 4;

std::string indexed(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}
}  // namespace

std::ostream& wallErr() { return theModel != nullptr ? theModel->err() : std::cerr; }

ConcreteShearWall::ConcreteShearWall(std::ostream& errStream) : theNodes(tol), theErr(&errStream) {
  // One model per run: every counter of the run starts afresh here, so that
  // runs in one process give what separate processes give.
  Material::numTagUni = 0;
  Material::numTagND = 0;
  eleTag = 0;
  nL = 0;
  nH = 0;
  jsonResetBuildStatus();
  theModel = this;
  typeFourNodeQuad.reset(json_string("FourNodeQuad"));
  ndfTwo.reset(json_integer(2));
}

ConcreteShearWall::~ConcreteShearWall() {
  if (theModel == this) theModel = nullptr;
}

void ConcreteShearWall::initConcrete(double betaValue, double AnValue, double ApValue, double BnValue) {
  beta = betaValue;
  An = AnValue;
  Ap = ApValue;
  Bn = BnValue;
}

void ConcreteShearWall::reportError(const std::string& path, const std::string& what) {
  *theErr << "wallmesh: error: " << fileNameBIM << ": " << path << ": " << what << "\n";
}

bool ConcreteShearWall::requireText(const json_t* value, const std::string& path) {
  if (value != nullptr && json_is_string(value)) return true;
  ++missingRequired;
  if (value == nullptr)
    reportError(path, "required string is missing");
  else
    reportError(path, std::string("expected a string, got ") + jsonKind(value));
  return false;
}

int32_t ConcreteShearWall::readBIM(const char* fileName) {
  fileNameBIM = fileName;
  missingRequired = 0;
  json_error_t error;
  theBIM.reset(json_load_file(fileName, 0, &error));
  if (!theBIM) {
    *theErr << "wallmesh: error: " << fileNameBIM;
    // jansson reads a directory as an empty file; say what it is instead.
    struct stat info;
    if (stat(fileName, &info) == 0 && S_ISDIR(info.st_mode)) {
      *theErr << ": cannot read it: " << std::strerror(EISDIR) << "\n";
      return kReadRejected;
    }
    if (error.line > 0) *theErr << ":" << error.line << ":" << error.column;
    *theErr << ": " << error.text << "\n";
    return kReadRejected;
  }
  const json_t* general = jsonMember(theBIM.get(), "GeneralInformation");
  numStories = jsonInt(jsonMember(general, "stories"));
  jsonMember(general, "yBuilt");

  structuralInformation = jsonMember(theBIM.get(), "StructuralInformation");
  if (structuralInformation == nullptr || !json_is_object(structuralInformation)) {
    reportError("StructuralInformation", structuralInformation == nullptr
                                             ? "required object is missing"
                                             : std::string("expected an object, got ") + jsonKind(structuralInformation));
    structuralInformation = nullptr;
    return kReadRejected;
  }
  const json_t* type = jsonMember(structuralInformation, "type");
  if (!requireText(type, "StructuralInformation.type")) return kReadRejected;
  if (jsonTextOrEmpty(type) != kSupportedStructure) return kReadOtherStructure;

  int32_t status = kReadDone;
  readLayout(jsonMember(structuralInformation, "layout"), &status);
  if (status == kReadDone) {
    const json_t* properties = jsonMember(structuralInformation, "properties");
    readMaterials(properties);
    if (!readWallSections(properties)) return kReadUnknownSection;
    readWalls(jsonMember(structuralInformation, "geometry"));
  }
  return missingRequired > 0 ? kReadRejected : status;
}

void ConcreteShearWall::readLayout(const json_t* layout, int32_t* status) {
  const json_t* floors = jsonMember(layout, "floors");
  if (floors == nullptr) {
    *status = kReadNoLayout;
    return;
  }
  for (std::size_t i = 0; i < jsonSize(floors); ++i) {
    const json_t* floor = jsonElement(floors, i);
    const json_t* name = jsonMember(floor, "name");
    if (requireText(name, indexed("StructuralInformation.layout.floors", i) + ".name"))
      theFloors.emplace(jsonTextOrEmpty(name), jsonNumber(jsonMember(floor, "elevation")));
  }
  const json_t* clines = jsonMember(layout, "clines");
  if (clines == nullptr) {
    *status = kReadNoLayout;
    return;
  }
  for (std::size_t i = 0; i < jsonSize(clines); ++i) {
    const json_t* cline = jsonElement(clines, i);
    const json_t* name = jsonMember(cline, "name");
    const json_t* location = jsonMember(cline, "location");
    if (requireText(name, indexed("StructuralInformation.layout.clines", i) + ".name"))
      theCLines.emplace(jsonTextOrEmpty(name), std::vector<double>{jsonNumber(jsonElement(location, 0)),
                                                                   jsonNumber(jsonElement(location, 1))});
  }
}

void ConcreteShearWall::readMaterials(const json_t* properties) {
  const json_t* materials = jsonMember(properties, "materials");
  for (std::size_t i = 0; i < jsonSize(materials); ++i) {
    const json_t* entry = jsonElement(materials, i);
    const std::string path = indexed("StructuralInformation.properties.materials", i);
    const json_t* name = jsonMember(entry, "name");
    const json_t* type = jsonMember(entry, "type");
    const bool named = requireText(name, path + ".name");
    if (!requireText(type, path + ".type") || !named) continue;
    const std::string typeText = jsonTextOrEmpty(type);
    std::unique_ptr<Material> material;
    if (typeText == "concrete")
      material = std::make_unique<Concrete>();
    else if (typeText == "steel")
      material = std::make_unique<Steel>();
    else if (typeText == "steel rebar")
      material = std::make_unique<SteelRebar>();
    if (!material) {
      *theErr << "unknown material type: " << typeText << "\n";
      continue;
    }
    material->readFromJSON(entry);
    theMaterials.try_emplace(jsonTextOrEmpty(name), std::move(material));
  }
}

bool ConcreteShearWall::readWallSections(const json_t* properties) {
  const json_t* sections = jsonMember(properties, "wallsections");
  for (std::size_t i = 0; i < jsonSize(sections); ++i) {
    const json_t* entry = jsonElement(sections, i);
    const std::string path = indexed("StructuralInformation.properties.wallsections", i);
    const json_t* name = jsonMember(entry, "name");
    const json_t* type = jsonMember(entry, "type");
    const bool named = requireText(name, path + ".name");
    if (!requireText(type, path + ".type")) continue;
    if (jsonTextOrEmpty(type) != kSupportedSection) {
      *theErr << "unknown wall section type: " << jsonTextOrEmpty(type) << "\n";
      return false;
    }
    // The rebar materials that the section reads are required.
    const char* groups[] = {"longitudinalRebar", "transverseRebar", "longitudinalBoundaryElementRebar",
                            "transverseBoundaryElementRebar"};
    const bool withBoundary = jsonNumber(jsonMember(entry, "boundaryElementLength")) > 0.0;
    for (int g = 0; g < 4; ++g) {
      const json_t* group = jsonMember(entry, groups[g]);
      if (g >= 2 && !withBoundary) break;
      if (g == 3 && group == nullptr) break;
      requireText(jsonMember(group, "material"), path + "." + groups[g] + ".material");
    }
    if (!named) continue;
    auto section = std::make_unique<ConcreteRectangularWallSection>();
    section->path = path;
    section->readFromJSON(entry);
    theWallSections.try_emplace(jsonTextOrEmpty(name), std::move(section));
  }
  return true;
}

void ConcreteShearWall::readWalls(const json_t* geometry) {
  const json_t* walls = jsonMember(geometry, "walls");
  for (std::size_t i = 0; i < jsonSize(walls); ++i) {
    const json_t* entry = jsonElement(walls, i);
    const std::string path = indexed("StructuralInformation.geometry.walls", i);
    const json_t* name = jsonMember(entry, "name");
    bool complete = requireText(name, path + ".name");
    for (const char* pair : {"cline", "floor"}) {
      const json_t* names = jsonMember(entry, pair);
      if (names == nullptr || !json_is_array(names)) {
        ++missingRequired;
        reportError(path + "." + pair, names == nullptr ? std::string("required array of two strings is missing")
                                                        : std::string("expected an array of two strings, got ") +
                                                              jsonKind(names));
        complete = false;
        continue;
      }
      for (std::size_t k = 0; k < 2; ++k)
        complete = requireText(jsonElement(names, k), path + "." + pair + "[" + std::to_string(k) + "]") && complete;
    }
    const json_t* segments = jsonMember(entry, "segment");
    for (std::size_t k = 0; k < jsonSize(segments); ++k)
      complete = requireText(jsonMember(jsonElement(segments, k), "section"),
                             indexed(path + ".segment", k) + ".section") &&
                 complete;
    auto wall = std::make_unique<Wall>();
    wall->readFromJSON(entry);
    wall->name = jsonTextOrEmpty(name);
    wall->path = path;
    if (complete) theWalls.try_emplace(wall->name, std::move(wall));
  }
}

JsonPtr ConcreteShearWall::buildSAM(int32_t nLValue, int32_t nHValue) {
  nL = nLValue;
  nH = nHValue;
  JsonPtr root(jsonNewObject());
  json_t* model = jsonNewObject();
  json_t* properties = jsonNewObject();
  json_t* geometry = jsonNewObject();
  json_t* nodes = jsonNewArray();
  json_t* elements = jsonNewArray();
  json_t* nodeMapping = jsonNewArray();
  for (const char* key : {"uniaxialMaterials", "ndMaterials", "sections", "crdTransformations"})
    jsonSetNew(properties, key, jsonNewArray());
  // The containers go into the document before the walls fill them: they
  // are the document's from here on, so nothing is lost on an early return.
  jsonSetNew(geometry, "nodes", nodes);
  jsonSetNew(geometry, "elements", elements);
  jsonSetNew(model, "geometry", geometry);
  jsonSetNew(model, "properties", properties);
  jsonSetNew(root.get(), "Structural Analysis Model", model);
  jsonSetNew(model, "nodeMapping", nodeMapping);
  if (jsonBuildFailed()) return nullptr;

  for (const auto& entry : theWalls) {
    const Wall& wall = *entry.second;
    if (Material::numTagND > std::numeric_limits<int32_t>::max() - kNdNamesPerWall ||
        Material::numTagUni > std::numeric_limits<int32_t>::max() - kUniNamesPerWall) {
      reportError(wall.path, "wall \"" + wall.name + "\" is not meshed: the material names are used up");
      continue;
    }
    wall.writeToJSON(elements, nodes, properties, nodeMapping);
  }
  if (jsonBuildFailed()) return nullptr;
  return root;
}

int ConcreteShearWall::writeSAM(const char* fileNameSAM, int32_t nLValue, int32_t nHValue) {
  theSAM = buildSAM(nLValue, nHValue);
  const json_t* root = theSAM.get();
  if (root == nullptr) {
    *theErr << "wallmesh: error: " << fileNameSAM << ": out of memory while building the SAM document\n";
    return 1;
  }
  std::string reason;
  if (!jsonWriteFile(root, fileNameSAM, &reason)) {
    *theErr << "wallmesh: error: " << fileNameSAM << ": " << reason << "\n";
    return 1;
  }
  return 0;
}

Material* ConcreteShearWall::getMaterial(std::string name) {
  auto found = theMaterials.find(name);
  if (found != theMaterials.end()) return found->second.get();
  *theErr << "ConcreteShearWall = material not found: " << name << "\n";
  return nullptr;
}

WallSection* ConcreteShearWall::getWallSection(std::string name) {
  auto found = theWallSections.find(name);
  if (found != theWallSections.end()) return found->second.get();
  *theErr << "ConcreteShearWall = material not found: " << name << "\n";
  return nullptr;
}

double ConcreteShearWall::getFloorLocation(std::string name) {
  auto found = theFloors.find(name);
  if (found != theFloors.end()) return found->second;
  *theErr << "ConcreteShearWall = floor not found: " << name << "\n";
  return 0.0;
}

std::vector<double> ConcreteShearWall::getCLineLoc(std::string name) {
  auto found = theCLines.find(name);
  if (found != theCLines.end()) return found->second;
  *theErr << "ConcreteShearWall = floor not found: " << name << "\n";
  return {0.0, 0.0};
}

int32_t ConcreteShearWall::addNode(double x, double y, double z, json_t* nodes) {
  const int64_t found = theNodes.find(x, y, z);
  if (found >= 0) return theNodes.nodes()[static_cast<std::size_t>(found)].tag;
  ++nodeCounter;
  theNodes.add(Node(nodeCounter, x, y, z));
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", nodeCounter);
  jsonSetShared(entry, "ndf", ndfTwo.get());
  json_t* crd = jsonNewArray();
  jsonAppendReal(crd, x);
  jsonAppendReal(crd, z);
  jsonSetNew(entry, "crd", crd);
  jsonAppendNew(nodes, entry);
  return nodeCounter;
}

void ConcreteShearWall::addElement(int32_t BL, int32_t BR, int32_t TR, int32_t TL, int32_t material,
                                   json_t* elements) {
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", eleTag++);
  jsonSetShared(entry, "type", typeFourNodeQuad.get());
  json_t* corners = jsonNewArray();
  for (int32_t node : {BL, BR, TR, TL}) jsonAppendInt(corners, node);
  jsonSetNew(entry, "nodes", corners);
  jsonSetInt(entry, "material", material);
  jsonAppendNew(elements, entry);
}

bool ConcreteShearWall::reserveMeshPoints(uint64_t points) {
  if (points > kMaxMeshPoints - meshPointsUsed) return false;
  meshPointsUsed += points;
  return true;
}

void ConcreteShearWall::releaseMeshPoints(uint64_t points) { meshPointsUsed -= points; }
