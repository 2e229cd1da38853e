#include "ConcreteShearWall.h"

#include "BimCheck.h"
#include "FixedTexts.h"
#include "Material.h"
#include "SamWriter.h"
#include "WallOverlap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const char* const kSupportedStructure = "A1 - SpecialReinforcedConcreteShearWall";
const char* const kSupportedSection = "concrete rectangular wall";
// The document's "volume" may differ from the meshed walls' by this share.
constexpr double kVolumeTolerance = 0.01;
const Plausible kStoryHeight{"a story is", 48.0, 600.0, "in", " high", &kLengthUnits};
}  // namespace

ConcreteShearWall::ConcreteShearWall(Diagnostics& diag) : diag_(diag) {}

void ConcreteShearWall::initConcrete(double betaValue, double AnValue, double ApValue, double BnValue) {
  concrete_.beta = betaValue;
  concrete_.An = AnValue;
  concrete_.Ap = ApValue;
  concrete_.Bn = BnValue;
}

void ConcreteShearWall::reportError(const std::string& path, const std::string& what) {
  diag_.error(fileNameBIM_, path, what);
}

bool ConcreteShearWall::requireString(const json_t* value, const std::string& path) {
  if (value != nullptr && json_is_string(value)) return true;
  ++missingRequired_;
  if (value == nullptr)
    reportError(path, "required string is missing");
  else
    reportError(path, jsonread::expected("a string", value));
  return false;
}

bool ConcreteShearWall::readBIM(const json_t* bim, const std::string& fileName) {
  fileNameBIM_ = fileName;
  missingRequired_ = 0;
  const json_t* general = jsonread::member(bim, "GeneralInformation");
  building_.numStories = jsonread::readInt(jsonread::member(general, "stories"));
  const json_t* volume = jsonread::member(general, "volume");
  building_.volumeGiven = volume != nullptr && json_is_number(volume);
  building_.volume = jsonread::readNumber(volume);
  const json_t* structure = jsonread::member(bim, "StructuralInformation");
  if (structure == nullptr || !json_is_object(structure)) {
    reportError("StructuralInformation", structure == nullptr
                                             ? "required object is missing"
                                             : std::string("expected an object, got ") + jsonread::kindName(structure));
    diag_.fail(kExitBadInput);
    return false;
  }
  readStructure(structure);
  BimCheck(diag_, fileNameBIM_).check(bim);
  if (missingRequired_ > 0) diag_.fail(kExitBadInput);
  return !diag_.stopped();
}

void ConcreteShearWall::readStructure(const json_t* structure) {
  const json_t* type = jsonread::member(structure, "type");
  if (!requireString(type, "StructuralInformation.type")) return;
  // Another structure type: nothing is read, and the SAM document is empty.
  if (jsonread::readTextOrEmpty(type) != kSupportedStructure) return;
  building_.wallStructure = true;
  if (!readLayout(jsonread::member(structure, "layout"))) return;
  const json_t* properties = jsonread::member(structure, "properties");
  readMaterials(properties);
  if (!readWallSections(properties)) return;
  readWalls(jsonread::member(structure, "geometry"));
}

bool ConcreteShearWall::readLayout(const json_t* layout) {
  const json_t* floors = jsonread::member(layout, "floors");
  if (floors == nullptr) return false;
  std::vector<FloorLevel> levels;
  for (std::size_t i = 0; i < jsonread::size(floors); ++i) {
    const json_t* floor = jsonread::element(floors, i);
    const json_t* name = jsonread::member(floor, "name");
    if (requireString(name, indexPath("StructuralInformation.layout.floors", i) + ".name") &&
        building_.floors
            .emplace(jsonread::readTextOrEmpty(name), jsonread::readNumber(jsonread::member(floor, "elevation")))
            .second)
      levels.push_back(
          FloorLevel{jsonread::readNumber(jsonread::member(floor, "elevation")), i, jsonread::readTextOrEmpty(name)});
  }
  checkStoryHeights(levels);
  const json_t* clines = jsonread::member(layout, "clines");
  if (clines == nullptr) return false;
  for (std::size_t i = 0; i < jsonread::size(clines); ++i) {
    const json_t* cline = jsonread::element(clines, i);
    const json_t* name = jsonread::member(cline, "name");
    const json_t* location = jsonread::member(cline, "location");
    if (requireString(name, indexPath("StructuralInformation.layout.clines", i) + ".name"))
      building_.clines.emplace(jsonread::readTextOrEmpty(name),
                               std::vector<double>{jsonread::readNumber(jsonread::element(location, 0)),
                                                   jsonread::readNumber(jsonread::element(location, 1))});
  }
  return true;
}

