#include "Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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
// Values beyond this are drawn at it: the axis arithmetic stays finite.
constexpr double kClamp = 1e300;
// Ranges narrower than this are drawn as flat.
constexpr double kTiny = 1e-280;

// Pixel values with at most two decimals.
void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0.0;
  v = std::max(-1e12, std::min(1e12, v));
  long long hundredths = std::llround(v * 100.0);
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  out += std::to_string(hundredths / 100);
  const int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
}

std::string number(double v) {
  std::string s;
  appendNumber(s, v);
  return s;
}

double clamped(double v) { return std::isfinite(v) ? std::max(-kClamp, std::min(kClamp, v)) : 0.0; }

std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0u) != 0x80u;
  return n;
}

/// text cut to at most limit characters, the cut marked with an ellipsis;
/// fromEnd keeps the end (of a path) rather than the start.
std::string fit(const std::string& text, std::size_t limit, bool fromEnd = false) {
  const std::size_t n = characters(text);
  if (n <= limit) return text;
  const std::size_t keep = limit - 1;
  std::size_t seen = 0;
  if (!fromEnd) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && seen++ == keep) return text.substr(0, i) + "\u2026";
    return text;
  }
  for (std::size_t i = text.size(); i-- > 0;)
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && ++seen == keep) return "\u2026" + text.substr(i);
  return text;
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// An exponent without "+" and leading zeros: "1e300", "5e-281".
std::string plainExponent(std::string text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::size_t digitsAt = e + 1;
  if (text[digitsAt] == '+')
    text.erase(digitsAt, 1);
  else if (text[digitsAt] == '-')
    ++digitsAt;
  while (digitsAt + 1 < text.size() && text[digitsAt] == '0') text.erase(digitsAt, 1);
  return text;
}

