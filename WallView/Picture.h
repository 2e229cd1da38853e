#ifndef WALLVIEW_PICTURE_H
#define WALLVIEW_PICTURE_H

// The SVG picture of a model. Continuum: the elements as filled outlines,
// one path per kind of material; the node-mapping nodes labelled with their
// column line and floor; the marked nodes of the loading (forces, fixed
// and imposed displacements) and of the recorders (at points, across
// floors, along lines); the wall names of a BIM document, each at the
// centre of its wall. Beam-column: the nodes, the elements by type and
// the fixed node 1. Both: axes in inches and a legend.

#include <string>

#include "Markers.h"
#include "SamModel.h"
#include "WallNames.h"

/// The whole SVG document. title names the SAM file; markers and names may
/// be null (a beam-column picture draws neither).
std::string drawPicture(const SamModel& model, const Markers* markers, const WallNames* names,
                        const std::string& title);

#endif
