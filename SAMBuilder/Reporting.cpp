// How wallmesh reports: every line as it is found, in the order found (the
// run reads past most faults to list them all, and a long run shows each as
// it meets it); every message as often as it is met.
#include "Diagnostics.h"

const Reporting& programReporting() {
  static const Reporting reporting{"wallmesh", Printing::kAsFound, false, 0};
  return reporting;
}
