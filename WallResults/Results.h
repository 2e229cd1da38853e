#ifndef WALLRESULTS_RESULTS_H
#define WALLRESULTS_RESULTS_H

// Demand-parameter values of a run: per event of the manifest, how its steps
// converged (its step log), its recorders grouped by response and degree of
// freedom, each recorder file turned into one value per loading step (the
// sum over the nodes for reactions, the mean for displacements, velocities
// and accelerations), its peak, largest, smallest and final value over the
// steps in balance, and whether the run recorded every step in balance;
// for a time-history event its demand parameters (TimeHistory.h). The
// value goes one way: ComputeResults.h fills it from the run's files, once;
// ResultsJson.h writes it and Plot.h draws it, computing nothing again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Manifest.h"
#include "NodeElevations.h"
#include "StepLog.h"

enum class Aggregate { Sum, Mean };

/// Reactions are summed over the nodes (a base shear), motions averaged.
Aggregate aggregateOf(Quantity quantity);
const char* aggregateName(Aggregate aggregate);

/// One value from the values of a row. False when the value is not finite
/// (a sum beyond the range of doubles).
bool aggregateRow(const double* values, std::size_t n, Aggregate aggregate, double& value);

/// The units of a quantity in those of the manifest: "in", "in/s",
/// "in/s^2", "kip".
std::string unitsOf(Quantity quantity, const Manifest& manifest);

/// A value of a history and its step.
struct Peak {
  bool any = false;      // false when no step counts
  double value = 0.0;    // the value of largest magnitude, with its sign (or the largest, the smallest)
  std::size_t step = 0;  // 1-based; the first of equal values
};

/// The values of a history that count for a demand: the steps in balance
/// only, those accepted on the loose test left out.
struct Extremes {
  Peak peak;  // largest magnitude with its sign
  Peak max, min;
  Peak peakLoose;  // the loose step of largest magnitude, when that exceeds the peak's; else none
};
/// loose[k] says whether step k + 1 is loose; steps beyond it are in balance.
Extremes extremesOf(const std::vector<double>& history, const std::vector<bool>& loose);
Peak peakOf(const std::vector<double>& history);

struct PositionResult {
  const Recorder* recorder = nullptr;
  std::string file;  // the recorder file as read: runDirectory/<file>
  bool found = false;
  bool complete = false;  // found with exactly the expected number of rows
  Aggregate aggregate = Aggregate::Mean;
  std::string units;
  std::vector<double> history;  // one value per row found, loose rows too
  Extremes extremes;
  double magnitude = 0.0;     // the largest magnitude of the history, loose rows too (0 without rows)
  std::size_t looseRows = 0;  // rows of the history at loose steps
  std::size_t rows() const { return history.size(); }
};

struct ResponseResult {
  std::string response;                      // JSON path of the response; with dof the grouping key
  std::string type, loadName, quantityName;  // of its first recorder
  long long dof = 0;
  std::vector<PositionResult> positions;  // one per recorder, in manifest order
};

/// The two histories of the hysteresis chart of an event: the first
/// reaction position in degree of freedom 1 at floor 0 (a base shear) and
/// the first displacement position in degree of freedom 1 at the highest
/// floor recorded so (the roof). Either is null when the event has none.
struct Hysteresis {
  const PositionResult* reaction = nullptr;
  const PositionResult* displacement = nullptr;
  int32_t floor = 0;  // of the displacement
  /// Steps that both recorded.
  std::size_t points() const;
};
/// The demand parameters of a time-history event, from the floors recorded
/// in dof 1 (TimeHistory.h computes them).
struct StoryDrift {
  int32_t story = 0;  // numbered by its upper floor
  int32_t lowerFloor = 0, upperFloor = 0;
  double height = 0.0;          // of the upper floor's nodes above the lower's (SAM elevations)
  std::vector<double> history;  // drift ratio per row both floors recorded
  Peak peak;                    // over the steps in balance
};

struct FloorAcceleration {
  int32_t floor = 0;
  const PositionResult* position = nullptr;  // the recorder; null: the ground motion (floor 0)
  std::vector<double> history;               // absolute, per row (ground motion: per record step from 0)
  Peak peak;                                 // over the steps in balance; step 0 is time 0
};

