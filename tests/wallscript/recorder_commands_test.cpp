// Response recorders of the EDP document.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "TestSupport.h"

using testsupport::parse;

namespace {

// Floor 2 runs from centre line 1 (node 3) to centre line 2 (node 13)
// through node 8; node 20 lies off it.
const char* const floorModel = R"({
  "geometry": {"nodes": [
    {"name": 3, "ndf": 2, "crd": [0.0, 6.0]}, {"name": 20, "ndf": 2, "crd": [0.5, 5.0]},
    {"name": 8, "ndf": 2, "crd": [0.5, 6.0]}, {"name": 13, "ndf": 2, "crd": [1.0, 6.0]},
    {"name": 1, "ndf": 2, "crd": [0.0, 0.0]}, {"name": 2, "ndf": 2, "crd": [1.0, 0.0]}]},
  "nodeMapping": [
    {"cline": 1, "floor": 2, "node": 3}, {"cline": 2, "floor": 2, "node": 13},
    {"cline": 1, "floor": 0, "node": 1}, {"cline": 2, "floor": 0, "node": 2}]})";

struct Collected {
  std::string text;
  std::vector<std::string> errors;
  std::vector<Recorder> recorders;
};

// Collects the recorders of each event in turn into one text.
Collected collect(const std::string& model, const std::string& edp, const std::vector<std::string>& events) {
  testsupport::SmallJob job;
  job.model(model).edp(edp);
  ContinuumReader reader = job.reader();
  std::vector<Event> read;
  for (const std::string& event : events) {
    const jsonread::JsonPtr doc = parse(event);
    Event loading;
    loading.analysed = true;
    reader.readRecorders(doc.get(), "Events[0]", loading);
    read.push_back(std::move(loading));
  }
  nameRecorderFiles(read);
  Collected result;
  for (const Event& loading : read) {
    result.text += scriptwriter::recorderLines(loading, false);
    result.recorders.insert(result.recorders.end(), loading.recorders.begin(), loading.recorders.end());
  }
  result.errors = reader.diagnostics().errors();
  return result;
}

const std::string push = R"({"name": "push", "type": "Cyclic"})";

}  // namespace

TEST(Recorders, FloorDisplacementExample) {
  const Collected c = collect(floorModel, R"({"EngineeringDemandParameters": [{"name": "push", "responses": [
      {"type": "FloorDisplacement", "loadName": "x", "positions": [{"floor": "2", "dof": "1"}]}]}]})",
                              {push});
  EXPECT_EQ(c.text,
            "set EDPNodes {}\n"
            "lappend EDPNodes 3\n"
            "lappend EDPNodes 8\n"
            "lappend EDPNodes 13\n"
            "eval \"recorder Node -file $outPutFileName -node $EDPNodes -dof 1 disp\"\n");
  EXPECT_TRUE(c.errors.empty());
  ASSERT_EQ(c.recorders.size(), 1u);
  const Recorder& r = c.recorders[0];
  EXPECT_EQ(r.file, "resultsOpenSees.out");
  EXPECT_EQ(r.edpName, "push");
  EXPECT_EQ(r.type, "FloorDisplacement");
  EXPECT_EQ(r.loadName, "x");
  EXPECT_EQ(r.responsePath, "EngineeringDemandParameters[0].responses[0]");
  EXPECT_EQ(r.positionPath, "EngineeringDemandParameters[0].responses[0].positions[0]");
  EXPECT_EQ(r.position, R"({"floor":"2","dof":"1"})");
  EXPECT_EQ(r.quantity, "disp");
  EXPECT_EQ(r.dof, 1);
  EXPECT_EQ(r.nodes, (std::vector<int>{3, 8, 13}));
}

TEST(Recorders, AFloorSpansFromItsLowestToItsHighestColumnLine) {
  // Floor 1 of three column lines, mapped out of order and twice at line 2:
  // the recorder takes every node from line 1 to line 3, not only 1 to 2.
  const char* const model = R"({
    "geometry": {"nodes": [
      {"name": 1, "ndf": 2, "crd": [0.0, 3.0]}, {"name": 2, "ndf": 2, "crd": [4.0, 3.0]},
      {"name": 3, "ndf": 2, "crd": [8.0, 3.0]}, {"name": 4, "ndf": 2, "crd": [6.0, 3.0]},
      {"name": 5, "ndf": 2, "crd": [8.0, 0.0]}]},
    "nodeMapping": [
      {"cline": 2, "floor": 1, "node": 2}, {"cline": 3, "floor": 1, "node": 3},
      {"cline": 1, "floor": 1, "node": 1}, {"cline": 2, "floor": 1, "node": 2},
      {"cline": 3, "floor": 0, "node": 5}]})";
  const Collected c = collect(model, R"({"EngineeringDemandParameters": [{"name": "push", "responses": [
      {"type": "FloorForce", "loadName": "x", "positions": [{"floor": "1", "dof": "2"}]}]}]})",
                              {push});
  EXPECT_EQ(c.text,
            "set EDPNodes {}\n"
            "lappend EDPNodes 1\nlappend EDPNodes 2\nlappend EDPNodes 3\nlappend EDPNodes 4\n"
            "eval \"recorder Node -file $outPutFileName -node $EDPNodes -dof 2 reaction\"\n");
  EXPECT_TRUE(c.errors.empty());
}

