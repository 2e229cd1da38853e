#ifndef WALLVIEW_MATERIALKINDS_H
#define WALLVIEW_MATERIALKINDS_H

// The colours of a continuum picture: elements grouped by what their
// layered material is (web or boundary element) and what it is made of.

#include <cstddef>
#include <string>
#include <vector>

#include "SamModel.h"

enum class MaterialRole { Web, Boundary, Layered, Unknown };

struct MaterialKind {
  MaterialRole role = MaterialRole::Layered;
  std::vector<std::string> materials;  // nD material names, in first-use order
  std::string layers;                  // "concrete 0.2964, rebar 0.002 at 90°, ..."
  std::vector<std::size_t> elements;   // element indices
};

/// The role of every material used by the elements. The walls are read off
/// the node mapping (four entries per wall: first column line at its two
/// floors, then the second); in a wall whose elements use more than one
/// material, the material at its two ends is the boundary element and the
/// rest the web; a wall of one material is all web.
std::vector<MaterialRole> materialRoles(const SamModel& model, const std::vector<std::string>& materialOfElement);

/// Elements grouped into kinds of equal role and equal layers, in the order
/// of first use.
std::vector<MaterialKind> groupMaterials(const SamModel& model);

const char* roleTitle(MaterialRole role);

#endif
