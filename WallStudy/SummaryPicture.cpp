#include "SummaryPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "ChartPage.h"

namespace {

bool numberIn(const std::string& text, double& v) {
  if (text.empty()) return false;
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v);
}

// The values of a column of the table, per row; absent where the cell is
// no number.
struct Series {
  std::string label;  // "max", "min", ""
  std::string colour, pale;
  std::vector<double> values;
  std::vector<bool> have;
};

Series seriesOf(const SummaryTable& t, std::size_t column, const std::string& label, const std::string& colour,
                const std::string& pale) {
  Series s{label, colour, pale, {}, {}};
  for (const std::vector<std::string>& row : t.rows) {
    double v = 0.0;
    const bool ok = column < row.size() && numberIn(row[column], v);
    s.values.push_back(ok ? v : 0.0);
    s.have.push_back(ok);
  }
  return s;
}

bool varies(const std::vector<Series>& series) {
  bool any = false;
  double first = 0.0;
  for (const Series& s : series)
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      if (!s.have[i]) continue;
      if (!any) {
        any = true;
        first = s.values[i];
      } else if (s.values[i] != first) {
        return true;
      }
    }
  return false;
}

struct Panel {
  std::string title;
  std::vector<Series> series;
};

struct Range {
  double lo = 0.0, hi = 1.0;
};

Range rangeOf(const std::vector<Series>& series) {
  Range r;
  bool any = false;
  for (const Series& s : series)
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      if (!s.have[i]) continue;
      if (!any || s.values[i] < r.lo) r.lo = s.values[i];
      if (!any || s.values[i] > r.hi) r.hi = s.values[i];
      any = true;
    }
  if (!any) return Range();
  if (r.lo == r.hi) {
    const double d = r.lo == 0.0 ? 1.0 : std::fabs(r.lo) * 0.1;
    r.lo -= d;
    r.hi += d;
  }
  return r;
}

// A coordinate for an attribute: one decimal.
std::string decimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

const double margin = 16, panelWidth = 300, panelHeight = 210, titleRoom = 30, leftRoom = 56, bottomRoom = 34;

}  // namespace

