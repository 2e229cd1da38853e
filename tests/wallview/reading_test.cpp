// Reading the documents: every fault named with its file and JSON path,
// and the node searches of the loading.
#include <gtest/gtest.h>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Markers.h"
#include "SamModel.h"
#include "Support.h"

using namespace viewtest;

namespace {

viewjson::JsonPtr parse(const std::string& text) {
  json_error_t error;
  json_t* v = json_loads(text.c_str(), 0, &error);
  if (!v) ADD_FAILURE() << "bad test JSON: " << error.text << "\n" << text;
  return viewjson::JsonPtr(v);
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
      {"string names of a hand-written model",
       "{\"StructuralAnalysisModel\": {\"geometry\": " +
           quad("{\"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 4], \"material\": \"web\"}") + "}}",
       ""},
  };
  for (const Case& c : cases) {
    const viewjson::JsonPtr doc = parse(c.document);
    SamModel model;
    Diagnostics diag;
    readSamModel(doc.get(), "sam.json", model, diag);
    EXPECT_EQ(joined(diag), c.message.empty() ? "" : c.message + "\n") << c.what;
    EXPECT_EQ(diag.failed(), c.message.find(": error: ") != std::string::npos) << c.what;
  }
}

TEST(WallviewReading, EveryFaultIsListed) {
  const viewjson::JsonPtr doc =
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
       "integer"},
      {"point as a number",
       base + "{\"name\": \"p\", \"type\": \"PointForce\", \"positions\": [{\"cline\": 1, \"floor\": \"0\"}]}]}]}", "",
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0].cline: expected a string holding an "
       "integer, got integer"},
      {"location not mapped",
       base + "{\"name\": \"p\", \"type\": \"PointForce\", \"positions\": [{\"cline\": \"7\", \"floor\": \"0\"}]}]}]}",
       "",
       "wallview: warning: event.json: Events[0].boundaryConditions[0].positions[0]: no node at column line 7, floor 0 "
       "in the node mapping; not marked"},
      {"line without ends", base + "{\"name\": \"p\", \"type\": \"LineDisplacement\", \"positions\": [{}]}]}]}", "",
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0].startPoint: expected an object, got "
       "nothing\n"
       "wallview: error: event.json: Events[0].boundaryConditions[0].positions[0].endPoint: expected an object, got "
       "nothing"},
      {"edp of no event", "{\"Events\": []}", "{\"EngineeringDemandParameters\": [{\"name\": \"x\"}]}",
       "wallview: warning: edp.json: EngineeringDemandParameters[0].name: no event named \"x\"; records nothing"},
      {"edp not an array", "{\"Events\": []}", "{\"EngineeringDemandParameters\": 3}",
       "wallview: error: edp.json: EngineeringDemandParameters: expected an array, got integer"},
      {"response without type", "{\"Events\": [{\"name\": \"e\", \"type\": \"Other\"}]}",
       "{\"EngineeringDemandParameters\": [{\"name\": \"e\", \"responses\": [{}]}]}",
       "wallview: error: edp.json: EngineeringDemandParameters[0].responses[0].type: expected a string"},
  };
  std::string err;
  const viewjson::JsonPtr samDoc = viewjson::loadFile(data("small_sam.json"), err);
  SamModel model;
  Diagnostics samDiag;
  readSamModel(samDoc.get(), "sam.json", model, samDiag);
  for (const Case& c : cases) {
    const viewjson::JsonPtr event = parse(c.event);
    const viewjson::JsonPtr edp = c.edp.empty() ? nullptr : parse(c.edp);
    Markers markers;
    Diagnostics diag;
    readMarkers(model, event.get(), "event.json", edp.get(), "edp.json", markers, diag);
    EXPECT_EQ(joined(diag), c.message + "\n") << c.what;
  }
}

TEST(WallviewReading, NodesOnSegment) {
  // Nodes along x = 0 .. 10 at z = 0, and off the line or beyond its ends.
  const viewjson::JsonPtr doc = parse(sam(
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
  const viewjson::JsonPtr doc = parse(sam(quad(""),
                                          ", \"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": 2},"
                                          " {\"cline\": 1, \"floor\": 0, \"node\": 1}]"));
  SamModel model;
  Diagnostics diag;
  readSamModel(doc.get(), "sam.json", model, diag);
  EXPECT_EQ(mappedNode(model, 1, 0), 1);  // index of node 2
  EXPECT_EQ(mappedNode(model, 1, 1), -1);
}
