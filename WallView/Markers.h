#ifndef WALLVIEW_MARKERS_H
#define WALLVIEW_MARKERS_H

// The nodes that the EVENT and EDP documents act on, found the way the
// script writer finds them: a point through the node mapping, a line as
// every node on the straight segment between its two mapped ends, a floor
// as the line from its lowest- to its highest-numbered column line in the
// mapping. What the script writer refuses is an error here too: a location
// text that does not begin with an integer, a location or a floor the
// mapping does not hold, a mapped node that is no node of the model.
// Given the recorder manifest the script writer wrote, the recorded nodes
// are its recorders' nodes instead.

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
  /// Adds a node index unless it is -1 or in the set already.
  void add(int node);
  void addSource(const std::string& name);

 private:
  std::vector<char> seen_;  // by node index
};

struct Markers {
  MarkerSet loaded;         // force patterns
  MarkerSet fixed;          // displacement patterns: positions held at 0 in every dof
  MarkerSet imposed;        // displacement patterns: positions moved in some dof
  MarkerSet pointRecorded;  // EDP responses at points: one node each
  MarkerSet floorRecorded;  // EDP responses across floors: every node of a floor
  MarkerSet lineRecorded;   // EDP responses along lines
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

/// Replaces the recorded sets of markers with the nodes of the recorders of
/// a recorder manifest (wallscript's <script>.recorders.json): each
/// recorder's "nodes" (node names) into the set of its "type"'s position
/// kind, or, for a type that names none, of its "position" (a line when it
/// has a "startPoint", else a floor). Faults go to diag.
void readManifest(const SamModel& model, const json_t* manifest, const std::string& file, Markers& markers,
                  Diagnostics& diag);

#endif