std::string summaryPicture(const StudyJobs& jobs, const std::vector<JobSummary>& summaries, const SummaryTable& table) {
  const std::size_t n = table.rows.size();
  // The x axes: the table's columns that are numbers and differ; else the
  // jobs in order.
  std::vector<std::pair<std::string, Series>> axes;
  for (std::size_t i = 0; i < jobs.names.size(); ++i) {
    const std::size_t column = table.firstTableColumn + i;
    bool numbers = true;
    for (const std::vector<std::string>& row : table.rows) {
      double v = 0.0;
      if (column < row.size() && !row[column].empty() && !numberIn(row[column], v)) numbers = false;
    }
    Series s = seriesOf(table, column, "", "", "");
    if (numbers && varies({s})) axes.emplace_back(jobs.names[i], std::move(s));
  }
  if (axes.empty()) {
    Series s{"", "", "", {}, {}};
    for (std::size_t r = 0; r < n; ++r) {
      s.values.push_back(static_cast<double>(r + 1));
      s.have.push_back(true);
    }
    axes.emplace_back("job (as numbered above)", std::move(s));
  }
  // The panels: per position its max and min, per time-history value the
  // value; those that differ between jobs.
  std::vector<Panel> panels;
  std::vector<std::string> same;
  for (std::size_t c = 0; c < table.results.size(); ++c) {
    const ResultColumn& rc = table.results[c];
    const std::size_t column = table.firstResultColumn + c;
    Panel p;
    if (rc.kind == ResultColumn::Max && c + 1 < table.results.size()) {
      p.title = rc.name + " max and min" + rc.units;
      p.series.push_back(seriesOf(table, column, "max", "#c0392b", "#e6b0aa"));
      p.series.push_back(seriesOf(table, column + 1, "min", "#2e6fb7", "#aac4e3"));
    } else if (rc.kind == ResultColumn::History) {
      p.title = rc.title;
      p.series.push_back(seriesOf(table, column, "", "#1e8449", "#a9dfbf"));
    } else {
      continue;
    }
    if (varies(p.series))
      panels.push_back(std::move(p));
    else if (rangeOf(p.series).lo != Range().lo || rangeOf(p.series).hi != Range().hi)
      same.push_back(p.title);
  }

  const double columns = static_cast<double>(axes.size());
  const double width = std::max(2 * margin + columns * panelWidth, 640.0);
  const double inner = width - 2 * margin;
  std::size_t failed = 0;
  for (const JobSummary& s : summaries) failed += s.verdict.status != JobStatus::Finished;
  std::string heading = "Study of " + std::to_string(n) + " jobs";
  if (failed > 0) heading += " (" + std::to_string(failed) + " not finished, drawn pale)";
  heading += ": each result against each column of the table that varies";
  const chart::Fitted head = chart::fit(heading, inner, 14, 9, 2);
  const chart::Fitted key = chart::fit("red: max, blue: min, green: a value of a time history", inner, 11, 8, 2);
  std::string list;
  if (n <= maxLabelledJobs) {
    for (std::size_t r = 0; r < n; ++r) list += (r > 0 ? "   " : "") + std::to_string(r + 1) + " " + table.rows[r][0];
  } else {
    list = "the job of a point is in its tooltip";
  }
  const chart::Fitted jobList = chart::fit("jobs: " + list, inner, 11, 8, 12);
  std::string sameText;
  for (const std::string& s : same) sameText += (sameText.empty() ? "" : "; ") + s;
  const chart::Fitted sameFit = chart::fit("the same in every job: " + sameText, inner, 10, 7, 6);
  double y = margin + head.font;
  const double headTop = y;
  y += static_cast<double>(head.lines.size()) * head.font * 1.2;
  const double keyTop = y + 2;
  y = keyTop + static_cast<double>(key.lines.size()) * key.font * 1.2;
  const double listTop = y + 2;
  y = listTop + static_cast<double>(jobList.lines.size()) * jobList.font * 1.2;
  const double sameTop = y + 2;
  if (!same.empty()) y = sameTop + static_cast<double>(sameFit.lines.size()) * sameFit.font * 1.2;
  const double panelsTop = y + 8;
  const double rows = static_cast<double>(std::max<std::size_t>(panels.size(), 1));
  const double height = panelsTop + rows * panelHeight + margin;

  chart::Page page(width, height);
  page.lines(margin, headTop, head, "start", "title");
  page.lines(margin, keyTop + key.font, key, "start", "key");
  page.lines(margin, listTop + jobList.font, jobList, "start", "jobs");
  if (!same.empty()) page.lines(margin, sameTop + sameFit.font, sameFit, "start", "same");
  if (panels.empty())
    page.text(margin, panelsTop + 20, n == 0 ? "no jobs" : "no result differs between the jobs", 12, "start", "empty");

  for (std::size_t pi = 0; pi < panels.size(); ++pi) {
    const Panel& panel = panels[pi];
    const Range yr = rangeOf(panel.series);
    for (std::size_t ai = 0; ai < axes.size(); ++ai) {
      const Series& xs = axes[ai].second;
      const Range xr = rangeOf({xs});
      const double x0 = margin + static_cast<double>(ai) * panelWidth,
                   y0 = panelsTop + static_cast<double>(pi) * panelHeight;
      const double px = x0 + leftRoom, py = y0 + titleRoom, pw = panelWidth - leftRoom - 14,
                   ph = panelHeight - titleRoom - bottomRoom - 8;
      page.openGroup(
          "panel", {{"result", panel.title},
                    {"column", axes[ai].first},
                    {"box", decimal(x0) + " " + decimal(y0) + " " + decimal(panelWidth) + " " + decimal(panelHeight)}});
      const chart::Fitted title = chart::fit(panel.title, panelWidth - 14, 11, 7, 2);
      page.lines(x0, y0 + title.font, title, "start", "panel-title");
      page.rect(px, py, pw, ph, "#888888", "none");
      const auto sx = [&](double v) { return px + 6 + (pw - 12) * (v - xr.lo) / (xr.hi - xr.lo); };
      const auto sy = [&](double v) { return py + 6 + (ph - 12) * (yr.hi - v) / (yr.hi - yr.lo); };
      // The y ticks: the ends and zero between them.
      std::vector<double> yticks = {yr.lo, yr.hi};
      if (yr.lo < 0 && yr.hi > 0) {
        yticks.push_back(0.0);
        page.line(px, sy(0.0), px + pw, sy(0.0), "#cccccc");
      }
      for (double t : yticks) {
        const chart::Fitted label = chart::fit(chart::number(t), leftRoom - 6, 9, 6, 1);
        page.text(px - 3, sy(t) + 3, label.lines[0], label.font, "end", "tick");
      }
      // The x ticks: every value the jobs have when their labels have room,
      // else the ends.
      std::set<double> distinct;
      for (std::size_t r = 0; r < n; ++r)
        if (xs.have[r]) distinct.insert(xs.values[r]);
      std::vector<double> xticks(distinct.begin(), distinct.end());
      double room = pw;
      for (std::size_t k = 1; k < xticks.size(); ++k) room = std::min(room, sx(xticks[k]) - sx(xticks[k - 1]));
      double widest = 0.0;
      for (double t : xticks) widest = std::max(widest, chart::textWidth(chart::number(t), 9));
      if (xticks.size() > 2 && widest + 4 > room) xticks = {xr.lo, xr.hi};
      for (double t : xticks) {
        const std::string label = chart::number(t);
        const double w = chart::textWidth(label, 9);
        const double at = std::min(std::max(sx(t), px + w / 2), px + pw - w / 2);
        page.text(at, py + ph + 12, label, 9, "middle", "tick");
      }
      const chart::Fitted axis = chart::fit(axes[ai].first, pw, 10, 7, 1);
      page.text(px + pw / 2, py + ph + 26, axis.lines[0], axis.font, "middle", "axis");
      // The points; with few jobs each numbered as in the list.
      for (const Series& s : panel.series) {
        for (std::size_t r = 0; r < n; ++r) {
          if (!s.have[r] || !xs.have[r]) continue;
          const bool ok = r < summaries.size() && summaries[r].verdict.status == JobStatus::Finished;
          const std::string name = table.rows[r][0];
          page.dot(sx(xs.values[r]), sy(s.values[r]), 3, ok ? s.colour : s.pale, s.label.empty() ? "value" : s.label,
                   name + (s.label.empty() ? "" : " " + s.label) + ": " + chart::number(s.values[r]) +
                       (ok ? "" : " (not finished)"));
          if (n <= maxLabelledJobs) {
            const std::string number = std::to_string(r + 1);
            const double w = chart::textWidth(number, 8);
            double lx = sx(xs.values[r]) + 4;
            if (lx + w > px + pw) lx = sx(xs.values[r]) - 4 - w;
            page.text(lx, sy(s.values[r]) + 3, number, 8, "start", "job");
          }
        }
      }
      page.closeGroup();
    }
  }
  return page.finish();
}
