// The values: rows summed or averaged over the nodes, peaks with their
// sign, completeness of short and missing files, the results document
// (golden) and the choice of the hysteresis histories.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Results.h"
#include "Support.h"

using namespace resultstest;

namespace {

const PositionResult& position(const Computed& run, std::size_t response, std::size_t i) {
  return run.results.events.at(0).responses.at(response).positions.at(i);
}

const char* const kFloor1 = "{\"floor\": \"1\", \"dof\": \"1\"}";
const char* const kFloor0 = "{\"floor\": \"0\", \"dof\": \"1\"}";

}  // namespace

TEST(WallresultsValues, SmallRun) {
  Computed run;
  computeFile(run, data("small/manifest.json"), data("small/run"));
  ASSERT_EQ(joined(run.diag), "");
  const EventResult& e = run.results.events.at(0);
  EXPECT_EQ(e.steps, 4u);
  EXPECT_TRUE(e.complete);
  ASSERT_EQ(e.responses.size(), 3u);
  ASSERT_EQ(e.responses[0].positions.size(), 2u);
  EXPECT_EQ(e.responses[1].type, "FloorForce");
  EXPECT_EQ(e.responses[2].dof, 2);

  struct Expect {
    std::size_t response, position;
    Aggregate aggregate;
    std::vector<double> history;
    double peak;
    std::size_t peakStep;
  };
  const Expect expects[] = {
      {0, 0, Aggregate::Mean, {0.5, 0.75, -1.5, 0.25}, -1.5, 3},  // a negative peak keeps its sign
      {0, 1, Aggregate::Mean, {0.5, 1.5, -2.5, 0.25}, -2.5, 3},
      {1, 0, Aggregate::Sum, {-6, -12, 15, -1}, 15, 3},  // a positive peak beside a large negative value
      {2, 0, Aggregate::Sum, {60, 60, 60, 60}, 60, 1},   // equal values: the first step
  };
  for (const Expect& x : expects) {
    const PositionResult& p = position(run, x.response, x.position);
    EXPECT_EQ(p.aggregate, x.aggregate) << p.file;
    EXPECT_EQ(p.history, x.history) << p.file;
    EXPECT_TRUE(p.peak.any);
    EXPECT_EQ(p.peak.value, x.peak) << p.file;
    EXPECT_EQ(p.peak.step, x.peakStep) << p.file;
    EXPECT_TRUE(p.found && p.complete) << p.file;
  }
}

TEST(WallresultsValues, SmallRunIsGolden) {
  Computed run;
  computeFile(run, data("small/manifest.json"), data("small/run"));
  ASSERT_EQ(joined(run.diag), "");
  const std::string text = resultsText(run.results, run.manifest, "small/manifest.json", "small/run");
  EXPECT_EQ(golden(data("golden/small_results.json"), text), text);
}

TEST(WallresultsValues, ShortRunKeepsWhatWasFound) {
  Computed run;
  computeFile(run, data("small/manifest.json"), data("short/run"));
  const std::string dir = data("short/run");
  EXPECT_EQ(joined(run.diag), "wallresults: warning: " + dir +
                                  "/resultsOpenSees.out: 2 of 4 rows\n"
                                  "wallresults: warning: " +
                                  dir +
                                  "/resultsOpenSees.out.2: missing\n"
                                  "wallresults: warning: " +
                                  dir +
                                  "/resultsOpenSees.out.3: 0 of 4 rows\n"
                                  "wallresults: warning: " +
                                  dir + "/resultsOpenSees.out.4: 5 of 4 rows\n");
  EXPECT_FALSE(run.diag.failed());
  const EventResult& e = run.results.events.at(0);
  EXPECT_EQ(e.steps, 0u);  // the missing file
  EXPECT_EQ(e.expectedSteps(), 4u);
  EXPECT_FALSE(e.complete);
  struct Expect {
    std::size_t response, position;
    bool found;
    std::size_t rows;
  };
  for (const Expect& x :
       {Expect{0, 0, true, 2}, Expect{0, 1, false, 0}, Expect{1, 0, true, 0}, Expect{2, 0, true, 5}}) {
    const PositionResult& p = position(run, x.response, x.position);
    EXPECT_EQ(p.found, x.found) << p.file;
    EXPECT_EQ(p.rows(), x.rows) << p.file;
    EXPECT_FALSE(p.complete) << p.file;
    EXPECT_EQ(p.peak.any, x.rows > 0) << p.file;
  }
  EXPECT_EQ(position(run, 0, 0).history, (std::vector<double>{0.5, 0.75}));
  const std::string text = resultsText(run.results, run.manifest, "small/manifest.json", "short/run");
  EXPECT_EQ(golden(data("golden/short_results.json"), text), text);
  // Without rows, peak and final are null.
  EXPECT_NE(text.find("\"history\": [],\n              \"peak\": null,\n              \"final\": null"),
            std::string::npos);
}