// Decimals with trailing zeros (and a bare point) dropped: 0.25, 600.
std::string trimmedDecimals(std::string text) {
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string tickText(double v, const Axis& axis) {
  if (std::fabs(v) < axis.step * 1e-9) return "0";
  const double magnitude = std::max(std::fabs(axis.lo), std::fabs(axis.hi));
  const int power = static_cast<int>(std::floor(std::log10(axis.step) + 1e-9));
  char text[48];
  if (magnitude < 1e15 && axis.step >= 1e-6) {
    // Plain decimals, as many as the step needs: 0.25, 600, 1000000.0002.
    std::snprintf(text, sizeof text, "%.*f", std::max(0, -power), v);
    return trimmedDecimals(text);
  }
  // Beyond: as many significant digits as tell the ticks apart.
  const int digits = std::max(1, std::min(15, static_cast<int>(std::ceil(std::log10(magnitude))) - power + 1));
  std::snprintf(text, sizeof text, "%.*g", digits, v);
  return plainExponent(text);
}

// Units as markup: "in/s^2" with a superscript two.
std::string unitsMarkup(const std::string& units) {
  std::string markup = xmlEscape(units);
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
  Axis xAxis, yAxis;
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

struct PlotArea;

class Page {
 public:
  double y = 0.0;  // top of the next section

  void text(double x, double atY, const std::string& cls, const std::string& markup, const char* anchor = nullptr) {
    body_ += "<text class=\"" + cls + "\" x=\"" + number(x) + "\" y=\"" + number(atY) + "\"";
    if (anchor) body_ += std::string(" text-anchor=\"") + anchor + "\"";
    body_ += ">" + markup + "</text>\n";
  }

  void chart(const Chart& c, double left, double top, double width, double height);
  std::string finish() const;

 private:
  void axes(const Chart& c, const PlotArea& area, double left);
  void driftAxis(const Chart& c, const PlotArea& area);
  void pathAxis(const Chart& c, const PlotArea& area);
  void data(const Chart& c, const PlotArea& area);

  std::string body_;
};

// The plot area of a chart and the pixel positions of values on its axes.
// Ticks lie on the axes, which are finite; data values are clamped first.
struct PlotArea {
  double left, top, width, height;
  Axis x, y;
  double bottom() const { return top + height; }
  double px(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * width; }
  double py(double v) const { return bottom() - (v - y.lo) / (y.hi - y.lo) * height; }
  double dataX(double v) const { return px(clamped(v)); }
  double dataY(double v) const { return py(clamped(v)); }
};

void Page::chart(const Chart& c, double left, double top, double width, double height) {
  // A status line and a drift axis along the top take room.
  const double head = 44 + (c.statusLine ? 14 : 0) + (c.driftHeight > 0.0 || !c.pathAt.empty() ? 34 : 0);
  const PlotArea area{left + 76, top + head, width - 76 - 14, height - head - 50, c.xAxis, c.yAxis};
  body_ += "<g class=\"chart\">\n";
  text(left, top + 14, "chart-heading", c.heading);
  text(left, top + 31, "chart-detail", c.detail);
  if (!c.status.empty()) text(left, top + 45, "chart-detail", c.status);
  body_ += "<rect class=\"plot\" x=\"" + number(area.left) + "\" y=\"" + number(area.top) + "\" width=\"" +
           number(area.width) + "\" height=\"" + number(area.height) + "\"/>\n";
  axes(c, area, left);
  if (c.driftHeight > 0.0) driftAxis(c, area);
  if (!c.pathAt.empty()) pathAxis(c, area);
  if (!c.x.empty()) data(c, area);
  if (!c.note.empty()) text(area.left + area.width / 2, area.top + area.height / 2, "note", c.note, "middle");
  body_ += "</g>\n";
}

// Grid, zero lines where the values span zero, ticks with their labels and
// the two axis labels.
void Page::axes(const Chart& c, const PlotArea& a, double left) {
  std::string grid, ticks, labels;
  const long long xFirst = std::llround(a.x.lo / a.x.step), xLast = std::llround(a.x.hi / a.x.step);
  for (long long k = xFirst; k <= xLast; ++k) {
    const double v = static_cast<double>(k) * a.x.step, x = a.px(v);
    grid += "M" + number(x) + " " + number(a.top) + "V" + number(a.bottom());
    ticks += "M" + number(x) + " " + number(a.bottom()) + "v5";
    labels += "<text class=\"tick\" x=\"" + number(x) + "\" y=\"" + number(a.bottom() + 17) +
              "\" text-anchor=\"middle\">" + tickText(v, a.x) + "</text>\n";
  }
  const long long yFirst = std::llround(a.y.lo / a.y.step), yLast = std::llround(a.y.hi / a.y.step);
  for (long long k = yFirst; k <= yLast; ++k) {
    const double v = static_cast<double>(k) * a.y.step, ty = a.py(v);
    grid += "M" + number(a.left) + " " + number(ty) + "H" + number(a.left + a.width);
    ticks += "M" + number(a.left) + " " + number(ty) + "h-5";
    labels += "<text class=\"tick\" x=\"" + number(a.left - 8) + "\" y=\"" + number(ty + 4) +
              "\" text-anchor=\"end\">" + tickText(v, a.y) + "</text>\n";
  }
  body_ += "<path class=\"grid\" d=\"" + grid + "\"/>\n";
  // An empty chart shows its note only.
  std::string zero;
  if (!c.x.empty() && a.y.lo < 0.0 && a.y.hi > 0.0)
    zero += "M" + number(a.left) + " " + number(a.py(0.0)) + "H" + number(a.left + a.width);
  if (!c.x.empty() && c.zeroX && a.x.lo < 0.0 && a.x.hi > 0.0)
    zero += "M" + number(a.px(0.0)) + " " + number(a.top) + "V" + number(a.bottom());
  if (!zero.empty()) body_ += "<path class=\"zero\" d=\"" + zero + "\"/>\n";
  body_ += "<path class=\"ticks\" d=\"" + ticks + "\"/>\n" + labels;
  text(a.left + a.width / 2, a.bottom() + 38, "axis", c.xLabel, "middle");
  const std::string cx = number(left + 14), cy = number(a.top + a.height / 2);
  body_ += "<text class=\"axis\" x=\"" + cx + "\" y=\"" + cy + "\" text-anchor=\"middle\" transform=\"rotate(-90 " +
           cx + " " + cy + ")\">" + c.yLabel + "</text>\n";
}

// The second x axis of a history along the top: the path's value at the
// step of each tick of the step axis.
void Page::pathAxis(const Chart& c, const PlotArea& a) {
  double scale = 0.0;
  for (double v : c.pathAt) scale = std::max(scale, std::fabs(v));
  std::string ticks, labels;
  const long long first = std::llround(a.x.lo / a.x.step), last = std::llround(a.x.hi / a.x.step);
  for (long long k = first; k <= last; ++k) {
    const long long step = std::llround(static_cast<double>(k) * a.x.step);
    if (step < 0 || static_cast<std::size_t>(step) >= c.pathAt.size()) continue;
    const double x = a.px(static_cast<double>(step));
    ticks += "M" + number(x) + " " + number(a.top) + "v-5";
    labels += "<text class=\"tick\" x=\"" + number(x) + "\" y=\"" + number(a.top - 8) + "\" text-anchor=\"middle\">" +
              xmlEscape(labelValue(c.pathAt[static_cast<std::size_t>(step)], scale)) + "</text>\n";
  }
  if (!ticks.empty()) body_ += "<path class=\"ticks\" d=\"" + ticks + "\"/>\n" + labels;
  text(a.left + a.width / 2, a.top - 24, "axis", "path value", "middle");
}

// The second x axis along the top: round drift ratios in % where they fall
// on the displacement axis.
void Page::driftAxis(const Chart& c, const PlotArea& a) {
  const double h = c.driftHeight;
  const Axis drift = roundAxis(a.x.lo / h * 100.0, a.x.hi / h * 100.0, 8);
  std::string ticks, labels;
  const long long first = std::llround(drift.lo / drift.step), last = std::llround(drift.hi / drift.step);
  for (long long k = first; k <= last; ++k) {
    const double v = static_cast<double>(k) * drift.step, at = v / 100.0 * h;
    const double slack = (a.x.hi - a.x.lo) * 1e-9;
    if (at < a.x.lo - slack || at > a.x.hi + slack) continue;
    const double x = a.px(at);
    ticks += "M" + number(x) + " " + number(a.top) + "v-5";
    labels += "<text class=\"tick\" x=\"" + number(x) + "\" y=\"" + number(a.top - 8) + "\" text-anchor=\"middle\">" +
              tickText(v, drift) + "</text>\n";
  }
  if (!ticks.empty()) body_ += "<path class=\"ticks\" d=\"" + ticks + "\"/>\n" + labels;
  text(a.left + a.width / 2, a.top - 24, "axis", "roof drift ratio (%)", "middle");
}

// The data line, its first point (a single point would show nothing else),
// the peak and, hollow, the points accepted on the loose test.
void Page::data(const Chart& c, const PlotArea& a) {
  std::string d;
  d.reserve(c.x.size() * 16);
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    d += i == 0 ? 'M' : 'L';
    appendNumber(d, a.dataX(c.x[i]));
    d += ' ';
    appendNumber(d, a.dataY(c.y[i]));
  }
  body_ += "<path class=\"" + c.cls + "\" data-points=\"" + std::to_string(c.x.size()) + "\" d=\"" + d + "\"/>\n";
  body_ += "<circle class=\"start\" cx=\"" + number(a.dataX(c.x[0])) + "\" cy=\"" + number(a.dataY(c.y[0])) +
           "\" r=\"2.5\"/>\n";
  if (c.peak > 0) {
    body_ += "<circle class=\"peak\" cx=\"" + number(a.dataX(c.x[c.peak - 1])) + "\" cy=\"" +
             number(a.dataY(c.y[c.peak - 1])) + "\" r=\"3.5\"/>\n";
  }
  for (std::size_t i = 1; c.markers && i < c.x.size(); ++i)
    body_ += "<circle class=\"start\" cx=\"" + number(a.dataX(c.x[i])) + "\" cy=\"" + number(a.dataY(c.y[i])) +
             "\" r=\"2.5\"/>\n";
  for (std::size_t i = 0; i < c.x.size() && i < c.loose.size(); ++i) {
    if (c.loose[i])
      body_ += "<circle class=\"loose\" cx=\"" + number(a.dataX(c.x[i])) + "\" cy=\"" + number(a.dataY(c.y[i])) +
               "\" r=\"3.5\"/>\n";
  }
}

std::string Page::finish() const {
  const double height = std::max(200.0, y + kMargin);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kPageWidth) + "\" height=\"" + number(height) +
         "\" viewBox=\"0 0 " + number(kPageWidth) + " " + number(height) + "\" font-family=\"sans-serif\">\n";
  svg +=
      "<style>\n"
      ".title{font-size:18px;font-weight:bold}\n"
      ".subtitle{font-size:13px;fill:#444}\n"
      ".event-title{font-size:16px;font-weight:bold}\n"
      ".event-detail{font-size:12px;fill:#444}\n"
      ".complete{fill:#1a7f37}\n"
      ".incomplete{fill:#c1121f}\n"
      ".loose-steps{fill:#b35c00}\n"
      ".chart-heading{font-size:13px;font-weight:bold}\n"
      ".chart-detail{font-size:11px;fill:#444}\n"
      ".plot{fill:#fcfcfc;stroke:#888;stroke-width:1}\n"
      ".grid{fill:none;stroke:#e6e6e6;stroke-width:1}\n"
      ".zero{fill:none;stroke:#777;stroke-width:1;stroke-dasharray:4 3}\n"
      ".ticks{fill:none;stroke:#444;stroke-width:1}\n"
      ".tick{font-size:11px;fill:#333}\n"
      ".axis{font-size:12px;fill:#222}\n"
      ".history{fill:none;stroke:#1f5fa8;stroke-width:1.6;stroke-linejoin:round}\n"
      ".hysteresis{fill:none;stroke:#c44100;stroke-width:1.4;stroke-linejoin:round}\n"
      ".start{fill:#1a7f37}\n"
      ".peak{fill:#d7191c}\n"
      ".loose{fill:#ffffff;stroke:#e08a00;stroke-width:1.6}\n"
      ".chart-source{font-weight:normal;font-size:11px;fill:#555}\n"
      ".convention{font-size:12px;fill:#333}\n"
      ".note{font-size:13px;fill:#666;font-style:italic;paint-order:stroke;stroke:#fcfcfc;stroke-width:4px}\n"
      ".section-note{font-size:13px;fill:#666;font-style:italic}\n"
      "</style>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += body_;
  svg += "</svg>\n";
  return svg;
}

}  // namespace

