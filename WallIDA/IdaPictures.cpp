// The pictures of an IDA summary (IdaPictures.h).

#include "IdaPictures.h"

#include <algorithm>
#include <cmath>

#include "Diagnostics.h"
#include "Svg.h"

namespace {

constexpr double kWidth = 900, kHeight = 560, kMargin = 20, kLegend = 220;

const char* const kColours[] = {"#1f5fa8", "#c0392b", "#2e8b57", "#8e44ad", "#d35400", "#16a085"};

const char* const kStyle =
    ".title{font-size:15px;font-weight:bold}\n"
    ".curve{fill:none;stroke:#9bb3cf;stroke-width:1.2}\n"
    ".flat{fill:none;stroke:#9bb3cf;stroke-width:1.2;stroke-dasharray:4 3}\n"
    ".p50{fill:none;stroke:#1f3f6e;stroke-width:2.6}\n"
    ".p16,.p84{fill:none;stroke:#1f3f6e;stroke-width:1.6;stroke-dasharray:7 4}\n"
    ".stood{fill:#5b7fa8}\n"
    ".collapsed{fill:#c0392b}\n"
    ".failed{fill:#fff;stroke:#e08e0b;stroke-width:1.5}\n"
    ".legend{font-size:12px}\n.legend-detail{font-size:10px;fill:#555}\n"
    ".legend-heading{font-size:12px;font-weight:bold}\n";

std::string percent(double ratio) { return svg::labelValue(100.0 * ratio, 100.0 * ratio) + " %"; }

}  // namespace

std::string curvesPicture(const IdaSummary& s, const PictureLabels& labels) {
  svg::Document page;
  page.text(kMargin, 30, "title",
            svg::escape("Incremental dynamic analysis: " + svg::plural(s.records.size(), "record", "records")));
  double hiDrift = 0.0, hiX = 0.0;
  for (const RecordSummary& r : s.records)
    for (const Run& run : r.runs->runs) {
      hiX = std::max(hiX, run.intensity);
      if (run.peakDrift >= 0.0) hiDrift = std::max(hiDrift, std::min(run.peakDrift, 2.0 * labels.collapseDrift));
    }
  svg::Panel panel;
  const svg::Box box{kMargin, 44, kWidth - 2 * kMargin - kLegend, kHeight - 44 - kMargin};
  panel.heading = svg::escape("intensity against the peak interstory drift ratio");
  panel.detail = svg::escape(std::to_string(s.byDrift) + " collapsed by drift (above " + percent(labels.collapseDrift) +
                             "), " + std::to_string(s.byFailure) + " by a numerical failure, " +
                             std::to_string(s.standing) + " standing at their last run");
  panel.x = svg::roundAxis(0.0, 100.0 * std::max(hiDrift, 1e-4), 8);
  panel.y = svg::roundAxis(0.0, std::max(hiX, 1e-3), 6);
  panel.xTitle = panel.fittedXTitle("peak interstory drift ratio (%)", box);
  panel.yTitle = panel.fittedYTitle(labels.measure + " (g)", box);
  for (const RecordSummary& r : s.records) {
    svg::Line curve{"curve", {}, {}};
    for (std::size_t i = 0; i < r.curveDrift.size(); ++i) {
      curve.x.push_back(100.0 * r.curveDrift[i]);
      curve.y.push_back(r.curveIntensity[i]);
    }
    panel.lines.push_back(curve);
    if (r.bracket.collapsed)  // the flatline
      panel.lines.push_back({"flat", {curve.x.back(), panel.x.hi}, {curve.y.back(), curve.y.back()}});
    for (std::size_t i = 0; i < r.runs->runs.size(); ++i) {
      const Run& run = r.runs->runs[i];
      const double d = run.peakDrift >= 0.0 ? std::min(100.0 * run.peakDrift, panel.x.hi) : panel.x.hi;
      const std::string title = r.runs->name + " run " + r.runs->runNames[i] + ": " + numberText(run.intensity) +
                                " g, " + (run.peakDrift >= 0.0 ? percent(run.peakDrift) : std::string("no drift")) +
                                ", " + outcomeName(run.outcome);
      panel.points.push_back({outcomeName(run.outcome), d, run.intensity, 2.5, title, ""});
    }
  }
  const std::pair<const char*, const std::vector<double>*> stripes[] = {
      {"p16", &s.p16}, {"p50", &s.p50}, {"p84", &s.p84}};
  for (const auto& stripe : stripes) {
    svg::Line line{stripe.first, {}, {}};
    for (std::size_t i = 0; i < s.stripeIntensity.size() && std::isfinite((*stripe.second)[i]); ++i) {
      line.x.push_back(std::min(100.0 * (*stripe.second)[i], panel.x.hi));
      line.y.push_back(s.stripeIntensity[i]);
    }
    if (line.x.size() > 1) panel.lines.push_back(line);
  }
  page.panel(panel, box);
  svg::Legend legend(page, kWidth - kMargin - kLegend + 16, 60);
  legend.heading("per record");
  legend.entry(svg::swatchLine("curve"), {"its curve, then", "flat past its collapse"});
  legend.entry(svg::swatchCircle("stood", 3), {"a run that stood"});
  legend.entry(svg::swatchCircle("collapsed", 3), {"collapsed by drift"});
  legend.entry(svg::swatchCircle("failed", 3), {"a numerical failure"});
  legend.heading("over the records");
  legend.entry(svg::swatchLine("p50"), {"median drift"});
  legend.entry(svg::swatchLine("p16"), {"16 % and 84 %"});
  return page.finish(kWidth, kHeight, std::string(svg::kPanelStyle) + kStyle);
}

