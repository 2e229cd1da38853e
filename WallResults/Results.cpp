#include "Results.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "JsonRead.h"
#include "RecorderFile.h"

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

Peak peakOf(const std::vector<double>& history) {
  Peak peak;
  for (std::size_t i = 0; i < history.size(); ++i) {
    if (!peak.any || std::fabs(history[i]) > std::fabs(peak.value)) {
      peak.any = true;
      peak.value = history[i];
      peak.step = i + 1;
    }
  }
  return peak;
}

std::string recorderPath(const std::string& runDirectory, const std::string& file) {
  if (runDirectory.empty() || file.front() == '/') return file;
  return runDirectory.back() == '/' ? runDirectory + file : runDirectory + "/" + file;
}

namespace {

PositionResult readPosition(const Recorder& recorder, const std::string& runDirectory, std::size_t expected,
                            Diagnostics& diag) {
  PositionResult p;
  p.recorder = &recorder;
  p.file = recorderPath(runDirectory, recorder.file);
  p.aggregate = aggregateOf(recorder.quantity);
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
  p.peak = peakOf(p.history);
  if (!p.found)
    diag.warning(p.file, "", "missing");
  else if (!p.complete)
    diag.warning(p.file, "", std::to_string(p.rows()) + " of " + std::to_string(expected) + " rows");
  return p;
}

json_t* real(double v) { return json_real(v); }

json_t* text(const std::string& s) { return json_string(s.c_str()); }

json_t* positionJson(const PositionResult& p) {
  const Recorder& r = *p.recorder;
  json_t* o = json_object();
  json_object_set(o, "position", r.position.get());
  json_object_set_new(o, "path", text(r.path));
  json_object_set_new(o, "file", text(r.file));
  json_t* nodes = json_array();
  for (long long n : r.nodes) json_array_append_new(nodes, json_integer(n));
  json_object_set_new(o, "nodes", nodes);
  json_object_set_new(o, "aggregate", json_string(aggregateName(p.aggregate)));
  json_t* history = json_array();
  for (double v : p.history) json_array_append_new(history, real(v));
  json_object_set_new(o, "history", history);
  if (p.peak.any) {
    json_t* peak = json_object();
    json_object_set_new(peak, "value", real(p.peak.value));
    json_object_set_new(peak, "step", json_integer(static_cast<json_int_t>(p.peak.step)));
    json_object_set_new(o, "peak", peak);
  } else {
    json_object_set_new(o, "peak", json_null());
  }
  json_object_set_new(o, "final", p.history.empty() ? json_null() : real(p.history.back()));
  json_object_set_new(o, "rows", json_integer(static_cast<json_int_t>(p.rows())));
  json_object_set_new(o, "complete", json_boolean(p.complete));
  return o;
}

}  // namespace

void computeResults(const Manifest& manifest, const std::string& runDirectory, Results& results, Diagnostics& diag) {
  results = Results();
  for (const ManifestEvent& event : manifest.events) {
    EventResult e;
    e.event = &event;
    bool first = true;
    for (const Recorder& recorder : event.recorders) {
      PositionResult p = readPosition(recorder, runDirectory, e.expectedSteps(), diag);
      e.steps = first ? p.rows() : std::min(e.steps, p.rows());
      e.complete = e.complete && p.complete;
      first = false;
      auto response = std::find_if(e.responses.begin(), e.responses.end(),
                                   [&](const ResponseResult& r) { return r.response == recorder.response; });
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
    results.events.push_back(std::move(e));
  }
}

std::string resultsText(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory) {
  json_t* root = json_object();
  json_object_set_new(root, "manifest", text(validUtf8(manifestPath)));
  json_object_set_new(root, "runDirectory", text(validUtf8(runDirectory)));
  json_object_set(root, "units", manifest.units.get());
  json_t* events = json_array();
  for (const EventResult& e : results.events) {
    json_t* event = json_object();
    json_object_set_new(event, "name", text(e.event->name));
    json_object_set_new(event, "index", json_integer(e.event->index));
    json_object_set_new(event, "steps", json_integer(static_cast<json_int_t>(e.steps)));
    json_object_set_new(event, "expectedSteps", json_integer(e.event->steps));
    json_object_set_new(event, "complete", json_boolean(e.complete));
    json_t* responses = json_array();
    for (const ResponseResult& r : e.responses) {
      json_t* response = json_object();
      json_object_set_new(response, "type", text(r.type));
      json_object_set_new(response, "loadName", text(r.loadName));
      json_object_set_new(response, "quantity", text(r.quantityName));
      json_object_set_new(response, "dof", json_integer(r.dof));
      json_t* positions = json_array();
      for (const PositionResult& p : r.positions) json_array_append_new(positions, positionJson(p));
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

Hysteresis findHysteresis(const EventResult& event) {
  Hysteresis h;
  bool haveFloor = false;
  for (const ResponseResult& r : event.responses) {
    for (const PositionResult& p : r.positions) {
      int32_t floor = 0;
      if (p.recorder->dof != 1 || !positionFloor(p.recorder->position.get(), floor)) continue;
      if (p.recorder->quantity == Quantity::Reaction && floor == 0 && !h.reaction) h.reaction = &p;
      if (p.recorder->quantity == Quantity::Disp && (!haveFloor || floor > h.floor)) {
        h.displacement = &p;
        h.floor = floor;
        haveFloor = true;
      }
    }
  }
  return h;
}

std::string validUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (c > 0xF4) len = 0;
    unsigned long code = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (std::size_t k = 1; k < len; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0u) != 0x80u) {
        len = 0;
        break;
      }
      code = (code << 6) | (s[i + k] & 0x3Fu);
    }
    const bool shortest = len <= 2 || (len == 3 && code >= 0x800) || (len == 4 && code >= 0x10000);
    const bool allowed = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (len == 0 || !shortest || !allowed || c == 0) {
      out += '?';
      ++i;
      continue;
    }
    out.append(text, i, len);
    i += len;
  }
  return out;
}