TEST(Recorders, KindsAndOneFilePerRecorderOverTheRun) {
  // Two entries of the event's name both count, in EDP order; the file
  // number runs on over the events. Each recorder lists its own nodes and
  // records the dof of its position; a point records its mapped node.
  const std::string edp = R"({"EngineeringDemandParameters": [
    {"name": "push", "responses": [
      {"type": "ShearDisplacementFloor", "loadName": "x", "positions": [{"floor": "0", "dof": "2"}]},
      {"type": "PointDisplacement", "loadName": "x", "positions": [{"cline": "2", "floor": "0", "dof": "1"}]},
      {"type": "Strain", "loadName": "x", "positionType": "Floor", "positions": [{"floor": "0", "dof": "1"}]}]},
    {"name": "other", "responses": [
      {"type": "FloorVelocity", "loadName": "x", "positions": [{"floor": "0", "dof": "1"}]}]},
    {"name": "push", "responses": [
      {"type": "Acceleration", "loadName": "x", "positionType": "Line", "positions": [
        {"startPoint": {"cline": "1", "floor": "2"}, "endPoint": {"cline": "1", "floor": "2"}, "dof": "1"}]},
      {"type": "Acceleration", "loadName": "x", "positionType": "Point", "positions": [{"floor": "0"}]}]}]})";
  testing::internal::CaptureStdout();
  const Collected c = collect(floorModel, edp, {push, R"({"name": "other"})", push});
  const std::string messages = testing::internal::GetCapturedStdout();
  const std::string pushLines =
      "set EDPNodes {}\nlappend EDPNodes 1\nlappend EDPNodes 2\n"
      "eval \"recorder Node -file $outPutFileName@ -node $EDPNodes -dof 2 reaction\"\n"
      "set EDPNodes {}\nlappend EDPNodes 2\n"
      "eval \"recorder Node -file $outPutFileName@ -node $EDPNodes -dof 1 disp\"\n"
      "set EDPNodes {}\nlappend EDPNodes 1\nlappend EDPNodes 2\n"
      "set EDPNodes {}\nlappend EDPNodes 3\n"
      "eval \"recorder Node -file $outPutFileName@ -node $EDPNodes -dof 1 accel\"\n";
  auto numbered = [&](std::vector<std::string> suffixes) {
    std::string text = pushLines;
    for (const std::string& suffix : suffixes) text.replace(text.find("@"), 1, suffix);
    return text;
  };
  EXPECT_EQ(c.text, numbered({"", ".2", ".3"}) +
                        "set EDPNodes {}\nlappend EDPNodes 1\nlappend EDPNodes 2\n"
                        "eval \"recorder Node -file $outPutFileName.4 -node $EDPNodes -dof 1 vel\"\n" +
                        numbered({".5", ".6", ".7"}));
  EXPECT_EQ(messages,
            "responseType is not found! \npositionType is not found! \n"
            "positionType is not found! \npositionType is not found! \n"
            "responseType is not found! \npositionType is not found! \n"
            "positionType is not found! \npositionType is not found! \n");
  EXPECT_TRUE(c.errors.empty());
  ASSERT_EQ(c.recorders.size(), 7u);
  std::vector<std::string> files;
  for (const auto& r : c.recorders) files.push_back(r.file + " " + r.quantity + " " + std::to_string(r.dof));
  EXPECT_EQ(files, (std::vector<std::string>{"resultsOpenSees.out reaction 2", "resultsOpenSees.out.2 disp 1",
                                             "resultsOpenSees.out.3 accel 1", "resultsOpenSees.out.4 vel 1",
                                             "resultsOpenSees.out.5 reaction 2", "resultsOpenSees.out.6 disp 1",
                                             "resultsOpenSees.out.7 accel 1"}));
  EXPECT_EQ(c.recorders[1].nodes, std::vector<int>{2});
  EXPECT_EQ(c.recorders[2].responsePath, "EngineeringDemandParameters[2].responses[0]");
}

