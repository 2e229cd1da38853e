// The passes over the events: loading, self-weight, gravity, recorders and
// the loading analysis.

#include <gtest/gtest.h>

#include <sstream>

#include "TestSupport.h"

namespace {

const char* const fiveNodes = R"({"geometry": {"nodes": [
    {"name": 1, "ndf": 2, "crd": [0.0, 0.0]}, {"name": 2, "ndf": 2, "crd": [1.0, 0.0]},
    {"name": 3, "ndf": 2, "crd": [0.0, 1.0]}, {"name": 4, "ndf": 2, "crd": [1.0, 1.0]},
    {"name": 5, "ndf": 2, "crd": [0.5, 1.0]}]},
  "nodeMapping": [{"cline": 1, "floor": 1, "node": 3}, {"cline": 2, "floor": 1, "node": 4}]})";

struct Passes {
  std::string text;
  std::string manifest;
  std::vector<std::string> errors;
};

Passes run(const std::string& events, const std::string& edp) {
  testsupport::SmallJob job;
  job.model(fiveNodes).bim(R"({"GeneralInformation": {"volume": 2.5}})").event(events).edp(edp);
  ContinuumReader reader = job.reader();
  const ContinuumScript script = reader.read();
  std::ostringstream out;
  scriptwriter::writeEvents(out, script);
  return {out.str(), scriptwriter::manifestText(script, "model.tcl"), reader.diagnostics().errors()};
}

std::string passes(const std::string& events, const std::string& edp) {
  const Passes p = run(events, edp);
  EXPECT_TRUE(p.errors.empty());
  return p.text;
}

const std::string selfWeight =
    "set numNodes 5 \n"
    "set rho 8.60914e-05 \n"
    "set g -1.0 \n"
    "set volumeOfWall 2.5\n"
    "pattern Plain 100 \"Constant\" { \n"
    "load 1 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT\n"
    "load 2 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT\n"
    "load 3 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT\n"
    "load 4 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT\n"
    "load 5 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT\n"
    "} \n";

const std::string edp = R"({"EngineeringDemandParameters": [
    {"name": "one", "responses": [{"type": "FloorDisplacement", "loadName": "x", "positions": [{"floor": "1", "dof": "1"}]}]},
    {"name": "two", "responses": [{"type": "FloorForce", "loadName": "x", "positions": [{"floor": "1", "dof": "1"}]}]}]})";

std::string eventNamed(const char* name, const char* type) {
  return std::string(R"({"name": ")") + name + R"(", "type": ")" + type +
         R"(", "timeSeries": [{"type": "Linear", "name": "l", "factor": 1},
                            {"type": "PathValue", "name": "p", "dt": 0.5, "values": [[0], [0.1], [0.2]]}],
           "boundaryConditions": [{"name": ")" +
         name + R"(", "type": "LineForce", "timeSeries": "l",
           "positions": [{"startPoint": {"cline": "1", "floor": "1"}, "endPoint": {"cline": "2", "floor": "1"},
                          "dofs": ["1"], "scales": [3]}]}]})";
}

}  // namespace

TEST(AnalysisPasses, NoEventsWriteNothing) {
  EXPECT_EQ(passes(R"({"Events": []})", edp), "");
  EXPECT_EQ(passes(R"({})", edp), "");
}

TEST(AnalysisPasses, EventOfAnotherTypeGetsTheSelfWeightBlockOnly) {
  EXPECT_EQ(passes(R"({"Events": [)" + eventNamed("one", "Static") + "]}", edp), selfWeight);
}

TEST(AnalysisPasses, OneAcceptedEventWritesTheWholePass) {
  const std::string text = passes(R"({"Events": [)" + eventNamed("one", "Cyclic") + "]}", edp);
  EXPECT_EQ(text, testsupport::golden(testsupport::data("passes/one_event.tcl"), text));
}

TEST(AnalysisPasses, EveryAcceptedEventIsAnalysedFromTheUnloadedModel) {
  // Pass 1 (not accepted): the self-weight, once for the model; its
  // recorders are checked but never opened, so they take no file number.
  // Passes 2 and 3: each removes the patterns of the one before, returns the
  // model to its initial state and creates only its own recorders.
  const std::string events = R"({"Events": [)" + eventNamed("one", "Wind") + ", " + eventNamed("two", "Seismic") +
                             ", " + eventNamed("two", "Cyclic") + "]}";
  const Passes p = run(events, edp);
  EXPECT_TRUE(p.errors.empty());
  EXPECT_EQ(p.text, testsupport::golden(testsupport::data("passes/three_events.tcl"), p.text));
  EXPECT_EQ(p.manifest, testsupport::golden(testsupport::data("passes/three_events.recorders.json"), p.manifest));
}

TEST(AnalysisPasses, TheLoadingFollowsAPathWithAPositiveStep) {
  auto withPath = [](const std::string& path) {
    return R"({"Events": [{"name": "one", "type": "Cyclic", "timeSeries": [)" + path + "]}]}";
  };
  // Two points or more: the step is the path's dt, which must be positive.
  for (const char* dt : {"0", "-0.5", "\"x\""}) {
    const Passes p = run(
        withPath(std::string(R"({"type": "PathValue", "name": "p", "dt": )") + dt + R"(, "values": [[0], [1]]})"), edp);
    EXPECT_EQ(p.errors, std::vector<std::string>{"event.json: Events[0].timeSeries[0].dt: the loading steps "
                                                 "follow this series: its dt must be a positive number"})
        << dt;
  }
  // One point or none: no loading step, any dt.
  const Passes single = run(withPath(R"({"type": "PathValue", "name": "p", "values": [[0]]})"), edp);
  EXPECT_TRUE(single.errors.empty());
  EXPECT_NE(single.text.find("if {1 < $nPts} {set ok [takeStep 1 "), std::string::npos);
  EXPECT_NE(single.text.find("for {set i 2} {$i < $nPts}"), std::string::npos);
  // No path: gravity and recorders, no loading loop.
  const Passes none = run(withPath(R"({"type": "Constant", "name": "c", "factor": 1})"), edp);
  EXPECT_TRUE(none.errors.empty());
  EXPECT_EQ(none.text.find("for {"), std::string::npos);
  EXPECT_NE(none.text.find("puts \"cyclic is done.\""), std::string::npos);
}
