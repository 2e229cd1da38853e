// Reading the inputs: every fault of a manifest named with its JSON path,
// recorder files read line by line, their faults named with the line, the
// step logs (their faults warnings, the line left out) and the node
// elevations of a SAM document.
#include <gtest/gtest.h>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Manifest.h"
#include "NodeElevations.h"
#include "RecorderFile.h"
#include "StepLog.h"
#include "Support.h"

using namespace resultstest;

namespace {

const char* const kUnits = "\"units\": {\"force\": \"kip\", \"length\": \"in\", \"time\": \"s\"}";

// A manifest of one event around one recorder entry (the text of its members).
std::string oneRecorder(const std::string& members) {
  return std::string("{") + kUnits + ", \"events\": [{\"name\": \"e\", \"index\": 0, \"steps\": 2, \"recorders\": [{" +
         members + "}]}]}";
}

const char* const kGood =
    "\"file\": \"r.out\", \"type\": \"FloorDisplacement\", \"loadName\": \"push\", \"response\": \"R\","
    " \"position\": {\"floor\": \"1\", \"dof\": \"1\"}, \"path\": \"R.positions[0]\", \"quantity\": \"disp\","
    " \"dof\": 1, \"nodes\": [3, 8]";

std::string replaced(const std::string& key, const std::string& value) {
  std::string text = kGood;
  const std::string open = "\"" + key + "\": ";
  // The last occurrence: "dof" is also a member of the position.
  const std::size_t at = text.rfind(open) + open.size();
  std::size_t end = at;
  int depth = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    if (depth == 0 && c == ',') break;
  }
  return text.substr(0, at) + value + text.substr(end);
}

std::string without(const std::string& key) {
  std::string text = kGood;
  const std::size_t at = text.find("\"" + key + "\": ");
  const std::size_t comma = text.find(", \"", at);
  return comma == std::string::npos ? text.substr(0, at - 2) : text.substr(0, at) + text.substr(comma + 2);
}

}  // namespace

TEST(WallresultsManifest, ReadsTheSmallManifest) {
  Manifest m;
  ASSERT_EQ(readManifestFile(data("small/manifest.json"), m), "");
  EXPECT_EQ(m.forceUnit + " " + m.lengthUnit + " " + m.timeUnit, "kip in s");
  ASSERT_EQ(m.events.size(), 1u);
  const ManifestEvent& e = m.events[0];
  EXPECT_EQ(e.name, "cyclic");
  EXPECT_EQ(e.steps, 4);
  ASSERT_EQ(e.recorders.size(), 4u);
  EXPECT_EQ(e.recorders[1].file, "resultsOpenSees.out.2");
  EXPECT_EQ(e.recorders[1].nodes, (std::vector<long long>{5, 10}));
  EXPECT_EQ(e.recorders[2].quantity, Quantity::Reaction);
  EXPECT_EQ(e.recorders[3].dof, 2);
  EXPECT_EQ(e.recorders[3].path, "EngineeringDemandParameters[0].responses[2].positions[0]");
  EXPECT_EQ(e.stepLog, "");  // an older manifest names no step log

  Manifest withLog;
  ASSERT_EQ(readManifestFile(data("small/logged_manifest.json"), withLog), "");
  EXPECT_EQ(withLog.events.at(0).stepLog, "steps.0.log");
}

