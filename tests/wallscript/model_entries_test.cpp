// The nodes and elements of the model are read as the walk of the SAM
// document against its members passes them (ModelEntries), or by the
// reader when nothing walked it. Both ways must give the same model and say
// the same, in the same order, for a sound model and for one whose entries
// are of the wrong kinds, miss members or list them in another order.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ContinuumReader.h"
#include "DocumentChecks.h"
#include "ModelEntries.h"
#include "TestSupport.h"

namespace {

using testsupport::SmallJob;

// What one way of reading gives: the messages and the model, as text.
struct Reading {
  std::vector<std::string> lines;
  std::string model;
};

std::string describe(const ContinuumModel& model) {
  std::ostringstream text;
  for (const ModelNode& n : model.nodes()) {
    text << "node " << n.tag << " ndf " << n.ndf << " crd";
    for (double x : n.crd) text << ' ' << x;
    if (n.hasMass) text << " mass " << n.mass;
    text << '\n';
  }
  for (const ModelElement& e : model.elements) {
    text << "element " << e.index << " kind " << static_cast<int>(e.kind) << " tag " << e.tag << " nodes";
    for (std::int64_t node : e.nodes) text << ' ' << node;
    text << " material " << e.material << '\n';
  }
  return text.str();
}

// The model document read with the walk taking its entries, or not.
Reading read(const std::string& model, bool walked) {
  SmallJob job;
  job.model(model);
  std::ostringstream err, out;
  Diagnostics diag(err, out);
  ModelEntries entries(job.sam());
  documentchecks::checkMembers(job.documents().sam, "SAM", true, &diag, walked ? &entries : nullptr);
  const ContinuumScript script = ContinuumReader(job.documents(), true, &diag, walked ? &entries : nullptr).read();
  return {diag.lines(), describe(script.model)};
}

const char* const kMaterials =
    R"("properties": {"uniaxialMaterials": [{"name": 1, "type": "Steel01", "fy": 60.0, "E": 29000.0, "b": 0.01}],
       "ndMaterials": [{"name": 2, "type": "Concrete", "E": 3000.0, "fpc": 4.0, "beta": 0.6, "Ap": 0.5, "An": 2.0,
                        "Bn": 0.75},
                       {"name": 3, "type": "LayeredConcrete", "layers": [{"material": 2, "thickness": 8.0}]}]})";

std::string modelOf(const std::string& geometry) {
  return std::string("{") + kMaterials + R"(, "geometry": )" + geometry + "}";
}

struct Case {
  const char* name;
  const char* geometry;
};

