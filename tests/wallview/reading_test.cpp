// Reading the documents: every fault named with its file and JSON path,
// the node searches of the loading and the corners of the named walls.
#include <gtest/gtest.h>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Markers.h"
#include "SamModel.h"
#include "Support.h"
#include "WallNames.h"

using namespace viewtest;

namespace {

jsonread::JsonPtr parse(const std::string& text) {
  json_error_t error;
  json_t* v = json_loads(text.c_str(), 0, &error);
  if (!v) ADD_FAILURE() << "bad test JSON: " << error.text << "\n" << text;
  return jsonread::JsonPtr(v);
}

std::string joined(const Diagnostics& diag) {
  std::string text;
  for (const std::string& line : diag.lines()) text += line + "\n";
  return text;
}

// A model object around the given geometry (and more members).
std::string sam(const std::string& geometry, const std::string& more = "") {
  return "{\"Structural Analysis Model\": {\"geometry\": " + geometry + more + "}}";
}

const char* const kNodes =
    "[{\"name\": 1, \"crd\": [0.0, 0.0]}, {\"name\": 2, \"crd\": [1.0, 0.0]},"
    " {\"name\": 3, \"crd\": [1.0, 1.0]}, {\"name\": 4, \"crd\": [0.0, 1.0]}]";

std::string quad(const std::string& element) {
  return std::string("{\"nodes\": ") + kNodes + ", \"elements\": [" + element + "]}";
}

}  // namespace