TEST(WallresultsManifest, Faults) {
  struct Case {
    const char* what;
    std::string document;
    std::string messages;  // every line expected, in order
  };
  const std::string e0 = "m.json: events[0]", r0 = "m.json: events[0].recorders[0]";
  const std::string err = "wallresults: error: ";
  const Case cases[] = {
      {"good", oneRecorder(kGood), ""},
      {"an array", "[]", err + "m.json: expected a JSON object at the top level\n"},
      {"no units", "{\"events\": []}", err + "m.json: units: expected an object, got nothing\n"},
      {"unit no string", "{\"units\": {\"force\": \"kip\", \"length\": 1, \"time\": \"s\"}, \"events\": []}",
       err + "m.json: units.length: expected a string, got integer\n"},
      {"events an object", std::string("{") + kUnits + ", \"events\": {}}",
       err + "m.json: events: expected an array, got object\n"},
      {"event a string", std::string("{") + kUnits + ", \"events\": [\"cyclic\"]}",
       err + "m.json: events[0]: expected an object, got string\n"},
      {"event members missing", std::string("{") + kUnits + ", \"events\": [{}]}",
       err + e0 + ".name: expected a string, got nothing\n" + err + e0 + ".index: expected an integer, got nothing\n" +
           err + e0 + ".steps: expected an integer, got nothing\n" + err + e0 +
           ".recorders: expected an array, got nothing\n"},
      {"negative steps",
       std::string("{") + kUnits + ", \"events\": [{\"name\": \"e\", \"index\": 0, \"steps\": -1, \"recorders\": []}]}",
       err + e0 + ".steps: expected an integer of at least 0, got -1\n"},
      {"step log a number",
       std::string("{") + kUnits +
           ", \"events\": [{\"name\": \"e\", \"index\": 0, \"steps\": 1, \"stepLog\": 0, \"recorders\": []}]}",
       err + e0 + ".stepLog: expected a string, got integer\n"},
      {"step log null: none",
       std::string("{") + kUnits +
           ", \"events\": [{\"name\": \"e\", \"index\": 0, \"steps\": 1, \"stepLog\": null, \"recorders\": []}]}",
       ""},
      {"step log empty",
       std::string("{") + kUnits +
           ", \"events\": [{\"name\": \"e\", \"index\": 0, \"steps\": 1, \"stepLog\": \"\", \"recorders\": []}]}",
       err + e0 + ".stepLog: expected a file name, got an empty string\n"},
      {"real steps",
       std::string("{") + kUnits +
           ", \"events\": [{\"name\": \"e\", \"index\": 0, \"steps\": 4.0, \"recorders\": []}]}",
       err + e0 + ".steps: expected an integer, got real\n"},
      {"recorder a number",
       std::string("{") + kUnits + ", \"events\": [{\"name\": \"e\", \"index\": 0, \"steps\": 1, \"recorders\": [7]}]}",
       err + r0 + ": expected an object, got integer\n"},
      {"no file", oneRecorder(without("file")), err + r0 + ".file: expected a string, got nothing\n"},
      {"empty file", oneRecorder(replaced("file", "\"\"")),
       err + r0 + ".file: expected a file name, got an empty string\n"},
      {"no loadName", oneRecorder(without("loadName")), err + r0 + ".loadName: expected a string, got nothing\n"},
      {"response null", oneRecorder(replaced("response", "null")),
       err + r0 + ".response: expected a string, got null\n"},
      {"position an array", oneRecorder(replaced("position", "[1]")),
       err + r0 + ".position: expected an object, got array\n"},
      {"unknown quantity", oneRecorder(replaced("quantity", "\"force\"")),
       err + r0 + ".quantity: expected \"disp\", \"vel\", \"accel\" or \"reaction\", got \"force\"\n"},
      {"dof text", oneRecorder(replaced("dof", "\"1\"")), err + r0 + ".dof: expected an integer, got string\n"},
      {"dof 0", oneRecorder(replaced("dof", "0")), err + r0 + ".dof: expected an integer of at least 1, got 0\n"},
      {"no nodes", oneRecorder(replaced("nodes", "[]")),
       err + r0 + ".nodes: expected at least one node tag, got none\n"},
      {"nodes an object", oneRecorder(replaced("nodes", "{}")),
       err + r0 + ".nodes: expected an array of node tags, got object\n"},
      {"node tags", oneRecorder(replaced("nodes", "[1, \"2\", 3.5]")),
       err + r0 + ".nodes[1]: expected an integer, got string\n" + err + r0 +
           ".nodes[2]: expected an integer, got real\n"},
      {"every fault of an entry",
       oneRecorder("\"file\": 5, \"type\": \"T\", \"loadName\": \"L\", \"response\": \"R\", \"position\": {},"
                   " \"path\": \"P\", \"quantity\": 1, \"nodes\": [1]"),
       err + r0 + ".file: expected a string, got integer\n" + err + r0 + ".quantity: expected a string, got integer\n" +
           err + r0 + ".dof: expected an integer, got nothing\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(manifestFaults(c.document), c.messages) << c.what;
}

TEST(WallresultsManifest, FaultsOfSeveralEntriesAllNamed) {
  const std::string doc =
      std::string("{") + kUnits + ", \"events\": [{\"name\": \"a\", \"index\": 0, \"steps\": 1, \"recorders\": [{" +
      kGood + "}, {" + without("path") + "}]}, {\"name\": 2, \"index\": 1, \"steps\": 1, \"recorders\": [{" +
      replaced("quantity", "\"Disp\"") + "}]}]}";
  EXPECT_EQ(manifestFaults(doc),
            "wallresults: error: m.json: events[0].recorders[1].path: expected a string, got nothing\n"
            "wallresults: error: m.json: events[1].name: expected a string, got integer\n"
            "wallresults: error: m.json: events[1].recorders[0].quantity: expected \"disp\", \"vel\", \"accel\" or "
            "\"reaction\", got \"Disp\"\n");
}

TEST(WallresultsManifest, PositionFloorsAndLabels) {
  struct Case {
    const char* position;
    bool floored;
    int floor;
    const char* label;
  };
  const Case cases[] = {
      {"{\"floor\": \"0\", \"dof\": \"1\"}", true, 0, "floor 0"},
      {"{\"floor\": \"12th\", \"dof\": \"1\"}", true, 12, "floor 12th"},
      {"{\"floor\": 3, \"dof\": \"1\"}", true, 3, "floor 3"},
      {"{\"floor\": \"roof\", \"dof\": \"1\"}", false, 0, "floor roof"},
      {"{\"cline\": \"1\", \"floor\": \"3\", \"dof\": \"1\"}", false, 0, "point C1 F3"},
      {"{\"startPoint\": {\"cline\": \"1\", \"floor\": \"0\"}, \"endPoint\": {\"cline\": \"2\", \"floor\": \"0\"}, "
       "\"dof\": \"1\"}",
       true, 0, "line C1 F0 to C2 F0"},
      {"{\"startPoint\": {\"cline\": \"1\", \"floor\": \"0\"}, \"endPoint\": {\"cline\": \"1\", \"floor\": \"3\"}, "
       "\"dof\": \"1\"}",
       false, 0, "line C1 F0 to C1 F3"},
      {"{\"dof\": \"1\"}", false, 0, "position"},
  };
  for (const Case& c : cases) {
    const jsonread::JsonPtr p = parse(c.position);
    int32_t floor = -1;
    EXPECT_EQ(positionFloor(p.get(), floor), c.floored) << c.position;
    if (c.floored) {
      EXPECT_EQ(floor, c.floor) << c.position;
    }
    EXPECT_EQ(positionLabel(p.get()), c.label) << c.position;
  }
}

TEST(WallresultsRecorderFile, Lines) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t columns;
    std::vector<double> values;  // of the rows read (with no error)
    std::string messages;        // "" or the error lines, with "F" for the file
  };
  const std::string e = "wallresults: error: F: ";
  const Case cases[] = {
      {"plain", "1 2 3\n4 5 6\n", 3, {1, 2, 3, 4, 5, 6}, ""},
      {"number forms", "-1.5e-03 +2 .5\n1E2 -0 7.\n", 3, {-1.5e-3, 2, 0.5, 100, -0.0, 7}, ""},
      {"tabs, blanks, CR line ends", "\t1  2\r\n 3\t4 \r\n", 2, {1, 2, 3, 4}, ""},
      {"blank lines at the end", "1\n2\n\n \t\r\n\n", 1, {1, 2}, ""},
      {"no line end at the end", "1 2\n3 4", 2, {1, 2, 3, 4}, ""},
      {"empty file", "", 2, {}, ""},
      {"only blank lines", "\n\n", 2, {}, ""},
      {"cut last line", "1 2 3\n4 5 6\n7 8", 3, {}, e + "line 3: 2 values, expected 3 (one per node)\n"},
      {"one value", "1\n", 2, {}, e + "line 1: 1 value, expected 2 (one per node)\n"},
      {"another recorder's file",
       "1 2 3 4\n5 6 7 8\n",
       3,
       {},
       e + "line 1: 4 values, expected 3 (one per node)\n" + e + "line 2: 4 values, expected 3 (one per node)\n"},
      {"blank line between rows", "1 2\n\n3 4\n", 2, {}, e + "line 2: 0 values, expected 2 (one per node)\n"},
      {"a word", "1 abc\n", 2, {}, e + "line 1: \"abc\" is not a number\n"},
      {"nan", "nan 1\n", 2, {}, e + "line 1: \"nan\" is not a number\n"},
      {"inf", "1 -inf\n", 2, {}, e + "line 1: \"-inf\" is not a number\n"},
      {"hexadecimal", "0x10 1\n", 2, {}, e + "line 1: \"0x10\" is not a number\n"},
      {"two numbers run together", "1-2 3\n", 2, {}, e + "line 1: \"1-2\" is not a number\n"},
      {"a lone sign", "- 3\n", 2, {}, e + "line 1: \"-\" is not a number\n"},
      {"beyond the doubles", "1e999 1\n", 2, {}, e + "line 1: \"1e999\" is not a finite number\n"},
      {"comma decimal", "1,5 2\n", 2, {}, e + "line 1: \"1,5\" is not a number\n"},
      {"control bytes shown as ?", std::string("1 \x01\xff\n", 5), 2, {}, e + "line 1: \"??\" is not a number\n"},
      {"NUL byte", std::string("1 2\0\n", 5), 2, {}, e + "line 1: \"2?\" is not a number\n"},
      {"bad value on a later line", "1 2\n3 x\n", 2, {}, e + "line 2: \"x\" is not a number\n"},
  };
  const std::string dir = scratchDir("lines");
  for (const Case& c : cases) {
    const std::string path = dir + "/F";
    writeFile(path, c.text);
    RecorderTable table;
    Diagnostics diag;
    const bool ok = readRecorderFile(path, c.columns, table, diag);
    std::string messages = joined(diag);
    for (std::size_t at; (at = messages.find(path + ": ")) != std::string::npos;)
      messages.replace(at, path.size(), "F");
    EXPECT_EQ(messages, c.messages) << c.what;
    EXPECT_EQ(ok, c.messages.empty()) << c.what;
    EXPECT_TRUE(table.found) << c.what;
    if (ok) {
      EXPECT_EQ(table.values, c.values) << c.what;
      EXPECT_EQ(table.rows * c.columns, c.values.size()) << c.what;
    }
  }
}

