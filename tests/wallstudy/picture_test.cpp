// summary.svg and summary.csv of fixture studies: the golden summary.csv
// and summary.svg of a study of three jobs as study-job.sh leaves them
// (table columns with long names, a time-history event, a failed job), and
// in its picture every label within the page and each panel's labels
// within the panel, with the text measure the picture fits them by;
// pictures of studies of many jobs and of results the same in every job.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Summary.h"
#include "SummaryPicture.h"
#include "Svg.h"
#include "test_files.h"

namespace {

using testfiles::readFile;
using testfiles::scratchDir;
using testfiles::writeFile;

std::string data(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

struct Study {
  StudyJobs jobs;
  std::vector<JobSummary> summaries;
  SummaryTable table;
  std::string svg;
};

void readFixture(const std::string& out, Study& s) {
  std::string err;
  ASSERT_TRUE(readStudyJobs(out + "/jobs.txt", s.jobs, err)) << err;
  readStudy(out, s.jobs, true, s.summaries);
  s.table = summaryTable(s.jobs, s.summaries);
  s.svg = summaryPicture(s.jobs, s.summaries, s.table);
}

TEST(Summary, GoldenCsvOfAFixtureStudy) {
  Study s;
  readFixture(data("study"), s);
  EXPECT_EQ(csvText(s.table), testfiles::golden(data("study/expected-summary.csv"), csvText(s.table)));
}

// The picture of a small study, every job a point, byte for byte.
TEST(Summary, GoldenPictureOfAFixtureStudy) {
  Study s;
  readFixture(data("study"), s);
  EXPECT_EQ(s.svg, testfiles::golden(data("study/expected-summary.svg"), s.svg));
}

double attribute(const std::string& element, const std::string& name, double otherwise = 0.0) {
  const std::regex re(" " + name + "=\"([-0-9.e+]+)\"");
  std::smatch m;
  if (!std::regex_search(element, m, re)) return otherwise;
  return std::atof(m[1].str().c_str());
}

std::string entities(std::string s) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& e : table)
    for (std::size_t at = s.find(e.first); at != std::string::npos; at = s.find(e.first, at + 1))
      s.replace(at, e.first.size(), e.second);
  return s;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The font of a class of the page's style sheet: its size, and whether it
// is bold.
struct Font {
  double size = 0.0;
  bool bold = false;
};

std::map<std::string, Font> styleSheet(const std::string& svg) {
  std::map<std::string, Font> fonts;
  const std::size_t from = svg.find("<style>"), to = svg.find("</style>");
  const std::string css = svg.substr(from, to - from);
  const std::regex rule("([.a-z,-]+)\\{([^}]*)\\}");
  for (auto it = std::sregex_iterator(css.begin(), css.end(), rule); it != std::sregex_iterator(); ++it) {
    const std::string selectors = (*it)[1].str(), body = (*it)[2].str();
    std::smatch m;
    Font font;
    if (std::regex_search(body, m, std::regex("font-size:([0-9.]+)px"))) font.size = std::atof(m[1].str().c_str());
    font.bold = body.find("font-weight:bold") != std::string::npos;
    if (font.size == 0.0) continue;
    for (std::size_t at = 0; at < selectors.size();) {
      const std::size_t comma = std::min(selectors.find(',', at), selectors.size());
      fonts[selectors.substr(at + 1, comma - at - 1)] = font;
      at = comma + 1;
    }
  }
  return fonts;
}

// Every text of a summary picture within the page and each panel's texts
// within its box (data-box), by the text measure the picture fits them
// by: a line's left and right end by its anchor and its baseline, a turned
// title's extent up and down; every size readable; the headings of panels
// over their plot areas. Counts the panels and the lines.
void expectTextsWithinTheirRoom(const std::string& svg, std::size_t& panels, std::size_t& lines) {
  const std::string head = svg.substr(0, svg.find('>', svg.find("<svg")));
  const double width = attribute(head, "width"), height = attribute(head, "height");
  ASSERT_GT(width, 0.0);
  const std::map<std::string, Font> fonts = styleSheet(svg);
  struct Room {
    double left, top, right, bottom;
  };
  std::vector<Room> rooms = {{0, 0, width, height}};
  const std::regex element("<g[^>]*>|</g>|<text ([^>]*)>(.*?)</text>");
  const std::regex box("data-box=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\"");
  const std::regex tspan("<tspan([^>]*)>([^<]*)</tspan>");
  const std::regex classRe(" class=\"([a-z-]+)\""), sizeRe("font-size:([0-9.]+)px");
  panels = lines = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string tag = (*it)[0].str();
    std::smatch m;
    if (tag == "</g>") {
      ASSERT_GT(rooms.size(), 1u);
      rooms.pop_back();
      continue;
    }
    if (tag.rfind("<g", 0) == 0) {
      if (std::regex_search(tag, m, box)) {
        const double left = std::atof(m[1].str().c_str()), top = std::atof(m[2].str().c_str());
        rooms.push_back({left, top, left + std::atof(m[3].str().c_str()), top + std::atof(m[4].str().c_str())});
        ++panels;
      } else {
        rooms.push_back(rooms.back());
      }
      continue;
    }
    const Room room = rooms.back();
    const std::string attrs = " " + (*it)[1].str(), content = (*it)[2].str();
    ASSERT_TRUE(std::regex_search(attrs, m, classRe)) << tag;
    const std::string cls = m[1].str();
    ASSERT_TRUE(fonts.count(cls)) << "no font for class " << cls;
    const Font font = fonts.at(cls);
    const bool turned = attrs.find("rotate(") != std::string::npos;
    const bool middle = attrs.find("text-anchor=\"middle\"") != std::string::npos;
    const bool end = attrs.find("text-anchor=\"end\"") != std::string::npos;
    // The lines: the tspans, each at its size and x, dy under the one before.
    struct Line {
      std::string text;
      double x, y, size;
    };
    std::vector<Line> parts;
    double y = attribute(attrs, "y");
    if (content.find("<tspan") == std::string::npos) {
      parts.push_back({entities(content), attribute(attrs, "x"), y, font.size});
    } else {
      for (auto t = std::sregex_iterator(content.begin(), content.end(), tspan); t != std::sregex_iterator(); ++t) {
        const std::string a = " " + (*t)[1].str();
        y += attribute(a, "dy");
        const double size = std::regex_search(a, m, sizeRe) ? std::atof(m[1].str().c_str()) : font.size;
        parts.push_back({entities((*t)[2].str()), attribute(a, "x", attribute(attrs, "x")), y, size});
      }
    }
    for (const Line& line : parts) {
      const double w = svg::textWidth(line.text, line.size, font.bold ? svg::kBoldAdvance : svg::kAdvance);
      const double left = middle ? line.x - w / 2 : end ? line.x - w : line.x;
      if (turned) {
        // Turned up about its point: its extent runs along y.
        EXPECT_GE(line.y - w / 2, room.top - 0.1) << line.text;
        EXPECT_LE(line.y + w / 2, room.bottom + 0.1) << line.text;
      } else {
        EXPECT_GE(left, room.left - 0.1) << line.text;
        EXPECT_LE(left + w, room.right + 0.1) << line.text;
        EXPECT_GE(line.y - line.size * 0.75, room.top - 0.1) << line.text;
        EXPECT_LE(line.y, room.bottom + 0.1) << line.text;
      }
      if (cls == "chart-heading") {
        EXPECT_LE(line.y, room.top + 36) << "a heading over the plot: " << line.text;
      }
      EXPECT_GE(line.size, 6.0) << line.text;
      ++lines;
    }
  }
  EXPECT_EQ(rooms.size(), 1u);
}

