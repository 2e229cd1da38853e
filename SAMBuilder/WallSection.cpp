#include "WallSection.h"

#include "FixedTexts.h"
#include "JsonRead.h"
#include "Material.h"
#include "MeshContext.h"
#include "Wall.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

namespace {
constexpr double kLongitudinal = 90.0;  // angle of bars along the wall height
constexpr double kTransverse = 0.0;     // angle of bars along the wall length

void readRebar(const json_t* object, bool withLength, Rebar* rebar) {
  rebar->material = jsonread::readTextOrEmpty(jsonread::member(object, "material"));
  rebar->numBarsThickness = jsonread::readInt(jsonread::member(object, "numBarsThickness"));
  if (withLength) rebar->numBarsLength = jsonread::readInt(jsonread::member(object, "numBarsLength"));
  rebar->barArea = jsonread::readNumber(jsonread::member(object, "barArea"));
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

const Plausible kThickness{"a wall is", 4.0, 60.0, "in", " thick", &kLengthUnits};
const Plausible kSectionLength{"a wall section is", 12.0, std::numeric_limits<double>::infinity(), "in", " long",
                               &kLengthUnits};

/// Six significant digits: the layer thicknesses of a message.
std::string layerText(double value) {
  std::ostringstream out;
  out << std::setprecision(6) << value;
  return out.str();
}

bool anyError(const Problems& problems) {
  for (const Problem& problem : problems)
    if (problem.error) return true;
  return false;
}
}  // namespace

void ConcreteRectangularWallSection::readFromJSON(const json_t* entry) {
  thickness = jsonread::readNumber(jsonread::member(entry, "thickness"));
  const json_t* lengthValue = jsonread::member(entry, "length");
  lengthGiven = lengthValue != nullptr && json_is_number(lengthValue);
  length = jsonread::readNumber(lengthValue);
  boundaryElementLength = jsonread::readNumber(jsonread::member(entry, "boundaryElementLength"));

  const json_t* web = jsonread::member(entry, "longitudinalRebar");
  readRebar(web, false, &longitudinalRebar);
  longitudinalRebar.spacing = jsonread::readNumber(jsonread::member(web, "spacing"));
  longitudinalRebar.cover = jsonread::readNumber(jsonread::member(web, "cover"));

  web = jsonread::member(entry, "transverseRebar");
  readRebar(web, false, &transverseRebar);
  transverseRebar.cover = jsonread::readNumber(jsonread::member(web, "cover"));
  transverseRebar.spacing = jsonread::readNumber(jsonread::member(web, "spacing"));

  if (!(boundaryElementLength > 0.0)) return;

  const json_t* longBE = jsonread::member(entry, "longitudinalBoundaryElementRebar");
  readRebar(longBE, true, &longitudinalBoundaryElementRebar);
  longitudinalBoundaryElementRebar.cover = jsonread::readNumber(jsonread::member(longBE, "cover"));

  const json_t* transBE = jsonread::member(entry, "transverseBoundaryElementRebar");
  if (transBE != nullptr) {
    readRebar(transBE, true, &transverseBoundaryElementRebar);
    transverseBoundaryElementRebar.spacing = jsonread::readNumber(jsonread::member(transBE, "spacing"));
  } else {
    transverseBoundaryElementRebar = Rebar();
    transverseBoundaryElementRebar.material = longitudinalBoundaryElementRebar.material;
    transverseBoundaryElementRebar.spacing = jsonread::readNumber(jsonread::member(longBE, "spacing"));
  }
}

// A thickness of 0 or less, a web spacing of 0 and bars that take up the
// whole thickness give layers of no concrete or of a negative thickness,
// which OpenSees refuses ("invalid h"); a spacing of 0 gave no layers at
// all. A length of 0 (cover, section length) is taken as not given.
void ConcreteRectangularWallSection::checkValues(const json_t* entry) {
  ValueRules rules(entry, path, &problems);
  if (rules.positive("thickness", "length")) rules.plausible("thickness", kThickness);
  const bool lengthValid = rules.notNegative("length", "a length");
  if (lengthValid && length > 0.0) rules.plausible("length", kSectionLength);
  if (rules.notNegative("boundaryElementLength", "a length") && lengthValid && length > 0.0 &&
      boundaryElementLength > 0.0 && !(boundaryElementLength + boundaryElementLength < length))
    rules.add(true, rules.at("boundaryElementLength"),
              "boundaryElementLength " + numberText(boundaryElementLength) +
                  " is not less than half the section length " + numberText(length) +
                  ": the two boundary elements, one at each end, leave no web between them");
  checkRebar(entry, rules);
}

void ConcreteRectangularWallSection::checkRebar(const json_t* entry, ValueRules& rules) {
  // The groups, and of each: read only with boundary elements, its
  // spacing divides (and must be positive), its cover is read.
  const char* members[] = {"longitudinalRebar", "transverseRebar", "longitudinalBoundaryElementRebar",
                           "transverseBoundaryElementRebar"};
  const bool boundary[] = {false, false, true, true};
  const bool spaced[] = {true, true, false, false};
  const bool covered[] = {true, true, true, false};
  const bool withBoundary = boundaryElementLength > 0.0;
  for (int g = 0; g < 4; ++g) {
    if (boundary[g] && !withBoundary) continue;
    const json_t* object = jsonread::member(entry, members[g]);
    if (object == nullptr && boundary[g]) continue;
    ValueRules bars(object, path + "." + members[g], &problems);
    bars.countNotNegative("numBarsThickness");
    if (boundary[g]) bars.countNotNegative("numBarsLength");
    bars.notNegative("barArea", "an area");
    if (spaced[g])
      bars.positive("spacing", "length");
    else
      bars.notNegative("spacing", "a length");
    if (!covered[g]) continue;
    const double cover = jsonread::readNumber(jsonread::member(object, "cover"));
    if (bars.notNegative("cover", "a length") && thickness > 0.0 && cover + cover > thickness)
      bars.add(true, bars.at("cover"),
               "cover " + numberText(cover) + " is more than half the thickness " + numberText(thickness) +
                   ": the covers of both faces leave no room for the bars");
  }
  if (anyError(problems)) return;
  // What the bars leave of the thickness, as the layers are made.
  const Layers layers = layerThicknesses();
  if (!layers.finite()) return;  // reported by the mesher
  if (!(layers.webConcrete > 0.0))
    rules.add(true, path,
              "the web bars leave no concrete: as smeared layers they take " +
                  layerText(layers.webLong + layers.webTrans) + " of the thickness " + numberText(thickness) +
                  " (longitudinal " + layerText(layers.webLong) + ", transverse " + layerText(layers.webTrans) + ")");
  if (withBoundary && !(layers.beConcrete > 0.0))
    rules.add(true, path,
              "the boundary-element bars leave no concrete: as smeared layers they take " +
                  layerText(layers.beLong + layers.beTrans) + " of the thickness " + numberText(thickness) +
                  " (longitudinal " + layerText(layers.beLong) + ", transverse " + layerText(layers.beTrans) + ")");
}

bool ConcreteRectangularWallSection::rebarTag(const Rebar& rebar, const char* member, bool transverseBoundary,
                                              int32_t fallback, const Wall& wall, MeshContext& mesh,
                                              int32_t* tag) const {
  const Material* material = mesh.material(rebar.material);
  const std::string materialPath = path + "." + member + ".material";
  if (material == nullptr) {
    const std::string skippedType = mesh.skippedMaterialType(rebar.material);
    const std::string missing =
        skippedType.empty()
            ? "the document has no material " + quoted(rebar.material) + mesh.suggestMaterial(rebar.material)
            : "material " + quoted(rebar.material) + " is of the unknown type " + quoted(skippedType) +
                  ", which is left out";
    if (transverseBoundary) {
      mesh.diag.leftOutLine(fixedtext::kTransverseBoundaryRebarNotFound + rebar.material);
      // Without boundary elements the group is not read: its empty name finds nothing.
      if (boundaryElementLength > 0.0)
        mesh.warning(materialPath, "wall " + quoted(wall.name) +
                                       " takes the steel of its web's transverse bars for these bars: " + missing);
      *tag = fallback;
      return true;
    }
    mesh.diag.leftOutLine(fixedtext::kLongRebarNotFound + rebar.material);
    mesh.refuse(materialPath, "wall " + quoted(wall.name) + " gets no elements: " + missing);
    return false;
  }
  const SteelRebar* steel = dynamic_cast<const SteelRebar*>(material);
  if (steel == nullptr) {
    mesh.refuse(materialPath, "material " + quoted(rebar.material) + " is of type " + quoted(materialType(*material)) +
                                  ", not \"steel rebar\"; wall " + quoted(wall.name) + " gets no elements");
    return false;
  }
  if (!mesh.usable(steel, steel->problems)) return false;
  *tag = mesh.model.addSteel01(steel->E, steel->fy);
  return true;
}

bool ConcreteRectangularWallSection::rebarNames(const Wall& wall, MeshContext& mesh, RebarNames* names) const {
  const bool withBoundary = boundaryElementLength > 0.0;
  // The boundary transverse group is looked up without boundary elements
  // too (and then falls back to the web's transverse name).
  return rebarTag(longitudinalRebar, "longitudinalRebar", false, 0, wall, mesh, &names->U1) &&
         (!withBoundary || rebarTag(longitudinalBoundaryElementRebar, "longitudinalBoundaryElementRebar", false, 0,
                                    wall, mesh, &names->U2)) &&
         rebarTag(transverseRebar, "transverseRebar", false, 0, wall, mesh, &names->U3) &&
         rebarTag(transverseBoundaryElementRebar, "transverseBoundaryElementRebar", true, names->U3, wall, mesh,
                  &names->U4);
}

const Concrete* ConcreteRectangularWallSection::concreteOf(const Wall& wall, MeshContext& mesh) const {
  const Material* concrete = mesh.material("Concrete");
  if (const Concrete* found = dynamic_cast<const Concrete*>(concrete))
    return mesh.usable(found, found->problems) ? found : nullptr;
  mesh.refuse("StructuralInformation.properties.materials",
              concrete == nullptr
                  ? "no material \"Concrete\" of type \"concrete\"; wall " + quoted(wall.name) + " gets no elements"
                  : "material \"Concrete\" is of type " + quoted(materialType(*concrete)) +
                        ", not \"concrete\"; wall " + quoted(wall.name) + " gets no elements");
  return nullptr;
}

bool ConcreteRectangularWallSection::Layers::finite() const {
  return std::isfinite(webLong) && std::isfinite(webTrans) && std::isfinite(webConcrete) && std::isfinite(beLong) &&
         std::isfinite(beTrans) && std::isfinite(beConcrete);
}

ConcreteRectangularWallSection::Layers ConcreteRectangularWallSection::layerThicknesses() const {
  // Smeared steel layers: the steel area per unit length of wall, as a
  // thickness. Operations in this order, bar counts as doubles.
  Layers layers;
  const Rebar& wl = longitudinalRebar;
  const Rebar& wt = transverseRebar;
  layers.webLong = static_cast<double>(wl.numBarsThickness) * wl.barArea / wl.spacing;
  layers.webTrans = static_cast<double>(wt.numBarsThickness) * wt.barArea / wt.spacing;
  layers.webConcrete = thickness - layers.webTrans - layers.webLong;
  if (!(boundaryElementLength > 0.0)) return layers;
  const Rebar& bl = longitudinalBoundaryElementRebar;
  const Rebar& bt = transverseBoundaryElementRebar;
  layers.beLong = bl.barArea * static_cast<double>(bl.numBarsThickness) * static_cast<double>(bl.numBarsLength) /
                  boundaryElementLength;
  layers.beTrans = bt.barArea * static_cast<double>(bt.numBarsThickness) * static_cast<double>(bt.numBarsLength) /
                   boundaryElementLength;
  layers.beConcrete = thickness - layers.beLong - layers.beTrans;
  return layers;
}

bool ConcreteRectangularWallSection::materialNames(const Wall& wall, MeshContext& mesh, SectionMaterials* names) const {
  const bool withBoundary = boundaryElementLength > 0.0;
  RebarNames U;
  if (!rebarNames(wall, mesh, &U)) return false;

  MeshModel& model = mesh.model;
  const int32_t P1 = model.addRebarLayer(U.U1, kLongitudinal);
  int32_t P2 = 0, P3 = 0;
  if (withBoundary) {
    P2 = model.addRebarLayer(U.U2, kLongitudinal);
    P3 = model.addRebarLayer(U.U4, kTransverse);
  }
  const int32_t P4 = model.addRebarLayer(U.U3, kTransverse);

  const Concrete* concrete = concreteOf(wall, mesh);
  if (concrete == nullptr) return false;
  const int32_t NC = model.addConcrete(concrete->E, concrete->fpc, concrete->nu, mesh.concrete);

  const Layers layers = layerThicknesses();
  if (!layers.finite()) {
    mesh.refuse(path, "layer thicknesses are not finite numbers (a rebar \"spacing\" of 0?); wall " +
                          quoted(wall.name) + " gets no elements");
    return false;
  }

  const double webLayers[3] = {layers.webConcrete, layers.webLong, layers.webTrans};
  const int32_t webMaterials[3] = {NC, P1, P4};
  names->web = model.addLayeredConcrete(webLayers, webMaterials);
  names->boundary = 0;
  if (withBoundary) {
    const double beLayers[3] = {layers.beConcrete, layers.beLong, layers.beTrans};
    const int32_t beMaterials[3] = {NC, P2, P3};
    names->boundary = model.addLayeredConcrete(beLayers, beMaterials);
  }
  return true;
}

void ConcreteRectangularWallSection::checkMeshed(const Wall& wall, const WallExtent& extent, MeshContext& mesh) const {
  mesh.meshedVolume += extent.length * extent.height * thickness;
  if (lengthGiven && std::fabs(length - extent.length) > MeshContext::tol)
    mesh.warning(path + ".length", numberText(length) + " differs from the length " + numberText(extent.length) +
                                       " of wall " + quoted(wall.name) + ", the distance between its column lines " +
                                       quoted(wall.clineNames[0]) + " and " + quoted(wall.clineNames[1]));
}