TEST(WallviewReading, SamFaults) {
  struct Case {
    const char* what;
    std::string document;
    std::string message;  // expected line, "" for a document without errors
  };
  const Case cases[] = {
      {"no model", "{\"model\": {}}",
       "wallview: warning: sam.json: model: unknown member of a SAM document, ignored\n"
       "wallview: error: sam.json: Structural Analysis Model: expected an object, got nothing"},
      {"geometry missing", "{\"Structural Analysis Model\": {}}",
       "wallview: error: sam.json: Structural Analysis Model.geometry: expected an object, got nothing"},
      {"nodes not an array", sam("{\"nodes\": {}, \"elements\": []}"),
       "wallview: error: sam.json: Structural Analysis Model.geometry.nodes: expected an array, got object"},
      {"node name real", sam("{\"nodes\": [{\"name\": 1.0, \"crd\": [0, 0]}], \"elements\": []}"),
       "wallview: error: sam.json: Structural Analysis Model.geometry.nodes[0].name: expected an integer, got real"},
      {"one coordinate", sam("{\"nodes\": [{\"name\": 1, \"crd\": [0]}], \"elements\": []}"),
       "wallview: error: sam.json: Structural Analysis Model.geometry.nodes[0].crd: expected an array of two numbers "
       "(x, z)"},
      {"coordinate text", sam("{\"nodes\": [{\"name\": 1, \"crd\": [0, \"1\"]}], \"elements\": []}"),
       "wallview: error: sam.json: Structural Analysis Model.geometry.nodes[0].crd: expected an array of two numbers "
       "(x, z)"},
      {"too far apart",
       sam("{\"nodes\": [{\"name\": 1, \"crd\": [-1e308, 0]}, {\"name\": 2, \"crd\": [1e308, 0]}], \"elements\": []}"),
       "wallview: error: sam.json: Structural Analysis Model.geometry.nodes: coordinates too far apart to draw"},
      {"unknown node", sam(quad("{\"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 9], \"material\": 4}")),
       "wallview: error: sam.json: Structural Analysis Model.geometry.elements[0].nodes[3]: no node named 9"},
      {"two nodes", sam(quad("{\"type\": \"FourNodeQuad\", \"nodes\": [1, 2], \"material\": 4}")),
       "wallview: error: sam.json: Structural Analysis Model.geometry.elements[0].nodes: expected an array of at least "
       "3 node names"},
      {"no type", sam(quad("{\"nodes\": [1, 2, 3, 4], \"material\": 4}")),
       "wallview: error: sam.json: Structural Analysis Model.geometry.elements[0].type: expected a string, got "
       "nothing"},
      {"material real", sam(quad("{\"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 4], \"material\": 4.5}")),
       "wallview: error: sam.json: Structural Analysis Model.geometry.elements[0].material: expected a material name, "
       "got real"},
      {"element not an object", sam(quad("7")),
       "wallview: error: sam.json: Structural Analysis Model.geometry.elements[0]: expected an object, got integer"},
      {"mapping entry", sam(quad(""), ", \"nodeMapping\": [{\"cline\": \"1\", \"floor\": 0, \"node\": 1}]"),
       "wallview: error: sam.json: Structural Analysis Model.nodeMapping[0]: expected an object of integers \"cline\", "
       "\"floor\" and \"node\""},
      {"mapping to no node", sam(quad(""), ", \"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": 99}]"),
       "wallview: warning: sam.json: Structural Analysis Model.nodeMapping[0].node: no node named 99"},
      {"node named twice",
       sam("{\"nodes\": [{\"name\": 1, \"crd\": [0, 0]}, {\"name\": 1, \"crd\": [1, 0]}], \"elements\": []}"),
       "wallview: warning: sam.json: Structural Analysis Model.geometry.nodes[1].name: node 1 named twice; the first "
       "one is drawn"},
      {"sections not an array: a continuum model",
       sam(quad(""), ", \"properties\": {\"sections\": {}, \"ndMaterials\": 1}"),
       "wallview: warning: sam.json: Structural Analysis Model.properties.sections: expected an array, got object; "
       "read as none: a continuum model\n"
       "wallview: warning: sam.json: Structural Analysis Model.properties.ndMaterials: expected an array, got "
       "integer; read as none"},
      {"properties not an object", sam(quad(""), ", \"properties\": []"),
       "wallview: warning: sam.json: Structural Analysis Model.properties: expected an object, got array; read as "
       "absent"},
      {"layers not an array",
       sam(quad(""),
           ", \"properties\": {\"ndMaterials\": [{\"name\": 4, \"type\": \"LayeredConcrete\", "
           "\"layers\": {\"thickness\": 1, \"material\": 3}}]}"),
       "wallview: warning: sam.json: Structural Analysis Model.properties.ndMaterials[0].layers: expected an array, "
       "got object; read as none"},
      {"the members the script reads and the picture does not: no warning",
       sam("{\"nodes\": [{\"name\": 1, \"ndf\": 2, \"mass\": [1, 1], \"crd\": [0, 0]}], \"elements\": [{\"name\": "
           "1, \"type\": \"ZeroLength\", \"nodes\": [1, 1, 1], \"material\": 1, \"materials\": [1], \"dof\": [\"1\"], "
           "\"sections\": [], \"crdTransformation\": \"t\"}]}",
           ", \"properties\": {\"uniaxialMaterials\": [], \"crdTransformations\": [], \"ndMaterials\": [{\"name\": 3, "
           "\"type\": \"Concrete\", \"E\": 1, \"fpc\": 1, \"nu\": 0.2, \"beta\": 0, \"Ap\": 0, \"An\": 0, \"Bn\": "
           "0}]}"),
       ""},
      {"string names of a hand-written model",
       "{\"StructuralAnalysisModel\": {\"geometry\": " +
           quad("{\"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 4], \"material\": \"web\"}") + "}}",
       ""},
  };
  for (const Case& c : cases) {
    const jsonread::JsonPtr doc = parse(c.document);
    SamModel model;
    Diagnostics diag;
    readSamModel(doc.get(), "sam.json", model, diag);
    EXPECT_EQ(joined(diag), c.message.empty() ? "" : c.message + "\n") << c.what;
    EXPECT_EQ(diag.failed(), c.message.find(": error: ") != std::string::npos) << c.what;
  }
}

