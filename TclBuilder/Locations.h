#ifndef WALLSCRIPT_LOCATIONS_H
#define WALLSCRIPT_LOCATIONS_H

// Building locations to mesh nodes: the one place where wallscript turns
// the locations of the EVENT and EDP documents (a column line and a floor,
// two of them for a segment, a floor alone) into the nodes of the SAM
// model. A location names its column line and floor as texts whose leading
// integer counts ("cline": "2" is column line 2); the model's "nodeMapping"
// gives the node at a (cline, floor); the nodes between two ends are those
// of "geometry" "nodes" on the straight segment between them. A floor runs
// from its lowest- to its highest-numbered column line in the mapping.
// Faults go to the run's Diagnostics at the file and JSON path given.

#include <jansson.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContinuumModel.h"
#include "Diagnostics.h"

/// One entry of the SAM "nodeMapping": the node at a column line and floor.
struct MappedNode {
  int cline = 0;
  int floor = 0;
  int node = 0;
};

/// How the nodes of a position are found: at one location, on the segment
/// between two ("startPoint", "endPoint"), or along a floor.
enum class PositionKind { none, point, line, floor };

/// The entries of "geometry" "nodes" of a SAM model object: the one reading
/// of the nodes, for the model and its locations (ReadModel.cpp). What is
/// not an integer reads as 0, a coordinate that is no number as 0.0.
std::shared_ptr<const ModelNodes> readModelNodes(const json_t* model);

class Locations {
 public:
  /// Borrows the SAM model object (it must outlive this) and the Diagnostics
  /// of the run; reads the model's nodes.
  Locations(const json_t* model, Diagnostics* diag);
  /// The same over the nodes of the model, read before (readModelNodes).
  Locations(const json_t* model, std::shared_ptr<const ModelNodes> nodes, Diagnostics* diag);

  /// Node of the first mapping entry for (cline, floor), or -1.
  int getNode(int cline, int floor) const;
  /// Stores x and y of the node with that tag in crd; false and crd
  /// untouched when no node has the tag.
  bool getNodeCrdByTag(int tag, double crd[2]) const;
  /// Appends to lineNodes the tags of the nodes within the thin ellipse
  /// between a and b (single-precision test, tolerance 0.001 model units),
  /// in node-array order; returns how many were appended.
  int findNodesOnStraigntLine(const double a[2], const double b[2], std::vector<int>& lineNodes) const;
  /// The first entry of the model's nodes with that tag, or nullptr.
  const ModelNode* findNode(int tag) const;
  /// Every entry of the model's nodes, in array order.
  const std::vector<ModelNode>& nodes() const { return nodes_->list; }
  /// The model's nodes with the index of their tags.
  const ModelNodes& nodeTable() const { return *nodes_; }
  /// Every entry of the node mapping, in array order (what is not an
  /// integer reads as 0).
  std::vector<MappedNode> mapping() const;

  // ---- resolving, each fault recorded at file and path -----------------------
  /// The leading integer of the string member key of a location object.
  bool readLocationNumber(const json_t* loc, const char* key, const std::string& file, const std::string& path,
                          int32_t& value);
  /// getNode, recording an error for a location the mapping does not hold.
  int requireNode(int cline, int floor, const std::string& file, const std::string& path);
  /// getNode of a location object's "cline" and "floor", or -1 (recorded).
  int resolveLocation(const json_t* loc, const std::string& file, const std::string& path);
  /// True when node is a node of the model; otherwise records that it is not.
  bool requireModelNode(int node, const std::string& file, const std::string& path);
  /// Fills lineNodes with the nodes between the nodes a and b; -1 (and
  /// nothing found) when an end is undefined (-1) or has no coordinates.
  int nodesBetween(int a, int b, const std::string& file, const std::string& path, std::vector<int>& lineNodes);
  /// The nodes at the lowest- and the highest-numbered column line of a
  /// floor in the node mapping; -1 (recorded) when it holds none.
  void floorEnds(int floor, const std::string& file, const std::string& path, int& a, int& b);
  /// The nodes of one position of that kind (not none) into lineNodes:
  /// the location itself, "startPoint" to "endPoint", or its "floor";
  /// their count, or -1 when an end could not be resolved.
  int positionNodes(const json_t* pos, const std::string& file, const std::string& posPath, PositionKind kind,
                    std::vector<int>& lineNodes);

 private:
  const json_t* mapping_ = nullptr;          ///< the model's "nodeMapping"
  std::shared_ptr<const ModelNodes> nodes_;  ///< never nullptr
  Diagnostics* diag_;
};

#endif
