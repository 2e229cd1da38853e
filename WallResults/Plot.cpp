#include "Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Svg.h"

namespace {

// Page layout in pixels: a fixed page width; per event a title, the
// hysteresis chart over the whole width and the position charts two a row.
constexpr double kPageWidth = 1000.0;
constexpr double kMargin = 30.0;
constexpr double kColumnGap = 20.0;
constexpr double kCellWidth = (kPageWidth - 2 * kMargin - kColumnGap) / 2;
constexpr double kCellHeight = 270.0;
constexpr double kRowGap = 16.0;
constexpr double kHysteresisHeight = 430.0;
// A history of a time-history event over the whole width, and its profiles.
constexpr double kTimeChartHeight = 250.0;
constexpr double kProfileHeight = 330.0;

// Units as markup: "in/s^2" with a superscript two.
std::string unitsMarkup(const std::string& units) {
  std::string markup = svg::escape(units);
  const std::size_t squared = markup.rfind("^2");
  if (squared != std::string::npos && squared + 2 == markup.size()) markup.replace(squared, 2, "&#178;");
  return markup;
}

// Axis labels as markup (already escaped): the quantity and its unit.
std::string quantityLabel(const Recorder& r, const Manifest& m) {
  const std::string units = unitsMarkup(unitsOf(r.quantity, m));
  switch (r.quantity) {
    case Quantity::Disp: return "displacement (" + units + ")";
    case Quantity::Vel: return "velocity (" + units + ")";
    case Quantity::Accel: return "acceleration (" + units + ")";
    case Quantity::Reaction:
      if (baseReaction(r, 1)) return "base shear V (" + units + ")";
      if (baseReaction(r, 2)) return "vertical reaction (" + units + ")";
      return "reaction (" + units + ")";
  }
  return "";
}

struct Chart {
  std::string cls;             // of the data path: "history" or "hysteresis"
  std::string heading;         // markup
  std::string detail;          // markup
  std::string status;          // markup, a third line under the heading when statusLine
  bool statusLine = false;     // room for the status line (every history, so that a row of charts aligns)
  std::string xLabel, yLabel;  // markup
  std::string note;            // markup, drawn over the plot area when not empty
  std::vector<double> x, y;
  std::vector<bool> loose;  // per point: accepted on the loose test, drawn hollow
  svg::Axis xAxis, yAxis;
  bool zeroX = false;    // a zero line across x as well (the hysteresis)
  std::size_t peak = 0;  // 1-based point marked as the peak, 0: none
  bool markers = false;  // a dot at every point (a profile over the height)
  /// Above 0: a second x axis along the top, of x over this height in %
  /// (the roof drift ratio).
  double driftHeight = 0.0;
  /// Not empty: a second x axis along the top, of the load path's value at
  /// each step (pathAt[k] at step k).
  std::vector<double> pathAt;
};

// The top axis of a hysteresis: round drift ratios in % where they fall
// on the displacement axis.
svg::TopAxis driftAxis(const Chart& c) {
  const double h = c.driftHeight;
  const svg::Axis& x = c.xAxis;
  const svg::Axis drift = svg::roundAxis(x.lo / h * 100.0, x.hi / h * 100.0, 8);
  svg::TopAxis top;
  top.title = "roof drift ratio (%)";
  const long long first = std::llround(drift.lo / drift.step), last = std::llround(drift.hi / drift.step);
  for (long long k = first; k <= last; ++k) {
    const double v = static_cast<double>(k) * drift.step, at = v / 100.0 * h;
    const double slack = (x.hi - x.lo) * 1e-9;
    if (at < x.lo - slack || at > x.hi + slack) continue;
    top.ticks.push_back({at, svg::tickText(v, drift)});
  }
  return top;
}

// The top axis of a history: the path's value at the step of each tick of
// the step axis.
svg::TopAxis pathAxis(const Chart& c) {
  double scale = 0.0;
  for (double v : c.pathAt) scale = std::max(scale, std::fabs(v));
  svg::TopAxis top;
  top.title = "path value";
  const svg::Axis& x = c.xAxis;
  const long long first = std::llround(x.lo / x.step), last = std::llround(x.hi / x.step);
  for (long long k = first; k <= last; ++k) {
    const long long step = std::llround(static_cast<double>(k) * x.step);
    if (step < 0 || static_cast<std::size_t>(step) >= c.pathAt.size()) continue;
    top.ticks.push_back(
        {static_cast<double>(step), svg::escape(svg::labelValue(c.pathAt[static_cast<std::size_t>(step)], scale))});
  }
  return top;
}

// The panel of a chart: the data line, its first point (a single point
// would show nothing else), the peak, a dot at every point of a profile
// and, hollow, the points accepted on the loose test.
svg::Panel panelOf(const Chart& c) {
  svg::Panel p;
  p.heading = c.heading;
  p.detail = c.detail;
  p.status = c.status;
  p.statusLine = c.statusLine;
  p.x = c.xAxis;
  p.y = c.yAxis;
  p.xTitle = c.xLabel;
  p.yTitle = c.yLabel;
  p.zeroX = c.zeroX;
  p.note = c.note;
  if (c.driftHeight > 0.0) p.top = driftAxis(c);
  if (!c.pathAt.empty()) p.top = pathAxis(c);
  if (c.x.empty()) return p;
  p.lines.push_back({c.cls, c.x, c.y});
  p.points.push_back({"start", c.x[0], c.y[0], 2.5, "", ""});
  if (c.peak > 0) p.points.push_back({"peak", c.x[c.peak - 1], c.y[c.peak - 1], 3.5, "", ""});
  for (std::size_t i = 1; c.markers && i < c.x.size(); ++i) p.points.push_back({"start", c.x[i], c.y[i], 2.5, "", ""});
  for (std::size_t i = 0; i < c.x.size() && i < c.loose.size(); ++i)
    if (c.loose[i]) p.points.push_back({"loose", c.x[i], c.y[i], 3.5, "", ""});
  return p;
}

// The page: its document and the top of the next section.
struct Page {
  svg::Document doc;
  double y = 0.0;

