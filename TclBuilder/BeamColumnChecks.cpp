// Checks of a beam-column job before anything is written. Every text that
// the scripts copy from the SAM document becomes a word of a Tcl command, so
// it must be a plain word (letters, digits and "_.-+") that cannot end a
// command, open a substitution or split into more words.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "BeamColumn.h"
#include "JsonRead.h"

using jsonread::element;
using jsonread::kindName;
using jsonread::member;
using jsonread::readNumber;
using jsonread::readString;
using jsonread::size;

namespace beamcolumn {
namespace {

bool isPlainWord(const char* text) {
  if (!text || !*text) return false;
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && !std::strchr("_.-+", c)) return false;
  }
  return true;
}

// The text in double quotes, control and non-ASCII bytes as \xNN, so a
// message stays one readable line.
std::string quoted(const char* text) {
  std::string q = "\"";
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      q += hex;
    } else {
      q += static_cast<char>(c);
    }
  }
  return q + "\"";
}

class Checker {
 public:
  Checker(const Documents& docs, const SamModel& sam, Diagnostics* diag) : docs_(docs), sam_(sam), diag_(diag) {}

  void run() {
    const std::string model = sam_.key;
    const json_t* sections = member(member(sam_.model, "properties"), "sections");
    for (std::size_t i = 0; i < size(sections); ++i) {
      checkSection(element(sections, i), indexPath(model + ".properties.sections", i));
    }
    const json_t* elements = member(member(sam_.model, "geometry"), "elements");
    for (std::size_t i = 0; i < size(elements); ++i) {
      checkElement(element(elements, i), indexPath(model + ".geometry.elements", i));
    }
    const json_t* materials = member(member(sam_.model, "properties"), "uniaxialMaterials");
    for (std::size_t i = 0; i < size(materials); ++i) {
      checkMaterial(element(materials, i), indexPath(model + ".properties.uniaxialMaterials", i));
    }
  }

 private:
  void fail(const std::string& file, const std::string& path, const std::string& reason) {
    diag_->error(file, path, reason);
  }

  // The text of a string the scripts need; nullptr (and a message) when it
  // is absent or not a string.
  const char* needString(const json_t* v, const std::string& path) {
    const char* text = readString(v);
    if (!text) fail(docs_.sam.file, path, std::string("expected a string, got ") + kindName(v));
    return text;
  }

  // A string that is copied into a script: present and a plain word.
  void needWord(const json_t* v, const std::string& path) {
    const char* text = needString(v, path);
    if (text && !isPlainWord(text)) {
      fail(docs_.sam.file, path, quoted(text) + " is not a plain Tcl word (letters, digits and _.-+ only)");
    }
  }

  void checkSection(const json_t* section, const std::string& path) {
    const char* type = needString(member(section, "type"), path + ".type");
    if (!type) return;
    if (std::strcmp(type, "FiberSection2d") == 0) {
      checkFibers(member(section, "fibers"), path + ".fibers");
    } else if (std::strcmp(type, "SectionAggregator") == 0) {
      needWord(member(section, "name"), path + ".name");
      needWord(element(member(section, "materials"), 0), path + ".materials[0]");
      needWord(element(member(section, "dof"), 0), path + ".dof[0]");
      needWord(member(section, "section"), path + ".section");
    }
  }

  // Every fiber section takes the thickness of the first wall section of the
  // BIM document; without one the patch corners are not finite.
  void checkFibers(const json_t* fibers, const std::string& fibersPath) {
    const json_t* value = member(
        element(member(member(member(docs_.bim.root.get(), "StructuralInformation"), "properties"), "wallsections"), 0),
        "thickness");
    const double thickness = readNumber(value);
    // Said once per run; a BIM document that could not be read is reported already.
    if (thickness == 0.0 && docs_.bim.root && !thicknessReported_) {
      thicknessReported_ = true;
      fail(docs_.bim.file, "StructuralInformation.properties.wallsections[0].thickness",
           std::string("fiber sections need the wall thickness, got ") +
               (json_is_number(value) ? "0" : kindName(value)));
    }
    for (std::size_t k = 0; k < size(fibers); ++k) {
      const json_t* fiber = element(fibers, k);
      const std::string path = indexPath(fibersPath, k);
      needWord(member(fiber, "material"), path + ".material");
      if (thickness == 0.0) continue;
      const PatchCorners c =
          patchCorners(readNumber(element(member(fiber, "coord"), 0)), readNumber(member(fiber, "area")), thickness);
      if (!std::isfinite(c.yI) || !std::isfinite(c.yJ) || !std::isfinite(c.zI) || !std::isfinite(c.zJ)) {
        fail(docs_.sam.file, path, "the patch corners are not finite numbers");
      }
    }
  }

  void checkElement(const json_t* elem, const std::string& path) {
    const char* type = needString(member(elem, "type"), path + ".type");
    if (!type) return;
    if (std::strcmp(type, "ForceBeamColumn2d") == 0) {
      const json_t* sections = member(elem, "sections");
      for (std::size_t k = 0; k < size(sections); ++k) needWord(element(sections, k), indexPath(path + ".sections", k));
      needWord(member(elem, "crdTransformation"), path + ".crdTransformation");
    } else if (std::strcmp(type, "ZeroLength") == 0) {
      needWord(element(member(elem, "materials"), 0), path + ".materials[0]");
      const char* dof = needString(element(member(elem, "dof"), 0), path + ".dof[0]");
      if (dof && !zeroLengthDirection(dof)) {
        fail(docs_.sam.file, path + ".dof[0]", "unknown degree of freedom " + quoted(dof) + " (expected P, Vy or Mz)");
      }
    }
  }

  void checkMaterial(const json_t* mat, const std::string& path) {
    const char* type = needString(member(mat, "type"), path + ".type");
    if (!type) return;
    static const char* const known[] = {"Concrete02", "Steel02", "MinMaxMaterial", "Steel01", "ElasticMaterial"};
    bool written = false;
    for (const char* k : known) written |= std::strcmp(type, k) == 0;
    if (!written) return;
    needWord(member(mat, "name"), path + ".name");
    if (std::strcmp(type, "MinMaxMaterial") == 0) needWord(member(mat, "material"), path + ".material");
  }

  const Documents& docs_;
  const SamModel& sam_;
  Diagnostics* diag_;
  bool thicknessReported_ = false;
};

}  // namespace

void checkDocuments(const Documents& docs, const SamModel& sam, Diagnostics* diag) { Checker(docs, sam, diag).run(); }

}  // namespace beamcolumn
