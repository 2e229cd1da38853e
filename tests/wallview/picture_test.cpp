// The picture: what is drawn for the small wall, the example building and
// the beam-column example, the wall names, and the text escaping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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
  WallNames names;
  Diagnostics diag;
};

// Reads a SAM document and, when given, the EVENT and EDP documents.
void load(Loaded& l, const std::string& sam, const std::string& event = "", const std::string& edp = "") {
  jsonread::LoadError err;
  const jsonread::JsonPtr s = jsonread::loadFile(sam, &err);
  ASSERT_TRUE(s) << err.reason();
  readSamModel(s.get(), "sam.json", l.model, l.diag);
  if (event.empty()) return;
  const jsonread::JsonPtr e = jsonread::loadFile(event, &err);
  const jsonread::JsonPtr d = edp.empty() ? nullptr : jsonread::loadFile(edp, &err);
  readMarkers(l.model, e.get(), "event.json", d.get(), "edp.json", l.markers, l.diag);
}

// Reads the wall names of a BIM document onto a loaded model.
void loadNames(Loaded& l, const std::string& bim) {
  jsonread::LoadError err;
  const jsonread::JsonPtr b = jsonread::loadFile(bim, &err);
  ASSERT_TRUE(b) << err.reason();
  readWallNames(l.model, b.get(), "bim.json", l.names, l.diag);
}

// A model of one quadrilateral with corners (x0, z0) and (x1, z1).
void loadQuad(Loaded& l, double x0, double z0, double x1, double z1) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "{\"Structural Analysis Model\": {\"geometry\": {\"nodes\": ["
                "{\"name\": 1, \"crd\": [%.17g, %.17g]}, {\"name\": 2, \"crd\": [%.17g, %.17g]},"
                "{\"name\": 3, \"crd\": [%.17g, %.17g]}, {\"name\": 4, \"crd\": [%.17g, %.17g]}],"
                " \"elements\": [{\"type\": \"FourNodeQuad\", \"nodes\": [1, 2, 3, 4], \"material\": 1}]},"
                " \"nodeMapping\": [{\"cline\": 1, \"floor\": 0, \"node\": 1}]}}",
                x0, z0, x1, z0, x1, z1, x0, z1);
  json_error_t error;
  const jsonread::JsonPtr doc(json_loads(text, 0, &error));
  ASSERT_TRUE(doc) << error.text;
  readSamModel(doc.get(), "sam.json", l.model, l.diag);
}

// The tick labels of one axis, in document order: the x axis's are
// centred under it, the z axis's end left of it.
std::string tickLabels(const std::string& svg, const std::string& anchor) {
  std::string labels;
  const std::string open = "<text class=\"tick\"";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t close = svg.find('>', at);
    if (svg.substr(at, close - at).find("text-anchor=\"" + anchor + "\"") == std::string::npos) continue;
    labels += (labels.empty() ? "" : " ") + svg.substr(close + 1, svg.find('<', close) - close - 1);
  }
  return labels;
}

// A drawn wall name: where, how large, and its text as written.
struct NameText {
  double x = 0, y = 0, size = 0;
  std::string text;
};

double attribute(const std::string& element, const std::string& name) {
  const std::size_t at = element.find(" " + name + "=\"");
  return at == std::string::npos ? -1.0 : std::stod(element.substr(at + name.size() + 3));
}

std::vector<NameText> wallNames(const std::string& svg) {
  std::vector<NameText> result;
  const std::size_t group = svg.find("<g class=\"wall-names\"");
  if (group == std::string::npos) return result;
  const std::size_t end = svg.find("</g>", group);
  for (std::size_t at = svg.find("<text ", group); at < end; at = svg.find("<text ", at + 1)) {
    const std::size_t close = svg.find('>', at);
    const std::string element = svg.substr(at, close - at);
    result.push_back({attribute(element, "x"), attribute(element, "y"), attribute(element, "font-size"),
                      svg.substr(close + 1, svg.find("</text>", close) - close - 1)});
  }
  return result;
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
  const std::string svg = drawPicture(l.model, &l.markers, nullptr, "small <wall> & \"sam\".json");
  EXPECT_EQ(golden(data("golden/small.svg"), svg), svg);
}