void ConcreteShearWall::checkStoryHeights(std::vector<FloorLevel> levels) {
  std::sort(levels.begin(), levels.end(), [](const FloorLevel& a, const FloorLevel& b) {
    return a.elevation < b.elevation || (a.elevation == b.elevation && a.index < b.index);
  });
  for (std::size_t i = 1; i < levels.size(); ++i) {
    const FloorLevel& below = levels[i - 1];
    const FloorLevel& above = levels[i];
    const double height = above.elevation - below.elevation;
    if (!(height > 0.0)) continue;
    const std::string shown = "story height " + numberText(height) + " from floor \"" + below.name + "\" at " +
                              numberText(below.elevation) + " up to floor \"" + above.name + "\" at " +
                              numberText(above.elevation);
    const std::string warning = implausible(height, shown, kStoryHeight);
    if (!warning.empty())
      diag_.warning(fileNameBIM_, indexPath("StructuralInformation.layout.floors", above.index) + ".elevation",
                    warning);
  }
}

void ConcreteShearWall::readMaterials(const json_t* properties) {
  const json_t* materials = jsonread::member(properties, "materials");
  for (std::size_t i = 0; i < jsonread::size(materials); ++i) {
    const json_t* entry = jsonread::element(materials, i);
    const std::string path = indexPath("StructuralInformation.properties.materials", i);
    const json_t* name = jsonread::member(entry, "name");
    const json_t* type = jsonread::member(entry, "type");
    const bool named = requireString(name, path + ".name");
    if (!requireString(type, path + ".type") || !named) continue;
    const std::string typeText = jsonread::readTextOrEmpty(type);
    std::unique_ptr<Material> material;
    if (typeText == "concrete")
      material = std::make_unique<Concrete>();
    else if (typeText == "steel")
      material = std::make_unique<Steel>();
    else if (typeText == "steel rebar")
      material = std::make_unique<SteelRebar>();
    if (!material) {
      diag_.leftOutLine(fixedtext::kUnknownMaterialType + typeText);
      building_.skippedMaterials.try_emplace(jsonread::readTextOrEmpty(name), typeText);
      continue;
    }
    material->readFromJSON(entry);
    material->checkValues(entry, path);
    building_.materials.try_emplace(jsonread::readTextOrEmpty(name), std::move(material));
  }
}

bool ConcreteShearWall::readWallSections(const json_t* properties) {
  const json_t* sections = jsonread::member(properties, "wallsections");
  for (std::size_t i = 0; i < jsonread::size(sections); ++i) {
    const json_t* entry = jsonread::element(sections, i);
    const std::string path = indexPath("StructuralInformation.properties.wallsections", i);
    const json_t* name = jsonread::member(entry, "name");
    const json_t* type = jsonread::member(entry, "type");
    const bool named = requireString(name, path + ".name");
    if (!requireString(type, path + ".type")) continue;
    if (jsonread::readTextOrEmpty(type) != kSupportedSection) {
      diag_.line(fixedtext::kUnknownSectionType + jsonread::readTextOrEmpty(type));
      diag_.fail(kExitUnsupported);
      return false;
    }
    // The rebar materials that the section reads are required.
    const char* groups[] = {"longitudinalRebar", "transverseRebar", "longitudinalBoundaryElementRebar",
                            "transverseBoundaryElementRebar"};
    const bool withBoundary = jsonread::readNumber(jsonread::member(entry, "boundaryElementLength")) > 0.0;
    for (int g = 0; g < 4; ++g) {
      const json_t* group = jsonread::member(entry, groups[g]);
      if (g >= 2 && !withBoundary) break;
      if (g == 3 && group == nullptr) break;
      requireString(jsonread::member(group, "material"), path + "." + groups[g] + ".material");
    }
    if (!named) continue;
    auto section = std::make_unique<ConcreteRectangularWallSection>();
    section->path = path;
    section->readFromJSON(entry);
    section->checkValues(entry);
    building_.wallSections.try_emplace(jsonread::readTextOrEmpty(name), std::move(section));
  }
  return true;
}

