// Building locations to mesh nodes.

#include "Locations.h"

#include <cmath>
#include <utility>

#include "JsonRead.h"

using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::size;

Locations::Locations(const json_t* model, Diagnostics* diag) : Locations(model, readModelNodes(model), diag) {}

Locations::Locations(const json_t* model, std::shared_ptr<const ModelNodes> nodes, Diagnostics* diag)
    : nodes_(std::move(nodes)), diag_(diag) {
  mapping_ = member(model, "nodeMapping");
}

const ModelNode* Locations::findNode(int tag) const {
  const std::size_t found = nodes_->index.find(tag);
  return found == TagIndex::none ? nullptr : &nodes_->list[found];
}

int Locations::getNode(int cline, int floor) const {
  const std::size_t count = size(mapping_);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* entry = element(mapping_, i);
    if (readInt(member(entry, "cline")) == cline && readInt(member(entry, "floor")) == floor)
      return readInt(member(entry, "node"));
  }
  return -1;
}

std::vector<MappedNode> Locations::mapping() const {
  std::vector<MappedNode> entries;
  const std::size_t count = size(mapping_);
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* entry = element(mapping_, i);
    entries.push_back(
        {readInt(member(entry, "cline")), readInt(member(entry, "floor")), readInt(member(entry, "node"))});
  }
  return entries;
}

bool Locations::getNodeCrdByTag(int tag, double crd[2]) const {
  const ModelNode* node = findNode(tag);
  if (!node) return false;
  crd[0] = node->coordinate(0);
  crd[1] = node->coordinate(1);
  return true;
}

namespace {
float distance(double ax, double ay, double bx, double by) {
  return static_cast<float>(std::sqrt(std::pow(bx - ax, 2) + std::pow(by - ay, 2)));
}
}  // namespace

int Locations::findNodesOnStraigntLine(const double a[2], const double b[2], std::vector<int>& lineNodes) const {
  // Single precision on purpose: the tolerance is sized for it.
  const float length = distance(a[0], a[1], b[0], b[1]);
  int found = 0;
  const std::vector<NodePoint>& points = nodes_->points;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const float x = static_cast<float>(points[k].x);
    const float y = static_cast<float>(points[k].y);
    const float dA = distance(a[0], a[1], x, y);
    const float dB = distance(b[0], b[1], x, y);
    const float excess = std::fabs(dA + dB - length);
    if (excess < 0.001) {
      lineNodes.push_back(nodes_->list[k].tag);
      ++found;
    }
  }
  return found;
}

bool Locations::readLocationNumber(const json_t* loc, const char* key, const std::string& file, const std::string& path,
                                   int32_t& value) {
  const char* text = jsonread::requireText(loc, key, file, path, diag_);
  if (!text) return false;
  if (!jsonread::leadingInt(text, value)) {
    diag_->error(file, memberPath(path, key),
                 "\"" + std::string(text) + "\" does not begin with a decimal integer that fits 32 bits");
    return false;
  }
  return true;
}

int Locations::requireNode(int cline, int floor, const std::string& file, const std::string& path) {
  const int node = getNode(cline, floor);
  if (node == -1)
    diag_->error(
        file, path,
        "the node mapping holds no node at cline " + std::to_string(cline) + " floor " + std::to_string(floor));
  return node;
}

int Locations::resolveLocation(const json_t* loc, const std::string& file, const std::string& path) {
  if (!json_is_object(loc)) {
    diag_->error(file, path, std::string("expected a location object, got ") + jsonread::kindName(loc));
    return -1;
  }
  int32_t cline = 0;
  int32_t floor = 0;
  const bool haveCline = readLocationNumber(loc, "cline", file, path, cline);
  const bool haveFloor = readLocationNumber(loc, "floor", file, path, floor);
  if (!haveCline || !haveFloor) return -1;
  return requireNode(cline, floor, file, path);
}

bool Locations::requireModelNode(int node, const std::string& file, const std::string& path) {
  if (findNode(node)) return true;
  diag_->error(file, path, "node " + std::to_string(node) + " of the node mapping is not a SAM node");
  return false;
}

int Locations::nodesBetween(int a, int b, const std::string& file, const std::string& path,
                            std::vector<int>& lineNodes) {
  lineNodes.clear();
  if (a == -1 || b == -1) return -1;
  double crd[2][2];
  const int ends[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    if (!requireModelNode(ends[k], file, path)) return -1;
    getNodeCrdByTag(ends[k], crd[k]);
  }
  return findNodesOnStraigntLine(crd[0], crd[1], lineNodes);
}

void Locations::floorEnds(int floor, const std::string& file, const std::string& path, int& a, int& b) {
  // The floor spans from its lowest- to its highest-numbered column line.
  bool any = false;
  int lowLine = 0;
  int highLine = 0;
  for (std::size_t i = 0; i < size(mapping_); ++i) {
    const json_t* entry = element(mapping_, i);
    if (readInt(member(entry, "floor")) != floor) continue;
    const int cline = readInt(member(entry, "cline"));
    if (!any || cline < lowLine) lowLine = cline;
    if (!any || cline > highLine) highLine = cline;
    any = true;
  }
  if (!any) {
    diag_->error(file, path, "the node mapping holds no node at floor " + std::to_string(floor));
    a = b = -1;
    return;
  }
  a = getNode(lowLine, floor);
  b = getNode(highLine, floor);
}

int Locations::positionNodes(const json_t* pos, const std::string& file, const std::string& posPath, PositionKind kind,
                             std::vector<int>& lineNodes) {
  if (kind == PositionKind::point) {
    lineNodes.clear();
    const int node = resolveLocation(pos, file, posPath);
    if (node != -1 && requireModelNode(node, file, posPath)) lineNodes.push_back(node);
    return static_cast<int>(lineNodes.size());
  }
  int a = -1;
  int b = -1;
  if (kind == PositionKind::line) {
    a = resolveLocation(member(pos, "startPoint"), file, memberPath(posPath, "startPoint"));
    b = resolveLocation(member(pos, "endPoint"), file, memberPath(posPath, "endPoint"));
  } else {
    int32_t floor = 0;
    if (readLocationNumber(pos, "floor", file, posPath, floor)) floorEnds(floor, file, posPath, a, b);
  }
  return nodesBetween(a, b, file, posPath, lineNodes);
}
