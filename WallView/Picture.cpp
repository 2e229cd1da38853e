#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "MaterialKinds.h"
#include "Svg.h"

namespace {

using svg::number;

// Page layout in pixels: the plot keeps the model's proportions inside
// kPlotWidth x kPlotHeight; the legend sits to its right. Lengths are in
// inches, as everywhere in the model (kip, inch, second).
constexpr double kPlotWidth = 900.0;
constexpr double kPlotHeight = 680.0;
constexpr double kLeft = 90.0;
constexpr double kTop = 64.0;
constexpr double kBottom = 70.0;
constexpr double kGap = 40.0;
constexpr double kLegendWidth = 400.0;
constexpr std::size_t kMaxLabels = 2000;
// Wall names: at most kNameSize pixels high, smaller in a narrow or low
// wall, never below kMinNameSize (smaller text cannot be read). A bold
// sans-serif character is taken as kNameAdvance times the size wide.
constexpr double kNameSize = 18.0;
constexpr double kMinNameSize = 7.0;
constexpr double kNameAdvance = 0.7;
// The title: bold, about 11 pixels a character.
constexpr double kTitleSize = 18.0;
constexpr double kTitleAdvance = 11.0 / 18.0;

// %g keeps six significant digits and drops trailing zeros, so 60.0 prints as "60" while 1234567
// prints as "1.23457e+06".
std::string shortNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

/// A list of names, cut to about limit characters.
std::string nameList(const std::vector<std::string>& names, std::size_t limit) {
  // The limit is in bytes and covers the names alone; the ending is added on top of it. With A, B,
  // C and a limit of 4 the result is "A, B … (3)", where 3 is the length of the whole list, not
  // the number left out. If even the first name is too long, only the ellipsis and the count
  // remain.
  std::string text;
  std::size_t shown = 0;
  for (const std::string& n : names) {
    const std::string piece = (shown ? ", " : "") + n;
    if (text.size() + piece.size() > limit) break;
    text += piece;
    ++shown;
  }
  if (shown < names.size())
    text += (shown ? " \u2026 " : "\u2026 ") + std::string("(") + std::to_string(names.size()) + ")";
  return text;
}

// Both members point at string literals, so a Palette can be copied freely.
struct Palette {
  const char* fill;
  const char* stroke;
};
const Palette kWeb[] = {{"#9ecae1", "#2b6ea3"}, {"#a1d99b", "#2f8a45"}, {"#bcbddc", "#5e4fa2"},
                        {"#c7e9c0", "#3a8f4c"}, {"#c6dbef", "#3d6fa0"}, {"#dadaeb", "#6a51a3"}};
const Palette kBoundary[] = {
    {"#fdae6b", "#c44100"}, {"#fc9272", "#b3161c"}, {"#fdd0a2", "#d15a0a"}, {"#f4a582", "#a3162b"}};
const Palette kLayered = {"#d9d9d9", "#555555"};
const Palette kUnknown = {"#ffffff", "#d0197a"};

// The model's frame: its extent with a margin, and the scale that keeps its
// proportions inside kPlotWidth x kPlotHeight.
struct Frame {
  double x0 = 0, x1 = 1, z0 = 0, z1 = 1, scale = 1;
  double plotWidth = 0, plotHeight = 0;
};

Frame frameOf(const SamModel& model) {
  double xmin = 0, xmax = 0, zmin = 0, zmax = 0;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    if (i == 0 || n.x < xmin) xmin = n.x;
    if (i == 0 || n.x > xmax) xmax = n.x;
    if (i == 0 || n.z < zmin) zmin = n.z;
    if (i == 0 || n.z > zmax) zmax = n.z;
  }
  // A wall seen edge-on (a beam-column line) or a single node still gets a
  // frame: each side is at least a quarter of the other.
  double reach = std::max(xmax - xmin, zmax - zmin);
  if (!(reach > 0.0) || !std::isfinite(reach)) reach = 1.0;
  if (xmax - xmin < 0.25 * reach) {
    const double c = 0.5 * xmin + 0.5 * xmax;
    xmin = c - 0.125 * reach;
    xmax = c + 0.125 * reach;
  }
  if (zmax - zmin < 0.25 * reach) {
    const double c = 0.5 * zmin + 0.5 * zmax;
    zmin = c - 0.125 * reach;
    zmax = c + 0.125 * reach;
  }
  const double padX = 0.05 * (xmax - xmin), padZ = 0.05 * (zmax - zmin);
  Frame f;
  f.x0 = xmin - padX;
  f.x1 = xmax + padX;
  f.z0 = zmin - padZ;
  f.z1 = zmax + padZ;
  f.scale = std::min(kPlotWidth / (f.x1 - f.x0), kPlotHeight / (f.z1 - f.z0));
  f.plotWidth = (f.x1 - f.x0) * f.scale;
  f.plotHeight = (f.z1 - f.z0) * f.scale;
  return f;
}

