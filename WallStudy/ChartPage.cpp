#include "ChartPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chart {

std::string escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters are no XML 1.0.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? '?' : c;
    }
  }
  return out;
}

std::string number(double v) {
  if (v == 0.0) return "0";
  char text[32];
  const double a = std::fabs(v);
  if (a >= 1e-3 && a < 1e5)
    std::snprintf(text, sizeof text, "%.4g", v);
  else
    std::snprintf(text, sizeof text, "%.3g", v);
  return text;
}

namespace {

std::string fmt(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  std::string s = text;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

// Greedy lines of words within width; "" when a word alone is wider.
bool wrap(const std::string& text, double width, double font, std::vector<std::string>& out) {
  out.clear();
  std::string line, word;
  std::size_t i = 0;
  while (i <= text.size()) {
    const std::size_t space = std::min(text.find(' ', i), text.size());
    word = text.substr(i, space - i);
    i = space + 1;
    if (word.empty()) continue;
    if (textWidth(word, font) > width) return false;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (textWidth(joined, font) <= width) {
      line = joined;
    } else {
      out.push_back(line);
      line = word;
    }
  }
  if (!line.empty() || out.empty()) out.push_back(line);
  return true;
}

}  // namespace

double textWidth(const std::string& text, double font) {
  double em = 0.0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte of UTF-8
    if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == '|' || c == '!' || c == '\'' || c == 'i' ||
        c == 'l' || c == 'j' || c == '[' || c == ']' || c == '(' || c == ')' || c == 'I' || c == 'f' || c == 't')
      em += 0.36;
    else if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == '@' || c == '%')
      em += 0.95;
    else if (c >= 'A' && c <= 'Z')
      em += 0.74;
    else
      em += 0.6;
  }
  return em * font;
}

Fitted fit(const std::string& text, double width, double font, double minFont, std::size_t maxLines) {
  Fitted f;
  for (double size = font; size >= minFont - 1e-9; size -= 0.5) {
    if (wrap(text, width, size, f.lines) && f.lines.size() <= maxLines) {
      f.font = size;
      return f;
    }
  }
  // At the smallest font, broken where it must: characters to a line.
  f.font = minFont;
  f.lines.clear();
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    const std::string ch = text.substr(i, n);
    i += n - 1;
    if (!line.empty() && textWidth(line + ch, minFont) > width) {
      f.lines.push_back(line);
      line.clear();
    }
    line += ch;
  }
  if (!line.empty()) f.lines.push_back(line);
  return f;
}

Page::Page(double width, double height) : width_(width), height_(height) {}

void Page::text(double x, double y, const std::string& text, double font, const char* anchor, const std::string& cls,
                double) {
  body_ += "<text x=\"" + fmt(x) + "\" y=\"" + fmt(y) + "\" font-size=\"" + fmt(font) + "\"";
  if (std::string(anchor) != "start") body_ += std::string(" text-anchor=\"") + anchor + "\"";
  if (!cls.empty()) body_ += " class=\"" + escape(cls) + "\"";
  body_ += ">" + escape(text) + "</text>\n";
}

void Page::lines(double x, double y, const Fitted& fitted, const char* anchor, const std::string& cls) {
  for (std::size_t i = 0; i < fitted.lines.size(); ++i)
    text(x, y + static_cast<double>(i) * fitted.font * 1.2, fitted.lines[i], fitted.font, anchor, cls);
}

void Page::rect(double x, double y, double w, double h, const std::string& stroke, const std::string& fill) {
  body_ += "<rect x=\"" + fmt(x) + "\" y=\"" + fmt(y) + "\" width=\"" + fmt(w) + "\" height=\"" + fmt(h) +
           "\" fill=\"" + fill + "\" stroke=\"" + stroke + "\"/>\n";
}

void Page::line(double x1, double y1, double x2, double y2, const std::string& stroke) {
  body_ += "<line x1=\"" + fmt(x1) + "\" y1=\"" + fmt(y1) + "\" x2=\"" + fmt(x2) + "\" y2=\"" + fmt(y2) +
           "\" stroke=\"" + stroke + "\"/>\n";
}

void Page::dot(double x, double y, double r, const std::string& fill, const std::string& cls,
               const std::string& title) {
  body_ += "<circle class=\"" + escape(cls) + "\" cx=\"" + fmt(x) + "\" cy=\"" + fmt(y) + "\" r=\"" + fmt(r) +
           "\" fill=\"" + fill + "\"><title>" + escape(title) + "</title></circle>\n";
}

void Page::openGroup(const std::string& cls, const std::vector<std::pair<std::string, std::string>>& data) {
  body_ += "<g class=\"" + escape(cls) + "\"";
  for (const auto& d : data) body_ += " data-" + d.first + "=\"" + escape(d.second) + "\"";
  body_ += ">\n";
}

void Page::closeGroup() { body_ += "</g>\n"; }

std::string Page::finish() {
  const std::string w = fmt(width_), h = fmt(height_);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
         "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"sans-serif\">\n<rect width=\"" + w +
         "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n" + body_ + "</svg>\n";
}

}  // namespace chart
