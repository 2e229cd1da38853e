#include "ComputeResults.h"

#include <algorithm>
#include <cmath>

#include "RecorderFile.h"
#include "TimeHistory.h"

namespace {

PositionResult readPosition(const Recorder& recorder, const std::string& runDirectory, const EventResult& event,
                            const Manifest& manifest, Diagnostics& diag) {
  const std::size_t expected = event.expectedSteps();
  PositionResult p;
  p.recorder = &recorder;
  p.file = recorderPath(runDirectory, recorder.file);
  p.aggregate = aggregateOf(recorder.quantity);
  p.units = unitsOf(recorder.quantity, manifest);
  RecorderTable table;
  if (!readRecorderFile(p.file, recorder.nodes.size(), table, diag)) return p;
  p.found = table.found;
  p.history.reserve(table.rows);
  for (std::size_t i = 0; i < table.rows; ++i) {
    double value = 0.0;
    if (!aggregateRow(table.row(i), table.columns, p.aggregate, value)) {
      diag.error(p.file, "line " + std::to_string(i + 1), "the sum of the values is not a finite number");
      return p;
    }
    p.history.push_back(value);
  }
  p.complete = p.found && p.rows() == expected;
  p.extremes = extremesOf(p.history, event.loose);
  for (std::size_t i = 0; i < p.history.size(); ++i) {
    p.magnitude = std::max(p.magnitude, std::fabs(p.history[i]));
    p.looseRows += event.looseStep(i + 1);
  }
  if (!p.found)
    diag.warning(p.file, "", "missing");
  else if (!p.complete)
    diag.warning(p.file, "", std::to_string(p.rows()) + " of " + std::to_string(expected) + " rows");
  return p;
}

// The height of the hysteresis' floor above the base nodes; 0 with a
// warning when the SAM document lacks a node or the floor is not above the base.
double driftHeight(const Hysteresis& h, const NodeElevations& nodes, Diagnostics& diag) {
  if (!h.reaction || !h.displacement) return 0.0;
  double roof = 0.0, base = 0.0;
  long long missing = 0;
  for (const PositionResult* p : {h.displacement, h.reaction}) {
    if (!nodes.mean(p->recorder->nodes, p == h.reaction ? base : roof, missing)) {
      diag.warning(nodes.file, "",
                   "no node " + std::to_string(missing) + " (recorded in " + p->recorder->file + "): no drift ratio");
      return 0.0;
    }
  }
  if (!(roof - base > 0.0) || !std::isfinite(roof - base)) {
    diag.warning(nodes.file, "", "floor " + std::to_string(h.floor) + " is not above the base: no drift ratio");
    return 0.0;
  }
  return roof - base;
}

}  // namespace

void computeResults(const Manifest& manifest, const std::string& runDirectory, Results& results, Diagnostics& diag,
                    const NodeElevations* nodes) {
  results = Results();
  results.events.reserve(manifest.events.size());
  for (const ManifestEvent& event : manifest.events) {
    EventResult e;
    e.event = &event;
    if (!event.stepLog.empty()) {
      e.logFile = recorderPath(runDirectory, event.stepLog);
      readStepLog(e.logFile, event.steps, e.log, diag);
      e.loose = e.log.looseSteps();
    }
    bool first = true;
    for (const Recorder& recorder : event.recorders) {
      PositionResult p = readPosition(recorder, runDirectory, e, manifest, diag);
      e.steps = first ? p.rows() : std::min(e.steps, p.rows());
      e.rowsComplete = e.rowsComplete && p.complete;
      first = false;
      auto response = std::find_if(e.responses.begin(), e.responses.end(), [&](const ResponseResult& r) {
        return r.response == recorder.response && r.dof == recorder.dof;
      });
      if (response == e.responses.end()) {
        ResponseResult r;
        r.response = recorder.response;
        r.type = recorder.type;
        r.loadName = recorder.loadName;
        r.quantityName = recorder.quantityName;
        r.dof = recorder.dof;
        e.responses.push_back(std::move(r));
        response = e.responses.end() - 1;
      }
      response->positions.push_back(std::move(p));
    }
    e.complete = e.rowsComplete;
    if (e.hasLog())
      e.complete = e.complete && e.log.steps.size() == e.expectedSteps() && e.log.count(StepHow::Loose) == 0 &&
                   e.log.count(StepHow::Failed) == 0;
    e.hysteresis = findHysteresis(e);
    if (nodes) e.driftHeight = driftHeight(e.hysteresis, *nodes, diag);
    if (event.transient) computeTimeHistory(e, runDirectory, nodes, diag);
    results.events.push_back(std::move(e));
  }
}
