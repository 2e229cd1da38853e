// Reading the inputs: every fault of a manifest named with its JSON path,
// and recorder files read line by line, their faults named with the line.
#include <gtest/gtest.h>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Manifest.h"
#include "RecorderFile.h"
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

std::string faults(const std::string& document) {
  const resultsjson::JsonPtr doc = parse(document);
  Manifest manifest;
  Diagnostics diag;
  readManifest(doc.get(), "m.json", manifest, diag);
  return joined(diag);
}

}  // namespace

TEST(WallresultsManifest, ReadsTheSmallManifest) {
  const resultsjson::JsonPtr doc = parse(readFile(data("small/manifest.json")));
  Manifest m;
  Diagnostics diag;
  readManifest(doc.get(), "manifest.json", m, diag);
  ASSERT_EQ(joined(diag), "");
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
  for (const Case& c : cases) EXPECT_EQ(faults(c.document), c.messages) << c.what;
}

TEST(WallresultsManifest, FaultsOfSeveralEntriesAllNamed) {
  const std::string doc =
      std::string("{") + kUnits + ", \"events\": [{\"name\": \"a\", \"index\": 0, \"steps\": 1, \"recorders\": [{" +
      kGood + "}, {" + without("path") + "}]}, {\"name\": 2, \"index\": 1, \"steps\": 1, \"recorders\": [{" +
      replaced("quantity", "\"Disp\"") + "}]}]}";
  EXPECT_EQ(faults(doc),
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
    const resultsjson::JsonPtr p = parse(c.position);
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
