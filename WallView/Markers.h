#ifndef WALLVIEW_MARKERS_H
#define WALLVIEW_MARKERS_H

// The nodes that the EVENT and EDP documents act on, found the way the
// script writer finds them: a point through the node mapping, a line as
// every node on the straight segment between its two mapped ends, a floor
// as the line from column line 1 to column line 2 at that floor.

#include <jansson.h>

#include <string>
#include <vector>

#include "Diagnostics.h"
#include "SamModel.h"

/// One kind of marked node: its nodes (indices, each once, in the order
/// found) and the names of the patterns or responses that put them there.
struct MarkerSet {
  std::vector<int> nodes;
  std::vector<std::string> sources;
  void add(int node, std::vector<char>& seen);
  void addSource(const std::string& name);
};

struct Markers {
  MarkerSet loaded;      // force patterns
  MarkerSet prescribed;  // displacement patterns
  MarkerSet recorded;    // EDP responses that record
  bool haveEvent = false;
  bool haveEdp = false;
};

/// Node index of a location, or -1 (first mapping entry wins).
int mappedNode(const SamModel& model, int cline, int floor);

/// Indices of the nodes on the segment between nodes a and b, in node order:
/// those whose distances to both ends add up to less than the segment
/// length plus 0.001, computed in single precision.
std::vector<int> nodesOnSegment(const SamModel& model, int a, int b);

/// Reads the EVENT document (and the EDP document when edp is not null)
/// and fills markers. Faults in either go to diag.
void readMarkers(const SamModel& model, const json_t* event, const std::string& eventFile, const json_t* edp,
                 const std::string& edpFile, Markers& markers, Diagnostics& diag);

#endif