  void chart(const Chart& c, double left, double top, double width, double height) {
    doc.panel(panelOf(c), {left, top, width, height});
  }

  std::string finish() const {
    const double height = std::max(200.0, y + kMargin);
    return doc.finish(kPageWidth, height,
                      std::string(".title{font-size:18px;font-weight:bold}\n"
                                  ".subtitle{font-size:13px;fill:#444}\n"
                                  ".event-title{font-size:16px;font-weight:bold}\n"
                                  ".event-detail{font-size:12px;fill:#444}\n"
                                  ".complete{fill:#1a7f37}\n"
                                  ".incomplete{fill:#c1121f}\n"
                                  ".loose-steps{fill:#b35c00}\n") +
                          svg::kPanelStyle +
                          ".history{fill:none;stroke:#1f5fa8;stroke-width:1.6;stroke-linejoin:round}\n"
                          ".hysteresis{fill:none;stroke:#c44100;stroke-width:1.4;stroke-linejoin:round}\n"
                          ".start{fill:#1a7f37}\n"
                          ".peak{fill:#d7191c}\n"
                          ".loose{fill:#ffffff;stroke:#e08a00;stroke-width:1.6}\n"
                          ".chart-source{font-weight:normal;font-size:11px;fill:#555}\n"
                          ".convention{font-size:12px;fill:#333}\n"
                          ".note{font-size:13px;fill:#666;font-style:italic;paint-order:stroke;stroke:#fcfcfc;"
                          "stroke-width:4px}\n"
                          ".section-note{font-size:13px;fill:#666;font-style:italic}\n");
  }
};

std::string tspan(const char* cls, const std::string& markup) {
  return std::string("<tspan class=\"") + cls + "\">" + markup + "</tspan>";
}

// What a position is, for the heading of its chart: "roof displacement,
// floor 3, dof 1", "base shear, floor 0", "vertical reaction, floor 0".
// The roof is the highest floor recorded (that of the hysteresis).
std::string positionTitle(const Recorder& r, const Hysteresis& h) {
  const std::string where = svg::fit(positionLabel(r.position.get()), 34);
  const std::string dof = ", dof " + std::to_string(r.dof);
  int32_t floor = 0;
  switch (r.quantity) {
    case Quantity::Disp: {
      const bool roof = h.displacement && h.floor > 0 && positionFloor(r.position.get(), floor) && floor == h.floor;
      return (roof ? "roof displacement, " : "displacement, ") + where + dof;
    }
    case Quantity::Vel: return "velocity, " + where + dof;
    case Quantity::Accel: return "acceleration, " + where + dof;
    case Quantity::Reaction:
      if (baseReaction(r, 1)) return "base shear, " + where;
      if (baseReaction(r, 2)) return "vertical reaction, " + where;
      return "reaction, " + where + dof;
  }
  return where + dof;
}

// The sign a history is drawn with: the base shear V is minus the sum of
// the base reactions in dof 1, positive when the roof moves the positive way.
double drawnSign(const Recorder& r) { return baseReaction(r, 1) ? -1.0 : 1.0; }

// Where a step is, for a label: "step 12", or in a time-history event
// "3.25 s (step 13)", the time rounded to the record's length.
std::string stepAt(const EventResult& e, std::size_t step, const Manifest& m) {
  if (!e.transient()) return "step " + std::to_string(step);
  const double length = e.timeOf(std::max<std::size_t>(e.expectedSteps(), step));
  return svg::labelValue(e.timeOf(step), length) + " " + m.timeUnit + " (step " + std::to_string(step) + ")";
}

// The step axis of a history, or the time axis of a time-history event:
// points at the end of each step, the axis over every expected step.
void stepAxis(Chart& c, const EventResult& e, std::size_t points, const Manifest& m) {
  c.xLabel = e.transient() ? svg::escape("time (" + m.timeUnit + ")") : "step";
  for (std::size_t i = 0; i < points; ++i) c.x.push_back(e.timeOf(i + 1));
  c.xAxis = svg::roundAxis(0.0, e.timeOf(std::max<std::size_t>({points, e.expectedSteps(), 1})), 6);
}

// The chart of one position: its history against the step, the loose steps hollow.
Chart historyChart(const ResponseResult& r, const PositionResult& p, const EventResult& e, const Hysteresis& h,
                   const Manifest& m) {
  const Recorder& rec = *p.recorder;
  const double sign = drawnSign(rec);
  Chart c;
  c.cls = "history";
  const std::string title = positionTitle(rec, h);
  c.heading =
      svg::escape(title) + tspan("chart-source", svg::escape(svg::fit("  " + r.type + ": " + r.loadName,
                                                                      std::max<std::size_t>(12, 70 - title.size()))));
  const double scale = p.magnitude;
  const std::string units = " " + p.units;
  const Extremes& x = p.extremes;
  std::string detail;
  if (x.peak.any)
    detail = "peak " + svg::labelValue(sign * x.peak.value, scale) + units + " at " + stepAt(e, x.peak.step, m) +
             ", final " + svg::labelValue(sign * p.history.back(), scale) + units;
  else if (!p.history.empty())
    detail = "no step in balance, final " + svg::labelValue(sign * p.history.back(), scale) + units;
  c.detail = svg::escape(detail);
  // The status line: the loose steps of this history, the rows missing.
  c.statusLine = true;
  if (p.looseRows > 0) {
    std::string text = svg::plural(p.looseRows, "loose step", "loose steps");
    if (x.peakLoose.any)
      text += ", largest " + svg::labelValue(sign * x.peakLoose.value, scale) + units + " at step " +
              std::to_string(x.peakLoose.step);
    c.status = tspan("loose-steps", svg::escape(text));
  }
  if (!p.complete) {
    c.status += (c.status.empty() ? "" : "; ") +
                tspan("incomplete", svg::escape(p.found ? std::to_string(p.rows()) + " of " +
                                                              std::to_string(e.expectedSteps()) + " rows"
                                                        : std::string("file missing")));
  }
  stepAxis(c, e, p.history.size(), m);
  c.pathAt = e.loadPath();
  c.yLabel = quantityLabel(rec, m);
  double lo = 0.0, hi = 0.0;
  for (std::size_t i = 0; i < p.history.size(); ++i) {
    const double v = svg::clamped(sign * p.history[i]);
    c.y.push_back(v);
    c.loose.push_back(e.looseStep(i + 1));
    lo = i == 0 ? v : std::min(lo, v);
    hi = i == 0 ? v : std::max(hi, v);
  }
  c.peak = x.peak.any ? x.peak.step : 0;
  c.yAxis = svg::roundAxis(lo, hi, 5);
  if (!p.found)
    c.note = svg::escape("missing: " + svg::fit(p.file, 48, svg::Keep::End));
  else if (p.history.empty())
    c.note = "no rows recorded";
  return c;
}

std::string sectionNote(const Hysteresis& h) {
  std::string why;
  if (!h.reaction) why = "no base reaction (floor 0, dof 1)";
  if (!h.displacement) why += std::string(why.empty() ? "no" : " and no") + " floor displacement in dof 1";
  if (!why.empty()) return "No hysteresis chart: " + why + " recorded.";
  if (h.points() == 0) return "No hysteresis chart: no steps recorded.";
  return "";
}

// The base shear V against the roof displacement, the roof drift ratio
// along the top when the height is known.
Chart hysteresisChart(const Hysteresis& h, const EventResult& e, const Manifest& m) {
  Chart c;
  c.cls = "hysteresis";
  c.zeroX = true;
  c.driftHeight = e.driftHeight;
  const std::string roof = "roof displacement, floor " + std::to_string(h.floor) + ", dof 1";
  c.heading = svg::escape("Hysteresis: base shear V against " + roof);
  std::string detail = svg::plural(h.points(), "step", "steps") + "; base shear: " + h.reaction->recorder->type +
                       " at " + positionLabel(h.reaction->recorder->position.get()) +
                       "; roof: " + h.displacement->recorder->type + " at " +
                       positionLabel(h.displacement->recorder->position.get());
  if (e.driftHeight > 0.0) detail += "; height " + svg::labelValue(e.driftHeight, e.driftHeight) + " " + m.lengthUnit;
  c.detail = svg::escape(svg::fit(detail, 150));
  c.xLabel = svg::escape(roof + " (" + m.lengthUnit + ")");
  c.yLabel = svg::escape("base shear V (" + m.forceUnit + ")");
  const double sign = drawnSign(*h.reaction->recorder);
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  for (std::size_t i = 0; i < h.points(); ++i) {
    const double x = svg::clamped(h.displacement->history[i]), y = svg::clamped(sign * h.reaction->history[i]);
    c.x.push_back(x);
    c.y.push_back(y);
    c.loose.push_back(e.looseStep(i + 1));
    xlo = i == 0 ? x : std::min(xlo, x);
    xhi = i == 0 ? x : std::max(xhi, x);
    ylo = i == 0 ? y : std::min(ylo, y);
    yhi = i == 0 ? y : std::max(yhi, y);
  }
  c.xAxis = svg::roundAxis(xlo, xhi, 8);
  c.yAxis = svg::roundAxis(ylo, yhi, 6);
  return c;
}

// The state of an event in its heading, as markup: a green "complete"; an
// amber count of the loose steps when every step is in; a red
// "incomplete: ..." (and the loose count) otherwise.
std::string eventStatus(const EventResult& e) {
  if (e.recorders() == 0) return tspan("incomplete", "no recorders");
  if (e.complete) return tspan("complete", "complete");
  // Every row in but the event incomplete: it has a step log.
  const std::size_t loose = e.log.count(StepHow::Loose);
  const std::size_t expected = e.expectedSteps();
  const std::size_t converged = e.log.steps.size() - e.log.count(StepHow::Failed);
  std::string missing;
  if (!e.rowsComplete)
    missing = "incomplete: " + std::to_string(e.steps) + " of " + std::to_string(expected) + " steps";
  else if (!e.log.found)
    missing = "incomplete: no step log";
  else if (converged < expected || loose == 0)
    missing = "incomplete: " + std::to_string(converged) + " of " + std::to_string(expected) + " steps in the step log";
  std::string status = missing.empty() ? "" : tspan("incomplete", svg::escape(missing));
  if (loose > 0)
    status += (status.empty() ? "" : "; ") + tspan("loose-steps", svg::plural(loose, "loose step", "loose steps"));
  return status;
}

// The line under the heading: recorders, steps and how they converged.
std::string eventDetail(const EventResult& e) {
  std::string markup = svg::escape(svg::plural(e.recorders(), "recorder", "recorders") + " in " +
                                   svg::plural(e.responses.size(), "response", "responses") + "; " +
                                   svg::plural(e.expectedSteps(), "step", "steps") + " expected");
  if (!e.hasLog()) return markup;
  if (!e.log.found)
    return markup + "; " +
           tspan("incomplete", svg::escape("step log missing: " + svg::fit(e.logFile, 50, svg::Keep::End)));
  const StepLog& log = e.log;
  std::string text = "; gravity " +
                     std::string(!log.gravityLogged               ? "not logged"
                                 : log.gravity == StepHow::First  ? "on the first try"
                                 : log.gravity == StepHow::Ladder ? "on the ladder"
                                                                  : "failed") +
                     "; steps: " + std::to_string(log.count(StepHow::First)) + " first try, " +
                     std::to_string(log.count(StepHow::Ladder)) + " ladder, " +
                     std::to_string(log.count(StepHow::Loose)) + " loose, " +
                     std::to_string(log.count(StepHow::Failed)) + " failed";
  markup += svg::escape(text);
  if (!log.ended) markup += "; " + tspan("incomplete", "the script stopped before its end");
  return markup;
}

// A history of a time-history event against time over the whole width:
// values at times x, the peak (1-based point, 0 none) marked, loose
// points hollow.
Chart timeChart(const std::string& heading, const std::string& yLabel, const std::vector<double>& x,
                const std::vector<double>& y, std::size_t peak, const EventResult& e, const Manifest& m) {
  Chart c;
  c.cls = "history";
  c.heading = svg::escape(heading);
  c.xLabel = svg::escape("time (" + m.timeUnit + ")");
  c.yLabel = yLabel;
  double lo = 0.0, hi = 0.0, end = e.timeOf(e.expectedSteps());
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    c.x.push_back(x[i]);
    c.y.push_back(svg::clamped(y[i]));
    lo = i == 0 ? c.y[i] : std::min(lo, c.y[i]);
    hi = i == 0 ? c.y[i] : std::max(hi, c.y[i]);
    end = std::max(end, x[i]);
  }
  c.peak = peak <= c.x.size() ? peak : 0;
  c.xAxis = svg::roundAxis(0.0, end, 10);
  c.yAxis = svg::roundAxis(lo, hi, 5);
  if (c.x.empty()) c.note = "no rows recorded";
  return c;
}

