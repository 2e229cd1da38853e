#ifndef WALLSTUDY_JOBRESULTS_H
#define WALLSTUDY_JOBRESULTS_H

// What a study takes from one job's analysis: from its results.json (the
// document wallresults writes) the state of each event and the demand values
// of its positions and time history; and, where results.json cannot be
// used, from the step logs that the job's recorder manifest names (each
// log's steps, its failed step and whether it has its closing line).

#include <string>
#include <vector>

/// A number that may be absent.
struct Number {
  bool any = false;
  double value = 0.0;
};

/// How an event of the analysis went.
struct EventOutcome {
  std::string name;
  bool complete = true;     // false when the results call it incomplete
  bool scriptEnded = true;  // false when its step log has no closing line (or is missing)
  bool logged = false;      // it has a step log (the counts below are from it)
  long long steps = 0;      // the steps with their rows (results) or logged as converged (step log)
  long long expectedSteps = 0;
  long long firstTry = 0, ladder = 0, loose = 0;
  long long failedStep = 0;  // the first step that nothing made converge; 0: none
};

/// The values of one EDP position: peak (largest magnitude, with its sign),
/// max and min over the steps in balance, and the steps of max and min. A
/// base shear position (a FloorForce at floor 0 in dof 1, whose values are
/// the sums of the base reactions) is given as the base shear V = -(sum of
/// the base reactions), positive along dof 1: its values negated, max and
/// min swapped.
struct PositionValues {
  std::string name;  // "<event> <type> <position>", or "<event> V" for the base shear; unique in the job
  std::string units;
  bool baseShear = false;
  Number peak, max, min, maxStep, minStep;
};

/// One value of an event's time history, under its column title.
struct TimeHistoryValue {
  std::string column;
  Number value;
  bool percent = false;  // a ratio given in % (made from the ratio)
};

enum class ResultsState { NotRead, Missing, Empty, Damaged, Present };
const char* resultsStateName(ResultsState state);  // "", "missing", "empty", "damaged", "ok"

struct JobResults {
  ResultsState state = ResultsState::NotRead;
  std::vector<EventOutcome> events;  // of results.json, or of the step logs when it cannot be used
  bool fromStepLogs = false;         // events are those of the step logs
  std::vector<PositionValues> positions;
  std::vector<TimeHistoryValue> timeHistory;
};

/// Reads dir/results.json. An empty file (nothing but white space) is
/// Empty, one that is no JSON object or whose events are no array Damaged.
void readJobResults(const std::string& dir, JobResults& results);

/// The events of the job's recorder manifest (dir/model.tcl.recorders.json)
/// as their step logs (dir/<stepLog>) tell them. False when the manifest
/// cannot be read or names no step log.
bool readStepLogs(const std::string& dir, std::vector<EventOutcome>& events);

/// The step log at path, of an event of expectedSteps steps.
void scanStepLog(const std::string& path, EventOutcome& event);

#endif
