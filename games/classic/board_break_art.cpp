// Pictures and sounds of the board break: the dojo, the fighter's two hopping looks and
// his strike, the pine board whole and snapped, the blocks under the stack, the shout and
// the crack of a board.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

constexpr const char* kSkin = "#f3c9a2";
constexpr const char* kSkinLine = "#b27b52";
constexpr const char* kCloth = "#fbfbfb";
constexpr const char* kClothLine = "#8d97a6";

// ---- the dojo ------------------------------------------------------------------------------

std::string dojo() {
  // Warm wooden wall planks, a dark beam, a calligraphy scroll, and the polished floor
  // along the bottom (its top edge is where the fighters stand).
  std::string b;
  for (int i = 0; i < 8; ++i)
    b += svg::rect(i * 64, 0, 64, 440, 0, i % 2 ? "#ecd6ad" : "#e6cfa3", "#d2b47f", 2);
  b += svg::rect(0, 40, 512, 22, 0, "#7a5230", "#5b3a1f", 2);
  b += svg::rect(0, 400, 512, 40, 0, "#c9a46c", "#a47f4a", 2);   // skirting
  b += svg::rect(0, 440, 512, 72, 0, "#b57b45");
  for (int i = 0; i < 4; ++i) b += svg::line(0, 452 + i * 16, 512, 452 + i * 16, "#a36b38", 3);
  b += svg::rect(0, 438, 512, 6, 0, "#8a5a2e");
  // The scroll: a rod, white paper, a red sun and two strokes of ink.
  b += svg::rect(128, 74, 120, 10, 5, "#5b3a1f");
  b += svg::rect(136, 80, 104, 150, 4, "#fbf6ea", "#cbbf9f", 3);
  b += svg::circle(188, 130, 26, "#d9412b");
  b += svg::path("M 158 178 C 176 170 200 172 218 184 M 170 200 L 206 196", "none", "#2b2b2b", 6);
  b += svg::rect(128, 226, 120, 10, 5, "#5b3a1f");
  return svg::doc(512, 512, b);
}

std::string block() {
  // A grey cinder block with two hollows.
  std::string b;
  b += svg::rect(2, 2, 60, 48, 4, "#a9adb3", "#6d7178", 3);
  b += svg::rect(10, 12, 18, 28, 3, "#7d8188") + svg::rect(36, 12, 18, 28, 3, "#7d8188");
  return svg::doc(64, 52, b);
}

// ---- boards ----------------------------------------------------------------------------

std::string board() {
  std::string b;
  b += svg::rect(1, 1, 254, 14, 3, "#ecc57e", "#8a6330", 2);
  b += svg::path("M 10 6 C 60 3 120 10 180 6 C 210 4 236 8 248 6", "none", "#c99a4e", 1.5);
  b += svg::path("M 20 11 C 80 9 140 13 230 10", "none", "#d7ad63", 1.5);
  b += svg::ellipse(170, 8, 7, 3, "none", "#b98940", 1.5);
  return svg::doc(256, 16, b);
}

std::string board_half(bool right) {
  // One half of a snapped board: the splintered end faces the break.
  std::string d = "M 1 3 L 104 3 L 112 1 L 108 6 L 127 5 L 114 9 L 124 13 L 104 13 L 1 13 Z";
  std::string b = svg::path(d, "#ecc57e", "#8a6330", 2);
  b += svg::path("M 8 7 C 40 5 70 10 100 7", "none", "#c99a4e", 1.5);
  b += svg::path("M 104 3 L 112 1 L 108 6 L 127 5 L 114 9 L 124 13 L 104 13 Z", "#f7dfae");
  if (right) b = svg::group("translate(128 0) scale(-1 1)", b);
  return svg::doc(128, 16, b);
}

// ---- the fighter -----------------------------------------------------------------------
// Side view facing right (towards the stack), 260 x 260, feet at the bottom edge. The
// striking hand of the strike picture sits at (240, 128), the top of the stack.