TEST(WallresultsValues, EventStepsAreTheFewestRows) {
  const std::string dir = scratchDir("fewest");
  writeFile(dir + "/a", "1\n2\n3\n");
  writeFile(dir + "/b", "1\n2\n");
  writeFile(dir + "/c", "1\n2\n3\n4\n");
  Computed run;
  compute(
      run,
      manifestJson(3, {{"a", "disp", 1, kFloor1, {1}}, {"b", "disp", 1, kFloor1, {1}}, {"c", "disp", 1, kFloor1, {1}}}),
      dir);
  const EventResult& e = run.results.events.at(0);
  EXPECT_EQ(e.steps, 2u);
  EXPECT_FALSE(e.complete);
  EXPECT_TRUE(position(run, 0, 0).complete);

  Computed none;
  compute(none, manifestJson(3, {}), dir);
  EXPECT_EQ(joined(none.diag), "");
  EXPECT_EQ(none.results.events.at(0).steps, 0u);
  EXPECT_TRUE(none.results.events.at(0).complete);  // nothing was left out
  EXPECT_TRUE(none.results.events.at(0).responses.empty());
}

TEST(WallresultsValues, ResponsesInOrderOfFirstAppearance) {
  const std::string dir = scratchDir("order");
  for (const char* f : {"a", "b", "c"}) writeFile(dir + "/" + f, "1\n");
  Rec a{"a", "disp", 1, kFloor1, {1}}, b{"b", "reaction", 1, kFloor0, {2}}, c{"c", "disp", 1, kFloor1, {3}};
  b.response = "EngineeringDemandParameters[0].responses[1]";
  b.type = "FloorForce";
  Computed run;
  compute(run, manifestJson(1, {a, b, c}), dir);
  const EventResult& e = run.results.events.at(0);
  ASSERT_EQ(e.responses.size(), 2u);
  EXPECT_EQ(e.responses[0].positions.size(), 2u);
  EXPECT_EQ(e.responses[0].positions[1].recorder->file, "c");
  EXPECT_EQ(e.responses[1].type, "FloorForce");
  EXPECT_EQ(e.responses[1].quantityName, "reaction");
}

