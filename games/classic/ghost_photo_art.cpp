// Pictures of the ghost photo game: the bird with its two wing pictures, the ghost and
// the night scene in three layers (sky, gravestones, fence). The bird and the ghost face
// the picture's right.
#include <string>

#include "content/svg.h"
#include "engine/resources.h"

namespace dt {
namespace {

std::string bird(bool wings_up) {
  // A round little night bird in flight: the near wing up or down, the far wing behind.
  std::string b;
  if (wings_up) {
    b += svg::path("M 110 92 C 90 40 110 12 150 6 C 150 40 146 70 136 96 Z", "#5b6f9a", "#27324d", 4);
  } else {
    b += svg::path("M 110 104 C 96 150 112 178 148 186 C 150 150 146 122 136 102 Z", "#5b6f9a", "#27324d", 4);
  }
  // Tail feathers, body, belly.
  b += svg::path("M 62 96 L 14 80 L 24 100 L 10 118 L 64 110 Z", "#46577e", "#27324d", 4);
  b += svg::ellipse(120, 100, 62, 44, "#7b91c4", "#27324d", 5);
  b += svg::ellipse(130, 116, 40, 24, "#d9e1f2");
  // Head, eye with a shine, beak.
  b += svg::circle(178, 80, 32, "#7b91c4", "#27324d", 5);
  b += svg::circle(186, 74, 11, "#ffffff", "#27324d", 2);
  b += svg::circle(189, 74, 6, "#111827");
  b += svg::circle(191, 71, 2, "#ffffff");
  b += svg::path("M 206 84 L 240 92 L 206 100 Z", "#f5b342", "#9a6214", 3);
  // The near wing, over the body.
  if (wings_up) {
    b += svg::path("M 98 96 C 72 40 94 8 138 0 C 140 36 138 70 126 100 Z", "#9fb3e0", "#27324d", 5);
    b += svg::path("M 108 80 C 104 56 112 36 126 24", "none", "#27324d", 3);
  } else {
    b += svg::path("M 98 104 C 80 156 100 184 140 192 C 142 156 138 126 126 100 Z", "#9fb3e0", "#27324d", 5);
    b += svg::path("M 108 120 C 106 144 114 162 126 172", "none", "#27324d", 3);
  }
  return svg::doc(256, 192, b);
}

std::string ghost() {
  // A pale sheet ghost with a soft blue glow, drifting right with its tail behind.
  std::string b;
  b += svg::ellipse(140, 140, 120, 136, "#bfe3ff", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::path(
      "M 150 22 C 208 22 236 70 232 130 C 228 190 206 232 176 262 C 164 250 152 262 140 250 "
      "C 126 266 112 250 96 262 C 84 244 64 250 24 270 C 50 234 60 200 66 150 C 70 76 96 22 150 22 Z",
      "#f4f8ff", "#8aa4c8", 5, "fill-opacity=\"0.93\"");
  // Arms waving forward.
  b += svg::path("M 212 150 C 236 146 250 134 254 120", "none", "#8aa4c8", 6);
  b += svg::path("M 84 160 C 66 168 50 166 40 156", "none", "#8aa4c8", 6);
  // Face: big eyes looking ahead, a round "oo" mouth and blushes.
  b += svg::ellipse(164, 104, 13, 19, "#1f2937");
  b += svg::ellipse(206, 104, 12, 18, "#1f2937");
  b += svg::circle(168, 97, 4, "#ffffff") + svg::circle(209, 97, 4, "#ffffff");
  b += svg::ellipse(186, 150, 12, 16, "#1f2937");
  b += svg::ellipse(148, 134, 12, 7, "#ffb4c8", "none", 0, "fill-opacity=\"0.7\"");
  b += svg::ellipse(222, 134, 10, 6, "#ffb4c8", "none", 0, "fill-opacity=\"0.7\"");
  return svg::doc(256, 288, b);
}

std::string night() {
  // Deep blue sky, a big moon, stars, hills and a crooked house on the hill.
  std::string b = svg::linear_gradient("sky", {{0, "#070b24"}, {0.55, "#1b2a5c"}, {1, "#34457a"}});
  b += svg::rect(0, 0, 500, 440, 0, "url(#sky)");
  const int stars[][3] = {{30, 40, 2}, {80, 90, 1}, {140, 30, 2}, {210, 70, 1}, {260, 24, 2}, {330, 60, 1},
                          {400, 30, 2}, {460, 80, 1}, {60, 160, 1}, {300, 140, 1}, {440, 170, 2}, {180, 130, 1},
                          {240, 190, 1}, {120, 210, 1}, {480, 230, 1}, {20, 250, 1}};
  for (auto& s : stars) b += svg::circle(s[0], s[1], s[2], "#fff7d6");
  // The moon hangs low over the hills, below the row where the captions read (cream on
  // its cream disc would vanish).
  b += svg::circle(380, 185, 62, "#fff3c4", "none", 0, "fill-opacity=\"0.18\"");
  b += svg::circle(380, 185, 46, "#fff1b8", "#e8d48a", 3);
  b += svg::circle(364, 173, 8, "#eadc9a") + svg::circle(396, 201, 6, "#eadc9a") + svg::circle(392, 167, 4, "#eadc9a");
  // Far and near hills.
  b += svg::path("M 0 300 C 80 250 160 260 230 290 C 300 250 400 240 500 280 L 500 440 L 0 440 Z", "#1d2a4f");
  b += svg::path("M 0 330 C 90 300 200 310 300 330 C 380 315 450 310 500 320 L 500 440 L 0 440 Z", "#141d3a");
  // The house on the far hill with one lit window.
  b += svg::path("M 70 272 L 70 232 L 92 212 L 114 232 L 114 276 Z", "#0e1530");
  b += svg::rect(100, 200, 8, 22, 0, "#0e1530");
  b += svg::rect(84, 240, 12, 14, 2, "#ffd86b");
  // A bare tree on the right.
  b += svg::path("M 448 320 L 452 250 L 436 222 M 452 258 L 474 232 M 450 240 L 456 210", "none", "#0e1530", 6);
  return svg::doc(500, 440, b);
}

std::string graves() {
  // A row of gravestones and crosses on dark grass, seen in the middle distance.
  std::string b = svg::path("M 0 70 C 120 56 260 74 400 64 C 540 56 680 72 800 62 L 800 208 L 0 208 Z", "#1a2a2a");
  const double xs[] = {60, 170, 300, 430, 560, 690};
  for (int i = 0; i < 6; ++i) {
    double x = xs[i], top = 30 + (i % 3) * 8;
    if (i % 3 == 1) {
      b += svg::rect(x - 6, top, 12, 70, 2, "#4b5563", "#1f2937", 3);
      b += svg::rect(x - 24, top + 16, 48, 12, 2, "#4b5563", "#1f2937", 3);
    } else {
      b += svg::path("M " + svg::num(x - 30) + " 110 L " + svg::num(x - 30) + " " + svg::num(top + 28) +
                         " C " + svg::num(x - 30) + " " + svg::num(top - 8) + " " + svg::num(x + 30) + " " +
                         svg::num(top - 8) + " " + svg::num(x + 30) + " " + svg::num(top + 28) + " L " +
                         svg::num(x + 30) + " 110 Z",
                     "#6b7280", "#1f2937", 4);
      b += svg::line(x - 14, top + 30, x + 14, top + 30, "#374151", 4);
      b += svg::line(x - 14, top + 44, x + 8, top + 44, "#374151", 4);
    }
  }
  b += svg::path("M 0 100 C 200 90 400 110 800 96 L 800 208 L 0 208 Z", "#122020");
  return svg::doc(800, 208, b);
}

std::string fence() {
  // An old picket fence in front, dark against the grass.
  std::string b = svg::path("M 0 60 C 120 50 300 66 480 54 L 480 110 L 0 110 Z", "#0b1414");
  b += svg::rect(0, 44, 480, 8, 2, "#2b2f3f");
  b += svg::rect(0, 70, 480, 8, 2, "#2b2f3f");
  for (int i = 0; i < 16; ++i) {
    double x = 8 + i * 30, lean = (i % 4 == 2) ? 4 : 0;
    b += svg::path("M " + svg::num(x) + " 110 L " + svg::num(x + lean) + " 30 L " + svg::num(x + 8 + lean) +
                       " 18 L " + svg::num(x + 16 + lean) + " 30 L " + svg::num(x + 16) + " 110 Z",
                   "#2b2f3f", "#11131b", 2);
  }
  return svg::doc(480, 110, b);
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/bird0", [] { return svg::picture(bird(true), 256, 192); }));
DT_REGISTER(resources::register_picture("texture/bird1", [] { return svg::picture(bird(false), 256, 192); }));
DT_REGISTER(resources::register_picture("texture/7_ghost", [] { return svg::picture(ghost(), 256, 288); }));
DT_REGISTER(resources::register_picture("texture/7_night", [] { return svg::picture(night(), 500, 440); }));
DT_REGISTER(resources::register_picture("texture/7_graves", [] { return svg::picture(graves(), 800, 208); }));
DT_REGISTER(resources::register_picture("texture/7_fence", [] { return svg::picture(fence(), 480, 110); }));

}  // namespace dt
