// Pictures and sounds of the drone game: the scrolling sky over hills and grass (it
// wraps left to right), each player's drone in side view, the three good balloons and
// the black spiky one, the explosion's puff and flash, the lift button, the pop and the
// bang.
#include <cmath>
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

constexpr int kSkyW = 1024, kSkyH = 915;
constexpr int kGrassLine = 672;  // where the drones' resting height meets the picture

std::string cloud(double x, double y, double s) {
  std::string b = svg::ellipse(x, y + 18 * s, 90 * s, 26 * s, "#ffffff", "none", 0, "fill-opacity=\"0.92\"");
  b += svg::circle(x - 40 * s, y + 4 * s, 34 * s, "#ffffff", "none", 0, "fill-opacity=\"0.92\"");
  b += svg::circle(x + 8 * s, y - 14 * s, 46 * s, "#ffffff", "none", 0, "fill-opacity=\"0.92\"");
  b += svg::circle(x + 52 * s, y + 6 * s, 30 * s, "#ffffff", "none", 0, "fill-opacity=\"0.92\"");
  return b;
}

// A band of hills repeating every `period` pixels, so the picture wraps without a seam.
std::string hills(double base, double height, int period, const std::string& fill) {
  std::string d = "M 0 " + svg::num(kSkyH) + " L 0 " + svg::num(base);
  for (int x = 0; x < kSkyW; x += period) {
    d += " Q " + svg::num(x + period / 4.0) + " " + svg::num(base - height) + " " + svg::num(x + period / 2.0) +
         " " + svg::num(base);
    d += " Q " + svg::num(x + period * 3 / 4.0) + " " + svg::num(base + height * 0.25) + " " +
         svg::num(x + period) + " " + svg::num(base);
  }
  d += " L " + svg::num(kSkyW) + " " + svg::num(kSkyH) + " Z";
  return svg::path(d, fill);
}

std::string sky() {
  std::string b = svg::linear_gradient("sky", {{0, "#5fb3f0"}, {0.7, "#bfe6ff"}});
  b += svg::rect(0, 0, kSkyW, kSkyH, 0, "url(#sky)");
  // Clouds drawn once more a picture's width away, so those on an edge wrap round.
  for (double shift : {-kSkyW, 0, kSkyW}) {
    b += cloud(150 + shift, 170, 1.0);
    b += cloud(520 + shift, 90, 0.7);
    b += cloud(860 + shift, 240, 1.2);
    b += cloud(990 + shift, 420, 0.6);
    b += cloud(350 + shift, 380, 0.8);
  }
  b += hills(560, 110, 512, "#9fd3a0");
  b += hills(620, 70, 256, "#6fbf73");
  b += svg::rect(0, kGrassLine, kSkyW, kSkyH - kGrassLine, 0, "#4caf50");
  b += svg::rect(0, kGrassLine, kSkyW, 10, 0, "#7bd67f");
  for (int i = 0; i < 32; ++i) {
    double x = i * 32 + 10, y = kGrassLine + 40 + (i * 53) % 180;
    b += svg::path("M " + svg::num(x) + " " + svg::num(y) + " l 6 -14 l 6 14", "none", "#3d8f40", 3);
    if (i % 5 == 2) b += svg::circle(x + 20, y - 20, 6, i % 2 ? "#ffe066" : "#ffffff");
  }
  return svg::doc(kSkyW, kSkyH, b);
}

std::string dron(const char* body, const char* dark) {
  // Side view: two rotors spinning on arms above a rounded body with a camera pod and skids.
  std::string b;
  b += svg::ellipse(48, 22, 44, 8, "#cfd8dc", "none", 0, "fill-opacity=\"0.7\"");
  b += svg::ellipse(208, 22, 44, 8, "#cfd8dc", "none", 0, "fill-opacity=\"0.7\"");
  b += svg::rect(42, 20, 12, 26, 4, "#37474f") + svg::rect(202, 20, 12, 26, 4, "#37474f");
  b += svg::rect(40, 40, 176, 14, 7, "#455a64");
  b += svg::rect(64, 46, 128, 50, 22, body, dark, 4);
  b += svg::rect(84, 56, 50, 18, 8, "#e3f2fd", dark, 3);
  b += svg::circle(176, 70, 8, "#ffeb3b", dark, 2);
  b += svg::circle(128, 104, 12, "#263238") + svg::circle(131, 103, 5, "#64b5f6");
  b += svg::path("M 78 94 L 66 120 M 178 94 L 190 120", "none", "#37474f", 6);
  b += svg::line(52, 120, 96, 120, "#37474f", 6) + svg::line(160, 120, 204, 120, "#37474f", 6);
  return svg::doc(256, 128, b);
}

std::string balloon(const char* fill, const char* dark) {
  // A round balloon with a shine, a knot and a curly string.
  std::string b = svg::path("M 64 118 C 58 136 74 146 62 162 C 52 176 70 182 64 190", "none", "#6d6d6d", 3);
  b += svg::path("M 56 122 L 72 122 L 64 110 Z", dark);
  b += svg::ellipse(64, 62, 56, 60, fill, dark, 4);
  b += svg::ellipse(44, 40, 12, 20, "#ffffff", "none", 0, "fill-opacity=\"0.55\" transform=\"rotate(-25 44 40)\"");
  return svg::doc(128, 192, b);
}

