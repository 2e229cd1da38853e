#ifndef WALLSUPPORT_OUTPUTSET_H
#define WALLSUPPORT_OUTPUTSET_H

// Several outputs of one run that change together: each text is written
// to its OutputFile and every one finished before the first is put in
// place, devices and FIFOs first (they cannot take back what they were
// given), so that a failure leaves every file that was there as it was.

#include <string>
#include <utility>
#include <vector>

#include "Diagnostics.h"

/// The outputs as (target, text); false at the first failure, reported to
/// diag as "target: reason".
bool writeOutputSet(const std::vector<std::pair<std::string, std::string>>& outputs, Diagnostics& diag);

#endif