const Case kCases[] = {
    {"Sound",
     R"({"nodes": [{"name": 1, "ndf": 2, "crd": [0.0, 0.0]}, {"name": 2, "ndf": 2, "crd": [1.0, 0.0]},
                   {"name": 3, "ndf": 2, "crd": [1.0, 1.0]}, {"name": 4, "ndf": 2, "crd": [0.0, 1.0], "mass": 2.5}],
         "elements": [{"name": 1, "type": "FourNodeQuad", "nodes": [1, 2, 3, 4], "material": 3},
                      {"name": 2, "type": "shear_beam", "nodes": [1, 2], "uniaxial_material": 1}]})"},
    // The members of each entry in another order, some missing, unknown
    // ones between them and more of them than the reader keeps places for.
    {"MembersInEveryOrder",
     R"({"nodes": [{"name": 1, "ndf": 2, "crd": [0.0, 0.0]}, {"crd": [1.0, 0.0], "ndf": 2, "name": 2},
                   {"ndf": 2, "name": 3, "mass": 1.5, "crd": [1.0, 1.0]},
                   {"a": 0, "b": 0, "c": 0, "d": 0, "e": 0, "f": 0, "g": 0, "h": 0, "crd": [0.0, 1.0], "name": 4,
                    "ndf": 2},
                   {"name": 5}],
         "elements": [{"name": 1, "type": "FourNodeQuad", "nodes": [1, 2, 3, 4], "material": 3},
                      {"material": 3, "nodes": [4, 3, 2, 1], "type": "FourNodeQuad", "name": 2},
                      {"uniaxial_material": 1, "name": 3, "extra": true, "nodes": [1, 3], "type": "shear_beam2d"},
                      {"type": "FourNodeQuad", "name": 4, "nodes": [1, 2, 3, 4, 5, 6], "material": 3}]})"},
    // Entries of other kinds, elements without a text type or of a type
    // the script leaves out, values that read as 0.
    {"EntriesOfOtherKinds",
     R"({"nodes": [7, {"name": "one", "ndf": 2.0, "crd": [0.0, "x", 1]}, [1, 2], {"name": 3, "crd": 5},
                   {"name": 4, "ndf": 2, "crd": [0.0, 1.0, 2.0, 3.0, 4.0]}],
         "elements": [7, {"name": 1, "nodes": [1, 2]}, {"name": 2, "type": 5, "nodes": [1, 2]},
                      {"name": 3, "type": "truss", "nodes": [1, 2]}, null,
                      {"name": 4, "type": "FourNodeQuad", "nodes": [1, 3, 4, 9999999999], "material": 8},
                      {"name": 5, "type": "shear_beam", "nodes": "1 2", "uniaxial_material": 1}]})"},
    {"NodesAndElementsNotArrays", R"({"nodes": {"name": 1}, "elements": 3})"},
    {"NoArrays", R"({})"},
    {"EmptyArrays", R"({"nodes": [], "elements": []})"},
};

class ModelEntriesRead : public ::testing::TestWithParam<Case> {};

TEST_P(ModelEntriesRead, WalkedOrNotTheSameModelAndMessages) {
  const std::string model = modelOf(GetParam().geometry);
  const Reading walked = read(model, true);
  const Reading alone = read(model, false);
  EXPECT_EQ(walked.lines, alone.lines);
  EXPECT_EQ(walked.model, alone.model);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelEntriesRead, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

// What the members say reaches the model, whatever their order: the member
// found at a place of the last entry is only tried first there.
TEST(ModelEntries, EveryMemberReadInAnyOrder) {
  const std::string model = modelOf(kCases[1].geometry);
  const std::string expected =
      "node 1 ndf 2 crd 0 0\n"
      "node 2 ndf 2 crd 1 0\n"
      "node 3 ndf 2 crd 1 1 mass 1.5\n"
      "node 4 ndf 2 crd 0 1\n"
      "node 5 ndf 0 crd\n"
      "element 0 kind 0 tag 1 nodes 1 2 3 4 material 3\n"
      "element 1 kind 0 tag 2 nodes 4 3 2 1 material 3\n"
      "element 2 kind 2 tag 3 nodes 1 3 material 1\n"
      "element 3 kind 0 tag 4 nodes 1 2 3 4 5 6 material 3\n";
  EXPECT_EQ(read(model, true).model, expected);
  EXPECT_EQ(read(model, false).model, expected);
}

// An element without a text type is an error of the reader, at its place
// among the reader's other messages, walked or not.
TEST(ModelEntries, AnUntypedElementIsSaidInItsPlace) {
  const Reading walked = read(modelOf(kCases[2].geometry), true);
  std::vector<std::string> typeErrors;
  for (const std::string& line : walked.lines)
    if (line.find(".type") != std::string::npos) typeErrors.push_back(line);
  ASSERT_EQ(typeErrors.size(), 4u) << ::testing::PrintToString(walked.lines);
  EXPECT_NE(typeErrors[0].find("geometry.elements[0].type"), std::string::npos);
  EXPECT_NE(typeErrors[1].find("geometry.elements[1].type"), std::string::npos);
  EXPECT_NE(typeErrors[2].find("geometry.elements[2].type"), std::string::npos);
  EXPECT_NE(typeErrors[3].find("geometry.elements[4].type"), std::string::npos);
}

}  // namespace
