// The picture: round axes, finite coordinates for every kind of history,
// the hysteresis chart present or left out, the base shear's sign, the
// drift axis, loose steps and the state of an event, titles, rounded
// values, labels and escaping.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "Plot.h"
#include "Support.h"

using namespace resultstest;

namespace {

std::string draw(Computed& run, const std::string& manifest = "manifest.json", const std::string& dir = "run") {
  return drawResults(run.results, run.manifest, manifest, dir);
}

struct Coordinates {
  std::vector<double> xs, ys;    // every x-like and y-like number of the geometry
  std::vector<std::string> bad;  // attribute values that are no finite numbers
};

// Every attribute of an SVG document as name and value, in document order.
std::vector<std::pair<std::string, std::string>> attributes(const std::string& svg) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at + 2)) {
    std::size_t start = at;
    while (start > 0 && (std::isalpha(static_cast<unsigned char>(svg[start - 1])) || svg[start - 1] == '-')) --start;
    if (start == at || start == 0 || svg[start - 1] != ' ') continue;
    const std::size_t end = svg.find('"', at + 2);
    out.emplace_back(svg.substr(start, at - start), svg.substr(at + 2, end - at - 2));
    at = end - 1;
  }
  return out;
}

// Reads the numbers of the geometry attributes and path data of an SVG.
Coordinates coordinates(const std::string& svg) {
  Coordinates c;
  for (const auto& [name, value] : attributes(svg)) {
    if (name != "x" && name != "y" && name != "cx" && name != "cy" && name != "r" && name != "width" &&
        name != "height" && name != "d")
      continue;
    if ((name == "width" || name == "height") && value == "100%") continue;
    if (name != "d") {
      char* end = nullptr;
      const double v = std::strtod(value.c_str(), &end);
      if (*end != '\0' || !std::isfinite(v) || value.find_first_of("nN") != std::string::npos) c.bad.push_back(value);
      if (name == "x" || name == "cx") c.xs.push_back(v);
      if (name == "y" || name == "cy") c.ys.push_back(v);
      continue;
    }
    // Path data: commands M L H V h v followed by numbers.
    char command = 0;
    std::size_t argument = 0;
    for (std::size_t i = 0; i < value.size();) {
      const char ch = value[i];
      if (std::isalpha(static_cast<unsigned char>(ch))) {
        if (std::string("MLHVhvZl").find(ch) == std::string::npos) c.bad.push_back(value.substr(i, 12));
        command = ch;
        argument = 0;
        ++i;
        continue;
      }
      if (ch == ' ') {
        ++i;
        continue;
      }
      char* end = nullptr;
      const double v = std::strtod(value.c_str() + i, &end);
      const std::size_t used = static_cast<std::size_t>(end - (value.c_str() + i));
      if (used == 0 || !std::isfinite(v)) {
        c.bad.push_back(value.substr(i, 12));
        break;
      }
      if (command == 'M' || command == 'L') (argument++ % 2 == 0 ? c.xs : c.ys).push_back(v);
      if (command == 'H') c.xs.push_back(v);
      if (command == 'V') c.ys.push_back(v);
      i += used;
    }
  }
  return c;
}

double pageHeight(const std::string& svg) {
  const std::size_t root = svg.find("<svg ");
  const std::size_t at = svg.find(" height=\"", root);
  EXPECT_NE(at, std::string::npos);
  return at == std::string::npos ? 0.0 : std::atof(svg.c_str() + at + 9);
}

struct Tick {
  std::string place;  // "x,y"
  std::string text;
};

// The tick labels, in document order.
std::vector<Tick> tickLabels(const std::string& svg) {
  std::vector<Tick> out;
  const std::string open = "<text class=\"tick\" x=\"";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t x = at + open.size(), xEnd = svg.find('"', x);
    const std::size_t y = svg.find("y=\"", xEnd) + 3, yEnd = svg.find('"', y);
    const std::size_t text = svg.find('>', yEnd) + 1, textEnd = svg.find('<', text);
    out.push_back({svg.substr(x, xEnd - x) + "," + svg.substr(y, yEnd - y), svg.substr(text, textEnd - text)});
  }
  return out;
}