TEST(Summary, PictureLabelsFitTheirRoom) {
  Study s;
  readFixture(data("study"), s);
  const std::string& svg = s.svg;
  std::size_t panels = 0, lines = 0;
  expectTextsWithinTheirRoom(svg, panels, lines);
  // 9 results that vary, against the 3 columns that do.
  EXPECT_EQ(panels, 9u * 3u);
  EXPECT_GT(lines, 40u);
  // Every point a job's, named in its tooltip; with few jobs numbered.
  EXPECT_NE(svg.find("<title>long-name-job-1 max: "), std::string::npos);
  EXPECT_NE(svg.find("1 long-name-job-1"), std::string::npos);
  EXPECT_NE(svg.find("class=\"point-label\""), std::string::npos);
  // The job that did not finish, pale.
  EXPECT_NE(svg.find("<circle class=\"max unfinished\""), std::string::npos);
  EXPECT_NE(svg.find("(not finished)</title>"), std::string::npos);
  // Time-history values have panels of their own.
  EXPECT_NE(svg.find("data-result=\"quake peak drift story 1 [%]\""), std::string::npos);
}

// A study made as its table: a column a, a time-history value per job.
Study madeStudy(std::size_t n, bool vary) {
  Study s;
  s.jobs.names = {"a"};
  s.table.header = {"job", "a", "quake v [%]"};
  s.table.firstTableColumn = 1;
  s.table.firstResultColumn = 2;
  s.table.results = {{"quake v [%]", "quake v", "", ResultColumn::History}};
  for (std::size_t r = 0; r < n; ++r) {
    s.table.rows.push_back({"job-" + std::to_string(r + 1), std::to_string(r), vary ? std::to_string(r * r) : "7"});
    JobSummary summary;
    summary.verdict.status = JobStatus::Finished;
    s.summaries.push_back(summary);
  }
  s.svg = summaryPicture(s.jobs, s.summaries, s.table);
  return s;
}

