#ifndef WALLVIEW_SAMMODEL_H
#define WALLVIEW_SAMMODEL_H

// What wallview takes from a SAM document: nodes in the x-z plane, elements
// with their node indices, the nD materials (for the legend), the node
// mapping and the model type.

#include <jansson.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "Diagnostics.h"

struct ModelNode {
  long long name = 0;
  double x = 0.0;
  double z = 0.0;
};

struct ModelElement {
  std::string type;
  std::string material;       // nD material name of a continuum element, "" otherwise
  std::size_t firstNode = 0;  // into SamModel::elementNodes
  std::size_t nodeCount = 0;
};

struct Layer {
  double thickness = 0.0;
  std::string material;
};

struct NdMaterial {
  std::string name;
  std::string type;
  double angle = 0.0;  // PlaneStressRebar: bar direction in degrees
  std::vector<Layer> layers;
};

struct MappingEntry {
  int cline = 0;
  int floor = 0;
  long long node = 0;
  int nodeIndex = -1;  // -1: no node of that name
};

struct SamModel {
  bool beamColumn = false;  // "properties" "sections" has an entry
  std::vector<ModelNode> nodes;
  std::unordered_map<long long, int> nodeIndex;  // name -> first node of that name
  std::vector<ModelElement> elements;
  std::vector<int> elementNodes;
  std::vector<NdMaterial> ndMaterials;
  std::vector<MappingEntry> mapping;
  std::size_t sectionCount = 0;

  const NdMaterial* findNdMaterial(const std::string& name) const;
  /// Index of the node of that name, or -1.
  int findNode(long long name) const;
};

/// Reads the model of a parsed SAM document (under "Structural Analysis
/// Model" or "StructuralAnalysisModel"). Faults go to diag under file; the
/// result is usable only when diag has no errors.
void readSamModel(const json_t* document, const std::string& file, SamModel& model, Diagnostics& diag);

/// A material or type name read as text: a JSON string as it stands, an
/// integer in decimal; false for anything else.
bool readName(const json_t* v, std::string& name);

#endif
