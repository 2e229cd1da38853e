// Response recorders of the EDP document.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "TestSupport.h"

using testsupport::parse;
using testsupport::setModel;

namespace {

// Floor 2 runs from centre line 1 (node 3) to centre line 2 (node 13)
// through node 8; node 20 lies off it.
const char* const floorModel = R"({
  "geometry": {"nodes": [
    {"name": 3, "crd": [0.0, 6.0]}, {"name": 20, "crd": [0.5, 5.0]},
    {"name": 8, "crd": [0.5, 6.0]}, {"name": 13, "crd": [1.0, 6.0]},
    {"name": 1, "crd": [0.0, 0.0]}, {"name": 2, "crd": [1.0, 0.0]}]},
  "nodeMapping": [
    {"cline": 1, "floor": 2, "node": 3}, {"cline": 2, "floor": 2, "node": 13},
    {"cline": 1, "floor": 0, "node": 1}, {"cline": 2, "floor": 0, "node": 2}]})";

struct Collected {
  std::string text;
  std::vector<std::string> errors;
};

// Collects the recorders of each event in turn into one text.
Collected collect(const std::string& model, const std::string& edp, const std::vector<std::string>& events) {
  OpenSeesTclBuilder builder;
  setModel(builder, model);
  builder.filenameEDP = "edp.json";
  builder.filenameEVENT = "event.json";
  builder.rootEDP = parse(edp);
  Collected result;
  for (const std::string& event : events) {
    const jsonread::JsonPtr doc = parse(event);
    builder.collectRecorders(doc.get(), result.text);
  }
  result.errors = builder.inputErrors;
  return result;
}

const std::string push = R"({"name": "push", "type": "Cyclic"})";

}  // namespace

TEST(Recorders, FloorDisplacementExample) {
  const Collected c = collect(floorModel, R"({"EngineeringDemandParameters": [{"name": "push", "responses": [
      {"type": "FloorDisplacement", "loadName": "x", "positions": [{"floor": "2", "dof": "1"}]}]}]})",
                              {push});
  EXPECT_EQ(c.text,
            "lappend EDPNodes 3\n"
            "lappend EDPNodes 8\n"
            "lappend EDPNodes 13\n"
            "eval \"recorder Node -file $outPutFileName -node $EDPNodes -dof 1 disp\"\n");
  EXPECT_TRUE(c.errors.empty());
}

TEST(Recorders, KindsAndOneFilePerRecorderOverTheRun) {
  // Two entries of the event's name both count, in EDP order; the file
  // number runs on over the events.
  const std::string edp = R"({"EngineeringDemandParameters": [
    {"name": "push", "responses": [
      {"type": "ShearDisplacementFloor", "loadName": "x", "positions": [{"floor": "0", "dof": "1"}]},
      {"type": "PointDisplacement", "loadName": "x", "positions": [{"floor": "0", "dof": "1"}]},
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
      "lappend EDPNodes 1\nlappend EDPNodes 2\n"
      "eval \"recorder Node -file $outPutFileName{} -node $EDPNodes -dof 1 reaction\"\n"
      "lappend EDPNodes 1\nlappend EDPNodes 2\n"
      "lappend EDPNodes 3\n"
      "eval \"recorder Node -file $outPutFileName{} -node $EDPNodes -dof 1 accel\"\n";
  auto numbered = [&](const char* first, const char* second) {
    std::string text = pushLines;
    text.replace(text.find("{}"), 2, first);
    text.replace(text.find("{}"), 2, second);
    return text;
  };
  EXPECT_EQ(c.text, numbered("", ".2") +
                        "lappend EDPNodes 1\nlappend EDPNodes 2\n"
                        "eval \"recorder Node -file $outPutFileName.3 -node $EDPNodes -dof 1 vel\"\n" +
                        numbered(".4", ".5"));
  EXPECT_EQ(messages,
            "responseType is not found! \npositionType is not found! \n"
            "positionType is not found! \npositionType is not found! \n"
            "responseType is not found! \npositionType is not found! \n"
            "positionType is not found! \npositionType is not found! \n");
  EXPECT_TRUE(c.errors.empty());
}

TEST(Recorders, AtMostTenThousandNodesPerPositionWithAWarning) {
  std::string model = R"({"geometry": {"nodes": [)";
  const int count = 10003;
  for (int i = 1; i <= count; ++i)
    model += (i > 1 ? ", " : "") + std::string("{\"name\": ") + std::to_string(i) + ", \"crd\": [" +
             std::to_string(i) + ".0, 0.0]}";
  model += std::string(R"(]}, "nodeMapping": [{"cline": 1, "floor": 0, "node": 1},
      {"cline": 2, "floor": 0, "node": )") + std::to_string(count) + "}]}";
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
        {"startPoint": {"cline": "1", "floor": "2"}, "endPoint": {"cline": "one", "floor": "2"}, "dof": "1"}]}]}]})",
                              {push, R"({"type": "Cyclic"})"});
  const std::string r = "edp.json: EngineeringDemandParameters[1].responses";
  EXPECT_EQ(c.text, "");
  EXPECT_EQ(c.errors,
            (std::vector<std::string>{
                "edp.json: EngineeringDemandParameters[0].name: required string is missing",
                r + "[0].type: required string is missing",
                r + "[1].loadName: required string is missing",
                r + "[1].positionType: required string is missing",
                r + "[2].positions[0].dof: expected a string, got integer",
                r + "[2].positions[0]: the node mapping holds no node at cline 1 floor 7",
                r + "[2].positions[0]: the node mapping holds no node at cline 2 floor 7",
                r + "[3].positions[0].endPoint.cline: \"one\" does not begin with a decimal integer that fits 32 bits",
                "event.json: Events[0].name: required string is missing"}));
}