TEST(WallviewReading, EveryFaultIsListed) {
  const jsonread::JsonPtr doc =
      parse(sam("{\"nodes\": [{\"name\": \"a\", \"crd\": [0, 0]}, {\"crd\": [0, 0]}], \"elements\": [1, 2]}"));
  SamModel model;
  Diagnostics diag;
  readSamModel(doc.get(), "sam.json", model, diag);
  EXPECT_EQ(diag.lines().size(), 4u) << joined(diag);
}

TEST(WallviewReading, LoadingFaults) {
  struct Case {
    const char* what;
    std::string event;
    std::string edp;  // "" for none
    std::string message;
  };
  const std::string base = "{\"Events\": [{\"name\": \"e\", \"type\": \"Cyclic\", \"boundaryConditions\": [";
  const Case cases[] = {
      {"no events", "{}", "", "wallview: error: event.json: Events: expected an array, got nothing"},
      {"event without type", "{\"Events\": [{\"name\": \"e\"}]}", "",
       "wallview: error: event.json: Events[0].type: expected a string"},
      {"pattern without type", base + "{\"name\": \"p\"}]}]}", "",
       "wallview: error: event.json: Events[0].boundaryConditions[0]: a pattern needs a \"name\" and a \"type\" "
       "string"},
      {"point without a number",
       base + "{\"name\": \"p\", \"type\": \"PointForce\", \"positions\": [{\"cline\": \"x\", \"floor\": \"0\"}]}]}]}",
       "",
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0].cline: expected a string holding an "
       "integer, got \"x\""},
      {"point as a number",
       base + "{\"name\": \"p\", \"type\": \"PointForce\", \"positions\": [{\"cline\": 1, \"floor\": \"0\"}]}]}]}", "",
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0].cline: expected a string holding an "
       "integer, got integer"},
      {"location not mapped",
       base + "{\"name\": \"p\", \"type\": \"PointForce\", \"positions\": [{\"cline\": \"7\", \"floor\": \"0\"}]}]}]}",
       "",
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0]: no node at column line 7, floor 0 "
       "in the node mapping"},
      {"line without ends", base + "{\"name\": \"p\", \"type\": \"LineDisplacement\", \"positions\": [{}]}]}]}", "",
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0].startPoint: expected an object, got "
       "nothing\n"
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0].endPoint: expected an object, got "
       "nothing"},
      {"edp of no event", "{\"Events\": []}", "{\"EngineeringDemandParameters\": [{\"name\": \"x\"}]}",
       "wallview: warning: event.json: Events: no events: the script gets no loading and no recorders\n"
       "wallview: warning: edp.json: EngineeringDemandParameters[0].name: no event named \"x\"; records nothing"},
      {"edp not an array", "{\"Events\": []}", "{\"EngineeringDemandParameters\": 3}",
       "wallview: warning: event.json: Events: no events: the script gets no loading and no recorders\n"
       "wallview: error: edp.json: EngineeringDemandParameters: expected an array, got integer"},
      {"boundary conditions not an array",
       "{\"Events\": [{\"name\": \"e\", \"type\": \"Cyclic\", "
       "\"boundaryConditions\": {}}]}",
       "",
       "wallview: warning: event.json: Events[0].boundaryConditions: expected an array, got object; read as absent, "
       "and so are the loads"},
      {"loads and positions not arrays",
       base + "{\"name\": \"p\", \"type\": \"PointForce\", \"positions\": {}}], "
              "\"loads\": 1}]}",
       "",
       "wallview: warning: event.json: Events[0].loads: expected an array, got integer; read as none\n"
       "wallview: warning: event.json: Events[0].boundaryConditions[0].positions: expected an array, got object; "
       "read as none"},
      {"event name a number", "{\"Events\": [{\"name\": 1, \"type\": \"Other\"}]}",
       "{\"EngineeringDemandParameters\": [{\"name\": \"1\"}]}",
       "wallview: warning: event.json: Events[0].name: expected a string, got integer; read as absent\n"
       "wallview: warning: event.json: Events[0].type: event type \"Other\" is not analysed (only \"Seismic\" and "
       "\"Cyclic\" are): the event gets no loading and no recorders\n"
       "wallview: warning: edp.json: EngineeringDemandParameters[0].name: no event named \"1\"; records nothing"},
      {"responses not an array; positionType not text", "{\"Events\": [{\"name\": \"e\", \"type\": \"Other\"}]}",
       "{\"EngineeringDemandParameters\": [{\"name\": \"e\", \"responses\": [{\"type\": \"Drift\", \"positionType\": "
       "1}]}, {\"name\": \"e\", \"responses\": {}}]}",
       "wallview: warning: event.json: Events[0].type: event type \"Other\" is not analysed (only \"Seismic\" and "
       "\"Cyclic\" are): the event gets no loading and no recorders\n"
       "wallview: warning: edp.json: EngineeringDemandParameters[0].responses[0].type: response type \"Drift\" "
       "names no quantity (it must contain \"Displacement\", \"Velocity\", \"Acceleration\", \"Force\" or "
       "\"Shear\"): no recorder is written\n"
       "wallview: warning: edp.json: EngineeringDemandParameters[0].responses[0].positionType: expected a string, "
       "got integer; read as absent\n"
       "wallview: warning: edp.json: EngineeringDemandParameters[0].responses[0].type: response type \"Drift\" "
       "names no position kind (it must contain \"Point\", \"Line\" or \"Floor\", or \"positionType\" be "
       "\"Line\" or \"Floor\"): no recorder is written\n"
       "wallview: warning: edp.json: EngineeringDemandParameters[1].responses: expected an array, got object; read "
       "as none"},
      {"\"Events\" in lower case", "{\"events\": []}", "",
       "wallview: warning: event.json: events: unknown member of an EVENT document, ignored; did you mean "
       "\"Events\"?\n"
       "wallview: error: event.json: Events: expected an array, got nothing"},
      {"response without type", "{\"Events\": [{\"name\": \"e\", \"type\": \"Other\"}]}",
       "{\"EngineeringDemandParameters\": [{\"name\": \"e\", \"responses\": [{}]}]}",
       "wallview: warning: event.json: Events[0].type: event type \"Other\" is not analysed (only \"Seismic\" and "
       "\"Cyclic\" are): the event gets no loading and no recorders\n"
       "wallview: error: edp.json: EngineeringDemandParameters[0].responses[0].type: expected a string"},
  };
  jsonread::LoadError err;
  const jsonread::JsonPtr samDoc = jsonread::loadFile(data("small_sam.json"), &err);
  SamModel model;
  Diagnostics samDiag;
  readSamModel(samDoc.get(), "sam.json", model, samDiag);
  for (const Case& c : cases) {
    const jsonread::JsonPtr event = parse(c.event);
    const jsonread::JsonPtr edp = c.edp.empty() ? nullptr : parse(c.edp);
    Markers markers;
    Diagnostics diag;
    readMarkers(model, event.get(), "event.json", edp.get(), "edp.json", markers, diag);
    EXPECT_EQ(joined(diag), c.message + "\n") << c.what;
  }
}

