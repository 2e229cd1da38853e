#include "Wall.h"

#include "FixedTexts.h"
#include "JsonRead.h"
#include "MeshContext.h"
#include "WallSection.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

void Wall::readFromJSON(const json_t* entry, Diagnostics& diag) {
  const json_t* clines = jsonread::member(entry, "cline");
  const json_t* floors = jsonread::member(entry, "floor");
  for (int i = 0; i < 2; ++i) {
    clineNames[i] = jsonread::readTextOrEmpty(jsonread::element(clines, i));
    floorNames[i] = jsonread::readTextOrEmpty(jsonread::element(floors, i));
  }
  const json_t* segmentArray = jsonread::member(entry, "segment");
  const std::size_t count = jsonread::size(segmentArray);
  segments = count;
  if (count > 1) diag.leftOutLine(fixedtext::kMoreThanOneSegment);
  for (std::size_t i = 0; i < count; ++i)
    sectionName = jsonread::readTextOrEmpty(jsonread::member(jsonread::element(segmentArray, i), "section"));
}

bool Wall::addToMesh(MeshContext& mesh) const {
  const WallSection* section = mesh.wallSection(sectionName);
  if (section == nullptr) {
    sectionNotFound(mesh);
    return false;
  }
  SectionMaterials materials;
  if (!mesh.usable(section, section->problems) || !section->materialNames(*this, mesh, &materials)) return false;
  WallExtent extent;
  if (!addGrid(section->boundaryLength(), materials.web, materials.boundary, mesh, &extent)) return false;
  section->checkMeshed(*this, extent, mesh);
  return true;
}