std::string labelValue(double v, double scale) {
  if (!std::isfinite(v)) v = 0.0;
  scale = std::max(std::isfinite(scale) ? std::fabs(scale) : 0.0, std::fabs(v));
  if (scale == 0.0) return "0";
  const int power = static_cast<int>(std::floor(std::log10(scale)));
  if (std::fabs(v) < 0.5 * std::pow(10.0, power - 3)) return "0";
  char text[48];
  if (power >= -4 && power < 6) {
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 3 - power), v);
    return trimmedDecimals(text);
  }
  const int own = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  std::snprintf(text, sizeof text, "%.*g", std::max(1, own - power + 4), v);
  return plainExponent(text);
}

namespace {

std::string tspan(const char* cls, const std::string& markup) {
  return std::string("<tspan class=\"") + cls + "\">" + markup + "</tspan>";
}

// What a position is, for the heading of its chart: "roof displacement,
// floor 3, dof 1", "base shear, floor 0", "vertical reaction, floor 0".
// The roof is the highest floor recorded (that of the hysteresis).
std::string positionTitle(const Recorder& r, const Hysteresis& h) {
  const std::string where = fit(positionLabel(r.position.get()), 34);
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
  return labelValue(e.timeOf(step), length) + " " + m.timeUnit + " (step " + std::to_string(step) + ")";
}

// The step axis of a history, or the time axis of a time-history event:
// points at the end of each step, the axis over every expected step.
void stepAxis(Chart& c, const EventResult& e, std::size_t points, const Manifest& m) {
  c.xLabel = e.transient() ? xmlEscape("time (" + m.timeUnit + ")") : "step";
  for (std::size_t i = 0; i < points; ++i) c.x.push_back(e.timeOf(i + 1));
  c.xAxis = roundAxis(0.0, e.timeOf(std::max<std::size_t>({points, e.expectedSteps(), 1})), 6);
}

// The chart of one position: its history against the step, the loose steps hollow.
Chart historyChart(const ResponseResult& r, const PositionResult& p, const EventResult& e, const Hysteresis& h,
                   const Manifest& m) {
  const Recorder& rec = *p.recorder;
  const double sign = drawnSign(rec);
  Chart c;
  c.cls = "history";
  const std::string title = positionTitle(rec, h);
  c.heading = xmlEscape(title) + tspan("chart-source", xmlEscape(fit("  " + r.type + ": " + r.loadName,
                                                                     std::max<std::size_t>(12, 70 - title.size()))));
  double scale = 0.0;
  for (double v : p.history) scale = std::max(scale, std::fabs(v));
  const std::string units = " " + p.units;
  const Extremes& x = p.extremes;
  std::string detail;
  if (x.peak.any)
    detail = "peak " + labelValue(sign * x.peak.value, scale) + units + " at " + stepAt(e, x.peak.step, m) +
             ", final " + labelValue(sign * p.history.back(), scale) + units;
  else if (!p.history.empty())
    detail = "no step in balance, final " + labelValue(sign * p.history.back(), scale) + units;
  c.detail = xmlEscape(detail);
  // The status line: the loose steps of this history, the rows missing.
  c.statusLine = true;
  std::size_t loose = 0;
  for (std::size_t i = 0; i < p.history.size(); ++i) loose += e.looseStep(i + 1);
  if (loose > 0) {
    std::string text = plural(loose, "loose step", "loose steps");
    if (x.peakLoose.any)
      text += ", largest " + labelValue(sign * x.peakLoose.value, scale) + units + " at step " +
              std::to_string(x.peakLoose.step);
    c.status = tspan("loose-steps", xmlEscape(text));
  }
  if (!p.complete) {
    c.status += (c.status.empty() ? "" : "; ") +
                tspan("incomplete", xmlEscape(p.found ? std::to_string(p.rows()) + " of " +
                                                            std::to_string(e.expectedSteps()) + " rows"
                                                      : std::string("file missing")));
  }
  stepAxis(c, e, p.history.size(), m);
  c.pathAt = e.loadPath();
  c.yLabel = quantityLabel(rec, m);
  double lo = 0.0, hi = 0.0;
  for (std::size_t i = 0; i < p.history.size(); ++i) {
    const double v = clamped(sign * p.history[i]);
    c.y.push_back(v);
    c.loose.push_back(e.looseStep(i + 1));
    lo = i == 0 ? v : std::min(lo, v);
    hi = i == 0 ? v : std::max(hi, v);
  }
  c.peak = x.peak.any ? x.peak.step : 0;
  c.yAxis = roundAxis(lo, hi, 5);
  if (!p.found)
    c.note = xmlEscape("missing: " + fit(p.file, 48, true));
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
  c.heading = xmlEscape("Hysteresis: base shear V against " + roof);
  std::string detail = plural(h.points(), "step", "steps") + "; base shear: " + h.reaction->recorder->type + " at " +
                       positionLabel(h.reaction->recorder->position.get()) +
                       "; roof: " + h.displacement->recorder->type + " at " +
                       positionLabel(h.displacement->recorder->position.get());
  if (e.driftHeight > 0.0) detail += "; height " + labelValue(e.driftHeight, e.driftHeight) + " " + m.lengthUnit;
  c.detail = xmlEscape(fit(detail, 150));
  c.xLabel = xmlEscape(roof + " (" + m.lengthUnit + ")");
  c.yLabel = xmlEscape("base shear V (" + m.forceUnit + ")");
  const double sign = drawnSign(*h.reaction->recorder);
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  for (std::size_t i = 0; i < h.points(); ++i) {
    const double x = clamped(h.displacement->history[i]), y = clamped(sign * h.reaction->history[i]);
    c.x.push_back(x);
    c.y.push_back(y);
    c.loose.push_back(e.looseStep(i + 1));
    xlo = i == 0 ? x : std::min(xlo, x);
    xhi = i == 0 ? x : std::max(xhi, x);
    ylo = i == 0 ? y : std::min(ylo, y);
    yhi = i == 0 ? y : std::max(yhi, y);
  }
  c.xAxis = roundAxis(xlo, xhi, 8);
  c.yAxis = roundAxis(ylo, yhi, 6);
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
  std::string status = missing.empty() ? "" : tspan("incomplete", xmlEscape(missing));
  if (loose > 0)
    status += (status.empty() ? "" : "; ") + tspan("loose-steps", plural(loose, "loose step", "loose steps"));
  return status;
}

// The line under the heading: recorders, steps and how they converged.
std::string eventDetail(const EventResult& e) {
  std::string markup = xmlEscape(plural(e.recorders(), "recorder", "recorders") + " in " +
                                 plural(e.responses.size(), "response", "responses") + "; " +
                                 plural(e.expectedSteps(), "step", "steps") + " expected");
  if (!e.hasLog()) return markup;
  if (!e.log.found)
    return markup + "; " + tspan("incomplete", xmlEscape("step log missing: " + fit(e.logFile, 50, true)));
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
  markup += xmlEscape(text);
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
  c.heading = xmlEscape(heading);
  c.xLabel = xmlEscape("time (" + m.timeUnit + ")");
  c.yLabel = yLabel;
  double lo = 0.0, hi = 0.0, end = e.timeOf(e.expectedSteps());
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    c.x.push_back(x[i]);
    c.y.push_back(clamped(y[i]));
    lo = i == 0 ? c.y[i] : std::min(lo, c.y[i]);
    hi = i == 0 ? c.y[i] : std::max(hi, c.y[i]);
    end = std::max(end, x[i]);
  }
  c.peak = peak <= c.x.size() ? peak : 0;
  c.xAxis = roundAxis(0.0, end, 10);
  c.yAxis = roundAxis(lo, hi, 5);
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
  double scale = 0.0;
  for (double v : p.history) scale = std::max(scale, std::fabs(v));
  if (peak.any)
    c.detail = xmlEscape("peak " + labelValue(sign * peak.value, scale) + " " + p.units + " at " +
                         stepAt(e, peak.step, m) + ", final " + labelValue(sign * p.history.back(), scale) + " " +
                         p.units + "; " + p.recorder->type + " at " + positionLabel(p.recorder->position.get()));
  return c;
}