void expectOnThePage(const std::string& svg, const std::string& what) {
  const Coordinates c = coordinates(svg);
  EXPECT_TRUE(c.bad.empty()) << what << ": " << (c.bad.empty() ? "" : c.bad[0]);
  const double height = pageHeight(svg);
  for (double x : c.xs) EXPECT_TRUE(x >= 0 && x <= 1000) << what << ": x " << x;
  for (double y : c.ys) EXPECT_TRUE(y >= 0 && y <= height) << what << ": y " << y;
  EXPECT_FALSE(c.xs.empty());
  EXPECT_EQ(count(svg, "<g class=\"chart\">"), count(svg, "</g>")) << what;
  // Every tick label has a place of its own: none drawn over another.
  std::set<std::string> places;
  for (const Tick& t : tickLabels(svg)) EXPECT_TRUE(places.insert(t.place).second) << what << ": tick " << t.text;
}

std::vector<std::string> ticks(const std::string& svg) {
  std::vector<std::string> out;
  for (const Tick& t : tickLabels(svg)) out.push_back(t.text);
  return out;
}

const char* const kFloor0 = "{\"floor\": \"0\", \"dof\": \"1\"}";
const char* const kFloor3 = "{\"floor\": \"3\", \"dof\": \"1\"}";

// The points of the first data path of class cls, in pixels.
std::vector<std::pair<double, double>> pathPoints(const std::string& svg, const std::string& cls) {
  std::vector<std::pair<double, double>> points;
  const std::size_t at = svg.find("<path class=\"" + cls + "\"");
  if (at == std::string::npos) return points;
  const std::size_t d = svg.find(" d=\"", at) + 4;
  std::string data = svg.substr(d, svg.find('"', d) - d);
  for (char& ch : data)
    if (ch == 'M' || ch == 'L') ch = ' ';
  std::istringstream in(data);
  for (double x, y; in >> x >> y;) points.emplace_back(x, y);
  return points;
}

// The centres of the circles of class cls, in document order.
std::vector<std::pair<double, double>> circles(const std::string& svg, const std::string& cls) {
  std::vector<std::pair<double, double>> out;
  const std::string open = "<circle class=\"" + cls + "\" cx=\"";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t x = at + open.size();
    const std::size_t y = svg.find("cy=\"", x) + 4;
    out.emplace_back(std::atof(svg.c_str() + x), std::atof(svg.c_str() + y));
  }
  return out;
}

// The text of the element of class cls (the first), markup and all.
std::string textOf(const std::string& svg, const std::string& cls) {
  const std::size_t at = svg.find("<text class=\"" + cls + "\"");
  if (at == std::string::npos) return "";
  const std::size_t start = svg.find('>', at) + 1;
  return svg.substr(start, svg.find("</text>", start) - start);
}

}  // namespace