std::string head(double x, double y) {
  std::string b;
  b += svg::circle(x, y, 25, kSkin, kSkinLine, 4);
  b += svg::path("M " + svg::num(x - 26) + " " + svg::num(y - 4) + " C " + svg::num(x - 24) + " " +
                     svg::num(y - 34) + " " + svg::num(x + 22) + " " + svg::num(y - 36) + " " + svg::num(x + 24) +
                     " " + svg::num(y - 10),
                 "#2b2118", "#1a130d", 3);
  b += svg::rect(x - 26, y - 14, 52, 8, 3, "#d9412b");              // headband
  b += svg::path("M " + svg::num(x - 24) + " " + svg::num(y - 10) + " l -16 10 l 4 -12 Z", "#d9412b");
  b += svg::circle(x + 12, y - 1, 3.5, "#1b1b1b");                  // eye, looking right
  b += svg::path("M " + svg::num(x + 6) + " " + svg::num(y + 12) + " l 12 -2", "none", "#8a4b2a", 3);
  return b;
}

std::string torso(double x, double y, double lean) {
  // The jacket from the shoulders (x, y) down, leaning `lean` degrees forward, with the
  // black belt and its tails.
  std::string b;
  b += svg::rect(x - 26, y, 52, 78, 16, kCloth, kClothLine, 4);
  b += svg::path("M " + svg::num(x - 6) + " " + svg::num(y + 2) + " L " + svg::num(x + 14) + " " + svg::num(y + 40),
                 "none", kClothLine, 3);
  b += svg::rect(x - 28, y + 58, 56, 11, 3, "#222222");
  b += svg::path("M " + svg::num(x + 8) + " " + svg::num(y + 66) + " l 14 22 l 6 -4 l -10 -18 Z", "#222222");
  return svg::group("rotate(" + svg::num(lean) + " " + svg::num(x) + " " + svg::num(y + 70) + ")", b);
}

std::string fist(double x, double y) { return svg::circle(x, y, 11, kSkin, kSkinLine, 4); }

std::string man_low() {
  // On the ground, ready: a wide stance, the striking arm raised high behind the head.
  std::string b;
  b += svg::ellipse(130, 254, 70, 6, "#000000", "none", 0, "fill-opacity=\"0.18\"");
  b += svg::outlined_line(122, 168, 84, 248, 26, kCloth, kClothLine) + svg::outlined_line(140, 168, 178, 248, 26, kCloth, kClothLine);
  b += svg::ellipse(78, 250, 16, 7, kSkin, kSkinLine, 3) + svg::ellipse(186, 250, 16, 7, kSkin, kSkinLine, 3);
  b += svg::outlined_line(118, 104, 194, 130, 16, kCloth, kClothLine) + fist(202, 132);
  b += torso(130, 94, 4);
  b += svg::outlined_line(142, 102, 176, 36, 16, kCloth, kClothLine) + fist(180, 26);
  b += head(134, 62);
  return svg::doc(260, 260, b);
}

std::string man_high() {
  // High in the air: knees tucked up, both arms raised for the blow, speed lines below.
  std::string b;
  for (int i = 0; i < 3; ++i) b += svg::line(92 + i * 30, 226, 92 + i * 30, 256, "#ffffff", 5);
  b += svg::outlined_line(126, 150, 174, 150, 26, kCloth, kClothLine) + svg::outlined_line(174, 150, 146, 198, 24, kCloth, kClothLine);
  b += svg::outlined_line(136, 154, 186, 164, 26, kCloth, kClothLine) + svg::outlined_line(186, 164, 168, 210, 24, kCloth, kClothLine);
  b += svg::ellipse(142, 206, 15, 7, kSkin, kSkinLine, 3) + svg::ellipse(164, 216, 15, 7, kSkin, kSkinLine, 3);
  b += svg::outlined_line(120, 84, 96, 28, 16, kCloth, kClothLine) + fist(94, 20);
  b += torso(130, 76, -6);
  b += svg::outlined_line(140, 84, 170, 24, 16, kCloth, kClothLine) + fist(172, 16);
  b += head(134, 48);
  return svg::doc(260, 260, b);
}

