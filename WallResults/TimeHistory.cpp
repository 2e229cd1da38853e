#include "TimeHistory.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "JsonRead.h"
#include "RecorderFile.h"
#include "TextLines.h"

using jsonread::member;

namespace {

// Faulty lines of a periods file named one by one, then only counted.
constexpr std::size_t kNamedFaults = 5;

void readPeriods(TimeHistoryResult& th, long long modes, Diagnostics& diag) {
  std::size_t faults = 0;
  std::string err;
  const textlines::ReadResult read = textlines::readLines(
      th.periodsFile,
      [&](const char* s, std::size_t n, std::size_t number) {
        const std::vector<textlines::Field> f = textlines::fields(s, n);
        if (f.empty() || *f[0].text == '#') return;
        long long mode = 0;
        double period = 0.0;
        if (f.size() == 2 && textlines::count(f[0], mode) && textlines::decimalNumber(f[1], period) &&
            std::isfinite(period) && period >= 0.0) {
          th.periods.push_back(period);
          return;
        }
        if (faults++ < kNamedFaults)
          diag.warning(th.periodsFile, "line " + std::to_string(number), "expected \"<mode> <period>\"; line left out");
      },
      err);
  if (read == textlines::ReadResult::Missing) {
    diag.warning(th.periodsFile, "", "missing; no periods");
    return;
  }
  if (read == textlines::ReadResult::Failed) {
    diag.warning(th.periodsFile, "", "cannot be read: " + err + "; no periods");
    return;
  }
  th.periodsFound = true;
  if (faults > kNamedFaults) diag.warning(th.periodsFile, "", std::to_string(faults) + " faulty lines left out");
  if (modes > 0 && th.periods.size() != static_cast<std::size_t>(modes))
    diag.warning(th.periodsFile, "", std::to_string(th.periods.size()) + " of " + std::to_string(modes) + " periods");
}

// The first position of each floor recorded in dof 1 with the quantity.
std::map<int32_t, const PositionResult*> floorsOf(const EventResult& e, Quantity quantity) {
  std::map<int32_t, const PositionResult*> floors;
  for (const ResponseResult& r : e.responses)
    for (const PositionResult& p : r.positions) {
      int32_t floor = 0;
      if (p.recorder->quantity == quantity && p.recorder->dof == 1 && floorPosition(p.recorder->position.get(), floor))
        floors.emplace(floor, &p);
    }
  return floors;
}

// A floor whose displacement enters the drifts: its position (null for the
// base, which moves with the ground) and the mean elevation of its nodes.
struct Level {
  int32_t floor = 0;
  const PositionResult* position = nullptr;
  double elevation = 0.0;
};

// The elevation of the base: the mean of the nodes of the first reaction
// recorded at floor 0, else the lowest node of the SAM document.
bool baseElevation(const EventResult& e, const NodeElevations& nodes, double& elevation, Diagnostics& diag) {
  for (const ResponseResult& r : e.responses)
    for (const PositionResult& p : r.positions) {
      int32_t floor = 0;
      if (p.recorder->quantity != Quantity::Reaction || !positionFloor(p.recorder->position.get(), floor) || floor != 0)
        continue;
      long long missing = 0;
      if (nodes.mean(p.recorder->nodes, elevation, missing)) return true;
      diag.warning(nodes.file, "",
                   "no node " + std::to_string(missing) + " (recorded in " + p.recorder->file +
                       "): no drift ratio for the first story");
      return false;
    }
  if (nodes.elevation.empty()) return false;
  elevation = nodes.elevation.begin()->second;
  for (const auto& node : nodes.elevation) elevation = std::min(elevation, node.second);
  return true;
}

void computeDrifts(const EventResult& e, TimeHistoryResult& th, const NodeElevations& nodes, Diagnostics& diag) {
  th.heightsKnown = true;
  const std::map<int32_t, const PositionResult*> floors = floorsOf(e, Quantity::Disp);
  std::vector<Level> levels;
  if (!floors.empty() && floors.count(0) == 0) {
    Level base;
    if (baseElevation(e, nodes, base.elevation, diag)) levels.push_back(base);
  }
  for (const auto& f : floors) {
    Level level;
    level.floor = f.first;
    level.position = f.second;
    long long missing = 0;
    if (!nodes.mean(f.second->recorder->nodes, level.elevation, missing)) {
      diag.warning(nodes.file, "",
                   "no node " + std::to_string(missing) + " (recorded in " + f.second->recorder->file +
                       "): no drift ratio at floor " + std::to_string(f.first));
      continue;
    }
    levels.push_back(level);
  }
  std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.floor < b.floor; });
  for (std::size_t i = 1; i < levels.size(); ++i) {
    const Level& lower = levels[i - 1];
    const Level& upper = levels[i];
    StoryDrift story;
    story.story = upper.floor;
    story.lowerFloor = lower.floor;
    story.upperFloor = upper.floor;
    story.height = upper.elevation - lower.elevation;
    if (!(story.height > 0.0) || !std::isfinite(story.height)) {
      diag.warning(nodes.file, "",
                   "floor " + std::to_string(upper.floor) + " is not above floor " + std::to_string(lower.floor) +
                       ": no drift ratio for story " + std::to_string(upper.floor));
      continue;
    }
    const std::size_t rows =
        lower.position ? std::min(lower.position->rows(), upper.position->rows()) : upper.position->rows();
    for (std::size_t k = 0; k < rows; ++k) {
      const double below = lower.position ? lower.position->history[k] : 0.0;
      story.history.push_back((upper.position->history[k] - below) / story.height);
    }
    story.peak = extremesOf(story.history, e.loose).peak;
    th.stories.push_back(std::move(story));
  }
  for (const StoryDrift& s : th.stories)
    if (s.peak.any && (!th.peakInterstoryDrift.any || std::fabs(s.peak.value) > th.peakInterstoryDrift.value))
      th.peakInterstoryDrift = {true, std::fabs(s.peak.value), s.story, s.peak.step};
}

