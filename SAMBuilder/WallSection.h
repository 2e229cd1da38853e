// Wall sections: the cross-section of a wall and the layered plane-stress
// materials (concrete plus two smeared steel layers) that it gives.
#ifndef WALLMESH_WALLSECTION_H
#define WALLMESH_WALLSECTION_H

#include <jansson.h>

#include <cstdint>
#include <string>

class Wall;

/// A wall section of the BIM "wallsections" array.
class WallSection {
 public:
  virtual ~WallSection() = default;

  /// Reads the section's BIM entry (lent). Returns 0.
  virtual int readFromJSON(const json_t* entry) = 0;
  /// Beam-column sections; the continuum builder writes none. Returns 0.
  virtual int writeBeamSectionJSON(json_t* sections) = 0;
  /// Writes the materials of `wall` into the SAM properties object, then
  /// meshes the wall into the SAM elements, nodes and node-mapping arrays
  /// (all lent). The four names are the wall's first and second column line
  /// and first and second floor. Returns 0 when written or stopped at a
  /// material, -1 when the wall gets no mesh.
  virtual int32_t writeNDJSON(json_t* elements, json_t* nodes, json_t* properties, json_t* nodeMapping,
                              std::string cline1, std::string cline2, std::string floor1,
                              std::string floor2, const Wall& wall) = 0;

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
  int readFromJSON(const json_t* entry) override;
  int writeBeamSectionJSON(json_t* sections) override;
  int32_t writeNDJSON(json_t* elements, json_t* nodes, json_t* properties, json_t* nodeMapping,
                      std::string cline1, std::string cline2, std::string floor1, std::string floor2,
                      const Wall& wall) override;

  /// Name of the first entry of `ndMaterials` whose "material" and "angle"
  /// equal the candidate's within 1e-7, or 0.
  static int32_t ndMaterialExistInArray(const json_t* candidate, const json_t* ndMaterials);

  double thickness = 0.0;
  double boundaryElementLength = 0.0;
  Rebar longitudinalRebar;
  Rebar transverseRebar;
  Rebar longitudinalBoundaryElementRebar;
  Rebar transverseBoundaryElementRebar;

 private:
  /// The uniaxial name of one rebar group into `*tag`; false when the wall
  /// must stop (its material is missing or not a steel rebar). A missing
  /// boundary-element transverse material is no stop: `*tag` is then
  /// `fallback`.
  bool rebarTag(const Rebar& rebar, const char* member, bool transverseBoundary, int32_t fallback,
                const Wall& wall, json_t* uniaxialMaterials, int32_t* tag) const;
  /// Finds or appends the "PlaneStressRebar" entry of (uniaxial, angle).
  static int32_t rebarLayer(int32_t uniaxial, double angle, json_t* ndMaterials);
  /// Appends a "LayeredConcrete" entry of three layers.
  static void appendLayered(json_t* ndMaterials, int32_t name, const double thicknesses[3],
                            const int32_t materials[3]);
};

#endif
