// Materials of the BIM document and their SAM entries: the rebar steel
// becomes a uniaxial "Steel01" entry, the concrete one nD "Concrete" entry.
#ifndef WALLMESH_MATERIAL_H
#define WALLMESH_MATERIAL_H

#include <jansson.h>

#include <cstdint>

/// A material of the BIM "materials" array. Values are in the document's
/// own units; none is converted.
class Material {
 public:
  virtual ~Material() = default;

  /// Reads the material's BIM entry (lent). Returns 0.
  virtual int readFromJSON(const json_t* entry) = 0;
  /// Appends (or finds) this material's entry in the SAM "uniaxialMaterials"
  /// array (lent); returns its name, or 0 when the material has none.
  virtual int32_t writeUniaxialJSON(json_t* uniaxialMaterials) = 0;
  /// Appends this material's entry to the SAM "ndMaterials" array (lent)
  /// when it has one. Returns 0.
  virtual int writeNDJSON(json_t* ndMaterials) = 0;

  /// Stores the concrete damage parameters of the command line.
  void setParameters(double betaValue, double AnValue, double ApValue, double BnValue);
  /// Issues the next nD material name.
  int32_t getNewTag();

  int32_t uniaxialTag = 0;  ///< name of the uniaxial entry this material last added
  int32_t ndTag = 0;        ///< name of this material's nD entry, once written
  bool ndWritten = false;   ///< true once the nD entry is written
  double beta = 0.0;
  double An = 0.0;
  double Ap = 0.0;
  double Bn = 0.0;
  double masspervolume = 0.0;  ///< read, never written to the SAM document
  double E = 0.0;              ///< modulus of elasticity

  /// Last uniaxial material name issued (names run 1, 2, 3 ... over a run).
  static int32_t numTagUni;
  /// Last nD material name issued; one sequence serves every nD entry.
  static int32_t numTagND;
};

/// BIM type "concrete".
class Concrete : public Material {
 public:
  int readFromJSON(const json_t* entry) override;
  /// Prints the concrete's diagnostic line; adds nothing, returns 0.
  int32_t writeUniaxialJSON(json_t* uniaxialMaterials) override;
  /// Adds the "Concrete" entry, once per run.
  int writeNDJSON(json_t* ndMaterials) override;

  double fpc = 0.0;  ///< compressive strength
  double nu = 0.0;   ///< Poisson's ratio
};

/// BIM type "steel": read, but written nowhere.
class Steel : public Material {
 public:
  int readFromJSON(const json_t* entry) override;
  int32_t writeUniaxialJSON(json_t* uniaxialMaterials) override;
  int writeNDJSON(json_t* ndMaterials) override;

  double fu = 0.0;
  double fy = 0.0;
  double nu = 0.0;
};

/// BIM type "steel rebar": the bars of the wall sections.
class SteelRebar : public Material {
 public:
  int readFromJSON(const json_t* entry) override;
  /// Finds the first "Steel01" entry with this E and fy (and b 0.01), each
  /// within 1e-7, or appends a new one; returns its name.
  int32_t writeUniaxialJSON(json_t* uniaxialMaterials) override;
  /// Prints the rebar's diagnostic line; adds nothing, returns 0.
  int writeNDJSON(json_t* ndMaterials) override;

  double epsu = 0.0;
  double fu = 0.0;
  double fy = 0.0;
};

/// The BIM type text of a material: "concrete", "steel" or "steel rebar".
const char* materialType(const Material& material);

#endif
