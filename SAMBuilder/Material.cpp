#include "Material.h"

#include "Diagnostics.h"
#include "JsonRead.h"

namespace {
double numberMember(const json_t* entry, const char* key) { return jsonread::readNumber(jsonread::member(entry, key)); }
}  // namespace

void Concrete::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fpc = numberMember(entry, "fpc");
  nu = numberMember(entry, "nu");
}

void Steel::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fu = numberMember(entry, "fu");
  fy = numberMember(entry, "fy");
  nu = numberMember(entry, "nu");
}

void SteelRebar::readFromJSON(const json_t* entry) {
  masspervolume = numberMember(entry, "masspervolume");
  E = numberMember(entry, "E");
  fu = numberMember(entry, "fu");
  fy = numberMember(entry, "fy");
  epsu = numberMember(entry, "epsu");
}

namespace {
const Plausible kConcreteE{"the E of concrete is", 1000.0, 10000.0, "ksi", "", &kStressUnits};
const Plausible kFpc{"f'c is", 2.0, 20.0, "ksi", "", &kStressUnits};
const Plausible kSteelE{"the E of steel is", 20000.0, 40000.0, "ksi", "", &kStressUnits};
const Plausible kFy{"fy is", 30.0, 150.0, "ksi", "", &kStressUnits};
}  // namespace

// A concrete of no stiffness fails the first step in OpenSees, one of a
// negative strength the gravity step; a strength of 0 runs.
void Concrete::checkValues(const json_t* entry, const std::string& path) {
  ValueRules rules(entry, path, &problems);
  if (rules.positive("E", "modulus")) rules.plausible("E", kConcreteE);
  if (rules.notNegative("fpc", "a strength")) rules.plausible("fpc", kFpc);
  rules.notNegative("masspervolume", "a density");
}

// Written nowhere: nothing of it is checked.
void Steel::checkValues(const json_t*, const std::string&) {}

// Steel01 of a yield strength of 0 or less, or of a negative modulus,
// fails the analysis; a modulus of 0 runs.
void SteelRebar::checkValues(const json_t* entry, const std::string& path) {
  ValueRules rules(entry, path, &problems);
  if (rules.notNegative("E", "a modulus")) rules.plausible("E", kSteelE);
  const bool yields = rules.positive("fy", "strength");
  if (yields) rules.plausible("fy", kFy);
  if (rules.notNegative("fu", "a strength") && yields && fu > 0.0 && fu < fy)
    rules.add(true, rules.at("fu"),
              "fu " + numberText(fu) + " is less than fy " + numberText(fy) + ": no bar breaks before it yields");
  rules.notNegative("epsu", "a strain");
  rules.notNegative("masspervolume", "a density");
}

const char* materialType(const Material& material) {
  if (dynamic_cast<const Concrete*>(&material) != nullptr) return "concrete";
  if (dynamic_cast<const SteelRebar*>(&material) != nullptr) return "steel rebar";
  // Reached by elimination, not by a test for Steel: a new subclass of Material would also be
  // called "steel" until it gets its own check above.
  return "steel";
}
