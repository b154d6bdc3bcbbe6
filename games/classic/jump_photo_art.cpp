// Pictures of the jump photo game: five cheerful figures jumping with their arms up (feet
// at the bottom edge of the picture) and the park they jump in, seen as one flat picture
// with its ground line where the figures stand.
#include <string>

#include "content/svg.h"
#include "engine/resources.h"

namespace dt {
namespace {

struct Look {
  const char* skin;
  const char* hair;
  const char* top;
  const char* legs;
  const char* shoes;
  int hair_style;  // 0 short, 1 pigtails, 2 cap, 3 hood, 4 curly with glasses
};

constexpr Look kLooks[5] = {
    {"#f2c7a0", "#6b3f1d", "#3b82f6", "#1f3b73", "#2b2b2b", 0},
    {"#f6d2b4", "#2b1a10", "#ef4444", "#f6d2b4", "#7a2b2b", 1},
    {"#c98f63", "#1b1b1b", "#22c55e", "#374151", "#f5f5f5", 2},
    {"#f2c7a0", "#d9a441", "#facc15", "#2563eb", "#b91c1c", 3},
    {"#8d5a3b", "#1b1b1b", "#a855f7", "#4b5563", "#111827", 4},
};

std::string figure(const Look& k) {
  // 144 x 204, feet on the bottom edge, arms thrown up.
  std::string b;
  const char* line = "#2a1e18";
  // Arms up, hands open.
  b += svg::path("M 52 92 C 40 70 30 50 24 26", "none", k.top, 16);
  b += svg::path("M 92 92 C 104 70 114 50 120 26", "none", k.top, 16);
  b += svg::circle(22, 20, 10, k.skin, line, 3) + svg::circle(122, 20, 10, k.skin, line, 3);
  // Legs kicked a little apart, shoes.
  if (k.hair_style == 1) {
    b += svg::path("M 60 150 L 52 190 M 84 150 L 92 190", "none", k.legs, 12);
  } else {
    b += svg::path("M 62 144 L 50 188 M 82 144 L 94 188", "none", k.legs, 16);
  }
  b += svg::ellipse(46, 194, 16, 9, k.shoes, line, 3) + svg::ellipse(98, 194, 16, 9, k.shoes, line, 3);
  // Body: a dress for the pigtailed girl, a shirt otherwise.
  if (k.hair_style == 1)
    b += svg::path("M 56 86 L 88 86 L 108 156 L 36 156 Z", k.top, line, 4);
  else
    b += svg::rect(48, 84, 48, 66, 16, k.top, line, 4);
  if (k.hair_style == 3) b += svg::line(72, 90, 72, 146, "#a16207", 3);  // raincoat zip
  // Head.
  b += svg::circle(72, 58, 30, k.skin, line, 4);
  switch (k.hair_style) {
    case 0:
      b += svg::path("M 42 56 C 40 26 104 24 102 56 C 94 40 58 38 42 56 Z", k.hair, line, 3);
      break;
    case 1:
      b += svg::path("M 42 58 C 38 22 106 22 102 58 C 92 38 52 38 42 58 Z", k.hair, line, 3);
      b += svg::circle(36, 46, 11, k.hair, line, 3) + svg::circle(108, 46, 11, k.hair, line, 3);
      b += svg::circle(36, 46, 4, "#f472b6") + svg::circle(108, 46, 4, "#f472b6");
      break;
    case 2:
      b += svg::path("M 42 50 C 44 22 100 22 102 50 Z", "#ef4444", line, 3);
      b += svg::path("M 96 46 L 124 50 L 100 54 Z", "#ef4444", line, 3);
      break;
    case 3:
      b += svg::path("M 38 64 C 30 20 114 20 106 64 C 100 44 44 44 38 64 Z", k.top, line, 3);
      break;
    default:
      for (int i = 0; i < 6; ++i) b += svg::circle(46 + i * 10.4, 34 + (i % 2) * 4, 10, k.hair);
      b += svg::circle(60, 60, 9, "none", line, 3) + svg::circle(84, 60, 9, "none", line, 3);
      b += svg::line(69, 60, 75, 60, line, 3);
      break;
  }
  // A big happy face.
  b += svg::circle(61, 60, 3.5, line) + svg::circle(83, 60, 3.5, line);
  b += svg::path("M 60 70 Q 72 86 84 70 Z", "#ffffff", line, 3);
  b += svg::ellipse(54, 72, 5, 3, "#f87171", "none", 0, "fill-opacity=\"0.6\"");
  b += svg::ellipse(90, 72, 5, 3, "#f87171", "none", 0, "fill-opacity=\"0.6\"");
  return svg::doc(144, 204, b);
}

std::string park() {
  // Blue sky with a sun and clouds, a line of trees on far hills, and the lawn the
  // figures stand on (its top edge at y 280 of 440, the ground line).
  std::string b = svg::linear_gradient("sky", {{0, "#7cc4f4"}, {1, "#d6efff"}});
  b += svg::rect(0, 0, 520, 290, 0, "url(#sky)");
  b += svg::circle(430, 60, 34, "#ffe27a", "#f5c542", 4);
  auto cloud = [](double x, double y, double s) {
    return svg::ellipse(x, y, 34 * s, 14 * s, "#ffffff") + svg::circle(x - 12 * s, y - 8 * s, 14 * s, "#ffffff") +
           svg::circle(x + 10 * s, y - 12 * s, 17 * s, "#ffffff");
  };
  b += cloud(90, 60, 1.2) + cloud(250, 100, 0.9) + cloud(360, 150, 0.7);
  b += svg::path("M 0 240 C 100 200 200 214 300 236 C 380 210 460 206 520 228 L 520 290 L 0 290 Z", "#9bd08a");
  for (int i = 0; i < 9; ++i) {
    double x = 20 + i * 60 + (i % 2) * 14, y = 236 - (i % 3) * 8;
    b += svg::rect(x - 3, y, 6, 26, 2, "#7a5230");
    b += svg::circle(x, y - 6, 18 + (i % 3) * 3, i % 2 ? "#4d9a4a" : "#5fae55");
  }
  b += svg::rect(0, 278, 520, 162, 0, "#6cc062");
  b += svg::rect(0, 276, 520, 8, 0, "#58a84f");
  for (int i = 0; i < 26; ++i) {
    double x = 10 + i * 20, y = 310 + (i * 37 % 110);
    b += svg::path("M " + svg::num(x) + " " + svg::num(y) + " l 4 -10 l 4 10", "none", "#4f9a46", 3);
  }
  b += svg::circle(60, 380, 5, "#ffffff") + svg::circle(62, 378, 2, "#facc15");
  b += svg::circle(460, 340, 5, "#ffffff") + svg::circle(462, 338, 2, "#facc15");
  b += svg::circle(300, 410, 5, "#f9a8d4") + svg::circle(302, 408, 2, "#facc15");
  return svg::doc(520, 440, b);
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/13_figure0", [] { return svg::picture(figure(kLooks[0]), 144, 204); }));
DT_REGISTER(resources::register_picture("texture/13_figure1", [] { return svg::picture(figure(kLooks[1]), 144, 204); }));
DT_REGISTER(resources::register_picture("texture/13_figure2", [] { return svg::picture(figure(kLooks[2]), 144, 204); }));
DT_REGISTER(resources::register_picture("texture/13_figure3", [] { return svg::picture(figure(kLooks[3]), 144, 204); }));
DT_REGISTER(resources::register_picture("texture/13_figure4", [] { return svg::picture(figure(kLooks[4]), 144, 204); }));
DT_REGISTER(resources::register_picture("texture/13_park", [] { return svg::picture(park(), 520, 440); }));

}  // namespace dt
