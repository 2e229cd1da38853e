#include "WallSection.h"

#include "FixedTexts.h"
#include "JsonRead.h"
#include "Material.h"
#include "MeshContext.h"
#include "Wall.h"

#include <cmath>

namespace {
constexpr double kLongitudinal = 90.0;  // angle of bars along the wall height
constexpr double kTransverse = 0.0;     // angle of bars along the wall length

void readRebar(const json_t* object, bool withLength, Rebar* rebar) {
  rebar->material = jsonTextOrEmpty(jsonMember(object, "material"));
  rebar->numBarsThickness = jsonInt(jsonMember(object, "numBarsThickness"));
  if (withLength) rebar->numBarsLength = jsonInt(jsonMember(object, "numBarsLength"));
  rebar->barArea = jsonNumber(jsonMember(object, "barArea"));
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

void ConcreteRectangularWallSection::readFromJSON(const json_t* entry) {
  thickness = jsonNumber(jsonMember(entry, "thickness"));
  const json_t* lengthValue = jsonMember(entry, "length");
  lengthGiven = lengthValue != nullptr && json_is_number(lengthValue);
  length = jsonNumber(lengthValue);
  boundaryElementLength = jsonNumber(jsonMember(entry, "boundaryElementLength"));

  const json_t* web = jsonMember(entry, "longitudinalRebar");
  readRebar(web, false, &longitudinalRebar);
  longitudinalRebar.spacing = jsonNumber(jsonMember(web, "spacing"));
  longitudinalRebar.cover = jsonNumber(jsonMember(web, "cover"));

  web = jsonMember(entry, "transverseRebar");
  readRebar(web, false, &transverseRebar);
  transverseRebar.cover = jsonNumber(jsonMember(web, "cover"));
  transverseRebar.spacing = jsonNumber(jsonMember(web, "spacing"));

  if (!(boundaryElementLength > 0.0)) return;

  const json_t* longBE = jsonMember(entry, "longitudinalBoundaryElementRebar");
  readRebar(longBE, true, &longitudinalBoundaryElementRebar);
  longitudinalBoundaryElementRebar.cover = jsonNumber(jsonMember(longBE, "cover"));

  const json_t* transBE = jsonMember(entry, "transverseBoundaryElementRebar");
  if (transBE != nullptr) {
    readRebar(transBE, true, &transverseBoundaryElementRebar);
    transverseBoundaryElementRebar.spacing = jsonNumber(jsonMember(transBE, "spacing"));
  } else {
    transverseBoundaryElementRebar = Rebar();
    transverseBoundaryElementRebar.material = longitudinalBoundaryElementRebar.material;
    transverseBoundaryElementRebar.spacing = jsonNumber(jsonMember(longBE, "spacing"));
  }
}

bool ConcreteRectangularWallSection::rebarTag(const Rebar& rebar, const char* member, bool transverseBoundary,
                                              int32_t fallback, const Wall& wall, MeshContext& mesh,
                                              int32_t* tag) const {
  const Material* material = mesh.material(rebar.material);
  if (material == nullptr) {
    if (transverseBoundary) {
      mesh.diag.leftOutLine(fixedtext::kTransverseBoundaryRebarNotFound + rebar.material);
      *tag = fallback;
      return true;
    }
    mesh.diag.leftOutLine(fixedtext::kLongRebarNotFound + rebar.material);
    return false;
  }
  const SteelRebar* steel = dynamic_cast<const SteelRebar*>(material);
  if (steel == nullptr) {
    mesh.error(path + "." + member + ".material", "material " + quoted(rebar.material) + " is of type " +
                                                      quoted(materialType(*material)) + ", not \"steel rebar\"; wall " +
                                                      quoted(wall.name) + " gets no elements");
    return false;
  }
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
  if (const Concrete* found = dynamic_cast<const Concrete*>(concrete)) return found;
  mesh.error("StructuralInformation.properties.materials",
             concrete == nullptr
                 ? "no material \"Concrete\" of type \"concrete\"; wall " + quoted(wall.name) + " gets no elements"
                 : "material \"Concrete\" is of type " + quoted(materialType(*concrete)) + ", not \"concrete\"; wall " +
                       quoted(wall.name) + " gets no elements");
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
    mesh.error(path, "layer thicknesses are not finite numbers (a rebar \"spacing\" of 0?); wall " + quoted(wall.name) +
                         " gets no elements");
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
