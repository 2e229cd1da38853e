#include "WallNames.h"

#include <cstdint>
#include <set>

#include "JsonRead.h"
#include "Markers.h"
#include "MemberCheck.h"

using jsonread::element;
using jsonread::expected;
using jsonread::member;
using jsonread::readString;
using jsonread::size;

namespace {

// The end of every warning about a wall left unnamed.
const char* const kNotNamed = "; not named";

// The numbers of a wall's "cline" or "floor" pair: the leading integers of
// its two names, as wallmesh numbers the node mapping. False, with a
// warning, when the pair is not two such names.
bool readPair(const json_t* wall, const char* key, const char* what, const std::string& file, const std::string& at,
              int numbers[2], Diagnostics& diag) {
  const json_t* pair = member(wall, key);
  const std::string pairAt = memberPath(at, key);
  if (!json_is_array(pair)) {
    diag.warning(file, pairAt, expected("an array of two strings", pair) + kNotNamed);
    return false;
  }
  for (std::size_t k = 0; k < 2; ++k) {
    const char* text = readString(element(pair, k));
    int32_t n = 0;
    if (!text) {
      diag.warning(file, indexPath(pairAt, k), expected("a string", element(pair, k)) + kNotNamed);
      return false;
    }
    if (!jsonread::leadingInt(text, n)) {
      diag.warning(
          file, indexPath(pairAt, k),
          std::string(what) + " name \"" + text + "\" does not begin with an integer that fits 32 bits" + kNotNamed);
      return false;
    }
    numbers[k] = n;
  }
  return true;
}

}  // namespace

void readWallNames(const SamModel& model, const json_t* bim, const std::string& file, WallNames& names,
                   Diagnostics& diag) {
  // The members that wallmesh and wallscript read and wallview leaves alone are known too.
  checkMembers(bim, "a BIM document", {"GeneralInformation", "StructuralInformation"}, file, "", diag);
  const json_t* structure = member(bim, "StructuralInformation");
  const json_t* geometry = member(structure, "geometry");
  const json_t* walls = member(geometry, "walls");
  if (!json_is_object(structure)) {
    diag.error(file, "StructuralInformation", expected("an object", structure));
    return;
  }
  if (!json_is_object(geometry)) {
    diag.error(file, "StructuralInformation.geometry", expected("an object", geometry));
    return;
  }
  if (!json_is_array(walls)) {
    diag.error(file, "StructuralInformation.geometry.walls", expected("an array", walls));
    return;
  }
  checkMembers(structure, "the structural information", {"type", "layout", "geometry", "properties"}, file,
               "StructuralInformation", diag);
  checkMembers(geometry, "the geometry", {"walls"}, file, "StructuralInformation.geometry", diag);
  names.listed = size(walls);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < size(walls); ++i) {
    const json_t* wall = element(walls, i);
    const std::string at = indexPath("StructuralInformation.geometry.walls", i);
    if (!json_is_object(wall)) {
      diag.warning(file, at, expected("an object", wall) + kNotNamed);
      continue;
    }
    checkMembers(wall, "a wall", {"name", "cline", "floor", "segment"}, file, at, diag);
    const char* name = readString(member(wall, "name"));
    if (!name) {
      diag.warning(file, memberPath(at, "name"), expected("a string", member(wall, "name")) + kNotNamed);
      continue;
    }
    if (!*name) {
      diag.warning(file, memberPath(at, "name"), "empty; nothing to draw");
      continue;
    }
    // wallmesh meshes the first wall of a name only.
    if (!seen.insert(name).second) {
      diag.warning(file, memberPath(at, "name"),
                   std::string("a wall named \"") + name + "\" comes before; only that one is meshed and named");
      continue;
    }
    int clines[2] = {0, 0}, floors[2] = {0, 0};
    if (!readPair(wall, "cline", "column-line", file, at, clines, diag) ||
        !readPair(wall, "floor", "floor", file, at, floors, diag))
      continue;
    WallName placed;
    placed.name = name;
    bool found = true;
    for (int k = 0; k < 4 && found; ++k) {
      const int cline = clines[k / 2], floor = floors[k % 2];
      placed.corners[k] = mappedNode(model, cline, floor);
      if (placed.corners[k] < 0) {
        diag.warning(file, at,
                     "no node at column line " + std::to_string(cline) + ", floor " + std::to_string(floor) +
                         " in the node mapping; wall \"" + name + "\" not named");
        found = false;
      }
    }
    if (found) names.walls.push_back(std::move(placed));
  }
}
