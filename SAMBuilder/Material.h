// Materials of the BIM document as wallmesh reads them. The wall sections
// that use them give their SAM entries: a rebar steel a uniaxial "Steel01"
// entry, the concrete the one nD "Concrete" entry.
#ifndef WALLMESH_MATERIAL_H
#define WALLMESH_MATERIAL_H

#include "ValueRules.h"

#include <jansson.h>

#include <string>

/// A material of the BIM "materials" array. Values are in the document's
/// own units; none is converted. A material only holds what it read: the
/// mesh model gets its entries from the wall sections that use it.
class Material {
 public:
  virtual ~Material() = default;

  /// Reads the material's BIM entry (lent).
  virtual void readFromJSON(const json_t* entry) = 0;
  /// Collects the problems of the values of its entry `entry` (lent), at
  /// JSON path `path`, into `problems` (ValueRules.h).
  virtual void checkValues(const json_t* entry, const std::string& path) = 0;

  double masspervolume = 0.0;  ///< read, never written to the SAM document
  double E = 0.0;              ///< modulus of elasticity
  /// What is wrong with its values, reported when a wall first uses it.
  Problems problems;
};

/// BIM type "concrete".
class Concrete : public Material {
 public:
  void readFromJSON(const json_t* entry) override;
  void checkValues(const json_t* entry, const std::string& path) override;

  double fpc = 0.0;  ///< compressive strength
  double nu = 0.0;   ///< Poisson's ratio
};

/// BIM type "steel": read, but written nowhere.
class Steel : public Material {
 public:
  void readFromJSON(const json_t* entry) override;
  void checkValues(const json_t* entry, const std::string& path) override;

  double fu = 0.0;
  double fy = 0.0;
  double nu = 0.0;
};

/// BIM type "steel rebar": the bars of the wall sections, each group a
/// "Steel01" entry of its E and fy.
class SteelRebar : public Material {
 public:
  void readFromJSON(const json_t* entry) override;
  void checkValues(const json_t* entry, const std::string& path) override;

  double epsu = 0.0;
  double fu = 0.0;
  double fy = 0.0;
};

/// The BIM type text of a material: "concrete", "steel" or "steel rebar".
const char* materialType(const Material& material);

#endif
