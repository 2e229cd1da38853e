// The picture: round axes, finite coordinates for every kind of history,
// the hysteresis chart present or left out, labels and escaping.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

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

}  // namespace

TEST(WallresultsPlot, RoundAxes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double range[][2] = {{0, 16},
                             {1, 4},
                             {-1.5, 0.25},
                             {0, 0},
                             {60, 60},
                             {-2e-300, -2e-300},
                             {5e-324, 1e-323},
                             {-1e308, 1e308},
                             {1.7e308, 1.7e308},
                             {3, -3},
                             {-inf, inf},
                             {std::nan(""), 1},
                             {1000000, 1000000.001},
                             {0.1, 0.3}};
  for (const auto& r : range) {
    const Axis a = roundAxis(r[0], r[1], 5);
    const std::string what = std::to_string(r[0]) + " .. " + std::to_string(r[1]);
    ASSERT_TRUE(std::isfinite(a.lo) && std::isfinite(a.hi) && std::isfinite(a.step)) << what;
    EXPECT_GT(a.step, 0.0) << what;
    EXPECT_GT(a.hi, a.lo) << what;
    // A step of 1, 2 or 5 times a power of ten, ends on whole steps.
    const double mantissa = a.step / std::pow(10.0, std::floor(std::log10(a.step)));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
        << what << ": step " << a.step;
    EXPECT_NEAR(a.lo / a.step, std::round(a.lo / a.step), 1e-6) << what;
    EXPECT_NEAR(a.hi / a.step, std::round(a.hi / a.step), 1e-6) << what;
    const double ticks = (a.hi - a.lo) / a.step;
    EXPECT_TRUE(ticks >= 1 && ticks <= 12) << what << ": " << ticks << " ticks";
    // The range is covered where it is finite and within the drawn limits.
    if (std::isfinite(r[0]) && std::isfinite(r[1]) && std::fabs(r[0]) <= 1e300 && std::fabs(r[1]) <= 1e300) {
      EXPECT_LE(a.lo, std::min(r[0], r[1])) << what;
      EXPECT_GE(a.hi, std::max(r[0], r[1])) << what;
    }
  }
  const Axis steps = roundAxis(0, 16, 6);
  EXPECT_EQ(steps.lo, 0.0);
  EXPECT_EQ(steps.hi, 20.0);
  EXPECT_EQ(steps.step, 5.0);
  const Axis flat = roundAxis(0, 0, 5);  // a flat zero history: about one unit either side
  EXPECT_EQ(flat.lo, -1.0);
  EXPECT_EQ(flat.hi, 1.0);
  const Axis tenth = roundAxis(0.1, 0.3, 2);  // 0.3 / 0.1 lies just above 3 in doubles
  EXPECT_NEAR(tenth.hi, 0.3, 1e-12);
}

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
  EXPECT_NE(svg.find(">Hysteresis: base reaction against floor 2 displacement, dof 1<"), std::string::npos);
  EXPECT_NE(svg.find(">floor 2 displacement, dof 1 (in)<"), std::string::npos);
  EXPECT_NE(svg.find(">base reaction, dof 1 (kip)<"), std::string::npos);
  EXPECT_EQ(count(svg, ">displacement (in)<"), 2u);
  EXPECT_EQ(count(svg, ">reaction (kip)<"), 2u);
  EXPECT_EQ(count(svg, ">step<"), 4u);
  EXPECT_NE(svg.find(">FloorDisplacement: lateral displacement<"), std::string::npos);
  EXPECT_NE(svg.find(">floor 1, dof 1; peak -1.5 at step 3, final 0.25<"), std::string::npos);
  EXPECT_NE(svg.find(">floor 0, dof 2; peak 60 at step 1, final 60<"), std::string::npos);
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
  EXPECT_NE(svg.find(">floor &lt;3&gt;, dof 1"), std::string::npos);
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

TEST(WallresultsPlot, XmlEscapeKeepsOnlyCharactersXmlAllows) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
      {"tab\tline\nend", "tab\tline\nend"},
      {"bell\x07", "bell?"},
      {"caf\xc3\xa9 \xe2\x80\x94", "caf\xc3\xa9 \xe2\x80\x94"},  // kept as they are
      {"a\xff"
       "b\xc3",
       "a?b?"},                                                        // no UTF-8
      {"\xef\xbf\xbe|\xef\xbf\xbf|\xef\xbf\xbd", "?|?|\xef\xbf\xbd"},  // U+FFFE, U+FFFF; U+FFFD stays
  };
  for (const auto& c : cases) EXPECT_EQ(xmlEscape(c.in), c.out) << c.in;
}
