#include "SummaryPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "Svg.h"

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
  std::vector<double> values;
  std::vector<bool> have;
};

Series seriesOf(const SummaryTable& t, std::size_t column, const std::string& label) {
  Series s{label, {}, {}};
  for (const std::vector<std::string>& row : t.rows) {
    double v = 0.0;
    const bool ok = column < row.size() && numberIn(row[column], v);
    s.values.push_back(ok ? v : 0.0);
    s.have.push_back(ok);
  }
  return s;
}

// The smallest and largest value of the series; false when they have none.
bool rangeOf(const std::vector<Series>& series, double& lo, double& hi) {
  bool any = false;
  for (const Series& s : series)
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      if (!s.have[i]) continue;
      lo = any ? std::min(lo, s.values[i]) : s.values[i];
      hi = any ? std::max(hi, s.values[i]) : s.values[i];
      any = true;
    }
  return any;
}

bool varies(const std::vector<Series>& series) {
  double lo = 0.0, hi = 0.0;
  return rangeOf(series, lo, hi) && lo != hi;
}

// A row of panels: a result, its y title and its series.
struct Result {
  std::string title, yTitle;
  std::vector<Series> series;
};

// The x axis of a column of panels: a column of the table, or the jobs in
// order.
struct Column {
  std::string name;
  Series values;
};

constexpr double kMargin = 16, kPanelWidth = 320, kPanelHeight = 250;

const char* const kStyle =
    ".title{font-size:14px;font-weight:bold}\n"
    ".key,.jobs{font-size:11px;fill:#222}\n"
    ".same{font-size:10px;fill:#444}\n"
    ".empty{font-size:12px;fill:#444}\n"
    ".max{fill:#c0392b}\n"
    ".min{fill:#2e6fb7}\n"
    ".value{fill:#1e8449}\n"
    ".unfinished{fill-opacity:0.35}\n";

// The text of the page above the panels, a block of lines after another.
class Blocks {
 public:
  Blocks(svg::Document& page, double width) : page_(page), width_(width) {}
  /// text fitted to the page's width in at most lines lines at size (more
  /// at a smaller size, down to minSize).
  void add(const std::string& cls, const std::string& text, double size, double minSize, double lines,
           double advance = svg::kAdvance) {
    const svg::Lines fitted = svg::fitLines(text, width_, size, minSize, (lines - 1) * svg::kLineGap * size, advance);
    page_.text(kMargin, y_ + fitted.size, cls, svg::linesMarkup(fitted, kMargin));
    y_ += fitted.size * (1 + svg::kLineGap * static_cast<double>(fitted.lines.size() - 1)) + 6;
  }
  double bottom() const { return y_; }

 private:
  svg::Document& page_;
  double width_;
  double y_ = kMargin;
};

// "[kip] (+ along dof 1)" of "quake V peak [kip] (+ along dof 1)"; "value"
// without units.
std::string unitsOf(const std::string& title) {
  const std::size_t at = title.find(" [");
  return at == std::string::npos ? "value" : title.substr(at + 1);
}

}  // namespace

