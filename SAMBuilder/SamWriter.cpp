#include "SamWriter.h"

#include "JsonWrite.h"

#include <vector>

namespace {

// Every maker below gives a whole entry (owned by the caller) or nullptr:
// each chain of builders stops at the first that fails, and what is not
// yet handed over is released with its jsonread::JsonPtr.

jsonread::JsonPtr done(bool built, jsonread::JsonPtr& entry) { return built ? std::move(entry) : jsonread::JsonPtr(); }

/// The values that every node and every element entry share.
struct Shared {
  jsonread::JsonPtr ndf{json_integer(2)};
  jsonread::JsonPtr quad{json_string("FourNodeQuad")};
};

jsonread::JsonPtr nodeEntry(const Node& node, const Shared& shared) {
  jsonread::JsonPtr entry(jsonNewObject());
  jsonread::JsonPtr crd(jsonNewArray());
  const bool built = jsonSetInt(entry.get(), "name", node.tag) && jsonSetShared(entry.get(), "ndf", shared.ndf.get()) &&
                     jsonAppendReal(crd.get(), node.x) && jsonAppendReal(crd.get(), node.z) &&
                     jsonSetNew(entry.get(), "crd", crd.release());
  return done(built, entry);
}

jsonread::JsonPtr elementEntry(const QuadElement& element, const Shared& shared) {
  jsonread::JsonPtr entry(jsonNewObject());
  jsonread::JsonPtr corners(jsonNewArray());
  bool built = jsonSetInt(entry.get(), "name", element.name) && jsonSetShared(entry.get(), "type", shared.quad.get());
  for (int32_t node : element.nodes) built = built && jsonAppendInt(corners.get(), node);
  built = built && jsonSetNew(entry.get(), "nodes", corners.release()) &&
          jsonSetInt(entry.get(), "material", element.material);
  return done(built, entry);
}

jsonread::JsonPtr steel01Entry(const Steel01& steel) {
  jsonread::JsonPtr entry(jsonNewObject());
  const bool built = jsonSetInt(entry.get(), "name", steel.name) && jsonSetText(entry.get(), "type", "Steel01") &&
                     jsonSetReal(entry.get(), "E", steel.E) && jsonSetReal(entry.get(), "fy", steel.fy) &&
                     jsonSetReal(entry.get(), "b", Steel01::b);
  return done(built, entry);
}

// A "PlaneStressRebar" entry lists its members in the order the rebar layer
// was first looked up by: material and angle, then its name and type.
bool fillRebarLayer(json_t* entry, const NdMaterial& rebar) {
  return jsonSetInt(entry, "material", rebar.uniaxial) && jsonSetReal(entry, "angle", rebar.angle) &&
         jsonSetInt(entry, "name", rebar.name) && jsonSetText(entry, "type", "PlaneStressRebar");
}

bool fillConcrete(json_t* entry, const NdMaterial& concrete) {
  const ConcreteParameters& damage = concrete.damage;
  return jsonSetInt(entry, "name", concrete.name) && jsonSetText(entry, "type", "Concrete") &&
         jsonSetReal(entry, "E", concrete.E) && jsonSetReal(entry, "fpc", concrete.fpc) &&
         jsonSetReal(entry, "nu", concrete.nu) && jsonSetReal(entry, "beta", damage.beta) &&
         jsonSetReal(entry, "Ap", damage.Ap) && jsonSetReal(entry, "An", damage.An) &&
         jsonSetReal(entry, "Bn", damage.Bn);
}

bool fillLayered(json_t* entry, const NdMaterial& layered) {
  jsonread::JsonPtr layers(jsonNewArray());
  bool built = jsonSetInt(entry, "name", layered.name) && jsonSetText(entry, "type", "LayeredConcrete");
  for (int i = 0; i < 3 && built; ++i) {
    jsonread::JsonPtr layer(jsonNewObject());
    built = jsonSetReal(layer.get(), "thickness", layered.thicknesses[i]) &&
            jsonSetInt(layer.get(), "material", layered.materials[i]) && jsonAppendNew(layers.get(), layer.release());
  }
  return built && jsonSetNew(entry, "layers", layers.release());
}

jsonread::JsonPtr ndEntry(const NdMaterial& material) {
  jsonread::JsonPtr entry(jsonNewObject());
  bool built = false;
  switch (material.type) {
    case NdMaterial::kPlaneStressRebar: built = fillRebarLayer(entry.get(), material); break;
    case NdMaterial::kConcrete: built = fillConcrete(entry.get(), material); break;
    case NdMaterial::kLayeredConcrete: built = fillLayered(entry.get(), material); break;
  }
  return done(built, entry);
}

jsonread::JsonPtr mappingEntry(const NodeMappingEntry& corner) {
  jsonread::JsonPtr entry(jsonNewObject());
  const bool built = jsonSetInt(entry.get(), "cline", corner.cline) && jsonSetInt(entry.get(), "floor", corner.floor) &&
                     jsonSetInt(entry.get(), "node", corner.node);
  return done(built, entry);
}

/// The array of the entries that `make` gives for `entries`, in their
/// order; nullptr when one could not be made or appended.
template <class Entry, class Make>
jsonread::JsonPtr arrayOf(const std::vector<Entry>& entries, Make make) {
  jsonread::JsonPtr array(jsonNewArray());
  for (const Entry& entry : entries)
    if (!jsonAppendNew(array.get(), make(entry).release())) return nullptr;
  return array;
}

}  // namespace

jsonread::JsonPtr writeSAM(const MeshModel& model) {
  const Shared shared;
  jsonread::JsonPtr geometry(jsonNewObject());
  jsonread::JsonPtr properties(jsonNewObject());
  jsonread::JsonPtr sam(jsonNewObject());
  jsonread::JsonPtr root(jsonNewObject());
  const bool built =
      jsonSetNew(geometry.get(), "nodes",
                 arrayOf(model.nodes(), [&](const Node& node) { return nodeEntry(node, shared); }).release()) &&
      jsonSetNew(geometry.get(), "elements",
                 arrayOf(model.elements(), [&](const QuadElement& e) { return elementEntry(e, shared); }).release()) &&
      jsonSetNew(properties.get(), "uniaxialMaterials", arrayOf(model.uniaxialMaterials(), steel01Entry).release()) &&
      jsonSetNew(properties.get(), "ndMaterials", arrayOf(model.ndMaterials(), ndEntry).release()) &&
      jsonSetNew(properties.get(), "sections", jsonNewArray()) &&
      jsonSetNew(properties.get(), "crdTransformations", jsonNewArray()) &&
      jsonSetNew(sam.get(), "geometry", geometry.release()) &&
      jsonSetNew(sam.get(), "properties", properties.release()) &&
      jsonSetNew(sam.get(), "nodeMapping", arrayOf(model.nodeMapping(), mappingEntry).release()) &&
      jsonSetNew(root.get(), "Structural Analysis Model", sam.release());
  return done(built, root);
}
