#ifndef WALLVIEW_PICTURE_H
#define WALLVIEW_PICTURE_H

// The SVG picture of a model. Continuum: the elements as filled outlines,
// one path per kind of material; the node-mapping nodes labelled with their
// column line and floor; the marked nodes of the loading. Beam-column: the
// nodes, the elements by type and the fixed node 1. Both: axes in model
// units and a legend.

#include <string>

#include "Markers.h"
#include "SamModel.h"

/// Text made safe for XML character data and attribute values: markup
/// characters become entities, control characters and bytes that are not
/// UTF-8 become '?'.
std::string xmlEscape(const std::string& text);

/// The whole SVG document. title names the SAM file; markers may be null.
std::string drawPicture(const SamModel& model, const Markers* markers, const std::string& title);

#endif
