// How wallresults reports: every line held until main prints, at the end of each
// stage of the run; at most 200 lines, enough to find every kind of fault in
// a large run without flooding the terminal with one repeated fault.
#include "Diagnostics.h"

const Reporting& programReporting() {
  static const Reporting reporting{"wallresults", Printing::kAtEnd, false, 200};
  return reporting;
}
