/*
 * Fills material objects from their BIM entries and names their kinds. Every readFromJSON assigns
 * all the fields of its class, so a missing or non-numeric member becomes 0.0 without a report.
 */
#include "Material.h"

#include "JsonRead.h"

namespace {
double numberMember(const json_t* entry, const char* key) { return jsonNumber(jsonMember(entry, key)); }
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

const char* materialType(const Material& material) {
  if (dynamic_cast<const Concrete*>(&material) != nullptr) return "concrete";
  if (dynamic_cast<const SteelRebar*>(&material) != nullptr) return "steel rebar";
  // Reached by elimination, not by a test for Steel: a new subclass of Material would also be
  // called "steel" until it gets its own check above.
  return "steel";
}