std::string bad_balloon() {
  // The one to miss: black, spiked all round, with angry red eyes.
  std::string b = svg::path("M 64 118 C 58 136 74 146 62 162 C 52 176 70 182 64 190", "none", "#6d6d6d", 3);
  std::string spikes;
  for (int i = 0; i < 12; ++i)
    spikes += svg::path("M 64 -4 L 72 14 L 56 14 Z", "#b0bec5", "#37474f", 2,
                        "transform=\"rotate(" + std::to_string(i * 30) + " 64 62)\"");
  b += spikes;
  b += svg::ellipse(64, 62, 52, 54, "#263238", "#000000", 4);
  b += svg::path("M 36 48 L 58 58 L 36 62 Z", "#ff3d3d") + svg::path("M 92 48 L 70 58 L 92 62 Z", "#ff3d3d");
  b += svg::path("M 44 86 Q 64 74 84 86", "none", "#ff3d3d", 4);
  b += svg::ellipse(42, 36, 8, 14, "#ffffff", "none", 0, "fill-opacity=\"0.3\" transform=\"rotate(-25 42 36)\"");
  return svg::doc(128, 192, b);
}

std::string puff() {
  std::string b = svg::circle(32, 32, 28, "#ff8f00", "none", 0, "fill-opacity=\"0.85\"");
  b += svg::circle(26, 26, 16, "#ffd54f", "none", 0, "fill-opacity=\"0.9\"");
  return svg::doc(64, 64, b);
}

std::string flash() {
  // A yellow star burst with a white heart.
  std::string d = "M 64 0";
  for (int i = 1; i < 16; ++i) {
    double r = i % 2 ? 26 : 62, a = i * 3.14159265 / 8;
    d += " L " + svg::num(64 + r * std::sin(a)) + " " + svg::num(64 - r * std::cos(a));
  }
  d += " Z";
  return svg::doc(128, 128, svg::path(d, "#ffeb3b", "#ff6f00", 4) + svg::circle(64, 64, 20, "#ffffff"));
}

std::string lift_button() {
  // A rounded key with an upward arrow on its left end, tinted by the player colour.
  std::string b = svg::rect(4, 4, 272, 112, 40, "#ffffff", "#2a2a2a", 5);
  b += svg::rect(12, 10, 256, 40, 20, "#ffffff", "none", 0, "fill-opacity=\"0.35\"");
  b += svg::path("M 34 78 L 58 46 L 82 78 L 66 78 L 66 96 L 50 96 L 50 78 Z", "#ffffff", "#2a2a2a", 3);
  return svg::doc(280, 120, b);
}

AudioClip pop() {
  // A balloon popping: a sharp crack of noise, then a bright rising ding.
  return synth::make({
      Tone{.length = 0.05f, .freq = 1, .volume = 0.8f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.04f},
      Tone{.start = 0.03f, .length = 0.3f, .freq = 988, .freq_end = 1480, .volume = 0.5f, .attack = 0.002f, .release = 0.22f},
      Tone{.start = 0.1f, .length = 0.35f, .freq = 1976, .volume = 0.3f, .attack = 0.002f, .release = 0.3f},
  });
}

AudioClip boom() {
  // A small explosion: a low falling thump under a rumble of noise.
  return synth::make({
      Tone{.length = 0.5f, .freq = 120, .freq_end = 38, .volume = 0.8f, .attack = 0.002f, .release = 0.4f},
      Tone{.length = 0.45f, .freq = 1, .volume = 0.55f, .wave = Wave::noise, .attack = 0.002f, .release = 0.38f},
      Tone{.start = 0.02f, .length = 0.2f, .freq = 70, .freq_end = 50, .volume = 0.3f, .wave = Wave::square, .release = 0.15f},
  });
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/19_sky", [] { return svg::picture(sky(), kSkyW, kSkyH); }));
DT_REGISTER(resources::register_picture("texture/19_dron0", [] { return svg::picture(dron("#3b82f6", "#1e4fa8"), 256, 128); }));
DT_REGISTER(resources::register_picture("texture/19_dron1", [] { return svg::picture(dron("#ef4d4d", "#a82424"), 256, 128); }));
DT_REGISTER(resources::register_picture("texture/19_pong0", [] { return svg::picture(balloon("#ffd23f", "#c79a00"), 128, 192); }));
DT_REGISTER(resources::register_picture("texture/19_pong1", [] { return svg::picture(balloon("#ff7eb6", "#c2457d"), 128, 192); }));
DT_REGISTER(resources::register_picture("texture/19_pong2", [] { return svg::picture(balloon("#5ee0a0", "#22a065"), 128, 192); }));
DT_REGISTER(resources::register_picture("texture/19_pong3", [] { return svg::picture(bad_balloon(), 128, 192); }));
DT_REGISTER(resources::register_picture("texture/19_puff", [] { return svg::picture(puff(), 64, 64); }));
DT_REGISTER(resources::register_picture("texture/19_flash", [] { return svg::picture(flash(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/19_button", [] { return svg::picture(lift_button(), 280, 120); }));
DT_REGISTER(resources::register_clip("wav/19_pop", pop));
DT_REGISTER(resources::register_clip("wav/19_boom", boom));

}  // namespace dt