// The history of a position against time, its loose steps hollow.
Chart positionTimeChart(const std::string& heading, const PositionResult& p, double sign, const std::string& yLabel,
                        const EventResult& e, const Manifest& m) {
  std::vector<double> x, y;
  for (std::size_t i = 0; i < p.history.size(); ++i) {
    x.push_back(e.timeOf(i + 1));
    y.push_back(sign * p.history[i]);
  }
  const Peak& peak = p.extremes.peak;
  Chart c = timeChart(heading, yLabel, x, y, peak.any ? peak.step : 0, e, m);
  for (std::size_t i = 0; i < p.history.size(); ++i) c.loose.push_back(e.looseStep(i + 1));
  const double scale = p.magnitude;
  if (peak.any)
    c.detail =
        svg::escape("peak " + svg::labelValue(sign * peak.value, scale) + " " + p.units + " at " +
                    stepAt(e, peak.step, m) + ", final " + svg::labelValue(sign * p.history.back(), scale) + " " +
                    p.units + "; " + p.recorder->type + " at " + positionLabel(p.recorder->position.get()));
  return c;
}

// The ground motion of a record in g against time.
Chart groundChart(const TimeHistoryResult::GroundRecord& record, const EventResult& e, const Manifest& m) {
  const GroundMotion& g = *record.motion;
  const std::vector<double>& y = record.g;
  std::vector<double> x;
  for (std::size_t i = 0; i < y.size(); ++i) x.push_back(static_cast<double>(i) * g.dT);
  const Peak& peak = record.peak;
  Chart c = timeChart("Ground motion \"" + svg::fit(g.series, 40) + "\", dof " + std::to_string(g.dof),
                      "acceleration (g)", x, y, peak.any ? peak.step : 0, e, m);
  if (peak.any)
    c.detail = svg::escape(
        "peak " + svg::labelValue(peak.value, peak.value) + " g at " + svg::labelValue(x[peak.step - 1], x.back()) +
        " " + m.timeUnit + "; " + svg::plural(g.accelerations.size(), "point", "points") + " at dT " +
        svg::labelValue(g.dT, g.dT) + " " + m.timeUnit + ", factor " + svg::labelValue(g.factor, g.factor));
  return c;
}