void ConcreteShearWall::readWalls(const json_t* geometry) {
  const json_t* walls = jsonread::member(geometry, "walls");
  for (std::size_t i = 0; i < jsonread::size(walls); ++i) {
    const json_t* entry = jsonread::element(walls, i);
    const std::string path = indexPath("StructuralInformation.geometry.walls", i);
    const json_t* name = jsonread::member(entry, "name");
    bool complete = requireString(name, path + ".name");
    for (const char* pair : {"cline", "floor"}) {
      const json_t* names = jsonread::member(entry, pair);
      if (names == nullptr || !json_is_array(names)) {
        ++missingRequired_;
        reportError(path + "." + pair, names == nullptr ? std::string("required array of two strings is missing")
                                                        : std::string("expected an array of two strings, got ") +
                                                              jsonread::kindName(names));
        complete = false;
        continue;
      }
      for (std::size_t k = 0; k < 2; ++k)
        complete = requireString(jsonread::element(names, k), indexPath(path + "." + pair, k)) && complete;
    }
    const json_t* segments = jsonread::member(entry, "segment");
    for (std::size_t k = 0; k < jsonread::size(segments); ++k)
      complete = requireString(jsonread::member(jsonread::element(segments, k), "section"),
                               indexPath(path + ".segment", k) + ".section") &&
                 complete;
    auto wall = std::make_unique<Wall>();
    wall->readFromJSON(entry, diag_);
    wall->name = jsonread::readTextOrEmpty(name);
    wall->path = path;
    wall->index = i;
    if (!complete) continue;
    const auto first = building_.walls.find(wall->name);
    if (first != building_.walls.end()) {
      // Walls are meshed by name: this one would be lost.
      reportError(path + ".name", "\"" + wall->name + "\" is also the name of " + first->second->path +
                                      "; walls are meshed by name, so this one would be left out");
      diag_.refuse();
      continue;
    }
    building_.walls.emplace(wall->name, std::move(wall));
  }
}

void ConcreteShearWall::checkOverlaps(const std::vector<const Wall*>& meshed) {
  // A wall whose column line or floor is not found is meshed at 0 there,
  // and reported so; it is not compared.
  std::vector<WallSpan> spans;
  std::vector<const Wall*> walls;
  for (const Wall* wall : meshed) {
    const auto first = building_.clines.find(wall->clineNames[0]);
    const auto second = building_.clines.find(wall->clineNames[1]);
    const auto bottom = building_.floors.find(wall->floorNames[0]);
    const auto top = building_.floors.find(wall->floorNames[1]);
    if (first == building_.clines.end() || second == building_.clines.end() || bottom == building_.floors.end() ||
        top == building_.floors.end())
      continue;
    // A meshed wall runs along x from its first column line to its second,
    // both at one plan y, and up from its first floor to its second.
    WallSpan span;
    span.x0 = first->second[0];
    span.x1 = second->second[0];
    span.y = first->second[1];
    span.z0 = bottom->second;
    span.z1 = top->second;
    span.order = wall->index;
    spans.push_back(span);
    walls.push_back(wall);
  }
  for (const WallOverlap& pair : findOverlaps(spans)) {
    const WallSpan& earlier = spans[pair.earlier];
    const WallSpan& later = spans[pair.later];
    const Wall& laterWall = *walls[pair.later];
    const std::string other = "\"" + walls[pair.earlier]->name + "\"";
    std::string reason = "wall \"" + laterWall.name + "\" overlaps wall " + other +
                         " in the plane of the mesh, over x " + numberText(std::max(earlier.x0, later.x0)) + " to " +
                         numberText(std::min(earlier.x1, later.x1)) + " in and elevation " +
                         numberText(std::max(earlier.z0, later.z0)) + " to " +
                         numberText(std::min(earlier.z1, later.z1)) + " in; ";
    if (later.y != earlier.y)
      reason += "its column lines stand at plan y " + numberText(later.y) + " in, those of " + other + " at " +
                numberText(earlier.y) + " in, but the mesh has one plane, so the two are meshed over each other";
    else
      reason += "the two are meshed over each other";
    diag_.warning(fileNameBIM_, laterWall.path, reason);
  }
}

void ConcreteShearWall::checkVolume(double meshed) {
  if (!building_.wallStructure || !building_.volumeGiven) return;
  const double given = building_.volume;
  if (!(std::fabs(given - meshed) > kVolumeTolerance * std::fabs(meshed))) return;
  diag_.warning(fileNameBIM_, "GeneralInformation.volume",
                numberText(given) + " is more than 1 % from " + numberText(meshed) +
                    ", the volume of the meshed walls (length x height x section thickness)");
}

jsonread::JsonPtr ConcreteShearWall::buildSAM(const MeshRequest& request) {
  MeshModel model;
  MeshContext mesh(building_, concrete_, request, model, diag_, fileNameBIM_);
  std::vector<const Wall*> meshed;
  for (const auto& entry : building_.walls) {
    const Wall& wall = *entry.second;
    if (!model.namesLeftForOneWall()) {
      reportError(wall.path, "wall \"" + wall.name + "\" is not meshed: the material names are used up");
      diag_.leftOut();
      continue;
    }
    if (wall.addToMesh(mesh)) meshed.push_back(&wall);
  }
  checkOverlaps(meshed);
  jsonread::JsonPtr sam = writeSAM(model);
  // A refused document is not meshed whole: its volume says nothing.
  if (sam && !diag_.refused()) checkVolume(mesh.meshedVolume);
  return sam;
}
