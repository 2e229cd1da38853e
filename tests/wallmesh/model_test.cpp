// In-process tests of the builder: the exact SAM text of the example wall,
// mesh counts, counters across runs, the node store against a plain search,
// and the reading conventions.
#include "ConcreteShearWall.h"
#include "Diagnostics.h"
#include "JsonRead.h"
#include "JsonWrite.h"
#include "MeshContext.h"
#include "Node.h"
#include "bim_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace {

const std::string kData = TEST_DATA_DIR;
const std::string kExample = kData + "/example/bim.json";
constexpr double kTol = MeshContext::tol;

struct Built {
  std::string text;
  std::string err;
};

/// The SAM document that the builder makes of `bim` (lent), and its messages.
struct Sam {
  jsonread::JsonPtr root;
  std::string err;
  const json_t* model() const { return jsonread::member(root.get(), "Structural Analysis Model"); }
  const json_t* geometry() const { return jsonread::member(model(), "geometry"); }
  const json_t* properties() const { return jsonread::member(model(), "properties"); }
};

Sam buildSam(const json_t* bim, int32_t nLValue, int32_t nHValue) {
  std::ostringstream err;
  Diagnostics diag(err);
  ConcreteShearWall model(diag);
  model.initConcrete(0.0, 0.0, 0.0, 0.0);
  EXPECT_TRUE(model.readBIM(bim, "bim.json"));
  MeshRequest request;
  request.nL = nLValue;
  request.nH = nHValue;
  jsonread::JsonPtr root = model.buildSAM(request);
  return {std::move(root), err.str()};
}

Built build(const std::string& bim, int32_t nLValue, int32_t nHValue) {
  const BimFixture document(bim);
  const Sam sam = buildSam(document.json(), nLValue, nHValue);
  return {sam.root ? jsonDumpText(sam.root.get()) : std::string(), sam.err};
}