class Page {
 public:
  Page(const SamModel& model, const std::string& title)
      : model_(model), title_(title), frame_(frameOf(model)), legend_(doc_, kLeft + frame_.plotWidth + kGap, kTop) {}

  double px(double x) const { return kLeft + (x - frame_.x0) * frame_.scale; }
  double py(double z) const { return kTop + (frame_.z1 - z) * frame_.scale; }
  double nodeX(int i) const { return px(model_.nodes[static_cast<std::size_t>(i)].x); }
  double nodeY(int i) const { return py(model_.nodes[static_cast<std::size_t>(i)].z); }

  void begin(const std::string& subtitle);
  void axes();
  void path(const std::string& cls, const std::string& attributes, const std::string& d, std::size_t count);
  void label(double x, double y, const std::string& text, const std::string& cls) {
    doc_.text(x, y, cls, svg::escape(text));
  }
  /// A group of count elements (markup, each escaped already).
  void group(const std::string& cls, const std::string& attributes, const std::string& content, std::size_t count);
  /// Labels of nodes, one per drawn position (nodes that fall on one spot
  /// share a label).
  void nodeLabels(const std::vector<std::pair<int, std::string>>& labels, const std::string& cls);

  /// The legend, right of the plot.
  svg::Legend& legend() { return legend_; }

  std::string finish() const;

 private:
  svg::Box plot() const { return {kLeft, kTop, frame_.plotWidth, frame_.plotHeight}; }

  const SamModel& model_;
  std::string title_;
  const Frame frame_;
  svg::Document doc_;
  svg::Legend legend_;
};

void Page::begin(const std::string& subtitle) {
  doc_.text(kLeft, 26, "title", svg::escape(title_));
  doc_.text(kLeft, 46, "subtitle", svg::escape(subtitle));
  doc_.rect("plot", plot());
}

