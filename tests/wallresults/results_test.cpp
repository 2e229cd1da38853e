// The values: rows summed or averaged over the nodes, peaks with their
// sign and extremes over the steps in balance, completeness of short and
// missing files and of the step log, the results document (golden), the
// grouping by response and dof, and the choice of the hysteresis histories
// and their drift height.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "Results.h"
#include "Support.h"
#include "Utf8.h"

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
    EXPECT_TRUE(p.extremes.peak.any);
    EXPECT_EQ(p.extremes.peak.value, x.peak) << p.file;
    EXPECT_EQ(p.extremes.peak.step, x.peakStep) << p.file;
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
    EXPECT_EQ(p.extremes.peak.any, x.rows > 0) << p.file;
  }
  EXPECT_EQ(position(run, 0, 0).history, (std::vector<double>{0.5, 0.75}));
  const std::string text = resultsText(run.results, run.manifest, "small/manifest.json", "short/run");
  EXPECT_EQ(golden(data("golden/short_results.json"), text), text);
  // Without rows, peak, max, min and final are null.
  EXPECT_NE(text.find("\"history\": [],\n              \"peak\": null,\n              \"max\": null,\n"
                      "              \"min\": null,\n              \"final\": null"),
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

TEST(WallresultsValues, OneResponseInTwoDofsIsTwoGroups) {
  // A "FloorForce" response recording the base in dof 2 and in dof 1: each
  // dof is a group of its own, so the base shear is not read as a vertical
  // reaction.
  const std::string dir = scratchDir("two_dofs");
  writeFile(dir + "/vertical", "400 400\n405 405\n");
  writeFile(dir + "/shear", "-2 -3\n3 4\n");
  Rec vertical{"vertical", "reaction", 2, "{\"floor\": \"0\", \"dof\": \"2\"}", {1, 2}};
  Rec shear{"shear", "reaction", 1, kFloor0, {1, 2}};
  for (Rec* r : {&vertical, &shear}) {
    r->response = "EngineeringDemandParameters[0].responses[1]";
    r->type = "FloorForce";
    r->loadName = "base";
  }
  Computed run;
  compute(run, manifestJson(2, {vertical, shear}), dir);
  ASSERT_EQ(joined(run.diag), "");
  const EventResult& e = run.results.events.at(0);
  ASSERT_EQ(e.responses.size(), 2u);
  EXPECT_EQ(e.responses[0].dof, 2);
  ASSERT_EQ(e.responses[0].positions.size(), 1u);
  EXPECT_EQ(e.responses[0].positions[0].recorder->file, "vertical");
  EXPECT_EQ(e.responses[1].dof, 1);
  ASSERT_EQ(e.responses[1].positions.size(), 1u);
  EXPECT_EQ(e.responses[1].positions[0].recorder->file, "shear");
  const std::string text = resultsText(run.results, run.manifest, "m.json", dir);
  EXPECT_EQ(count(text, "\"type\": \"FloorForce\""), 2u) << text;
  EXPECT_EQ(count(text, "\"dof\": 1,"), 1u) << text;
  EXPECT_EQ(count(text, "\"dof\": 2,"), 1u) << text;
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

TEST(WallresultsValues, ExtremesOverTheStepsInBalance) {
  // "v@s": value at step, "-" for none.
  const auto shown = [](const Peak& p) {
    if (!p.any) return std::string("-");
    std::ostringstream text;
    text << p.value << "@" << p.step;
    return text.str();
  };
  struct Case {
    const char* what;
    std::vector<double> history;
    std::vector<bool> loose;
    const char *peak, *max, *min, *peakLoose;
  };
  const Case cases[] = {
      {"no loose step", {1, -3, 2}, {}, "-3@2", "2@3", "-3@2", "-"},
      {"the loose peak beside the peak in balance", {1, -3, 2}, {false, true}, "2@3", "2@3", "1@1", "-3@2"},
      {"a loose value no larger than the peak", {5, -3, 2}, {false, true, false}, "5@1", "5@1", "2@3", "-"},
      {"a loose value as large as the peak", {3, -3, 2}, {false, true}, "3@1", "3@1", "2@3", "-"},
      {"the larger of two loose values", {1, 7, -9, 2}, {false, true, true}, "2@4", "2@4", "1@1", "-9@3"},
      {"every step loose", {1, -2}, {true, true}, "-", "-", "-", "-2@2"},
      {"steps past the log count in balance", {1, 4, -6}, {false, true}, "-6@3", "1@1", "-6@3", "-"},
      {"equal values: the first step", {2, 2, -1, -1}, {}, "2@1", "2@1", "-1@3", "-"},
      {"empty", {}, {true}, "-", "-", "-", "-"},
  };
  for (const Case& c : cases) {
    const Extremes x = extremesOf(c.history, c.loose);
    EXPECT_EQ(shown(x.peak), c.peak) << c.what;
    EXPECT_EQ(shown(x.max), c.max) << c.what;
    EXPECT_EQ(shown(x.min), c.min) << c.what;
    EXPECT_EQ(shown(x.peakLoose), c.peakLoose) << c.what;
  }
}

TEST(WallresultsValues, UnitsOfEachQuantity) {
  Computed run;
  compute(run, manifestJson(0, {}), ".");
  EXPECT_EQ(unitsOf(Quantity::Disp, run.manifest), "in");
  EXPECT_EQ(unitsOf(Quantity::Vel, run.manifest), "in/s");
  EXPECT_EQ(unitsOf(Quantity::Accel, run.manifest), "in/s^2");
  EXPECT_EQ(unitsOf(Quantity::Reaction, run.manifest), "kip");
  run.manifest.lengthUnit = "m";
  run.manifest.forceUnit = "kN";
  EXPECT_EQ(unitsOf(Quantity::Accel, run.manifest), "m/s^2");
  EXPECT_EQ(unitsOf(Quantity::Reaction, run.manifest), "kN");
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
  EXPECT_EQ(utf8::valid("plain/path"), "plain/path");
  EXPECT_EQ(utf8::valid("caf\xc3\xa9"), "caf\xc3\xa9");
  EXPECT_EQ(utf8::valid("a\xff"
                        "b\xc3"),
            "a?b?");
  EXPECT_EQ(utf8::valid("\xed\xa0\x80"), "???");  // a surrogate
  EXPECT_EQ(utf8::valid("\xc0\xaf"), "??");       // an overlong form
  Computed run;
  compute(run, manifestJson(0, {}), ".");
  const std::string text = resultsText(run.results, run.manifest, "m\xff.json", "r\xfe");
  EXPECT_NE(text.find("\"manifest\": \"m?.json\",\n  \"runDirectory\": \"r?\""), std::string::npos) << text;
}

TEST(WallresultsConvergence, LooseStepsOfTheSmallRun) {
  // Step 3, the step of every peak, is loose: the peaks come from the steps
  // in balance and the loose values stand beside them.
  Computed run;
  computeFile(run, data("small/logged_manifest.json"), data("small/run"));
  EXPECT_EQ(joined(run.diag), "wallresults: warning: " + data("small/run") +
                                  "/steps.0.log: 1 step accepted on the loose test, possibly out of balance: 3\n");
  const EventResult& e = run.results.events.at(0);
  EXPECT_TRUE(e.rowsComplete);
  EXPECT_FALSE(e.complete);
  EXPECT_TRUE(e.log.ended);
  EXPECT_TRUE(e.looseStep(3));
  EXPECT_FALSE(e.looseStep(2));
  struct Expect {
    std::size_t response, position;
    double peak;
    std::size_t peakStep;
    bool looseBeside;
    double loose;
  };
  const Expect expects[] = {
      {0, 0, 0.75, 2, true, -1.5}, {0, 1, 1.5, 2, true, -2.5}, {1, 0, -12, 2, true, 15}, {2, 0, 60, 1, false, 0}};
  for (const Expect& x : expects) {
    const PositionResult& p = position(run, x.response, x.position);
    EXPECT_EQ(p.extremes.peak.value, x.peak) << p.file;
    EXPECT_EQ(p.extremes.peak.step, x.peakStep) << p.file;
    EXPECT_EQ(p.extremes.peakLoose.any, x.looseBeside) << p.file;
    if (x.looseBeside) {
      EXPECT_EQ(p.extremes.peakLoose.value, x.loose) << p.file;
      EXPECT_EQ(p.extremes.peakLoose.step, 3u) << p.file;
    }
    EXPECT_EQ(p.history.size(), 4u) << "the loose row stays in the history";
  }
  const std::string text = resultsText(run.results, run.manifest, "small/logged_manifest.json", "small/run");
  EXPECT_EQ(golden(data("golden/logged_results.json"), text), text);

  // The same run read with the older manifest: no log, the peaks as recorded.
  Computed old;
  computeFile(old, data("small/manifest.json"), data("small/run"));
  EXPECT_EQ(joined(old.diag), "");
  EXPECT_TRUE(old.results.events.at(0).complete);
  EXPECT_EQ(position(old, 0, 0).extremes.peak.value, -1.5);
}

namespace {

// The "convergence" member of an event, as JSON text; balance: its
// "balanceLimit" and "largestUnbalance" (none in a log without them).
std::string convergence(int first, int ladder, int loose, int failed, const char* ladderSteps = "",
                        const char* looseSteps = "", const char* failedSteps = "",
                        const char* balance = "\"balanceLimit\": null, \"largestUnbalance\": null") {
  return "{\"firstTry\": " + std::to_string(first) + ", \"ladder\": " + std::to_string(ladder) +
         ", \"loose\": " + std::to_string(loose) + ", \"failed\": " + std::to_string(failed) + ", \"ladderSteps\": [" +
         ladderSteps + "], \"looseSteps\": [" + looseSteps + "], \"failedSteps\": [" + failedSteps + "], " + balance +
         "}";
}

}  // namespace

TEST(WallresultsConvergence, WhenAnEventIsComplete) {
  struct Case {
    const char* what;
    const char* log;  // nullptr: no file; with rows recorded
    std::size_t rows;
    bool complete;
    const char *scriptEnded, *gravity;  // as JSON
    std::string convergence;
  };
  const Case cases[] = {
      {"every step on the first try", "gravity 0 first 1 Newton\n1 1 first 1 Newton\n2 2 first 1 Newton\nend 2 2\n", 2,
       true, "true", "\"first\"", convergence(2, 0, 0, 0)},
      {"a step on the ladder", "gravity 0 ladder 4 Newton\n1 1 ladder 4 Newton\n2 2 first 1 Newton\nend 2 2\n", 2, true,
       "true", "\"ladder\"", convergence(1, 1, 0, 0, "1")},
      {"a loose step", "gravity 0 first 1 Newton\n1 1 first 1 Newton\n2 2 loose 1 Newton-initial\nend 2 2\n", 2, false,
       "true", "\"first\"", convergence(1, 0, 1, 0, "", "2")},
      {"a failed step", "gravity 0 first 1 Newton\n1 1 first 1 Newton\n2 2 failed 0 none\nend 1 2\n", 1, false, "true",
       "\"first\"", convergence(1, 0, 0, 1, "", "", "2")},
      {"a failed gravity stage", "gravity 0 failed 0 none\nend 0 2\n", 0, false, "true", "\"failed\"",
       convergence(0, 0, 0, 0)},
      {"every step in, then a Tcl error", "gravity 0 first 1 Newton\n1 1 first 1 Newton\n2 2 first 1 Newton\n", 2, true,
       "false", "\"first\"", convergence(2, 0, 0, 0)},
      {"a step not logged", "gravity 0 first 1 Newton\n1 1 first 1 Newton\nend 1 2\n", 2, false, "true", "\"first\"",
       convergence(1, 0, 0, 0)},
      {"no gravity line", "1 1 first 1 Newton\n2 2 first 1 Newton\nend 2 2\n", 2, true, "true", "null",
       convergence(2, 0, 0, 0)},
      {"the log missing though every row is in", nullptr, 2, false, "false", "null", convergence(0, 0, 0, 0)},
      // The unbalance of each step and the limit: the largest is taken over
      // the steps in balance; a gravity stage out of balance is loose.
      {"the unbalance logged",
       "# step time how substeps algorithm unbalance\n# balance limit 0.5\ngravity 0 loose 1 ModifiedNewton 0.7\n"
       "1 1 first 1 Newton 0.02\n2 2 loose 1 Newton 3.25\nend 2 2\n",
       2, false, "true", "\"loose\"",
       convergence(1, 0, 1, 0, "", "2", "",
                   "\"balanceLimit\": 0.5, \"largestUnbalance\": {\"value\": 0.02, \"step\": 1}")},
  };
  for (const Case& c : cases) {
    const std::string dir = scratchDir("complete");
    Computed run;
    computeLogged(run, dir, 2, c.log, c.rows, kFloor1);
    ASSERT_FALSE(run.diag.failed()) << c.what;
    EXPECT_EQ(run.results.events.at(0).complete, c.complete) << c.what;
    const jsonread::JsonPtr doc = parse(resultsText(run.results, run.manifest, "m.json", dir));
    const json_t* event = jsonread::element(jsonread::member(doc.get(), "events"), 0);
    EXPECT_EQ(json_is_true(jsonread::member(event, "complete")), c.complete) << c.what;
    EXPECT_STREQ(jsonread::readString(jsonread::member(event, "stepLog")), "steps.0.log") << c.what;
    const jsonread::JsonPtr expected =
        parse(std::string("{\"scriptEnded\": ") + c.scriptEnded + ", \"gravity\": " + c.gravity +
              ", \"convergence\": " + c.convergence + "}");
    for (const char* key : {"scriptEnded", "gravity", "convergence"}) {
      EXPECT_TRUE(json_equal(jsonread::member(event, key), jsonread::member(expected.get(), key)))
          << c.what << ": " << key;
    }
  }
  // The log missing is said with its name.
  Computed missing;
  const std::string dir = scratchDir("no_log");
  writeFile(dir + "/d", "1\n2\n");
  compute(missing, manifestJson(2, {{"d", "disp", 1, kFloor1, {1}}}, "cyclic", "steps.0.log"), dir);
  EXPECT_EQ(joined(missing.diag), "wallresults: warning: " + dir + "/steps.0.log: missing\n");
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
    // Computed once with the results, and stored.
    EXPECT_EQ(run.results.events.at(0).hysteresis.reaction, h.reaction) << c.what;
    EXPECT_EQ(run.results.events.at(0).hysteresis.displacement, h.displacement) << c.what;
    EXPECT_EQ(h.reaction ? h.reaction->recorder->file : "", c.reaction) << c.what;
    EXPECT_EQ(h.displacement ? h.displacement->recorder->file : "", c.displacement) << c.what;
    if (h.displacement) {
      EXPECT_EQ(h.floor, c.floor) << c.what;
    }
    EXPECT_EQ(h.points(), h.reaction && h.displacement ? 2u : 0u) << c.what;
  }
}

TEST(WallresultsHysteresis, DriftHeightFromTheNodeElevations) {
  // The roof (floor 2, nodes 5 and 10) stands 276 above the base nodes.
  const NodeElevations nodes = smallNodes();
  Computed run;
  computeFile(run, data("small/manifest.json"), data("small/run"), &nodes);
  ASSERT_EQ(joined(run.diag), "");
  EXPECT_EQ(run.results.events.at(0).driftHeight, 276.0);

  Computed without;
  computeFile(without, data("small/manifest.json"), data("small/run"));
  EXPECT_EQ(without.results.events.at(0).driftHeight, 0.0);

  // A recorded node the SAM document lacks, a roof that is not above the
  // base: no drift ratio, with a warning.
  const std::string dir = scratchDir("drift");
  writeFile(dir + "/r", "-5 -5\n-7 -7\n");
  struct Case {
    std::vector<long long> roofNodes;
    std::string warning;
  };
  const Case cases[] = {
      {{5, 99}, "wallresults: warning: sam.json: no node 99 (recorded in d): no drift ratio\n"},
      {{1}, "wallresults: warning: sam.json: floor 3 is not above the base: no drift ratio\n"},
      {{10}, ""},
  };
  for (const Case& c : cases) {
    writeFile(dir + "/d", c.roofNodes.size() == 1 ? "1\n2\n" : "1 1\n2 2\n");
    Computed r;
    compute(r,
            manifestJson(2, {{"d", "disp", 1, "{\"floor\": \"3\", \"dof\": \"1\"}", c.roofNodes},
                             {"r", "reaction", 1, kFloor0, {1, 6}}}),
            dir, &nodes);
    EXPECT_EQ(joined(r.diag), c.warning);
    EXPECT_EQ(r.results.events.at(0).driftHeight, c.warning.empty() ? 276.0 : 0.0);
  }
}
