// The members of the BIM document that its readers know, in one table: for
// every object of the document (by its JSON path, any index written "[]",
// and for materials and wall sections by its "type"), each member a reader
// looks up, the kind of value the reader takes, and which programs read it.
// wallmesh warns of every other member, and of a value of another kind,
// which the readers take as 0 or as absent (BimCheck.h).
#ifndef WALLMESH_BIMMEMBERS_H
#define WALLMESH_BIMMEMBERS_H

#include <string>
#include <vector>

namespace bimmembers {

/// The kind of value a reader takes, and what it reads another kind as.
enum class Kind {
  Object,      ///< an object; anything else reads as absent
  Objects,     ///< an array of objects; anything else reads as empty
  Number,      ///< a JSON integer or real; anything else reads as 0
  Integer,     ///< a JSON integer; anything else (a real too) reads as 0
  NumberPair,  ///< an array of two numbers [x, y]; what is not a number reads as 0
  Required,    ///< a text or texts the reader requires: any other kind is an error of its own
  Described,   ///< carried for the reader of the document; no program reads it
};

struct Member {
  const char* name;
  Kind kind;
  const char* readers;  ///< the programs that read it ("" for a Described one)
};

struct Object {
  const char* path;  ///< JSON path, "[]" for any index
  const char* type;  ///< the object's "type" these members are of; "" for any
  std::vector<Member> members;
};

/// `first` and then `more`.
inline std::vector<Member> joined(std::vector<Member> first, const std::vector<Member>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

/// What every material has.
inline const std::vector<Member> kMaterial = {{"name", Kind::Required, "wallmesh"},
                                              {"type", Kind::Required, "wallmesh"},
                                              {"masspervolume", Kind::Number, "wallmesh"},
                                              {"E", Kind::Number, "wallmesh"}};
/// What every group of bars has.
inline const std::vector<Member> kBars = {{"material", Kind::Required, "wallmesh"},
                                          {"numBarsThickness", Kind::Integer, "wallmesh"},
                                          {"barArea", Kind::Number, "wallmesh"},
                                          {"spacing", Kind::Number, "wallmesh"}};

/// Every object of the BIM document that a reader reads, and its members.
inline const std::vector<Object> kObjects = {
    {"",
     "",
     {{"GeneralInformation", Kind::Object, "wallmesh wallscript"},
      {"StructuralInformation", Kind::Object, "wallmesh wallscript wallview"}}},
    {"GeneralInformation",
     "",
     {{"name", Kind::Described, ""},
      {"units", Kind::Described, ""},
      {"yBuilt", Kind::Described, ""},
      {"stories", Kind::Integer, "wallmesh"},
      {"volume", Kind::Number, "wallmesh wallscript"},
      {"floorDiaphragm", Kind::Required, "wallscript"}}},
    {"StructuralInformation",
     "",
     {{"type", Kind::Required, "wallmesh"},
      {"layout", Kind::Object, "wallmesh"},
      {"properties", Kind::Object, "wallmesh wallscript"},
      {"geometry", Kind::Object, "wallmesh wallview"}}},
    {"StructuralInformation.layout",
     "",
     {{"floors", Kind::Objects, "wallmesh"}, {"clines", Kind::Objects, "wallmesh"}}},
    {"StructuralInformation.layout.floors[]",
     "",
     {{"name", Kind::Required, "wallmesh"}, {"elevation", Kind::Number, "wallmesh"}}},
    {"StructuralInformation.layout.clines[]",
     "",
     {{"name", Kind::Required, "wallmesh"}, {"location", Kind::NumberPair, "wallmesh"}}},
    {"StructuralInformation.properties",
     "",
     {{"materials", Kind::Objects, "wallmesh"}, {"wallsections", Kind::Objects, "wallmesh wallscript"}}},
    {"StructuralInformation.properties.materials[]", "concrete",
     joined(kMaterial, {{"fpc", Kind::Number, "wallmesh"}, {"nu", Kind::Number, "wallmesh"}})},
    {"StructuralInformation.properties.materials[]", "steel",
     joined(kMaterial,
            {{"fu", Kind::Number, "wallmesh"}, {"fy", Kind::Number, "wallmesh"}, {"nu", Kind::Number, "wallmesh"}})},
    {"StructuralInformation.properties.materials[]", "steel rebar",
     joined(kMaterial,
            {{"fu", Kind::Number, "wallmesh"}, {"fy", Kind::Number, "wallmesh"}, {"epsu", Kind::Number, "wallmesh"}})},
    {"StructuralInformation.properties.wallsections[]",
     "concrete rectangular wall",
     {{"name", Kind::Required, "wallmesh"},
      {"type", Kind::Required, "wallmesh"},
      {"thickness", Kind::Number, "wallmesh wallscript"},
      {"length", Kind::Number, "wallmesh wallscript"},
      {"boundaryElementLength", Kind::Number, "wallmesh"},
      {"longitudinalRebar", Kind::Object, "wallmesh"},
      {"transverseRebar", Kind::Object, "wallmesh"},
      {"longitudinalBoundaryElementRebar", Kind::Object, "wallmesh"},
      {"transverseBoundaryElementRebar", Kind::Object, "wallmesh"}}},
    {"StructuralInformation.properties.wallsections[].longitudinalRebar", "",
     joined(kBars, {{"cover", Kind::Number, "wallmesh"}})},
    {"StructuralInformation.properties.wallsections[].transverseRebar", "",
     joined(kBars, {{"cover", Kind::Number, "wallmesh"}})},
    // Its "spacing" is that of the transverse boundary-element bars when
    // the section has no "transverseBoundaryElementRebar".
    {"StructuralInformation.properties.wallsections[].longitudinalBoundaryElementRebar", "",
     joined(kBars, {{"numBarsLength", Kind::Integer, "wallmesh"}, {"cover", Kind::Number, "wallmesh"}})},
    {"StructuralInformation.properties.wallsections[].transverseBoundaryElementRebar", "",
     joined(kBars, {{"numBarsLength", Kind::Integer, "wallmesh"}})},
    {"StructuralInformation.geometry", "", {{"walls", Kind::Objects, "wallmesh wallview"}}},
    {"StructuralInformation.geometry.walls[]",
     "",
     {{"name", Kind::Required, "wallmesh wallview"},
      {"cline", Kind::Required, "wallmesh wallview"},
      {"floor", Kind::Required, "wallmesh wallview"},
      {"segment", Kind::Objects, "wallmesh"}}},
    {"StructuralInformation.geometry.walls[].segment[]", "", {{"section", Kind::Required, "wallmesh"}}},
};

/// The entry of `kObjects` for the object at `path` ("[]" for any index)
/// whose "type" is `type`; nullptr when the readers know no such object.
inline const Object* find(const std::string& path, const std::string& type) {
  for (const Object& object : kObjects)
    if (path == object.path && (*object.type == '\0' || type == object.type)) return &object;
  return nullptr;
}

}  // namespace bimmembers

#endif