// The tick spacing in inches: 1, 2 or 5 times a power of ten, and above
// 10 in as many feet, so that ticks fall on the usual storey heights and
// wall lengths (60, 120, 240 in).
double niceStep(double span, double pixels) {
  // Asks for about 90 pixels per step but for no fewer than four steps over the span. A span of
  // 132 on 340 pixels gives 132 / 4 = 33; that is 2.75 feet, so the step becomes 5 feet, or 60
  // inches.
  const double raw = span / std::max(4.0, pixels / 90.0);
  const double unit = raw > 10.0 ? 12.0 : 1.0;
  // The largest power of ten not above the raw step in the chosen unit, so the multiples tried
  // below start at or under the raw step.
  const double power = std::pow(10.0, std::floor(std::log10(raw / unit)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power * unit >= raw) return m * power * unit;
  // Reached when the raw step lies between 5 and 10 times the power. A raw step of 11 is 0.917
  // feet, the power is 0.1, and the result is one foot, 12 inches.
  return 10.0 * power * unit;
}

// The ticks of one direction of the frame, from lo to hi every step.
template <typename At>
std::vector<svg::Tick> ticksOf(double lo, double hi, double step, At at) {
  std::vector<svg::Tick> ticks;
  for (double k = std::ceil(lo / step); k * step <= hi; k += 1.0) {
    const double v = k * step;
    ticks.push_back({at(v), shortNumber(k == 0 ? 0.0 : v)});
  }
  return ticks;
}

void Page::axes() {
  const svg::AxesLook look{6, 20, 10, 48};
  const double sx = niceStep(frame_.x1 - frame_.x0, frame_.plotWidth);
  const double sz = niceStep(frame_.z1 - frame_.z0, frame_.plotHeight);
  svg::drawAxes(doc_, plot(), ticksOf(frame_.x0, frame_.x1, sx, [&](double v) { return px(v); }),
                ticksOf(frame_.z0, frame_.z1, sz, [&](double v) { return py(v); }), "", look, "x (in)",
                "z, elevation (in)", 24);
}

void Page::path(const std::string& cls, const std::string& attributes, const std::string& d, std::size_t count) {
  doc_.append("<path class=\"" + cls + "\" data-count=\"" + std::to_string(count) + "\"" + attributes + " d=\"");
  doc_.append(d);
  doc_.append("\"/>\n");
}

void Page::group(const std::string& cls, const std::string& attributes, const std::string& content, std::size_t count) {
  doc_.append("<g class=\"" + cls + "\" data-count=\"" + std::to_string(count) + "\"" + attributes + ">\n");
  doc_.append(content);
  doc_.append("</g>\n");
}

void Page::nodeLabels(const std::vector<std::pair<int, std::string>>& labels, const std::string& cls) {
  // Spots are positions rounded to whole pixels, so nodes that nearly coincide are merged too. The
  // map sorts its keys, hence the separate list that keeps the order in which spots first appear.
  std::map<std::pair<long long, long long>, std::vector<std::string>> bySpot;
  std::vector<std::pair<long long, long long>> order;
  for (const auto& l : labels) {
    const std::pair<long long, long long> spot{std::llround(nodeX(l.first)), std::llround(nodeY(l.first))};
    auto& texts = bySpot[spot];
    // An empty list means that the spot is new, so this test has to come before the text is added.
    if (texts.empty()) order.push_back(spot);
    // A text repeated at one spot is kept once.
    if (std::find(texts.begin(), texts.end(), l.second) == texts.end()) texts.push_back(l.second);
  }
  std::size_t shown = 0;
  for (const auto& spot : order) {
    // Spots beyond the limit get no label; their markers are drawn separately and are not
    // affected.
    if (shown++ == kMaxLabels) break;
    // Labels sit 6 pixels right of and above the spot, and the texts that share it are cut to
    // about 60 bytes.
    label(static_cast<double>(spot.first) + 6, static_cast<double>(spot.second) - 6, nameList(bySpot[spot], 60), cls);
  }
}

std::string Page::finish() const {
  // Wide enough for the title (a long path) at about 11 pixels a character.
  const double width = std::max(kLeft + frame_.plotWidth + kGap + kLegendWidth,
                                kLeft + svg::textWidth(title_, kTitleSize, kTitleAdvance) + 20);
  const double height = std::max(kTop + frame_.plotHeight + kBottom, legend_.y() + 20);
  return doc_.finish(width, height,
                     ".title{font-size:18px;font-weight:bold}\n"
                     ".subtitle{font-size:13px;fill:#444}\n"
                     ".plot{fill:#fcfcfc;stroke:#888;stroke-width:1}\n"
                     ".grid{fill:none;stroke:#e4e4e4;stroke-width:1}\n"
                     ".ticks{fill:none;stroke:#444;stroke-width:1}\n"
                     ".tick{font-size:12px;fill:#333}\n"
                     ".axis{font-size:13px;fill:#222}\n"
                     ".mesh{stroke-linejoin:miter}\n"
                     ".node-label{font-size:11px;fill:#111;paint-order:stroke;stroke:#fff;stroke-width:3px}\n"
                     ".legend-heading{font-size:14px;font-weight:bold}\n"
                     ".legend{font-size:13px}\n"
                     ".legend-detail{font-size:11px;fill:#555}\n");
}

// A marker is one path piece: a move to the node's position plus an offset,
// then a fixed outline. Its legend swatch puts the node at (14, swatchY).
struct MarkerStyle {
  const char* cls;
  const char* attributes;
  double dx, dy;
  const char* outline;
  double swatchY = 9;
  void shape(std::string& d, double x, double y) const {
    d += 'M';
    svg::appendNumber(d, x + dx);
    d += ' ';
    svg::appendNumber(d, y + dy);
    d += outline;
  }
};
// The circle is made of two half arcs because an SVG arc whose end equals its start draws nothing.
const MarkerStyle kMapped = {"mapped-nodes", " fill=\"#111\" stroke=\"#fff\" stroke-width=\"1\"", -3.5, 0,
                             "a3.5 3.5 0 1 0 7 0a3.5 3.5 0 1 0 -7 0Z"};
// A triangle standing on its tip, 3 pixels above the node, so it points down at the node and
// leaves it visible.
const MarkerStyle kLoaded = {"loaded-nodes", " fill=\"#d7191c\" stroke=\"#7a0000\" stroke-width=\"0.8\"", 0, -3,
                             "l-5 -10h10Z"};
// A support under the node: a triangle on a hatched ground line.
const MarkerStyle kFixed = {"fixed-nodes",
                            " fill=\"#d9d9d9\" stroke=\"#111\" stroke-width=\"1.2\"",
                            0,
                            0,
                            "l-6 9h12Zm-8 11h16m-13 0l-3 3m8 -3l-3 3m8 -3l-3 3",
                            1};
// The unfilled marks differ in size and shape, a square of 10, diamonds of 16 and a ring of 20
// pixels across, so several on one node can be told apart.
const MarkerStyle kImposed = {"imposed-nodes", " fill=\"none\" stroke=\"#1a4fd6\" stroke-width=\"1.8\"", -5, -5,
                              "h10v10h-10Z"};
const MarkerStyle kPointRecorded = {"point-recorded-nodes", " fill=\"none\" stroke=\"#8e24aa\" stroke-width=\"2\"", -10,
                                    0, "a10 10 0 1 0 20 0a10 10 0 1 0 -20 0Z"};
const MarkerStyle kFloorRecorded = {"floor-recorded-nodes", " fill=\"none\" stroke=\"#0a8a3a\" stroke-width=\"1.8\"", 0,
                                    -8, "l8 8l-8 8l-8 -8Z"};
// Has the same outline as the floor mark. It is drawn later and dashed, so on a node with both the
// floor colour shows through the gaps.
const MarkerStyle kLineRecorded = {"line-recorded-nodes",
                                   " fill=\"none\" stroke=\"#00838f\" stroke-width=\"1.8\" stroke-dasharray=\"3 2\"", 0,
                                   -8, "l8 8l-8 8l-8 -8Z"};

// Uses the same outline as the drawing, centred in the 28 pixel wide swatch, so the legend cannot
// drift from the marks.
std::string swatchOf(const MarkerStyle& style) {
  std::string d;
  style.shape(d, 14, style.swatchY);
  return "<path" + std::string(style.attributes) + " d=\"" + d + "\"/>";
}

// Puts the markers of one style into a single path, which keeps the document small; the reserve is
// just an estimate of 40 bytes per marker. Expects valid node indices.
void drawMarkers(Page& page, const MarkerStyle& style, const std::vector<int>& nodes) {
  std::string d;
  d.reserve(nodes.size() * 40);
  for (int n : nodes) style.shape(d, page.nodeX(n), page.nodeY(n));
  page.path(style.cls, style.attributes, d, nodes.size());
}

void markerLegend(Page& page, const MarkerStyle& style, const MarkerSet& set, const std::string& what) {
  std::vector<std::string> lines{what + ": " + svg::plural(set.nodes.size(), "node", "nodes")};
  if (!set.sources.empty()) lines.push_back(nameList(set.sources, 56));
  page.legend().entry(swatchOf(style), lines);
}

// One outline per element: axis-parallel quadrilaterals (every element of
// a wallmesh mesh) as H/V pieces, anything else as a polygon.
void appendOutline(std::string& d, const Page& page, const SamModel& model, const ModelElement& e) {
  const int* n = &model.elementNodes[e.firstNode];
  double x[4], y[4];
  bool rectangle = e.nodeCount == 4;
  for (std::size_t k = 0; k < 4 && rectangle; ++k) {
    x[k] = std::llround(page.nodeX(n[k]) * 100.0) / 100.0;
    y[k] = std::llround(page.nodeY(n[k]) * 100.0) / 100.0;
  }
  rectangle = rectangle && ((y[0] == y[1] && x[1] == x[2] && y[2] == y[3] && x[3] == x[0]) ||
                            (x[0] == x[1] && y[1] == y[2] && x[2] == x[3] && y[3] == y[0]));
  d += 'M';
  svg::appendNumber(d, page.nodeX(n[0]));
  d += ' ';
  svg::appendNumber(d, page.nodeY(n[0]));
  if (rectangle) {
    // Starting along x: H x1 V y2 H x3; starting along z: V y1 H x2 V y3.
    const bool alongX = y[0] == y[1];
    const double to[3] = {alongX ? x[1] : y[1], alongX ? y[2] : x[2], alongX ? x[3] : y[3]};
    for (int k = 0; k < 3; ++k) {
      d += (alongX == (k % 2 == 0)) ? 'H' : 'V';
      svg::appendNumber(d, to[k]);
    }
  } else {
    for (std::size_t k = 1; k < e.nodeCount; ++k) {
      d += 'L';
      svg::appendNumber(d, page.nodeX(n[k]));
      d += ' ';
      svg::appendNumber(d, page.nodeY(n[k]));
    }
  }
  d += 'Z';
}

// Mesh lines thin with the mean element size, so the colours of a fine
// mesh still show.
std::string meshStrokeWidth(const Page& page, const SamModel& model) {
  // Sums element areas in square pixels by the shoelace formula; the side of a square of the mean
  // area then stands for the element size.
  double area = 0.0;
  for (const ModelElement& e : model.elements) {
    const int* n = &model.elementNodes[e.firstNode];
    double twice = 0.0;
    for (std::size_t k = 0; k < e.nodeCount; ++k) {
      const std::size_t j = (k + 1) % e.nodeCount;
      twice += page.nodeX(n[k]) * page.nodeY(n[j]) - page.nodeX(n[j]) * page.nodeY(n[k]);
    }
    // The sign of the sum depends on the direction in which the nodes run, so the absolute value
    // is added; otherwise elements of opposite direction would cancel.
    area += std::fabs(twice) / 2.0;
  }
  const double size = model.elements.empty() ? 10.0 : std::sqrt(area / static_cast<double>(model.elements.size()));
  return number(std::max(0.05, std::min(1.0, 0.08 * size)));
}

// The colours of the kinds: web and boundary kinds take the next colour of
// their palette in turn.
std::vector<Palette> kindColours(const std::vector<MaterialKind>& kinds) {
  // Separate counters keep the palettes independent: web, boundary, web takes the first web
  // colour, the first boundary colour and the second web colour. Past the end of a palette its
  // colours repeat. The result runs parallel to kinds, and drawMesh and materialLegend index both
  // together.
  std::size_t web = 0, boundary = 0;
  std::vector<Palette> colours;
  for (const MaterialKind& kind : kinds) {
    Palette p = kLayered;
    if (kind.role == MaterialRole::Web) p = kWeb[web++ % (sizeof kWeb / sizeof kWeb[0])];
    if (kind.role == MaterialRole::Boundary) p = kBoundary[boundary++ % (sizeof kBoundary / sizeof kBoundary[0])];
    if (kind.role == MaterialRole::Unknown) p = kUnknown;
    colours.push_back(p);
  }
  return colours;
}

// One filled path of element outlines per kind of material.
void drawMesh(Page& page, const SamModel& model, const std::vector<MaterialKind>& kinds,
              const std::vector<Palette>& colours) {
  const std::string strokeWidth = meshStrokeWidth(page, model);
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const MaterialKind& kind = kinds[k];
    std::string d;
    d.reserve(kind.elements.size() * 32);
    for (std::size_t e : kind.elements) appendOutline(d, page, model, model.elements[e]);
    page.path("mesh",
              " data-materials=\"" + svg::escape(nameList(kind.materials, 200)) + "\" fill=\"" + colours[k].fill +
                  "\" stroke=\"" + colours[k].stroke + "\" stroke-width=\"" + strokeWidth + "\"",
              d, kind.elements.size());
  }
}

