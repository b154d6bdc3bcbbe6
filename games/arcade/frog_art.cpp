// Pictures and sounds of the frog game ("25"): the frog sitting and jumping, seen from
// behind as it faces the path, a lotus leaf that its material colour tints, ripples on the
// water, the player's ring, the colour buttons, two croaks and a bump.
#include <cmath>
#include <string>
#include <vector>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

constexpr const char* kSkin = "#5cbf4a";
constexpr const char* kShade = "#3f9a34";
constexpr const char* kLine = "#245c1e";

std::string frog_eyes(double y) {
  // Two bumps on top of the head, the eyes seen from behind with a glint at the side.
  std::string b;
  for (double x : {92.0, 164.0}) {
    b += svg::circle(x, y, 24, kSkin, kLine, 5);
    b += svg::circle(x + (x < 128 ? -8 : 8), y - 4, 9, "#ffffff");
    b += svg::circle(x + (x < 128 ? -10 : 10), y - 4, 4, "#1b1b1b");
  }
  return b;
}

std::string frog_sit() {
  std::string b;
  b += svg::ellipse(128, 236, 92, 14, "#000000", "none", 0, "fill-opacity=\"0.22\"");
  // Folded back legs either side of the body.
  b += svg::ellipse(56, 186, 40, 46, kShade, kLine, 5);
  b += svg::ellipse(200, 186, 40, 46, kShade, kLine, 5);
  b += svg::path("M 24 226 L 66 214 L 70 232 Z", kSkin, kLine, 4);
  b += svg::path("M 232 226 L 190 214 L 186 232 Z", kSkin, kLine, 4);
  // The back: a round body narrowing to the head.
  b += svg::path("M 128 62 C 196 62 214 140 204 196 C 194 232 62 232 52 196 C 42 140 60 62 128 62 Z", kSkin,
                 kLine, 6);
  b += svg::ellipse(102, 134, 12, 9, kShade) + svg::ellipse(152, 156, 15, 10, kShade) +
       svg::ellipse(124, 190, 10, 8, kShade);
  b += svg::path("M 96 96 C 112 104 144 104 160 96", "none", kShade, 5);
  b += frog_eyes(70);
  return svg::doc(256, 256, b);
}

std::string frog_jump() {
  std::string b;
  // Stretched out: hind legs pushing down, front legs reaching up and out.
  b += svg::path("M 92 170 L 60 226 L 34 246 L 74 240 L 106 188 Z", kShade, kLine, 5);
  b += svg::path("M 164 170 L 196 226 L 222 246 L 182 240 L 150 188 Z", kShade, kLine, 5);
  b += svg::path("M 84 98 L 40 66 L 28 40 M 172 98 L 216 66 L 228 40", "none", kLine, 16);
  b += svg::path("M 84 98 L 40 66 L 28 40 M 172 98 L 216 66 L 228 40", "none", kSkin, 9);
  b += svg::path("M 128 44 C 186 44 196 120 180 172 C 168 206 88 206 76 172 C 60 120 70 44 128 44 Z", kSkin,
                 kLine, 6);
  b += svg::ellipse(106, 118, 11, 8, kShade) + svg::ellipse(150, 140, 13, 9, kShade);
  b += frog_eyes(52);
  return svg::doc(256, 256, b);
}

std::string leaf() {
  // A round lotus leaf seen from above with its notch and veins, light so that the
  // material colour gives it its red, blue or yellow.
  std::string b;
  b += svg::path("M 128 128 L 150 10 A 118 118 0 1 1 106 10 Z", "#f2f2f2", "#b8b8b8", 5);
  b += svg::path("M 128 128 L 146 30 A 98 98 0 1 1 110 30 Z", "#ffffff");
  for (int i = 0; i < 9; ++i) {
    const double a = (i * 36.0 + 108) * 3.14159265 / 180;
    b += svg::line(128, 128, 128 + 100 * std::cos(a), 128 + 100 * std::sin(a), "#d2d2d2", 4);
  }
  b += svg::circle(128, 128, 10, "#d2d2d2");
  return svg::doc(256, 256, b);
}

std::string ripple() {
  std::string b;
  b += svg::circle(128, 128, 118, "none", "#ffffff", 4, "stroke-opacity=\"0.35\"");
  b += svg::circle(128, 128, 100, "none", "#ffffff", 5, "stroke-opacity=\"0.5\"");
  b += svg::circle(128, 128, 92, "#0d3f4a", "none", 0, "fill-opacity=\"0.35\"");
  return svg::doc(256, 256, b);
}

std::string ring() {
  return svg::doc(128, 128, svg::circle(64, 64, 54, "none", "#ffffff", 12) +
                                svg::circle(64, 64, 42, "#ffffff", "none", 0, "fill-opacity=\"0.25\""));
}

std::string button() {
  // A round push button with a small leaf on it; the Image colour gives its colour.
  std::string b;
  b += svg::circle(80, 86, 72, "#000000", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::circle(80, 80, 72, "#d9d9d9");
  b += svg::circle(80, 76, 62, "#ffffff");
  b += svg::path("M 80 76 L 92 24 A 52 52 0 1 1 68 24 Z", "#e6e6e6", "#bdbdbd", 3);
  b += svg::ellipse(62, 46, 26, 14, "#ffffff", "none", 0, "fill-opacity=\"0.85\"");
  b += svg::circle(80, 80, 72, "none", "#ffffff", 5, "stroke-opacity=\"0.7\"");
  return svg::doc(160, 160, b);
}

AudioClip croak(float base) {
  // A frog's croak: a few quick rasping pulses sliding down, then a short chirp.
  std::vector<Tone> t;
  for (int i = 0; i < 4; ++i)
    t.push_back(Tone{.start = i * 0.045f, .length = 0.04f, .freq = base * (1.15f - i * 0.05f),
                     .freq_end = base * (0.95f - i * 0.05f), .volume = 0.55f, .wave = Wave::saw,
                     .attack = 0.003f, .release = 0.02f});
  t.push_back(Tone{.start = 0.19f, .length = 0.09f, .freq = base * 1.6f, .freq_end = base * 2.1f, .volume = 0.35f,
                   .wave = Wave::triangle, .attack = 0.004f, .release = 0.05f});
  return synth::make(t);
}

AudioClip fx_wall() {
  // A soft bonk: a falling thump with a hollow knock on top.
  return synth::make({
      Tone{.length = 0.2f, .freq = 220, .freq_end = 70, .volume = 0.8f, .attack = 0.001f, .release = 0.14f},
      Tone{.length = 0.08f, .freq = 520, .freq_end = 380, .volume = 0.3f, .wave = Wave::triangle, .attack = 0.001f,
           .release = 0.06f},
      Tone{.length = 0.03f, .freq = 1, .volume = 0.25f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.025f},
  });
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/frog_sit", [] { return svg::picture(frog_sit(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/frog_jump", [] { return svg::picture(frog_jump(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/25_leaf", [] { return svg::picture(leaf(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/25_ripple", [] { return svg::picture(ripple(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/25_ring", [] { return svg::picture(ring(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/25_button", [] { return svg::picture(button(), 160, 160); }));

DT_REGISTER(resources::register_clip("wav/frog0", [] { return croak(190); }));
DT_REGISTER(resources::register_clip("wav/frog1", [] { return croak(260); }));
DT_REGISTER(resources::register_clip("wav/fx_wall", fx_wall));

}  // namespace dt
