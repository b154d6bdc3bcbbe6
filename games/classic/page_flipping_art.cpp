// Pictures and sounds of page flipping: the desk, the open book at rest and at five
// stages of its right-hand page turning over to the left, the drag hint and the rustle of
// a counted page.
//
// The book is seen from above, upright for its reader. The turning page is hinged on the
// spine; at angle a (0: lying on the right, 180: lying on the left) its free edge stands
// at spine + 220 cos a, raised towards the top of the picture by its height in the air,
// and from a = 90 on the reader sees its back.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

constexpr int kW = 512, kH = 384;
constexpr int kMargin = 70;  // room above the book for a page in the air
constexpr double kSpine = 256, kTop = 44, kBottom = 344, kPageW = 212;
constexpr double kPi = 3.14159265358979;
// Angle of the turning page in each stage (stage 0 has none).
constexpr double kStageAngle[6] = {0, 20, 55, 90, 125, 162};

std::string desk() {
  // Warm wooden planks with a soft grain.
  std::string b = svg::rect(0, 0, 512, 512, 0, "#b9824f");
  for (int i = 0; i < 4; ++i) {
    double y = i * 128;
    b += svg::rect(0, y + 2, 512, 124, 0, i % 2 ? "#c38d58" : "#bb8550");
    for (int k = 0; k < 3; ++k)
      b += svg::path("M 0 " + svg::num(y + 30 + k * 34) + " C 140 " + svg::num(y + 18 + k * 34) + " 300 " +
                         svg::num(y + 46 + k * 34) + " 512 " + svg::num(y + 28 + k * 34),
                     "none", "#a06d3e", 3, "stroke-opacity=\"0.45\"");
    b += svg::rect(0, y + 124, 512, 4, 0, "#8a5a30");
  }
  b += svg::ellipse(380, 90, 22, 10, "#8a5a30", "none", 0, "fill-opacity=\"0.5\"");
  return svg::doc(512, 512, b);
}

// Grey lines of text on a page whose left edge is x0, `w` wide.
std::string text_lines(double x0, double w) {
  std::string b;
  for (int i = 0; i < 9; ++i) {
    double y = kTop + 36 + i * 28;
    double len = (i == 8 ? 0.55 : (i % 3 == 2 ? 0.8 : 1.0)) * (w - 44);
    b += svg::rect(x0 + 22, y, len, 7, 3.5, "#b9b2a4");
  }
  return b;
}

// The book under any turning page: cover, page block edges, both open pages, spine shade.
std::string open_book() {
  std::string b;
  b += svg::rect(18, 30, 476, 334, 22, "#000000", "none", 0, "fill-opacity=\"0.25\"");  // shadow
  b += svg::rect(14, 22, 484, 334, 20, "#7a3b2e", "#4e2219", 5);                       // cover
  b += svg::rect(34, kTop - 6, kPageW + 10, kBottom - kTop + 14, 8, "#e4dccb");         // page block
  b += svg::rect(kSpine - 4, kTop - 6, kPageW + 10, kBottom - kTop + 14, 8, "#e4dccb");
  b += svg::rect(kSpine - kPageW, kTop, kPageW, kBottom - kTop, 6, "#fbf7ee", "#d9d0bd", 2);
  b += svg::rect(kSpine, kTop, kPageW, kBottom - kTop, 6, "#fbf7ee", "#d9d0bd", 2);
  b += text_lines(kSpine - kPageW, kPageW) + text_lines(kSpine, kPageW);
  b += svg::rect(kSpine - 14, kTop, 28, kBottom - kTop, 0, "#6b5a45", "none", 0, "fill-opacity=\"0.18\"");
  b += svg::rect(kSpine - 2, kTop, 4, kBottom - kTop, 0, "#8b7a63");
  b += svg::rect(kSpine + 140, kTop - 18, 20, 40, 0, "#d6453a");  // ribbon bookmark
  return b;
}