TEST(WallviewReading, NodesOnSegment) {
  // Nodes along x = 0 .. 10 at z = 0, and off the line or beyond its ends.
  const jsonread::JsonPtr doc = parse(sam(
      "{\"nodes\": [{\"name\": 1, \"crd\": [0, 0]}, {\"name\": 2, \"crd\": [10, 0]}, {\"name\": 3, \"crd\": [5, "
      "0.0004]},"
      " {\"name\": 4, \"crd\": [5, 0.1]}, {\"name\": 5, \"crd\": [10.001, 0]}, {\"name\": 6, \"crd\": [0.0004, 0]}],"
      " \"elements\": []}"));
  SamModel model;
  Diagnostics diag;
  readSamModel(doc.get(), "sam.json", model, diag);
  const auto found = [&](int a, int b) {
    std::vector<long long> result;
    for (int n : nodesOnSegment(model, a, b)) result.push_back(model.nodes[static_cast<std::size_t>(n)].name);
    return result;
  };
  EXPECT_EQ(found(0, 1), (std::vector<long long>{1, 2, 3, 6}));
  EXPECT_EQ(found(1, 0), (std::vector<long long>{1, 2, 3, 6}));  // node order, not the direction
  EXPECT_EQ(found(0, 0), (std::vector<long long>{1, 6}));        // one point: within 0.0005
  EXPECT_TRUE(found(-1, 0).empty());
}

