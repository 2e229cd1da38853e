#ifndef WALLSTUDY_CHARTPAGE_H
#define WALLSTUDY_CHARTPAGE_H

// What summary.svg is drawn with: the text of an SVG page, its escaping,
// its numbers and the fitting of its labels. The picture (SummaryPicture)
// uses nothing else of SVG, so that this layer can give way to a shared one
// by changing only this file and ChartPage.cpp.

#include <string>
#include <vector>

namespace chart {

/// text with &, <, > and " as entities.
std::string escape(const std::string& text);

/// A value as a tick label: few digits, no trailing zeros ("0.25", "-586.3", "1.2e+04").
std::string number(double v);

/// The width of text in a sans-serif font of size font: a generous guess
/// (every glyph as wide as the widest of its class), so that text measured
/// to fit does fit.
double textWidth(const std::string& text, double font);

/// Text broken into lines that fit width, the largest font from font down
/// to minFont that does it in maxLines lines; at minFont words are broken
/// where they must.
struct Fitted {
  std::vector<std::string> lines;
  double font = 0.0;
};
Fitted fit(const std::string& text, double width, double font, double minFont, std::size_t maxLines);

class Page {
 public:
  Page(double width, double height);
  /// anchor: "start", "middle", "end". Fitted lines are drawn downwards from y.
  void text(double x, double y, const std::string& text, double font, const char* anchor = "start",
            const std::string& cls = "", double lineGap = 1.2);
  void lines(double x, double y, const Fitted& fitted, const char* anchor, const std::string& cls);
  void rect(double x, double y, double w, double h, const std::string& stroke, const std::string& fill);
  void line(double x1, double y1, double x2, double y2, const std::string& stroke);
  /// A dot with its tooltip.
  void dot(double x, double y, double r, const std::string& fill, const std::string& cls, const std::string& title);
  void openGroup(const std::string& cls, const std::vector<std::pair<std::string, std::string>>& data);
  void closeGroup();
  std::string finish();  // the whole document

 private:
  double width_, height_;
  std::string body_;
};

}  // namespace chart

#endif