TEST(WallresultsRecorderFile, ManyFaultyLinesNamedThenCounted) {
  const std::string dir = scratchDir("many");
  std::string text;
  for (int i = 0; i < 40; ++i) text += "1 2 3\n";
  writeFile(dir + "/F", text);
  RecorderTable table;
  Diagnostics diag;
  EXPECT_FALSE(readRecorderFile(dir + "/F", 2, table, diag));
  ASSERT_EQ(diag.lines().size(), 6u) << joined(diag);
  EXPECT_EQ(diag.lines()[4], "wallresults: error: " + dir + "/F: line 5: 3 values, expected 2 (one per node)");
  EXPECT_EQ(diag.lines()[5], "wallresults: error: " + dir + "/F: 35 more faulty lines not named");
}

TEST(WallresultsRecorderFile, MissingAndUnreadable) {
  const std::string dir = scratchDir("missing");
  RecorderTable table;
  Diagnostics diag;
  EXPECT_TRUE(readRecorderFile(dir + "/none", 2, table, diag));
  EXPECT_FALSE(table.found);
  EXPECT_EQ(table.rows, 0u);
  EXPECT_EQ(joined(diag), "");
  // A directory where the file should be cannot be read: an error, not a missing file.
  ASSERT_EQ(std::system(("mkdir '" + dir + "/sub'").c_str()), 0);
  EXPECT_FALSE(readRecorderFile(dir + "/sub", 2, table, diag));
  EXPECT_EQ(joined(diag), "wallresults: error: " + dir + "/sub: cannot read: Is a directory\n");
}

