#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "MaterialKinds.h"

namespace {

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
constexpr double kLineHeight = 16.0;
constexpr std::size_t kMaxLabels = 2000;
// Wall names: at most kNameSize pixels high, smaller in a narrow or low
// wall, never below kMinNameSize (smaller text cannot be read). A bold
// sans-serif character is taken as kNameAdvance times the size wide.
constexpr double kNameSize = 18.0;
constexpr double kMinNameSize = 7.0;
constexpr double kNameAdvance = 0.7;

// Pixel values with at most two decimals, written without a printf per
// number: a 250,000-element mesh has a million of them. A number that is
// not finite is written 0.
void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0.0;
  v = std::max(-1e12, std::min(1e12, v));
  long long hundredths = std::llround(v * 100.0);
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  out += std::to_string(hundredths / 100);
  const int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
}

std::string number(double v) {
  std::string s;
  appendNumber(s, v);
  return s;
}

/// Characters of UTF-8 text (its bytes but continuation bytes).
std::size_t characterCount(const std::string& text) {
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0u) != 0x80u;
  return characters;
}

std::string shortNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

/// A list of names, cut to about limit characters.
std::string nameList(const std::vector<std::string>& names, std::size_t limit) {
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

class Page {
 public:
  Page(const SamModel& model, const std::string& title) : model_(model), title_(title) { frame(); }

  double px(double x) const { return kLeft + (x - x0_) * scale_; }
  double py(double z) const { return kTop + (z1_ - z) * scale_; }
  double nodeX(int i) const { return px(model_.nodes[static_cast<std::size_t>(i)].x); }
  double nodeY(int i) const { return py(model_.nodes[static_cast<std::size_t>(i)].z); }

  void begin(const std::string& subtitle);
  void axes();
  void path(const std::string& cls, const std::string& attributes, const std::string& d, std::size_t count);
  void label(double x, double y, const std::string& text, const std::string& cls);
  /// A group of count elements (markup, each escaped already).
  void group(const std::string& cls, const std::string& attributes, const std::string& content, std::size_t count);
  /// Labels of nodes, one per drawn position (nodes that fall on one spot
  /// share a label).
  void nodeLabels(const std::vector<std::pair<int, std::string>>& labels, const std::string& cls);

  // Legend entries, from the top of the legend column down.
  void legendHeading(const std::string& text);
  void legendEntry(const std::string& swatch, const std::vector<std::string>& lines);
  double legendX() const { return kLeft + plotWidth_ + kGap; }
  double legendY() const { return legendY_; }

  std::string finish();

 private:
  void frame();

  const SamModel& model_;
  std::string title_;
  std::string body_;
  double x0_ = 0, x1_ = 1, z0_ = 0, z1_ = 1, scale_ = 1;
  double plotWidth_ = 0, plotHeight_ = 0;
  double legendY_ = kTop;
};

void Page::frame() {
  double xmin = 0, xmax = 0, zmin = 0, zmax = 0;
  for (std::size_t i = 0; i < model_.nodes.size(); ++i) {
    const ModelNode& n = model_.nodes[i];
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
  x0_ = xmin - padX;
  x1_ = xmax + padX;
  z0_ = zmin - padZ;
  z1_ = zmax + padZ;
  scale_ = std::min(kPlotWidth / (x1_ - x0_), kPlotHeight / (z1_ - z0_));
  plotWidth_ = (x1_ - x0_) * scale_;
  plotHeight_ = (z1_ - z0_) * scale_;
}

void Page::begin(const std::string& subtitle) {
  body_ += "<text class=\"title\" x=\"" + number(kLeft) + "\" y=\"26\">" + xmlEscape(title_) + "</text>\n";
  body_ += "<text class=\"subtitle\" x=\"" + number(kLeft) + "\" y=\"46\">" + xmlEscape(subtitle) + "</text>\n";
  body_ += "<rect class=\"plot\" x=\"" + number(kLeft) + "\" y=\"" + number(kTop) + "\" width=\"" + number(plotWidth_) +
           "\" height=\"" + number(plotHeight_) + "\"/>\n";
}

// The tick spacing in inches: 1, 2 or 5 times a power of ten, and above
// 10 in as many feet, so that ticks fall on the usual storey heights and
// wall lengths (60, 120, 240 in).
double niceStep(double span, double pixels) {
  const double raw = span / std::max(4.0, pixels / 90.0);
  const double unit = raw > 10.0 ? 12.0 : 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw / unit)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power * unit >= raw) return m * power * unit;
  return 10.0 * power * unit;
}

