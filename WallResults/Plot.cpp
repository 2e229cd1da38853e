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

/// A value for a label: six significant digits.
std::string valueText(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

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

std::string tickText(double v, const Axis& axis) {
  if (std::fabs(v) < axis.step * 1e-9) return "0";
  const double magnitude = std::max(std::fabs(axis.lo), std::fabs(axis.hi));
  const int power = static_cast<int>(std::floor(std::log10(axis.step) + 1e-9));
  char text[48];
  if (magnitude < 1e15 && axis.step >= 1e-6) {
    // Plain decimals, as many as the step needs, trailing zeros dropped: 0.25, 600, 1000000.0002.
    std::snprintf(text, sizeof text, "%.*f", std::max(0, -power), v);
    std::string out = text;
    if (out.find('.') != std::string::npos) {
      out.erase(out.find_last_not_of('0') + 1);
      if (out.back() == '.') out.pop_back();
    }
    return out;
  }
  // Beyond: as many significant digits as tell the ticks apart, exponents
  // without "+" and leading zeros ("1e300", "5e-281").
  const int digits = std::max(1, std::min(15, static_cast<int>(std::ceil(std::log10(magnitude))) - power + 1));
  std::snprintf(text, sizeof text, "%.*g", digits, v);
  std::string out = text;
  const std::size_t e = out.find('e');
  if (e != std::string::npos) {
    std::size_t digitsAt = e + 1;
    if (out[digitsAt] == '+')
      out.erase(digitsAt, 1);
    else if (out[digitsAt] == '-')
      ++digitsAt;
    while (digitsAt + 1 < out.size() && out[digitsAt] == '0') out.erase(digitsAt, 1);
  }
  return out;
}

// Axis labels as markup (already escaped): the quantity and its unit.
std::string quantityLabel(Quantity q, const Manifest& m) {
  switch (q) {
    case Quantity::Disp: return xmlEscape("displacement (" + m.lengthUnit + ")");
    case Quantity::Vel: return xmlEscape("velocity (" + m.lengthUnit + "/" + m.timeUnit + ")");
    case Quantity::Accel: return xmlEscape("acceleration (" + m.lengthUnit + "/" + m.timeUnit) + "&#178;)";
    case Quantity::Reaction: return xmlEscape("reaction (" + m.forceUnit + ")");
  }
  return "";
}

struct Chart {
  std::string cls;             // of the data path: "history" or "hysteresis"
  std::string heading;         // markup
  std::string detail;          // markup
  std::string xLabel, yLabel;  // markup
  std::string note;            // markup, drawn over the plot area when not empty
  std::vector<double> x, y;
  Axis xAxis, yAxis;
  bool zeroX = false;    // a zero line across x as well (the hysteresis)
  std::size_t peak = 0;  // 1-based point marked as the peak, 0: none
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
  const PlotArea area{left + 76, top + 44, width - 76 - 14, height - 44 - 50, c.xAxis, c.yAxis};
  body_ += "<g class=\"chart\">\n";
  text(left, top + 14, "chart-heading", c.heading);
  text(left, top + 31, "chart-detail", c.detail);
  body_ += "<rect class=\"plot\" x=\"" + number(area.left) + "\" y=\"" + number(area.top) + "\" width=\"" +
           number(area.width) + "\" height=\"" + number(area.height) + "\"/>\n";
  axes(c, area, left);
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

// The data line, its first point (a single point would show nothing else)
// and the peak.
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
      ".note{font-size:13px;fill:#666;font-style:italic;paint-order:stroke;stroke:#fcfcfc;stroke-width:4px}\n"
      ".section-note{font-size:13px;fill:#666;font-style:italic}\n"
      "</style>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += body_;
  svg += "</svg>\n";
  return svg;
}

// The chart of one position: its history against the step.
Chart historyChart(const ResponseResult& r, const PositionResult& p, std::size_t expected, const Manifest& m) {
  Chart c;
  c.cls = "history";
  c.heading = xmlEscape(fit(r.type + ": " + r.loadName, 62));
  std::string detail = fit(positionLabel(p.recorder->position.get()), 40) + ", dof " + std::to_string(p.recorder->dof);
  if (p.peak.any)
    detail += "; peak " + valueText(p.peak.value) + " at step " + std::to_string(p.peak.step) + ", final " +
              valueText(p.history.back());
  c.detail = xmlEscape(detail);
  if (!p.complete) {
    c.detail += "; <tspan class=\"incomplete\">" +
                xmlEscape(p.found ? std::to_string(p.rows()) + " of " + std::to_string(expected) + " rows"
                                  : std::string("file missing")) +
                "</tspan>";
  }
  c.xLabel = "step";
  c.yLabel = quantityLabel(p.recorder->quantity, m);
  double lo = 0.0, hi = 0.0;
  for (std::size_t i = 0; i < p.history.size(); ++i) {
    c.x.push_back(static_cast<double>(i + 1));
    c.y.push_back(p.history[i]);
    lo = i == 0 ? clamped(p.history[i]) : std::min(lo, clamped(p.history[i]));
    hi = i == 0 ? clamped(p.history[i]) : std::max(hi, clamped(p.history[i]));
  }
  c.peak = p.peak.any ? p.peak.step : 0;
  c.xAxis = roundAxis(0.0, static_cast<double>(std::max<std::size_t>({p.rows(), expected, 1})), 6);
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

Chart hysteresisChart(const Hysteresis& h, const Manifest& m) {
  Chart c;
  c.cls = "hysteresis";
  c.zeroX = true;
  const std::string floor = std::to_string(h.floor);
  c.heading = xmlEscape("Hysteresis: base reaction against floor " + floor + " displacement, dof 1");
  c.detail = xmlEscape(fit(plural(h.points(), "step", "steps") + "; reaction: " + h.reaction->recorder->type + " at " +
                               positionLabel(h.reaction->recorder->position.get()) +
                               "; displacement: " + h.displacement->recorder->type + " at " +
                               positionLabel(h.displacement->recorder->position.get()),
                           150));
  c.xLabel = xmlEscape("floor " + floor + " displacement, dof 1 (" + m.lengthUnit + ")");
  c.yLabel = xmlEscape("base reaction, dof 1 (" + m.forceUnit + ")");
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  for (std::size_t i = 0; i < h.points(); ++i) {
    const double x = clamped(h.displacement->history[i]), y = clamped(h.reaction->history[i]);
    c.x.push_back(x);
    c.y.push_back(y);
    xlo = i == 0 ? x : std::min(xlo, x);
    xhi = i == 0 ? x : std::max(xhi, x);
    ylo = i == 0 ? y : std::min(ylo, y);
    yhi = i == 0 ? y : std::max(yhi, y);
  }
  c.xAxis = roundAxis(xlo, xhi, 8);
  c.yAxis = roundAxis(ylo, yhi, 6);
  return c;
}

void drawEvent(Page& page, const EventResult& e, const Manifest& m) {
  page.y += 14;
  std::string status;
  if (e.recorders() == 0)
    status = "<tspan class=\"incomplete\">no recorders</tspan>";
  else if (e.complete)
    status = "<tspan class=\"complete\">complete</tspan>";
  else
    status = "<tspan class=\"incomplete\">incomplete: " + std::to_string(e.steps) + " of " +
             std::to_string(e.expectedSteps()) + " steps</tspan>";
  page.text(
      kMargin, page.y + 18, "event-title",
      xmlEscape("Event " + fit(e.event->name, 60) + " (index " + std::to_string(e.event->index) + "): ") + status);
  page.text(kMargin, page.y + 36, "event-detail",
            xmlEscape(plural(e.recorders(), "recorder", "recorders") + " in " +
                      plural(e.responses.size(), "response", "responses") + "; " +
                      plural(e.expectedSteps(), "step", "steps") + " expected"));
  page.y += 50;

  const Hysteresis h = findHysteresis(e);
  const std::string note = sectionNote(h);
  if (note.empty()) {
    page.chart(hysteresisChart(h, m), kMargin, page.y, kPageWidth - 2 * kMargin, kHysteresisHeight);
    page.y += kHysteresisHeight + kRowGap;
  } else {
    page.text(kMargin, page.y + 16, "section-note", xmlEscape(note));
    page.y += 30;
  }

  std::size_t cell = 0;
  for (const ResponseResult& r : e.responses) {
    for (const PositionResult& p : r.positions) {
      const double left = kMargin + static_cast<double>(cell % 2) * (kCellWidth + kColumnGap);
      page.chart(historyChart(r, p, e.expectedSteps(), m), left, page.y, kCellWidth, kCellHeight);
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
