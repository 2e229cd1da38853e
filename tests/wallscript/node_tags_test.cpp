// Node tags of any spread. The nodes of a mesh are named 1, 2, 3, ... and
// looked up in a table by tag; a model whose tags lie far apart is looked
// up in a hash map instead, and a model that names a node twice goes the
// slow way round wherever the first of two nodes counts. Either way the run
// must say and write the same as for the same model named densely: each
// case runs a job twice, the second time with every node tag times a
// million, and the second run's outputs with the tags divided back must be
// the first run's.

#include <gtest/gtest.h>
#include <jansson.h>

#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using testsupport::parse;
using testsupport::readFile;
using testsupport::writeFile;

constexpr json_int_t kSpread = 1000000;

// Every node tag of the SAM document times kSpread: the nodes' names, the
// elements' nodes and the nodes of the node mapping.
std::string spreadTags(const std::string& samText) {
  const jsonread::JsonPtr sam = parse(samText);
  json_t* model = json_object_get(sam.get(), "Structural Analysis Model");
  auto spread = [](json_t* v) {
    if (json_is_integer(v)) json_integer_set(v, json_integer_value(v) * kSpread);
  };
  json_t* geometry = json_object_get(model, "geometry");
  std::size_t i = 0;
  json_t* entry = nullptr;
  json_array_foreach(json_object_get(geometry, "nodes"), i, entry) spread(json_object_get(entry, "name"));
  json_array_foreach(json_object_get(geometry, "elements"), i, entry) {
    std::size_t k = 0;
    json_t* node = nullptr;
    json_array_foreach(json_object_get(entry, "nodes"), k, node) spread(node);
  }
  json_array_foreach(json_object_get(model, "nodeMapping"), i, entry) spread(json_object_get(entry, "node"));
  char* text = json_dumps(sam.get(), JSON_COMPACT);
  const std::string dumped = text;
  free(text);
  return dumped;
}

// Every whole number of text that ends in the six zeros of kSpread, divided
// back ("7000000" is 7 again).
std::string gatherTags(const std::string& text) {
  static const std::regex spreadTag("\\b([0-9]+)000000\\b");
  return std::regex_replace(text, spreadTag, "$1");
}

// What one run says and writes.
struct Outcome {
  int status;
  std::string out, err, script, manifest;
};

Outcome run(const std::string& dir, const std::string& sam, const std::string& caseDir) {
  for (const char* name : {"bim.json", "event.json", "edp.json"})
    writeFile(dir + "/" + name, readFile(caseDir + "/" + name));
  writeFile(dir + "/sam.json", sam);
  // Run in dir, so that the messages name the documents as the golden runs do.
  const testsupport::Run r =
      testsupport::shell(std::string(WALLSCRIPT_EXE) + " bim.json sam.json event.json edp.json model.tcl", dir, dir);
  const std::string script = dir + "/model.tcl";
  return {r.status, r.out, r.err, testsupport::exists(script) ? readFile(script) : "",
          testsupport::exists(script + ".recorders.json") ? readFile(script + ".recorders.json") : ""};
}

}  // namespace

TEST(NodeTags, FarApartOrTwiceTheSameRunAsNamedDensely) {
  struct Case {
    const char* job;        // a golden case of the continuum run
    const char* nodeTwice;  // "": as it is; else the name its second node takes (a tag it has)
    bool writes;            // whether the run writes its script
  };
  const Case cases[] = {
      {"continuum_job", "", true},          {"continuum_floor_ties", "", true},  // the parts of the mesh and their ties
      {"continuum_walls_apart", "", true},                                       // the parts named in a warning
      {"continuum_time_history", "", true},                                      // the masses of the nodes
      {"continuum_job", "1", false},  // a node named twice, and an element's corner after it
      {"continuum_floor_ties", "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.job) + (*c.nodeTwice ? std::string(" with a node named ") + c.nodeTwice : ""));
    const std::string caseDir = testsupport::data(std::string("golden/") + c.job);
    std::string sam = readFile(caseDir + "/sam.json");
    if (*c.nodeTwice) {
      const jsonread::JsonPtr doc = parse(sam);
      json_t* nodes = json_object_get(
          json_object_get(json_object_get(doc.get(), "Structural Analysis Model"), "geometry"), "nodes");
      json_object_set_new(json_array_get(nodes, 1), "name", json_integer(std::stoll(c.nodeTwice)));
      char* text = json_dumps(doc.get(), JSON_COMPACT);
      sam = text;
      free(text);
    }
    const Outcome dense = run(testsupport::scratchDir("tags_dense"), sam, caseDir);
    const Outcome spread = run(testsupport::scratchDir("tags_spread"), spreadTags(sam), caseDir);
    EXPECT_EQ(dense.status, c.writes ? 0 : 1);
    EXPECT_EQ(dense.script.empty(), !c.writes);
    if (*c.nodeTwice) {
      EXPECT_NE(dense.err.find("another node is named " + std::string(c.nodeTwice)), std::string::npos);
    }
    EXPECT_EQ(spread.status, dense.status);
    EXPECT_EQ(gatherTags(spread.out), dense.out);
    EXPECT_EQ(gatherTags(spread.err), dense.err);
    EXPECT_EQ(gatherTags(spread.script), dense.script);
    EXPECT_EQ(gatherTags(spread.manifest), dense.manifest);
  }
}