void Page::axes() {
  std::string grid, ticks, labels;
  const double bottom = kTop + plotHeight_;
  const double sx = niceStep(x1_ - x0_, plotWidth_);
  for (double k = std::ceil(x0_ / sx); k * sx <= x1_; k += 1.0) {
    const double v = k * sx;
    const double x = px(v);
    grid += "M" + number(x) + " " + number(kTop) + "V" + number(bottom);
    ticks += "M" + number(x) + " " + number(bottom) + "v6";
    labels += "<text class=\"tick\" x=\"" + number(x) + "\" y=\"" + number(bottom + 20) + "\" text-anchor=\"middle\">" +
              shortNumber(k == 0 ? 0.0 : v) + "</text>\n";
  }
  const double sz = niceStep(z1_ - z0_, plotHeight_);
  for (double k = std::ceil(z0_ / sz); k * sz <= z1_; k += 1.0) {
    const double v = k * sz;
    const double y = py(v);
    grid += "M" + number(kLeft) + " " + number(y) + "H" + number(kLeft + plotWidth_);
    ticks += "M" + number(kLeft) + " " + number(y) + "h-6";
    labels += "<text class=\"tick\" x=\"" + number(kLeft - 10) + "\" y=\"" + number(y + 4) + "\" text-anchor=\"end\">" +
              shortNumber(k == 0 ? 0.0 : v) + "</text>\n";
  }
  body_ += "<path class=\"grid\" d=\"" + grid + "\"/>\n";
  body_ += "<path class=\"ticks\" d=\"" + ticks + "\"/>\n" + labels;
  body_ += "<text class=\"axis\" x=\"" + number(kLeft + plotWidth_ / 2) + "\" y=\"" + number(bottom + 48) +
           "\" text-anchor=\"middle\">x (in)</text>\n";
  const std::string cy = number(kTop + plotHeight_ / 2);
  body_ += "<text class=\"axis\" x=\"24\" y=\"" + cy + "\" text-anchor=\"middle\" transform=\"rotate(-90 24 " + cy +
           ")\">z, elevation (in)</text>\n";
}

void Page::path(const std::string& cls, const std::string& attributes, const std::string& d, std::size_t count) {
  body_ += "<path class=\"" + cls + "\" data-count=\"" + std::to_string(count) + "\"" + attributes + " d=\"";
  body_ += d;
  body_ += "\"/>\n";
}

void Page::label(double x, double y, const std::string& text, const std::string& cls) {
  body_ +=
      "<text class=\"" + cls + "\" x=\"" + number(x) + "\" y=\"" + number(y) + "\">" + xmlEscape(text) + "</text>\n";
}

void Page::group(const std::string& cls, const std::string& attributes, const std::string& content, std::size_t count) {
  body_ += "<g class=\"" + cls + "\" data-count=\"" + std::to_string(count) + "\"" + attributes + ">\n";
  body_ += content;
  body_ += "</g>\n";
}