// A profile over the height: x per floor (or per story, drawn from its
// lower to its upper floor), the floors along y.
Chart profileChart(const std::string& heading, const std::string& xLabel) {
  Chart c;
  c.cls = "hysteresis";
  c.heading = svg::escape(heading);
  c.xLabel = xLabel;
  c.yLabel = "floor";
  c.markers = true;
  return c;
}

// The axes of a profile: its values from 0, its floors (0 to 1 without any).
void profileAxes(Chart& c) {
  double hi = 0.0;
  for (double v : c.x) hi = std::max(hi, v);
  c.xAxis = svg::roundAxis(0.0, hi, 5);
  double floorLo = c.y.empty() ? 0.0 : c.y.front(), floorHi = c.y.empty() ? 1.0 : c.y.front();
  for (double f : c.y) {
    floorLo = std::min(floorLo, f);
    floorHi = std::max(floorHi, f);
  }
  if (floorHi <= floorLo) floorHi = floorLo + 1.0;
  c.yAxis = svg::roundAxis(floorLo, floorHi, static_cast<int>(std::min(10.0, std::max(1.0, floorHi - floorLo))));
}

// The peak interstory drift ratio of each story, in %, over the height.
Chart driftProfile(const EventResult& e, const Manifest& m) {
  const TimeHistoryResult& th = e.timeHistory;
  Chart c = profileChart("Peak interstory drift ratio per story", "peak drift ratio (%)");
  std::string detail;
  for (const StoryDrift& s : th.stories) {
    if (!s.peak.any) continue;
    const double percent = std::fabs(s.peak.value) * 100.0;
    for (int32_t floor : {s.lowerFloor, s.upperFloor}) {
      c.x.push_back(percent);
      c.y.push_back(floor);
    }
    detail += (detail.empty() ? "" : "; ") + std::string("story ") + std::to_string(s.story) + " " +
              svg::labelValue(s.peak.value * 100.0, s.peak.value * 100.0) + " % at " +
              svg::labelValue(e.timeOf(s.peak.step), e.timeOf(e.expectedSteps())) + " " + m.timeUnit;
  }
  c.detail = svg::escape(svg::fit(detail, 80));
  profileAxes(c);
  if (!th.heightsKnown)
    c.note = "no story heights: no SAM document given";
  else if (c.x.empty())
    c.note = "no story between two floors recorded in dof 1";
  return c;
}

