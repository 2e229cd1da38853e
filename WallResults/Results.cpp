#include "Results.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "JsonRead.h"
#include "RecorderFile.h"
#include "TimeHistory.h"
#include "Utf8.h"

Aggregate aggregateOf(Quantity quantity) { return quantity == Quantity::Reaction ? Aggregate::Sum : Aggregate::Mean; }

const char* aggregateName(Aggregate aggregate) { return aggregate == Aggregate::Sum ? "sum" : "mean"; }

bool aggregateRow(const double* values, std::size_t n, Aggregate aggregate, double& value) {
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += values[i];
  if (aggregate == Aggregate::Sum || n == 0) {
    value = sum;
    return std::isfinite(value);
  }
  const double count = static_cast<double>(n);
  value = sum / count;
  if (!std::isfinite(sum)) {
    // The sum of large values left the range of doubles; their mean lies
    // within it.
    value = 0.0;
    for (std::size_t i = 0; i < n; ++i) value += values[i] / count;
  }
  return std::isfinite(value);
}

std::string unitsOf(Quantity quantity, const Manifest& manifest) {
  switch (quantity) {
    case Quantity::Disp: return manifest.lengthUnit;
    case Quantity::Vel: return manifest.lengthUnit + "/" + manifest.timeUnit;
    case Quantity::Accel: return manifest.lengthUnit + "/" + manifest.timeUnit + "^2";
    case Quantity::Reaction: return manifest.forceUnit;
  }
  return "";
}

Extremes extremesOf(const std::vector<double>& history, const std::vector<bool>& loose) {
  Extremes x;
  const auto take = [](Peak& p, double v, std::size_t step, bool better) {
    if (p.any && !better) return;
    p.any = true;
    p.value = v;
    p.step = step;
  };
  for (std::size_t i = 0; i < history.size(); ++i) {
    const double v = history[i];
    if (i < loose.size() && loose[i]) {
      take(x.peakLoose, v, i + 1, std::fabs(v) > std::fabs(x.peakLoose.value));
      continue;
    }
    take(x.peak, v, i + 1, std::fabs(v) > std::fabs(x.peak.value));
    take(x.max, v, i + 1, v > x.max.value);
    take(x.min, v, i + 1, v < x.min.value);
  }
  if (x.peakLoose.any && x.peak.any && std::fabs(x.peakLoose.value) <= std::fabs(x.peak.value)) x.peakLoose = Peak();
  return x;
}

Peak peakOf(const std::vector<double>& history) { return extremesOf(history, {}).peak; }

std::string recorderPath(const std::string& runDirectory, const std::string& file) {
  if (runDirectory.empty() || file.front() == '/') return file;
  return runDirectory.back() == '/' ? runDirectory + file : runDirectory + "/" + file;
}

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

json_t* real(double v) { return json_real(v); }

json_t* text(const std::string& s) { return json_string(s.c_str()); }

// {"value", "step"}, or null; a time-history event's with its "time".
json_t* peakJson(const Peak& p, const EventResult& e) {
  if (e.transient()) return timedPeakJson(p, e);
  if (!p.any) return json_null();
  json_t* o = json_object();
  json_object_set_new(o, "value", real(p.value));
  json_object_set_new(o, "step", json_integer(static_cast<json_int_t>(p.step)));
  return o;
}

json_t* stepList(const std::vector<long long>& steps) {
  json_t* list = json_array();
  for (long long s : steps) json_array_append_new(list, json_integer(s));
  return list;
}

json_t* convergenceJson(const StepLog& log) {
  json_t* o = json_object();
  json_object_set_new(o, "firstTry", json_integer(static_cast<json_int_t>(log.count(StepHow::First))));
  json_object_set_new(o, "ladder", json_integer(static_cast<json_int_t>(log.count(StepHow::Ladder))));
  json_object_set_new(o, "loose", json_integer(static_cast<json_int_t>(log.count(StepHow::Loose))));
  json_object_set_new(o, "failed", json_integer(static_cast<json_int_t>(log.count(StepHow::Failed))));
  json_object_set_new(o, "ladderSteps", stepList(log.stepsOf(StepHow::Ladder)));
  json_object_set_new(o, "looseSteps", stepList(log.stepsOf(StepHow::Loose)));
  json_object_set_new(o, "failedSteps", stepList(log.stepsOf(StepHow::Failed)));
  // The largest unbalance of a step in balance, against the limit.
  const StepLine* worst = nullptr;
  for (const StepLine& line : log.steps)
    if (line.how != StepHow::Loose && line.how != StepHow::Failed && line.unbalance >= 0.0 &&
        (!worst || line.unbalance > worst->unbalance))
      worst = &line;
  json_object_set_new(o, "balanceLimit", log.balanceLimit >= 0.0 ? json_real(log.balanceLimit) : json_null());
  json_t* largest = json_null();
  if (worst) {
    largest = json_object();
    json_object_set_new(largest, "value", json_real(worst->unbalance));
    json_object_set_new(largest, "step", json_integer(worst->step));
  }
  json_object_set_new(o, "largestUnbalance", largest);
  return o;
}