std::string man_strike() {
  // The blow: leaning into it, the striking arm driven down onto the top board, a flash
  // where the hand lands.
  std::string b;
  b += svg::ellipse(130, 254, 70, 6, "#000000", "none", 0, "fill-opacity=\"0.18\"");
  b += svg::outlined_line(112, 172, 70, 248, 26, kCloth, kClothLine) + svg::outlined_line(134, 172, 170, 248, 26, kCloth, kClothLine);
  b += svg::ellipse(64, 250, 16, 7, kSkin, kSkinLine, 3) + svg::ellipse(178, 250, 16, 7, kSkin, kSkinLine, 3);
  b += svg::outlined_line(112, 110, 70, 150, 16, kCloth, kClothLine) + fist(64, 156);   // the other arm pulled back
  b += torso(124, 100, 16);
  b += svg::outlined_line(150, 108, 228, 126, 16, kCloth, kClothLine);
  b += svg::path("M 226 116 L 252 122 L 252 136 L 224 134 Z", kSkin, kSkinLine, 4);  // the edge of the hand
  b += svg::path("M 236 104 L 242 86 M 252 110 L 264 96 M 214 104 L 206 88", "none", "#ffd23f", 5);
  b += head(150, 70);
  return svg::doc(260, 260, b);
}

// ---- sounds ----------------------------------------------------------------------------

AudioClip gihap() {
  // The shout: a voiced "hi-yah" - a short rising "hi" and a long falling "yah", a reedy
  // buzz with a breath of noise.
  return synth::make({
      Tone{.length = 0.09f, .freq = 330, .freq_end = 390, .volume = 0.5f, .wave = Wave::saw, .attack = 0.01f, .release = 0.03f},
      Tone{.length = 0.09f, .freq = 990, .freq_end = 1170, .volume = 0.15f, .wave = Wave::sine, .attack = 0.01f, .release = 0.03f},
      Tone{.start = 0.1f, .length = 0.32f, .freq = 420, .freq_end = 250, .volume = 0.6f, .wave = Wave::saw, .attack = 0.015f, .release = 0.18f},
      Tone{.start = 0.1f, .length = 0.32f, .freq = 840, .freq_end = 500, .volume = 0.25f, .wave = Wave::square, .attack = 0.015f, .release = 0.18f},
      Tone{.start = 0.1f, .length = 0.3f, .freq = 1, .volume = 0.12f, .wave = Wave::noise, .attack = 0.01f, .release = 0.2f},
  });
}

AudioClip crack() {
  // A board snapping: a sharp crack of noise, a dry high snap and a low knock of wood.
  return synth::make({
      Tone{.length = 0.05f, .freq = 1, .volume = 0.8f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.045f},
      Tone{.length = 0.03f, .freq = 2200, .freq_end = 1200, .volume = 0.35f, .wave = Wave::square, .attack = 0.0005f, .release = 0.025f},
      Tone{.start = 0.005f, .length = 0.12f, .freq = 190, .freq_end = 90, .volume = 0.6f, .wave = Wave::triangle, .attack = 0.001f, .release = 0.1f},
  });
}

DT_REGISTER(resources::register_picture("texture/10_dojo", [] { return svg::picture(dojo(), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/10_block", [] { return svg::picture(block(), 64, 52); }));
DT_REGISTER(resources::register_picture("texture/10_board", [] { return svg::picture(board(), 256, 16); }));
DT_REGISTER(resources::register_picture("texture/10_board_half_l", [] { return svg::picture(board_half(false), 128, 16); }));
DT_REGISTER(resources::register_picture("texture/10_board_half_r", [] { return svg::picture(board_half(true), 128, 16); }));
DT_REGISTER(resources::register_picture("texture/break_man0", [] { return svg::picture(man_high(), 260, 260); }));
DT_REGISTER(resources::register_picture("texture/break_man1", [] { return svg::picture(man_low(), 260, 260); }));
DT_REGISTER(resources::register_picture("texture/10_man_break", [] { return svg::picture(man_strike(), 260, 260); }));
DT_REGISTER(resources::register_clip("wav/10_gihap", gihap));
DT_REGISTER(resources::register_clip("wav/10_crack", crack));

}  // namespace
}  // namespace dt