TEST(Recorders, AtMostTenThousandNodesPerPositionWithAWarning) {
  std::string model = R"({"geometry": {"nodes": [)";
  const int count = 10003;
  for (int i = 1; i <= count; ++i)
    model += (i > 1 ? ", " : "") + std::string("{\"name\": ") + std::to_string(i) + ", \"crd\": [" + std::to_string(i) +
             ".0, 0.0], \"ndf\": 2}";
  model += std::string(R"(]}, "nodeMapping": [{"cline": 1, "floor": 0, "node": 1},
      {"cline": 2, "floor": 0, "node": )") +
           std::to_string(count) + "}]}";
  testing::internal::CaptureStderr();
  const Collected c = collect(model, R"({"EngineeringDemandParameters": [{"name": "push", "responses": [
      {"type": "FloorForce", "loadName": "x", "positions": [{"floor": "0", "dof": "1"}]}]}]})",
                              {push});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "wallscript: warning: edp.json: EngineeringDemandParameters[0].responses[0].positions[0]: "
            "10003 nodes found, only the first 10000 are recorded\n");
  const std::string last = "lappend EDPNodes 10000\neval \"recorder Node";
  EXPECT_NE(c.text.find(last), std::string::npos);
  EXPECT_EQ(c.text.find("lappend EDPNodes 10001\n"), std::string::npos);
}

TEST(Recorders, FaultyEntriesAreNamed) {
  const Collected c = collect(floorModel, R"({"EngineeringDemandParameters": [
    {"responses": []},
    {"name": "push", "responses": [
      {"loadName": "x"},
      {"type": "Displacement", "positions": [{"dof": "1"}]},
      {"type": "FloorDisplacement", "loadName": "x", "positions": [{"floor": "7", "dof": 1}]},
      {"type": "LineDisplacement", "loadName": "x", "positions": [
        {"startPoint": {"cline": "1", "floor": "2"}, "endPoint": {"cline": "one", "floor": "2"}, "dof": "1"}]},
      {"type": "FloorDisplacement", "loadName": "x", "positions": [
        {"floor": "2", "dof": "3"}, {"floor": "2", "dof": "0"}, {"floor": "2", "dof": "1.5"}, {"floor": "2", "dof": " 1"}]},
      {"type": "PointDisplacement", "loadName": "x", "positions": [{"cline": "1", "floor": "7", "dof": "1"}]}]}]})",
                              {push, R"({"type": "Cyclic"})"});
  const std::string r = "edp.json: EngineeringDemandParameters[1].responses";
  EXPECT_EQ(c.text.find("recorder"), std::string::npos) << c.text;
  EXPECT_EQ(c.errors,
            (std::vector<std::string>{
                "edp.json: EngineeringDemandParameters[0].name: required string is missing",
                r + "[0].type: required string is missing", r + "[1].loadName: required string is missing",
                r + "[1].positionType: required string is missing",
                r + "[2].positions[0].dof: expected a string, got integer",
                r + "[2].positions[0]: the node mapping holds no node at floor 7",
                r + "[3].positions[0].endPoint.cline: \"one\" does not begin with a decimal integer that fits 32 bits",
                r + "[4].positions[0].dof: \"3\" is not a degree of freedom of the recorded nodes (1 to 2)",
                r + "[4].positions[1].dof: \"0\" is not a degree of freedom of the recorded nodes (1 to 2)",
                r + "[4].positions[2].dof: \"1.5\" is not a degree of freedom of the recorded nodes (1 to 2)",
                r + "[4].positions[3].dof: \" 1\" is not a degree of freedom of the recorded nodes (1 to 2)",
                r + "[5].positions[0]: the node mapping holds no node at cline 1 floor 7",
                "event.json: Events[0].name: required string is missing"}));
}

TEST(Recorders, ANodeWithoutAnIntegerNdfIsFoundWhereverItIsRecorded) {
  // Floor 1 records nodes 1 to 4; one of them has no ndf, ndf 0 or ndf 2.0
  // (no integer, read as none), first, in the middle or last in node order.
  for (const char* faulty : {R"("crd")", R"("ndf": 0, "crd")", R"("ndf": 2.0, "crd")"}) {
    for (int at = 1; at <= 4; ++at) {
      std::string nodes;
      const double xs[4] = {0.0, 4.0, 6.0, 8.0};
      for (int tag = 1; tag <= 4; ++tag) {
        nodes += std::string(tag > 1 ? ", " : "") + "{\"name\": " + std::to_string(tag) + ", " +
                 (tag == at ? faulty : R"("ndf": 2, "crd")") + ": [" + std::to_string(xs[tag - 1]) + ", 3.0]}";
      }
      const std::string model = R"({"geometry": {"nodes": [)" + nodes + R"(]},
        "nodeMapping": [{"cline": 1, "floor": 1, "node": 1}, {"cline": 3, "floor": 1, "node": 4}]})";
      const Collected c = collect(model, R"({"EngineeringDemandParameters": [{"name": "push", "responses": [
          {"type": "FloorDisplacement", "loadName": "x", "positions": [{"floor": "1", "dof": "1"}]}]}]})",
                                  {push});
      EXPECT_EQ(c.errors, std::vector<std::string>{"edp.json: EngineeringDemandParameters[0].responses[0]."
                                                   "positions[0].dof: \"1\" is not a degree of freedom of the "
                                                   "recorded nodes (1 to 0)"})
          << faulty << " at node " << at;
      EXPECT_EQ(c.text.find("recorder"), std::string::npos);
    }
  }
}
