/*
 * Stores nodes and finds the newest one near a position through a hash table of grid cells. The
 * nodes of a cell form a list threaded through nextInCell, from newest to oldest, so indices fall
 * along it. add puts a node at the front of its cell's list; find walks the lists of the cells its
 * tolerance box touches and keeps the highest matching index. theNodes and nextInCell share their
 * indices and must grow together.
 */
#include "Node.h"

#include <cmath>

Node::Node(int tagValue, double xValue, double yValue, double zValue)
    : tag(tagValue), x(xValue), y(yValue), z(zValue) {}

namespace {
// Cell indices are clamped here: far-away coordinates then share the outer
// cells, which costs search time but never a wrong answer.
constexpr double kIndexBound = 4e18;

// Spreads the high bits into the low ones, the only bits slotOf keeps.
uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}
}  // namespace

NodeStore::NodeStore(double tolerance) : tol(tolerance) { clear(); }

void NodeStore::clear() {
  theNodes.clear();
  nextInCell.clear();
  // slotOf masks with size - 1, which needs a power of two; grow keeps it by doubling.
  cells.assign(1024, Cell{0, 0, 0, -1});
  usedCells = 0;
}

int64_t NodeStore::cellIndex(double coordinate) {
  const double index = std::floor(coordinate / kCellSize);
  // The negated comparisons also catch NaN, and both returns keep out-of-range doubles away from
  // the cast, where the conversion would be undefined.
  if (!(index > -kIndexBound)) return static_cast<int64_t>(-kIndexBound);
  if (!(index < kIndexBound)) return static_cast<int64_t>(kIndexBound);
  return static_cast<int64_t>(index);
}

std::size_t NodeStore::slotOf(int64_t kx, int64_t ky, int64_t kz) const {
  const uint64_t h =
      mix(static_cast<uint64_t>(kx) * 0x9e3779b97f4a7c15ULL ^ static_cast<uint64_t>(ky) * 0xc2b2ae3d27d4eb4fULL ^
          static_cast<uint64_t>(kz) * 0x165667b19e3779f9ULL);
  const std::size_t mask = cells.size() - 1;
  std::size_t slot = static_cast<std::size_t>(h) & mask;
  // Linear probing: stops at the cell's own slot or at the first free one, where add may place it.
  // It ends because add keeps at least half the slots free.
  while (cells[slot].head >= 0 && (cells[slot].kx != kx || cells[slot].ky != ky || cells[slot].kz != kz))
    slot = (slot + 1) & mask;
  return slot;
}

int64_t NodeStore::find(double x, double y, double z) const {
  // A coordinate that is not finite can match nothing: its difference to
  // any node is NaN or infinite.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return -1;
  // Starting at -1 lets the one test i > best end a walk both at the list's end and at nodes older
  // than a match from another cell.
  int64_t best = -1;
  // For x = 0.00001 and a tolerance of 1e-7 the bounds fall in cells 0 and 1, so both are
  // searched.
  const int64_t x0 = cellIndex(x - tol), x1 = cellIndex(x + tol);
  const int64_t y0 = cellIndex(y - tol), y1 = cellIndex(y + tol);
  const int64_t z0 = cellIndex(z - tol), z1 = cellIndex(z + tol);
  for (int64_t kx = x0; kx <= x1; ++kx)
    for (int64_t ky = y0; ky <= y1; ++ky)
      for (int64_t kz = z0; kz <= z1; ++kz) {
        // Newest first within a cell: the first match is the cell's last.
        for (int32_t i = cells[slotOf(kx, ky, kz)].head; i > best; i = nextInCell[i]) {
          const Node& node = theNodes[i];
          if (std::fabs(node.x - x) < tol && std::fabs(node.y - y) < tol && std::fabs(node.z - z) < tol) {
            best = i;
            break;
          }
        }
      }
  return best;
}

void NodeStore::add(const Node& node) {
  const int32_t index = static_cast<int32_t>(theNodes.size());
  theNodes.push_back(node);
  nextInCell.push_back(-1);
  // Such a node keeps its index and name but enters no cell, as find could never match it.
  if (!std::isfinite(node.x) || !std::isfinite(node.y) || !std::isfinite(node.z)) return;
  // Growing must come before the slot is looked up, since it replaces the table that the reference
  // below points into. With 1024 slots, 512 used cells trigger it.
  if ((usedCells + 1) * 2 > cells.size()) grow();
  const int64_t kx = cellIndex(node.x), ky = cellIndex(node.y), kz = cellIndex(node.z);
  Cell& cell = cells[slotOf(kx, ky, kz)];
  if (cell.head < 0) {
    cell = Cell{kx, ky, kz, -1};
    ++usedCells;
  }
  nextInCell[index] = cell.head;
  cell.head = index;
}

void NodeStore::grow() {
  std::vector<Cell> old;
  old.swap(cells);
  cells.assign(old.size() * 2, Cell{0, 0, 0, -1});
  // Slots depend on the table size, so each used cell is placed anew. Its list moves along with
  // head, and nextInCell stays as it is.
  for (const Cell& cell : old)
    if (cell.head >= 0) cells[slotOf(cell.kx, cell.ky, cell.kz)] = cell;
}
