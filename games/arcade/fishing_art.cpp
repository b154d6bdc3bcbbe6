// Pictures of the fishing game ("26"): the pond seen from its bank, the rods (light, so
// that each rod's colour tints them), reel, float and hook, six fish hanging by the mouth,
// and the rod buttons. Its sounds are the arcade games' shared ones.
#include <string>
#include <tuple>

#include "content/svg.h"
#include "engine/resources.h"

namespace dt {
namespace {

std::string sky() {
  std::string b = svg::linear_gradient("sky", {{0, "#7cc4f0"}, {1, "#d4eefa"}});
  b += svg::rect(0, 0, 512, 330, 0, "url(#sky)");
  for (auto [x, y, s] : {std::tuple{80, 60, 1.0}, {330, 40, 0.8}, {450, 110, 0.6}})
    b += svg::group("translate(" + svg::num(x) + " " + svg::num(y) + ") scale(" + svg::num(s) + ")",
                    svg::ellipse(0, 0, 44, 18, "#ffffff") + svg::ellipse(28, -10, 30, 18, "#ffffff") +
                        svg::ellipse(-26, -6, 24, 14, "#ffffff"));
  // The far shore with trees.
  b += svg::path("M 0 250 C 90 230 160 240 256 236 C 360 232 430 226 512 240 L 512 330 L 0 330 Z", "#6fae5a");
  for (int i = 0; i < 9; ++i) b += svg::circle(24 + i * 60, 236 - (i % 3) * 6, 20 + (i % 2) * 6, "#4f8f45");
  return svg::doc(512, 330, b);
}

std::string pond() {
  std::string b = svg::linear_gradient("deep", {{0, "#3f9fcf"}, {1, "#1d5f8c"}});
  b += svg::rect(0, 0, 512, 104, 0, "url(#deep)");
  for (int i = 0; i < 8; ++i)
    b += svg::path("M " + svg::num(20 + i * 64) + " " + svg::num(18 + (i % 3) * 26) + " q 12 -6 24 0",
                   "none", "#9ad3ef", 3, "stroke-opacity=\"0.6\"");
  return svg::doc(512, 104, b);
}

std::string water_face() {
  // The near water: a bright surface line with small waves; the Material alpha lets what
  // is under it show through.
  std::string b = svg::rect(0, 6, 512, 104, 0, "#2a7fb8");
  b += svg::path("M 0 8 q 16 -8 32 0 t 32 0 t 32 0 t 32 0 t 32 0 t 32 0 t 32 0 t 32 0 t 32 0 t 32 0 t 32 0 t 32 0 "
                 "t 32 0 t 32 0 t 32 0 t 32 0",
                 "none", "#e6f6ff", 4);
  return svg::doc(512, 112, b);
}

std::string bank() {
  std::string b = svg::rect(0, 20, 512, 80, 0, "#7a5232");
  b += svg::path("M 0 28 C 60 8 120 30 180 14 C 250 0 320 26 390 12 C 440 4 480 18 512 12 L 512 40 L 0 40 Z",
                 "#5fb04a", "#3f8a31", 3);
  for (int i = 0; i < 24; ++i)
    b += svg::path("M " + svg::num(8 + i * 21) + " 30 l 4 -16 l 4 16", "#4f9f3c");
  for (int i = 0; i < 6; ++i) b += svg::ellipse(40 + i * 86, 70 + (i % 2) * 12, 14, 8, "#6b4528");
  return svg::doc(512, 100, b);
}

std::string rod() {
  // A long tapering pole with thread wraps; white, so the Material colour gives its colour.
  std::string b = svg::rect(3, 0, 10, 256, 5, "#ffffff", "#9a9a9a", 2);
  for (int y = 20; y < 256; y += 56) b += svg::rect(2, y, 12, 6, 2, "#5a5a5a");
  return svg::doc(16, 256, b);
}

std::string reel() {
  return svg::doc(64, 64, svg::circle(32, 32, 26, "#d0d4d8", "#4a4f55", 5) + svg::circle(32, 32, 10, "#4a4f55") +
                              svg::line(32, 32, 52, 16, "#4a4f55", 6));
}

std::string float_picture() {
  return svg::doc(48, 72, svg::line(24, 0, 24, 72, "#dddddd", 3) +
                              svg::path("M 24 8 C 44 20 44 36 24 36 C 4 36 4 20 24 8 Z", "#e53935", "#7f1d1d", 3) +
                              svg::path("M 4 36 C 4 56 44 56 44 36 Z", "#ffffff", "#7f1d1d", 3));
}

std::string hook() {
  return svg::doc(32, 40, svg::path("M 16 0 L 16 26 C 16 38 4 38 4 28 L 8 24", "none", "#8a8f96", 4));
}

struct FishLook {
  const char* body;
  const char* belly;
  const char* fin;
  const char* stripe;  // "none": no stripes
  double width;        // body half width, of 60
};

std::string fish(const FishLook& f) {
  // A fish hanging head up from the hook: mouth at the top centre, tail at the bottom.
  const double w = f.width;
  std::string b;
  b += svg::path("M 65 178 L 36 214 L 65 204 L 94 214 Z", f.fin, "#2b2b2b", 3);  // tail
  b += svg::path("M " + svg::num(65 - w) + " 96 L " + svg::num(65 - w - 18) + " 120 L " + svg::num(65 - w + 6) +
                     " 126 Z M " + svg::num(65 + w) + " 96 L " + svg::num(65 + w + 18) + " 120 L " +
                     svg::num(65 + w - 6) + " 126 Z",
                 f.fin, "#2b2b2b", 3);  // side fins
  b += svg::path("M 65 6 C " + svg::num(65 + w * 1.5) + " 30 " + svg::num(65 + w * 1.3) + " 150 65 184 C " +
                     svg::num(65 - w * 1.3) + " 150 " + svg::num(65 - w * 1.5) + " 30 65 6 Z",
                 f.body, "#2b2b2b", 4);
  b += svg::path("M 65 40 C " + svg::num(65 + w * 0.6) + " 70 " + svg::num(65 + w * 0.6) + " 140 65 170 C " +
                     svg::num(65 - w * 0.3) + " 140 " + svg::num(65 - w * 0.3) + " 70 65 40 Z",
                 f.belly, "none", 0, "fill-opacity=\"0.8\"");
  if (std::string(f.stripe) != "none")
    for (int i = 0; i < 3; ++i)
      b += svg::path("M " + svg::num(65 - w * 0.9) + " " + svg::num(74 + i * 30) + " Q 65 " + svg::num(84 + i * 30) +
                         " " + svg::num(65 + w * 0.9) + " " + svg::num(74 + i * 30),
                     "none", f.stripe, 7);
  b += svg::circle(65 - w * 0.45, 34, 8, "#ffffff", "#2b2b2b", 2) + svg::circle(65 - w * 0.45, 35, 4, "#111111");
  b += svg::circle(65 + w * 0.45, 34, 8, "#ffffff", "#2b2b2b", 2) + svg::circle(65 + w * 0.45, 35, 4, "#111111");
  b += svg::ellipse(65, 10, 7, 5, "#7a2a2a");  // the open mouth on the hook
  return svg::doc(130, 220, b);
}

const FishLook kFish[6] = {
    {"#ff8c1a", "#ffd199", "#e06600", "#ffffff", 34},  // clownish orange
    {"#4aa3df", "#cfeaff", "#2f78b0", "none", 40},     // blue
    {"#7bc043", "#e0f5c8", "#4f8a2a", "#4f8a2a", 30},  // green striped
    {"#f06292", "#ffd1e1", "#c2185b", "none", 44},     // pink, round
    {"#ffd54a", "#fff4c2", "#e0a800", "#5a4a00", 36},  // yellow with dark bands
    {"#9b6ad6", "#e6d6fb", "#6a3fa8", "none", 28},     // slim purple
};

std::string button() {
  // A round push button with a fish on it; the Image colour gives the rod's colour.
  std::string b;
  b += svg::circle(80, 86, 72, "#000000", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::circle(80, 80, 72, "#d9d9d9");
  b += svg::circle(80, 76, 62, "#ffffff");
  b += svg::path("M 40 78 C 60 50 100 50 116 78 C 100 106 60 106 40 78 Z M 116 78 L 136 60 L 136 96 Z", "#e3e3e3",
                 "#a8a8a8", 4);
  b += svg::circle(60, 74, 5, "#8a8a8a");
  b += svg::ellipse(62, 42, 26, 12, "#ffffff", "none", 0, "fill-opacity=\"0.85\"");
  return svg::doc(160, 160, b);
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/26_sky", [] { return svg::picture(sky(), 512, 330); }));
DT_REGISTER(resources::register_picture("texture/26_pond", [] { return svg::picture(pond(), 512, 104); }));
DT_REGISTER(resources::register_picture("texture/26_water", [] { return svg::picture(water_face(), 512, 112); }));
DT_REGISTER(resources::register_picture("texture/26_bank", [] { return svg::picture(bank(), 512, 100); }));
DT_REGISTER(resources::register_picture("texture/26_rod", [] { return svg::picture(rod(), 16, 256); }));
DT_REGISTER(resources::register_picture("texture/26_reel", [] { return svg::picture(reel(), 64, 64); }));
DT_REGISTER(resources::register_picture("texture/26_float", [] { return svg::picture(float_picture(), 48, 72); }));
DT_REGISTER(resources::register_picture("texture/26_hook", [] { return svg::picture(hook(), 32, 40); }));
DT_REGISTER(resources::register_picture("texture/26_button", [] { return svg::picture(button(), 160, 160); }));
DT_REGISTER(resources::register_picture("texture/26_fish0", [] { return svg::picture(fish(kFish[0]), 130, 220); }));
DT_REGISTER(resources::register_picture("texture/26_fish1", [] { return svg::picture(fish(kFish[1]), 130, 220); }));
DT_REGISTER(resources::register_picture("texture/26_fish2", [] { return svg::picture(fish(kFish[2]), 130, 220); }));
DT_REGISTER(resources::register_picture("texture/26_fish3", [] { return svg::picture(fish(kFish[3]), 130, 220); }));
DT_REGISTER(resources::register_picture("texture/26_fish4", [] { return svg::picture(fish(kFish[4]), 130, 220); }));
DT_REGISTER(resources::register_picture("texture/26_fish5", [] { return svg::picture(fish(kFish[5]), 130, 220); }));

}  // namespace dt