namespace {

// The log text read for an event of `steps` steps; messages name the file "L".
struct LogRead {
  StepLog log;
  std::string messages;
};

LogRead readLog(const std::string& text, long long steps) {
  // A scratch directory of each test: CTest runs the tests side by side.
  const std::string path =
      scratchDir(std::string("steplog_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/L";
  writeFile(path, text);
  LogRead out;
  Diagnostics diag;
  readStepLog(path, steps, out.log, diag);
  out.messages = joined(diag);
  for (std::size_t at; (at = out.messages.find(path + ": ")) != std::string::npos;)
    out.messages.replace(at, path.size(), "L");
  return out;
}

std::string hows(const StepLog& log) {
  std::string text;
  for (const StepLine& s : log.steps) text += std::to_string(s.step) + ":" + stepHowName(s.how) + " ";
  return text;
}

}  // namespace

TEST(WallresultsStepLog, ReadsEveryKindOfLine) {
  const LogRead r = readLog(
      "# step time how substeps algorithm\n"
      "gravity 0 ladder 4 ModifiedNewton\n"
      "1 1 first 1 Newton\n"
      "2 2 ladder 4 Newton\n"
      "3 3 ladder 16 KrylovNewton\n"
      "4 4.5e-1 loose 1 Newton-initial\n"
      "5 5 failed 0 none\n"
      "end 4 148\n",
      148);
  EXPECT_EQ(r.messages,
            "wallresults: warning: L: 1 step accepted on the loose test, possibly out of balance: 4\n"
            "wallresults: warning: L: step 5 failed: the analysis stopped there\n");
  const StepLog& log = r.log;
  EXPECT_TRUE(log.found);
  EXPECT_TRUE(log.ended);
  EXPECT_TRUE(log.gravityLogged);
  EXPECT_EQ(log.gravity, StepHow::Ladder);
  EXPECT_EQ(hows(log), "1:first 2:ladder 3:ladder 4:loose 5:failed ");
  EXPECT_EQ(log.count(StepHow::First), 1u);
  EXPECT_EQ(log.count(StepHow::Ladder), 2u);
  EXPECT_EQ(log.stepsOf(StepHow::Ladder), (std::vector<long long>{2, 3}));
  EXPECT_EQ(log.stepsOf(StepHow::Loose), (std::vector<long long>{4}));
  EXPECT_EQ(log.stepsOf(StepHow::Failed), (std::vector<long long>{5}));
  EXPECT_EQ(log.looseSteps(), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(log.steps[2].substeps, 16);
  EXPECT_EQ(log.steps[2].algorithm, "KrylovNewton");
  EXPECT_EQ(log.steps[3].time, 0.45);
}

TEST(WallresultsStepLog, FaultyLinesWarnedAndLeftOut) {
  struct Case {
    const char* what;
    std::string lines;  // between a gravity line and the end line "end 2 2"
    std::string steps;  // the steps read
    std::string fault;  // the warning of line 3, "" for none
  };
  const Case cases[] = {
      {"good", "1 1 first 1 Newton\n2 2 first 1 Newton\n", "1:first 2:first ", ""},
      {"CR line ends, tabs, blank lines and comments", "1\t1 first 1 Newton\r\n\n# note\n  2 2 first 1 Newton \r\n",
       "1:first 2:first ", ""},
      {"a field short", "1 1 first 1\n2 2 first 1 Newton\n", "2:first ",
       "4 fields, expected 6 (step time how substeps algorithm unbalance); line left out"},
      {"a field more", "1 1 first 1 Newton 0.1 x\n", "",
       "7 fields, expected 6 (step time how substeps algorithm unbalance); line left out"},
      {"the unbalance and none", "1 1 first 1 Newton 0.25\n2 2 first 1 Newton -\n", "1:first 2:first ", ""},
      {"an unbalance no number", "1 1 first 1 Newton x\n", "",
       "the unbalance \"x\" is not a number of 0 or more; line left out"},
      {"an unbalance negative", "1 1 first 1 Newton -0.5\n", "",
       "the unbalance \"-0.5\" is not a number of 0 or more; line left out"},
      {"time no number", "1 t1 first 1 Newton\n", "", "the time \"t1\" is not a number; line left out"},
      {"time infinite", "1 1e999 first 1 Newton\n", "", "the time \"1e999\" is not a number; line left out"},
      {"unknown how", "1 1 converged 1 Newton\n", "",
       "\"converged\" is not first, ladder, loose or failed; line left out"},
      {"how in capitals", "1 1 First 1 Newton\n", "", "\"First\" is not first, ladder, loose or failed; line left out"},
      {"substeps negative", "1 1 ladder -4 Newton\n", "", "the substeps \"-4\" are no count; line left out"},
      {"step no number", "one 1 first 1 Newton\n", "", "\"one\" is no step number, gravity or end; line left out"},
      {"step 0", "0 0 first 1 Newton\n", "", "\"0\" is no step number, gravity or end; line left out"},
      {"a step left out", "2 2 first 1 Newton\n", "2:first ", "step 1 is not logged"},
      {"a step twice", "1 1 first 1 Newton\n1 1 first 1 Newton\n", "1:first ", ""},
      {"a step beyond the event", "1 1 first 1 Newton\n2 2 first 1 Newton\n3 3 first 1 Newton\n", "1:first 2:first ",
       ""},
      {"a step after a failure", "1 1 failed 0 none\n2 2 first 1 Newton\n", "1:failed ", ""},
      {"a second gravity line", "gravity 0 first 1 Newton\n", "",
       "a gravity line after the gravity stage; line left out"},
      {"an end line cut short", "end 2\n", "", "expected \"end <converged> <steps>\"; line left out"},
  };
  for (const Case& c : cases) {
    const LogRead r = readLog("# header\ngravity 0 first 1 Newton\n" + c.lines + "end 2 2\n", 2);
    EXPECT_EQ(hows(r.log), c.steps) << c.what;
    // A step left out after a faulty line is not named twice.
    EXPECT_EQ(count(r.messages, "not logged"), c.fault == "step 1 is not logged" ? 1u : 0u) << c.what;
    if (!c.fault.empty()) {
      EXPECT_EQ(r.messages.substr(0, r.messages.find('\n') + 1),
                "wallresults: warning: L: line 3: " + std::string(c.fault) + "\n")
          << c.what;
    }
  }
  // The faults found later in a log, each named with its line.
  struct Later {
    std::string text;
    std::string message;
    long long steps = 1;
  };
  const Later later[] = {
      {"1 1 first 1 Newton\n1 1 first 1 Newton\nend 1 1\n", "line 2: step 1 after step 1; line left out"},
      {"1 1 first 1 Newton\n4 4 first 1 Newton\nend 2 4\n", "line 2: steps 2 to 3 are not logged", 4},
      {"1 1 first 1 Newton\n2 x first 1 Newton\n3 3 first 1 Newton\nend 2 3\n",
       "line 2: the time \"x\" is not a number; line left out", 3},
      {"1 1 first 1 Newton\n2 2 first 1 Newton\nend 1 1\n", "line 2: step 2 beyond the event's 1 steps; line left out"},
      {"1 1 failed 0 none\n2 2 first 1 Newton\nend 0 1\n", "line 2: step 2 after the analysis stopped; line left out"},
      {"gravity 0 failed 0 none\n1 1 first 1 Newton\nend 0 1\n",
       "line 2: step 1 after the analysis stopped; line left out"},
      {"1 1 first 1 Newton\ngravity 0 first 1 Newton\nend 1 1\n",
       "line 2: a gravity line after the gravity stage; line left out"},
      {"1 1 first 1 Newton\nend 1 1\n1 1 first 1 Newton\n",
       "line 3: a line after the end line (line 2); line left out"},
      {"1 1 first 1 Newton\nend 1 1\nend 1 1\n", "line 3: a line after the end line (line 2); line left out"},
  };
  for (const Later& c : later) {
    const LogRead r = readLog(c.text, c.steps);
    EXPECT_NE(r.messages.find("wallresults: warning: L: " + c.message + "\n"), std::string::npos)
        << c.text << r.messages;
  }
}

TEST(WallresultsStepLog, HowTheLogEnds) {
  struct Case {
    const char* what;
    std::string text;  // nullptr-like "-": no file
    long long steps;
    bool found, ended;
    std::string messages;
  };
  const std::string w = "wallresults: warning: L: ";
  const Case cases[] = {
      {"ended", "1 1 first 1 Newton\nend 1 1\n", 1, true, true, ""},
      {"stopped early: no end line", "1 1 first 1 Newton\n", 2, true, false,
       w + "no end line: the script stopped before the end of the event\n"},
      {"empty: the script stopped before the first step", "", 2, true, false,
       w + "no end line: the script stopped before the end of the event\n"},
      {"the end line counts other steps", "1 1 first 1 Newton\nend 2 3\n", 2, true, true,
       w + "line 2: the end line counts 2 converged of 3 steps; the log lists 1 converged of the event's 2\n"},
      {"a failed gravity stage", "gravity 0 failed 0 none\nend 0 3\n", 3, true, true,
       w + "the gravity stage failed: no loading step was taken\n"},
      {"a line cut by a kill", "1 1 first 1 Newton\n2 2 fir", 2, true, false,
       w + "line 2: 3 fields, expected 6 (step time how substeps algorithm unbalance); line left out\n" + w +
           "no end line: the script stopped before the end of the event\n"},
  };
  for (const Case& c : cases) {
    const LogRead r = readLog(c.text, c.steps);
    EXPECT_EQ(r.log.found, c.found) << c.what;
    EXPECT_EQ(r.log.ended, c.ended) << c.what;
    EXPECT_EQ(r.messages, c.messages) << c.what;
  }
}

TEST(WallresultsStepLog, MissingUnreadableAndManyFaults) {
  const std::string dir = scratchDir("steplog_files");
  StepLog log;
  Diagnostics diag;
  readStepLog(dir + "/none", 3, log, diag);
  EXPECT_FALSE(log.found);
  EXPECT_FALSE(log.ended);
  ASSERT_EQ(std::system(("mkdir '" + dir + "/sub'").c_str()), 0);
  readStepLog(dir + "/sub", 3, log, diag);
  EXPECT_FALSE(log.found);
  EXPECT_EQ(joined(diag), "wallresults: warning: " + dir + "/none: missing\nwallresults: warning: " + dir +
                              "/sub: cannot read: Is a directory\n");
  EXPECT_FALSE(diag.failed());  // a step log never stops the run

  // Faulty lines: the first five named, then counted; loose steps named up to ten.
  std::string text;
  for (int i = 1; i <= 12; ++i) text += std::to_string(i) + " " + std::to_string(i) + " loose 1 Newton-initial\n";
  for (int i = 0; i < 8; ++i) text += "x\n";
  const LogRead r = readLog(text + "end 12 12\n", 12);
  EXPECT_EQ(r.log.count(StepHow::Loose), 12u);
  EXPECT_EQ(count(r.messages, "line left out"), 5u) << r.messages;
  EXPECT_NE(r.messages.find("wallresults: warning: L: 3 more faulty lines not named\n"), std::string::npos);
  EXPECT_NE(r.messages.find("wallresults: warning: L: 12 steps accepted on the loose test, possibly out of balance: "
                            "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...\n"),
            std::string::npos)
      << r.messages;
}

TEST(WallresultsNodeElevations, ReadsTheNodesAndNamesFaults) {
  NodeElevations nodes = smallNodes();
  EXPECT_EQ(nodes.elevation.size(), 9u);
  double mean = 0.0;
  long long missing = 0;
  EXPECT_TRUE(nodes.mean({5, 10}, mean, missing));
  EXPECT_EQ(mean, 276.0);
  EXPECT_FALSE(nodes.mean({5, 4}, mean, missing));
  EXPECT_EQ(missing, 4);

  struct Case {
    std::string document;
    std::string message;
  };
  const std::string at = "wallresults: error: sam.json: Structural Analysis Model.geometry.nodes";
  const Case cases[] = {
      {"[]", "wallresults: error: sam.json: expected a JSON object at the top level\n"},
      {"{\"geometry\": {\"nodes\": []}}",
       "wallresults: warning: sam.json: geometry: unknown member of a SAM document, ignored\n" + at +
           ": expected an array, got nothing\n"},
      {"{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": {}}}}", at + ": expected an array, got object\n"},
      {"{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": [{\"name\": \"1\", \"crd\": [0, 0]}]}}}",
       at + "[0].name: expected an integer, got string\n"},
      {"{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": [{\"name\": 1, \"crd\": [0]}]}}}",
       at + "[0].crd: expected an array [x, elevation], got array\n"},
      {"{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": [{\"name\": 1, \"crd\": [0, null]}]}}}",
       at + "[0].crd[1]: expected a number, got null\n"},
  };
  for (const Case& c : cases) {
    const jsonread::JsonPtr doc = parse(c.document);
    Diagnostics faults;
    readNodeElevations(doc.get(), "sam.json", nodes, faults);
    EXPECT_EQ(joined(faults), c.message) << c.document;
  }
}
