// Slips in the documents that the readers would drop without a word: a
// member that no reader of its object knows, a value of a kind that reads
// as 0 or as absent. Each is a warning naming the file and the JSON path,
// and the picture is the one of the document as it is read.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "MemberCheck.h"
#include "Support.h"

using namespace viewtest;

namespace {

// text with its one occurrence of from replaced by to; a failure when from
// is not there exactly once (from nullptr: to is the whole text).
std::string replaced(const std::string& text, const char* from, const std::string& to) {
  if (!from) return to;
  const std::size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    ADD_FAILURE() << "not there exactly once: " << from;
    return text;
  }
  return text.substr(0, at) + to + text.substr(at + std::strlen(from));
}

struct Edit {
  const char* from = "";  // "": no change
  std::string to;
};

// An edit of one of the documents.
struct DocumentEdit {
  const char* document;
  Edit edit;
};

// The small wall's four documents, edited, drawn in dir as
// "wallview --bim bim.json sam.json <svg> event.json edp.json".
Run draw(const std::string& dir, const std::vector<DocumentEdit>& edits, const std::string& svg) {
  for (const char* name : {"sam", "event", "edp", "bim"}) {
    const std::string file = std::string(name) + ".json";
    std::string text = readFile(data("small_" + file));
    for (const DocumentEdit& e : edits)
      if (file == e.document && (!e.edit.from || *e.edit.from)) text = replaced(text, e.edit.from, e.edit.to);
    writeFile(dir + "/" + file, text);
  }
  return shell(commandLine({"--bim", "bim.json", "sam.json", svg, "event.json", "edp.json"}), dir, dir);
}

Run draw(const std::string& dir, const char* document, const Edit& edit, const std::string& svg) {
  return draw(dir, std::vector<DocumentEdit>{{document, edit}}, svg);
}

}  // namespace