// The peak absolute acceleration of each floor, in g, over the height.
Chart accelerationProfile(const EventResult& e) {
  const TimeHistoryResult& th = e.timeHistory;
  Chart c = profileChart("Peak absolute floor acceleration", "peak acceleration (g)");
  std::string detail;
  for (const FloorAcceleration& f : th.floors) {
    if (!f.peak.any) continue;
    const double g = f.peak.value / e.event->g;
    c.x.push_back(std::fabs(g));
    c.y.push_back(f.floor);
    detail += (detail.empty() ? "" : "; ") + std::string("floor ") + std::to_string(f.floor) + " " +
              svg::labelValue(g, g) + " g" + (f.position ? "" : " (record)");
  }
  c.detail = svg::escape(svg::fit(detail, 80));
  profileAxes(c);
  if (c.x.empty()) c.note = "no floor acceleration recorded in dof 1";
  return c;
}

// The periods and damping of a time-history event, as markup.
std::string periodsLine(const EventResult& e, const Manifest& m) {
  const TimeHistoryResult& th = e.timeHistory;
  const ManifestEvent& event = *e.event;
  std::string markup;
  if (th.periodsFile.empty()) {
    markup = "no periods file named";
  } else if (!th.periodsFound) {
    markup = tspan("incomplete", svg::escape("periods file missing: " + svg::fit(th.periodsFile, 50, svg::Keep::End)));
  } else {
    std::string text = "periods:";
    for (std::size_t i = 0; i < th.periods.size() && i < 6; ++i)
      text += (i ? ", T" : " T") + std::to_string(i + 1) + " " + svg::labelValue(th.periods[i], th.periods[i]) + " " +
              m.timeUnit;
    if (th.periods.size() > 6) text += ", ...";
    if (th.periods.empty()) text += " none";
    markup = svg::escape(text);
  }
  std::string damping;
  if (event.dampingRatio >= 0.0) {
    damping = "; damping " + svg::labelValue(event.dampingRatio * 100.0, event.dampingRatio * 100.0) + " %";
    for (std::size_t i = 0; i < event.dampingModes.size(); ++i)
      damping += (i == 0                               ? " at modes "
                  : i + 1 == event.dampingModes.size() ? " and "
                                                       : ", ") +
                 std::to_string(event.dampingModes[i]);
  }
  return markup + svg::escape(damping + "; record step " + svg::labelValue(event.dt, event.dt) + " " + m.timeUnit);
}