TEST(WallviewReading, FirstMappingEntryWins) {
  const jsonread::JsonPtr doc = parse(sam(quad(""),
                                          ", \"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": 2},"
                                          " {\"cline\": 1, \"floor\": 0, \"node\": 1}]"));
  SamModel model;
  Diagnostics diag;
  readSamModel(doc.get(), "sam.json", model, diag);
  EXPECT_EQ(mappedNode(model, 1, 0), 1);  // index of node 2
  EXPECT_EQ(mappedNode(model, 1, 1), -1);
}

namespace {

std::vector<long long> nodeNames(const SamModel& model, const MarkerSet& set) {
  std::vector<long long> result;
  for (int n : set.nodes) result.push_back(model.nodes[static_cast<std::size_t>(n)].name);
  return result;
}

// The small wall: nodes 1, 2, 3 up column line 1 (floors 0 and 1 at nodes
// 1 and 3), 10, 11, 12 up column line 2; floor 0 is nodes 1, 4, 7, 10.
void readSmallWall(SamModel& model) {
  jsonread::LoadError err;
  const jsonread::JsonPtr doc = jsonread::loadFile(data("small_sam.json"), &err);
  ASSERT_TRUE(doc) << err.reason();
  Diagnostics diag;
  readSamModel(doc.get(), "sam.json", model, diag);
  ASSERT_FALSE(diag.failed());
}

}  // namespace

TEST(WallviewReading, FixedAndImposedDisplacements) {
  // One displacement position at column line 1, floor 1 (node 3): held
  // when every dof's scale is 0 as the script writer reads it, moved
  // otherwise. A scale of text reads as 0, with a warning.
  struct Case {
    const char* what;
    const char* dofsAndScales;
    bool imposed;
    const char* warning = "";
  };
  const Case cases[] = {
      {"zeros", "\"dofs\": [\"1\", \"2\"], \"scales\": [0.0, 0.0]", false},
      {"minus zero", "\"dofs\": [\"1\"], \"scales\": [-0.0]", false},
      {"one dof moved", "\"dofs\": [\"1\", \"2\"], \"scales\": [0.0, 0.25]", true},
      {"an integer scale", "\"dofs\": [\"1\"], \"scales\": [3]", true},
      {"a negative scale", "\"dofs\": [\"1\"], \"scales\": [-0.5]", true},
      {"no scales: written as 0", "\"dofs\": [\"1\"]", false},
      {"scale as text: written as 0", "\"dofs\": [\"1\"], \"scales\": [\"1\"]", false,
       "wallview: warning: event.json: Events[0].boundaryConditions[0].positions[0].scales[0]: expected a number, got "
       "string; read as 0\n"},
      {"a scale past the dofs is not written", "\"dofs\": [\"1\"], \"scales\": [0, 2]", false},
  };
  SamModel model;
  readSmallWall(model);
  for (const Case& c : cases) {
    const jsonread::JsonPtr event = parse(
        std::string("{\"Events\": [{\"name\": \"e\", \"type\": \"Cyclic\", \"boundaryConditions\": [{\"name\": \"p\", "
                    "\"type\": \"PointDisplacement\", \"positions\": [{\"cline\": \"1\", \"floor\": \"1\", ") +
        c.dofsAndScales + "}]}]}]}");
    Markers markers;
    Diagnostics diag;
    readMarkers(model, event.get(), "event.json", nullptr, "", markers, diag);
    EXPECT_EQ(joined(diag), c.warning) << c.what;
    const MarkerSet& marked = c.imposed ? markers.imposed : markers.fixed;
    const MarkerSet& other = c.imposed ? markers.fixed : markers.imposed;
    EXPECT_EQ(nodeNames(model, marked), std::vector<long long>{3}) << c.what;
    EXPECT_EQ(marked.sources, std::vector<std::string>{"p"}) << c.what;
    EXPECT_TRUE(other.nodes.empty() && other.sources.empty()) << c.what;
  }
}