std::string fragilityPicture(const IdaSummary& s, const PictureLabels& labels) {
  svg::Document page;
  page.text(kMargin, 30, "title", svg::escape("Fragility: " + svg::plural(s.records.size(), "record", "records")));
  double hiX = 0.0;
  for (const FragilityRow& r : s.fragility) {
    for (const Count& c : r.counts) hiX = std::max(hiX, c.intensity);
    if (r.fit.fitted) hiX = std::max(hiX, r.fit.median * std::exp(2.0 * r.fit.dispersion));
  }
  std::string style = std::string(svg::kPanelStyle) + kStyle + ".moments{stroke-dasharray:6 4}\n";
  svg::Panel panel;
  const svg::Box box{kMargin, 44, kWidth - 2 * kMargin - kLegend, kHeight - 44 - kMargin};
  panel.heading = svg::escape("probability of exceeding, lognormal fits");
  panel.detail =
      svg::escape("solid: maximum likelihood from the counts (markers); dashed: moments of the records' ln intensity");
  panel.x = svg::roundAxis(0.0, std::max(hiX, 1e-3), 8);
  panel.y = svg::roundAxis(0.0, 1.0, 5);
  panel.xTitle = panel.fittedXTitle(labels.measure + " (g)", box);
  panel.yTitle = panel.fittedYTitle("probability", box);
  svg::Legend legend(page, kWidth - kMargin - kLegend + 16, 60);
  legend.heading("fits");
  std::size_t colour = 0;
  for (std::size_t i = 0; i < s.fragility.size(); ++i) {
    const FragilityRow& r = s.fragility[i];
    const std::string cls = "f" + std::to_string(colour) + (r.method == "moments" ? " moments" : "");
    if (r.method == "likelihood")
      style += ".f" + std::to_string(colour) + "{fill:none;stroke:" + kColours[colour % 6] + ";stroke-width:2}\n.m" +
               std::to_string(colour) + "{fill:" + kColours[colour % 6] + "}\n";
    if (r.fit.fitted) {
      svg::Line line{cls, {}, {}};
      for (int k = 1; k <= 200; ++k) {
        const double x = panel.x.hi * k / 200.0;
        line.x.push_back(x);
        line.y.push_back(r.fit.at(x));
      }
      panel.lines.push_back(line);
    }
    for (const Count& c : r.counts)
      if (c.records > 0) {
        const double f = static_cast<double>(c.exceeded) / static_cast<double>(c.records);
        panel.points.push_back({"m" + std::to_string(colour), c.intensity, f, 3,
                                r.what + ": " + std::to_string(c.exceeded) + " of " + std::to_string(c.records) +
                                    " at " + numberText(c.intensity) + " g",
                                ""});
      }
    const std::string fit = r.fit.fitted ? "median " + svg::labelValue(r.fit.median, r.fit.median) + " g, dispersion " +
                                               svg::labelValue(r.fit.dispersion, r.fit.dispersion)
                                         : r.fit.why;
    legend.entry(svg::swatchLine(cls), {r.what + ", " + r.method, svg::fit(fit, 34)});
    if (r.method == "moments") ++colour;
  }
  page.panel(panel, box);
  return page.finish(kWidth, kHeight, style);
}
