// The picture: what is drawn for the small wall, the example building and
// the beam-column example, and the text escaping.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "MaterialKinds.h"
#include "Picture.h"
#include "Support.h"

using namespace viewtest;

namespace {

struct Loaded {
  SamModel model;
  Markers markers;
  Diagnostics diag;
};

// Reads a SAM document and, when given, the EVENT and EDP documents.
void load(Loaded& l, const std::string& sam, const std::string& event = "", const std::string& edp = "") {
  std::string err;
  const viewjson::JsonPtr s = viewjson::loadFile(sam, err);
  ASSERT_TRUE(s) << err;
  readSamModel(s.get(), "sam.json", l.model, l.diag);
  if (event.empty()) return;
  const viewjson::JsonPtr e = viewjson::loadFile(event, err);
  const viewjson::JsonPtr d = edp.empty() ? nullptr : viewjson::loadFile(edp, err);
  readMarkers(l.model, e.get(), "event.json", d.get(), "edp.json", l.markers, l.diag);
}

std::vector<long long> names(const SamModel& model, const std::vector<int>& nodes) {
  std::vector<long long> result;
  for (int n : nodes) result.push_back(model.nodes[static_cast<std::size_t>(n)].name);
  return result;
}

}  // namespace

TEST(WallviewPicture, SmallWallIsGolden) {
  Loaded l;
  load(l, data("small_sam.json"), data("small_event.json"), data("small_edp.json"));
  ASSERT_FALSE(l.diag.failed());
  const std::string svg = drawPicture(l.model, &l.markers, "small <wall> & \"sam\".json");
  EXPECT_EQ(golden(data("golden/small.svg"), svg), svg);
}

TEST(WallviewPicture, SmallWallCounts) {
  Loaded l;
  load(l, data("small_sam.json"), data("small_event.json"), data("small_edp.json"));
  const std::string svg = drawPicture(l.model, &l.markers, "small");
  EXPECT_EQ(pathData(svg, "mesh").size(), 2u);  // boundary element and web
  EXPECT_EQ(outlines(svg, "mesh"), 6u);
  EXPECT_EQ(outlines(svg, "mapped-nodes"), 4u);
  EXPECT_EQ(count(svg, "class=\"node-label\""), 4u);
  EXPECT_NE(svg.find(">C1 F0<"), std::string::npos);
  EXPECT_NE(svg.find(">C2 F1<"), std::string::npos);
  EXPECT_EQ(outlines(svg, "loaded-nodes"), 2u);
  EXPECT_EQ(outlines(svg, "prescribed-nodes"), 4u);
  EXPECT_EQ(outlines(svg, "recorded-nodes"), 4u);
  // The pattern name is outside text: escaped, never raw markup.
  EXPECT_NE(svg.find("top &lt;load&gt; &amp; &quot;push&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("<load>"), std::string::npos);
}

TEST(WallviewPicture, MarkedNodesFollowTheScriptWriter) {
  Loaded l;
  load(l, data("small_sam.json"), data("small_event.json"), data("small_edp.json"));
  EXPECT_EQ(names(l.model, l.markers.loaded.nodes), (std::vector<long long>{3, 12}));
  EXPECT_EQ(names(l.model, l.markers.prescribed.nodes), (std::vector<long long>{1, 4, 7, 10}));
  EXPECT_EQ(names(l.model, l.markers.recorded.nodes), (std::vector<long long>{3, 6, 9, 12}));
}

TEST(WallviewPicture, RolesOfTheSmallWall) {
  Loaded l;
  load(l, data("small_sam.json"));
  const std::vector<MaterialKind> kinds = groupMaterials(l.model);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].role, MaterialRole::Boundary);
  EXPECT_EQ(kinds[0].materials, std::vector<std::string>{"5"});
  EXPECT_EQ(kinds[0].elements.size(), 4u);
  EXPECT_EQ(kinds[0].layers, "concrete 0.19, rebar 0.008 at 90\u00b0, rebar 0.002 at 0\u00b0");
  EXPECT_EQ(kinds[1].role, MaterialRole::Web);
  EXPECT_EQ(kinds[1].materials, std::vector<std::string>{"4"});
}

TEST(WallviewPicture, ExampleBuilding) {
  // examples/building meshed with nL 4 nH 0: 6 walls of 2 + 4 + 2 columns.
  Loaded l;
  load(l, data("example_sam.json"), std::string(EXAMPLES_DIR) + "/building/event.json",
       std::string(EXAMPLES_DIR) + "/building/edp.json");
  ASSERT_FALSE(l.diag.failed());
  const std::string svg = drawPicture(l.model, &l.markers, "example");
  EXPECT_EQ(outlines(svg, "mesh"), 240u);
  const std::vector<MaterialKind> kinds = groupMaterials(l.model);
  ASSERT_EQ(kinds.size(), 2u);  // every wall has the same section
  EXPECT_EQ(kinds[0].role, MaterialRole::Boundary);
  EXPECT_EQ(kinds[0].materials, (std::vector<std::string>{"5", "7", "9", "11", "13", "15"}));
  EXPECT_EQ(kinds[0].elements.size(), 120u);
  EXPECT_EQ(kinds[1].role, MaterialRole::Web);
  EXPECT_EQ(kinds[1].elements.size(), 120u);
  // 12 wall corners: column lines 1 to 3 at floors 0 to 3.
  EXPECT_EQ(outlines(svg, "mapped-nodes"), 12u);
  EXPECT_EQ(count(svg, "class=\"node-label\""), 12u);
  EXPECT_EQ(outlines(svg, "loaded-nodes"), 17u);  // the roof line carrying the gravity load
  // Each recorded floor spans column lines 1 to 3: 17 nodes on each of floors 0 to 3.
  EXPECT_EQ(outlines(svg, "recorded-nodes"), 68u);
  EXPECT_EQ(l.markers.prescribed.sources, (std::vector<std::string>{"fixed base", "lateral displacement"}));
}