TEST(WallviewReading, OnePatternBothHoldsAndMoves) {
  // Each position of a displacement pattern counts on its own: the pattern
  // is named in both legend entries.
  SamModel model;
  readSmallWall(model);
  const jsonread::JsonPtr event = parse(
      "{\"Events\": [{\"name\": \"e\", \"type\": \"Cyclic\", \"boundaryConditions\": [], \"loads\": [{\"name\": "
      "\"p\", \"type\": \"LineDisplacement\", \"positions\": ["
      "{\"startPoint\": {\"cline\": \"1\", \"floor\": \"0\"}, \"endPoint\": {\"cline\": \"2\", \"floor\": \"0\"},"
      " \"dofs\": [\"1\", \"2\"], \"scales\": [0, 0]},"
      "{\"startPoint\": {\"cline\": \"2\", \"floor\": \"0\"}, \"endPoint\": {\"cline\": \"2\", \"floor\": \"1\"},"
      " \"dofs\": [\"1\"], \"scales\": [1.5]}]}]}]}");
  Markers markers;
  Diagnostics diag;
  readMarkers(model, event.get(), "event.json", nullptr, "", markers, diag);
  EXPECT_EQ(joined(diag), "");
  EXPECT_EQ(nodeNames(model, markers.fixed), (std::vector<long long>{1, 4, 7, 10}));
  EXPECT_EQ(nodeNames(model, markers.imposed), (std::vector<long long>{10, 11, 12}));
  EXPECT_EQ(markers.fixed.sources, std::vector<std::string>{"p"});
  EXPECT_EQ(markers.imposed.sources, std::vector<std::string>{"p"});
}

TEST(WallviewReading, RecordersByPosition) {
  // A response records at points (one node), across floors (every node of
  // the floor) or along lines: by its type, else by its positionType.
  struct Case {
    const char* what;
    const char* response;
    std::vector<long long> point, floor, line;
    std::string warning;  // "" for none
  };
  const Case cases[] = {
      {"point",
       "\"type\": \"PointDisplacement\", \"positions\": [{\"cline\": \"2\", \"floor\": \"1\"}]",
       {12},
       {},
       {},
       ""},
      {"floor", "\"type\": \"FloorForce\", \"positions\": [{\"floor\": \"0\"}]", {}, {1, 4, 7, 10}, {}, ""},
      {"line",
       "\"type\": \"LineDisplacement\", \"positions\": [{\"startPoint\": {\"cline\": \"1\", \"floor\": \"0\"},"
       " \"endPoint\": {\"cline\": \"1\", \"floor\": \"1\"}}]",
       {},
       {},
       {1, 2, 3},
       ""},
      {"floor by positionType",
       "\"type\": \"Displacement\", \"positionType\": \"Floor\", \"positions\": [{\"floor\": \"1\"}]",
       {},
       {3, 6, 9, 12},
       {},
       ""},
      {"line by positionType",
       "\"type\": \"Displacement\", \"positionType\": \"Line\", \"positions\": [{\"startPoint\": {\"cline\": \"2\", "
       "\"floor\": \"1\"}, \"endPoint\": {\"cline\": \"2\", \"floor\": \"1\"}}]",
       {},
       {},
       {12},
       ""},
      {"no position kind",
       "\"type\": \"Displacement\", \"positions\": [{\"cline\": \"2\", \"floor\": \"1\"}]",
       {},
       {},
       {},
       "wallview: warning: edp.json: EngineeringDemandParameters[0].responses[0].type: response type "
       "\"Displacement\" names no position kind (it must contain \"Point\", \"Line\" or \"Floor\", or "
       "\"positionType\" be \"Line\" or \"Floor\"): no recorder is written\n"},
  };
  SamModel model;
  readSmallWall(model);
  const jsonread::JsonPtr event = parse("{\"Events\": [{\"name\": \"e\", \"type\": \"Cyclic\"}]}");
  for (const Case& c : cases) {
    const jsonread::JsonPtr edp = parse(
        std::string("{\"EngineeringDemandParameters\": [{\"name\": \"e\", \"responses\": [{") + c.response + "}]}]}");
    Markers markers;
    Diagnostics diag;
    readMarkers(model, event.get(), "event.json", edp.get(), "edp.json", markers, diag);
    EXPECT_EQ(joined(diag), c.warning) << c.what;
    EXPECT_EQ(nodeNames(model, markers.pointRecorded), c.point) << c.what;
    EXPECT_EQ(nodeNames(model, markers.floorRecorded), c.floor) << c.what;
    EXPECT_EQ(nodeNames(model, markers.lineRecorded), c.line) << c.what;
  }
}