TEST(WallresultsPlot, SmallRunPicture) {
  Computed run;
  computeFile(run, data("small/manifest.json"), data("small/run"));
  const std::string svg = draw(run);
  expectOnThePage(svg, "small");
  EXPECT_EQ(
      svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\"",
                0),
      0u);
  EXPECT_EQ(count(svg, "<path class=\"history\" data-points=\"4\""), 4u);
  EXPECT_EQ(count(svg, "<path class=\"hysteresis\" data-points=\"4\""), 1u);
  EXPECT_EQ(count(svg, "class=\"peak\""), 4u);
  EXPECT_NE(svg.find(">Event cyclic (index 0): <tspan class=\"complete\">complete</tspan></text>"), std::string::npos);
  EXPECT_NE(svg.find(">Hysteresis: base shear V against roof displacement, floor 2, dof 1<"), std::string::npos);
  EXPECT_NE(svg.find(">roof displacement, floor 2, dof 1 (in)<"), std::string::npos);
  EXPECT_EQ(count(svg, ">base shear V (kip)<"), 2u);  // the hysteresis and the base shear's history
  EXPECT_EQ(count(svg, ">displacement (in)<"), 2u);
  EXPECT_EQ(count(svg, ">vertical reaction (kip)<"), 1u);
  EXPECT_EQ(count(svg, ">step<"), 4u);
  // Each history titled by what it is, the EDP beside it.
  for (const char* title : {">displacement, floor 1, dof 1<", ">roof displacement, floor 2, dof 1<",
                            ">base shear, floor 0<", ">vertical reaction, floor 0<"})
    EXPECT_NE(svg.find(title), std::string::npos) << title;
  EXPECT_NE(svg.find("<tspan class=\"chart-source\">  FloorDisplacement: lateral displacement</tspan>"),
            std::string::npos);
  EXPECT_NE(svg.find(">peak -1.5 in at step 3, final 0.25 in<"), std::string::npos);
  // The base shear V is minus the sum of the reactions -6, -12, 15, -1.
  EXPECT_NE(svg.find(">peak -15 kip at step 3, final 1 kip<"), std::string::npos);
  EXPECT_NE(svg.find(">peak 60 kip at step 1, final 60 kip<"), std::string::npos);
  EXPECT_NE(svg.find(">V = \u2212\u03a3 base reactions, dof 1: positive when the roof moves the positive way.<"),
            std::string::npos);
  EXPECT_EQ(svg.find("Hollow markers"), std::string::npos);
  EXPECT_EQ(svg.find("roof drift ratio"), std::string::npos);  // no SAM document: no drift axis
  EXPECT_EQ(count(svg, "class=\"loose\""), 0u);
  // Step axes of a 4-step run: 0 to 4 in whole steps.
  std::string labels;
  for (const std::string& t : ticks(svg)) labels += t + " ";
  EXPECT_NE(labels.find(" 0 1 2 3 4 "), std::string::npos) << labels;
  // A zero line in every chart whose values span zero: the hysteresis (both
  // axes in one path) and three histories; the flat gravity reaction has none.
  EXPECT_EQ(count(svg, "<path class=\"zero\""), 4u);
}

TEST(WallresultsPlot, ShortRunPicture) {
  Computed run;
  computeFile(run, data("small/manifest.json"), data("short/run"));
  const std::string svg = draw(run, "m.json", data("short/run"));
  expectOnThePage(svg, "short");
  EXPECT_NE(svg.find("<tspan class=\"incomplete\">incomplete: 0 of 4 steps</tspan>"), std::string::npos);
  EXPECT_NE(svg.find("<tspan class=\"incomplete\">2 of 4 rows</tspan>"), std::string::npos);
  EXPECT_NE(svg.find("<tspan class=\"incomplete\">5 of 4 rows</tspan>"), std::string::npos);
  EXPECT_NE(svg.find("<tspan class=\"incomplete\">file missing</tspan>"), std::string::npos);
  EXPECT_NE(svg.find(">missing: "), std::string::npos);
  EXPECT_NE(svg.find("resultsOpenSees.out.2</text>"), std::string::npos);
  EXPECT_NE(svg.find(">no rows recorded<"), std::string::npos);
  EXPECT_EQ(count(svg, "<path class=\"history\""), 2u);
  // No value spans zero, and the empty charts draw no zero line under their notes.
  EXPECT_EQ(count(svg, "<path class=\"zero\""), 0u);
  // The base reaction has no rows: no hysteresis.
  EXPECT_EQ(svg.find("class=\"hysteresis\""), std::string::npos);
  EXPECT_NE(svg.find(">No hysteresis chart: no steps recorded.<"), std::string::npos);
}

