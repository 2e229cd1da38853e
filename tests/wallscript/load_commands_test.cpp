// Locations to nodes, time series and load patterns of the events.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "TestSupport.h"

using testsupport::parse;

namespace {

// Two rows of four two-dof nodes, 1 to 4 at elevation 0 and 5 to 8 at elevation 3;
// centre lines 1 and 2 are the ends of each row. The second entry for
// (1, 0) is never used; (3, 0) names a node that does not exist.
const char* const rowsModel = R"({
  "geometry": {"nodes": [
    {"name": 1, "ndf": 2, "crd": [0.0, 0.0]}, {"name": 2, "ndf": 2, "crd": [1.0, 0.0]},
    {"name": 3, "ndf": 2, "crd": [2.0, 0.0]}, {"name": 4, "ndf": 2, "crd": [3.0, 0.0]},
    {"name": 5, "ndf": 2, "crd": [0.0, 3.0]}, {"name": 6, "ndf": 2, "crd": [1.0, 3.0]},
    {"name": 7, "ndf": 2, "crd": [2.0, 3.0]}, {"name": 8, "ndf": 2, "crd": [3.0, 3.0]}]},
  "nodeMapping": [
    {"cline": 1, "floor": 0, "node": 1}, {"cline": 2, "floor": 0, "node": 4},
    {"cline": 1, "floor": 1, "node": 5}, {"cline": 2, "floor": 1, "node": 8},
    {"cline": 1, "floor": 0, "node": 2}, {"cline": 3, "floor": 0, "node": 99}]})";

struct EventRun {
  std::string text;
  std::vector<std::string> errors;
  int patternTag = 1;
  int seriesTag = 1;
  bool accepted = false;  // the event is one the script analyses
};

EventRun runEvent(const std::string& event, int patternTag = 1, int seriesTag = 1, const char* model = rowsModel) {
  testsupport::SmallJob job;
  job.model(model);
  ContinuumReader reader = job.reader();
  const jsonread::JsonPtr doc = parse(event);
  std::ostringstream out;
  EventRun run;
  run.patternTag = patternTag;
  run.seriesTag = seriesTag;
  run.accepted = testsupport::readLoading(reader, doc.get(), out, run.patternTag, run.seriesTag);
  run.text = out.str();
  run.errors = reader.diagnostics().errors();
  return run;
}

}  // namespace

TEST(NodeLookup, MappingAndCoordinates) {
  testsupport::SmallJob job;
  job.model(rowsModel);
  ContinuumReader reader = job.reader();
  EXPECT_EQ(reader.locations().getNode(1, 0), 1);  // the first of two entries wins
  EXPECT_EQ(reader.locations().getNode(2, 1), 8);
  EXPECT_EQ(reader.locations().getNode(2, 2), -1);
  double crd[2] = {-7.0, -7.0};
  EXPECT_FALSE(reader.locations().getNodeCrdByTag(99, crd));
  EXPECT_EQ(crd[0], -7.0);
  EXPECT_TRUE(reader.locations().getNodeCrdByTag(6, crd));
  EXPECT_EQ(crd[0], 1.0);
  EXPECT_EQ(crd[1], 3.0);
}

TEST(NodesOnSegment, SinglePrecisionToleranceTest) {
  // Segment from (0, 0) to (10, 0); one candidate node at a time.
  struct Case {
    double x, y;
    bool found;
  };
  const Case cases[] = {
      {5.0, 0.0004, true},                          // excess about 2 * 0.0004^2 / 10
      {5.0, -0.0004, true},  {5.0, 0.1, false},     // excess about 0.002
      {0.0, 0.0, true},                             // both ends are on the segment
      {10.0, 0.0, true},     {10.0004, 0.0, true},  // 0.0004 beyond the end: excess 0.0008
      {10.0006, 0.0, false},                        // 0.0006 beyond: excess 0.0012
      {-0.0006, 0.0, false},
  };
  for (const Case& c : cases) {
    testsupport::SmallJob job;
    std::ostringstream model;
    model.precision(17);
    model << R"({"geometry": {"nodes": [{"name": 3, "crd": [)" << c.x << ", " << c.y << "]}]}}";
    job.model(model.str());
    ContinuumReader reader = job.reader();
    const double a[2] = {0.0, 0.0};
    const double b[2] = {10.0, 0.0};
    std::vector<int> found;
    EXPECT_EQ(reader.locations().findNodesOnStraigntLine(a, b, found), c.found ? 1 : 0) << c.x << ", " << c.y;
  }
}

