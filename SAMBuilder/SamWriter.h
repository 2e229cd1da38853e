// The SAM document of a mesh model: the one place that turns the model's
// entries into JSON, once every wall is meshed.
#ifndef WALLMESH_SAMWRITER_H
#define WALLMESH_SAMWRITER_H

#include "JsonRead.h"
#include "MeshModel.h"

/// The SAM document (owned by the caller) of `model`: "Structural Analysis
/// Model" with "geometry" (nodes, then elements), "properties" (uniaxial
/// materials, nD materials, empty sections and coordinate transformations)
/// and "nodeMapping", each array in the model's order, members in the
/// order jansson dumps them. nullptr when it could not be built whole (out
/// of memory).
jsonread::JsonPtr writeSAM(const MeshModel& model);

#endif