// The page turned to angle `a` degrees about the spine. A page in the air bends: its free
// end lags behind the part at the spine. Its height above the book shows as a shift
// towards the top of the picture (the reader looks at the book from its lower side).
std::string turning_page(double a) {
  constexpr int kSteps = 14;
  constexpr double kRise = 0.32;  // picture pixels up per pixel of height
  double lag = 44 * std::sin(a * kPi / 180);
  double xs[kSteps + 1], zs[kSteps + 1];
  xs[0] = kSpine;
  zs[0] = 0;
  for (int k = 1; k <= kSteps; ++k) {
    double u = (k - 0.5) / kSteps;
    double t = (a - lag * std::pow(u, 1.5)) * kPi / 180;
    xs[k] = xs[k - 1] + kPageW / kSteps * std::cos(t);
    zs[k] = zs[k - 1] + kPageW / kSteps * std::sin(t);
  }
  // The raised part of the page is nearer the reader, so a little longer.
  auto top = [&](int k) { return kTop - kRise * zs[k] - 0.06 * zs[k]; };
  auto bottom = [&](int k) { return kBottom - kRise * zs[k] + 0.03 * zs[k]; };
  std::string d = "M " + svg::num(xs[0]) + " " + svg::num(top(0));
  for (int k = 1; k <= kSteps; ++k) d += " L " + svg::num(xs[k]) + " " + svg::num(top(k));
  for (int k = kSteps; k >= 0; --k) d += " L " + svg::num(xs[k]) + " " + svg::num(bottom(k));
  d += " Z";
  bool back = a > 90;
  std::string b;
  // Shadow the lifted page casts on the pages below, on the side it leans over.
  double sx = kSpine + (xs[kSteps] - kSpine) * 0.9;
  b += svg::path("M " + svg::num(kSpine) + " " + svg::num(kTop) + " L " + svg::num(sx) + " " + svg::num(kTop + 10) +
                     " L " + svg::num(sx) + " " + svg::num(kBottom) + " L " + svg::num(kSpine) + " " +
                     svg::num(kBottom) + " Z",
                 "#3a2a1a", "none", 0, "fill-opacity=\"" + svg::num(0.08 + 0.14 * std::sin(a * kPi / 180)) + "\"");
  // Shaded darker towards the spine, lighter where the page catches the light.
  bool right = xs[kSteps] >= kSpine;
  b += svg::linear_gradient("leaf", {{0, back ? "#d9cfb9" : "#efe8d8"}, {1, back ? "#f3ecdc" : "#fffdf7"}},
                            right ? 0 : 1, 0, right ? 1 : 0, 0);
  b += svg::path(d, "url(#leaf)", "#bfb39a", 2.5);
  // The bright free edge of the page.
  b += svg::path("M " + svg::num(xs[kSteps]) + " " + svg::num(top(kSteps)) + " L " + svg::num(xs[kSteps]) + " " +
                     svg::num(bottom(kSteps)),
                 "none", "#ffffff", 3, "stroke-opacity=\"0.8\"");
  return b;
}

std::string book(int stage) {
  std::string b = open_book();
  if (stage > 0) {
    // The turned page leaves the page beneath it showing on the right.
    b += turning_page(kStageAngle[stage]);
  }
  return svg::doc(kW, kH + kMargin, svg::group("translate(0 " + std::to_string(kMargin) + ")", b));
}

std::string drag_hint() {
  // A soft white arrow pointing to the reader's left with a fingertip at its tail.
  std::string b = svg::path("M 40 64 L 100 24 L 100 48 L 210 48 L 210 80 L 100 80 L 100 104 Z", "#ffffff",
                            "#7a5230", 4, "fill-opacity=\"0.85\"");
  b += svg::circle(226, 64, 18, "#f2c9a0", "#7a5230", 4);
  return svg::doc(256, 128, b);
}

AudioClip page_turn() {
  // Paper flutter (three quick noise brushes, the last one longest) and a small bell.
  return synth::make({
      Tone{.length = 0.05f, .freq = 1, .volume = 0.35f, .wave = Wave::noise, .attack = 0.01f, .release = 0.03f},
      Tone{.start = 0.05f, .length = 0.06f, .freq = 1, .volume = 0.45f, .wave = Wave::noise, .attack = 0.01f,
           .release = 0.04f},
      Tone{.start = 0.11f, .length = 0.14f, .freq = 1, .volume = 0.55f, .wave = Wave::noise, .attack = 0.02f,
           .release = 0.1f},
      Tone{.start = 0.12f, .length = 0.3f, .freq = 1568, .volume = 0.35f, .attack = 0.003f, .release = 0.25f},
      Tone{.start = 0.12f, .length = 0.3f, .freq = 2349, .volume = 0.18f, .attack = 0.003f, .release = 0.25f},
  });
}

}  // namespace

DT_REGISTER(for (int i = 0; i < 6; ++i) resources::register_picture(
    "texture/book" + std::to_string(i), [i] { return svg::picture(book(i), kW, kH + kMargin); }));
DT_REGISTER(resources::register_picture("texture/15_desk", [] { return svg::picture(desk(), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/15_hint", [] { return svg::picture(drag_hint(), 256, 128); }));
DT_REGISTER(resources::register_clip("wav/15_page", page_turn));

}  // namespace dt