namespace {

/// Where a wall stands: its first and second column line in plan, its
/// first and second floor's elevation.
struct WallPlace {
  double x0, y0, x1, y1, z0, z1;
  double dx() const { return x1 - x0; }
  double dy() const { return y1 - y0; }
  double dz() const { return z1 - z0; }
};

/// The grid of one wall, measured as the mesh lays it out.
struct WallGrid {
  double bw = 0.0;        // width of a boundary-element column: half the boundary-element length
  double webWidth = 0.0;  // the wall's width less both boundary elements
  int32_t nWeb = 0;
  int32_t nRows = 0;
  double ww = 0.0;            // width of a web column
  double h = 0.0;             // height of a row
  uint64_t points = 0;        // grid points reserved for the wall
  std::vector<double> edges;  // column edges from x0: column i spans edges[i] .. edges[i + 1]
  std::vector<double> zs;     // row levels: row j spans zs[j] .. zs[j + 1]
  int32_t clines[2] = {0, 0};
  int32_t floors[2] = {0, 0};
  int32_t columns() const { return nWeb + 4; }
};

std::string text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

/// A column count or row count: `requested` when greater than 0, otherwise
/// the ceiling of `ratio`. False when that is no count a mesh can have.
bool gridCount(int32_t requested, double ratio, int32_t* count) {
  if (requested > 0) {
    *count = requested;
    return true;
  }
  const double rounded = std::ceil(ratio);
  if (!(rounded >= 1.0 && rounded <= static_cast<double>(kMaxMeshPoints))) return false;
  *count = static_cast<int32_t>(rounded);
  return true;
}

/// Grid checks: the wall runs along plan x from its first column line to
/// its second, upwards from its first floor, and is wider than its two
/// boundary elements; without boundary elements the web count is given.
bool checkGeometry(const Wall& wall, const WallPlace& place, double BE, int32_t nL, WallGrid* grid,
                   std::string* reason) {
  if (place.dy() != 0.0) {
    *reason = "its column lines " + quoted(wall.clineNames[0]) + " and " + quoted(wall.clineNames[1]) +
              " differ in plan y; the mesh is plane, along x";
    return false;
  }
  if (place.dx() < 0.0) {
    *reason = "column line " + quoted(wall.clineNames[1]) + " is not to the right of column line " +
              quoted(wall.clineNames[0]);
    return false;
  }
  if (place.dz() < 0.0) {
    *reason = "floor " + quoted(wall.floorNames[1]) + " lies below floor " + quoted(wall.floorNames[0]);
    return false;
  }
  if (BE < 0.0) {
    *reason = "its section has a negative boundary-element length " + text(BE);
    return false;
  }
  grid->webWidth = place.dx() - (BE + BE);
  if (!(grid->webWidth > 0.0)) {
    *reason = "its width " + text(place.dx()) + " is not greater than twice the boundary-element length " + text(BE);
    return false;
  }
  if (BE == 0.0 && nL <= 0) {
    *reason = "its section has no boundary elements, so nL must be greater than 0";
    return false;
  }
  grid->bw = BE / 2.0;
  return true;
}

/// Corner numbers: the leading integers of the column-line and floor names,
/// by which the node mapping places the wall's corners.
bool readCornerNumbers(const Wall& wall, WallGrid* grid, std::string* reason) {
  for (int i = 0; i < 2; ++i) {
    if (!jsonread::leadingInt(wall.clineNames[i].c_str(), grid->clines[i])) {
      *reason =
          "column-line name " + quoted(wall.clineNames[i]) + " does not begin with a decimal integer that fits 32 bits";
      return false;
    }
    if (!jsonread::leadingInt(wall.floorNames[i].c_str(), grid->floors[i])) {
      *reason = "floor name " + quoted(wall.floorNames[i]) + " does not begin with a decimal integer that fits 32 bits";
      return false;
    }
  }
  return true;
}

/// Counts: web columns (given, or about as wide as a boundary-element
/// column) and rows (given, or about square), with elements larger than
/// the node tolerance lets nodes merge.
bool countGrid(const MeshRequest& request, double dz, double BE, WallGrid* grid, std::string* reason) {
  const std::string tooFine = "its mesh needs more than " + std::to_string(kMaxMeshPoints) + " grid points";
  if (!gridCount(request.nL, grid->webWidth / grid->bw, &grid->nWeb)) {
    *reason = tooFine;
    return false;
  }
  grid->ww = grid->webWidth / grid->nWeb;
  if (!gridCount(request.nH, dz / grid->ww, &grid->nRows)) {
    *reason = tooFine;
    return false;
  }
  // Nodes closer than the tolerance merge: an element narrower or lower
  // than that would get one node for two of its corners.
  grid->h = dz / grid->nRows;
  const double smallest = BE > 0.0 ? std::min(std::min(grid->ww, grid->h), grid->bw) : std::min(grid->ww, grid->h);
  if (!(smallest > 2.0 * MeshContext::tol)) {
    *reason = "its elements would be " + text(smallest) + " wide or high, not more than twice the node tolerance " +
              text(MeshContext::tol);
    return false;
  }
  return true;
}

/// Allowance: the wall's grid points, taken from what the run has left.
bool reserveGrid(MeshContext& mesh, WallGrid* grid, std::string* reason) {
  grid->points = (uint64_t(grid->nWeb) + 5) * (uint64_t(grid->nRows) + 1);
  if (mesh.reserveMeshPoints(grid->points)) return true;
  *reason = "its mesh of " + std::to_string(grid->nWeb + uint64_t{4}) + " columns by " + std::to_string(grid->nRows) +
            " rows would pass the limit of " + std::to_string(mesh.request.maxMeshPoints) + " grid points in one run";
  return false;
}

/// Layout: column edges as the mesh walks them (left = 0, right = bw; after
/// column i the right edge grows by bw at the ends, by ww in the web) and
/// row levels, every coordinate finite.
bool layOutGrid(const WallPlace& place, WallGrid* grid, std::string* reason) {
  const int32_t nColumns = grid->columns();
  grid->edges.resize(std::size_t(nColumns) + 1);
  grid->edges[0] = 0.0;
  grid->edges[1] = grid->bw;
  for (int32_t i = 0; i + 2 <= nColumns; ++i)
    grid->edges[i + 2] = grid->edges[i + 1] + ((i == 0 || i >= grid->nWeb + 1) ? grid->bw : grid->ww);
  grid->zs.resize(std::size_t(grid->nRows) + 1);
  for (int32_t j = 0; j <= grid->nRows; ++j) grid->zs[j] = static_cast<double>(j) * grid->h + place.z0;
  bool finite = true;
  for (double edge : grid->edges) finite = finite && std::isfinite(place.x0 + edge);
  for (double z : grid->zs) finite = finite && std::isfinite(z);
  if (finite) return true;
  *reason = "its mesh coordinates are not finite numbers";
  return false;
}

/// Checks the wall's geometry and lays out its grid; false and the reason
/// when the grid makes no sense (nothing is then kept of the allowance).
bool planGrid(const Wall& wall, const WallPlace& place, double BE, MeshContext& mesh, WallGrid* grid,
              std::string* reason) {
  if (!checkGeometry(wall, place, BE, mesh.request.nL, grid, reason) || !readCornerNumbers(wall, grid, reason) ||
      !countGrid(mesh.request, place.dz(), BE, grid, reason) || !reserveGrid(mesh, grid, reason))
    return false;
  if (layOutGrid(place, grid, reason)) return true;
  mesh.releaseMeshPoints(grid->points);
  return false;
}

/// Elements column by column from the first column line, bottom to top;
/// the outer two columns at each end are of the boundary-element material.
void addElements(const WallPlace& place, const WallGrid& grid, int32_t NW, int32_t NB, MeshModel& model) {
  for (int32_t i = 0; i < grid.columns(); ++i) {
    const double left = place.x0 + grid.edges[i];
    const double right = place.x0 + grid.edges[i + 1];
    const int32_t material = (i == 0 || i == 1 || i > grid.nWeb + 1) ? NB : NW;
    for (int32_t j = 0; j < grid.nRows; ++j) {
      const double zb = grid.zs[j], zt = grid.zs[j + 1];
      const int32_t BL = model.addNode(left, place.y0, zb);
      const int32_t BR = model.addNode(right, place.y0, zb);
      const int32_t TR = model.addNode(right, place.y0, zt);
      const int32_t TL = model.addNode(left, place.y0, zt);
      if (BL != BR) model.addElement(BL, BR, TR, TL, material);
    }
  }
}

/// The node at each of the wall's four corners, by column-line and floor number.
void addNodeMapping(const WallPlace& place, const WallGrid& grid, MeshModel& model) {
  const int32_t K1 = model.addNode(place.x0, place.y0, place.z0);
  const int32_t K2 = model.addNode(place.x0, place.y0, place.z1);
  const int32_t K3 = model.addNode(place.x1, place.y1, place.z0);
  const int32_t K4 = model.addNode(place.x1, place.y1, place.z1);
  model.addNodeMapping(grid.clines[0], grid.floors[0], K1);
  model.addNodeMapping(grid.clines[0], grid.floors[1], K2);
  model.addNodeMapping(grid.clines[1], grid.floors[0], K3);
  model.addNodeMapping(grid.clines[1], grid.floors[1], K4);
}

}  // namespace

