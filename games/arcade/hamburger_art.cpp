// Pictures and sounds of hamburger stacking ("22"): the seven ingredients seen from the
// side, the kitchen behind them, the sample's board and the players' plates; the landing
// tick and the bright chime of a right answer that the later arcade games share.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// Each ingredient is drawn in a box of 180 units wide and its own height, the units the
// scene gives its quad, so the pictures keep their proportions.
std::string bottom_bun() {
  // SVG y runs downwards, so the pale cut face at y 4 to 14 is the upper side, where the filling
  // lands. The 46 here must equal the height in kShapes, or the quad stretches the picture.
  std::string b = svg::path("M 4 8 L 176 8 L 176 20 C 176 40 150 46 90 46 C 30 46 4 40 4 20 Z", "#e3a04f", "#9a5f22", 3);
  b += svg::rect(4, 4, 172, 10, 4, "#f6dba8", "#9a5f22", 3);
  b += svg::path("M 20 30 C 50 38 130 38 160 30", "none", "#f2be78", 4);
  return svg::doc(180, 46, b);
}

std::string beef() {
  std::string b = svg::rect(4, 3, 172, 29, 14, "#6e3b1f", "#3d1e0c", 3);
  b += svg::path("M 14 10 C 40 6 140 6 166 10", "none", "#8d5330", 4);
  // Nine flecks from x = 20 to 164, lying in turn at y = 20 and 25 so they don't form a straight
  // row.
  for (int i = 0; i < 9; ++i) b += svg::circle(20 + i * 18, 20 + (i % 2) * 5, 2.2, "#4a240f");
  return svg::doc(180, 34, b);
}

std::string cheese() {
  // A slice over the edge: a band on top, corners hanging down in drips.
  std::string b = svg::path(
      "M 0 2 L 180 2 L 180 12 L 168 12 L 160 28 L 150 12 L 112 12 L 104 22 L 96 12 L 52 12 L 40 29 L 30 12 "
      "L 0 12 Z",
      "#ffcb2e", "#c98d00", 2.5);
  // A light streak inside the band, clear of the drips. The scene lets the lowest 14 units of this
  // box hang below the landing point.
  b += svg::path("M 8 6 L 172 6", "none", "#ffe27a", 2.5);
  return svg::doc(180, 30, b);
}

std::string lettuce() {
  // The outline is built in two runs. The upper edge goes left to right in waves 30 wide, each S
  // curve continuing the last one smoothly, and the loop's last wave ends at x = 180.
  std::string d = "M 0 10 C 10 0 20 0 30 8";
  for (int i = 1; i < 6; ++i) d += " S " + std::to_string(30 * i + 20) + " 0 " + std::to_string(30 * i + 30) + " 8";
  d += " L 180 18";
  // The lower edge comes back from right to left, ending at x = 150, 120 and so on to 0. The
  // control points at y = 30 pull each frill down to 24, inside the box of 28.
  for (int i = 5; i >= 0; --i) d += " Q " + std::to_string(30 * i + 15) + " 30 " + std::to_string(30 * i) + " 18";
  d += " Z";
  std::string b = svg::path(d, "#5cc34b", "#2f7d22", 2.5);
  b += svg::path("M 10 12 C 50 16 130 16 170 12", "none", "#9be07f", 3);
  return svg::doc(180, 28, b);
}

std::string tomato() {
  std::string b;
  for (int i = 0; i < 3; ++i) {
    // Slices are 56 wide at steps of 58, so they span 4 to 60, 62 to 118 and 120 to 176 with a gap
    // of 2 between.
    const double x = 4 + i * 58;
    b += svg::rect(x, 3, 56, 18, 9, "#e2402c", "#8f1d10", 2.5);
    b += svg::rect(x + 8, 7, 40, 8, 4, "#f7785f");
    b += svg::circle(x + 20, 11, 2, "#ffe9a8") + svg::circle(x + 36, 11, 2, "#ffe9a8");
  }
  return svg::doc(180, 22, b);
}

std::string bacon() {
  // The lower edge is the upper one run backwards and 8 units further down, which keeps the strip
  // equally thick along its waves. The fat stripe follows the same waves halfway between.
  const std::string d = "M 2 8 C 30 0 50 16 90 8 C 130 0 150 16 178 8 L 178 16 C 150 24 130 8 90 16 C 50 24 30 8 2 16 Z";
  std::string b = svg::path(d, "#c9453a", "#7c1e16", 2.5);
  b += svg::path("M 6 12 C 30 5 50 19 90 12 C 130 5 150 19 174 12", "none", "#f6d2c0", 3);
  return svg::doc(180, 22, b);
}

std::string top_bun() {
  std::string b = svg::path("M 4 76 C 4 20 44 6 90 6 C 136 6 176 20 176 76 Z", "#e69b45", "#9a5f22", 3);
  b += svg::rect(4, 70, 172, 12, 5, "#f6dba8", "#9a5f22", 3);
  b += svg::path("M 30 30 C 50 16 80 12 100 13", "none", "#f7c887", 6);
  // Seed centres, placed by hand inside the dome's outline; a new one near the sides must sit
  // lower, as the dome narrows towards the top.
  const int seeds[][2] = {{50, 34}, {76, 24}, {104, 22}, {130, 30}, {64, 50}, {94, 42}, {122, 52}, {150, 48}, {36, 56}};
  for (auto [x, y] : seeds) b += svg::ellipse(x, y, 5, 3, "#fff6dc", "#c8a36a", 1);
  return svg::doc(180, 84, b);
}

