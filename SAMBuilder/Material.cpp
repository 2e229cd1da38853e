#include "Material.h"

#include "ConcreteShearWall.h"
#include "JsonRead.h"
#include "JsonWrite.h"

#include <cmath>
#include <ostream>

int32_t Material::numTagUni = 0;
int32_t Material::numTagND = 0;

namespace {
// Steel01 strain-hardening ratio; always this value.
constexpr double kHardening = 0.01;
// Absolute tolerance under which two material values count as equal.
constexpr double kSameValue = 1e-7;

double numberMember(const json_t* entry, const char* key) { return jsonNumber(jsonMember(entry, key)); }
}  // namespace

void Material::setParameters(double betaValue, double AnValue, double ApValue, double BnValue) {
  beta = betaValue;
  An = AnValue;
  Ap = ApValue;
  Bn = BnValue;
}

int32_t Material::getNewTag() { return ++numTagND; }

int Concrete::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fpc = numberMember(entry, "fpc");
  nu = numberMember(entry, "nu");
  return 0;
}

int32_t Concrete::writeUniaxialJSON(json_t*) {
  wallErr() << "concrete: E: " << E << " fpc: " << fpc << " nu:" << nu << "\n";
  return 0;
}

int Concrete::writeNDJSON(json_t* ndMaterials) {
  if (ndWritten) return 0;
  ndTag = ++numTagND;
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", ndTag);
  jsonSetText(entry, "type", "Concrete");
  jsonSetReal(entry, "E", E);
  jsonSetReal(entry, "fpc", fpc);
  jsonSetReal(entry, "nu", nu);
  jsonSetReal(entry, "beta", beta);
  jsonSetReal(entry, "Ap", Ap);
  jsonSetReal(entry, "An", An);
  jsonSetReal(entry, "Bn", Bn);
  jsonAppendNew(ndMaterials, entry);
  ndWritten = true;
  return 0;
}

int Steel::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fu = numberMember(entry, "fu");
  fy = numberMember(entry, "fy");
  nu = numberMember(entry, "nu");
  return 0;
}

int32_t Steel::writeUniaxialJSON(json_t*) { return 0; }
int Steel::writeNDJSON(json_t*) { return 0; }

int SteelRebar::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fu = numberMember(entry, "fu");
  fy = numberMember(entry, "fy");
  epsu = numberMember(entry, "epsu");
  return 0;
}

int32_t SteelRebar::writeUniaxialJSON(json_t* uniaxialMaterials) {
  const std::size_t count = jsonSize(uniaxialMaterials);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* entry = jsonElement(uniaxialMaterials, i);
    const int32_t name = jsonInt(jsonMember(entry, "name"));
    if (std::fabs(numberMember(entry, "E") - E) < kSameValue &&
        std::fabs(numberMember(entry, "fy") - fy) < kSameValue &&
        std::fabs(numberMember(entry, "b") - kHardening) < kSameValue)
      return name;
  }
  uniaxialTag = ++numTagUni;
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", uniaxialTag);
  jsonSetText(entry, "type", "Steel01");
  jsonSetReal(entry, "E", E);
  jsonSetReal(entry, "fy", fy);
  jsonSetReal(entry, "b", kHardening);
  jsonAppendNew(uniaxialMaterials, entry);
  return uniaxialTag;
}

int SteelRebar::writeNDJSON(json_t*) {
  wallErr() << "steel rebar: E: " << E << " fu: " << fu << " fy: " << fy << " epsu:" << epsu << "\n";
  return 0;
}

const char* materialType(const Material& material) {
  if (dynamic_cast<const Concrete*>(&material) != nullptr) return "concrete";
  if (dynamic_cast<const SteelRebar*>(&material) != nullptr) return "steel rebar";
  return "steel";
}
