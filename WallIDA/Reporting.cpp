// How wallida reports: every line held until main prints, at most 100.
#include "Diagnostics.h"

const Reporting& programReporting() {
  static const Reporting reporting{"wallida", Printing::kAtEnd, false, 100};
  return reporting;
}