std::string kitchen() {
  // Tiled wall above a wooden counter; the counter's edge lies where the plates stand.
  std::string b = svg::rect(0, 0, 800, 720, 0, "#fff3dc");
  // Odd rows begin half a tile to the left, at -30, so the joints are staggered as in brickwork.
  // The row at 540 is hidden by the counter drawn afterwards.
  for (int y = 0; y < 542; y += 60)
    for (int x = (y / 60) % 2 ? -30 : 0; x < 800; x += 60) b += svg::rect(x + 2, y + 2, 56, 56, 6, "#fde7c0");
  // In a picture 720 high centred on the field, y = 530 is world height 360 - 530 = -170, the same
  // as kPlateY. Move one and the other has to follow.
  b += svg::rect(0, 530, 800, 20, 0, "#b8743a");
  b += svg::rect(0, 546, 800, 174, 0, "#d08b4a");
  for (int i = 0; i < 5; ++i) b += svg::line(0, 580 + i * 30, 800, 584 + i * 30, "#bd7a3c", 3);
  return svg::doc(800, 720, b);
}

std::string board() {
  // The scene hangs this box 6 below the landing point, so the wood's top edge at y = 8 comes out
  // at 15 - 8 - 6 = 1, just behind the foot of the bottom bun.
  return svg::doc(230, 30, svg::rect(2, 8, 226, 18, 8, "#a8672e", "#5e3412", 3) +
                               svg::rect(10, 11, 210, 5, 2, "#c98a4c") + svg::circle(218, 17, 3, "#5e3412"));
}

std::string plate() {
  return svg::doc(230, 30, svg::path("M 2 10 L 228 10 C 220 26 200 28 115 28 C 30 28 10 26 2 10 Z", "#ffffff", "#8a8a8a", 3) +
                               svg::rect(2, 6, 226, 7, 3, "#f0f0f0", "#8a8a8a", 2));
}

std::string button_face() {
  // The face is white so the player's colour can tint it; the faint black strip at the foot
  // darkens whatever colour that is.
  return svg::doc(92, 124, svg::rect(3, 3, 86, 118, 16, "#ffffff", "#ffffff", 0) +
                               svg::rect(3, 94, 86, 27, 14, "#000000", "none", 0, "fill-opacity=\"0.12\"") +
                               svg::rect(3, 3, 86, 118, 16, "none", "#ffffff", 4, "stroke-opacity=\"0.8\""));
}

// A tone gliding from 880 down to 520 and a much shorter, quieter burst of noise. Both start
// within a millisecond, which makes the sound a knock. It is heard for sample pieces as well as
// the players' own.
AudioClip tick1() {
  // A soft wooden tock as an ingredient settles.
  return synth::make({
      Tone{.length = 0.06f, .freq = 880, .freq_end = 520, .volume = 0.7f, .attack = 0.001f, .release = 0.05f},
      Tone{.length = 0.02f, .freq = 1, .volume = 0.25f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.015f},
  });
}


}  // namespace

// Ingredients are rendered at twice their drawing units, 180 by 46 becoming 360 by 92, so both
// sides must be scaled alike. The digit ending the name is the ingredient number that the scene
// and the computer player count on.
DT_REGISTER(resources::register_picture("texture/22_patty0", [] { return svg::picture(bottom_bun(), 360, 92); }));
DT_REGISTER(resources::register_picture("texture/22_patty1", [] { return svg::picture(beef(), 360, 68); }));
DT_REGISTER(resources::register_picture("texture/22_patty2", [] { return svg::picture(cheese(), 360, 60); }));
DT_REGISTER(resources::register_picture("texture/22_patty3", [] { return svg::picture(lettuce(), 360, 56); }));
DT_REGISTER(resources::register_picture("texture/22_patty4", [] { return svg::picture(tomato(), 360, 44); }));
DT_REGISTER(resources::register_picture("texture/22_patty5", [] { return svg::picture(bacon(), 360, 44); }));
DT_REGISTER(resources::register_picture("texture/22_patty6", [] { return svg::picture(top_bun(), 360, 168); }));
// The backdrop is rendered at its drawing size, one pixel to a unit, unlike the pieces in front of
// it.
DT_REGISTER(resources::register_picture("texture/22_kitchen", [] { return svg::picture(kitchen(), 800, 720); }));
DT_REGISTER(resources::register_picture("texture/22_board", [] { return svg::picture(board(), 460, 60); }));
DT_REGISTER(resources::register_picture("texture/22_plate", [] { return svg::picture(plate(), 460, 60); }));
DT_REGISTER(resources::register_picture("texture/22_button", [] { return svg::picture(button_face(), 184, 248); }));

DT_REGISTER(resources::register_clip("wav/tick1", tick1));

}  // namespace dt