// The charts of a time-history event before those of its positions: the
// roof displacement, the base shear and the ground motion against time,
// the profiles of peak drift and peak floor acceleration over the height.
void drawTimeHistory(Page& page, const EventResult& e, const Hysteresis& h, const Manifest& m) {
  const double width = kPageWidth - 2 * kMargin;
  const auto wide = [&](const Chart& c) {
    page.chart(c, kMargin, page.y, width, kTimeChartHeight);
    page.y += kTimeChartHeight + kRowGap;
  };
  if (h.displacement)
    wide(positionTimeChart("Roof displacement, floor " + std::to_string(h.floor) + ", dof 1, against time",
                           *h.displacement, 1.0, "roof displacement (" + svg::escape(m.lengthUnit) + ")", e, m));
  if (h.reaction)
    wide(positionTimeChart("Base shear V against time", *h.reaction, -1.0,
                           "base shear V (" + svg::escape(m.forceUnit) + ")", e, m));
  for (const TimeHistoryResult::GroundRecord& g : e.timeHistory.groundRecords) wide(groundChart(g, e, m));
  page.chart(driftProfile(e, m), kMargin, page.y, kCellWidth, kProfileHeight);
  page.chart(accelerationProfile(e), kMargin + kCellWidth + kColumnGap, page.y, kCellWidth, kProfileHeight);
  page.y += kProfileHeight + kRowGap;
}