// The fragments of the example wall's SAM text, as the document form gives
// them. They hold jansson's 17-digit reals: a jansson that writes shortest
// forms fails here at once.
TEST(ExampleWall, SamTextHasTheDocumentedFragments) {
  const Built built = build(kExample, 2, 2);
  const std::string& text = built.text;
  EXPECT_EQ("", built.err);
  EXPECT_EQ(0u, text.find("{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": [{\"name\": 1, \"ndf\": 2, "
                          "\"crd\": [0.0, 0.0]}, {\"name\": 2, \"ndf\": 2, \"crd\": [10.0, 0.0]},"));
  for (const char* fragment : {
           "{\"name\": 0, \"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 4], \"material\": 5}",
           "{\"name\": 1, \"type\": \"Steel01\", \"E\": 29000.0, \"fy\": 60.0, \"b\": 0.01}",
           "{\"material\": 1, \"angle\": 90.0, \"name\": 1, \"type\": \"PlaneStressRebar\"}",
           "{\"name\": 3, \"type\": \"Concrete\", \"E\": 3600.0, \"fpc\": 4.0, \"nu\": 0.20000000000000001, "
           "\"beta\": 0.0, \"Ap\": 0.0, \"An\": 0.0, \"Bn\": 0.0}",
           "{\"name\": 4, \"type\": \"LayeredConcrete\", \"layers\": [{\"thickness\": 7.9279999999999999, "
           "\"material\": 3}, {\"thickness\": 0.040000000000000001, \"material\": 1}, {\"thickness\": "
           "0.032000000000000001, \"material\": 2}]}",
           "{\"name\": 5, \"type\": \"LayeredConcrete\", \"layers\": [{\"thickness\": 7.8719999999999999, "
           "\"material\": 3}, "
           "{\"thickness\": 0.096000000000000002, \"material\": 1}, {\"thickness\": 0.032000000000000001, "
           "\"material\": 2}]}",
       })
    EXPECT_NE(std::string::npos, text.find(fragment)) << fragment;
  const std::string end =
      "\"sections\": [], \"crdTransformations\": []}, \"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": 1}, "
      "{\"cline\": 1, \"floor\": 1, \"node\": 6}, {\"cline\": 2, \"floor\": 0, \"node\": 19}, {\"cline\": 2, "
      "\"floor\": 1, \"node\": 21}]}}";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(end, text.substr(text.size() - end.size()));
}

TEST(JanssonNumberForm, RealsHaveSeventeenDigits) {
  jsonread::JsonPtr array(json_array());
  for (double value : {90.0, 0.0, 0.01, 0.25, 0.2, 0.1, 1e-7, 1e20}) jsonAppendReal(array.get(), value);
  EXPECT_EQ("[90.0, 0.0, 0.01, 0.25, 0.20000000000000001, 0.10000000000000001, 9.9999999999999995e-8, 1e20]",
            jsonDumpText(array.get()));
}

struct Counts {
  int32_t nL, nH;
  std::size_t nodes, elements;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) { return out << "nL " << c.nL << " nH " << c.nH; }

class ExampleCounts : public ::testing::TestWithParam<Counts> {};

TEST_P(ExampleCounts, GridOfColumnsAndRows) {
  const BimFixture example(kExample);
  const Sam sam = buildSam(example.json(), GetParam().nL, GetParam().nH);
  const json_t* geometry = sam.geometry();
  EXPECT_EQ(GetParam().nodes, jsonread::size(jsonread::member(geometry, "nodes")));
  EXPECT_EQ(GetParam().elements, jsonread::size(jsonread::member(geometry, "elements")));
  // Node names 1..n and element names 0..m-1 in order, nothing repeated.
  for (std::size_t i = 0; i < jsonread::size(jsonread::member(geometry, "nodes")); ++i)
    ASSERT_EQ(int32_t(i + 1),
              jsonread::readInt(jsonread::member(jsonread::element(jsonread::member(geometry, "nodes"), i), "name")));
  for (std::size_t i = 0; i < jsonread::size(jsonread::member(geometry, "elements")); ++i)
    ASSERT_EQ(int32_t(i), jsonread::readInt(
                              jsonread::member(jsonread::element(jsonread::member(geometry, "elements"), i), "name")));
}

// nL 0, nH 0: nWeb = ceil(2.0 / 0.25) = 8, rows = ceil(2.0 / 0.25) = 8, so
// 12 columns by 8 rows; a negative request asks for the default as well.
INSTANTIATE_TEST_SUITE_P(Table, ExampleCounts,
                         ::testing::Values(Counts{2, 2, 21, 12}, Counts{0, 0, 117, 96}, Counts{-3, -1, 117, 96},
                                           Counts{1, 1, 12, 5}, Counts{8, 0, 117, 96}));

TEST(Runs, EachModelStartsItsNamesAfresh) {
  // A run in the same process (as under a fuzzer) gives the same text as
  // the first: every name counter starts again at construction.
  const Built first = build(kData + "/golden/shared_materials/bim.json", 1, 1);
  const Built second = build(kData + "/golden/shared_materials/bim.json", 1, 1);
  EXPECT_EQ(first.text, second.text);
}

// The store must give what a search over every node gives: the last
// created node within tol on x, y and z.
int64_t plainSearch(const std::vector<Node>& nodes, double x, double y, double z) {
  int64_t found = -1;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (std::fabs(nodes[i].x - x) < kTol && std::fabs(nodes[i].y - y) < kTol && std::fabs(nodes[i].z - z) < kTol)
      found = int64_t(i);
  return found;
}

TEST(NodeStore, SameAnswerAsSearchingEveryNode) {
  NodeStore store(kTol);
  std::mt19937_64 random(7);
  // Positions on a coarse lattice, then jittered by a few tolerances so
  // that many requests sit near a match, across cell borders and at large
  // magnitudes; half the requests also create a node even when one matches,
  // so that several nodes match and the last must win.
  std::uniform_int_distribution<int> lattice(-3, 3);
  std::uniform_real_distribution<double> jitter(-3e-7, 3e-7);
  const double scales[] = {1.0, NodeStore::kCellSize, 1e6, 1e12};
  for (int i = 0; i < 20000; ++i) {
    const double scale = scales[i % 4];
    const double x = lattice(random) * scale + jitter(random);
    const double y = lattice(random) * scale * 0.5 + jitter(random);
    const double z = lattice(random) * NodeStore::kCellSize + jitter(random);
    const int64_t expected = plainSearch(store.nodes(), x, y, z);
    ASSERT_EQ(expected, store.find(x, y, z)) << x << " " << y << " " << z;
    if (expected < 0 || i % 2 == 0) store.add(Node(int32_t(store.nodes().size() + 1), x, y, z));
  }
}

TEST(NodeStore, FarAndNonFiniteCoordinates) {
  NodeStore store(kTol);
  store.add(Node(1, 1e300, 0.0, 0.0));
  store.add(Node(2, 1.5e300, 0.0, 0.0));
  store.add(Node(3, -1e300, 0.0, 0.0));
  EXPECT_EQ(0, store.find(1e300, 0.0, 0.0));
  EXPECT_EQ(1, store.find(1.5e300, 0.0, 0.0));
  EXPECT_EQ(2, store.find(-1e300, 0.0, 0.0));
  EXPECT_EQ(-1, store.find(std::nan(""), 0.0, 0.0));
  EXPECT_EQ(-1, store.find(INFINITY, 0.0, 0.0));
}

struct LeadingCase {
  const char* text;
  bool found;
  int32_t value;
};

std::ostream& operator<<(std::ostream& out, const LeadingCase& c) { return out << "'" << c.text << "'"; }

class LeadingInt : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingInt, ReadsBlanksSignDigits) {
  int32_t value = 99;
  EXPECT_EQ(GetParam().found, jsonread::leadingInt(GetParam().text, value));
  EXPECT_EQ(GetParam().value, value);
}