TEST(WallresultsPlot, EdgeHistoriesStayFiniteOnThePage) {
  const std::string dir = scratchDir("edges");
  struct Edge {
    const char* file;
    const char* text;
    const char* quantity;
    const char* position;
  };
  const Edge edges[] = {
      {"single", "1.5\n", "disp", kFloor3},
      {"flat", "3\n3\n3\n", "vel", kFloor3},
      {"zeros", "0\n0\n0\n", "accel", kFloor3},
      {"huge", "1e300\n-1.7e308\n1.7e308\n", "disp", kFloor3},
      {"tiny", "5e-324\n1e-323\n-5e-324\n", "disp", kFloor3},
      {"close", "1000000\n1000000.0000001\n", "disp", kFloor3},
      {"empty", "", "disp", kFloor3},
      {"base", "1.7e308\n-1.7e308\n4\n", "reaction", kFloor0},
  };
  std::vector<Rec> recorders;
  for (const Edge& e : edges) {
    writeFile(dir + "/" + e.file, e.text);
    recorders.push_back({e.file, e.quantity, 1, e.position, {1}});
  }
  recorders.push_back({"absent", "disp", 1, kFloor3, {1}});
  for (std::size_t steps : {0, 1, 3, 100000}) {
    Computed run;
    compute(run, manifestJson(static_cast<long long>(steps), recorders), dir);
    ASSERT_FALSE(run.diag.failed()) << joined(run.diag);
    const std::string svg = draw(run);
    expectOnThePage(svg, "edges, " + std::to_string(steps) + " steps");
    EXPECT_EQ(count(svg, "<path class=\"history\""), 7u);
    // The hysteresis: the base reaction against the first floor 3 displacement (the single row).
    EXPECT_EQ(count(svg, "<path class=\"hysteresis\" data-points=\"1\""), 1u);
    EXPECT_NE(svg.find(">velocity (in/s)<"), std::string::npos);
    EXPECT_NE(svg.find(">acceleration (in/s&#178;)<"), std::string::npos);
    // Tick labels are numbers.
    for (const std::string& t : ticks(svg)) {
      char* end = nullptr;
      const double v = std::strtod(t.c_str(), &end);
      EXPECT_TRUE(*end == '\0' && std::isfinite(v)) << t;
    }
  }
}

TEST(WallresultsPlot, HysteresisLeftOutWithANote) {
  struct Case {
    std::vector<Rec> recorders;
    const char* note;
  };
  const Case cases[] = {
      {{{"d", "disp", 1, kFloor3, {1}}}, "No hysteresis chart: no base reaction (floor 0, dof 1) recorded."},
      {{{"r", "reaction", 1, kFloor0, {1}}}, "No hysteresis chart: no floor displacement in dof 1 recorded."},
      {{{"r", "reaction", 2, kFloor0, {1}}},
       "No hysteresis chart: no base reaction (floor 0, dof 1) and no floor displacement in dof 1 recorded."},
      {{{"r", "reaction", 1, kFloor0, {1}}, {"d", "disp", 1, kFloor3, {1}}}, ""},
  };
  const std::string dir = scratchDir("left_out");
  writeFile(dir + "/d", "1\n2\n");
  writeFile(dir + "/r", "-5\n-7\n");
  for (const Case& c : cases) {
    Computed run;
    compute(run, manifestJson(2, c.recorders), dir);
    const std::string svg = draw(run);
    const bool drawn = std::string(c.note).empty();
    EXPECT_EQ(count(svg, "<path class=\"hysteresis\""), drawn ? 1u : 0u) << c.note;
    EXPECT_EQ(count(svg, "class=\"section-note\""), drawn ? 0u : 1u) << c.note;
    if (!drawn) {
      EXPECT_NE(svg.find(std::string(">") + c.note + "<"), std::string::npos) << c.note;
    }
  }
}

TEST(WallresultsPlot, DocumentTextIsEscapedAndCut) {
  const std::string dir = scratchDir("escape");
  writeFile(dir + "/d", "1\n");
  Rec r{"d", "disp", 1, "{\"floor\": \"<3>\", \"dof\": \"1\"}", {1}};
  r.type = "Floor<Displacement>";
  r.loadName = "push & \\\"pull\\\" 'x'";
  Computed run;
  compute(run, manifestJson(1, {r}, "<cyclic> & co " + std::string(200, 'x')), dir);
  ASSERT_FALSE(run.diag.failed()) << joined(run.diag);
  const std::string svg = draw(run, "a<b>&c.json", "run \xff dir");
  EXPECT_NE(svg.find("Floor&lt;Displacement&gt;: push &amp; &quot;pull&quot; &apos;x&apos;"), std::string::npos);
  EXPECT_NE(svg.find(">displacement, floor &lt;3&gt;, dof 1<"), std::string::npos);
  EXPECT_NE(svg.find("Event &lt;cyclic&gt; &amp; co xxx"), std::string::npos);
  EXPECT_NE(svg.find("Recorder results: a&lt;b&gt;&amp;c.json"), std::string::npos);
  EXPECT_NE(svg.find("run directory run ? dir"), std::string::npos);
  EXPECT_EQ(svg.find("<cyclic>"), std::string::npos);
  EXPECT_EQ(svg.find("<Displacement>"), std::string::npos);
  // The long event name is cut to fit the fixed page.
  EXPECT_EQ(svg.find(std::string(100, 'x')), std::string::npos);
  EXPECT_NE(svg.find("x\u2026 (index 0)"), std::string::npos);
}

