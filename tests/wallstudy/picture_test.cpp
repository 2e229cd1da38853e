// summary.svg and summary.csv of fixture studies: the golden summary.csv of
// a study of three jobs as study-job.sh leaves them (table columns with long
// names, a time-history event, a failed job), and in its picture every
// label within the page and each panel's labels within the panel, with the
// text measure the picture fits them by.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "ChartPage.h"
#include "Summary.h"
#include "SummaryPicture.h"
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

double attribute(const std::string& element, const std::string& name) {
  const std::regex re(" " + name + "=\"([-0-9.e+]+)\"");
  std::smatch m;
  if (!std::regex_search(element, m, re)) return 0.0;
  return std::atof(m[1].str().c_str());
}

std::string entities(std::string s) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& e : table)
    for (std::size_t at = s.find(e.first); at != std::string::npos; at = s.find(e.first, at + 1))
      s.replace(at, e.first.size(), e.second);
  return s;
}

TEST(Summary, PictureLabelsFitTheirRoom) {
  Study s;
  readFixture(data("study"), s);
  const std::string& svg = s.svg;
  const double width = attribute(svg.substr(0, svg.find('>', svg.find("<svg"))), "width");
  ASSERT_GT(width, 0.0);
  // The panels, and their boxes, in order.
  const std::regex panelRe("<g class=\"panel\"[^>]* data-box=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\">");
  const std::regex textRe("<text ([^>]*)>([^<]*)</text>");
  std::size_t panels = 0, texts = 0;
  for (std::size_t at = 0; at < svg.size();) {
    const std::size_t g = svg.find("<g class=\"panel\"", at);
    const std::size_t end = g == std::string::npos ? svg.size() : svg.find("</g>", g);
    // Texts outside panels: within the page; inside: within the panel.
    double lo = 0.0, hi = width;
    std::string part = svg.substr(at, (g == std::string::npos ? svg.size() : g) - at);
    for (int round = 0; round < 2; ++round) {
      for (auto it = std::sregex_iterator(part.begin(), part.end(), textRe); it != std::sregex_iterator(); ++it) {
        const std::string attrs = " " + (*it)[1].str(), text = entities((*it)[2].str());
        const double x = attribute(attrs, "x"), font = attribute(attrs, "font-size");
        const double w = chart::textWidth(text, font);
        const double left = attrs.find("text-anchor=\"middle\"") != std::string::npos ? x - w / 2
                            : attrs.find("text-anchor=\"end\"") != std::string::npos  ? x - w
                                                                                      : x;
        EXPECT_GE(left, lo - 0.1) << text;
        EXPECT_LE(left + w, hi + 0.1) << text;
        EXPECT_GE(font, 6.0) << text;
        ++texts;
      }
      if (g == std::string::npos || round == 1) break;
      std::smatch m;
      const std::string head = svg.substr(g, svg.find('>', g) - g + 1);
      ASSERT_TRUE(std::regex_search(head, m, panelRe)) << head;
      lo = std::atof(m[1].str().c_str());
      hi = lo + std::atof(m[3].str().c_str());
      part = svg.substr(g, end - g);
      ++panels;
    }
    if (g == std::string::npos) break;
    at = end + 4;
  }
  EXPECT_GT(panels, 4u);
  EXPECT_GT(texts, 40u);
  // Every point a job's, named in its tooltip; with few jobs numbered.
  EXPECT_NE(svg.find("<title>long-name-job-1 max: "), std::string::npos);
  EXPECT_NE(svg.find("1 long-name-job-1"), std::string::npos);
  // Time-history values have panels of their own.
  EXPECT_NE(svg.find("data-result=\"quake peak drift story 1 [%]\""), std::string::npos);
}

TEST(ChartPage, FitBreaksLongWordsAtTheSmallestFont) {
  const chart::Fitted f = chart::fit(std::string(300, 'W'), 100, 11, 7, 2);
  EXPECT_EQ(f.font, 7);
  for (const std::string& line : f.lines) EXPECT_LE(chart::textWidth(line, 7), 100.0);
  const chart::Fitted g = chart::fit("a short label", 200, 11, 7, 1);
  EXPECT_EQ(g.font, 11);
  EXPECT_EQ(g.lines, std::vector<std::string>{"a short label"});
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
