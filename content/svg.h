// SVG helpers: small functions that write SVG elements as text, for pictures we draw in
// code. Numbers are written with up to two decimals; colours are SVG colour texts
// ("#3b82f6", "white", "none"). A picture is svg::doc(w, h, body) with body the elements
// concatenated back to front:
//   svg::doc(256, 256, svg::circle(128, 128, 100, "#ffd54a", "#a0702a", 6))
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/resources.h"

namespace dt::svg {

inline std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// fill/stroke attributes shared by the shapes; stroke_width 0 leaves the stroke out.
inline std::string paint(const std::string& fill, const std::string& stroke, double stroke_width,
                         const std::string& extra = {}) {
  std::string s = " fill=\"" + fill + "\"";
  if (stroke_width > 0 && !stroke.empty() && stroke != "none")
    s += " stroke=\"" + stroke + "\" stroke-width=\"" + num(stroke_width) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  if (!extra.empty()) s += " " + extra;
  return s;
}

// A registered picture of `svg_text` drawn at width x height pixels.
inline Picture picture(std::string svg_text, int width, int height) {
  Picture p;
  p.svg = std::move(svg_text);
  p.width = width;
  p.height = height;
  return p;
}

inline std::string doc(int width, int height, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\">" + body + "</svg>";
}

// Rectangle with corner radius `r` (0: sharp corners).
inline std::string rect(double x, double y, double w, double h, double r, const std::string& fill,
                        const std::string& stroke = "none", double stroke_width = 0,
                        const std::string& extra = {}) {
  return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
         num(h) + "\" rx=\"" + num(r) + "\"" + paint(fill, stroke, stroke_width, extra) + "/>";
}

inline std::string circle(double cx, double cy, double r, const std::string& fill,
                          const std::string& stroke = "none", double stroke_width = 0,
                          const std::string& extra = {}) {
  return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\"" +
         paint(fill, stroke, stroke_width, extra) + "/>";
}

inline std::string ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                           const std::string& stroke = "none", double stroke_width = 0,
                           const std::string& extra = {}) {
  return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" +
         num(ry) + "\"" + paint(fill, stroke, stroke_width, extra) + "/>";
}

// A path from SVG path data ("M 10 10 L 20 20 Z").
inline std::string path(const std::string& d, const std::string& fill,
                        const std::string& stroke = "none", double stroke_width = 0,
                        const std::string& extra = {}) {
  return "<path d=\"" + d + "\"" + paint(fill, stroke, stroke_width, extra) + "/>";
}

// A straight line.
inline std::string line(double x1, double y1, double x2, double y2, const std::string& stroke,
                        double stroke_width) {
  return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
         num(y2) + "\"" + paint("none", stroke, stroke_width) + "/>";
}

// A thick rounded stroke with an outline (a limb, a pipe): the outline colour drawn
// `outline` wider on each side, then the fill over it.
inline std::string outlined_line(double x1, double y1, double x2, double y2, double width,
                                 const std::string& fill, const std::string& outline_colour,
                                 double outline = 3) {
  return line(x1, y1, x2, y2, outline_colour, width + 2 * outline) + line(x1, y1, x2, y2, fill, width);
}

// Text drawn inside a picture (prefer Text widgets for anything that changes).
inline std::string text(double x, double y, double size, const std::string& fill,
                        const std::string& content, const std::string& extra = {}) {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) +
         "\" font-family=\"sans-serif\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"" +
         fill + "\"" + (extra.empty() ? "" : " " + extra) + ">" + content + "</text>";
}

// A linear gradient definition, used as fill="url(#id)". Stops are (offset 0..1, colour).
// (x1, y1) to (x2, y2) in 0..1 of the shape's box; the default runs top to bottom.
inline std::string linear_gradient(const std::string& id,
                                   std::initializer_list<std::pair<double, std::string>> stops,
                                   double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 1) {
  std::string s = "<defs><linearGradient id=\"" + id + "\" x1=\"" + num(x1) + "\" y1=\"" +
                  num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\">";
  for (const auto& [offset, colour] : stops)
    s += "<stop offset=\"" + num(offset) + "\" stop-color=\"" + colour + "\"/>";
  return s + "</linearGradient></defs>";
}

// A group with a transform ("rotate(30 128 128)", "translate(10 0)").
inline std::string group(const std::string& transform, const std::string& body,
                         const std::string& extra = {}) {
  return "<g transform=\"" + transform + "\"" + (extra.empty() ? "" : " " + extra) + ">" + body +
         "</g>";
}

}  // namespace dt::svg
