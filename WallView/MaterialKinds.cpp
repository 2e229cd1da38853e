/*
 * Sorts the elements of a model into groups that share a role and a layer description. Roles come
 * from geometry: node-mapping entries give wall rectangles in the x-z plane, element centres are
 * tested against them, and each wall sets flags on the materials found inside it. Those flags
 * become one role per element, which the grouping step joins with a text of the layers to form its
 * key. Roles belong to materials, so two elements of the same material cannot differ in role.
 */
#include "MaterialKinds.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace {

struct Box {
  double x0, x1, z0, z1;
};

// Walls from groups of four node-mapping entries of the form
// (a, p) (a, q) (b, p) (b, q); other entries are no wall.
std::vector<Box> wallBoxes(const SamModel& model) {
  std::vector<Box> boxes;
  const std::vector<MappingEntry>& m = model.mapping;
  // Groups start at multiples of four, so an extra entry would shift every later group. One to
  // three entries left at the end are ignored.
  for (std::size_t i = 0; i + 4 <= m.size(); i += 4) {
    const bool shape = m[i].cline == m[i + 1].cline && m[i + 2].cline == m[i + 3].cline &&
                       m[i].floor == m[i + 2].floor && m[i + 1].floor == m[i + 3].floor;
    // Only entries (a, p) and (b, q) need nodes, since these opposite corners fix the rectangle.
    if (!shape || m[i].nodeIndex < 0 || m[i + 3].nodeIndex < 0) continue;
    const ModelNode& a = model.nodes[static_cast<std::size_t>(m[i].nodeIndex)];
    const ModelNode& b = model.nodes[static_cast<std::size_t>(m[i + 3].nodeIndex)];
    // The mapping may name either column line or floor first, so min and max put the bounds in
    // order for the tests in markWall.
    boxes.push_back({std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z)});
  }
  return boxes;
}

struct Centre {
  double x, z;
};

// The mean of each element's node positions.
std::vector<Centre> elementCentres(const SamModel& model) {
  std::vector<Centre> centres(model.elements.size());
  for (std::size_t e = 0; e < model.elements.size(); ++e) {
    const ModelElement& el = model.elements[e];
    double sx = 0.0, sz = 0.0;
    for (std::size_t k = 0; k < el.nodeCount; ++k) {
      const ModelNode& n = model.nodes[static_cast<std::size_t>(model.elementNodes[el.firstNode + k])];
      sx += n.x;
      sz += n.z;
    }
    centres[e] = {sx / static_cast<double>(el.nodeCount), sz / static_cast<double>(el.nodeCount)};
  }
  return centres;
}

// Marks the materials of the elements centred inside a wall: in a wall of
// several materials those of its leftmost and rightmost element are
// boundary elements, the rest web; a wall of one material is all web.
void markWall(const Box& box, const std::vector<Centre>& centres, const std::vector<std::size_t>& elementMaterial,
              std::vector<char>& boundary, std::vector<char>& web) {
  std::vector<std::size_t> inWall;
  // The comparisons are strict: a centre exactly on an edge is outside, and a box without width or
  // height holds no element.
  for (std::size_t e = 0; e < centres.size(); ++e)
    if (centres[e].x > box.x0 && centres[e].x < box.x1 && centres[e].z > box.z0 && centres[e].z < box.z1)
      inWall.push_back(e);
  if (inWall.empty()) return;
  std::size_t left = inWall[0], right = inWall[0];
  bool several = false;
  for (std::size_t e : inWall) {
    if (centres[e].x < centres[left].x) left = e;
    if (centres[e].x > centres[right].x) right = e;
    several = several || elementMaterial[e] != elementMaterial[inWall[0]];
  }
  // The choice goes by material, not position. Materials A B B A from left to right make A
  // boundary and B web; an inner element of A would be boundary too. With just A B, both are end
  // materials and the wall has no web.
  const std::size_t ends[2] = {elementMaterial[left], elementMaterial[right]};
  for (std::size_t e : inWall) {
    const std::size_t m = elementMaterial[e];
    if (several && (m == ends[0] || m == ends[1]))
      boundary[m] = 1;
    else
      web[m] = 1;
  }
}

// Five significant digits, so 0.296412 becomes 0.29641. The text also enters the grouping key, so
// values that differ only beyond these digits count as equal.
std::string formatNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5g", v);
  return text;
}

