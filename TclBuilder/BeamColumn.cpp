// The beam-column run of wallscript: the documents checked and read into
// one Model, then the output directory with staticFiles/modelGeometry.tcl,
// staticFiles/modelMaterial.tcl and wallDriver.tcl written from it.

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "BeamColumn.h"
#include "FixedTexts.h"
#include "OutputFile.h"

namespace beamcolumn {

PatchCorners patchCorners(double y, double area, double thickness) {
  const double w = area / thickness;
  return PatchCorners{y - w / 2, (-thickness) / 2, w / 2 + y, thickness / 2};
}

const char* zeroLengthDirection(const char* dof) {
  if (!dof) return nullptr;
  if (std::strcmp(dof, "P") == 0) return "1";
  if (std::strcmp(dof, "Vy") == 0) return "2";
  if (std::strcmp(dof, "Mz") == 0) return "6";
  return nullptr;
}

}  // namespace beamcolumn

namespace {

// Creates a directory (0775); one that is there already is used. False, with
// err set to "path: reason", when the path cannot serve as a directory.
bool makeDirectory(const std::string& path, std::string* err) {
  if (mkdir(path.c_str(), 0775) != 0 && errno != EEXIST) {
    *err = path + ": cannot create directory: " + std::strerror(errno);
    return false;
  }
  // stat follows a link: a link to a directory serves as the directory.
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *err = path + ": not a directory";
    return false;
  }
  return true;
}

}  // namespace

namespace beamcolumn {

// ---- the run ---------------------------------------------------------------

bool writeDirectory(const Documents& docs, const std::string& dir, Diagnostics* diag) {
  // Everything is checked before the first directory is made, and every
  // fault is reported, so a faulty job writes nothing and one run shows all.
  const SamModel sam = typeTestModel(docs.sam.root.get());
  checkDocuments(docs, sam, diag);
  if (diag->failed()) return false;

  diag->fixedText(std::string(fixedtext::makingScripts) + "\n", true);
  const std::string staticDir = dir + "/staticFiles";
  std::string err;
  if (!makeDirectory(dir, &err) || !makeDirectory(staticDir, &err)) {
    diag->error(err);
    return false;
  }

  // All three scripts are written to temporary files first and only then
  // put in place, so a failed write leaves the old scripts as they were.
  const std::string driverPath = dir + "/wallDriver.tcl";
  OutputFile geometry(staticDir + "/modelGeometry.tcl");
  OutputFile material(staticDir + "/modelMaterial.tcl");
  OutputFile driver(driverPath);
  const Model model = readModel(sam.model, docs.bim.root.get(), docs.event.root.get());
  writeGeometry(geometry.stream(), model);
  writeMaterials(material.stream(), model);
  writeDriver(driver.stream(), model);
  if (!commitTogether({&geometry, &material, &driver}, &err)) {
    diag->error(err);
    return false;
  }
  diag->fixedText(fixedtext::driverSaved + driverPath + " \n");
  return true;
}

}  // namespace beamcolumn