struct TimeHistoryResult {
  std::string periodsFile;  // runDirectory/<periodsFile>; "" when the manifest names none
  bool periodsFound = false;
  std::vector<double> periods;  // in s, mode after mode
  bool heightsKnown = false;    // a SAM document was given: the stories have heights
  std::vector<StoryDrift> stories;
  /// The peak interstory drift ratio of the building: the largest magnitude
  /// of a story's peak, the lowest such story on a tie. Unset (any false)
  /// without a story that has a step in balance.
  struct LargestDrift {
    bool any = false;
    double value = 0.0;  // |drift ratio|
    int32_t story = 0;
    std::size_t step = 0;
  } peakInterstoryDrift;
  std::vector<FloorAcceleration> floors;  // lowest first
  std::vector<double> baseShear;          // V = -(sum of the base reactions in dof 1) per row
  Peak peakBaseShear;
  /// A ground motion record of the event in g, point i at time i*dT, and
  /// its peak (step: the 1-based point).
  struct GroundRecord {
    const GroundMotion* motion = nullptr;
    std::vector<double> g;
    Peak peak;
  };
  std::vector<GroundRecord> groundRecords;  // one per record of the event, in its order
  /// A base force of the event: the shear V = -(sum of the base reactions
  /// in dof 1) or the vertical force N = sum of the base reactions in dof 2
  /// (up positive), as the reactions only and with the damping forces the
  /// base takes (the reactions leave them out; with them the base forces
  /// balance the inertia).
  struct BaseForce {
    const PositionResult* reactions = nullptr;  // the base reaction recorder of the dof; null when none
    std::string dampingFile;                    // runDirectory/<dampingFile>; "" when the manifest names none
    bool dampingRead = false;                   // the damping file was read, a row per row of the reactions
    std::vector<double> reactionsOnly, damping, reactionsPlusDamping;  // per row
    Extremes reactionsOnlyExtremes, dampingExtremes, reactionsPlusDampingExtremes;
  };
  BaseForce shear, vertical;
};

struct EventResult {
  const ManifestEvent* event = nullptr;
  std::size_t steps = 0;     // the fewest rows among the files (0 with a missing file or no recorders)
  bool rowsComplete = true;  // every file found with exactly expectedSteps() rows
  /// rowsComplete and, with a step log, every step logged, none loose and none failed.
  bool complete = true;
  std::string logFile;  // runDirectory/<stepLog>; "" when the manifest names no log
  StepLog log;
  std::vector<bool> loose;                // per step of the log, whether it is loose
  std::vector<ResponseResult> responses;  // in order of first appearance
  Hysteresis hysteresis;                  // findHysteresis of the responses
  /// The height of the hysteresis' floor above the base (from the SAM
  /// document) for the drift ratio; 0 when it is not known.
  double driftHeight = 0.0;
  TimeHistoryResult timeHistory;  // of a time-history event only
  /// What the manifest says of the event: its loading steps and recorders.
  std::size_t expectedSteps() const { return static_cast<std::size_t>(event->steps); }
  std::size_t recorders() const { return event->recorders.size(); }
  const std::vector<double>& loadPath() const { return event->loadPath; }
  bool hasLog() const { return !logFile.empty(); }
  bool looseStep(std::size_t step) const { return step >= 1 && step <= loose.size() && loose[step - 1]; }
  bool transient() const { return event->transient; }
  /// The time at the end of a step: k*dt of a time-history event, the step itself otherwise.
  double timeOf(std::size_t step) const {
    return event->transient ? static_cast<double>(step) * event->dt : static_cast<double>(step);
  }
};

struct Results {
  std::vector<EventResult> events;
};

/// Where OpenSees, run in runDirectory, wrote file.
std::string recorderPath(const std::string& runDirectory, const std::string& file);

/// A reaction of the base (floor 0) in dof: in dof 1 a base shear, in dof 2
/// the vertical reaction.
bool baseReaction(const Recorder& recorder, long long dof);

Hysteresis findHysteresis(const EventResult& event);

#endif