// The nodes of the node mapping, each once, and a label "C<cline> F<floor>"
// per entry.
struct MappedNodes {
  // The two lists may differ in length: a node mapped twice is in nodes once but has two labels,
  // which nodeLabels then joins at one spot.
  std::vector<int> nodes;
  std::vector<std::pair<int, std::string>> labels;
};

MappedNodes mappedNodes(const SamModel& model) {
  MappedNodes mapped;
  std::vector<char> seen(model.nodes.size(), 0);
  for (const MappingEntry& m : model.mapping) {
    // A negative index refers to no node that could be drawn. Such entries are left out here but
    // still count in the subtitle, which takes the size of the whole mapping.
    if (m.nodeIndex < 0) continue;
    if (!seen[static_cast<std::size_t>(m.nodeIndex)]) mapped.nodes.push_back(m.nodeIndex);
    seen[static_cast<std::size_t>(m.nodeIndex)] = 1;
    mapped.labels.emplace_back(m.nodeIndex, "C" + std::to_string(m.cline) + " F" + std::to_string(m.floor));
  }
  return mapped;
}

// Dark bold names on a white halo, so that they read on every fill.
const char* const kWallNameStyle =
    " text-anchor=\"middle\" font-weight=\"bold\" fill=\"#1b1b1b\" stroke=\"#fff\" stroke-width=\"3\""
    " stroke-linejoin=\"round\" paint-order=\"stroke\"";

