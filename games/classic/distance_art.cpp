// Distance guess's look and sound: the lawn, the round track with its kerbs and start
// line, the car seen from above, the counter board, the hand that covers the counter,
// the stop button and the stop's sound.
#include <cmath>
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

constexpr double kPi = 3.14159265358979;

std::string lawn() {
  // Mown stripes of two greens.
  std::string b = svg::rect(0, 0, 256, 512, 0, "#5d9e4b");
  for (int i = 0; i < 8; ++i) b += svg::rect(0, i * 64, 256, 32, 0, "#68aa55");
  return svg::doc(256, 512, b);
}

std::string track() {
  // The car's path is the circle of radius 165 about the middle; the road runs 142 to 188.
  const double c = 210;
  std::string b;
  b += svg::circle(c, c, 204, "#000000", "none", 0, "fill-opacity=\"0.18\"");
  // Kerbs: red and white blocks round the outside and the inside of the road.
  for (double r : {196.0, 136.0}) {
    int blocks = r > 150 ? 48 : 32;
    double len = 2 * kPi * r / blocks;
    b += svg::circle(c, c, r, "none", "#ffffff", 12);
    b += svg::circle(c, c, r, "none", "#e53935", 12,
                     "stroke-dasharray=\"" + svg::num(len / 2) + " " + svg::num(len / 2) + "\" stroke-linecap=\"butt\"");
  }
  b += svg::circle(c, c, 165, "none", "#4a4f57", 46);
  b += svg::circle(c, c, 165, "none", "#f5f5f5", 3, "stroke-dasharray=\"14 12\"");
  b += svg::circle(c, c, 130, "#6fb35b");
  b += svg::circle(c, c, 60, "#7cc067", "#5d9e4b", 3);
  // The start line across the road on the right, in black and white squares.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 2; ++j)
      b += svg::rect(c + 142 + i * 7.67, c - 7 + j * 7, 7.67, 7, 0,
                     (i + j) % 2 ? "#111111" : "#ffffff");
  return svg::doc(420, 420, b);
}

std::string car() {
  // A red-and-yellow racing car seen from above, its nose at the top.
  std::string b;
  b += svg::rect(10, 14, 70, 132, 26, "#000000", "none", 0, "fill-opacity=\"0.25\"");
  for (double y : {26.0, 108.0}) {
    b += svg::rect(2, y, 16, 30, 5, "#222222");
    b += svg::rect(70, y, 16, 30, 5, "#222222");
  }
  b += svg::path("M 44 4 C 62 4 70 20 70 44 L 72 120 C 72 138 62 148 44 148 C 26 148 16 138 16 120 L 18 44 "
                 "C 18 20 26 4 44 4 Z",
                 "#ffb300", "#b26a00", 4);
  b += svg::rect(36, 6, 16, 140, 6, "#e53935");
  b += svg::path("M 26 56 C 30 46 58 46 62 56 L 60 76 L 28 76 Z", "#90caf9", "#1e3a5f", 3);
  b += svg::circle(44, 92, 12, "#263238", "#000000", 2);
  b += svg::rect(12, 134, 64, 12, 4, "#b71c1c", "#7f0000", 2);
  return svg::doc(88, 152, b);
}

std::string board() {
  // A dark board with a sunken display.
  std::string b;
  b += svg::rect(4, 8, 322, 220, 26, "#000000", "none", 0, "fill-opacity=\"0.3\"");
  b += svg::rect(2, 2, 322, 220, 26, "#37474f", "#1c262b", 5);
  b += svg::rect(18, 70, 290, 138, 16, "#102016", "#0b140e", 4);
  for (int i = 0; i < 5; ++i) b += svg::line(26, 90 + i * 26, 300, 90 + i * 26, "#1a3322", 2);
  return svg::doc(330, 230, b);
}

std::string hand() {
  // An open hand reaching in from the left: a grey sleeve, the palm and four long fingers
  // close together (nothing of the counter shows between them), the thumb along the top.
  std::string b;
  b += svg::rect(0, 28, 60, 114, 14, "#78909c", "#37474f", 4);
  b += svg::rect(50, 24, 16, 122, 6, "#eceff1", "#37474f", 3);
  b += svg::path("M 64 38 C 110 28 150 30 180 36 L 186 138 C 150 146 110 144 64 134 Z", "#f5c19a", "#c98d5a", 4);
  for (int i = 0; i < 4; ++i) {
    double y = 40 + i * 24;
    double len = i == 0 || i == 3 ? 146 : 160;
    b += svg::rect(160, y, len, 28, 13, "#f5c19a", "#c98d5a", 3);
    b += svg::line(160 + len - 26, y + 6, 160 + len - 26, y + 22, "#e0a57c", 2);
  }
  b += svg::path("M 120 42 C 130 14 160 4 204 8 C 220 10 220 30 204 32 C 172 34 150 40 140 50 Z", "#f5c19a",
                 "#c98d5a", 3);
  return svg::doc(330, 170, b);
}

std::string stop_button() {
  // A big octagonal push button, white so the Image colour tints it, with a light rim.
  std::string b, ring;
  auto octagon = [](double cx, double cy, double r) {
    std::string d;
    for (int i = 0; i < 8; ++i) {
      double a = kPi / 8 + i * kPi / 4;
      d += (i ? " L " : "M ") + svg::num(cx + r * std::cos(a)) + " " + svg::num(cy + r * std::sin(a));
    }
    return d + " Z";
  };
  b += svg::path(octagon(122, 118, 112), "#000000", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::path(octagon(120, 110, 112), "#ffffff", "#d0d0d0", 6);
  b += svg::path(octagon(120, 110, 94), "none", "#ffffff", 8, "stroke-opacity=\"0.7\"");
  b += svg::path(octagon(120, 110, 84), "#e6e6e6");
  b += svg::ellipse(96, 70, 40, 16, "#ffffff", "none", 0, "fill-opacity=\"0.7\"");
  return svg::doc(240, 230, b);
}

AudioClip stop_sound() {
  // A firm clack and a short falling brake squeal.
  return synth::make({
      Tone{.length = 0.02f, .freq = 1, .volume = 0.8f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.015f},
      Tone{.length = 0.08f, .freq = 520, .freq_end = 240, .volume = 0.55f, .wave = Wave::square, .attack = 0.001f,
           .release = 0.06f},
      Tone{.start = 0.03f, .length = 0.26f, .freq = 2300, .freq_end = 1500, .volume = 0.22f, .wave = Wave::saw,
           .attack = 0.01f, .release = 0.18f},
  });
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/9_grass", [] { return svg::picture(lawn(), 256, 512); }));
DT_REGISTER(resources::register_picture("texture/9_track", [] { return svg::picture(track(), 420, 420); }));
DT_REGISTER(resources::register_picture("texture/9_car", [] { return svg::picture(car(), 88, 152); }));
DT_REGISTER(resources::register_picture("texture/9_board", [] { return svg::picture(board(), 330, 230); }));
DT_REGISTER(resources::register_picture("texture/9_hand", [] { return svg::picture(hand(), 330, 170); }));
DT_REGISTER(resources::register_picture("texture/9_stop", [] { return svg::picture(stop_button(), 240, 230); }));
DT_REGISTER(resources::register_clip("wav/9_stop", stop_sound));

}  // namespace dt