TEST(WallresultsPlot, NoEventsNoRecorders) {
  Computed empty;
  compute(empty, "{\"units\": {\"force\": \"kip\", \"length\": \"in\", \"time\": \"s\"}, \"events\": []}", ".");
  const std::string none = draw(empty);
  EXPECT_NE(none.find(">The manifest lists no events.<"), std::string::npos);
  Computed bare;
  compute(bare, manifestJson(5, {}), ".");
  const std::string svg = draw(bare);
  EXPECT_NE(svg.find("<tspan class=\"incomplete\">no recorders</tspan>"), std::string::npos);
  EXPECT_EQ(count(svg, "<g class=\"chart\">"), 0u);
  EXPECT_GT(pageHeight(svg), 100.0);
}

TEST(WallresultsPlot, PageGrowsWithTheCharts) {
  const std::string dir = scratchDir("grow");
  writeFile(dir + "/d", "1\n2\n");
  std::vector<Rec> recorders;
  double previous = 0.0;
  for (int n : {1, 2, 3, 8}) {
    while (static_cast<int>(recorders.size()) < n) recorders.push_back({"d", "disp", 1, kFloor3, {1}});
    Computed run;
    compute(run, manifestJson(2, recorders), dir);
    const std::string svg = draw(run);
    const double height = pageHeight(svg);
    if (n == 2) {
      EXPECT_EQ(height, previous) << "two charts share a row";
    } else {
      EXPECT_GT(height, previous) << n;
    }
    previous = height;
    expectOnThePage(svg, std::to_string(n) + " charts");
  }
}

TEST(WallresultsPlot, TickLabelsAtRoundValues) {
  struct Case {
    const char* rows;
    const char* labels;  // of the value axis, bottom up
  };
  const Case cases[] = {
      {"0.1\n0.3\n", "0.1 0.15 0.2 0.25 0.3"},
      {"-586\n600\n", "-1000 -500 0 500 1000"},
      {"60\n60\n", "50 55 60 65 70"},
      {"0\n0\n", "-1 -0.5 0 0.5 1"},
      {"1000000\n1000000.001\n", "1000000 1000000.0005 1000000.001"},
      {"1e300\n1e300\n", "9e299 9.5e299 1e300 1.05e300 1.1e300"},
      {"-2e-7\n3e-7\n", "-2e-7 -1e-7 0 1e-7 2e-7 3e-7"},
  };
  const std::string dir = scratchDir("ticks");
  for (const Case& c : cases) {
    writeFile(dir + "/d", c.rows);
    Computed run;
    compute(run, manifestJson(2, {{"d", "disp", 1, kFloor3, {1}}}), dir);
    std::string labels;
    const std::vector<std::string> all = ticks(draw(run));
    // The step axis of two rows comes first: 0, 0.5, 1, 1.5, 2.
    ASSERT_GT(all.size(), 5u) << c.rows;
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 5),
              (std::vector<std::string>{"0", "0.5", "1", "1.5", "2"}));
    for (std::size_t i = 5; i < all.size(); ++i) labels += (i > 5 ? " " : "") + all[i];
    EXPECT_EQ(labels, c.labels) << c.rows;
  }
}