TEST(WallresultsValues, RowAggregates) {
  const double big = std::numeric_limits<double>::max();
  struct Case {
    std::vector<double> row;
    Aggregate aggregate;
    bool finite;
    double value;
  };
  const Case cases[] = {
      {{1, 2, 3.5}, Aggregate::Sum, true, 6.5},
      {{1, 2, 3.5}, Aggregate::Mean, true, 6.5 / 3},
      {{-4}, Aggregate::Mean, true, -4},
      {{big, big}, Aggregate::Mean, true, big},  // the mean stays in range though the sum does not
      {{big, big}, Aggregate::Sum, false, 0},
      {{big, -big}, Aggregate::Sum, true, 0},
  };
  for (const Case& c : cases) {
    double value = 0.0;
    EXPECT_EQ(aggregateRow(c.row.data(), c.row.size(), c.aggregate, value), c.finite);
    if (c.finite) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(WallresultsValues, Peaks) {
  struct Case {
    std::vector<double> history;
    bool any;
    double value;
    std::size_t step;
  };
  const Case cases[] = {
      {{}, false, 0, 0},
      {{0.0}, true, 0.0, 1},
      {{1, -3, 2}, true, -3, 2},
      {{-3, 2, 3}, true, -3, 1},  // equal magnitudes: the first
      {{0.1, 0.2, -0.2, 0.15}, true, 0.2, 2},
      {{-1e-300, -2e-300}, true, -2e-300, 2},
  };
  for (const Case& c : cases) {
    const Peak p = peakOf(c.history);
    EXPECT_EQ(p.any, c.any);
    EXPECT_EQ(p.value, c.value);
    EXPECT_EQ(p.step, c.step);
  }
}

TEST(WallresultsValues, ReactionSumBeyondTheDoublesIsAnError) {
  const std::string dir = scratchDir("overflow");
  writeFile(dir + "/r", "1 2\n1e308 1e308\n");
  Computed run;
  compute(run, manifestJson(2, {{"r", "reaction", 1, kFloor0, {1, 2}}}), dir);
  EXPECT_EQ(joined(run.diag),
            "wallresults: error: " + dir + "/r: line 2: the sum of the values is not a finite number\n");
}

TEST(WallresultsValues, RecorderPaths) {
  EXPECT_EQ(recorderPath("run", "r.out"), "run/r.out");
  EXPECT_EQ(recorderPath("run/", "r.out"), "run/r.out");
  EXPECT_EQ(recorderPath("", "r.out"), "r.out");
  EXPECT_EQ(recorderPath("run", "/abs/r.out"), "/abs/r.out");
}

TEST(WallresultsValues, CommandLineTextBecomesValidJson) {
  EXPECT_EQ(validUtf8("plain/path"), "plain/path");
  EXPECT_EQ(validUtf8("caf\xc3\xa9"), "caf\xc3\xa9");
  EXPECT_EQ(validUtf8("a\xff"
                      "b\xc3"),
            "a?b?");
  EXPECT_EQ(validUtf8("\xed\xa0\x80"), "???");  // a surrogate
  EXPECT_EQ(validUtf8("\xc0\xaf"), "??");       // an overlong form
  Computed run;
  compute(run, manifestJson(0, {}), ".");
  const std::string text = resultsText(run.results, run.manifest, "m\xff.json", "r\xfe");
  EXPECT_NE(text.find("\"manifest\": \"m?.json\",\n  \"runDirectory\": \"r?\""), std::string::npos) << text;
}

TEST(WallresultsHysteresis, WhichHistories) {
  struct Case {
    const char* what;
    std::vector<Rec> recorders;
    std::string reaction, displacement;  // files chosen, "" for none
    int floor;
  };
  const char* const floor2 = "{\"floor\": \"2\", \"dof\": \"1\"}";
  const char* const floor10 = "{\"floor\": \"10\", \"dof\": \"1\"}";
  const char* const point = "{\"cline\": \"1\", \"floor\": \"12\", \"dof\": \"1\"}";
  const char* const baseLine =
      "{\"startPoint\": {\"cline\": \"1\", \"floor\": \"0\"}, \"endPoint\": {\"cline\": \"2\", \"floor\": \"0\"}, "
      "\"dof\": \"1\"}";
  const Case cases[] = {
      {"base and floors",
       {{"d1", "disp", 1, kFloor1, {1}}, {"d2", "disp", 1, floor2, {1}}, {"r", "reaction", 1, kFloor0, {1}}},
       "r",
       "d2",
       2},
      {"highest by number, not text",
       {{"d10", "disp", 1, floor10, {1}}, {"d2", "disp", 1, floor2, {1}}, {"r", "reaction", 1, kFloor0, {1}}},
       "r",
       "d10",
       10},
      {"the first of two base reactions",
       {{"r1", "reaction", 1, kFloor0, {1}}, {"r2", "reaction", 1, kFloor0, {2}}, {"d", "disp", 1, kFloor1, {1}}},
       "r1",
       "d",
       1},
      {"a base line", {{"r", "reaction", 1, baseLine, {1}}, {"d", "disp", 1, kFloor1, {1}}}, "r", "d", 1},
      {"reaction in dof 2 only", {{"r", "reaction", 2, kFloor0, {1}}, {"d", "disp", 1, kFloor1, {1}}}, "", "d", 1},
      {"reaction above the base", {{"r", "reaction", 1, kFloor1, {1}}, {"d", "disp", 1, kFloor1, {1}}}, "", "d", 1},
      {"a point is no floor", {{"r", "reaction", 1, kFloor0, {1}}, {"d", "disp", 1, point, {1}}}, "r", "", 0},
      {"velocity is no displacement", {{"r", "reaction", 1, kFloor0, {1}}, {"v", "vel", 1, kFloor1, {1}}}, "r", "", 0},
      {"displacement in dof 2", {{"r", "reaction", 1, kFloor0, {1}}, {"d", "disp", 2, kFloor1, {1}}}, "r", "", 0},
      {"nothing", {}, "", "", 0},
  };
  const std::string dir = scratchDir("hysteresis");
  for (const char* f : {"d1", "d2", "d10", "r", "r1", "r2", "d", "v"}) writeFile(dir + "/" + f, "1\n2\n");
  for (const Case& c : cases) {
    Computed run;
    compute(run, manifestJson(2, c.recorders), dir);
    ASSERT_FALSE(run.diag.failed()) << c.what << joined(run.diag);
    const Hysteresis h = findHysteresis(run.results.events.at(0));
    EXPECT_EQ(h.reaction ? h.reaction->recorder->file : "", c.reaction) << c.what;
    EXPECT_EQ(h.displacement ? h.displacement->recorder->file : "", c.displacement) << c.what;
    if (h.displacement) {
      EXPECT_EQ(h.floor, c.floor) << c.what;
    }
    EXPECT_EQ(h.points(), h.reaction && h.displacement ? 2u : 0u) << c.what;
  }
}
