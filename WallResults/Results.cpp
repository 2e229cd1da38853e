#include "Results.h"

#include <algorithm>
#include <cmath>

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