TEST(WallresultsPlot, BaseShearPositiveWhenTheRoofMovesThePositiveWay) {
  // The roof at 0.5, 1.5, -2.5, 0.25 and the base reactions summing to -6,
  // -12, 15, -1: V = 6, 12, -15, 1 runs with the roof, through quadrants I
  // and III.
  Computed run;
  computeFile(run, data("small/manifest.json"), data("small/run"));
  const std::string svg = draw(run);
  const auto loop = pathPoints(svg, "hysteresis");
  ASSERT_EQ(loop.size(), 4u);
  // Pixel y grows downwards: step 2 (V 12) is the highest point, step 3 (V -15) the lowest.
  EXPECT_LT(loop[1].second, loop[0].second);
  EXPECT_LT(loop[0].second, loop[3].second);
  EXPECT_GT(loop[2].second, loop[3].second);
  // The point furthest right (the roof at 1.5) is the highest, the one furthest left the lowest.
  EXPECT_GT(loop[1].first, loop[0].first);
  EXPECT_LT(loop[2].first, loop[3].first);
  // The base shear's history is drawn as V too: its lowest point is step 3.
  const std::size_t shear = svg.find(">base shear, floor 0<");
  ASSERT_NE(shear, std::string::npos);
  const auto history = pathPoints(svg.substr(shear), "history");
  ASSERT_EQ(history.size(), 4u);
  EXPECT_GT(history[2].second, history[0].second);
  EXPECT_LT(history[1].second, history[0].second);
}

TEST(WallresultsPlot, RoofDriftRatioAlongTheTop) {
  // The roof 276 above the base: the displacement axis -2.5 .. 1.5 in is a
  // drift of -0.906 .. 0.543 %, round ticks every 0.2 % within it.
  const NodeElevations nodes = smallNodes();
  Computed run;
  computeFile(run, data("small/manifest.json"), data("small/run"), &nodes);
  const std::string svg = draw(run);
  expectOnThePage(svg, "drift");
  EXPECT_EQ(count(svg, ">roof drift ratio (%)<"), 1u);
  EXPECT_NE(svg.find("height 276 in"), std::string::npos);
  // The drift ticks: the tick labels highest on the page, above the hysteresis.
  const std::vector<Tick> all = tickLabels(svg);
  const auto yOf = [](const Tick& t) { return std::atof(t.place.substr(t.place.find(',') + 1).c_str()); };
  double top = yOf(all.front());
  for (const Tick& t : all) top = std::min(top, yOf(t));
  std::vector<Tick> drift;
  for (const Tick& t : all)
    if (yOf(t) == top) drift.push_back(t);
  std::string labels;
  for (const Tick& t : drift) labels += t.text + " ";
  EXPECT_EQ(labels, "-0.8 -0.6 -0.4 -0.2 0 0.2 0.4 ") << svg;
  // The drift 0 stands over the displacement 0, and -0.8 % over -2.208 in.
  double zeroX = -1, dispZero = -1, dispLo = -1, dispHi = -1;
  for (const Tick& t : all) {
    const double x = std::atof(t.place.c_str());
    const bool isDrift =
        std::find_if(drift.begin(), drift.end(), [&](const Tick& d) { return d.place == t.place; }) != drift.end();
    if (isDrift && t.text == "0") zeroX = x;
    if (!isDrift && dispZero < 0 && t.text == "0") dispZero = x;
    if (!isDrift && dispLo < 0 && t.text == "-2.5") dispLo = x;
    if (!isDrift && dispHi < 0 && t.text == "1.5") dispHi = x;
  }
  EXPECT_NEAR(zeroX, dispZero, 0.01);
  const double expected = dispLo + (-0.008 * 276 + 2.5) / 4.0 * (dispHi - dispLo);
  EXPECT_NEAR(std::atof(drift.front().place.c_str()), expected, 0.01);
}