// Each name centred on its wall (the mean of its four corners), as large
// as the wall's width and height let it be within the size limits.
void drawWallNames(Page& page, const WallNames& names) {
  std::string texts;
  for (const WallName& wall : names.walls) {
    double x = 0, y = 0, left = 0, right = 0, top = 0, bottom = 0;
    for (int k = 0; k < 4; ++k) {
      const double cx = page.nodeX(wall.corners[k]), cy = page.nodeY(wall.corners[k]);
      x += cx / 4;
      y += cy / 4;
      left = k == 0 ? cx : std::min(left, cx);
      right = k == 0 ? cx : std::max(right, cx);
      top = k == 0 ? cy : std::min(top, cy);
      bottom = k == 0 ? cy : std::max(bottom, cy);
    }
    const double size = std::max(
        kMinNameSize,
        std::min({kNameSize, 0.4 * (bottom - top), svg::sizeToFit(wall.name, 0.8 * (right - left), kNameAdvance)}));
    // A baseline 0.35 of the size below the centre puts the middle of the
    // capitals on it.
    texts += "<text x=\"" + number(x) + "\" y=\"" + number(y + 0.35 * size) + "\" font-size=\"" + number(size) + "\">" +
             svg::escape(wall.name) + "</text>\n";
  }
  page.group("wall-names", kWallNameStyle, texts, names.walls.size());
}