void Wall::sectionNotFound(MeshContext& mesh) const {
  if (segments == 0) {
    mesh.refuse(path + ".segment", "wall " + quoted(name) + " has no segment, and so no section");
    return;
  }
  mesh.refuse(indexPath(path + ".segment", segments - 1) + ".section",
              "wall " + quoted(name) + " names the section " + quoted(sectionName) +
                  ", which the document does not have" + mesh.suggestSection(sectionName));
}

double Wall::floorAt(int k, MeshContext& mesh, bool* located) const {
  const std::string& floor = floorNames[k];
  const bool known = mesh.hasFloor(floor);
  const double elevation = mesh.floorElevation(floor);
  if (known) return elevation;
  *located = false;
  mesh.refuse(indexPath(path + ".floor", std::size_t(k)), "wall " + quoted(name) + " names the floor " + quoted(floor) +
                                                              ", which the layout does not have" +
                                                              mesh.suggestFloor(floor));
  return elevation;
}

std::vector<double> Wall::clineAt(int k, MeshContext& mesh, bool* located) const {
  const std::string& cline = clineNames[k];
  const bool known = mesh.hasCline(cline);
  std::vector<double> location = mesh.clineLocation(cline);
  if (known) return location;
  *located = false;
  mesh.refuse(indexPath(path + ".cline", std::size_t(k)), "wall " + quoted(name) + " names the column line " +
                                                              quoted(cline) + ", which the layout does not have" +
                                                              mesh.suggestCline(cline));
  return location;
}

bool Wall::addGrid(double BE, int32_t NW, int32_t NB, MeshContext& mesh, WallExtent* extent) const {
  WallPlace place{};
  bool located = true;
  place.z0 = floorAt(0, mesh, &located);
  place.z1 = floorAt(1, mesh, &located);
  const std::vector<double> first = clineAt(0, mesh, &located);
  const std::vector<double> second = clineAt(1, mesh, &located);
  place.x0 = first[0];
  place.y0 = first[1];
  place.x1 = second[0];
  place.y1 = second[1];
  const bool noLength = std::sqrt(place.dx() * place.dx() + place.dy() * place.dy()) == 0.0;
  if (noLength || place.dz() == 0.0) {
    mesh.diag.leftOutLine(fixedtext::kZeroLengthOrHeight);
    // A wall of a floor or column line not found is reported as such.
    if (located && noLength)
      mesh.refuse(path, "wall " + quoted(name) + " has no length: its column lines " + quoted(clineNames[0]) + " and " +
                            quoted(clineNames[1]) + " both stand at x " + numberText(place.x0) + ", y " +
                            numberText(place.y0));
    if (located && place.dz() == 0.0)
      mesh.refuse(path, "wall " + quoted(name) + " has no height: its floors " + quoted(floorNames[0]) + " and " +
                            quoted(floorNames[1]) + " are both at elevation " + numberText(place.z0));
    return false;
  }
  // It would be meshed at 0 where its floor or column line is not found.
  if (!located) return false;
  WallGrid grid;
  std::string reason;
  if (!planGrid(*this, place, BE, mesh, &grid, &reason)) {
    mesh.error(path, "wall " + quoted(name) + " is not meshed: " + reason);
    return false;
  }
  addElements(place, grid, NW, NB, mesh.model);
  addNodeMapping(place, grid, mesh.model);
  extent->length = place.dx();
  extent->height = place.dz();
  return true;
}
