// Materials of the BIM document and their SAM entries: the rebar steel
// becomes a uniaxial "Steel01" entry, the concrete one nD "Concrete" entry.
#ifndef WALLMESH_MATERIAL_H
#define WALLMESH_MATERIAL_H

#include <jansson.h>

#include <cstdint>

class MeshContext;

/// The concrete damage parameters of the command line.
struct ConcreteParameters {
  double beta = 0.0;
  double An = 0.0;
  double Ap = 0.0;
  double Bn = 0.0;
};

/// A material of the BIM "materials" array. Values are in the document's
/// own units; none is converted.
class Material {
 public:
  virtual ~Material() = default;

  /// Reads the material's BIM entry (lent).
  virtual void readFromJSON(const json_t* entry) = 0;
  /// Appends (or finds) this material's entry in the mesh's SAM
  /// "uniaxialMaterials" array; returns its name, or 0 when the material
  /// has none.
  virtual int32_t writeUniaxialJSON(MeshContext& mesh) = 0;
  /// Appends this material's entry to the mesh's SAM "ndMaterials" array
  /// when it has one.
  virtual void writeNDJSON(MeshContext& mesh) = 0;

  /// Stores the concrete damage parameters of the command line.
  void setParameters(const ConcreteParameters& parameters);

  int32_t uniaxialTag = 0;  ///< name of the uniaxial entry this material last added
  int32_t ndTag = 0;        ///< name of this material's nD entry, once written
  bool ndWritten = false;   ///< true once the nD entry is written
  double beta = 0.0;
  double An = 0.0;
  double Ap = 0.0;
  double Bn = 0.0;
  double masspervolume = 0.0;  ///< read, never written to the SAM document
  double E = 0.0;              ///< modulus of elasticity
};

/// BIM type "concrete".
class Concrete : public Material {
 public:
  void readFromJSON(const json_t* entry) override;
  /// Prints the concrete's diagnostic line; adds nothing, returns 0.
  int32_t writeUniaxialJSON(MeshContext& mesh) override;
  /// Adds the "Concrete" entry, once per run.
  void writeNDJSON(MeshContext& mesh) override;

  double fpc = 0.0;  ///< compressive strength
  double nu = 0.0;   ///< Poisson's ratio
};

/// BIM type "steel": read, but written nowhere.
class Steel : public Material {
 public:
  void readFromJSON(const json_t* entry) override;
  int32_t writeUniaxialJSON(MeshContext& mesh) override;
  void writeNDJSON(MeshContext& mesh) override;

  double fu = 0.0;
  double fy = 0.0;
  double nu = 0.0;
};

/// BIM type "steel rebar": the bars of the wall sections.
class SteelRebar : public Material {
 public:
  void readFromJSON(const json_t* entry) override;
  /// Finds the first "Steel01" entry with this E and fy (and b 0.01), each
  /// within 1e-7, or appends a new one; returns its name.
  int32_t writeUniaxialJSON(MeshContext& mesh) override;
  /// Prints the rebar's diagnostic line; adds nothing.
  void writeNDJSON(MeshContext& mesh) override;

  double epsu = 0.0;
  double fu = 0.0;
  double fy = 0.0;
};

/// The BIM type text of a material: "concrete", "steel" or "steel rebar".
const char* materialType(const Material& material);

#endif
