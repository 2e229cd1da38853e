// How wallrecord reports: every line held until main prints, at the end of
// each stage of the run; at most 100 lines, enough to show every kind of
// fault of a record file without a line for each of its thousands of values.
#include "Diagnostics.h"

const Reporting& programReporting() {
  static const Reporting reporting{"wallrecord", Printing::kAtEnd, false, 100};
  return reporting;
}
