// The summary of an incremental dynamic analysis (IdaSummary.h).

#include "IdaSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Diagnostics.h"

namespace {

const double kInfinity = std::numeric_limits<double>::infinity();

bool sameLevel(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

RecordSummary recordSummary(const RecordRuns& r, const SummaryOptions& o) {
  RecordSummary s;
  s.runs = &r;
  for (std::size_t i = 0; i < r.runs.size(); ++i) s.order.push_back(i);
  std::stable_sort(s.order.begin(), s.order.end(),
                   [&](std::size_t a, std::size_t b) { return r.runs[a].intensity < r.runs[b].intensity; });
  s.bracket = bracketOf(r.runs);
  if (s.bracket.collapsed) {
    for (const Run& run : r.runs)
      if (run.outcome != Outcome::Stood && run.intensity == s.bracket.lowest) {
        s.cause = run.outcome;
        break;
      }
    s.collapseIntensity = 0.5 * (s.bracket.stood + s.bracket.lowest);
  }
  s.curveDrift.push_back(0.0);
  s.curveIntensity.push_back(0.0);
  for (std::size_t i : s.order) {
    const Run& run = r.runs[i];
    if (s.bracket.collapsed && run.intensity >= s.bracket.lowest) break;
    if (run.peakDrift < 0.0) continue;
    s.curveDrift.push_back(run.peakDrift);
    s.curveIntensity.push_back(run.intensity);
  }
  // Where the curve first reaches each limit: between the run before and
  // the first run at or past it (or the first that did not stand).
  for (double limit : o.driftLimits) {
    double at = 0.0, x0 = 0.0, d0 = 0.0;
    for (std::size_t i : s.order) {
      const Run& run = r.runs[i];
      if (run.outcome != Outcome::Stood || run.peakDrift >= limit) {
        at = run.intensity;
        if (run.peakDrift >= limit && run.peakDrift > d0)
          at = x0 + (run.intensity - x0) * (limit - d0) / (run.peakDrift - d0);
        break;
      }
      if (run.peakDrift >= 0.0) {
        x0 = run.intensity;
        d0 = run.peakDrift;
      }
    }
    s.limitIntensity.push_back(at);
  }
  return s;
}

// The drift of a record at intensity y along its curve: infinite past its
// last level that stood when it collapsed, NaN past its last run when not.
double driftAt(const RecordSummary& s, double y) {
  const std::vector<double>& x = s.curveIntensity;
  if (y > x.back()) return s.bracket.collapsed ? kInfinity : std::nan("");
  for (std::size_t i = 1; i < x.size(); ++i)
    if (y <= x[i])
      return s.curveDrift[i - 1] + (s.curveDrift[i] - s.curveDrift[i - 1]) * (y - x[i - 1]) / (x[i] - x[i - 1]);
  return s.curveDrift.back();
}

// The levels every record ran up to its first collapse.
std::vector<double> commonLevels(const std::vector<RecordRuns>& records, const SummaryOptions& o) {
  if (!o.levelList.empty()) return o.levelList;
  double highest = 0.0;
  for (const RecordRuns& r : records)
    for (const Run& run : r.runs) highest = std::max(highest, run.intensity);
  std::vector<double> levels = huntLevels(o.levels, highest);
  while (!levels.empty() && levels.back() > highest * (1.0 + 1e-9)) levels.pop_back();
  return levels;
}

// Whether a record exceeded at a level: its run there, else a collapse
// below it; unknown (false returned) otherwise. limit < 0: the collapse.
bool exceededAt(const RecordSummary& s, double level, double limit, bool& exceeded) {
  for (const Run& run : s.runs->runs)
    if (sameLevel(run.intensity, level)) {
      exceeded = run.outcome != Outcome::Stood || (limit >= 0.0 && run.peakDrift >= limit);
      return true;
    }
  if (s.bracket.collapsed && s.bracket.lowest <= level) return exceeded = true;
  return false;
}

void addFits(IdaSummary& out, const std::vector<double>& levels, const std::string& what, double limit,
             const std::vector<double>& intensities) {
  FragilityRow likelihood{what, "likelihood", {}, {}};
  for (double level : levels) {
    Count c;
    c.intensity = level;
    for (const RecordSummary& s : out.records) {
      bool exceeded = false;
      if (!exceededAt(s, level, limit, exceeded)) continue;
      ++c.records;
      if (exceeded) ++c.exceeded;
    }
    likelihood.counts.push_back(c);
  }
  likelihood.fit = fitCounts(likelihood.counts);
  out.fragility.push_back(likelihood);
  FragilityRow moments{what, "moments", fitMoments(intensities), {}};
  if (intensities.size() < out.records.size())
    moments.fit.why = (moments.fit.why.empty() ? "" : moments.fit.why + "; ") + "of the " +
                      std::to_string(intensities.size()) + " of " + std::to_string(out.records.size()) +
                      " records that reached it";
  out.fragility.push_back(moments);
}

}  // namespace

double quantile(std::vector<double> values, double p) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const double at = p * static_cast<double>(values.size() - 1);
  const std::size_t lo = static_cast<std::size_t>(std::floor(at));
  const std::size_t hi = std::min(lo + 1, values.size() - 1);
  if (at == static_cast<double>(lo) || std::isinf(values[lo])) return values[lo];
  if (std::isinf(values[hi])) return kInfinity;
  return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

IdaSummary summarize(const std::vector<RecordRuns>& records, const SummaryOptions& o) {
  IdaSummary out;
  for (const RecordRuns& r : records) {
    out.records.push_back(recordSummary(r, o));
    const RecordSummary& s = out.records.back();
    if (s.cause == Outcome::Collapsed)
      ++out.byDrift;
    else if (s.cause == Outcome::Failed)
      ++out.byFailure;
    else
      ++out.standing;
  }
  const std::vector<double> levels = commonLevels(records, o);
  std::vector<double> collapses;
  for (const RecordSummary& s : out.records)
    if (s.bracket.collapsed) collapses.push_back(s.collapseIntensity);
  addFits(out, levels, "collapse", -1.0, collapses);
  for (std::size_t k = 0; k < o.driftLimits.size(); ++k) {
    std::vector<double> reached;
    for (const RecordSummary& s : out.records)
      if (s.limitIntensity[k] > 0.0) reached.push_back(s.limitIntensity[k]);
    addFits(out, levels, "drift " + numberText(o.driftLimits[k]), o.driftLimits[k], reached);
  }
  // The percentile curves on 100 intensities up to the highest run.
  double top = 0.0;
  for (const RecordRuns& r : records)
    for (const Run& run : r.runs) top = std::max(top, run.intensity);
  for (int i = 0; i <= 100; ++i) {
    const double y = top * i / 100.0;
    std::vector<double> drifts;
    for (const RecordSummary& s : out.records) {
      const double d = driftAt(s, y);
      if (!std::isnan(d)) drifts.push_back(d);
    }
    if (drifts.empty()) break;
    out.stripeIntensity.push_back(y);
    out.p16.push_back(quantile(drifts, 0.16));
    out.p50.push_back(quantile(drifts, 0.5));
    out.p84.push_back(quantile(drifts, 0.84));
  }
  return out;
}

std::string fragilityTable(const IdaSummary& s) {
  std::string out = "what,method,median,dispersion,records,note\n";
  for (const FragilityRow& r : s.fragility) {
    out += csvField(r.what) + "," + r.method + ",";
    out += r.fit.fitted ? numberText(r.fit.median) + "," + numberText(r.fit.dispersion) : std::string(",");
    out += "," + std::to_string(r.fit.records) + "," + csvField(r.fit.why) + "\n";
  }
  return out;
}

std::string recordsTable(const IdaSummary& s) {
  std::string out = "record,runs,collapse,collapseIntensity,lastStood,firstCollapse\n";
  for (const RecordSummary& r : s.records) {
    out += csvField(r.runs->name) + "," + std::to_string(r.runs->runs.size()) + ",";
    if (!r.bracket.collapsed) {
      out += "none,,,\n";
      continue;
    }
    out += std::string(r.cause == Outcome::Collapsed ? "drift" : "numerical") + "," + numberText(r.collapseIntensity) +
           "," + numberText(r.bracket.stood) + "," + numberText(r.bracket.lowest) + "\n";
  }
  return out;
}
