// Pictures and sounds of the multiplication game: a chalkboard for each half, the lamp
// that burns while a question is open, the two players' answer cards and the chime of a
// right answer (a rising pair of bell tones, two quick notes a fourth apart).
#include <cmath>
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// A slate board in a wooden frame, a faint times table smudged into it and a chalk tray
// along the outer edge (the bottom of the picture is the player's side).
std::string board() {
  std::string b;
  b += svg::rect(0, 0, 360, 320, 0, "#7a4e2a");
  b += svg::rect(0, 0, 360, 320, 0, "none", "#5a3518", 6);
  b += svg::linear_gradient("slate", {{0, "#2f5d4a"}, {0.5, "#285243"}, {1, "#21463a"}});
  b += svg::rect(12, 10, 336, 282, 6, "url(#slate)");
  // Smudges of old chalk.
  const double smudges[][4] = {{70, 60, 60, 18}, {250, 90, 80, 20}, {150, 200, 90, 16}, {300, 230, 40, 14},
                               {60, 250, 50, 12}};
  for (const auto& m : smudges)
    b += svg::ellipse(m[0], m[1], m[2], m[3], "#ffffff", "none", 0, "fill-opacity=\"0.035\"");
  const char* faint[] = {"2×3=6", "4×7=28", "9×9=81", "5×6=30"};
  const double at[][2] = {{60, 40}, {300, 58}, {54, 190}, {306, 176}};
  for (int i = 0; i < 4; ++i)
    b += svg::text(at[i][0], at[i][1], 15, "#ffffff", faint[i], "fill-opacity=\"0.1\"");
  // The tray with two sticks of chalk and an eraser.
  b += svg::rect(6, 292, 348, 22, 4, "#8d5b33", "#5a3518", 2);
  b += svg::rect(40, 294, 34, 8, 4, "#fdfdf5");
  b += svg::rect(88, 295, 26, 7, 3, "#ffe38a");
  b += svg::rect(250, 292, 62, 14, 3, "#3b4a6b", "#24304a", 2);
  b += svg::rect(250, 292, 62, 5, 2, "#d9d9d9");
  return svg::doc(360, 320, b);
}

// A light bulb giving off rays: drawn white and warm; the lamp's alpha fades it.
std::string lamp() {
  std::string b;
  b += "<defs><radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.42\" r=\"0.5\">"
       "<stop offset=\"0\" stop-color=\"#fff7b0\" stop-opacity=\"0.9\"/>"
       "<stop offset=\"1\" stop-color=\"#ffd54a\" stop-opacity=\"0\"/></radialGradient></defs>";
  b += svg::circle(64, 54, 62, "url(#glow)");
  for (int i = 0; i < 8; ++i) {
    double a = -3.14159 / 2 + (i - 3.5) * 0.42;
    b += svg::line(64 + 44 * std::cos(a), 54 + 44 * std::sin(a), 64 + 58 * std::cos(a), 54 + 58 * std::sin(a),
                   "#ffe066", 5);
  }
  b += svg::path("M 64 18 C 40 18 28 36 28 52 C 28 68 40 76 46 86 L 82 86 C 88 76 100 68 100 52 "
                 "C 100 36 88 18 64 18 Z",
                 "#fff3a0", "#e0a800", 4);
  b += svg::path("M 52 82 L 56 58 L 64 66 L 72 58 L 76 82", "none", "#e08a00", 3);
  b += svg::rect(46, 86, 36, 22, 5, "#b0b8c4", "#6e7886", 3);
  b += svg::line(47, 94, 81, 94, "#6e7886", 2.5);
  b += svg::line(47, 101, 81, 101, "#6e7886", 2.5);
  b += svg::path("M 54 108 L 74 108 L 68 118 L 60 118 Z", "#4a525e");
  b += svg::ellipse(50, 40, 8, 13, "#ffffff", "none", 0, "fill-opacity=\"0.8\"");
  return svg::doc(128, 128, b);
}

// An answer card: cream paper pinned to the board, edged in the player's colour. The
// button's colour tints it (dark red once the player is locked out).
std::string answer_card(const std::string& edge) {
  std::string b;
  b += svg::path("M 10 16 L 234 10 L 238 150 L 8 156 Z", "#000000", "none", 0, "fill-opacity=\"0.3\"");
  b += svg::path("M 6 8 L 232 4 L 236 142 L 4 146 Z", "#fffaf0", edge, 9);
  b += svg::path("M 20 120 C 80 128 160 112 220 122", "none", edge, 4, "stroke-opacity=\"0.35\"");
  b += svg::circle(120, 14, 9, "#d8dde6", "#8a93a3", 2);
  return svg::doc(240, 160, b);
}

AudioClip chime() {
  return synth::make({
      Tone{.length = 0.16f, .freq = 1175, .volume = 0.55f, .attack = 0.002f, .release = 0.13f},
      Tone{.length = 0.16f, .freq = 2350, .volume = 0.15f, .attack = 0.002f, .release = 0.12f},
      Tone{.start = 0.09f, .length = 0.45f, .freq = 1568, .volume = 0.6f, .attack = 0.002f, .release = 0.4f},
      Tone{.start = 0.09f, .length = 0.3f, .freq = 3136, .volume = 0.16f, .attack = 0.002f, .release = 0.27f},
      Tone{.start = 0.09f, .length = 0.45f, .freq = 784, .volume = 0.18f, .wave = Wave::triangle, .attack = 0.004f,
           .release = 0.4f},
  });
}

DT_REGISTER(resources::register_picture("texture/14_board", [] { return svg::picture(board(), 360, 320); }));
DT_REGISTER(resources::register_picture("texture/14_lamp", [] { return svg::picture(lamp(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/14_answer0", [] { return svg::picture(answer_card("#3b82f5"), 240, 160); }));
DT_REGISTER(resources::register_picture("texture/14_answer1", [] { return svg::picture(answer_card("#f04d4d"), 240, 160); }));
DT_REGISTER(resources::register_clip("wav/14_act", chime));

}  // namespace
}  // namespace dt
