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
  std::string tip;  // before an x value in a tooltip: "a = ", "job no. "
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

// The rings of the extreme jobs of a study drawn in cells.
const char* const kRingStyle =
    ".ring-max,.ring-min,.ring-value{fill:none;stroke-width:1.5}\n"
    ".ring-max{stroke:#c0392b}\n"
    ".ring-min{stroke:#2e6fb7}\n"
    ".ring-value{stroke:#1e8449}\n";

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

// "3.4", "1.2 to 3.4": values as a tooltip shows them.
std::string rangeText(double lo, double hi) {
  const std::string a = svg::labelValue(lo, lo), b = svg::labelValue(hi, hi);
  return a == b ? a : a + " to " + b;
}

// What a point of a series says of job r: "job-7 max: 3.4".
std::string jobValue(const SummaryTable& table, const Series& s, std::size_t r) {
  return table.rows[r][0] + (s.label.empty() ? "" : " " + s.label) + ": " + svg::labelValue(s.values[r], s.values[r]);
}

// The jobs of a series of one state (finished or not) in a cell of a
// panel's grid.
struct Cell {
  std::size_t jobs = 0;
  double x = 0.0, y = 0.0;  // the mean of the jobs
  double xlo = 0.0, xhi = 0.0;
  std::size_t lowest = 0, highest = 0;  // the rows of the smallest and largest value
};

// The cell of v along an axis of length pixels cut into n cells.
std::size_t cellOf(double v, const svg::Axis& axis, double length, std::size_t n) {
  const double at = (svg::clamped(v) - axis.lo) / (axis.hi - axis.lo) * length / cellSize;
  return at > 0.0 ? std::min(n - 1, static_cast<std::size_t>(at)) : 0;
}

// The marks of a series in the grid of a panel's plot area: one per cell
// that holds jobs of a state, the finished ones first, with the number of
// its jobs in jobs; the rings of the jobs of the largest and smallest
// value in rings.
void cellMarks(const Series& s, const Column& column, const svg::Panel& panel, const svg::Box& box,
               const std::vector<bool>& finished, const SummaryTable& table, std::vector<svg::Point>& marks,
               std::vector<std::size_t>& jobs, std::vector<svg::Point>& rings) {
  const Series& xs = column.values;
  const svg::Box area = panel.area(box);
  const std::size_t across = static_cast<std::size_t>(std::max(1.0, std::ceil(area.width / cellSize)));
  const std::size_t down = static_cast<std::size_t>(std::max(1.0, std::ceil(area.height / cellSize)));
  std::vector<Cell> cells(2 * across * down);
  bool any = false;
  std::size_t lowest = 0, highest = 0;
  for (std::size_t r = 0; r < s.values.size(); ++r) {
    if (!s.have[r] || !xs.have[r]) continue;
    const double x = svg::clamped(xs.values[r]), y = svg::clamped(s.values[r]);
    Cell& c = cells[(finished[r] ? 0 : across * down) + cellOf(y, panel.y, area.height, down) * across +
                    cellOf(x, panel.x, area.width, across)];
    if (c.jobs == 0) {
      c.xlo = c.xhi = x;
      c.lowest = c.highest = r;
    }
    ++c.jobs;
    c.x += (x - c.x) / static_cast<double>(c.jobs);
    c.y += (y - c.y) / static_cast<double>(c.jobs);
    c.xlo = std::min(c.xlo, x);
    c.xhi = std::max(c.xhi, x);
    if (s.values[r] < s.values[c.lowest]) c.lowest = r;
    if (s.values[r] > s.values[c.highest]) c.highest = r;
    if (!any || s.values[r] < s.values[lowest]) lowest = r;
    if (!any || s.values[r] > s.values[highest]) highest = r;
    any = true;
  }
  const std::string cls = s.label.empty() ? "value" : s.label;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    if (c.jobs == 0) continue;
    const bool ok = i < across * down;
    std::string title = svg::plural(c.jobs, "job", "jobs") + (ok ? ", " : " not finished, ") + cls + " " +
                        rangeText(s.values[c.lowest], s.values[c.highest]) + " at " + column.tip +
                        rangeText(c.xlo, c.xhi) + ": ";
    title += c.jobs == 1 ? table.rows[c.highest][0]
                         : "largest " + table.rows[c.highest][0] + ", smallest " + table.rows[c.lowest][0];
    marks.push_back({ok ? cls : cls + " unfinished", c.x, c.y, 3, title, ""});
    jobs.push_back(c.jobs);
  }
  if (!any) return;
  for (const std::size_t r : {highest, lowest}) {
    std::string title = r == highest ? "the largest " + cls : "the smallest " + cls;
    if (lowest == highest) title = "the largest and smallest " + cls;
    title += " in the panel: " + jobValue(table, s, r) + " at " + column.tip +
             svg::labelValue(xs.values[r], xs.values[r]) + (finished[r] ? "" : " (not finished)");
    rings.push_back({"ring-" + cls, xs.values[r], s.values[r], 6, title, ""});
    if (lowest == highest) break;
  }
}

}  // namespace

