#include "Wall.h"

#include "ConcreteShearWall.h"
#include "JsonRead.h"
#include "JsonWrite.h"
#include "WallSection.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <vector>

int Wall::readFromJSON(const json_t* entry) {
  const json_t* clines = jsonMember(entry, "cline");
  const json_t* floors = jsonMember(entry, "floor");
  for (int i = 0; i < 2; ++i) {
    clineNames[i] = jsonTextOrEmpty(jsonElement(clines, i));
    floorNames[i] = jsonTextOrEmpty(jsonElement(floors, i));
  }
  const json_t* segments = jsonMember(entry, "segment");
  const std::size_t count = jsonSize(segments);
  if (count > 1) wallErr() << "CANNOT HABDLE MORE THAN 1 WALL SEGMENT .. UISNG LAST ALL WAY UP\n";
  for (std::size_t i = 0; i < count; ++i) sectionName = jsonTextOrEmpty(jsonMember(jsonElement(segments, i), "section"));
  return 0;
}

int Wall::writeToJSON(json_t* elements, json_t* nodes, json_t* properties, json_t* nodeMapping) const {
  WallSection* section = theModel->getWallSection(sectionName);
  if (section == nullptr) return 0;
  section->writeNDJSON(elements, nodes, properties, nodeMapping, clineNames[0], clineNames[1], floorNames[0],
                       floorNames[1], *this);
  return 0;
}

namespace {

/// The grid of one wall, measured as the mesh lays it out.
struct WallGrid {
  int32_t nWeb = 0;
  int32_t nRows = 0;
  std::vector<double> edges;  // column edges from x0: column i spans edges[i] .. edges[i + 1]
  std::vector<double> zs;     // row levels: row j spans zs[j] .. zs[j + 1]
  int32_t clines[2] = {0, 0};
  int32_t floors[2] = {0, 0};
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

/// Checks the wall's geometry and lays out its grid; false and the reason
/// when the grid makes no sense.
bool planGrid(const Wall& wall, double x0, double z0, double dx, double dy, double dz, double BE,
              WallGrid* grid, std::string* reason) {
  if (dy != 0.0) {
    *reason = "its column lines " + quoted(wall.clineNames[0]) + " and " + quoted(wall.clineNames[1]) +
              " differ in plan y; the mesh is plane, along x";
    return false;
  }
  if (dx < 0.0) {
    *reason = "column line " + quoted(wall.clineNames[1]) + " is not to the right of column line " +
              quoted(wall.clineNames[0]);
    return false;
  }
  if (dz < 0.0) {
    *reason = "floor " + quoted(wall.floorNames[1]) + " lies below floor " + quoted(wall.floorNames[0]);
    return false;
  }
  if (BE < 0.0) {
    *reason = "its section has a negative boundary-element length " + text(BE);
    return false;
  }
  const double webWidth = dx - (BE + BE);
  if (!(webWidth > 0.0)) {
    *reason = "its width " + text(dx) + " is not greater than twice the boundary-element length " + text(BE);
    return false;
  }
  if (BE == 0.0 && nL <= 0) {
    *reason = "its section has no boundary elements, so nL must be greater than 0";
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    bool overflow = false;
    if (!leadingInt(wall.clineNames[i].c_str(), &grid->clines[i], &overflow) || overflow) {
      *reason = "column-line name " + quoted(wall.clineNames[i]) +
                " does not begin with a decimal integer that fits 32 bits";
      return false;
    }
    if (!leadingInt(wall.floorNames[i].c_str(), &grid->floors[i], &overflow) || overflow) {
      *reason = "floor name " + quoted(wall.floorNames[i]) + " does not begin with a decimal integer that fits 32 bits";
      return false;
    }
  }
  const double bw = BE / 2.0;
  const std::string tooFine = "its mesh needs more than " + std::to_string(kMaxMeshPoints) + " grid points";
  if (!gridCount(nL, webWidth / bw, &grid->nWeb)) {
    *reason = tooFine;
    return false;
  }
  const double ww = webWidth / grid->nWeb;
  if (!gridCount(nH, dz / ww, &grid->nRows)) {
    *reason = tooFine;
    return false;
  }
  // Nodes closer than the tolerance merge: an element narrower or lower
  // than that would get one node for two of its corners.
  const double h = dz / grid->nRows;
  const double smallest = BE > 0.0 ? std::min(std::min(ww, h), bw) : std::min(ww, h);
  if (!(smallest > 2.0 * tol)) {
    *reason = "its elements would be " + text(smallest) + " wide or high, not more than twice the node tolerance " +
              text(tol);
    return false;
  }
  const uint64_t points = (uint64_t(grid->nWeb) + 5) * (uint64_t(grid->nRows) + 1);
  if (!theModel->reserveMeshPoints(points)) {
    *reason = "its mesh of " + std::to_string(grid->nWeb + uint64_t{4}) + " columns by " +
              std::to_string(grid->nRows) + " rows would pass the limit of " + std::to_string(kMaxMeshPoints) +
              " grid points in one run";
    return false;
  }

  // Column edges as the mesh walks them: left = 0, right = bw; after
  // column i the right edge grows by bw at the ends, by ww in the web.
  const int32_t nColumns = grid->nWeb + 4;
  grid->edges.resize(std::size_t(nColumns) + 1);
  grid->edges[0] = 0.0;
  grid->edges[1] = bw;
  for (int32_t i = 0; i + 2 <= nColumns; ++i)
    grid->edges[i + 2] = grid->edges[i + 1] + ((i == 0 || i >= grid->nWeb + 1) ? bw : ww);
  grid->zs.resize(std::size_t(grid->nRows) + 1);
  for (int32_t j = 0; j <= grid->nRows; ++j) grid->zs[j] = static_cast<double>(j) * h + z0;
  bool finite = true;
  for (double edge : grid->edges) finite = finite && std::isfinite(x0 + edge);
  for (double z : grid->zs) finite = finite && std::isfinite(z);
  if (!finite) {
    theModel->releaseMeshPoints(points);
    *reason = "its mesh coordinates are not finite numbers";
    return false;
  }
  return true;
}

}  // namespace

int32_t Wall::writeMesh(double BE, int32_t NW, int32_t NB, json_t* elements, json_t* nodes,
                        json_t* nodeMapping) const {
  const double z0 = theModel->getFloorLocation(floorNames[0]);
  const double z1 = theModel->getFloorLocation(floorNames[1]);
  const std::vector<double> first = theModel->getCLineLoc(clineNames[0]);
  const std::vector<double> second = theModel->getCLineLoc(clineNames[1]);
  const double x0 = first[0], y0 = first[1], x1 = second[0], y1 = second[1];
  const double dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0 || dz == 0.0) {
    wallErr() << "ERROR Wall : has 0 length or height";
    return -1;
  }
  WallGrid grid;
  std::string reason;
  if (!planGrid(*this, x0, z0, dx, dy, dz, BE, &grid, &reason)) {
    theModel->reportError(path, "wall " + quoted(name) + " is not meshed: " + reason);
    return -1;
  }