void Page::nodeLabels(const std::vector<std::pair<int, std::string>>& labels, const std::string& cls) {
  std::map<std::pair<long long, long long>, std::vector<std::string>> bySpot;
  std::vector<std::pair<long long, long long>> order;
  for (const auto& l : labels) {
    const std::pair<long long, long long> spot{std::llround(nodeX(l.first)), std::llround(nodeY(l.first))};
    auto& texts = bySpot[spot];
    if (texts.empty()) order.push_back(spot);
    if (std::find(texts.begin(), texts.end(), l.second) == texts.end()) texts.push_back(l.second);
  }
  std::size_t shown = 0;
  for (const auto& spot : order) {
    if (shown++ == kMaxLabels) break;
    label(static_cast<double>(spot.first) + 6, static_cast<double>(spot.second) - 6, nameList(bySpot[spot], 60), cls);
  }
}

void Page::legendHeading(const std::string& text) {
  legendY_ += legendY_ > kTop ? 10 : 0;
  label(legendX(), legendY_ + 12, text, "legend-heading");
  legendY_ += kLineHeight + 6;
}

void Page::legendEntry(const std::string& swatch, const std::vector<std::string>& lines) {
  // The swatch is drawn in a 28 x 16 box at the entry's top left.
  body_ += "<g transform=\"translate(" + number(legendX()) + " " + number(legendY_) + ")\">" + swatch + "</g>\n";
  double y = legendY_ + 12;
  for (std::size_t i = 0; i < lines.size(); ++i, y += kLineHeight)
    label(legendX() + 36, y, lines[i], i == 0 ? "legend" : "legend-detail");
  legendY_ += std::max<double>(20, kLineHeight * static_cast<double>(lines.size()) + 6);
}

std::string Page::finish() {
  // Wide enough for the title (a long path) at about 11 pixels a character.
  const std::size_t characters = characterCount(title_);
  const double width =
      std::max(kLeft + plotWidth_ + kGap + kLegendWidth, kLeft + 11.0 * static_cast<double>(characters) + 20);
  const double height = std::max(kTop + plotHeight_ + kBottom, legendY_ + 20);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" + number(height) +
         "\" viewBox=\"0 0 " + number(width) + " " + number(height) + "\" font-family=\"sans-serif\">\n";
  svg +=
      "<style>\n"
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
      ".legend-detail{font-size:11px;fill:#555}\n"
      "</style>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += body_;
  svg += "</svg>\n";
  return svg;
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
    appendNumber(d, x + dx);
    d += ' ';
    appendNumber(d, y + dy);
    d += outline;
  }
};
const MarkerStyle kMapped = {"mapped-nodes", " fill=\"#111\" stroke=\"#fff\" stroke-width=\"1\"", -3.5, 0,
                             "a3.5 3.5 0 1 0 7 0a3.5 3.5 0 1 0 -7 0Z"};
const MarkerStyle kLoaded = {"loaded-nodes", " fill=\"#d7191c\" stroke=\"#7a0000\" stroke-width=\"0.8\"", 0, -3,
                             "l-5 -10h10Z"};
// A support under the node: a triangle on a hatched ground line.
const MarkerStyle kFixed = {"fixed-nodes",
                            " fill=\"#d9d9d9\" stroke=\"#111\" stroke-width=\"1.2\"",
                            0,
                            0,
                            "l-6 9h12Zm-8 11h16m-13 0l-3 3m8 -3l-3 3m8 -3l-3 3",
                            1};
const MarkerStyle kImposed = {"imposed-nodes", " fill=\"none\" stroke=\"#1a4fd6\" stroke-width=\"1.8\"", -5, -5,
                              "h10v10h-10Z"};
const MarkerStyle kPointRecorded = {"point-recorded-nodes", " fill=\"none\" stroke=\"#8e24aa\" stroke-width=\"2\"", -10,
                                    0, "a10 10 0 1 0 20 0a10 10 0 1 0 -20 0Z"};
const MarkerStyle kFloorRecorded = {"floor-recorded-nodes", " fill=\"none\" stroke=\"#0a8a3a\" stroke-width=\"1.8\"", 0,
                                    -8, "l8 8l-8 8l-8 -8Z"};