TEST(WallviewSlips, WarnedAndDrawnAsRead) {
  struct Slip {
    const char* what;
    const char* document;
    Edit slip;
    Edit asRead;          // the document as it is read; no change: the slip is left alone
    std::string warning;  // after "wallview: warning: <document>: "; lines
  };
  const char* const drift = "\"scales\": [\n        0.5\n       ]";
  const Slip slips[] = {
      {"\"scales\" spelled \"scale\"",
       "event.json",
       {drift, "\"scale\": [\n        0.5\n       ]"},
       {"0.5", "0.0"},
       "Events[0].loads[1].positions[0].scale: unknown member of a point position, ignored; did you mean "
       "\"scales\"?"},
      {"a scale as text",
       "event.json",
       {"0.5", "\"0.5\""},
       {"0.5", "0.0"},
       "Events[0].loads[1].positions[0].scales[0]: expected a number, got string; read as 0"},
      {"scales as a bare number",
       "event.json",
       {drift, "\"scales\": 0.5"},
       {"0.5", "0.0"},
       "Events[0].loads[1].positions[0].scales: expected an array of numbers, got real; read as every scale 0"},
      {"dofs as text",
       "event.json",
       {"[\n        \"1\"\n       ],\n       \"scales\": [\n        0.5",
        "\"1\",\n "
        "\"scales\": [0.5"},
       {"0.5", "0.0"},
       "Events[0].loads[1].positions[0].dofs: expected an array, got string; read as none"},
      {"an event member in another case",
       "event.json",
       {"\"timeSeries\": [", "\"timeseries\": ["},
       {},
       "Events[0].timeseries: unknown member of an event, ignored; did you mean \"timeSeries\"?"},
      {"a pattern member one letter short",
       "event.json",
       {"\"LineDisplacement\",\n     \"timeSeries\"", "\"LineDisplacement\",\n     \"timeserie\""},
       {},
       "Events[0].boundaryConditions[0].timeserie: unknown member of a pattern, ignored; did you mean "
       "\"timeSeries\"?"},
      {"a line end's member capitalised",
       "event.json",
       {"\"startPoint\": {", "\"startPoint\": {\"Floor\": \"1\", "},
       {},
       "Events[0].boundaryConditions[0].positions[0].startPoint.Floor: unknown member of a line end, ignored; did "
       "you mean \"floor\"?"},
      {"two letters swapped",
       "event.json",
       {"\"cline\": \"1\",\n       \"floor\": \"1\",", "\"cline\": \"1\",\n       \"floor\": \"1\", \"dfos\": [],"},
       {},
       "Events[0].loads[0].positions[0].dfos: unknown member of a point position, ignored; did you mean \"dofs\"?"},
      {"a member of no reader, nothing near",
       "event.json",
       {"{\n \"Events\"", "{\"RandomVariables\": [],\n \"Events\""},
       {},
       "RandomVariables: unknown member of an EVENT document, ignored"},
      {"loadName in lower case",
       "edp.json",
       {"\"loadName\": \"base\"", "\"loadname\": \"base\""},
       {},
       "EngineeringDemandParameters[0].responses[0].loadname: unknown member of a response, ignored; did you mean "
       "\"loadName\"?"},
      {"dof of a response spelled dofs",
       "edp.json",
       {"\"cline\": \"2\",\n       \"floor\": \"1\",\n       \"dof\"",
        "\"cline\": \"2\",\n       \"floor\": \"1\",\n "
        "\"dofs\""},
       {},
       "EngineeringDemandParameters[0].responses[1].positions[0].dofs: unknown member of a point position, "
       "ignored; did you mean \"dof\"?"},
      {"a column line in a floor position",
       "edp.json",
       {"{\n       \"floor\": \"1\"", "{\"cline\": \"1\", \"floor\": \"1\""},
       {},
       "EngineeringDemandParameters[0].responses[0].positions[0].cline: unknown member of a floor position, "
       "ignored"},
      {"\"responses\" spelled \"response\"",
       "edp.json",
       {"\"responses\": [", "\"response\": ["},
       {nullptr, "{\"EngineeringDemandParameters\": [{\"name\": \"push\"}]}"},
       "EngineeringDemandParameters[0].response: unknown member of an EDP entry, ignored; did you mean "
       "\"responses\"?"},
      {"ndf spelled nfd",
       "sam.json",
       {"\"name\": 1,\n     \"ndf\"", "\"name\": 1,\n     \"nfd\""},
       {},
       "Structural Analysis Model.geometry.nodes[0].nfd: unknown member of a node, ignored; did you mean \"ndf\"?"},
      {"a rebar angle as text",
       "sam.json",
       {"\"angle\": 90.0", "\"angle\": \"90\""},
       {"\"angle\": 90.0", "\"angle\": 0"},
       "Structural Analysis Model.properties.ndMaterials[0].angle: expected a number, got string; read as 0"},
      {"angle spelled angel",
       "sam.json",
       {"\"angle\": 90.0", "\"angel\": 90.0"},
       {"\"angle\": 90.0", "\"angle\": 0"},
       "Structural Analysis Model.properties.ndMaterials[0].angel: unknown member of an nD material, ignored; did you "
       "mean \"angle\"?"},
      {"a mapping entry's member misspelt",
       "sam.json",
       {"\"cline\": 1,\n    \"floor\": 0,",
        "\"cline\": 1, \"flor\": 0,\n "
        "\"floor\": 0,"},
       {},
       "Structural Analysis Model.nodeMapping[0].flor: unknown member of a node-mapping entry, ignored; did you "
       "mean \"floor\"?"},
      {"segment spelled segments",
       "bim.json",
       {"\"floor\": [\"0\", \"1\"], \"segment\"",
        "\"floor\": [\"0\", \"1\"], "
        "\"segments\""},
       {},
       "StructuralInformation.geometry.walls[0].segments: unknown member of a wall, ignored; did you mean "
       "\"segment\"?"},
      {"a top-level member in another case",
       "bim.json",
       {"\"StructuralInformation\": {",
        "\"generalInformation\": {}, "
        "\"StructuralInformation\": {"},
       {},
       "generalInformation: unknown member of a BIM document, ignored; did you mean \"GeneralInformation\"?"},
  };
  const std::string dir = scratchDir("slips");
  for (const Slip& s : slips) {
    const viewtest::Run read = draw(dir, s.document, s.asRead, "read.svg");
    const viewtest::Run slipped = draw(dir, s.document, s.slip, "slipped.svg");
    EXPECT_EQ(slipped.status, 0) << s.what << "\n" << slipped.err;
    EXPECT_EQ(read.status, 0) << s.what << "\n" << read.err;
    // The warning, and the messages of the document as read around it.
    std::string rest = slipped.err;
    const std::string line = "wallview: warning: " + std::string(s.document) + ": " + s.warning + "\n";
    const std::size_t at = rest.find(line);
    EXPECT_NE(at, std::string::npos) << s.what << "\n" << slipped.err;
    if (at != std::string::npos) rest.erase(at, line.size());
    EXPECT_EQ(rest, read.err) << s.what;
    EXPECT_EQ(readFile(dir + "/slipped.svg"), readFile(dir + "/read.svg")) << s.what;
  }
}

