#include "WallSection.h"

#include "ConcreteShearWall.h"
#include "JsonRead.h"
#include "JsonWrite.h"
#include "Material.h"
#include "Wall.h"

#include <cmath>
#include <ostream>

namespace {
constexpr double kLongitudinal = 90.0;  // angle of bars along the wall height
constexpr double kTransverse = 0.0;     // angle of bars along the wall length
constexpr double kSameValue = 1e-7;

void readRebar(const json_t* object, bool withLength, Rebar* rebar) {
  rebar->material = jsonTextOrEmpty(jsonMember(object, "material"));
  rebar->numBarsThickness = jsonInt(jsonMember(object, "numBarsThickness"));
  if (withLength) rebar->numBarsLength = jsonInt(jsonMember(object, "numBarsLength"));
  rebar->barArea = jsonNumber(jsonMember(object, "barArea"));
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

int ConcreteRectangularWallSection::readFromJSON(const json_t* entry) {
  thickness = jsonNumber(jsonMember(entry, "thickness"));
  boundaryElementLength = jsonNumber(jsonMember(entry, "boundaryElementLength"));

  const json_t* web = jsonMember(entry, "longitudinalRebar");
  readRebar(web, false, &longitudinalRebar);
  longitudinalRebar.spacing = jsonNumber(jsonMember(web, "spacing"));
  longitudinalRebar.cover = jsonNumber(jsonMember(web, "cover"));

  web = jsonMember(entry, "transverseRebar");
  readRebar(web, false, &transverseRebar);
  transverseRebar.cover = jsonNumber(jsonMember(web, "cover"));
  transverseRebar.spacing = jsonNumber(jsonMember(web, "spacing"));

  if (!(boundaryElementLength > 0.0)) return 0;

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
  return 0;
}

int ConcreteRectangularWallSection::writeBeamSectionJSON(json_t*) { return 0; }

int32_t ConcreteRectangularWallSection::ndMaterialExistInArray(const json_t* candidate,
                                                               const json_t* ndMaterials) {
  const std::size_t count = jsonSize(ndMaterials);
  if (count == 0) return 0;
  const double material = jsonNumber(jsonMember(candidate, "material"));
  const double angle = jsonNumber(jsonMember(candidate, "angle"));
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* entry = jsonElement(ndMaterials, i);
    const double otherMaterial = jsonNumber(jsonMember(entry, "material"));
    const double otherAngle = jsonNumber(jsonMember(entry, "angle"));
    const int32_t name = jsonInt(jsonMember(entry, "name"));
    if (std::fabs(otherMaterial - material) < kSameValue && std::fabs(otherAngle - angle) < kSameValue)
      return name;
  }
  return 0;
}

int32_t ConcreteRectangularWallSection::rebarLayer(int32_t uniaxial, double angle, json_t* ndMaterials) {
  JsonPtr candidate(jsonNewObject());
  jsonSetInt(candidate.get(), "material", uniaxial);
  jsonSetReal(candidate.get(), "angle", angle);
  const int32_t existing = ndMaterialExistInArray(candidate.get(), ndMaterials);
  if (existing != 0) return existing;
  const int32_t name = ++Material::numTagND;
  jsonSetInt(candidate.get(), "name", name);
  jsonSetText(candidate.get(), "type", "PlaneStressRebar");
  jsonAppendNew(ndMaterials, candidate.release());
  return name;
}

void ConcreteRectangularWallSection::appendLayered(json_t* ndMaterials, int32_t name,
                                                   const double thicknesses[3], const int32_t materials[3]) {
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", name);
  jsonSetText(entry, "type", "LayeredConcrete");
  json_t* layers = jsonNewArray();
  for (int i = 0; i < 3; ++i) {
    json_t* layer = jsonNewObject();
    jsonSetReal(layer, "thickness", thicknesses[i]);
    jsonSetInt(layer, "material", materials[i]);
    jsonAppendNew(layers, layer);
  }
  jsonSetNew(entry, "layers", layers);
  jsonAppendNew(ndMaterials, entry);
}

bool ConcreteRectangularWallSection::rebarTag(const Rebar& rebar, const char* member, bool transverseBoundary,
                                              int32_t fallback, const Wall& wall, json_t* uniaxialMaterials,
                                              int32_t* tag) const {
  Material* material = theModel->getMaterial(rebar.material);
  if (material == nullptr) {
    if (transverseBoundary) {
      wallErr() << "ConcreteRectangularWallSection: transverse boundary elem reinf mat not found: "
                << rebar.material << "\n";
      *tag = fallback;
      return true;
    }
    wallErr() << "ConcreteRectangularWallSection: long reinf mat not found: " << rebar.material << "\n";
    return false;
  }
  if (dynamic_cast<SteelRebar*>(material) == nullptr) {
    theModel->reportError(path + "." + member + ".material",
                          "material " + quoted(rebar.material) + " is of type " + quoted(materialType(*material)) +
                              ", not \"steel rebar\"; wall " + quoted(wall.name) + " gets no elements");
    return false;
  }
  *tag = material->writeUniaxialJSON(uniaxialMaterials);
  return true;
}

int32_t ConcreteRectangularWallSection::writeNDJSON(json_t* elements, json_t* nodes, json_t* properties,
                                                    json_t* nodeMapping, std::string, std::string,
                                                    std::string, std::string, const Wall& wall) {
  json_t* uniaxialMaterials = jsonMember(properties, "uniaxialMaterials");
  json_t* ndMaterials = jsonMember(properties, "ndMaterials");
  const bool withBoundary = boundaryElementLength > 0.0;

  int32_t U1 = 0, U2 = 0, U3 = 0, U4 = 0;
  if (!rebarTag(longitudinalRebar, "longitudinalRebar", false, 0, wall, uniaxialMaterials, &U1)) return 0;
  if (withBoundary && !rebarTag(longitudinalBoundaryElementRebar, "longitudinalBoundaryElementRebar", false, 0,
                                wall, uniaxialMaterials, &U2))
    return 0;
  if (!rebarTag(transverseRebar, "transverseRebar", false, 0, wall, uniaxialMaterials, &U3)) return 0;
  if (!rebarTag(transverseBoundaryElementRebar, "transverseBoundaryElementRebar", true, U3, wall,
                uniaxialMaterials, &U4))
    return 0;

  const int32_t P1 = rebarLayer(U1, kLongitudinal, ndMaterials);
  int32_t P2 = 0, P3 = 0;
  if (withBoundary) {
    P2 = rebarLayer(U2, kLongitudinal, ndMaterials);
    P3 = rebarLayer(U4, kTransverse, ndMaterials);
  }
  const int32_t P4 = rebarLayer(U3, kTransverse, ndMaterials);

  Material* concrete = theModel->getMaterial("Concrete");
  if (concrete == nullptr || dynamic_cast<Concrete*>(concrete) == nullptr) {
    theModel->reportError("StructuralInformation.properties.materials",
                          concrete == nullptr ? "no material \"Concrete\" of type \"concrete\"; wall " +
                                                    quoted(wall.name) + " gets no elements"
                                              : "material \"Concrete\" is of type " +
                                                    quoted(materialType(*concrete)) + ", not \"concrete\"; wall " +
                                                    quoted(wall.name) + " gets no elements");
    return 0;
  }
  concrete->setParameters(theModel->beta, theModel->An, theModel->Ap, theModel->Bn);
  concrete->writeNDJSON(ndMaterials);
  const int32_t NC = concrete->ndTag;

  // Smeared steel layers: the steel area per unit length of wall, as a
  // thickness. Operations in this order, bar counts as doubles.
  const Rebar& wl = longitudinalRebar;
  const Rebar& wt = transverseRebar;
  const double webLong = static_cast<double>(wl.numBarsThickness) * wl.barArea / wl.spacing;
  const double webTrans = static_cast<double>(wt.numBarsThickness) * wt.barArea / wt.spacing;
  const double webConcrete = thickness - webTrans - webLong;
  const Rebar& bl = longitudinalBoundaryElementRebar;
  const Rebar& bt = transverseBoundaryElementRebar;
  double beLong = 0.0, beTrans = 0.0, beConcrete = 0.0;
  if (withBoundary) {
    beLong = bl.barArea * static_cast<double>(bl.numBarsThickness) * static_cast<double>(bl.numBarsLength) /
             boundaryElementLength;
    beTrans = bt.barArea * static_cast<double>(bt.numBarsThickness) * static_cast<double>(bt.numBarsLength) /
              boundaryElementLength;
    beConcrete = thickness - beLong - beTrans;
  }
  if (!std::isfinite(webLong) || !std::isfinite(webTrans) || !std::isfinite(webConcrete) ||
      !std::isfinite(beLong) || !std::isfinite(beTrans) || !std::isfinite(beConcrete)) {
    theModel->reportError(path, "layer thicknesses are not finite numbers (a rebar \"spacing\" of 0?); wall " +
                                    quoted(wall.name) + " gets no elements");
    return 0;
  }

  const int32_t NW = concrete->getNewTag();
  const double webLayers[3] = {webConcrete, webLong, webTrans};
  const int32_t webMaterials[3] = {NC, P1, P4};
  appendLayered(ndMaterials, NW, webLayers, webMaterials);
  int32_t NB = 0;
  if (withBoundary) {
    NB = concrete->getNewTag();
    const double beLayers[3] = {beConcrete, beLong, beTrans};
    const int32_t beMaterials[3] = {NC, P2, P3};
    appendLayered(ndMaterials, NB, beLayers, beMaterials);
  }
  return wall.writeMesh(boundaryElementLength, NW, NB, elements, nodes, nodeMapping);
}
