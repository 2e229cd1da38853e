// Wall sections: the cross-section of a wall and the layered plane-stress
// materials (concrete plus two smeared steel layers) that it gives. A
// section adds its materials to the mesh model and returns their names;
// the wall meshes itself with them.
#ifndef WALLMESH_WALLSECTION_H
#define WALLMESH_WALLSECTION_H

#include "ValueRules.h"

#include <jansson.h>

#include <cstdint>
#include <string>

class Concrete;
class Material;
class MeshContext;
class Wall;
struct WallExtent;

/// The nD materials a wall's elements are of.
struct SectionMaterials {
  int32_t web = 0;       ///< the web columns' material
  int32_t boundary = 0;  ///< the boundary-element columns' material; 0 without boundary elements
};

/// A wall section of the BIM "wallsections" array.
class WallSection {
 public:
  virtual ~WallSection() = default;

  /// Reads the section's BIM entry (lent).
  virtual void readFromJSON(const json_t* entry) = 0;
  /// After readFromJSON: collects the problems of the values of its entry
  /// `entry` (lent) into `problems` (ValueRules.h).
  virtual void checkValues(const json_t* entry) = 0;
  /// Adds the materials of `wall` to the mesh model of `mesh` (or finds
  /// them there) and gives their names in `*names`. False when the wall
  /// stops at a material (reported): it gets no elements.
  virtual bool materialNames(const Wall& wall, MeshContext& mesh, SectionMaterials* names) const = 0;
  /// The length of each of the two boundary elements; 0 when there are none.
  virtual double boundaryLength() const = 0;
  /// After `wall` was meshed to `extent`: adds its volume to `mesh` and
  /// warns when the section's own length differs from the wall's.
  virtual void checkMeshed(const Wall& wall, const WallExtent& extent, MeshContext& mesh) const = 0;

  std::string path;  ///< JSON path of the section's BIM entry, for messages
  /// What is wrong with its values, reported when a wall first uses it.
  Problems problems;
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
  void checkValues(const json_t* entry) override;
  bool materialNames(const Wall& wall, MeshContext& mesh, SectionMaterials* names) const override;
  double boundaryLength() const override { return boundaryElementLength; }
  void checkMeshed(const Wall& wall, const WallExtent& extent, MeshContext& mesh) const override;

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
  /// The four rebar groups' names, in the order their materials are added.
  bool rebarNames(const Wall& wall, MeshContext& mesh, RebarNames* names) const;
  /// The material "Concrete" when it is of type "concrete"; nullptr (reported) otherwise.
  const Concrete* concreteOf(const Wall& wall, MeshContext& mesh) const;
  Layers layerThicknesses() const;
  /// The problems of the bar groups' values, and of the concrete they leave.
  void checkRebar(const json_t* entry, ValueRules& rules);
};

#endif