TEST(NodesOnSegment, ArrayOrderAndPointSegments) {
  testsupport::SmallJob job;
  job.model(rowsModel);
  ContinuumReader reader = job.reader();
  std::vector<int> found = {42};  // appended to, not replaced
  const double right[2] = {3.0, 3.0};
  const double left[2] = {0.0, 3.0};
  EXPECT_EQ(reader.locations().findNodesOnStraigntLine(right, left, found), 4);
  EXPECT_EQ(found, (std::vector<int>{42, 5, 6, 7, 8}));
  found.clear();
  const double point[2] = {1.0004, 0.0};  // length 0: within 0.0005 of the point
  EXPECT_EQ(reader.locations().findNodesOnStraigntLine(point, point, found), 1);
  EXPECT_EQ(found, std::vector<int>{2});
}

TEST(EventPatterns, ExamplePassOfOnePointForce) {
  testsupport::SmallJob job;
  job.model(R"({"geometry": {"nodes": [{"name": 7, "ndf": 2, "crd": [0, 3]}]},
               "nodeMapping": [{"cline": 1, "floor": 2, "node": 7}]})");
  ContinuumReader reader = job.reader();
  const jsonread::JsonPtr event = parse(R"({"type": "Seismic", "name": "quake",
    "timeSeries": [{"type": "PathValue", "name": "ground", "dt": 0.02, "values": [[0], [0.1], [0.05]]}],
    "boundaryConditions": [],
    "loads": [{"name": "push", "type": "PointForce", "timeSeries": "ground",
               "positions": [{"cline": "1", "floor": "2", "dofs": ["1"], "scales": [150.0]}]}]})");
  std::ostringstream out;
  int patternTag = 1;
  int seriesTag = 1;
  EXPECT_TRUE(testsupport::readLoading(reader, event.get(), out, patternTag, seriesTag));
  EXPECT_EQ(out.str(),
            "timeSeries Path 1 -dt 0.02 -values { 0 0.1 0.05  } -useLast\n"
            "set nPts 3 \n"
            "\n"
            " # push \n"
            "pattern Plain 1 1 {\n"
            "  load 7 150 0.0\n"
            "}\n");
  EXPECT_EQ(patternTag, 2);
  EXPECT_EQ(seriesTag, 2);
  EXPECT_TRUE(reader.diagnostics().errors().empty());
}

TEST(EventPatterns, OtherEventTypesWriteNothingAndChangeNothing) {
  const EventRun run = runEvent(R"({"type": "Wind", "timeSeries": [{"type": "Linear", "name": "l"}],
                                    "boundaryConditions": [{"name": "x", "type": "PointForce"}]})",
                                4, 7);
  EXPECT_FALSE(run.accepted);
  EXPECT_EQ(run.text, "");
  EXPECT_EQ(run.patternTag, 4);
  EXPECT_EQ(run.seriesTag, 7);
  EXPECT_TRUE(run.errors.empty());
}

TEST(EventPatterns, TagCountersSeriesKindsAndPatternKinds) {
  // Continues counters where an earlier event left them: series 3, pattern 5.
  const EventRun run = runEvent(R"({"type": "Cyclic", "timeSeries": [
      {"type": "Constant", "name": "c", "factor": 2},
      {"type": "Sine", "name": "s"},
      {"type": "Linear", "name": "l", "factor": 0.5},
      {"type": "PathValue", "name": "one point", "values": [[1]]},
      {"type": "PathValue", "name": "p", "dt": 1, "values": [[0.0], [0.5, 9], 2]}],
    "boundaryConditions": [
      {"name": "no kind of load", "type": "Point", "timeSeries": "c",
       "positions": [{"cline": "1", "floor": "1", "dofs": ["1"], "scales": [1]}]},
      {"name": "no position kind", "type": "Force", "timeSeries": "c"}],
    "loads": [
      {"name": "path series", "type": "PointDisplacement", "timeSeries": "p",
       "positions": [{"cline": " +2", "floor": "1st", "dofs": ["2", "1"], "scales": [0.25]}]},
      {"name": "force first", "type": "ForcePointDisplacement", "timeSeries": "l",
       "positions": [{"cline": "1", "floor": "0", "dofs": ["2"], "scales": [3]}]}]})",
                                5, 3);
  EXPECT_EQ(run.text,
            "timeSeries Constant 3 -factor 2\n"
            "timeSeries Linear 4 -factor 0.5\n"
            "timeSeries Path 5 -dt 0 -values { 1  } -useLast\n"
            "set nPts 1 \n"
            "timeSeries Path 6 -dt 1 -values { 0 0.5 0  } -useLast\n"
            "set nPts 3 \n"
            "\n # no kind of load \n"
            "pattern Plain 5 3 {\n"
            "}\n"
            "\n # no position kind \n"
            "\n # path series \n"
            "pattern Plain 7 6 {\n"
            "  sp 8 2 0.25\n"
            "  sp 8 1 0\n"
            "}\n"
            "\n # force first \n"
            "pattern Plain 8 4 {\n"
            "  load 1 0.0 3\n"
            "}\n");
  EXPECT_EQ(run.patternTag, 9);
  EXPECT_EQ(run.seriesTag, 7);
  EXPECT_TRUE(run.errors.empty());
}