  const int32_t nColumns = grid.nWeb + 4;
  for (int32_t i = 0; i < nColumns; ++i) {
    const double left = x0 + grid.edges[i];
    const double right = x0 + grid.edges[i + 1];
    const int32_t material = (i == 0 || i == 1 || i > grid.nWeb + 1) ? NB : NW;
    for (int32_t j = 0; j < grid.nRows; ++j) {
      const double zb = grid.zs[j], zt = grid.zs[j + 1];
      const int32_t BL = theModel->addNode(left, y0, zb, nodes);
      const int32_t BR = theModel->addNode(right, y0, zb, nodes);
      const int32_t TR = theModel->addNode(right, y0, zt, nodes);
      const int32_t TL = theModel->addNode(left, y0, zt, nodes);
      if (BL != BR) theModel->addElement(BL, BR, TR, TL, material, elements);
    }
  }

  const int32_t K1 = theModel->addNode(x0, y0, z0, nodes);
  const int32_t K2 = theModel->addNode(x0, y0, z1, nodes);
  const int32_t K3 = theModel->addNode(x1, y1, z0, nodes);
  const int32_t K4 = theModel->addNode(x1, y1, z1, nodes);
  const int32_t corners[4][3] = {{grid.clines[0], grid.floors[0], K1},
                                 {grid.clines[0], grid.floors[1], K2},
                                 {grid.clines[1], grid.floors[0], K3},
                                 {grid.clines[1], grid.floors[1], K4}};
  for (const auto& corner : corners) {
    json_t* entry = jsonNewObject();
    jsonSetInt(entry, "cline", corner[0]);
    jsonSetInt(entry, "floor", corner[1]);
    jsonSetInt(entry, "node", corner[2]);
    jsonAppendNew(nodeMapping, entry);
  }
  return 0;
}