void wallNameLegend(Page& page, const WallNames& names) {
  const std::size_t drawn = names.walls.size();
  const std::string count = drawn == names.listed
                                ? svg::plural(drawn, "wall", "walls")
                                : std::to_string(drawn) + " of " + svg::plural(names.listed, "wall", "walls");
  page.legend().entry("<text x=\"14\" y=\"13\" font-size=\"13\"" + std::string(kWallNameStyle) + ">W</text>",
                      {"wall names: " + count, "from the BIM document, at the wall centres"});
}

void materialLegend(Page& page, const std::vector<MaterialKind>& kinds, const std::vector<Palette>& colours) {
  page.legend().heading("Materials");
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const MaterialKind& kind = kinds[k];
    const std::string swatch = std::string("<rect x=\"2\" y=\"1\" width=\"24\" height=\"14\" fill=\"") +
                               colours[k].fill + "\" stroke=\"" + colours[k].stroke + "\"/>";
    std::vector<std::string> lines{std::string(roleTitle(kind.role)) + ": " +
                                   svg::plural(kind.elements.size(), "element", "elements")};
    const char* what = kind.role == MaterialRole::Unknown ? "material " : "LayeredConcrete ";
    lines.push_back(what + nameList(kind.materials, 40));
    if (!kind.layers.empty()) lines.push_back(kind.layers);
    page.legend().entry(swatch, lines);
  }
  if (kinds.empty()) page.legend().entry("", {"no elements"});
}

void loadingLegend(Page& page, const Markers& markers) {
  page.legend().heading("Loading and recorders");
  if (markers.haveEvent) {
    markerLegend(page, kLoaded, markers.loaded, "loaded (force)");
    markerLegend(page, kFixed, markers.fixed, "fixed (displacement 0)");
    markerLegend(page, kImposed, markers.imposed, "imposed displacement");
  }
  if (markers.haveEdp) {
    markerLegend(page, kPointRecorded, markers.pointRecorded, "point recorders (one node each)");
    markerLegend(page, kFloorRecorded, markers.floorRecorded, "floor recorders (every node of a floor)");
    // Responses along lines are rare: their entry only when there are some.
    if (!markers.lineRecorded.sources.empty())
      markerLegend(page, kLineRecorded, markers.lineRecorded, "line recorders (nodes along a line)");
  }
}