TEST(Summary, PictureOfManyJobsNamesThemInTooltipsOnly) {
  const Study s = madeStudy(maxLabelledJobs + 1, true);
  std::size_t panels = 0, lines = 0;
  expectTextsWithinTheirRoom(s.svg, panels, lines);
  EXPECT_EQ(panels, 1u);
  EXPECT_EQ(count(s.svg, "<circle class=\"value\""), maxLabelledJobs + 1);
  EXPECT_NE(s.svg.find("<title>job-41: 1600</title>"), std::string::npos);
  EXPECT_EQ(count(s.svg, "point-label"), 1u);  // the style's only
  EXPECT_NE(s.svg.find("the job of a point is in its tooltip"), std::string::npos);
  // At the limit, numbered.
  EXPECT_EQ(count(madeStudy(maxLabelledJobs, true).svg, "class=\"point-label\""), maxLabelledJobs);
}

TEST(Summary, PictureOfResultsTheSameInEveryJob) {
  const Study s = madeStudy(2, false);
  std::size_t panels = 0, lines = 0;
  expectTextsWithinTheirRoom(s.svg, panels, lines);
  EXPECT_EQ(panels, 0u);
  EXPECT_NE(s.svg.find("no result differs between the jobs"), std::string::npos);
  EXPECT_NE(s.svg.find("the same in every job: quake v [%]"), std::string::npos);
}

// A study of n jobs drawn in cells: a column a drawn from 0 to 10, a max
// and min and a time-history value (absent in one job in 13); one job in 9
// failed. The largest max, 100, is that of row topRow (finished), in a cell
// with the row before it (99.99); the smallest min, -100, that of row
// bottomRow (failed), in a cell with the failed row 9 before it (-99.99);
// the extremes at a = 5, the others beside them at 5.001, far from the
// other jobs.
std::size_t topRow(std::size_t n) { return 9 * (n / 27) + 2; }
std::size_t bottomRow(std::size_t n) { return 9 * (n / 18); }

Study cellStudy(std::size_t n) {
  Study s;
  s.jobs.names = {"a"};
  s.table.header = {"job", "a", "roof max [in]", "roof min [in]", "quake v [%]"};
  s.table.firstTableColumn = 1;
  s.table.firstResultColumn = 2;
  s.table.results = {{"roof max [in]", "roof", " [in]", ResultColumn::Max},
                     {"roof min [in]", "roof", " [in]", ResultColumn::Min},
                     {"quake v [%]", "quake v", "", ResultColumn::History}};
  unsigned long long random = 1;
  auto next = [&random]() {
    random = random * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(random >> 11) / 9007199254740992.0;
  };
  const std::size_t top = topRow(n), bottom = bottomRow(n);
  for (std::size_t r = 0; r < n; ++r) {
    double a = 10 * next(), max = a * (1 + next()), min = -a * next();
    if (r == top || r + 1 == top) max = r == top ? 100 : 99.99;
    if (r == bottom || r + 9 == bottom) min = r == bottom ? -100 : -99.99;
    if (r == top || r == bottom) a = 5;
    if (r + 1 == top || r + 9 == bottom) a = 5.001;
    s.table.rows.push_back({"job-" + std::to_string(r + 1), std::to_string(a), std::to_string(max), std::to_string(min),
                            r % 13 == 5 ? "" : std::to_string(a * a * next())});
    JobSummary summary;
    summary.verdict.status = r % 9 == 0 ? JobStatus::Failed : JobStatus::Finished;
    s.summaries.push_back(summary);
  }
  s.svg = summaryPicture(s.jobs, s.summaries, s.table);
  return s;
}

// The words of the text of class cls, its lines joined by spaces.
std::string words(const std::string& svg, const std::string& cls) {
  const std::size_t from = svg.find("<text class=\"" + cls + "\""), to = svg.find("</text>", from);
  std::string text;
  for (std::size_t at = svg.find('>', from) + 1; at < to;) {
    const std::size_t tag = svg.find('<', at);
    text += svg.substr(at, std::min(tag, to) - at);
    if (tag >= to) break;
    if (svg.compare(tag, 7, "<tspan ") == 0 && !text.empty()) text += ' ';
    at = svg.find('>', tag) + 1;
  }
  return entities(text);
}