TEST(WallviewPicture, SmallWallCounts) {
  Loaded l;
  load(l, data("small_sam.json"), data("small_event.json"), data("small_edp.json"));
  const std::string svg = drawPicture(l.model, &l.markers, nullptr, "small");
  EXPECT_EQ(pathData(svg, "mesh").size(), 2u);  // boundary element and web
  EXPECT_EQ(outlines(svg, "mesh"), 6u);
  EXPECT_EQ(outlines(svg, "mapped-nodes"), 4u);
  EXPECT_EQ(count(svg, "class=\"node-label\""), 4u);
  EXPECT_NE(svg.find(">C1 F0<"), std::string::npos);
  EXPECT_NE(svg.find(">C2 F1<"), std::string::npos);
  EXPECT_EQ(outlines(svg, "loaded-nodes"), 2u);
  EXPECT_EQ(outlines(svg, "fixed-nodes"), 4u);
  EXPECT_EQ(outlines(svg, "imposed-nodes"), 1u);
  EXPECT_EQ(outlines(svg, "point-recorded-nodes"), 1u);
  EXPECT_EQ(outlines(svg, "floor-recorded-nodes"), 4u);
  EXPECT_EQ(outlines(svg, "line-recorded-nodes"), 0u);
  // A legend entry for each kind of marker; none for line recorders, which
  // the EDP document does not have.
  for (const char* entry :
       {">loaded (force): 2 nodes<", ">fixed (displacement 0): 4 nodes<", ">imposed displacement: 1 node<",
        ">point recorders (one node each): 1 node<", ">floor recorders (every node of a floor): 4 nodes<"})
    EXPECT_EQ(count(svg, entry), 1u) << entry;
  EXPECT_EQ(svg.find("line recorders"), std::string::npos);
  EXPECT_EQ(count(svg, ">x (in)<"), 1u);
  EXPECT_EQ(count(svg, ">z, elevation (in)<"), 1u);
  // The pattern name is outside text: escaped, never raw markup.
  EXPECT_NE(svg.find("top &lt;load&gt; &amp; &quot;push&quot;"), std::string::npos);
  EXPECT_EQ(svg.find("<load>"), std::string::npos);
}

TEST(WallviewPicture, MarkedNodesFollowTheScriptWriter) {
  Loaded l;
  load(l, data("small_sam.json"), data("small_event.json"), data("small_edp.json"));
  EXPECT_EQ(names(l.model, l.markers.loaded.nodes), (std::vector<long long>{3, 12}));
  EXPECT_EQ(names(l.model, l.markers.fixed.nodes), (std::vector<long long>{1, 4, 7, 10}));
  EXPECT_EQ(names(l.model, l.markers.imposed.nodes), (std::vector<long long>{12}));
  EXPECT_EQ(names(l.model, l.markers.pointRecorded.nodes), (std::vector<long long>{12}));
  EXPECT_EQ(names(l.model, l.markers.floorRecorded.nodes), (std::vector<long long>{3, 6, 9, 12}));
  EXPECT_TRUE(l.markers.lineRecorded.nodes.empty());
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
  const std::string svg = drawPicture(l.model, &l.markers, nullptr, "example");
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
  EXPECT_EQ(outlines(svg, "floor-recorded-nodes"), 68u);
  EXPECT_EQ(outlines(svg, "point-recorded-nodes"), 0u);
  // The base is held (scales 0), the roof line pushed (scale 1).
  EXPECT_EQ(outlines(svg, "fixed-nodes"), 17u);
  EXPECT_EQ(outlines(svg, "imposed-nodes"), 17u);
  EXPECT_EQ(l.markers.fixed.sources, std::vector<std::string>{"fixed base"});
  EXPECT_EQ(l.markers.imposed.sources, std::vector<std::string>{"lateral displacement"});
}