// The ground motion of a record in g against time.
Chart groundChart(const GroundMotion& g, const EventResult& e, const Manifest& m) {
  std::vector<double> x, y;
  for (std::size_t i = 0; i < g.accelerations.size(); ++i) {
    x.push_back(static_cast<double>(i) * g.dT);
    y.push_back(g.accelerations[i] / e.event->g);
  }
  const Peak peak = peakOf(y);
  Chart c = timeChart("Ground motion \"" + fit(g.series, 40) + "\", dof " + std::to_string(g.dof), "acceleration (g)",
                      x, y, peak.any ? peak.step : 0, e, m);
  if (peak.any)
    c.detail =
        xmlEscape("peak " + labelValue(peak.value, peak.value) + " g at " + labelValue(x[peak.step - 1], x.back()) +
                  " " + m.timeUnit + "; " + plural(g.accelerations.size(), "point", "points") + " at dT " +
                  labelValue(g.dT, g.dT) + " " + m.timeUnit + ", factor " + labelValue(g.factor, g.factor));
  return c;
}

// A profile over the height: x per floor (or per story, drawn from its
// lower to its upper floor), the floors along y.
Chart profileChart(const std::string& heading, const std::string& xLabel) {
  Chart c;
  c.cls = "hysteresis";
  c.heading = xmlEscape(heading);
  c.xLabel = xLabel;
  c.yLabel = "floor";
  c.markers = true;
  return c;
}