const MarkerStyle kLineRecorded = {"line-recorded-nodes",
                                   " fill=\"none\" stroke=\"#00838f\" stroke-width=\"1.8\" stroke-dasharray=\"3 2\"", 0,
                                   -8, "l8 8l-8 8l-8 -8Z"};

std::string swatchOf(const MarkerStyle& style) {
  std::string d;
  style.shape(d, 14, style.swatchY);
  return "<path" + std::string(style.attributes) + " d=\"" + d + "\"/>";
}

void drawMarkers(Page& page, const MarkerStyle& style, const std::vector<int>& nodes) {
  std::string d;
  d.reserve(nodes.size() * 40);
  for (int n : nodes) style.shape(d, page.nodeX(n), page.nodeY(n));
  page.path(style.cls, style.attributes, d, nodes.size());
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void markerLegend(Page& page, const MarkerStyle& style, const MarkerSet& set, const std::string& what) {
  std::vector<std::string> lines{what + ": " + plural(set.nodes.size(), "node", "nodes")};
  if (!set.sources.empty()) lines.push_back(nameList(set.sources, 56));
  page.legendEntry(swatchOf(style), lines);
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
  appendNumber(d, page.nodeX(n[0]));
  d += ' ';
  appendNumber(d, page.nodeY(n[0]));
  if (rectangle) {
    // Starting along x: H x1 V y2 H x3; starting along z: V y1 H x2 V y3.
    const bool alongX = y[0] == y[1];
    const double to[3] = {alongX ? x[1] : y[1], alongX ? y[2] : x[2], alongX ? x[3] : y[3]};
    for (int k = 0; k < 3; ++k) {
      d += (alongX == (k % 2 == 0)) ? 'H' : 'V';
      appendNumber(d, to[k]);
    }
  } else {
    for (std::size_t k = 1; k < e.nodeCount; ++k) {
      d += 'L';
      appendNumber(d, page.nodeX(n[k]));
      d += ' ';
      appendNumber(d, page.nodeY(n[k]));
    }
  }
  d += 'Z';
}

// Mesh lines thin with the mean element size, so the colours of a fine
// mesh still show.
std::string meshStrokeWidth(const Page& page, const SamModel& model) {
  double area = 0.0;
  for (const ModelElement& e : model.elements) {
    const int* n = &model.elementNodes[e.firstNode];
    double twice = 0.0;
    for (std::size_t k = 0; k < e.nodeCount; ++k) {
      const std::size_t j = (k + 1) % e.nodeCount;
      twice += page.nodeX(n[k]) * page.nodeY(n[j]) - page.nodeX(n[j]) * page.nodeY(n[k]);
    }
    area += std::fabs(twice) / 2.0;
  }
  const double size = model.elements.empty() ? 10.0 : std::sqrt(area / static_cast<double>(model.elements.size()));
  return number(std::max(0.05, std::min(1.0, 0.08 * size)));
}

// The colours of the kinds: web and boundary kinds take the next colour of
// their palette in turn.
std::vector<Palette> kindColours(const std::vector<MaterialKind>& kinds) {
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
              " data-materials=\"" + xmlEscape(nameList(kind.materials, 200)) + "\" fill=\"" + colours[k].fill +
                  "\" stroke=\"" + colours[k].stroke + "\" stroke-width=\"" + strokeWidth + "\"",
              d, kind.elements.size());
  }
}

// The nodes of the node mapping, each once, and a label "C<cline> F<floor>"
// per entry.
struct MappedNodes {
  std::vector<int> nodes;
  std::vector<std::pair<int, std::string>> labels;
};