TEST(WallviewPicture, BeamColumnExample) {
  Loaded l;
  load(l, std::string(EXAMPLES_DIR) + "/beamcolumn/sam.json");
  ASSERT_FALSE(l.diag.failed());
  ASSERT_TRUE(l.model.beamColumn);
  const std::string svg = drawPicture(l.model, nullptr, nullptr, "beam-column");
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
  const std::string svg = drawPicture(model, nullptr, nullptr, "empty");
  EXPECT_EQ(outlines(svg, "mesh"), 0u);
  EXPECT_NE(svg.find("no elements"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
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
    Loaded l;
    loadQuad(l, c.x0, c.z0, c.x1, c.z1);
    ASSERT_FALSE(l.diag.failed()) << c.what;
    const std::string svg = drawPicture(l.model, nullptr, nullptr, c.what);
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

TEST(WallviewPicture, TicksInInches) {
  // Ticks at 1, 2 or 5 times a power of ten inches, from 12 in on at as
  // many feet, so that they meet the storeys and column lines of a building.
  struct Case {
    const char* what;
    double x1, z1;
    const char *x, *z;
  };
  const Case cases[] = {
      {"a specimen of 2 by 3 in", 2, 3, "0 0.5 1 1.5 2", "0 0.5 1 1.5 2 2.5 3"},
      {"three storeys of 120 in, two walls of 120 in", 240, 360, "0 60 120 180 240", "0 60 120 180 240 300 360"},
      {"ten storeys", 240, 1200, "0 120 240", "0 240 480 720 960 1200"},
      {"a wall of 12 in", 12, 12, "0 2 4 6 8 10 12", "0 2 4 6 8 10 12"},
  };
  for (const Case& c : cases) {
    Loaded l;
    loadQuad(l, 0, 0, c.x1, c.z1);
    ASSERT_FALSE(l.diag.failed()) << c.what;
    const std::string svg = drawPicture(l.model, nullptr, nullptr, c.what);
    EXPECT_EQ(tickLabels(svg, "middle"), c.x) << c.what;
    EXPECT_EQ(tickLabels(svg, "end"), c.z) << c.what;
    EXPECT_EQ(count(svg, ">x (in)<"), 1u) << c.what;
    EXPECT_EQ(count(svg, ">z, elevation (in)<"), 1u) << c.what;
  }
}

TEST(WallviewPicture, SmallWallWithNamesIsGolden) {
  Loaded l;
  load(l, data("small_sam.json"), data("small_event.json"), data("small_edp.json"));
  loadNames(l, data("small_bim.json"));
  ASSERT_FALSE(l.diag.failed());
  const std::string svg = drawPicture(l.model, &l.markers, &l.names, "small <wall> & \"sam\".json");
  EXPECT_EQ(golden(data("golden/small_names.svg"), svg), svg);
  // The one wall that the small model holds, named in the largest size at
  // its centre, x 1 and z 1.5: the middle of the web (162.12 to 471.21
  // across) on the seam of its two rows (y 404). The second wall, a storey
  // above, is counted in the legend but not drawn.
  const std::vector<NameText> drawn = wallNames(svg);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].size, 18);
  EXPECT_NEAR(drawn[0].x, (162.12 + 471.21) / 2, 0.011);
  EXPECT_NEAR(drawn[0].y - 0.35 * drawn[0].size, 404, 0.011);
  EXPECT_EQ(count(svg, ">wall names: 1 of 2 walls<"), 1u);
}

TEST(WallviewPicture, WallNamesAreEscaped) {
  // Names are outside text: markup characters become entities in the
  // name and nowhere else does the raw text show.
  Loaded l;
  load(l, data("small_sam.json"));
  loadNames(l, data("small_bim.json"));
  const std::string svg = drawPicture(l.model, nullptr, &l.names, "small");
  const std::vector<NameText> drawn = wallNames(svg);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "P1 &lt;web&gt; &amp; &quot;end&apos;s&quot;");
  EXPECT_EQ(svg.find("<web>"), std::string::npos);
  EXPECT_EQ(svg.find("end's"), std::string::npos);
}

TEST(WallviewPicture, WallNamesOfTheExample) {
  // The example building as the fixture meshes it: walls 4 wide and 3
  // high, named in the order of the BIM document at the centres of their
  // walls, x 2 and 6, z 1.5, 4.5 and 7.5. The ticks 0 and 2 of each axis
  // give the scale of the picture.
  Loaded l;
  load(l, data("example_sam.json"));
  loadNames(l, std::string(EXAMPLES_DIR) + "/building/bim.json");
  ASSERT_EQ(l.diag.lines(), std::vector<std::string>{});
  const std::string svg = drawPicture(l.model, nullptr, &l.names, "example");
  const auto tick = [&](const std::string& label, const std::string& anchor, const char* coordinate) {
    const std::string open = "<text class=\"tick\"";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
      const std::size_t close = svg.find('>', at);
      const std::string element = svg.substr(at, close - at);
      if (element.find("text-anchor=\"" + anchor + "\"") != std::string::npos &&
          svg.compare(close + 1, label.size() + 1, label + "<") == 0)
        return attribute(element, coordinate);
    }
    ADD_FAILURE() << "no tick " << label;
    return 0.0;
  };
  const double x0 = tick("0", "middle", "x"), xPerUnit = (tick("2", "middle", "x") - x0) / 2;
  // A z tick label's baseline is 4 below its tick.
  const double y0 = tick("0", "end", "y") - 4, yPerUnit = (tick("2", "end", "y") - 4 - y0) / 2;
  struct Expected {
    const char* name;
    double x, z;
  };
  const Expected expected[] = {{"W1A", 2, 1.5}, {"W1B", 6, 1.5}, {"W2A", 2, 4.5},
                               {"W2B", 6, 4.5}, {"W3A", 2, 7.5}, {"W3B", 6, 7.5}};
  const std::vector<NameText> drawn = wallNames(svg);
  ASSERT_EQ(drawn.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(drawn[i].text, expected[i].name);
    EXPECT_NEAR(drawn[i].x, x0 + expected[i].x * xPerUnit, 0.02) << expected[i].name;
    EXPECT_NEAR(drawn[i].y - 0.35 * drawn[i].size, y0 + expected[i].z * yPerUnit, 0.02) << expected[i].name;
    EXPECT_EQ(drawn[i].size, 18) << expected[i].name;
  }
  EXPECT_EQ(count(svg, ">wall names: 6 walls<"), 1u);
}

