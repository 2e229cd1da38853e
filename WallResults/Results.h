#ifndef WALLRESULTS_RESULTS_H
#define WALLRESULTS_RESULTS_H

// Demand-parameter values of a run: per event of the manifest, its
// recorders grouped by response, each recorder file turned into one value
// per loading step (the sum over the nodes for reactions, the mean for
// displacements, velocities and accelerations), its peak and final value,
// and whether the run recorded every step.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Manifest.h"

enum class Aggregate { Sum, Mean };

/// Reactions are summed over the nodes (a base shear), motions averaged.
Aggregate aggregateOf(Quantity quantity);
const char* aggregateName(Aggregate aggregate);

/// One value from the values of a row. False when the value is not finite
/// (a sum beyond the range of doubles).
bool aggregateRow(const double* values, std::size_t n, Aggregate aggregate, double& value);

struct Peak {
  bool any = false;      // false for an empty history
  double value = 0.0;    // the value of largest magnitude, with its sign
  std::size_t step = 0;  // 1-based; the first of equal magnitudes
};
Peak peakOf(const std::vector<double>& history);

struct PositionResult {
  const Recorder* recorder = nullptr;
  std::string file;  // the recorder file as read: runDirectory/<file>
  bool found = false;
  bool complete = false;  // found with exactly the expected number of rows
  Aggregate aggregate = Aggregate::Mean;
  std::vector<double> history;  // one value per row found
  Peak peak;
  std::size_t rows() const { return history.size(); }
};

struct ResponseResult {
  std::string response;                      // JSON path of the response, the grouping key
  std::string type, loadName, quantityName;  // of its first recorder
  long long dof = 0;
  std::vector<PositionResult> positions;  // one per recorder, in manifest order
};

struct EventResult {
  const ManifestEvent* event = nullptr;
  std::size_t steps = 0;                  // the fewest rows among the files (0 with a missing file or no recorders)
  bool complete = true;                   // every file found with exactly expectedSteps() rows
  std::vector<ResponseResult> responses;  // in order of first appearance
  /// What the manifest says of the event: its loading steps and recorders.
  std::size_t expectedSteps() const { return static_cast<std::size_t>(event->steps); }
  std::size_t recorders() const { return event->recorders.size(); }
};

struct Results {
  std::vector<EventResult> events;
};

/// Where OpenSees, run in runDirectory, wrote file.
std::string recorderPath(const std::string& runDirectory, const std::string& file);

/// Reads every recorder file of the manifest. Faults of the files go to
/// diag (errors), as do missing and short or long files (warnings); the
/// results are usable only when diag has no errors.
void computeResults(const Manifest& manifest, const std::string& runDirectory, Results& results, Diagnostics& diag);

/// The results document: jansson, indented by 2, members in insertion
/// order, reals with 17 significant digits, ending in a line end.
std::string resultsText(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory);

/// The two histories of the hysteresis chart of an event: the first
/// reaction position in degree of freedom 1 at floor 0 (a base shear) and
/// the first displacement position in degree of freedom 1 at the highest
/// floor recorded so. Either is null when the event has none.
struct Hysteresis {
  const PositionResult* reaction = nullptr;
  const PositionResult* displacement = nullptr;
  int32_t floor = 0;  // of the displacement
  /// Steps that both recorded.
  std::size_t points() const;
};
Hysteresis findHysteresis(const EventResult& event);

/// text with every byte that is not part of well-formed UTF-8 replaced by
/// '?', as JSON strings must be.
std::string validUtf8(const std::string& text);

#endif
