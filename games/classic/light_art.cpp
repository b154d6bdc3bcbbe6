// Light bulbs' look and sound: the night-blue wall, the board, a bulb off (the sockets)
// and a bulb lit (the buttons, whose Image alpha shows the fade), and the switch-on sound.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

std::string wall() {
  // Night blue with a faint diamond pattern.
  std::string b = svg::rect(0, 0, 256, 256, 0, "#141b33");
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double x = 32 + i * 64, y = 32 + j * 64;
      b += svg::path("M " + svg::num(x) + " " + svg::num(y - 14) + " L " + svg::num(x + 14) + " " + svg::num(y) +
                         " L " + svg::num(x) + " " + svg::num(y + 14) + " L " + svg::num(x - 14) + " " + svg::num(y) +
                         " Z",
                     "#1b2444");
    }
  return svg::doc(256, 256, b);
}

std::string board() {
  // A dark wooden board with a brass rim.
  std::string b = svg::linear_gradient("w", {{0, "#4e342e"}, {1, "#3e2723"}});
  b += svg::rect(6, 10, 688, 404, 30, "#000000", "none", 0, "fill-opacity=\"0.35\"");
  b += svg::rect(4, 4, 688, 404, 30, "url(#w)", "#c8a24a", 8);
  for (int i = 0; i < 6; ++i)
    b += svg::path("M 20 " + svg::num(50 + i * 64) + " C 200 " + svg::num(40 + i * 64) + " 480 " +
                       svg::num(62 + i * 64) + " 676 " + svg::num(48 + i * 64),
                   "none", "#5d4037", 3, "stroke-opacity=\"0.6\"");
  return svg::doc(700, 420, b);
}

// A bulb in a 168 x 192 box: the glass round at the top, the neck, the screw base.
std::string bulb(bool lit) {
  std::string b;
  if (lit) {
    b += "<defs><radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">"
         "<stop offset=\"0\" stop-color=\"#fff59d\" stop-opacity=\"0.95\"/>"
         "<stop offset=\"0.55\" stop-color=\"#ffd54f\" stop-opacity=\"0.45\"/>"
         "<stop offset=\"1\" stop-color=\"#ffb300\" stop-opacity=\"0\"/></radialGradient></defs>";
    b += svg::circle(84, 74, 84, "url(#glow)");
    for (int i = 0; i < 8; ++i)
      b += svg::group("rotate(" + std::to_string(i * 45) + " 84 74)", svg::line(84, 2, 84, 16, "#fff59d", 7));
  }
  const char* glass = lit ? "#ffee58" : "#5c6478";
  const char* rim = lit ? "#f9a825" : "#3a4052";
  b += svg::path("M 84 16 C 122 16 144 44 144 74 C 144 98 128 110 118 124 L 116 134 L 52 134 L 50 124 "
                 "C 40 110 24 98 24 74 C 24 44 46 16 84 16 Z",
                 glass, rim, 5);
  // The filament, glowing or dark.
  b += svg::path("M 66 124 L 70 86 Q 76 72 84 86 Q 92 72 98 86 L 102 124", "none", lit ? "#ff8f00" : "#2c3140",
                 lit ? 5 : 4);
  if (lit) b += svg::circle(84, 70, 34, "#fffde7", "none", 0, "fill-opacity=\"0.85\"");
  b += svg::ellipse(64, 52, 12, 20, "#ffffff", "none", 0, lit ? "fill-opacity=\"0.9\"" : "fill-opacity=\"0.25\"");
  for (int i = 0; i < 3; ++i) b += svg::rect(52, 134 + i * 14, 64, 13, 5, "#b0bec5", "#607d8b", 3);
  b += svg::path("M 64 176 L 104 176 L 92 188 L 76 188 Z", "#455a64");
  return svg::doc(168, 192, b);
}

AudioClip switch_on() {
  // A switch's click and the warm rising hum of a bulb coming on.
  return synth::make({
      Tone{.length = 0.012f, .freq = 1, .volume = 0.7f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.01f},
      Tone{.length = 0.03f, .freq = 3000, .freq_end = 1800, .volume = 0.35f, .wave = Wave::triangle,
           .attack = 0.0005f, .release = 0.025f},
      Tone{.start = 0.02f, .length = 0.3f, .freq = 660, .freq_end = 990, .volume = 0.45f, .attack = 0.02f,
           .release = 0.2f},
      Tone{.start = 0.02f, .length = 0.3f, .freq = 1320, .freq_end = 1980, .volume = 0.15f, .attack = 0.02f,
           .release = 0.2f},
  });
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/11_wall", [] { return svg::picture(wall(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/11_board", [] { return svg::picture(board(), 700, 420); }));
DT_REGISTER(resources::register_picture("texture/11_off", [] { return svg::picture(bulb(false), 168, 192); }));
DT_REGISTER(resources::register_picture("texture/11_on", [] { return svg::picture(bulb(true), 168, 192); }));
DT_REGISTER(resources::register_clip("wav/11_on", switch_on));

}  // namespace dt
