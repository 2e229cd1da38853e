#ifndef WALLRESULTS_NODEELEVATIONS_H
#define WALLRESULTS_NODEELEVATIONS_H

// The elevations of the nodes of the SAM document the script was written
// from ("Structural Analysis Model" > "geometry" > "nodes", each a "name"
// and "crd" [x, elevation]): the height of a recorded floor above the base,
// for the drift ratio.

#include <string>
#include <unordered_map>
#include <vector>

#include "Diagnostics.h"
#include "JsonRead.h"

struct NodeElevations {
  std::string file;  // the SAM document, for messages
  std::unordered_map<long long, double> elevation;
  /// The mean elevation of the nodes; false with missing set to the first
  /// node the document does not hold.
  bool mean(const std::vector<long long>& nodes, double& value, long long& missing) const;
};

/// Reads the nodes of a parsed SAM document. Every fault goes to diag under
/// file with its JSON path (errors).
void readNodeElevations(const json_t* document, const std::string& file, NodeElevations& nodes, Diagnostics& diag);

#endif
