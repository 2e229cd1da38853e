// Wall sections: the cross-section of a wall and the layered plane-stress
// materials (concrete plus two smeared steel layers) that it gives.
#ifndef WALLMESH_WALLSECTION_H
#define WALLMESH_WALLSECTION_H

#include <jansson.h>

#include <cstdint>
#include <string>

class Material;

class MeshContext;
class Wall;

/// A wall section of the BIM "wallsections" array.
class WallSection {
 public:
  virtual ~WallSection() = default;

  /// Reads the section's BIM entry (lent).
  virtual void readFromJSON(const json_t* entry) = 0;
  /// Writes the materials of `wall` into the SAM material arrays of `mesh`,
  /// then meshes the wall. True when the wall was meshed; false when it
  /// stopped at a material (reported) or its grid made no sense.
  virtual bool writeNDJSON(const Wall& wall, MeshContext& mesh) = 0;

  std::string path;  ///< JSON path of the section's BIM entry, for messages
};

/// One group of bars. Bar counts are JSON integers; areas, spacings and
/// covers in the document's units.
struct Rebar {
  std::string material;
  int32_t numBarsThickness = 0;  ///< bars across the wall thickness
  int32_t numBarsLength = 0;     ///< bars along a boundary element
  double barArea = 0.0;          ///< area of one bar
  double spacing = 0.0;
  double cover = 0.0;  ///< kept, used by nothing
};

/// BIM type "concrete rectangular wall": web plus, when the boundary-element
/// length is greater than 0, a boundary element at each end of the wall.
class ConcreteRectangularWallSection : public WallSection {
 public:
  void readFromJSON(const json_t* entry) override;
  bool writeNDJSON(const Wall& wall, MeshContext& mesh) override;

  /// Name of the first entry of `ndMaterials` whose "material" and "angle"
  /// equal the candidate's within 1e-7, or 0.
  static int32_t ndMaterialExistInArray(const json_t* candidate, const json_t* ndMaterials);

  double thickness = 0.0;
  double length = 0.0;       ///< "length": the length of its walls, compared with theirs
  bool lengthGiven = false;  ///< true when "length" is a number
  double boundaryElementLength = 0.0;
  Rebar longitudinalRebar;
  Rebar transverseRebar;
  Rebar longitudinalBoundaryElementRebar;
  Rebar transverseBoundaryElementRebar;

 private:
  /// The uniaxial names of the four rebar groups: web longitudinal (U1),
  /// boundary longitudinal (U2), web transverse (U3), boundary transverse (U4).
  struct RebarNames {
    int32_t U1 = 0, U2 = 0, U3 = 0, U4 = 0;
  };
  /// The smeared layer thicknesses of the web and the boundary elements.
  struct Layers {
    double webLong = 0.0, webTrans = 0.0, webConcrete = 0.0;
    double beLong = 0.0, beTrans = 0.0, beConcrete = 0.0;
    bool finite() const;
  };

  /// The uniaxial name of one rebar group into `*tag`; false when the wall
  /// must stop (its material is missing or not a steel rebar). A missing
  /// boundary-element transverse material is no stop: `*tag` is then
  /// `fallback`.
  bool rebarTag(const Rebar& rebar, const char* member, bool transverseBoundary, int32_t fallback, const Wall& wall,
                MeshContext& mesh, int32_t* tag) const;
  /// The four rebar groups' names, in the order their materials are written.
  bool rebarNames(const Wall& wall, MeshContext& mesh, RebarNames* names) const;
  /// The material "Concrete" when it is of type "concrete"; nullptr (reported) otherwise.
  Material* concreteOf(const Wall& wall, MeshContext& mesh) const;
  Layers layerThicknesses() const;
  /// Finds or appends the "PlaneStressRebar" entry of (uniaxial, angle).
  static int32_t rebarLayer(int32_t uniaxial, double angle, MeshContext& mesh);
  /// Appends a "LayeredConcrete" entry of three layers.
  static void appendLayered(json_t* ndMaterials, int32_t name, const double thicknesses[3], const int32_t materials[3]);
};

#endif