// Past 32 bits is no integer of a name: none, and 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingInt,
    ::testing::Values(LeadingCase{"2nd", true, 2}, LeadingCase{"  -12 ", true, -12}, LeadingCase{"+7", true, 7},
                      LeadingCase{"A1", false, 0}, LeadingCase{"", false, 0}, LeadingCase{"- 1", false, 0},
                      LeadingCase{"2147483647", true, 2147483647}, LeadingCase{"-2147483648", true, -2147483647 - 1},
                      LeadingCase{"2147483648", false, 0}, LeadingCase{"-99999999999999999999999", false, 0}));

TEST(ReadingConventions, IntegersNumbersTexts) {
  jsonread::JsonPtr doc(
      json_loads("{\"i\": 4294967298, \"n\": -2147483649, \"r\": 2.0, \"s\": \"x\", \"a\": [1.5, 2]}", 0, nullptr));
  const json_t* root = doc.get();
  EXPECT_EQ(2, jsonread::readInt(jsonread::member(root, "i")));           // low 32 bits
  EXPECT_EQ(2147483647, jsonread::readInt(jsonread::member(root, "n")));  // low 32 bits, two's complement
  EXPECT_EQ(0, jsonread::readInt(jsonread::member(root, "r")));           // a real is no integer
  EXPECT_EQ(0, jsonread::readInt(jsonread::member(root, "s")));
  EXPECT_EQ(2.0, jsonread::readNumber(jsonread::member(root, "r")));
  EXPECT_EQ(0.0, jsonread::readNumber(jsonread::member(root, "s")));
  EXPECT_EQ(2.0, jsonread::readNumber(jsonread::element(jsonread::member(root, "a"), 1)));
  EXPECT_EQ(nullptr, jsonread::element(jsonread::member(root, "a"), 2));
  EXPECT_EQ(nullptr, jsonread::member(jsonread::member(root, "s"), "x"));
  EXPECT_EQ(0u, jsonread::size(jsonread::member(root, "s")));
  EXPECT_EQ("", jsonread::readTextOrEmpty(jsonread::member(root, "r")));
  EXPECT_STREQ("integer", jsonread::kindName(jsonread::member(root, "i")));
  EXPECT_STREQ("nothing", jsonread::kindName(jsonread::member(root, "missing")));
}

TEST(Materials, Steel01SharedWithinTolerance) {
  // Rebar steels whose E differs from the first one's by 1e-8 share its
  // "Steel01" entry; by 1e-6 they get one of their own.
  BimFixture bim(kExample);
  const std::string materials = "StructuralInformation.properties.materials";
  const std::string section = "StructuralInformation.properties.wallsections[0]";
  bim.append(materials, "{\"name\": \"Near\", \"type\": \"steel rebar\", \"E\": 29000.00000001, \"fy\": 60.0}");
  bim.append(materials, "{\"name\": \"Far\", \"type\": \"steel rebar\", \"E\": 29000.000001, \"fy\": 60.0}");
  bim.set(section + ".transverseRebar.material", "\"Near\"");
  bim.set(section + ".longitudinalBoundaryElementRebar.material", "\"Far\"");
  const Sam sam = buildSam(bim.json(), 2, 2);
  EXPECT_EQ("", sam.err);
  const json_t* uniaxial = jsonread::member(sam.properties(), "uniaxialMaterials");
  ASSERT_EQ(2u, jsonread::size(uniaxial));
  EXPECT_EQ(29000.0, jsonread::readNumber(jsonread::member(jsonread::element(uniaxial, 0), "E")));
  EXPECT_EQ(29000.000001, jsonread::readNumber(jsonread::member(jsonread::element(uniaxial, 1), "E")));
  // The web's transverse layer (Near) is the entry of the web's longitudinal steel.
  const json_t* nd = jsonread::member(sam.properties(), "ndMaterials");
  std::vector<std::pair<int32_t, double>> layers;
  for (std::size_t i = 0; i < jsonread::size(nd); ++i)
    if (jsonread::readTextOrEmpty(jsonread::member(jsonread::element(nd, i), "type")) == "PlaneStressRebar")
      layers.emplace_back(jsonread::readInt(jsonread::member(jsonread::element(nd, i), "material")),
                          jsonread::readNumber(jsonread::member(jsonread::element(nd, i), "angle")));
  EXPECT_EQ((std::vector<std::pair<int32_t, double>>{{1, 90.0}, {2, 90.0}, {1, 0.0}}), layers);
}

}  // namespace