void drawEvent(Page& page, const EventResult& e, const Manifest& m) {
  page.y += 14;
  page.doc.text(
      kMargin, page.y + 18, "event-title",
      svg::escape("Event " + svg::fit(e.event->name, 60) + " (index " + std::to_string(e.event->index) + "): ") +
          eventStatus(e));
  page.doc.text(kMargin, page.y + 36, "event-detail", eventDetail(e));
  page.y += 50;
  if (e.transient()) {
    page.doc.text(kMargin, page.y + 4, "event-detail", periodsLine(e, m));
    page.y += 20;
    drawTimeHistory(page, e, e.hysteresis, m);
  }

  const Hysteresis& h = e.hysteresis;
  const std::string note = sectionNote(h);
  if (note.empty()) {
    page.chart(hysteresisChart(h, e, m), kMargin, page.y, kPageWidth - 2 * kMargin, kHysteresisHeight);
    page.y += kHysteresisHeight;
  } else {
    page.doc.text(kMargin, page.y + 16, "section-note", svg::escape(note));
    page.y += 24;
  }
  // How to read the charts: the sign of the base shear, the hollow markers.
  bool baseShear = false;
  for (const ResponseResult& r : e.responses)
    for (const PositionResult& p : r.positions) baseShear = baseShear || baseReaction(*p.recorder, 1);
  std::string legend;
  if (baseShear) legend = "V = \u2212\u03a3 base reactions, dof 1: positive when the roof moves the positive way.";
  if (e.log.count(StepHow::Loose) > 0)
    legend += (legend.empty() ? "" : " ") +
              std::string("Hollow markers: steps accepted on the loose test, possibly out of balance.");
  if (!legend.empty()) {
    page.doc.text(kMargin, page.y + 8, "convention", svg::escape(legend));
    page.y += 14;
  }
  page.y += note.empty() ? kRowGap : 6;

  std::size_t cell = 0;
  for (const ResponseResult& r : e.responses) {
    for (const PositionResult& p : r.positions) {
      const double left = kMargin + static_cast<double>(cell % 2) * (kCellWidth + kColumnGap);
      page.chart(historyChart(r, p, e, h, m), left, page.y, kCellWidth, kCellHeight);
      if (++cell % 2 == 0) page.y += kCellHeight + kRowGap;
    }
  }
  if (cell % 2 == 1) page.y += kCellHeight + kRowGap;
}

}  // namespace

std::string drawResults(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory) {
  Page page;
  page.doc.text(kMargin, 34, "title", svg::escape("Recorder results: " + svg::fit(manifestPath, 70, svg::Keep::End)));
  page.doc.text(kMargin, 56, "subtitle",
                svg::escape("run directory " + svg::fit(runDirectory, 60, svg::Keep::End) + "; " +
                            svg::plural(results.events.size(), "event", "events")));
  page.y = 66;
  if (results.events.empty()) {
    page.doc.text(kMargin, page.y + 30, "section-note", "The manifest lists no events.");
    page.y += 44;
  }
  for (const EventResult& e : results.events) drawEvent(page, e, manifest);
  return page.finish();
}