MappedNodes mappedNodes(const SamModel& model) {
  MappedNodes mapped;
  std::vector<char> seen(model.nodes.size(), 0);
  for (const MappingEntry& m : model.mapping) {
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
    const double characters = static_cast<double>(std::max<std::size_t>(1, characterCount(wall.name)));
    const double size = std::max(
        kMinNameSize, std::min({kNameSize, 0.4 * (bottom - top), 0.8 * (right - left) / (kNameAdvance * characters)}));
    // A baseline 0.35 of the size below the centre puts the middle of the
    // capitals on it.
    texts += "<text x=\"" + number(x) + "\" y=\"" + number(y + 0.35 * size) + "\" font-size=\"" + number(size) + "\">" +
             xmlEscape(wall.name) + "</text>\n";
  }
  page.group("wall-names", kWallNameStyle, texts, names.walls.size());
}

void wallNameLegend(Page& page, const WallNames& names) {
  const std::size_t drawn = names.walls.size();
  const std::string count = drawn == names.listed
                                ? plural(drawn, "wall", "walls")
                                : std::to_string(drawn) + " of " + plural(names.listed, "wall", "walls");
  page.legendEntry("<text x=\"14\" y=\"13\" font-size=\"13\"" + std::string(kWallNameStyle) + ">W</text>",
                   {"wall names: " + count, "from the BIM document, at the wall centres"});
}

void materialLegend(Page& page, const std::vector<MaterialKind>& kinds, const std::vector<Palette>& colours) {
  page.legendHeading("Materials");
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const MaterialKind& kind = kinds[k];
    const std::string swatch = std::string("<rect x=\"2\" y=\"1\" width=\"24\" height=\"14\" fill=\"") +
                               colours[k].fill + "\" stroke=\"" + colours[k].stroke + "\"/>";
    std::vector<std::string> lines{std::string(roleTitle(kind.role)) + ": " +
                                   plural(kind.elements.size(), "element", "elements")};
    const char* what = kind.role == MaterialRole::Unknown ? "material " : "LayeredConcrete ";
    lines.push_back(what + nameList(kind.materials, 40));
    if (!kind.layers.empty()) lines.push_back(kind.layers);
    page.legendEntry(swatch, lines);
  }
  if (kinds.empty()) page.legendEntry("", {"no elements"});
}

void loadingLegend(Page& page, const Markers& markers) {
  page.legendHeading("Loading and recorders");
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
  page.begin("continuum model: " + plural(model.nodes.size(), "node", "nodes") + ", " +
             plural(model.elements.size(), "element", "elements") + ", " +
             plural(model.mapping.size(), "node-mapping entry", "node-mapping entries"));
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
  page.legendHeading("Node mapping");
  page.legendEntry(swatchOf(kMapped),
                   {"wall corner: " + plural(mapped.nodes.size(), "node", "nodes"), "label C column line F floor"});
  if (names) wallNameLegend(page, *names);
  if (markers) loadingLegend(page, *markers);
  return page.finish();
}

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
    const int a = model.elementNodes[e.firstNode], b = model.elementNodes[e.firstNode + 1];
    const double xa = page.nodeX(a), ya = page.nodeY(a), xb = page.nodeX(b), yb = page.nodeY(b);
    if (e.type == "ZeroLength") {
      // A spring symbol beside the middle of its two (mostly coincident) nodes.
      const double xm = (xa + xb) / 2, ym = (ya + yb) / 2;
      springs += "M" + number(xm) + " " + number(ym) + "h6l3 -6l6 12l6 -12l6 12l3 -6h6";
      ++springCount;
      continue;
    }
    std::string& d = e.type == "ForceBeamColumn2d" ? beams : others;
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
  const int fixed = model.findNode(1);
  std::string support;
  if (fixed >= 0) {
    const double x = page.nodeX(fixed), y = page.nodeY(fixed);
    support = "M" + number(x) + " " + number(y) + "l-9 14h18Z" + "M" + number(x - 14) + " " + number(y + 14) + "h28";
    for (int k = 0; k < 4; ++k) support += "M" + number(x - 10 + 7 * k) + " " + number(y + 14) + "l-5 6";
  }
  page.path("fixed-node", kSupportStyle, support, fixed >= 0 ? 1 : 0);
  return fixed >= 0;
}