json_t* positionJson(const PositionResult& p, const EventResult& e) {
  const Recorder& r = *p.recorder;
  json_t* o = json_object();
  json_object_set(o, "position", r.position.get());
  json_object_set_new(o, "path", text(r.path));
  json_object_set_new(o, "file", text(r.file));
  json_t* nodes = json_array();
  for (long long n : r.nodes) json_array_append_new(nodes, json_integer(n));
  json_object_set_new(o, "nodes", nodes);
  json_object_set_new(o, "aggregate", json_string(aggregateName(p.aggregate)));
  json_object_set_new(o, "units", text(p.units));
  json_t* history = json_array();
  for (double v : p.history) json_array_append_new(history, real(v));
  json_object_set_new(o, "history", history);
  json_object_set_new(o, "peak", peakJson(p.extremes.peak, e));
  if (p.extremes.peakLoose.any) json_object_set_new(o, "peakLoose", peakJson(p.extremes.peakLoose, e));
  json_object_set_new(o, "max", peakJson(p.extremes.max, e));
  json_object_set_new(o, "min", peakJson(p.extremes.min, e));
  json_object_set_new(o, "final", p.history.empty() ? json_null() : real(p.history.back()));
  json_object_set_new(o, "rows", json_integer(static_cast<json_int_t>(p.rows())));
  json_object_set_new(o, "complete", json_boolean(p.complete));
  return o;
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

std::string resultsText(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory) {
  json_t* root = json_object();
  json_object_set_new(root, "manifest", text(utf8::valid(manifestPath)));
  json_object_set_new(root, "runDirectory", text(utf8::valid(runDirectory)));
  json_object_set(root, "units", manifest.units.get());
  json_t* events = json_array();
  for (const EventResult& e : results.events) {
    json_t* event = json_object();
    json_object_set_new(event, "name", text(e.event->name));
    json_object_set_new(event, "index", json_integer(e.event->index));
    json_object_set_new(event, "steps", json_integer(static_cast<json_int_t>(e.steps)));
    json_object_set_new(event, "expectedSteps", json_integer(e.event->steps));
    json_object_set_new(event, "complete", json_boolean(e.complete));
    json_object_set_new(event, "stepLog", e.hasLog() ? text(e.event->stepLog) : json_null());
    json_object_set_new(event, "scriptEnded", e.hasLog() ? json_boolean(e.log.ended) : json_null());
    json_object_set_new(event, "gravity",
                        e.hasLog() && e.log.gravityLogged ? json_string(stepHowName(e.log.gravity)) : json_null());
    json_object_set_new(event, "convergence", e.hasLog() ? convergenceJson(e.log) : json_null());
    if (e.transient()) {
      json_object_set_new(event, "analysis", json_string("transient"));
      json_object_set_new(event, "timeHistory", timeHistoryJson(e));
    }
    json_t* responses = json_array();
    for (const ResponseResult& r : e.responses) {
      json_t* response = json_object();
      json_object_set_new(response, "type", text(r.type));
      json_object_set_new(response, "loadName", text(r.loadName));
      json_object_set_new(response, "quantity", text(r.quantityName));
      json_object_set_new(response, "dof", json_integer(r.dof));
      json_t* positions = json_array();
      for (const PositionResult& p : r.positions) json_array_append_new(positions, positionJson(p, e));
      json_object_set_new(response, "positions", positions);
      json_array_append_new(responses, response);
    }
    json_object_set_new(event, "responses", responses);
    json_array_append_new(events, event);
  }
  json_object_set_new(root, "events", events);
  char* dumped = json_dumps(root, JSON_INDENT(2) | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(17));
  std::string out = dumped ? std::string(dumped) + "\n" : std::string();
  std::free(dumped);
  json_decref(root);
  return out;
}

std::size_t Hysteresis::points() const {
  return reaction && displacement ? std::min(reaction->rows(), displacement->rows()) : 0;
}

bool baseReaction(const Recorder& recorder, long long dof) {
  int32_t floor = 0;
  return recorder.quantity == Quantity::Reaction && recorder.dof == dof &&
         positionFloor(recorder.position.get(), floor) && floor == 0;
}

Hysteresis findHysteresis(const EventResult& event) {
  Hysteresis h;
  bool haveFloor = false;
  for (const ResponseResult& r : event.responses) {
    for (const PositionResult& p : r.positions) {
      int32_t floor = 0;
      if (p.recorder->dof != 1 || !positionFloor(p.recorder->position.get(), floor)) continue;
      if (baseReaction(*p.recorder, 1) && !h.reaction) h.reaction = &p;
      if (p.recorder->quantity == Quantity::Disp && (!haveFloor || floor > h.floor)) {
        h.displacement = &p;
        h.floor = floor;
        haveFloor = true;
      }
    }
  }
  return h;
}