TEST(WallviewReading, WallNameFaults) {
  // The walls of a BIM document on the small wall (column lines 1 and 2,
  // floors 0 and 1): a wall that cannot be placed is left out with a
  // warning at its JSON path; a document without walls is an error.
  struct Case {
    const char* what;
    std::string walls;    // the member "walls" of the geometry, or a whole document starting with "{"
    std::string message;  // expected lines, "" for none
    std::vector<std::string> named;
  };
  const std::string at = "wallview: warning: bim.json: StructuralInformation.geometry.walls[0]";
  const std::string cf = "\"cline\": [\"1\", \"2\"], \"floor\": [\"0\", \"1\"]";
  const Case cases[] = {
      {"placed", "[{\"name\": \"W1\", " + cf + "}]", "", {"W1"}},
      {"names that begin with the numbers",
       "[{\"name\": \"W1\", \"cline\": [\" 1st\", \"+2 east\"], \"floor\": [\"0 base\", \"01\"]}]",
       "",
       {"W1"}},
      {"no StructuralInformation",
       "{}",
       "wallview: error: bim.json: StructuralInformation: expected an object, got nothing",
       {}},
      {"no geometry",
       "{\"StructuralInformation\": {\"geometry\": []}}",
       "wallview: error: bim.json: StructuralInformation.geometry: expected an object, got array",
       {}},
      {"walls not an array",
       "{\"StructuralInformation\": {\"geometry\": {\"walls\": {}}}}",
       "wallview: error: bim.json: StructuralInformation.geometry.walls: expected an array, got object",
       {}},
      {"no walls", "[]", "", {}},
      {"wall not an object",
       "[7, {\"name\": \"W1\", " + cf + "}]",
       at + ": expected an object, got integer; not named",
       {"W1"}},
      {"name a number", "[{\"name\": 1, " + cf + "}]", at + ".name: expected a string, got integer; not named", {}},
      {"name empty", "[{\"name\": \"\", " + cf + "}]", at + ".name: empty; nothing to draw", {}},
      {"name twice",
       "[{\"name\": \"W1\", " + cf + "}, {\"name\": \"W1\", " + cf + "}]",
       "wallview: warning: bim.json: StructuralInformation.geometry.walls[1].name: a wall named \"W1\" comes before; "
       "only that one is meshed and named",
       {"W1"}},
      {"no cline",
       "[{\"name\": \"W1\", \"floor\": [\"0\", \"1\"]}]",
       at + ".cline: expected an array of two strings, got nothing; not named",
       {}},
      {"one floor",
       "[{\"name\": \"W1\", \"cline\": [\"1\", \"2\"], \"floor\": [\"0\"]}]",
       at + ".floor[1]: expected a string, got nothing; not named",
       {}},
      {"floor numbers",
       "[{\"name\": \"W1\", \"cline\": [\"1\", \"2\"], \"floor\": [0, 1]}]",
       at + ".floor[0]: expected a string, got integer; not named",
       {}},
      {"cline without a number",
       "[{\"name\": \"W1\", \"cline\": [\"A\", \"2\"], \"floor\": [\"0\", \"1\"]}]",
       at + ".cline[0]: column-line name \"A\" does not begin with an integer that fits 32 bits; not named",
       {}},
      {"floor past 32 bits",
       "[{\"name\": \"W1\", \"cline\": [\"1\", \"2\"], \"floor\": [\"0\", \"4294967297\"]}]",
       at + ".floor[1]: floor name \"4294967297\" does not begin with an integer that fits 32 bits; not named",
       {}},
      {"corner not mapped",
       "[{\"name\": \"W2\", \"cline\": [\"1\", \"2\"], \"floor\": [\"1\", \"2\"]}]",
       at + ": no node at column line 1, floor 2 in the node mapping; wall \"W2\" not named",
       {}},
      {"second column line not mapped",
       "[{\"name\": \"W2\", \"cline\": [\"2\", \"3\"], \"floor\": [\"0\", \"1\"]}]",
       at + ": no node at column line 3, floor 0 in the node mapping; wall \"W2\" not named",
       {}},
  };
  SamModel model;
  readSmallWall(model);
  for (const Case& c : cases) {
    const jsonread::JsonPtr bim = parse(
        c.walls[0] == '{' ? c.walls : "{\"StructuralInformation\": {\"geometry\": {\"walls\": " + c.walls + "}}}");
    WallNames names;
    Diagnostics diag;
    readWallNames(model, bim.get(), "bim.json", names, diag);
    EXPECT_EQ(joined(diag), c.message.empty() ? "" : c.message + "\n") << c.what;
    EXPECT_EQ(diag.failed(), c.message.find(": error: ") != std::string::npos) << c.what;
    std::vector<std::string> named;
    for (const WallName& w : names.walls) named.push_back(w.name);
    EXPECT_EQ(named, c.named) << c.what;
  }
}

