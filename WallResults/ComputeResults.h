#ifndef WALLRESULTS_COMPUTERESULTS_H
#define WALLRESULTS_COMPUTERESULTS_H

// The results of a run computed from its files: the step logs and recorder
// files read, every value of Results.h worked out once (a time-history
// event's by TimeHistory.h), for the results document and the picture to
// write as they are.

#include <string>

#include "Diagnostics.h"
#include "Manifest.h"
#include "NodeElevations.h"
#include "Results.h"

/// Reads the step log and every recorder file of each event of the
/// manifest. Faults of the recorder files go to diag (errors), as do
/// missing and short or long files and every fault of a step log
/// (warnings); the results are usable only when diag has no errors. With
/// nodes (the SAM document's), the drift heights of the hysteresis; a
/// recorded node that it does not hold is a warning.
void computeResults(const Manifest& manifest, const std::string& runDirectory, Results& results, Diagnostics& diag,
                    const NodeElevations* nodes = nullptr);

#endif
