// Building locations to nodes (Locations): the one place where the positions
// of the EVENT and EDP documents become nodes, and their refusals.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Locations.h"
#include "TestSupport.h"

using testsupport::parse;

namespace {

// Floor 0 at y 0 over column lines 1 and 2; floor 1 at y 4 over column
// lines 1 to 3, mapped out of order, with node 6 halfway between lines 1
// and 2 and node 9 off the floor. Line 4 of floor 1 maps to node 99, which
// the model does not have.
const char* const storeyModel = R"({
  "geometry": {"nodes": [
    {"name": 1, "ndf": 2, "crd": [0.0, 0.0]}, {"name": 2, "ndf": 2, "crd": [8.0, 0.0]},
    {"name": 5, "ndf": 2, "crd": [0.0, 4.0]}, {"name": 6, "ndf": 2, "crd": [4.0, 4.0]},
    {"name": 7, "ndf": 2, "crd": [8.0, 4.0]}, {"name": 8, "ndf": 2, "crd": [12.0, 4.0]},
    {"name": 9, "ndf": 2, "crd": [4.0, 5.0]}]},
  "nodeMapping": [
    {"cline": 1, "floor": 0, "node": 1}, {"cline": 2, "floor": 0, "node": 2},
    {"cline": 3, "floor": 1, "node": 8}, {"cline": 1, "floor": 1, "node": 5},
    {"cline": 2, "floor": 1, "node": 7}, {"cline": 4, "floor": 5, "node": 99}]})";

struct Resolved {
  int count;
  std::vector<int> nodes;
  std::vector<std::string> errors;
};

Resolved resolve(PositionKind kind, const std::string& position) {
  const jsonread::JsonPtr model = parse(storeyModel);
  const jsonread::JsonPtr pos = parse(position);
  std::ostringstream out;
  std::ostringstream err;
  Diagnostics diag(false, out, err);
  Locations locations(model.get(), &diag);
  Resolved r;
  r.count = locations.positionNodes(pos.get(), "edp.json", "p", kind, r.nodes);
  r.errors = diag.errors();
  EXPECT_EQ(out.str(), "");  // a location prints nothing
  EXPECT_EQ(err.str(), "");  // and warns of nothing: its faults are errors
  return r;
}

}  // namespace

TEST(Locations, PositionsToNodesAndTheirRefusals) {
  struct Case {
    PositionKind kind;
    const char* position;
    int count;
    std::vector<int> nodes;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      // A text's leading integer names the line or floor.
      {PositionKind::point, R"({"cline": "2", "floor": "1"})", 1, {7}, {}},
      {PositionKind::point, R"({"cline": " +2nd", "floor": "1st"})", 1, {7}, {}},
      {PositionKind::point,
       R"({"cline": "3", "floor": "0"})",
       0,
       {},
       {"edp.json: p: the node mapping holds no node at cline 3 floor 0"}},
      {PositionKind::point,
       R"({"cline": "4", "floor": "5"})",
       0,
       {},
       {"edp.json: p: node 99 of the node mapping is not a SAM node"}},
      // Both halves are read before either is refused.
      {PositionKind::point,
       R"({"cline": 2, "floor": "x"})",
       0,
       {},
       {"edp.json: p.cline: expected a string, got integer",
        "edp.json: p.floor: \"x\" does not begin with a decimal integer that fits 32 bits"}},
      {PositionKind::point, R"([1, 2])", 0, {}, {"edp.json: p: expected a location object, got array"}},
      // A segment holds the nodes on it in the model's node order, whichever end comes first.
      {PositionKind::line,
       R"({"startPoint": {"cline": "2", "floor": "1"}, "endPoint": {"cline": "1", "floor": "1"}})",
       3,
       {5, 6, 7},
       {}},
      {PositionKind::line,
       R"({"startPoint": {"cline": "1", "floor": "0"}, "endPoint": {"cline": "1", "floor": "1"}})",
       2,
       {1, 5},
       {}},
      {PositionKind::line,
       R"({"startPoint": {"cline": "9", "floor": "1"}})",
       -1,
       {},
       {"edp.json: p.startPoint: the node mapping holds no node at cline 9 floor 1",
        "edp.json: p.endPoint: expected a location object, got nothing"}},
      {PositionKind::line,
       R"({"startPoint": {"cline": "1", "floor": "1"}, "endPoint": {"cline": "4", "floor": "5"}})",
       -1,
       {},
       {"edp.json: p: node 99 of the node mapping is not a SAM node"}},
      // A floor runs from its lowest- to its highest-numbered column line, not from line 1 to 2.
      {PositionKind::floor, R"({"floor": "1"})", 4, {5, 6, 7, 8}, {}},
      {PositionKind::floor, R"({"floor": "0"})", 2, {1, 2}, {}},
      {PositionKind::floor, R"({"floor": "7"})", -1, {}, {"edp.json: p: the node mapping holds no node at floor 7"}},
      {PositionKind::floor,
       R"({"floor": "roof"})",
       -1,
       {},
       {"edp.json: p.floor: \"roof\" does not begin with a decimal integer that fits 32 bits"}},
      {PositionKind::floor, R"({"floor": 1})", -1, {}, {"edp.json: p.floor: expected a string, got integer"}},
  };
  for (const Case& c : cases) {
    const Resolved r = resolve(c.kind, c.position);
    EXPECT_EQ(r.count, c.count) << c.position;
    EXPECT_EQ(r.nodes, c.nodes) << c.position;
    EXPECT_EQ(r.errors, c.errors) << c.position;
  }
}

TEST(Diagnostics, FixedTextsAndWarningsAtOnceErrorsWhenPrinted) {
  std::ostringstream out;
  std::ostringstream err;
  Diagnostics diag(false, out, err);
  diag.fixedText("Model type: continuum\n", true);
  diag.error("a.json", "x", "first");
  diag.warning("a.json", "y", "odd");
  diag.warning("a.json", "y", "odd");  // a warning met again is printed once
  diag.fixedText("loadType is not found! \n");
  diag.error("a.json", "x", "first");  // so is an error
  EXPECT_EQ(out.str(), "Model type: continuum\nloadType is not found! \n");
  EXPECT_EQ(err.str(), "wallscript: warning: a.json: y: odd\n");
  diag.print();
  EXPECT_EQ(err.str(), "wallscript: warning: a.json: y: odd\nwallscript: error: a.json: x: first\n");

  std::ostringstream strictErr;
  Diagnostics strict(true, out, strictErr);
  strict.warning("a.json", "y", "odd");
  EXPECT_EQ(strictErr.str(), "");
  EXPECT_EQ(strict.errors(), std::vector<std::string>{"a.json: y: odd"});
}
