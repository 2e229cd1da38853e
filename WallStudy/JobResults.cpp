#include "JobResults.h"

#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "JsonRead.h"
#include "StudyFolder.h"

using jsonread::member;

const char* resultsStateName(ResultsState state) {
  switch (state) {
    case ResultsState::NotRead: return "";
    case ResultsState::Missing: return "missing";
    case ResultsState::Empty: return "empty";
    case ResultsState::Damaged: return "damaged";
    case ResultsState::Present: return "ok";
  }
  return "";
}

namespace {

Number numberOf(const json_t* v) {
  Number n;
  if (json_is_number(v)) {
    n.any = true;
    n.value = json_number_value(v);
  }
  return n;
}

// A number, or the "value" of an object that holds one.
Number valueOf(const json_t* v) { return json_is_object(v) ? numberOf(member(v, "value")) : numberOf(v); }

long long integerOf(const json_t* v) {
  return json_is_integer(v) ? static_cast<long long>(json_integer_value(v))
         : json_is_real(v)  ? static_cast<long long>(json_real_value(v))
                            : 0;
}

std::string plainText(const json_t* v);

// A position as words: "floor 3 dof 1", "startPoint cline 1 floor 0 ...":
// its members in order, dof last.
std::string words(const json_t* v) {
  if (!json_is_object(v)) return plainText(v);
  std::string out;
  const char* key = nullptr;
  json_t* value = nullptr;
  json_object_foreach(const_cast<json_t*>(v), key, value) {
    if (std::string(key) == "dof") continue;
    out += (out.empty() ? "" : " ") + std::string(key) + " " + words(value);
  }
  if (const json_t* dof = member(v, "dof")) out += (out.empty() ? "dof " : " dof ") + words(dof);
  return out;
}

std::string plainText(const json_t* v) {
  if (const char* s = jsonread::readString(v)) return s;
  if (json_is_integer(v)) return std::to_string(static_cast<long long>(json_integer_value(v)));
  if (!v || json_is_null(v)) return "null";
  char* dumped = json_dumps(v, JSON_ENCODE_ANY | JSON_COMPACT | JSON_PRESERVE_ORDER);
  std::string out = dumped ? dumped : "";
  std::free(dumped);
  return out;
}

bool isBaseShear(const json_t* response, const json_t* position) {
  const char* type = jsonread::readString(member(response, "type"));
  const char* quantity = jsonread::readString(member(response, "quantity"));
  if (!type || std::string(type) != "FloorForce" || !quantity || std::string(quantity) != "reaction") return false;
  // The position's own dof, else its response's.
  const json_t* dof = member(position, "dof");
  if (dof ? plainText(dof) != "1" : integerOf(member(response, "dof")) != 1) return false;
  return plainText(member(position, "floor")) == "0";
}

EventOutcome eventOf(const json_t* e) {
  EventOutcome o;
  o.name = plainText(member(e, "name"));
  o.complete = !json_is_false(member(e, "complete"));
  o.scriptEnded = !json_is_false(member(e, "scriptEnded"));
  o.steps = integerOf(member(e, "steps"));
  o.expectedSteps = integerOf(member(e, "expectedSteps"));
  const json_t* c = member(e, "convergence");
  if (json_is_object(c)) {
    o.logged = true;
    o.firstTry = integerOf(member(c, "firstTry"));
    o.ladder = integerOf(member(c, "ladder"));
    o.loose = integerOf(member(c, "loose"));
    o.failedStep = integerOf(jsonread::element(member(c, "failedSteps"), 0));
  }
  return o;
}

struct Named {
  PositionValues values;
  std::string loadName, path;
};

void positionsOf(const json_t* e, const std::string& event, std::vector<Named>& out) {
  const json_t* responses = member(e, "responses");
  for (std::size_t r = 0; r < jsonread::size(responses); ++r) {
    const json_t* response = jsonread::element(responses, r);
    if (!json_is_object(response)) continue;
    const json_t* positions = member(response, "positions");
    for (std::size_t p = 0; p < jsonread::size(positions); ++p) {
      const json_t* position = jsonread::element(positions, p);
      if (!json_is_object(position)) continue;
      Named n;
      PositionValues& v = n.values;
      v.baseShear = isBaseShear(response, member(position, "position"));
      v.name = event + " " +
               (v.baseShear ? std::string("V")
                            : plainText(member(response, "type")) + " " + words(member(position, "position")));
      if (const char* units = jsonread::readString(member(position, "units"))) v.units = units;
      v.peak = valueOf(member(position, "peak"));
      v.max = valueOf(member(position, "max"));
      v.min = valueOf(member(position, "min"));
      v.maxStep = numberOf(member(member(position, "max"), "step"));
      v.minStep = numberOf(member(member(position, "min"), "step"));
      if (v.baseShear) {
        v.peak.value = -v.peak.value;
        std::swap(v.max, v.min);
        std::swap(v.maxStep, v.minStep);
        v.max.value = -v.max.value;
        v.min.value = -v.min.value;
      }
      n.loadName = plainText(member(response, "loadName"));
      n.path = plainText(member(position, "path"));
      out.push_back(std::move(n));
    }
  }
}

// Two positions of one name get their loadName added, then their JSON path.
void makeUnique(std::vector<Named>& named) {
  for (int round = 0; round < 2; ++round) {
    std::map<std::string, int> seen;
    for (const Named& n : named) ++seen[n.values.name];
    for (Named& n : named)
      if (seen[n.values.name] > 1) n.values.name += round == 0 ? " (" + n.loadName + ")" : " " + n.path;
  }
}

void timeHistoryOf(const json_t* e, const std::string& event, bool haveBaseShear, std::vector<TimeHistoryValue>& out) {
  const json_t* th = member(e, "timeHistory");
  if (!json_is_object(th)) return;
  const Number period = numberOf(jsonread::element(member(th, "periods"), 0));
  if (period.any) out.push_back({event + " period 1 [s]", period, false});
  const json_t* stories = member(th, "stories");
  for (std::size_t i = 0; i < jsonread::size(stories); ++i) {
    const json_t* s = jsonread::element(stories, i);
    if (!json_is_object(s)) continue;
    const std::string k = plainText(member(s, "story"));
    out.push_back({event + " peak drift story " + k + " [%]", valueOf(member(s, "peakDrift")), true});
    out.push_back({event + " residual drift story " + k + " [%]", valueOf(member(s, "residualDrift")), true});
  }
  const json_t* floors = member(th, "floors");
  for (std::size_t i = 0; i < jsonread::size(floors); ++i) {
    const json_t* f = jsonread::element(floors, i);
    if (!json_is_object(f)) continue;
    out.push_back({event + " peak floor acceleration floor " + plainText(member(f, "floor")) + " [g]",
                   numberOf(member(member(f, "peakAcceleration"), "g")), false});
  }
  // The peak base shear (V, as wallresults gives it) when no base shear
  // position of the event gives it already.
  const json_t* shear = member(th, "peakBaseShear");
  if (!haveBaseShear && shear && !json_is_null(shear))
    out.push_back({event + " V peak [kip] (+ along dof 1)", valueOf(shear), false});
}

bool whiteSpace(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void readJobResults(const std::string& dir, JobResults& results) {
  results = JobResults();
  std::string text;
  if (!readWholeFile(joinPath(dir, "results.json"), text)) {
    results.state = ResultsState::Missing;
    return;
  }
  if (whiteSpace(text)) {
    results.state = ResultsState::Empty;
    return;
  }
  json_error_t error;
  jsonread::JsonPtr doc(json_loadb(text.data(), text.size(), 0, &error));
  const json_t* events = member(doc.get(), "events");
  if (!json_is_object(doc.get()) || (events && !json_is_array(events))) {
    results.state = ResultsState::Damaged;
    return;
  }
  results.state = ResultsState::Present;
  std::vector<Named> named;
  for (std::size_t i = 0; i < jsonread::size(events); ++i) {
    const json_t* e = jsonread::element(events, i);
    if (!json_is_object(e)) continue;
    results.events.push_back(eventOf(e));
    const std::size_t first = named.size();
    positionsOf(e, results.events.back().name, named);
    const bool haveBaseShear = std::any_of(named.begin() + static_cast<std::ptrdiff_t>(first), named.end(),
                                           [](const Named& n) { return n.values.baseShear; });
    timeHistoryOf(e, results.events.back().name, haveBaseShear, results.timeHistory);
  }
  makeUnique(named);
  for (Named& n : named) results.positions.push_back(std::move(n.values));
}

void scanStepLog(const std::string& path, EventOutcome& event) {
  event.logged = true;
  event.scriptEnded = false;
  std::ifstream in(path);
  if (!in) return;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string step, time, how;
    fields >> step >> time >> how;
    if (step == "end") {
      event.scriptEnded = true;
      continue;
    }
    if (step.empty() || step.find_first_not_of("0123456789") != std::string::npos) continue;
    if (how == "failed") {
      if (event.failedStep == 0) event.failedStep = std::atoll(step.c_str());
      continue;
    }
    ++event.steps;
    if (how == "first") ++event.firstTry;
    if (how == "ladder") ++event.ladder;
    if (how == "loose") ++event.loose;
  }
}

bool readStepLogs(const std::string& dir, std::vector<EventOutcome>& events) {
  events.clear();
  jsonread::LoadError err;
  const jsonread::JsonPtr manifest = jsonread::loadFile(joinPath(dir, "model.tcl.recorders.json"), &err);
  const json_t* list = member(manifest.get(), "events");
  bool any = false;
  for (std::size_t i = 0; i < jsonread::size(list); ++i) {
    const json_t* e = jsonread::element(list, i);
    EventOutcome o;
    o.name = plainText(member(e, "name"));
    o.expectedSteps = integerOf(member(e, "steps"));
    if (const char* log = jsonread::readString(member(e, "stepLog"))) {
      scanStepLog(joinPath(dir, log), o);
      any = true;
    }
    events.push_back(std::move(o));
  }
  return any;
}