TEST(WallviewSlips, LoadingThatDoesNothing) {
  // A loading or a recorder request that the script writer reads as
  // nothing: a warning in wallscript's words, and the picture of a
  // document in which that part is left out.
  struct Slip {
    const char* what;
    DocumentEdit slip;
    std::vector<DocumentEdit> drawnAs;  // a document drawn the same
    std::string warnings;               // every line, each after "wallview: warning: "
    Edit named = {};                    // the names in the legend of that picture that differ
  };
  const std::string cyclicOnly = "{\"Events\": [{\"name\": \"push\", \"type\": \"Cyclic\"}]}";
  const Edit noEntries = {nullptr, "{\"EngineeringDemandParameters\": []}"};
  // The first position list of a pattern or response, emptied (the
  // positions go to a member that no reader knows).
  const auto noPositions = [](const std::string& before) {
    return Edit{nullptr, before + "\"positions\": [], \"unread\": ["};
  };
  const std::string bc = "\"LineDisplacement\",\n     \"timeSeries\": \"c\",\n     ";
  const std::string force = "\"PointForce\",\n     \"timeSeries\": \"c\",\n     ";
  const std::string drift = "\"PointDisplacement\",\n     \"loadName\": \"top drift\",\n     ";
  const Edit noBcPositions = {"\"LineDisplacement\",\n     \"timeSeries\": \"c\",\n     \"positions\": [",
                              noPositions(bc).to};
  const Edit noForcePositions = {"\"PointForce\",\n     \"timeSeries\": \"c\",\n     \"positions\": [",
                                 noPositions(force).to};
  const Edit noDriftPositions = {"\"PointDisplacement\",\n     \"loadName\": \"top drift\",\n     \"positions\": [",
                                 noPositions(drift).to};
  const Slip slips[] = {
      {"no events",
       {"event.json", {nullptr, "{\"Events\": []}"}},
       {{"event.json", {nullptr, cyclicOnly}}, {"edp.json", noEntries}},
       "event.json: Events: no events: the script gets no loading and no recorders\n"
       "edp.json: EngineeringDemandParameters[0].name: no event named \"push\"; records nothing\n"},
      {"an event type in lower case",
       {"event.json", {"\"Cyclic\"", "\"cyclic\""}},
       {{"event.json", {nullptr, cyclicOnly}}},
       "event.json: Events[0].type: event type \"cyclic\" is not analysed (only \"Seismic\" and \"Cyclic\" are): the "
       "event gets no loading and no recorders; did you mean \"Cyclic\"?\n"},
      {"an EDP entry of another name",
       {"edp.json", {"\"name\": \"push\"", "\"name\": \"pull\""}},
       {{"edp.json", noEntries}},
       "event.json: Events[0].name: no EDP entry is named \"push\": the event records nothing; did you mean "
       "\"pull\"?\n"
       "edp.json: EngineeringDemandParameters[0].name: no event named \"pull\"; records nothing\n"},
      {"a pattern type of no load kind",
       {"event.json", {"\"LineDisplacement\"", "\"LineDisplacment\""}},
       {{"event.json", noBcPositions}},
       "event.json: Events[0].boundaryConditions[0].type: pattern type \"LineDisplacment\" names no load kind (it "
       "must contain \"Force\" or \"Displacement\"): its positions load nothing; did you mean "
       "\"LineDisplacement\"?\n"},
      {"a pattern type of no position kind",
       {"event.json", {"\"PointForce\"", "\"Force\""}},
       {{"event.json", noForcePositions}},
       "event.json: Events[0].loads[0].type: pattern type \"Force\" names no position kind (it must contain "
       "\"Point\" or \"Line\"): the pattern is not written\n"},
      {"a pattern type of neither kind: not written",
       {"event.json", {"\"LineDisplacement\"", "\"Fixed\""}},
       {{"event.json", noBcPositions}},
       "event.json: Events[0].boundaryConditions[0].type: pattern type \"Fixed\" names no position kind (it must "
       "contain \"Point\" or \"Line\"): the pattern is not written\n"},
      {"loads without boundary conditions",
       {"event.json", {"\"boundaryConditions\": [", "\"boundaryconditions\": ["}},
       {{"event.json", {nullptr, cyclicOnly}}},
       "event.json: Events[0].boundaryconditions: unknown member of an event, ignored; did you mean "
       "\"boundaryConditions\"?\n"
       "event.json: Events[0]: no \"boundaryConditions\" array: the event's \"loads\" are not written\n"},
      {"a response type of no quantity: drawn all the same",
       {"edp.json", {"\"FloorDisplacement\"", "\"FloorDisplacment\""}},
       {},
       "edp.json: EngineeringDemandParameters[0].responses[0].type: response type \"FloorDisplacment\" names no "
       "quantity (it must contain \"Displacement\", \"Velocity\", \"Acceleration\", \"Force\" or \"Shear\"): no "
       "recorder is written; did you mean \"FloorDisplacement\"?\n",
       {">FloorDisplacement<", ">FloorDisplacment<"}},
      {"a response type of no position kind",
       {"edp.json", {"\"PointDisplacement\"", "\"Displacement\""}},
       {{"edp.json", noDriftPositions}},
       "edp.json: EngineeringDemandParameters[0].responses[1].type: response type \"Displacement\" names no position "
       "kind (it must contain \"Point\", \"Line\" or \"Floor\", or \"positionType\" be \"Line\" or \"Floor\"): no "
       "recorder is written\n"},
  };
  const std::string dir = scratchDir("void-loading");
  for (const Slip& s : slips) {
    const viewtest::Run slipped = draw(dir, std::vector<DocumentEdit>{s.slip}, "slipped.svg");
    const viewtest::Run drawnAs = draw(dir, s.drawnAs, "drawn-as.svg");
    EXPECT_EQ(slipped.status, 0) << s.what << "\n" << slipped.err;
    EXPECT_EQ(drawnAs.status, 0) << s.what << "\n" << drawnAs.err;
    std::string expected;
    for (std::size_t at = 0; at < s.warnings.size();) {
      const std::size_t end = s.warnings.find('\n', at) + 1;
      expected += "wallview: warning: " + s.warnings.substr(at, end - at);
      at = end;
    }
    // The small wall's BIM document names a wall that the model lacks.
    expected +=
        "wallview: warning: bim.json: StructuralInformation.geometry.walls[1]: no node at column line 1, floor "
        "2 in the node mapping; wall \"P2\" not named\n";
    EXPECT_EQ(slipped.err, expected) << s.what;
    const std::string drawn = readFile(dir + "/drawn-as.svg");
    EXPECT_EQ(readFile(dir + "/slipped.svg"), *s.named.from ? replaced(drawn, s.named.from, s.named.to) : drawn)
        << s.what;
  }
  // Without an EDP document no event is said to record nothing.
  draw(dir, "edp.json", {"\"name\": \"push\"", "\"name\": \"pull\""}, "a.svg");
  const viewtest::Run eventOnly = shell(commandLine({"sam.json", "a.svg", "event.json"}), dir, dir);
  EXPECT_EQ(eventOnly.status, 0);
  EXPECT_EQ(eventOnly.err, "");
}

TEST(WallviewSlips, NearestName) {
  const std::initializer_list<const char*> known = {"name", "type", "timeSeries", "positions", "dofs", "scales"};
  struct Case {
    const char* name;
    const char* nearest;
  };
  const Case cases[] = {
      {"Scales", "scales"},         // case only
      {"SCALES", "scales"},         // case only, every letter
      {"scale", "scales"},          // one letter short
      {"timeseris", "timeSeries"},  // case and one letter
      {"positoins", "positions"},   // two letters swapped: one edit
      {"psitons", "positions"},     // two edits
      {"dof", "dofs"},              // the nearest of two within reach
      {"scalesXYZ", ""},            // three edits
      {"loadName", ""},             // a member of another object, nothing near
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestName(c.name, known), c.nearest) << c.name;
}
