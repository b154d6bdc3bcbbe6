// Pictures and sounds of the cockroach game: the kitchen floor, the cockroach seen from
// above (head at the top of the picture), the squash mark, the caption plates and the
// catch sound.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

std::string floor_tiles() {
  // Cream and beige kitchen tiles with grout lines and a few crumbs.
  std::string b = svg::rect(0, 0, 512, 512, 0, "#d9c9a8");
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      b += svg::rect(c * 128 + 3, r * 128 + 3, 122, 122, 6, (r + c) % 2 ? "#efe3c8" : "#e4d4b2");
  const int crumbs[][2] = {{70, 200}, {300, 60}, {420, 330}, {180, 440}, {250, 250}, {460, 130}};
  for (auto& c : crumbs) b += svg::circle(c[0], c[1], 3.5, "#b08a55");
  return svg::doc(512, 512, b);
}

std::string roach() {
  // Six bent legs, long antennae, a dark head shield and two glossy wing cases.
  std::string b;
  const char* leg = "#4a2a12";
  b += svg::ellipse(128, 140, 56, 98, "#000000", "none", 0, "fill-opacity=\"0.22\"");  // shadow
  // Legs: front, middle and hind pairs, each with a knee.
  b += svg::path("M 100 100 L 62 84 L 40 52", "none", leg, 7) + svg::path("M 156 100 L 194 84 L 216 52", "none", leg, 7);
  b += svg::path("M 96 136 L 48 140 L 22 120", "none", leg, 7) + svg::path("M 160 136 L 208 140 L 234 120", "none", leg, 7);
  b += svg::path("M 100 176 L 58 206 L 40 246", "none", leg, 7) + svg::path("M 156 176 L 198 206 L 216 246", "none", leg, 7);
  // Antennae.
  b += svg::path("M 116 42 C 100 20 80 10 50 4", "none", leg, 4) + svg::path("M 140 42 C 156 20 176 10 206 4", "none", leg, 4);
  // Body and wing cases.
  b += svg::ellipse(128, 140, 50, 92, "#7a3f17", "#3d1f0a", 5);
  b += svg::path("M 128 78 C 92 84 80 130 86 200 C 100 226 120 232 127 232 Z", "#8d4a1c", "#3d1f0a", 3);
  b += svg::path("M 128 78 C 164 84 176 130 170 200 C 156 226 136 232 129 232 Z", "#8d4a1c", "#3d1f0a", 3);
  b += svg::path("M 104 100 C 98 130 100 170 108 200", "none", "#c27a43", 5, "stroke-opacity=\"0.7\"");
  b += svg::path("M 152 100 C 158 130 156 170 148 200", "none", "#c27a43", 5, "stroke-opacity=\"0.7\"");
  // Head shield with its pale rim, and the head with eyes.
  b += svg::ellipse(128, 72, 40, 28, "#c89a62", "#3d1f0a", 4);
  b += svg::ellipse(128, 74, 24, 16, "#5a2c0e");
  b += svg::ellipse(128, 46, 20, 14, "#3d1f0a");
  b += svg::circle(118, 42, 4, "#111111") + svg::circle(138, 42, 4, "#111111");
  return svg::doc(256, 256, b);
}

std::string squash() {
  // A brown splat with drops: the mark a caught cockroach leaves for a moment.
  std::string b = svg::path(
      "M 64 20 C 78 34 92 18 98 36 C 120 40 104 58 116 68 C 106 82 118 100 96 100 C 90 118 72 104 "
      "62 112 C 50 100 30 112 28 94 C 10 86 24 70 14 60 C 22 46 12 32 32 30 C 40 14 54 28 64 20 Z",
      "#7a4a22", "#4a2a12", 3);
  b += svg::circle(16, 16, 6, "#7a4a22") + svg::circle(114, 20, 5, "#7a4a22") + svg::circle(110, 116, 6, "#7a4a22");
  return svg::doc(128, 128, b);
}

std::string plate(int w, int h) {
  // A cream card with a soft rim, laid under captions so they read over the swarm.
  return svg::doc(w, h, svg::rect(3, 3, w - 6, h - 6, h * 0.4, "#f7efdc", "#b89a6a", 4));
}

AudioClip splat() {
  // A wet slap: a short noise burst over a falling low tone, with a tiny crunch.
  return synth::make({
      Tone{.length = 0.09f, .freq = 1, .volume = 0.7f, .wave = Wave::noise, .attack = 0.001f, .release = 0.07f},
      Tone{.length = 0.18f, .freq = 240, .freq_end = 70, .volume = 0.6f, .attack = 0.001f, .release = 0.14f},
      Tone{.start = 0.02f, .length = 0.04f, .freq = 1800, .freq_end = 900, .volume = 0.15f, .wave = Wave::square,
           .attack = 0.001f, .release = 0.03f},
  });
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/roach_floor", [] { return svg::picture(floor_tiles(), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/roach01", [] { return svg::picture(roach(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/roach_squash", [] { return svg::picture(squash(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/roach_plate", [] { return svg::picture(plate(600, 84), 600, 84); }));
DT_REGISTER(resources::register_picture("texture/roach_plate_small", [] { return svg::picture(plate(112, 84), 112, 84); }));
DT_REGISTER(resources::register_clip("wav/roach_splat", splat));

}  // namespace dt