// "concrete 0.2964, rebar 0.002 at 90°, ...", or the type of a material
// without layers.
std::string layerText(const NdMaterial& material, const std::unordered_map<std::string, const NdMaterial*>& byName) {
  if (material.layers.empty()) return material.type;
  std::string layers;
  for (const Layer& layer : material.layers) {
    const auto of = byName.find(layer.material);
    const NdMaterial* m = of == byName.end() ? nullptr : of->second;
    if (!layers.empty()) layers += ", ";
    if (m && m->type == "Concrete")
      layers += "concrete " + formatNumber(layer.thickness);
    else if (m && m->type == "PlaneStressRebar")
      layers += "rebar " + formatNumber(layer.thickness) + " at " + formatNumber(m->angle) + "\u00b0";
    else
      layers += (m ? m->type : "material " + layer.material) + " " + formatNumber(layer.thickness);
  }
  return layers;
}

}  // namespace

const char* roleTitle(MaterialRole role) {
  switch (role) {
    case MaterialRole::Web: return "Web";
    case MaterialRole::Boundary: return "Boundary element";
    case MaterialRole::Layered: return "Layered section";
    case MaterialRole::Unknown: return "Material not in ndMaterials";
  }
  return "";
}

// Needs one material name per element, in element order. The flags gather over all walls before
// any role is chosen.
std::vector<MaterialRole> materialRoles(const SamModel& model, const std::vector<std::string>& materialOfElement) {
  // Material index per element, in first-use order.
  std::unordered_map<std::string, std::size_t> index;
  std::vector<std::size_t> elementMaterial(model.elements.size());
  // The size is read before the insertion, so a new name gets the next free number and a known one
  // keeps its own: A, B, A gives 0, 1, 0.
  for (std::size_t e = 0; e < model.elements.size(); ++e)
    elementMaterial[e] = index.emplace(materialOfElement[e], index.size()).first->second;
  std::vector<char> boundary(index.size(), 0), web(index.size(), 0);
  const std::vector<Centre> centres = elementCentres(model);
  for (const Box& box : wallBoxes(model)) markWall(box, centres, elementMaterial, boundary, web);

  std::vector<MaterialRole> roles(index.size(), MaterialRole::Layered);
  // Boundary is tested first, so a material that is boundary in one wall and web in another is
  // boundary everywhere. One found in no wall stays Layered.
  for (std::size_t m = 0; m < roles.size(); ++m)
    roles[m] = boundary[m] ? MaterialRole::Boundary : web[m] ? MaterialRole::Web : MaterialRole::Layered;
  // Per element again, so the caller needs no material index.
  std::vector<MaterialRole> perElement(model.elements.size());
  for (std::size_t e = 0; e < model.elements.size(); ++e) perElement[e] = roles[elementMaterial[e]];
  return perElement;
}

std::vector<MaterialKind> groupMaterials(const SamModel& model) {
  std::vector<std::string> materialOfElement(model.elements.size());
  for (std::size_t e = 0; e < model.elements.size(); ++e) materialOfElement[e] = model.elements[e].material;
  const std::vector<MaterialRole> roles = materialRoles(model, materialOfElement);

  std::unordered_map<std::string, const NdMaterial*> byName;
  // The pointers refer into the model and are used only during this call. If a name occurs twice,
  // the first entry wins.
  for (const NdMaterial& m : model.ndMaterials) byName.emplace(m.name, &m);

  std::vector<MaterialKind> kinds;
  std::map<std::string, std::size_t> kindOfKey;                 // role + layers -> kind
  std::unordered_map<std::string, std::size_t> kindOfMaterial;  // material name -> kind
  for (std::size_t e = 0; e < model.elements.size(); ++e) {
    const std::string& name = materialOfElement[e];
    auto known = kindOfMaterial.find(name);
    // A name is resolved at its first element only; later elements go straight to the stored kind.
    if (known == kindOfMaterial.end()) {
      const auto found = byName.find(name);
      const NdMaterial* material = found == byName.end() ? nullptr : found->second;
      // A name without a definition is Unknown even if its elements lie in a wall. Its layer text
      // is empty, so all such names share one key and end up in one kind.
      const MaterialRole role = material ? roles[e] : MaterialRole::Unknown;
      const std::string layers = material ? layerText(*material, byName) : std::string();
      const std::string key = std::to_string(static_cast<int>(role)) + "\n" + layers;
      auto kind = kindOfKey.find(key);
      if (kind == kindOfKey.end()) {
        // The size is taken before the push_back below, so it is the index of the kind about to be
        // added.
        kind = kindOfKey.emplace(key, kinds.size()).first;
        kinds.push_back(MaterialKind{role, {}, layers, {}});
      }
      kinds[kind->second].materials.push_back(name);
      known = kindOfMaterial.emplace(name, kind->second).first;
    }
    kinds[known->second].elements.push_back(e);
  }
  return kinds;
}
