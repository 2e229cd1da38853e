// Hunt-and-fill (HuntFill.h).

#include "HuntFill.h"

#include <algorithm>

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Stood: return "stood";
    case Outcome::Collapsed: return "collapsed";
    case Outcome::Failed: return "failed";
  }
  return "stood";
}

bool outcomeOfName(const std::string& name, Outcome& outcome) {
  for (Outcome o : {Outcome::Stood, Outcome::Collapsed, Outcome::Failed})
    if (name == outcomeName(o)) {
      outcome = o;
      return true;
    }
  return false;
}

std::vector<double> huntLevels(const HuntFill& p, double upTo) {
  std::vector<double> levels{p.first};
  // A bound on the levels, against a step that adds nothing.
  for (std::size_t k = 0; levels.back() <= upTo && levels.size() < 100000; ++k)
    levels.push_back(levels.back() + p.step + static_cast<double>(k) * p.growth);
  return levels;
}

Bracket bracketOf(const std::vector<Run>& runs) {
  Bracket b;
  for (const Run& r : runs)
    if (r.outcome != Outcome::Stood && (!b.collapsed || r.intensity < b.lowest)) {
      b.collapsed = true;
      b.lowest = r.intensity;
    }
  for (const Run& r : runs)
    if (r.outcome == Outcome::Stood && (!b.collapsed || r.intensity < b.lowest))
      b.stood = std::max(b.stood, r.intensity);
  return b;
}

std::optional<double> nextIntensity(const std::vector<Run>& runs, const HuntFill& p) {
  if (runs.size() >= p.runs) return std::nullopt;
  const Bracket b = bracketOf(runs);
  if (!b.collapsed) {
    // The hunt: the first level above every level run so far. Levels are
    // matched with a margin, so that a level read back from its text
    // (10 significant digits) is the same level.
    double highest = 0.0;
    for (const Run& r : runs) highest = std::max(highest, r.intensity);
    if (runs.empty()) return p.first;
    for (double level : huntLevels(p, highest))
      if (level > highest * (1.0 + 1e-9)) return level;
    return std::nullopt;
  }
  if (b.lowest - b.stood > p.tolerance) return 0.5 * (b.stood + b.lowest);
  // The fill: the widest gap between 0 and the levels that stood below the
  // bracket, the lowest of equal gaps first.
  std::vector<double> levels{0.0};
  for (const Run& r : runs)
    if (r.intensity < b.lowest) levels.push_back(r.intensity);
  std::sort(levels.begin(), levels.end());
  double widest = 0.0, at = 0.0;
  for (std::size_t i = 1; i < levels.size(); ++i)
    if (levels[i] - levels[i - 1] > widest * (1.0 + 1e-9)) {
      widest = levels[i] - levels[i - 1];
      at = 0.5 * (levels[i] + levels[i - 1]);
    }
  if (!(widest > p.tolerance)) return std::nullopt;
  return at;
}