TEST(WallviewPicture, WallNamesFitTheirWalls) {
  // One wall of the given size in a picture of its own: the frame makes the
  // larger side about 650 pixels, so the smaller side sets the scale of
  // the name. The name is as large as fits the wall's width and height,
  // from 7 to 18 pixels.
  struct Case {
    const char* what;
    double width, height;  // in
    std::string name;
    double minSize, maxSize;
  };
  const Case cases[] = {
      {"a square wall, a short name", 120, 120, "W1", 18, 18},
      {"a narrow wall, a longer name", 16, 120, "core wall", 8, 12},
      {"a narrower wall, a long name", 6, 120, "north core wall 12", 7, 7},
      {"a narrower wall, one letter", 6, 120, "W", 18, 18},
      {"one character of three bytes", 6, 120, "\xe2\x82\xac", 18, 18},
      {"a long low wall", 240, 10, "W1", 12, 16},
      {"a sliver", 240, 0.5, "W1", 7, 7},
      {"a wall of no width", 0, 120, "W1", 7, 7},
  };
  for (const Case& c : cases) {
    Loaded l;
    loadQuad(l, 0, 0, c.width, c.height);
    ASSERT_FALSE(l.diag.failed()) << c.what;
    WallName wall;
    wall.name = c.name;
    // Corners: (x0, z0), (x0, z1), (x1, z0), (x1, z1) are nodes 1, 4, 2, 3.
    const int corners[4] = {0, 3, 1, 2};
    std::copy(corners, corners + 4, wall.corners);
    l.names.walls.push_back(wall);
    l.names.listed = 1;
    const std::string svg = drawPicture(l.model, nullptr, &l.names, c.what);
    const std::vector<NameText> drawn = wallNames(svg);
    ASSERT_EQ(drawn.size(), 1u) << c.what;
    EXPECT_GE(drawn[0].size, c.minSize) << c.what;
    EXPECT_LE(drawn[0].size, c.maxSize) << c.what;
    // Above the smallest size the name fits: about 0.7 of its size a
    // character across, and no more than half the wall's height.
    const std::vector<std::string> outline = pathData(svg, "mesh");
    ASSERT_EQ(outline.size(), 1u) << c.what;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(outline[0].c_str(), "M%lf %lfH%lfV%lf", &x0, &y0, &x1, &y1), 4) << outline[0];
    if (drawn[0].size > 7) {
      std::size_t characters = 0;
      for (unsigned char ch : c.name) characters += (ch & 0xC0u) != 0x80u;
      EXPECT_LE(0.7 * drawn[0].size * static_cast<double>(characters), std::fabs(x1 - x0)) << c.what;
      EXPECT_LE(drawn[0].size, std::fabs(y1 - y0) / 2) << c.what;
    }
    EXPECT_NEAR(drawn[0].x, (x0 + x1) / 2, 0.011) << c.what;
  }
}

TEST(WallviewPicture, NoWallNamesWithoutTheBim) {
  // Without names the picture has no trace of them; with an empty list
  // it has the group and the legend entry, and nothing in them.
  Loaded l;
  load(l, data("small_sam.json"));
  const std::string without = drawPicture(l.model, nullptr, nullptr, "small");
  EXPECT_EQ(without.find("wall-names"), std::string::npos);
  EXPECT_EQ(without.find("wall names"), std::string::npos);
  const std::string empty = drawPicture(l.model, nullptr, &l.names, "small");
  EXPECT_NE(empty.find("<g class=\"wall-names\" data-count=\"0\""), std::string::npos);
  EXPECT_TRUE(wallNames(empty).empty());
  EXPECT_EQ(count(empty, ">wall names: 0 walls<"), 1u);
}