std::string summaryPicture(const StudyJobs& jobs, const std::vector<JobSummary>& summaries, const SummaryTable& table) {
  const std::size_t n = table.rows.size();
  const bool numbered = n <= maxLabelledJobs;
  const bool inCells = n > maxDrawnJobs;
  std::vector<bool> finished(n);
  for (std::size_t r = 0; r < n; ++r)
    finished[r] = r < summaries.size() && summaries[r].verdict.status == JobStatus::Finished;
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
    if (numbers && varies({s})) columns.push_back({jobs.names[i], std::move(s), jobs.names[i] + " = "});
  }
  if (columns.empty()) {
    Series s{"", {}, {}};
    for (std::size_t r = 0; r < n; ++r) {
      s.values.push_back(static_cast<double>(r + 1));
      s.have.push_back(true);
    }
    columns.push_back(
        {numbered ? "job (as numbered above)" : "job (in the order of jobs.txt)", std::move(s), "job no. "});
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
  blocks.add("key",
             std::string("red: max, blue: min, green: a value of a time history") +
                 (inCells ? "; a ring: the largest or smallest of a series in its panel, at its job" : ""),
             11, 8, 2);
  std::string list;
  if (numbered) {
    for (std::size_t r = 0; r < n; ++r) list += (r > 0 ? ", " : "") + std::to_string(r + 1) + " " + table.rows[r][0];
  } else if (inCells) {
    list = "too many to draw one by one (more than " + std::to_string(maxDrawnJobs) +
           "): each mark holds the jobs in a cell of " + svg::number(cellSize) +
           " px, the larger the more; its tooltip gives their count, the range of their values and of x, and the "
           "jobs of the largest and smallest value";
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
      // The points; with few jobs each numbered as in the list, with many
      // drawn in cells.
      std::vector<svg::Point> rings;
      std::vector<std::size_t> cellJobs;
      for (const Series& s : result.series) {
        if (inCells) {
          cellMarks(s, columns[ci], panel, box, finished, table, panel.points, cellJobs, rings);
          continue;
        }
        for (std::size_t r = 0; r < n; ++r) {
          if (!s.have[r] || !xs.have[r]) continue;
          const bool ok = finished[r];
          const std::string cls = s.label.empty() ? "value" : s.label;
          panel.points.push_back({ok ? cls : cls + " unfinished", xs.values[r], s.values[r], 3,
                                  jobValue(table, s, r) + (ok ? "" : " (not finished)"),
                                  numbered ? std::to_string(r + 1) : ""});
        }
      }
      // A mark's radius from 1 to 3 pixels (a point's) by the root of its
      // jobs over those of the fullest cell of the panel: the density of
      // the jobs, and a panel of cells of one job each as its points.
      const std::size_t most = cellJobs.empty() ? 1 : *std::max_element(cellJobs.begin(), cellJobs.end());
      for (std::size_t i = 0; i < cellJobs.size(); ++i)
        panel.points[i].r = 1 + 2 * std::sqrt(static_cast<double>(cellJobs[i]) / static_cast<double>(most));
      panel.points.insert(panel.points.end(), rings.begin(), rings.end());
      page.append("<g class=\"panel\" data-result=\"" + svg::escape(result.title) + "\" data-column=\"" +
                  svg::escape(columns[ci].name) + "\" data-box=\"" + svg::number(box.left) + " " +
                  svg::number(box.top) + " " + svg::number(box.width) + " " + svg::number(box.height) + "\">\n");
      page.panel(panel, box);
      page.append("</g>\n");
    }
  }
  const double rows = static_cast<double>(std::max<std::size_t>(results.size(), 1));
  return page.finish(width, panelsTop + rows * kPanelHeight + kMargin,
                     std::string(svg::kPanelStyle) + svg::kPointLabelStyle + kStyle + (inCells ? kRingStyle : ""));
}