// Frame and axes; the mesh by material; the wall names; the marked nodes
// of the loading under the mapped nodes and their labels; the legend.
std::string drawContinuum(const SamModel& model, const Markers* markers, const WallNames* names,
                          const std::string& title) {
  Page page(model, title);
  page.begin("continuum model: " + svg::plural(model.nodes.size(), "node", "nodes") + ", " +
             svg::plural(model.elements.size(), "element", "elements") + ", " +
             svg::plural(model.mapping.size(), "node-mapping entry", "node-mapping entries"));
  page.axes();
  const std::vector<MaterialKind> kinds = groupMaterials(model);
  const std::vector<Palette> colours = kindColours(kinds);
  drawMesh(page, model, kinds, colours);
  if (names) drawWallNames(page, *names);

  const MappedNodes mapped = mappedNodes(model);
  if (markers) {
    drawMarkers(page, kFixed, markers->fixed.nodes);
    drawMarkers(page, kImposed, markers->imposed.nodes);
    drawMarkers(page, kFloorRecorded, markers->floorRecorded.nodes);
    drawMarkers(page, kLineRecorded, markers->lineRecorded.nodes);
    drawMarkers(page, kPointRecorded, markers->pointRecorded.nodes);
    drawMarkers(page, kLoaded, markers->loaded.nodes);
  }
  drawMarkers(page, kMapped, mapped.nodes);
  page.nodeLabels(mapped.labels, "node-label");

  materialLegend(page, kinds, colours);
  page.legend().heading("Node mapping");
  page.legend().entry(swatchOf(kMapped), {"wall corner: " + svg::plural(mapped.nodes.size(), "node", "nodes"),
                                          "label C column line F floor"});
  if (names) wallNameLegend(page, *names);
  if (markers) loadingLegend(page, *markers);
  return page.finish();
}

// Like the marker attributes, these strings begin with a space because they are joined directly to
// other markup.
const char* const kBeamStyle = " fill=\"none\" stroke=\"#1f5fa8\" stroke-width=\"5\" stroke-linecap=\"round\"";
const char* const kSpringStyle = " fill=\"none\" stroke=\"#d95f02\" stroke-width=\"2\" stroke-linejoin=\"round\"";
const char* const kOtherStyle = " fill=\"none\" stroke=\"#777\" stroke-width=\"2\" stroke-dasharray=\"6 4\"";
const char* const kSupportStyle = " fill=\"#eee\" stroke=\"#111\" stroke-width=\"1.5\"";

// Force-based elements as thick lines, zero-length springs as zigzags,
// other types dashed: one path each.
void drawBeamColumnElements(Page& page, const SamModel& model) {
  std::string beams, springs, others;
  std::size_t beamCount = 0, springCount = 0, otherCount = 0;
  for (const ModelElement& e : model.elements) {
    // Reads two nodes whatever the type, so each element must have at least two; further nodes are
    // not drawn.
    const int a = model.elementNodes[e.firstNode], b = model.elementNodes[e.firstNode + 1];
    const double xa = page.nodeX(a), ya = page.nodeY(a), xb = page.nodeX(b), yb = page.nodeY(b);
    if (e.type == "ZeroLength") {
      // A spring symbol beside the middle of its two (mostly coincident) nodes.
      const double xm = (xa + xb) / 2, ym = (ya + yb) / 2;
      // The zigzag starts at the midpoint, runs 36 pixels to the right and ends at its starting
      // height. Its size is fixed, since a line between coincident nodes would have no length.
      springs += "M" + number(xm) + " " + number(ym) + "h6l3 -6l6 12l6 -12l6 12l3 -6h6";
      ++springCount;
      continue;
    }
    std::string& d = e.type == "ForceBeamColumn2d" ? beams : others;
    // The conditional yields the counter itself, so the increment reaches the right one. The type
    // test must match the line above, or count and path would disagree.
    ++(e.type == "ForceBeamColumn2d" ? beamCount : otherCount);
    d += "M" + number(xa) + " " + number(ya) + "L" + number(xb) + " " + number(yb);
  }
  page.path("beam-elements", kBeamStyle, beams, beamCount);
  page.path("spring-elements", kSpringStyle, springs, springCount);
  page.path("other-elements", kOtherStyle, others, otherCount);
}

