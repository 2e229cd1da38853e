#ifndef WALLRESULTS_STEPLOG_H
#define WALLRESULTS_STEPLOG_H

// The step log a continuum script writes for each analysed event (named by
// the manifest event's "stepLog", in the run directory): a header comment,
// a line for the gravity stage, a line per loading step and, when the
// event's part of the script ran to its end, a closing line:
//
//   # step time how substeps algorithm unbalance
//   # balance limit 0.809
//   gravity 0 first 1 ModifiedNewton 5.56e-14
//   1 1 first 1 Newton 3.52e-14
//   2 2 ladder 4 Newton 3.12e-05
//   3 3 loose 1 Newton-initial 12.4
//   4 4 failed 0 none -
//   end 3 148
//
// Step k of the log is row k of every recorder file of the event. The
// unbalance (kip) is the resultant of what the free degrees of freedom do
// not carry of the applied load after the step; a step above the balance
// limit is logged loose whatever test it passed. Logs of earlier scripts
// have no unbalance field and no limit line.

#include <cstddef>
#include <string>
#include <vector>

#include "Diagnostics.h"

/// How a step (or the gravity stage) converged.
enum class StepHow {
  First,   // the first try, with the strict test
  Ladder,  // a later try of the retry ladder, with the strict test
  Loose,   // the loose test of the last resort, or out of balance: recorded, not to be trusted
  Failed,  // nothing converged: the analysis stopped, no row recorded
};
const char* stepHowName(StepHow how);

struct StepLine {
  long long step = 0;  // 1-based
  double time = 0.0;   // the step's end time
  StepHow how = StepHow::First;
  long long substeps = 0;  // of the try that ended the step
  std::string algorithm;
  double unbalance = -1.0;  // kip; -1 where the log gives none
};

struct StepLog {
  bool found = false;          // the file exists and was read
  bool gravityLogged = false;  // it has a gravity line
  StepHow gravity = StepHow::First;
  std::vector<StepLine> steps;  // in order of their step; one left out where its line was faulty
  bool ended = false;           // it has its closing line
  double balanceLimit = -1.0;   // kip, from the "# balance limit" line; -1 without one

  std::size_t count(StepHow how) const;
  /// The steps that converged so, in order.
  std::vector<long long> stepsOf(StepHow how) const;
  /// Per step (loose[k - 1] of step k), whether it was accepted on the loose test.
  std::vector<bool> looseSteps() const;
};

/// Reads the log at path of an event of expectedSteps loading steps. Every
/// fault is a warning under path: a missing or unreadable file, a line that
/// does not follow the format or a step out of order (named with its line
/// number, then left out; the first few faulty lines are named, then their
/// count), steps skipped, a closing line that counts otherwise, no closing
/// line; and, as the log tells them, a failed gravity stage, the loose
/// steps and a failed step.
void readStepLog(const std::string& path, long long expectedSteps, StepLog& log, Diagnostics& diag);

#endif