std::string summaryPicture(const StudyJobs& jobs, const std::vector<JobSummary>& summaries, const SummaryTable& table) {
  const std::size_t n = table.rows.size();
  const bool numbered = n <= maxLabelledJobs;
  // The x axes: the table's columns that are numbers and differ; else the
  // jobs in order.
  std::vector<Column> columns;
  for (std::size_t i = 0; i < jobs.names.size(); ++i) {
    const std::size_t column = table.firstTableColumn + i;
    bool numbers = true;
    for (const std::vector<std::string>& row : table.rows) {
      double v = 0.0;
      if (column < row.size() && !row[column].empty() && !numberIn(row[column], v)) numbers = false;
    }
    Series s = seriesOf(table, column, "");
    if (numbers && varies({s})) columns.push_back({jobs.names[i], std::move(s)});
  }
  if (columns.empty()) {
    Series s{"", {}, {}};
    for (std::size_t r = 0; r < n; ++r) {
      s.values.push_back(static_cast<double>(r + 1));
      s.have.push_back(true);
    }
    columns.push_back({numbered ? "job (as numbered above)" : "job (in the order of jobs.txt)", std::move(s)});
  }
  // The rows of panels: per position its max and min, per time-history
  // value the value; those that differ between jobs.
  std::vector<Result> results;
  std::vector<std::string> same;
  for (std::size_t c = 0; c < table.results.size(); ++c) {
    const ResultColumn& rc = table.results[c];
    const std::size_t column = table.firstResultColumn + c;
    Result result;
    if (rc.kind == ResultColumn::Max && c + 1 < table.results.size()) {
      result.title = rc.name + " max and min" + rc.units;
      result.yTitle = rc.units.rfind(" [", 0) == 0 ? rc.units.substr(1) : "max, min" + rc.units;
      result.series.push_back(seriesOf(table, column, "max"));
      result.series.push_back(seriesOf(table, column + 1, "min"));
    } else if (rc.kind == ResultColumn::History) {
      result.title = rc.title;
      result.yTitle = unitsOf(rc.title);
      result.series.push_back(seriesOf(table, column, ""));
    } else {
      continue;
    }
    double lo = 0.0, hi = 0.0;
    if (varies(result.series))
      results.push_back(std::move(result));
    else if (rangeOf(result.series, lo, hi))
      same.push_back(result.title);
  }

  const double width = std::max(2 * kMargin + static_cast<double>(columns.size()) * kPanelWidth, 640.0);
  svg::Document page;
  Blocks blocks(page, width - 2 * kMargin);
  std::size_t failed = 0;
  for (const JobSummary& s : summaries) failed += s.verdict.status != JobStatus::Finished;
  std::string heading = "Study of " + svg::plural(n, "job", "jobs");
  if (failed > 0) heading += " (" + std::to_string(failed) + " not finished, drawn pale)";
  heading += ": each result against each column of the table that varies";
  blocks.add("title", heading, 14, 9, 2, svg::kBoldAdvance);
  blocks.add("key", "red: max, blue: min, green: a value of a time history", 11, 8, 2);
  std::string list;
  if (numbered) {
    for (std::size_t r = 0; r < n; ++r) list += (r > 0 ? ", " : "") + std::to_string(r + 1) + " " + table.rows[r][0];
  } else {
    list = "the job of a point is in its tooltip";
  }
  blocks.add("jobs", "jobs: " + list, 11, 8, 12);
  if (!same.empty()) {
    std::string text;
    for (const std::string& s : same) text += (text.empty() ? "" : "; ") + s;
    blocks.add("same", "the same in every job: " + text, 10, 7, 6);
  }
  const double panelsTop = blocks.bottom() + 4;
  if (results.empty())
    page.text(kMargin, panelsTop + 20, "empty", svg::escape(n == 0 ? "no jobs" : "no result differs between the jobs"));

  for (std::size_t ri = 0; ri < results.size(); ++ri) {
    const Result& result = results[ri];
    double ylo = 0.0, yhi = 1.0;
    rangeOf(result.series, ylo, yhi);
    for (std::size_t ci = 0; ci < columns.size(); ++ci) {
      const Series& xs = columns[ci].values;
      double xlo = 0.0, xhi = 1.0;
      rangeOf({xs}, xlo, xhi);
      std::set<double> distinct;
      for (std::size_t r = 0; r < n; ++r)
        if (xs.have[r]) distinct.insert(xs.values[r]);
      const svg::Box box{kMargin + static_cast<double>(ci) * kPanelWidth,
                         panelsTop + static_cast<double>(ri) * kPanelHeight, kPanelWidth, kPanelHeight};
      svg::Panel panel;
      panel.heading = svg::Panel::fittedHeading(result.title, box);
      // As many x ticks as the jobs have values, up to 5 steps.
      panel.x = svg::roundAxis(xlo, xhi, static_cast<int>(std::min<std::size_t>(5, distinct.size() - 1)));
      panel.y = svg::roundAxis(ylo, yhi, 4);
      panel.xTitle = panel.fittedXTitle(columns[ci].name, box);
      panel.yTitle = panel.fittedYTitle(result.yTitle, box);
      // The points; with few jobs each numbered as in the list.
      for (const Series& s : result.series) {
        for (std::size_t r = 0; r < n; ++r) {
          if (!s.have[r] || !xs.have[r]) continue;
          const bool ok = r < summaries.size() && summaries[r].verdict.status == JobStatus::Finished;
          const std::string cls = s.label.empty() ? "value" : s.label;
          panel.points.push_back({ok ? cls : cls + " unfinished", xs.values[r], s.values[r], 3,
                                  table.rows[r][0] + (s.label.empty() ? "" : " " + s.label) + ": " +
                                      svg::labelValue(s.values[r], s.values[r]) + (ok ? "" : " (not finished)"),
                                  numbered ? std::to_string(r + 1) : ""});
        }
      }
      page.append("<g class=\"panel\" data-result=\"" + svg::escape(result.title) + "\" data-column=\"" +
                  svg::escape(columns[ci].name) + "\" data-box=\"" + svg::number(box.left) + " " +
                  svg::number(box.top) + " " + svg::number(box.width) + " " + svg::number(box.height) + "\">\n");
      page.panel(panel, box);
      page.append("</g>\n");
    }
  }
  const double rows = static_cast<double>(std::max<std::size_t>(results.size(), 1));
  return page.finish(width, panelsTop + rows * kPanelHeight + kMargin,
                     std::string(svg::kPanelStyle) + svg::kPointLabelStyle + kStyle);
}