// The axes of a profile: its values from 0, its floors (0 to 1 without any).
void profileAxes(Chart& c) {
  double hi = 0.0;
  for (double v : c.x) hi = std::max(hi, v);
  c.xAxis = roundAxis(0.0, hi, 5);
  double floorLo = c.y.empty() ? 0.0 : c.y.front(), floorHi = c.y.empty() ? 1.0 : c.y.front();
  for (double f : c.y) {
    floorLo = std::min(floorLo, f);
    floorHi = std::max(floorHi, f);
  }
  if (floorHi <= floorLo) floorHi = floorLo + 1.0;
  c.yAxis = roundAxis(floorLo, floorHi, static_cast<int>(std::min(10.0, std::max(1.0, floorHi - floorLo))));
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
              labelValue(s.peak.value * 100.0, s.peak.value * 100.0) + " % at " +
              labelValue(e.timeOf(s.peak.step), e.timeOf(e.expectedSteps())) + " " + m.timeUnit;
  }
  c.detail = xmlEscape(fit(detail, 80));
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
    detail += (detail.empty() ? "" : "; ") + std::string("floor ") + std::to_string(f.floor) + " " + labelValue(g, g) +
              " g" + (f.position ? "" : " (record)");
  }
  c.detail = xmlEscape(fit(detail, 80));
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
    markup = tspan("incomplete", xmlEscape("periods file missing: " + fit(th.periodsFile, 50, true)));
  } else {
    std::string text = "periods:";
    for (std::size_t i = 0; i < th.periods.size() && i < 6; ++i)
      text += (i ? ", T" : " T") + std::to_string(i + 1) + " " + labelValue(th.periods[i], th.periods[i]) + " " +
              m.timeUnit;
    if (th.periods.size() > 6) text += ", ...";
    if (th.periods.empty()) text += " none";
    markup = xmlEscape(text);
  }
  std::string damping;
  if (event.dampingRatio >= 0.0) {
    damping = "; damping " + labelValue(event.dampingRatio * 100.0, event.dampingRatio * 100.0) + " %";
    for (std::size_t i = 0; i < event.dampingModes.size(); ++i)
      damping += (i == 0                               ? " at modes "
                  : i + 1 == event.dampingModes.size() ? " and "
                                                       : ", ") +
                 std::to_string(event.dampingModes[i]);
  }
  return markup + xmlEscape(damping + "; record step " + labelValue(event.dt, event.dt) + " " + m.timeUnit);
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
                           *h.displacement, 1.0, "roof displacement (" + xmlEscape(m.lengthUnit) + ")", e, m));
  if (h.reaction)
    wide(positionTimeChart("Base shear V against time", *h.reaction, -1.0,
                           "base shear V (" + xmlEscape(m.forceUnit) + ")", e, m));
  for (const GroundMotion& g : e.event->groundMotion) wide(groundChart(g, e, m));
  page.chart(driftProfile(e, m), kMargin, page.y, kCellWidth, kProfileHeight);
  page.chart(accelerationProfile(e), kMargin + kCellWidth + kColumnGap, page.y, kCellWidth, kProfileHeight);
  page.y += kProfileHeight + kRowGap;
}