// The script writer fixes node 1 in all degrees of freedom: a support
// symbol under it. Returns whether there is a node 1.
bool drawFixedSupport(Page& page, const SamModel& model) {
  // findNode takes the node's name and gives an index; a negative result means there is no such
  // node.
  const int fixed = model.findNode(1);
  std::string support;
  if (fixed >= 0) {
    const double x = page.nodeX(fixed), y = page.nodeY(fixed);
    support = "M" + number(x) + " " + number(y) + "l-9 14h18Z" + "M" + number(x - 14) + " " + number(y + 14) + "h28";
    // Four hatch strokes under the ground line, starting 7 pixels apart from x - 10 to x + 11.
    for (int k = 0; k < 4; ++k) support += "M" + number(x - 10 + 7 * k) + " " + number(y + 14) + "l-5 6";
  }
  // Written even without a node 1, then empty and with count 0, so the element is present in each
  // beam-column picture.
  page.path("fixed-node", kSupportStyle, support, fixed >= 0 ? 1 : 0);
  return fixed >= 0;
}

// Every node marked and labelled by name.
void drawNamedNodes(Page& page, const SamModel& model) {
  std::vector<int> all(model.nodes.size());
  std::vector<std::pair<int, std::string>> labels;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    all[i] = static_cast<int>(i);
    // The label is the node's name, which need not equal its index; nodes at one position share a
    // label that lists their names.
    labels.emplace_back(static_cast<int>(i), std::to_string(model.nodes[i].name));
  }
  drawMarkers(page, kMapped, all);
  page.nodeLabels(labels, "node-label");
}

void beamColumnLegend(Page& page, const SamModel& model, const std::map<std::string, std::size_t>& typeCount,
                      bool fixed) {
  page.legend().heading("Elements");
  const auto line = [](const char* style) { return "<path" + std::string(style) + " d=\"M2 8h24\"/>"; };
  for (const auto& t : typeCount) {
    std::string swatch = line(kOtherStyle);
    if (t.first == "ForceBeamColumn2d") swatch = line(kBeamStyle);
    if (t.first == "ZeroLength")
      swatch = "<path" + std::string(kSpringStyle) + " d=\"M0 8h3l3 -6l6 12l6 -12l6 12l3 -6h3\"/>";
    page.legend().entry(swatch, {t.first + ": " + std::to_string(t.second)});
  }
  if (typeCount.empty()) page.legend().entry("", {"no elements"});
  page.legend().heading("Nodes");
  page.legend().entry(swatchOf(kMapped), {svg::plural(model.nodes.size(), "node", "nodes") + ", labelled by name"});
  page.legend().entry("<path" + std::string(kSupportStyle) + " d=\"M14 1l-7 11h14ZM4 13h20\"/>",
                      {fixed ? "node 1: fixed support" : "no node 1: no fixed support"});
}

// Frame and axes; the elements by type; the fixed support; the nodes by
// name; the legend.
std::string drawBeamColumn(const SamModel& model, const std::string& title) {
  Page page(model, title);
  std::map<std::string, std::size_t> typeCount;
  for (const ModelElement& e : model.elements) ++typeCount[e.type];
  page.begin("beam-column model: " + svg::plural(model.nodes.size(), "node", "nodes") + ", " +
             svg::plural(model.elements.size(), "element", "elements") + ", " +
             svg::plural(model.sectionCount, "section", "sections"));
  page.axes();
  drawBeamColumnElements(page, model);
  const bool fixed = drawFixedSupport(page, model);
  drawNamedNodes(page, model);
  beamColumnLegend(page, model, typeCount, fixed);
  return page.finish();
}

}  // namespace

std::string drawPicture(const SamModel& model, const Markers* markers, const WallNames* names,
                        const std::string& title) {
  // Markers and names are used by the continuum drawing alone and may be null there; a beam-column
  // model ignores them.
  return model.beamColumn ? drawBeamColumn(model, title) : drawContinuum(model, markers, names, title);
}