// Every node marked and labelled by name.
void drawNamedNodes(Page& page, const SamModel& model) {
  std::vector<int> all(model.nodes.size());
  std::vector<std::pair<int, std::string>> labels;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    all[i] = static_cast<int>(i);
    labels.emplace_back(static_cast<int>(i), std::to_string(model.nodes[i].name));
  }
  drawMarkers(page, kMapped, all);
  page.nodeLabels(labels, "node-label");
}

void beamColumnLegend(Page& page, const SamModel& model, const std::map<std::string, std::size_t>& typeCount,
                      bool fixed) {
  page.legendHeading("Elements");
  const auto line = [](const char* style) { return "<path" + std::string(style) + " d=\"M2 8h24\"/>"; };
  for (const auto& t : typeCount) {
    std::string swatch = line(kOtherStyle);
    if (t.first == "ForceBeamColumn2d") swatch = line(kBeamStyle);
    if (t.first == "ZeroLength")
      swatch = "<path" + std::string(kSpringStyle) + " d=\"M0 8h3l3 -6l6 12l6 -12l6 12l3 -6h3\"/>";
    page.legendEntry(swatch, {t.first + ": " + std::to_string(t.second)});
  }
  if (typeCount.empty()) page.legendEntry("", {"no elements"});
  page.legendHeading("Nodes");
  page.legendEntry(swatchOf(kMapped), {plural(model.nodes.size(), "node", "nodes") + ", labelled by name"});
  page.legendEntry("<path" + std::string(kSupportStyle) + " d=\"M14 1l-7 11h14ZM4 13h20\"/>",
                   {fixed ? "node 1: fixed support" : "no node 1: no fixed support"});
}

// Frame and axes; the elements by type; the fixed support; the nodes by
// name; the legend.
std::string drawBeamColumn(const SamModel& model, const std::string& title) {
  Page page(model, title);
  std::map<std::string, std::size_t> typeCount;
  for (const ModelElement& e : model.elements) ++typeCount[e.type];
  page.begin("beam-column model: " + plural(model.nodes.size(), "node", "nodes") + ", " +
             plural(model.elements.size(), "element", "elements") + ", " +
             plural(model.sectionCount, "section", "sections"));
  page.axes();
  drawBeamColumnElements(page, model);
  const bool fixed = drawFixedSupport(page, model);
  drawNamedNodes(page, model);
  beamColumnLegend(page, model, typeCount, fixed);
  return page.finish();
}

}  // namespace

std::string xmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      if (c == '&')
        out += "&amp;";
      else if (c == '<')
        out += "&lt;";
      else if (c == '>')
        out += "&gt;";
      else if (c == '"')
        out += "&quot;";
      else if (c == '\'')
        out += "&apos;";
      else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
        out += '?';
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence of a character that XML allows is kept.
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (c > 0xF4) len = 0;
    unsigned long code = len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (std::size_t k = 1; k < len; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0u) != 0x80u) {
        len = 0;
        break;
      }
      code = (code << 6) | (s[i + k] & 0x3Fu);
    }
    const bool shortest = (len == 2) || (len == 3 && code >= 0x800) || (len == 4 && code >= 0x10000);
    const bool allowed = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (len == 0 || !shortest || !allowed) {
      out += '?';
      ++i;
      continue;
    }
    // U+FFFE and U+FFFF are well-formed but no characters XML allows: one
    // '?' for the character, as for a control character.
    if (code == 0xFFFE || code == 0xFFFF) {
      out += '?';
      i += len;
      continue;
    }
    out.append(text, i, len);
    i += len;
  }
  return out;
}

std::string drawPicture(const SamModel& model, const Markers* markers, const WallNames* names,
                        const std::string& title) {
  return model.beamColumn ? drawBeamColumn(model, title) : drawContinuum(model, markers, names, title);
}