void drawEvent(Page& page, const EventResult& e, const Manifest& m) {
  page.y += 14;
  page.text(kMargin, page.y + 18, "event-title",
            xmlEscape("Event " + fit(e.event->name, 60) + " (index " + std::to_string(e.event->index) + "): ") +
                eventStatus(e));
  page.text(kMargin, page.y + 36, "event-detail", eventDetail(e));
  page.y += 50;
  if (e.transient()) {
    page.text(kMargin, page.y + 4, "event-detail", periodsLine(e, m));
    page.y += 20;
    drawTimeHistory(page, e, findHysteresis(e), m);
  }

  const Hysteresis h = findHysteresis(e);
  const std::string note = sectionNote(h);
  if (note.empty()) {
    page.chart(hysteresisChart(h, e, m), kMargin, page.y, kPageWidth - 2 * kMargin, kHysteresisHeight);
    page.y += kHysteresisHeight;
  } else {
    page.text(kMargin, page.y + 16, "section-note", xmlEscape(note));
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
    page.text(kMargin, page.y + 8, "convention", xmlEscape(legend));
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

Axis roundAxis(double lo, double hi, int ticks) {
  lo = clamped(lo);
  hi = clamped(hi);
  if (lo > hi) std::swap(lo, hi);
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  if (hi - lo <= magnitude * 1e-9 || hi - lo < kTiny) {
    // Flat: a tenth of the value either side, or one unit about zero.
    const double centre = lo / 2 + hi / 2;
    const double half = magnitude > 0.0 ? std::max(magnitude * 0.1, kTiny) : 1.0;
    lo = centre - half;
    hi = centre + half;
  }
  const double raw = (hi - lo) / std::max(1, ticks);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  Axis axis;
  axis.step = 10.0 * power;
  for (double f : {1.0, 2.0, 5.0}) {
    if (f * power >= raw) {
      axis.step = f * power;
      break;
    }
  }
  // Within a billionth of a step counts as on it: 0.3 / 0.1 is not above 3.
  axis.lo = std::floor(lo / axis.step + 1e-9) * axis.step;
  axis.hi = std::ceil(hi / axis.step - 1e-9) * axis.step;
  if (!(axis.hi > axis.lo)) axis.hi = axis.lo + axis.step;
  return axis;
}

std::string xmlEscape(const std::string& text) {
  // Bytes that are no well-formed UTF-8 are '?' already.
  const std::string valid = validUtf8(text);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const char c = valid[i];
    // U+FFFE and U+FFFF are well-formed UTF-8 but no characters XML allows.
    if (valid.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < valid.size() &&
        (valid[i + 2] == '\xBE' || valid[i + 2] == '\xBF')) {
      out += '?';
      i += 2;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
          out += '?';
        else
          out += c;
    }
  }
  return out;
}

std::string drawResults(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory) {
  Page page;
  page.text(kMargin, 34, "title", xmlEscape("Recorder results: " + fit(manifestPath, 70, true)));
  page.text(kMargin, 56, "subtitle",
            xmlEscape("run directory " + fit(runDirectory, 60, true) + "; " +
                      plural(results.events.size(), "event", "events")));
  page.y = 66;
  if (results.events.empty()) {
    page.text(kMargin, page.y + 30, "section-note", "The manifest lists no events.");
    page.y += 44;
  }
  for (const EventResult& e : results.events) drawEvent(page, e, manifest);
  return page.finish();
}