TEST(EventPatterns, LoadsWithoutBoundaryConditionsAreNotWritten) {
  const EventRun run = runEvent(R"({"type": "Cyclic", "loads": [
      {"name": "push", "type": "PointForce", "timeSeries": "x", "positions": []}]})");
  EXPECT_EQ(run.text, "");
  EXPECT_EQ(run.patternTag, 1);
}

TEST(EventPatterns, LinePositions) {
  // A force is shared out over the nodes found, a displacement is not; a
  // second, shorter position loads only its own nodes.
  const EventRun run = runEvent(R"({"type": "Cyclic", "timeSeries": [{"type": "Constant", "name": "c", "factor": 1}],
    "boundaryConditions": [
      {"name": "base", "type": "LineDisplacement", "timeSeries": "c",
       "positions": [{"startPoint": {"cline": "1", "floor": "0"}, "endPoint": {"cline": "2", "floor": "0"},
                      "dofs": ["1", "2"], "scales": [0.5]}]}],
    "loads": [
      {"name": "top", "type": "LineForce", "timeSeries": "c",
       "positions": [
         {"startPoint": {"cline": "2", "floor": "1"}, "endPoint": {"cline": "1", "floor": "1"},
          "dofs": ["2"], "scales": [-100]},
         {"startPoint": {"cline": "1", "floor": "1"}, "endPoint": {"cline": "1", "floor": "1"},
          "dofs": ["1"], "scales": [8]}]}]})");
  EXPECT_EQ(run.text,
            "timeSeries Constant 1 -factor 1\n"
            "\n # base \n"
            "pattern Plain 1 1 {\n"
            "  sp 1 1 0.5\n  sp 1 2 0\n  sp 2 1 0.5\n  sp 2 2 0\n"
            "  sp 3 1 0.5\n  sp 3 2 0\n  sp 4 1 0.5\n  sp 4 2 0\n"
            "}\n"
            "\n # top \n"
            "pattern Plain 2 1 {\n"
            "  load 5 0.0 -25\n  load 6 0.0 -25\n  load 7 0.0 -25\n  load 8 0.0 -25\n"
            "  load 5 8 0.0\n"
            "}\n");
  EXPECT_TRUE(run.errors.empty());
}

// A line's loads stop at a node of tag 0: its dofs are those of the nodes
// before it, whatever the nodes after it have.
TEST(EventPatterns, ALineIsCheckedAgainstTheNodesItLoads) {
  const char* model = R"({
    "geometry": {"nodes": [
      {"name": 1, "ndf": 3, "crd": [0.0, 0.0]}, {"name": 2, "ndf": 3, "crd": [1.0, 0.0]},
      {"name": 0, "ndf": 2, "crd": [2.0, 0.0]}, {"name": 3, "ndf": 3, "crd": [3.0, 0.0]}]},
    "nodeMapping": [{"cline": 1, "floor": 0, "node": 1}, {"cline": 2, "floor": 0, "node": 3}]})";
  const auto event = [](const char* dof) {
    return std::string(R"({"type": "Cyclic", "timeSeries": [{"type": "Constant", "name": "c", "factor": 1}],
      "boundaryConditions": [{"name": "base", "type": "PointDisplacement", "timeSeries": "c",
                              "positions": [{"cline": "1", "floor": "0", "dofs": ["1"], "scales": [0]}]}],
      "loads": [{"name": "moment", "type": "LineForce", "timeSeries": "c",
        "positions": [{"startPoint": {"cline": "1", "floor": "0"}, "endPoint": {"cline": "2", "floor": "0"},
                       "dofs": [")") +
           dof + R"("], "scales": [8]}]}]})";
  };
  const EventRun three = runEvent(event("3"), 1, 1, model);
  EXPECT_TRUE(three.errors.empty()) << three.errors.front();
  EXPECT_NE(three.text.find("  load 1 0.0 0.0 2\n  load 2 0.0 0.0 2\n}"), std::string::npos) << three.text;
  const EventRun four = runEvent(event("4"), 1, 1, model);
  EXPECT_EQ(four.errors, (std::vector<std::string>{"event.json: Events[0].loads[0].positions[0].dofs[0]: \"4\" is "
                                                   "not a degree of freedom of the loaded nodes (1 to 3)"}));
}