// The circles of an SVG text: class, centre, and title.
struct Circle {
  std::string cls, title;
  double x = 0.0, y = 0.0, r = 0.0;
};

std::vector<Circle> circles(const std::string& svg) {
  std::vector<Circle> all;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) {
    const std::string element = svg.substr(at, svg.find("</circle>", at) - at);
    Circle c;
    c.cls = element.substr(15, element.find('"', 15) - 15);
    c.x = attribute(element, "cx");
    c.y = attribute(element, "cy");
    c.r = attribute(element, "r");
    const std::size_t title = element.find("<title>");
    if (title != std::string::npos) c.title = entities(element.substr(title + 7, element.find("</title>") - title - 7));
    all.push_back(c);
  }
  return all;
}

// The panels of a summary picture: their boxes and their texts.
std::vector<std::pair<svg::Box, std::string>> panelsOf(const std::string& svg) {
  std::vector<std::pair<svg::Box, std::string>> panels;
  const std::string mark = "<g class=\"panel\"";
  for (std::size_t at = svg.find(mark); at != std::string::npos;) {
    const std::size_t next = svg.find(mark, at + 1);
    const std::string text = svg.substr(at, next == std::string::npos ? std::string::npos : next - at);
    svg::Box box;
    const std::size_t b = text.find("data-box=\"") + 10;
    std::sscanf(text.c_str() + b, "%lf %lf %lf %lf", &box.left, &box.top, &box.width, &box.height);
    panels.push_back({box, text});
    at = next;
  }
  return panels;
}

