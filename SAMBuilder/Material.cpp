#include "Material.h"

#include "FixedTexts.h"
#include "JsonRead.h"
#include "JsonWrite.h"
#include "MeshContext.h"

#include <cmath>

namespace {
// Steel01 strain-hardening ratio; always this value.
constexpr double kHardening = 0.01;
// Absolute tolerance under which two material values count as equal.
constexpr double kSameValue = 1e-7;

double numberMember(const json_t* entry, const char* key) { return jsonNumber(jsonMember(entry, key)); }
}  // namespace

void Material::setParameters(const ConcreteParameters& parameters) {
  beta = parameters.beta;
  An = parameters.An;
  Ap = parameters.Ap;
  Bn = parameters.Bn;
}

void Concrete::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fpc = numberMember(entry, "fpc");
  nu = numberMember(entry, "nu");
}

int32_t Concrete::writeUniaxialJSON(MeshContext& mesh) {
  mesh.diag.line(fixedtext::concreteLine(E, fpc, nu));
  return 0;
}

void Concrete::writeNDJSON(MeshContext& mesh) {
  if (ndWritten) return;
  ndTag = mesh.newNdName();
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
  jsonAppendNew(mesh.sam.ndMaterials, entry);
  ndWritten = true;
}

void Steel::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fu = numberMember(entry, "fu");
  fy = numberMember(entry, "fy");
  nu = numberMember(entry, "nu");
}

int32_t Steel::writeUniaxialJSON(MeshContext&) { return 0; }
void Steel::writeNDJSON(MeshContext&) {}

void SteelRebar::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fu = numberMember(entry, "fu");
  fy = numberMember(entry, "fy");
  epsu = numberMember(entry, "epsu");
}

int32_t SteelRebar::writeUniaxialJSON(MeshContext& mesh) {
  json_t* uniaxialMaterials = mesh.sam.uniaxialMaterials;
  const std::size_t count = jsonSize(uniaxialMaterials);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* entry = jsonElement(uniaxialMaterials, i);
    const int32_t name = jsonInt(jsonMember(entry, "name"));
    if (std::fabs(numberMember(entry, "E") - E) < kSameValue &&
        std::fabs(numberMember(entry, "fy") - fy) < kSameValue &&
        std::fabs(numberMember(entry, "b") - kHardening) < kSameValue)
      return name;
  }
  uniaxialTag = mesh.newUniaxialName();
  json_t* entry = jsonNewObject();
  jsonSetInt(entry, "name", uniaxialTag);
  jsonSetText(entry, "type", "Steel01");
  jsonSetReal(entry, "E", E);
  jsonSetReal(entry, "fy", fy);
  jsonSetReal(entry, "b", kHardening);
  jsonAppendNew(uniaxialMaterials, entry);
  return uniaxialTag;
}

void SteelRebar::writeNDJSON(MeshContext& mesh) { mesh.diag.line(fixedtext::steelRebarLine(E, fu, fy, epsu)); }

const char* materialType(const Material& material) {
  if (dynamic_cast<const Concrete*>(&material) != nullptr) return "concrete";
  if (dynamic_cast<const SteelRebar*>(&material) != nullptr) return "steel rebar";
  return "steel";
}
