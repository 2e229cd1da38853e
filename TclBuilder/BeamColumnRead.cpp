// The beam-column model read from the documents: the SAM model's nodes,
// sections, elements and materials, the wall thickness of the BIM document
// and the loading numbers of the EVENT document.

#include <cstring>

#include "BeamColumn.h"

using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::readString;
using jsonread::size;

namespace {

// The text of a JSON string, or "" for anything else. A real run checks the
// documents first (beamcolumn::checkDocuments), so "" only reaches a script
// when the model is read on its own from a faulty document.
std::string textOf(const json_t* v) {
  const char* s = readString(v);
  return s ? s : "";
}

bool isType(const json_t* entry, const char* type) { return textOf(member(entry, "type")) == type; }

const json_t* firstEventMember(const json_t* event, const char* key) {
  return member(element(member(event, "Events"), 0), key);
}

std::vector<beamcolumn::Node> readNodes(const json_t* nodes) {
  std::vector<beamcolumn::Node> read;
  for (std::size_t i = 0; i < size(nodes); ++i) {
    const json_t* node = element(nodes, i);
    beamcolumn::Node n;
    n.tag = readInt(member(node, "name"));
    const json_t* crd = member(node, "crd");
    for (std::size_t k = 0; k < size(crd); ++k) n.crd.push_back(readNumber(element(crd, k)));
    read.push_back(std::move(n));
  }
  return read;
}

// The fiber and aggregator sections; a fiber section's tag is its position
// among all sections, counted from 1.
std::vector<beamcolumn::Section> readSections(const json_t* sections) {
  std::vector<beamcolumn::Section> read;
  for (std::size_t i = 0; i < size(sections); ++i) {
    const json_t* section = element(sections, i);
    beamcolumn::Section s;
    s.tag = i + 1;
    if (isType(section, "FiberSection2d")) {
      s.kind = beamcolumn::Section::Kind::fiber;
      const json_t* fibers = member(section, "fibers");
      for (std::size_t k = 0; k < size(fibers); ++k) {
        const json_t* fiber = element(fibers, k);
        s.fibers.push_back({textOf(member(fiber, "material")), readNumber(element(member(fiber, "coord"), 0)),
                            readNumber(member(fiber, "area"))});
      }
    } else if (isType(section, "SectionAggregator")) {
      s.kind = beamcolumn::Section::Kind::aggregator;
      s.name = textOf(member(section, "name"));
      s.material = textOf(element(member(section, "materials"), 0));
      s.dof = textOf(element(member(section, "dof"), 0));
      s.section = textOf(member(section, "section"));
    } else {
      continue;
    }
    read.push_back(std::move(s));
  }
  return read;
}

std::vector<beamcolumn::Element> readElements(const json_t* elements) {
  std::vector<beamcolumn::Element> read;
  for (std::size_t i = 0; i < size(elements); ++i) {
    const json_t* elem = element(elements, i);
    const json_t* nodes = member(elem, "nodes");
    beamcolumn::Element e;
    e.tag = readInt(member(elem, "name"));
    e.nodeI = readInt(element(nodes, 0));
    e.nodeJ = readInt(element(nodes, 1));
    if (isType(elem, "ForceBeamColumn2d")) {
      e.kind = beamcolumn::Element::Kind::forceBeamColumn;
      const json_t* sections = member(elem, "sections");
      for (std::size_t k = 0; k < size(sections); ++k) e.sections.push_back(textOf(element(sections, k)));
      e.transformation = textOf(member(elem, "crdTransformation"));
    } else if (isType(elem, "ZeroLength")) {
      e.kind = beamcolumn::Element::Kind::zeroLength;
      const char* direction = beamcolumn::zeroLengthDirection(readString(element(member(elem, "dof"), 0)));
      e.direction = direction ? direction : "";
      e.material = textOf(element(member(elem, "materials"), 0));
    } else {
      continue;
    }
    read.push_back(std::move(e));
  }
  return read;
}

std::vector<beamcolumn::Material> readMaterials(const json_t* materials) {
  using Kind = beamcolumn::Material::Kind;
  // The members of each type, in the order its line carries them.
  struct Type {
    const char* name;
    Kind kind;
    std::vector<const char*> keys;
  };
  static const Type types[] = {{"Concrete02", Kind::concrete02, {"fc", "epsc", "fcu", "epscu", "ratio", "ft", "Ets"}},
                               {"Steel02", Kind::steel02, {"fy", "E", "b", "R0", "cR1", "cR2"}},
                               {"MinMaxMaterial", Kind::minMax, {"epsMin", "epsMax"}},
                               {"Steel01", Kind::steel01, {"fy", "E", "b"}},
                               {"ElasticMaterial", Kind::elastic, {"Eneg"}}};
  std::vector<beamcolumn::Material> read;
  for (std::size_t i = 0; i < size(materials); ++i) {
    const json_t* mat = element(materials, i);
    for (const Type& type : types) {
      if (!isType(mat, type.name)) continue;
      beamcolumn::Material m;
      m.kind = type.kind;
      m.name = textOf(member(mat, "name"));
      if (type.kind == Kind::minMax) m.material = textOf(member(mat, "material"));
      for (const char* key : type.keys) m.values.push_back(readNumber(member(mat, key)));
      read.push_back(std::move(m));
      break;
    }
  }
  return read;
}

}  // namespace

