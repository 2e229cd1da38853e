// How wallscript reports: warnings as they are found, the errors once the run
// stops (a run with any error writes nothing, and its errors come last,
// together); a fault met again, as a document part reached once per event
// is, kept once.
#include "Diagnostics.h"

const Reporting& programReporting() {
  static const Reporting reporting{"wallscript", Printing::kErrorsAtEnd, true, 0};
  return reporting;
}