TEST(WallviewPicture, BeamColumnExample) {
  Loaded l;
  load(l, std::string(EXAMPLES_DIR) + "/beamcolumn/sam.json");
  ASSERT_FALSE(l.diag.failed());
  ASSERT_TRUE(l.model.beamColumn);
  const std::string svg = drawPicture(l.model, nullptr, "beam-column");
  EXPECT_EQ(outlines(svg, "beam-elements"), 4u);
  EXPECT_EQ(outlines(svg, "spring-elements"), 3u);  // the support springs in P, Vy and Mz
  EXPECT_EQ(outlines(svg, "mapped-nodes"), 6u);
  EXPECT_EQ(pathData(svg, "fixed-node").size(), 1u);
  EXPECT_NE(svg.find(">1, 2<"), std::string::npos);  // nodes 1 and 2 share a spot
  EXPECT_NE(svg.find("ForceBeamColumn2d: 4"), std::string::npos);
  EXPECT_NE(svg.find("node 1: fixed support"), std::string::npos);
}

TEST(WallviewPicture, EmptyModelStillDraws) {
  SamModel model;
  const std::string svg = drawPicture(model, nullptr, "empty");
  EXPECT_EQ(outlines(svg, "mesh"), 0u);
  EXPECT_NE(svg.find("no elements"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(WallviewPicture, XmlEscape) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain 1.json", "plain 1.json"},
      {"a<b>&\"c\"'d", "a&lt;b&gt;&amp;&quot;c&quot;&apos;d"},
      {"tab\tline\nend", "tab\tline\nend"},
      {std::string("nul\x01"
                   "bell\x07"),
       "nul?bell?"},
      {"degree \xc2\xb0 euro \xe2\x82\xac clef \xf0\x9d\x84\x9e",
       "degree \xc2\xb0 euro \xe2\x82\xac clef \xf0\x9d\x84\x9e"},
      {"lone \xff byte", "lone ? byte"},
      {"cut \xe2\x82", "cut ??"},
      {"overlong \xc0\xaf", "overlong ??"},
      {"surrogate \xed\xa0\x80", "surrogate ???"},
      {"not a char \xef\xbf\xbe", "not a char ???"},
  };
  for (const Case& c : cases) EXPECT_EQ(xmlEscape(c.in), c.out) << c.in;
}

TEST(WallviewPicture, DegenerateGeometryStaysFinite) {
  // One quadrilateral (or none) wherever its nodes lie: every coordinate of
  // the picture is a finite number inside the page.
  struct Case {
    const char* what;
    double x0, z0, x1, z1;
  };
  const Case cases[] = {
      {"one point", 0, 0, 0, 0},           {"a vertical line", 0, 0, 0, 144},
      {"a horizontal line", -5, 2, 5, 2},  {"huge", -1e300, -1e300, 1e300, 1e300},
      {"tiny", 1e-300, 0, 3e-300, 1e-300}, {"far from the origin", 1e15, 1e15, 1e15 + 1, 1e15 + 1},
  };
  for (const Case& c : cases) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": ["
                  "{\"name\": 1, \"crd\": [%.17g, %.17g]}, {\"name\": 2, \"crd\": [%.17g, %.17g]},"
                  "{\"name\": 3, \"crd\": [%.17g, %.17g]}, {\"name\": 4, \"crd\": [%.17g, %.17g]}],"
                  " \"elements\": [{\"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 4], \"material\": 1}]},"
                  " \"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": 1}]}}",
                  c.x0, c.z0, c.x1, c.z0, c.x1, c.z1, c.x0, c.z1);
    json_error_t error;
    const viewjson::JsonPtr doc(json_loads(text, 0, &error));
    ASSERT_TRUE(doc) << c.what << ": " << error.text;
    Loaded l;
    readSamModel(doc.get(), "sam.json", l.model, l.diag);
    ASSERT_FALSE(l.diag.failed()) << c.what;
    const std::string svg = drawPicture(l.model, nullptr, c.what);
    EXPECT_EQ(outlines(svg, "mesh"), 1u) << c.what;
    EXPECT_EQ(svg.find("nan"), std::string::npos) << c.what;
    EXPECT_EQ(svg.find("inf"), std::string::npos) << c.what;
    // Every number of the mesh outline lies on the page.
    std::string numbers = pathData(svg, "mesh")[0];
    for (char& ch : numbers)
      if (std::isalpha(static_cast<unsigned char>(ch))) ch = ' ';
    std::istringstream d(numbers);
    std::size_t seen = 0;
    for (double v; d >> v; ++seen) EXPECT_TRUE(v >= 0 && v <= 2000) << c.what << ": " << v;
    EXPECT_GE(seen, 5u) << c.what;
  }
}