namespace beamcolumn {

Model readModel(const json_t* model, const json_t* bim, const json_t* event) {
  Model read;
  read.nodes = readNodes(member(member(model, "geometry"), "nodes"));
  read.sections = readSections(member(member(model, "properties"), "sections"));
  read.elements = readElements(member(member(model, "geometry"), "elements"));
  read.materials = readMaterials(member(member(model, "properties"), "uniaxialMaterials"));
  read.thickness = readThickness(bim, 0);
  for (const Element& e : read.elements)
    if (e.kind == Element::Kind::forceBeamColumn) ++read.beamColumns;
  read.verticalLoad = readVerticalLoad(event);
  read.moment = readMoment(event, bim);
  readPeaks(event, read.peaks);
  return read;
}

double readThickness(const json_t* bim, int index) {
  if (index < 0) return 0.0;
  const json_t* sections = member(member(member(bim, "StructuralInformation"), "properties"), "wallsections");
  return readNumber(member(element(sections, static_cast<std::size_t>(index)), "thickness"));
}

double readWallLength(const json_t* bim) {
  const json_t* sections = member(member(member(bim, "StructuralInformation"), "properties"), "wallsections");
  return readNumber(member(element(sections, 0), "length"));
}

double readVerticalLoad(const json_t* event) {
  const json_t* position = element(member(element(firstEventMember(event, "loads"), 0), "positions"), 0);
  return readNumber(element(member(position, "scales"), 0));
}

double readMoment(const json_t* event, const json_t* bim) {
  const json_t* position = element(member(element(firstEventMember(event, "loads"), 1), "positions"), 1);
  return readWallLength(bim) * readNumber(element(member(position, "scales"), 0));
}

void readPeaks(const json_t* event, std::vector<double>& peaks) {
  const json_t* values = member(element(firstEventMember(event, "timeSeries"), 3), "values");
  double prev = 0.0;
  double cur = 0.0;
  for (std::size_t k = 0; k < size(values); ++k) {
    const double v = readNumber(element(element(values, k), 0));
    if (k == 0) {
      prev = v;
    } else if (k == 1) {
      cur = v;
    } else {
      // Both neighbours strictly on one side: a maximum or a minimum. A flat
      // top (a zero product) is no turning point.
      if ((v - cur) * (prev - cur) > 0) peaks.push_back(cur);
      prev = cur;
      cur = v;
    }
  }
}

}  // namespace beamcolumn