TEST(WallviewReading, WallCornersFromTheNodeMapping) {
  // The corners in the order the picture takes them: first column line at
  // the bottom and the top floor, then the second; a wall given from its
  // second column line to its first has them the other way round. The
  // listed count holds every wall, placed or not.
  SamModel model;
  readSmallWall(model);
  const jsonread::JsonPtr bim = parse(
      "{\"StructuralInformation\": {\"geometry\": {\"walls\": ["
      "{\"name\": \"W1\", \"cline\": [\"1\", \"2\"], \"floor\": [\"0\", \"1\"]},"
      "{\"name\": \"W2\", \"cline\": [\"2\", \"1\"], \"floor\": [\"1\", \"0\"]},"
      "{\"name\": \"W3\", \"cline\": [\"1\", \"2\"], \"floor\": [\"5\", \"6\"]}]}}}");
  WallNames names;
  Diagnostics diag;
  readWallNames(model, bim.get(), "bim.json", names, diag);
  EXPECT_EQ(diag.lines().size(), 1u) << joined(diag);
  EXPECT_EQ(names.listed, 3u);
  ASSERT_EQ(names.walls.size(), 2u);
  const auto corners = [&](const WallName& w) {
    std::vector<long long> result;
    for (int n : w.corners) result.push_back(model.nodes[static_cast<std::size_t>(n)].name);
    return result;
  };
  EXPECT_EQ(corners(names.walls[0]), (std::vector<long long>{1, 3, 10, 12}));
  EXPECT_EQ(corners(names.walls[1]), (std::vector<long long>{12, 10, 3, 1}));
}
