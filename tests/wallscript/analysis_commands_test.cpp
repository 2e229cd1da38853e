// The passes over the events: loading, self-weight, gravity, recorders and
// the loading analysis.

#include <gtest/gtest.h>

#include <sstream>

#include "TestSupport.h"

using testsupport::parse;
using testsupport::setModel;

namespace {

const char* const fiveNodes = R"({"geometry": {"nodes": [
    {"name": 1, "crd": [0.0, 0.0]}, {"name": 2, "crd": [1.0, 0.0]},
    {"name": 3, "crd": [0.0, 1.0]}, {"name": 4, "crd": [1.0, 1.0]}, {"name": 5, "crd": [0.5, 1.0]}]},
  "nodeMapping": [{"cline": 1, "floor": 1, "node": 3}, {"cline": 2, "floor": 1, "node": 4}]})";

std::string passes(const std::string& events, const std::string& edp) {
  OpenSeesTclBuilder builder;
  setModel(builder, fiveNodes);
  builder.wallVolume = 2.5;
  builder.rootEVENT = parse(events);
  builder.rootEDP = parse(edp);
  std::ostringstream out;
  builder.processEvents(out);
  EXPECT_TRUE(builder.inputErrors.empty());
  return out.str();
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
         R"(", "timeSeries": [{"type": "Linear", "name": "l", "factor": 1}],
           "boundaryConditions": [{"name": ")" + name + R"(", "type": "LineForce", "timeSeries": "l",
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

TEST(AnalysisPasses, LaterPassesRepeatEarlierRecordersAndContinueTheTags) {
  // Pass 1 (not accepted): self-weight only, its recorder lines wait.
  // Passes 2 and 3 write every recorder line collected so far.
  const std::string text =
      passes(R"({"Events": [)" + eventNamed("one", "Wind") + ", " + eventNamed("two", "Seismic") + ", " +
                 eventNamed("two", "Cyclic") + "]}",
             edp);
  EXPECT_EQ(text, testsupport::golden(testsupport::data("passes/three_events.tcl"), text));
}