void computeAccelerations(const EventResult& e, TimeHistoryResult& th) {
  const ManifestEvent& event = *e.event;
  for (const auto& f : floorsOf(e, Quantity::Accel)) {
    FloorAcceleration floor;
    floor.floor = f.first;
    floor.position = f.second;
    // A recorder that does not say it is absolute records the motion relative to the ground.
    const bool absolute = f.second->recorder->reference == Reference::Absolute;
    for (std::size_t k = 0; k < f.second->rows(); ++k)
      floor.history.push_back(f.second->history[k] + (absolute ? 0.0 : event.groundAcceleration(1, e.timeOf(k + 1))));
    floor.peak = extremesOf(floor.history, e.loose).peak;
    th.floors.push_back(std::move(floor));
  }
  // The ground itself, from the record, when floor 0 has no recorder.
  bool horizontal = false;
  double end = e.timeOf(e.expectedSteps());
  for (const GroundMotion& m : event.groundMotion) {
    if (m.dof != 1) continue;
    horizontal = true;
    end = std::max(end, static_cast<double>(m.accelerations.size()) * m.dT);
  }
  if (!horizontal || (!th.floors.empty() && th.floors.front().floor <= 0)) return;
  FloorAcceleration ground;
  const std::size_t points = static_cast<std::size_t>(std::ceil(end / event.dt - 1e-6)) + 1;
  for (std::size_t i = 0; i < points; ++i) ground.history.push_back(event.groundAcceleration(1, e.timeOf(i)));
  ground.peak = peakOf(ground.history);
  if (ground.peak.any) --ground.peak.step;  // point i is at the end of step i
  th.floors.insert(th.floors.begin(), std::move(ground));
}

// The base force in dof of the event, sign times the sum of its base
// reactions, as the reactions only and with the damping forces of the
// recorder's damping file.
void computeBaseForce(const EventResult& e, long long dof, double sign, const std::string& runDirectory,
                      TimeHistoryResult::BaseForce& f, Diagnostics& diag) {
  f = TimeHistoryResult::BaseForce();
  for (const ResponseResult& r : e.responses)
    for (const PositionResult& p : r.positions)
      if (!f.reactions && baseReaction(*p.recorder, dof)) f.reactions = &p;
  if (!f.reactions || !f.reactions->found) return;
  for (double v : f.reactions->history) f.reactionsOnly.push_back(sign * v);
  f.reactionsOnlyExtremes = extremesOf(f.reactionsOnly, e.loose);
  const Recorder& recorder = *f.reactions->recorder;
  if (recorder.dampingFile.empty()) return;
  f.dampingFile = recorderPath(runDirectory, recorder.dampingFile);
  RecorderTable table;
  if (!readRecorderFile(f.dampingFile, recorder.nodes.size(), table, diag)) return;
  if (!table.found) {
    diag.warning(f.dampingFile, "", "missing: the base forces are given as the reactions only");
    return;
  }
  if (table.rows != f.reactionsOnly.size()) {
    diag.warning(f.dampingFile, "",
                 std::to_string(table.rows) + " rows for the " + std::to_string(f.reactionsOnly.size()) + " of " +
                     f.reactions->file + ": the base forces are given as the reactions only");
    return;
  }
  for (std::size_t i = 0; i < table.rows; ++i) {
    double sum = 0.0;
    for (std::size_t c = 0; c < table.columns; ++c) sum += table.row(i)[c];
    f.damping.push_back(sign * sum);
    f.reactionsPlusDamping.push_back(f.reactionsOnly[i] + f.damping.back());
  }
  f.dampingRead = true;
  f.dampingExtremes = extremesOf(f.damping, e.loose);
  f.reactionsPlusDampingExtremes = extremesOf(f.reactionsPlusDamping, e.loose);
}

}  // namespace

bool floorPosition(const json_t* position, int32_t& floor) {
  return positionFloor(position, floor) && !member(position, "startPoint") && !member(position, "endPoint");
}

void computeTimeHistory(EventResult& e, const std::string& runDirectory, const NodeElevations* nodes,
                        Diagnostics& diag) {
  TimeHistoryResult& th = e.timeHistory;
  th = TimeHistoryResult();
  if (!e.event->periodsFile.empty()) {
    th.periodsFile = recorderPath(runDirectory, e.event->periodsFile);
    readPeriods(th, e.event->modes, diag);
  }
  if (nodes) computeDrifts(e, th, *nodes, diag);
  computeAccelerations(e, th);
  const Hysteresis& h = e.hysteresis;
  if (h.reaction) {
    for (double v : h.reaction->history) th.baseShear.push_back(-v);
    th.peakBaseShear = extremesOf(th.baseShear, e.loose).peak;
  }
  for (const GroundMotion& g : e.event->groundMotion) {
    TimeHistoryResult::GroundRecord record;
    record.motion = &g;
    for (double a : g.accelerations) record.g.push_back(a / e.event->g);
    record.peak = peakOf(record.g);
    th.groundRecords.push_back(std::move(record));
  }
  computeBaseForce(e, 1, -1.0, runDirectory, th.shear, diag);
  computeBaseForce(e, 2, 1.0, runDirectory, th.vertical, diag);
}