// The name of a pattern becomes a comment line. A line end would start a
// command, a backslash would join the next line to the comment, and Ctrl-Z
// ends a sourced script there (the rest of the model, the analysis and its
// failure test would never run): every control byte becomes a blank.
TEST(EventPatterns, CommentTextCannotEndTheComment) {
  struct Case {
    const char* name;  // JSON text of the name
    const char* comment;
  };
  const Case cases[] = {
      {R"("a\nwipe\r\\")", "\n # a wipe   \n"},
      {R"("cut\u001aexit")", "\n # cut exit \n"},
      {R"("\u0001\t\u001f\u007f end")", "\n #      end \n"},
  };
  for (const Case& c : cases) {
    const EventRun run = runEvent(std::string(R"({"type": "Cyclic", "boundaryConditions": [{"name": )") + c.name +
                                  R"(, "type": "Force", "timeSeries": "none"}]})");
    EXPECT_EQ(run.text, c.comment) << c.name;
  }
}

TEST(EventPatterns, FaultyEntriesAreNamedAndNeverWritten) {
  const EventRun run = runEvent(R"({"type": "Cyclic",
    "timeSeries": [{"name": "t"}, {"type": "Linear"}],
    "boundaryConditions": [
      {"type": "PointDisplacement", "timeSeries": "t", "positions": [
        {"cline": "1", "floor": "9", "dofs": ["1"], "scales": [1]},
        {"cline": "x1", "floor": "99999999999", "dofs": ["1"], "scales": [1]},
        {"floor": 0, "dofs": ["1"], "scales": [1]},
        {"cline": "1", "floor": "0", "dofs": ["1; wipe", 2, " 1", "-2"], "scales": [1, 1, 1, 1]}]}],
    "loads": [
      {"name": "l", "type": "LineForce", "positions": [
        {"startPoint": {"cline": "1", "floor": "0"}, "endPoint": {"cline": "3", "floor": "0"},
         "dofs": ["1"], "scales": [1]},
        {"startPoint": "1", "dofs": ["1"], "scales": [1]}]}]})");
  EXPECT_EQ(run.text,
            "timeSeries Linear 1 -factor 0\n"
            "\n #  \n"
            "pattern Plain 1 0 {\n"
            "}\n"
            "\n # l \n"
            "pattern Plain 2 0 {\n"
            "}\n");
  const std::string p = "event.json: Events[0].boundaryConditions[0]";
  const std::string l = "event.json: Events[0].loads[0]";
  EXPECT_EQ(run.errors,
            (std::vector<std::string>{
                "event.json: Events[0].timeSeries[0].type: required string is missing",
                "event.json: Events[0].timeSeries[1].name: required string is missing",
                p + ".name: required string is missing", p + ".timeSeries: \"t\" names no time series of this event",
                p + ".positions[0]: the node mapping holds no node at cline 1 floor 9",
                p + ".positions[1].cline: \"x1\" does not begin with a decimal integer that fits 32 bits",
                p + ".positions[1].floor: \"99999999999\" does not begin with a decimal integer that fits 32 bits",
                p + ".positions[2].cline: required string is missing",
                p + ".positions[2].floor: expected a string, got integer",
                p + ".positions[3].dofs[0]: \"1; wipe\" is not a decimal integer",
                p + ".positions[3].dofs[1]: expected a string, got integer",
                p + ".positions[3].dofs[2]: \" 1\" is not a decimal integer",
                p + ".positions[3].dofs[3]: \"-2\" is not a degree of freedom of the loaded nodes (1 to 2)",
                l + ".timeSeries: required string is missing",
                l + ".positions[0]: node 99 of the node mapping is not a SAM node",
                l + ".positions[1].startPoint: expected a location object, got string",
                l + ".positions[1].endPoint: expected a location object, got nothing"}));
}