TEST(WallresultsPlot, LooseStepsHollowAndCounted) {
  Computed run;
  computeFile(run, data("small/logged_manifest.json"), data("small/run"));
  const std::string svg = draw(run);
  expectOnThePage(svg, "loose");
  EXPECT_EQ(textOf(svg, "event-title"), "Event cyclic (index 0): <tspan class=\"loose-steps\">1 loose step</tspan>");
  EXPECT_EQ(svg.find("class=\"complete\""), std::string::npos);
  EXPECT_EQ(textOf(svg, "event-detail"),
            "4 recorders in 3 responses; 4 steps expected; gravity on the first try; steps: 2 first try, 1 ladder, 1 "
            "loose, 0 failed");
  // Step 3 is hollow in the hysteresis and in each of the four histories,
  // at the point of that step.
  EXPECT_EQ(count(svg, "<circle class=\"loose\""), 5u);
  const auto loop = pathPoints(svg, "hysteresis");
  ASSERT_EQ(loop.size(), 4u);
  const auto hollow = circles(svg, "loose");
  ASSERT_EQ(hollow.size(), 5u);
  EXPECT_NEAR(hollow[0].first, loop[2].first, 0.01);
  EXPECT_NEAR(hollow[0].second, loop[2].second, 0.01);
  // The peaks come from the steps in balance; the loose value stands beside.
  for (const char* detail : {">peak 0.75 in at step 2, final 0.25 in<", ">peak 12 kip at step 2, final 1 kip<",
                             ">peak 60 kip at step 1, final 60 kip<"})
    EXPECT_NE(svg.find(detail), std::string::npos) << detail;
  for (const char* status : {">1 loose step, largest -1.5 in at step 3<", ">1 loose step, largest -2.5 in at step 3<",
                             ">1 loose step, largest -15 kip at step 3<", ">1 loose step<"})
    EXPECT_NE(svg.find(std::string("<tspan class=\"loose-steps\"") + status + "/tspan>"), std::string::npos) << status;
  EXPECT_NE(svg.find("positive way. Hollow markers: steps accepted on the loose test, possibly out of balance.<"),
            std::string::npos);
}

TEST(WallresultsPlot, StateOfAnEventInItsHeading) {
  struct Case {
    const char* what;
    const char* log;  // nullptr: no file
    std::size_t rows;
    std::string status;  // the markup after "Event cyclic (index 0): "
    std::string detail;  // the end of the event's detail line
  };
  const std::string green = "<tspan class=\"complete\">complete</tspan>";
  const std::string ended = "1 ladder, 0 loose, 0 failed";
  const Case cases[] = {
      {"every step in balance", "1 1 first 1 Newton\n2 2 ladder 4 Newton\n3 3 first 1 Newton\nend 3 3\n", 3, green,
       ended},
      {"loose steps, every row in",
       "1 1 loose 1 Newton-initial\n2 2 first 1 Newton\n3 3 loose 1 Newton-initial\nend 3 3\n", 3,
       "<tspan class=\"loose-steps\">2 loose steps</tspan>", "0 ladder, 2 loose, 0 failed"},
      {"a failed step after a loose one",
       "1 1 loose 1 Newton-initial\n2 2 first 1 Newton\n3 3 failed 0 none\nend 2 3\n", 2,
       "<tspan class=\"incomplete\">incomplete: 2 of 3 steps</tspan>; <tspan class=\"loose-steps\">1 loose "
       "step</tspan>",
       "0 ladder, 1 loose, 1 failed"},
      {"a failed gravity stage", "gravity 0 failed 0 none\nend 0 3\n", 0,
       "<tspan class=\"incomplete\">incomplete: 0 of 3 steps</tspan>",
       "gravity failed; steps: 0 first try, 0 ladder, 0 loose, 0 failed"},
      {"the script stopped after the last step", "1 1 first 1 Newton\n2 2 ladder 4 Newton\n3 3 first 1 Newton\n", 3,
       green, ended + "; <tspan class=\"incomplete\">the script stopped before its end</tspan>"},
      {"a step not logged", "1 1 first 1 Newton\n3 3 ladder 4 Newton\nend 2 3\n", 3,
       "<tspan class=\"incomplete\">incomplete: 2 of 3 steps in the step log</tspan>", ended},
      {"no step log", nullptr, 3, "<tspan class=\"incomplete\">incomplete: no step log</tspan>",
       "<tspan class=\"incomplete\">step log missing: "},
  };
  for (const Case& c : cases) {
    Computed run;
    computeLogged(run, scratchDir("state"), 3, c.log, c.rows, kFloor3);
    const std::string svg = draw(run);
    EXPECT_EQ(textOf(svg, "event-title"), "Event cyclic (index 0): " + c.status) << c.what;
    const std::string detail = textOf(svg, "event-detail");
    EXPECT_NE(detail.find(c.detail), std::string::npos) << c.what << ": " << detail;
    if (c.detail.find("stopped") == std::string::npos) {
      EXPECT_EQ(detail.find("stopped"), std::string::npos) << c.what;
    }
  }
}