// Above maxDrawnJobs every panel is drawn in cells: at most a mark per
// cell, series and state, each within the plot area; the jobs of each
// series' marks add up to the jobs that have its value, the pale ones to
// those not finished; the extreme jobs are named by the tooltips of their
// cells and of their rings; the page says how the jobs are drawn. The
// picture is no larger at 100,000 jobs than the cells allow.
TEST(Summary, PictureOfAStudyOfMoreJobsThanAreDrawnIsInCells) {
  for (const std::size_t n : {maxDrawnJobs + 1, std::size_t(10000), std::size_t(100000)}) {
    SCOPED_TRACE(n);
    const Study s = cellStudy(n);
    std::size_t values = 0, unfinished = 0, paleValues = 0;
    for (std::size_t r = 0; r < n; ++r) {
      const bool failed = s.summaries[r].verdict.status != JobStatus::Finished;
      values += !s.table.rows[r][4].empty();
      unfinished += failed;
      paleValues += failed && !s.table.rows[r][4].empty();
    }
    const auto panels = panelsOf(s.svg);
    ASSERT_EQ(panels.size(), 2u);
    std::size_t marks = 0;
    for (const auto& panel : panels) {
      const svg::Box area = svg::Panel().area(panel.first);
      const std::size_t cells = static_cast<std::size_t>(std::ceil(area.width / cellSize)) *
                                static_cast<std::size_t>(std::ceil(area.height / cellSize));
      std::map<std::string, std::size_t> jobs, pale, inPanel;
      std::map<std::size_t, std::pair<double, double>> radii;  // per count of jobs, the least and largest
      for (const Circle& c : circles(panel.second)) {
        if (c.cls.rfind("ring-", 0) == 0) continue;
        std::size_t count = 0;
        char series[16] = "";
        ASSERT_EQ(std::sscanf(c.title.c_str(), "%zu job", &count), 1) << c.title;
        const std::size_t comma = c.title.find(", ");
        ASSERT_EQ(std::sscanf(c.title.c_str() + comma + 2, "%15s", series), 1) << c.title;
        EXPECT_EQ(c.cls.substr(0, c.cls.find(' ')), series) << c.title;
        const bool notFinished = c.title.find(" not finished, ") != std::string::npos;
        EXPECT_EQ(notFinished, c.cls.find(" unfinished") != std::string::npos) << c.title;
        jobs[series] += count;
        pale[series] += notFinished ? count : 0;
        ++inPanel[series];
        auto& radius = radii.insert({count, {c.r, c.r}}).first->second;
        radius = {std::min(radius.first, c.r), std::max(radius.second, c.r)};
        EXPECT_TRUE(c.x >= area.left && c.x <= area.right() && c.y >= area.top && c.y <= area.bottom()) << c.title;
      }
      for (const auto& series : inPanel) EXPECT_LE(series.second, 2 * cells) << series.first;
      // The more jobs, the larger the mark (no smaller, to the two decimals
      // of its radius), up to a point's 3 pixels.
      ASSERT_FALSE(radii.empty());
      for (auto at = radii.begin(), before = at++; at != radii.end(); before = at++)
        EXPECT_GE(at->second.first, before->second.second) << at->first << " jobs";
      EXPECT_EQ(radii.rbegin()->second.second, 3.0);
      EXPECT_LT(radii.begin()->second.second, 1.5);
      if (jobs.count("value")) {
        EXPECT_EQ(jobs["value"], values);
        EXPECT_EQ(pale["value"], paleValues);
      } else {
        EXPECT_EQ(jobs["max"], n);
        EXPECT_EQ(jobs["min"], n);
        EXPECT_EQ(pale["max"], unfinished);
        EXPECT_EQ(pale["min"], unfinished);
      }
      for (const auto& series : inPanel) marks += series.second;
    }
    // The extremes, by their cells and their rings.
    const auto name = [&s](std::size_t r) { return s.table.rows[r][0]; };
    const std::size_t top = topRow(n), bottom = bottomRow(n);
    EXPECT_NE(s.svg.find("<title>2 jobs, max 99.99 to 100 at a = 5 to 5.001: largest " + name(top) + ", smallest " +
                         name(top - 1) + "</title>"),
              std::string::npos);
    EXPECT_NE(s.svg.find("<title>the largest max in the panel: " + name(top) + " max: 100 at a = 5</title>"),
              std::string::npos);
    EXPECT_NE(s.svg.find("<title>2 jobs not finished, min -100 to -99.99 at a = 5 to 5.001: largest " +
                         name(bottom - 9) + ", smallest " + name(bottom) + "</title>"),
              std::string::npos);
    EXPECT_NE(s.svg.find("<title>the smallest min in the panel: " + name(bottom) +
                         " min: -100 at a = 5 (not finished)</title>"),
              std::string::npos);
    EXPECT_EQ(count(s.svg, "<circle class=\"ring-"), 6u);
    EXPECT_NE(words(s.svg, "jobs")
                  .find("too many to draw one by one (more than 2000): each mark holds the jobs in "
                        "a cell of 4 px, the larger the more;"),
              std::string::npos);
    EXPECT_NE(words(s.svg, "key").find("a ring: the largest or smallest of a series in its panel"), std::string::npos);
    EXPECT_EQ(count(s.svg, "class=\"point-label\""), 0u);
    // Bounded by the cells: a few hundred bytes a mark, whatever the jobs.
    EXPECT_LT(s.svg.size(), 20000 + 250 * marks);
    EXPECT_LT(s.svg.size(), 2000000u);
    std::size_t panelsChecked = 0, lines = 0;
    expectTextsWithinTheirRoom(s.svg, panelsChecked, lines);
  }
}

// Up to maxDrawnJobs every job is a point of its own, as in a small study
// (the golden picture); one more and the jobs are drawn in cells.
TEST(Summary, PictureDrawsEveryJobUpToTheLimit) {
  const Study at = cellStudy(maxDrawnJobs);
  EXPECT_EQ(count(at.svg, "<circle class=\"max"), maxDrawnJobs);
  EXPECT_EQ(count(at.svg, "<circle class=\"min"), maxDrawnJobs);
  EXPECT_EQ(count(at.svg, "ring"), 0u);
  EXPECT_NE(at.svg.find("<title>job-1 max: "), std::string::npos);
  EXPECT_NE(at.svg.find("the job of a point is in its tooltip"), std::string::npos);
  const Study over = cellStudy(maxDrawnJobs + 1);
  EXPECT_LT(count(over.svg, "<circle class=\"max"), maxDrawnJobs);
  EXPECT_EQ(over.svg.find("<title>job-1 max: "), std::string::npos);
  EXPECT_EQ(over.svg.find("the job of a point is in its tooltip"), std::string::npos);
}

TEST(Summary, NumbersAsShortAsTheyReadBack) {
  EXPECT_EQ(shortestNumber(240), "240");
  EXPECT_EQ(shortestNumber(1.8), "1.8");
  EXPECT_EQ(shortestNumber(-24.419999999999998), "-24.419999999999998");
  EXPECT_EQ(shortestNumber(0.0005), "0.0005");
  EXPECT_EQ(shortestNumber(1e-7), "1e-07");
  EXPECT_EQ(shortestNumber(0.0), "0");
}

}  // namespace
