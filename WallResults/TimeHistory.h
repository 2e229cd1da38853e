#ifndef WALLRESULTS_TIMEHISTORY_H
#define WALLRESULTS_TIMEHISTORY_H

// The demand parameters of a time-history event, from the positions of its
// recorders once read: the periods of its eigen analysis (the periods file
// in the run directory, "<mode> <period>" a line), the interstory drift
// ratio of each story between two floors recorded in dof 1 (the difference
// of their mean displacements relative to the ground over the height
// between their nodes in the SAM document; the base, floor 0, moves with
// the ground when no displacement is recorded there), its peak and its
// residual value at the last row, the largest of the stories' peaks, the peak absolute acceleration of each
// floor recorded in dof 1 (the ground's from the record when floor 0 has no
// recorder) and the peak base shear V = -(sum of the base reactions in
// dof 1). Row k is the state at time k*dt; peaks count the steps in balance.

#include <jansson.h>

#include <string>

#include "Diagnostics.h"
#include "NodeElevations.h"
#include "Results.h"

/// Fills e.timeHistory of a time-history event. A missing or faulty periods
/// file, a recorded node the SAM document lacks and a story whose upper
/// floor is not above its lower one are warnings; without nodes (no SAM
/// document) there are no stories.
void computeTimeHistory(EventResult& e, const std::string& runDirectory, const NodeElevations* nodes,
                        Diagnostics& diag);

/// The floor of a floor position (a "floor" without a column line or
/// ends); false for every other shape.
bool floorPosition(const json_t* position, int32_t& floor);

#endif