TEST(WallresultsPlot, ChartsTitledByWhatThePositionIs) {
  struct Case {
    Rec recorder;
    const char* title;
    const char* yLabel;
  };
  const char* const floor1 = "{\"floor\": \"1\", \"dof\": \"1\"}";
  const char* const baseLine =
      "{\"startPoint\": {\"cline\": \"1\", \"floor\": \"0\"}, \"endPoint\": {\"cline\": \"2\", \"floor\": \"0\"}, "
      "\"dof\": \"1\"}";
  const Case cases[] = {
      {{"d", "disp", 1, kFloor3, {1}}, "roof displacement, floor 3, dof 1", "displacement (in)"},
      {{"d", "disp", 2, kFloor3, {1}}, "roof displacement, floor 3, dof 2", "displacement (in)"},
      {{"d", "disp", 1, floor1, {1}}, "displacement, floor 1, dof 1", "displacement (in)"},
      {{"d", "disp", 1, "{\"cline\": \"2\", \"floor\": \"3\", \"dof\": \"1\"}", {1}},
       "displacement, point C2 F3, dof 1",
       "displacement (in)"},
      {{"d", "vel", 1, kFloor3, {1}}, "velocity, floor 3, dof 1", "velocity (in/s)"},
      {{"d", "accel", 1, kFloor3, {1}}, "acceleration, floor 3, dof 1", "acceleration (in/s&#178;)"},
      {{"d", "reaction", 1, kFloor0, {1}}, "base shear, floor 0", "base shear V (kip)"},
      {{"d", "reaction", 1, baseLine, {1}}, "base shear, line C1 F0 to C2 F0", "base shear V (kip)"},
      {{"d", "reaction", 2, kFloor0, {1}}, "vertical reaction, floor 0", "vertical reaction (kip)"},
      {{"d", "reaction", 3, kFloor0, {1}}, "reaction, floor 0, dof 3", "reaction (kip)"},
      {{"d", "reaction", 1, floor1, {1}}, "reaction, floor 1, dof 1", "reaction (kip)"},
  };
  const std::string dir = scratchDir("titles");
  writeFile(dir + "/d", "1\n2\n");
  writeFile(dir + "/roof", "1\n2\n");
  for (const Case& c : cases) {
    Computed run;
    // Floor 3 is the highest floor recorded: the roof.
    compute(run, manifestJson(2, {c.recorder, {"roof", "disp", 1, kFloor3, {1}}}), dir);
    const std::string svg = draw(run);
    EXPECT_NE(svg.find(std::string(">") + c.title + "<tspan class=\"chart-source\">"), std::string::npos) << c.title;
    EXPECT_NE(svg.find(std::string(">") + c.yLabel + "<"), std::string::npos) << c.title;
  }
}

TEST(WallresultsPlot, PathValuesAlongTheTopOfTheHistories) {
  // The small run's four steps follow the path 0, 0.5, 1, -2, 0.25: each
  // history gets its value above the step ticks 0 to 4 (the hysteresis
  // none); a loadPath that is no array of numbers is left out with a warning.
  std::string manifest = readFile(data("small/manifest.json"));
  const std::string at = "\"steps\": 4,";
  ASSERT_NE(manifest.find(at), std::string::npos);
  Computed run;
  compute(run,
          std::string(manifest).replace(manifest.find(at), at.size(), at + " \"loadPath\": [0, 0.5, 1, -2, 0.25],"),
          data("small/run"));
  ASSERT_FALSE(run.diag.failed());
  const std::string svg = draw(run);
  const std::size_t histories = count(svg, ">step<");
  EXPECT_GT(histories, 0u);
  EXPECT_EQ(count(svg, ">path value<"), histories);
  std::string labels;
  for (const Tick& t : tickLabels(svg)) labels += t.text + " ";
  EXPECT_NE(labels.find("0 0.5 1 -2 0.25 "), std::string::npos) << labels;

  Computed bad;
  compute(bad, std::string(manifest).replace(manifest.find(at), at.size(), at + " \"loadPath\": [0, \"x\"],"),
          data("small/run"));
  EXPECT_FALSE(bad.diag.failed());
  EXPECT_NE(joined(bad.diag).find("events[0].loadPath: expected an array of numbers; the path is not shown"),
            std::string::npos)
      << joined(bad.diag);
  EXPECT_EQ(count(draw(bad), ">path value<"), 0u);
}
