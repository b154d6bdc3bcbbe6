// Pictures and sounds of the mole game: the lawn, the holes (back and front lip), eight
// moles that differ by fur and hat, the hit star and four hit sounds.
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

// ---- lawn and holes -------------------------------------------------------------------

std::string lawn() {
  // Mown stripes with a few tufts and flowers; the middle line is a low hedge of shade.
  std::string b;
  // Eight stripes of 64 fill the 512 height exactly. The count is even, so the last stripe (i = 7,
  // light) meets a dark one when build_scene_1 tiles the picture down the lawn.
  for (int i = 0; i < 8; ++i)
    b += svg::rect(0, i * 64, 512, 64, 0, i % 2 ? "#79c257" : "#6db64c");
  // Each pair is a tuft's left edge and a height 10 above its foot. The strokes climb and fall by
  // equal sums (-12 + 10 - 14 + 16 = 0), so both ends stand level: {40, 30} runs from (40, 40) to
  // (54, 40). Tufts and flowers keep inside the tile, or the repeat would cut them.
  const int tufts[][2] = {{40, 30}, {300, 90}, {460, 170}, {120, 220}, {380, 300},
                          {60, 360}, {250, 420}, {470, 470}, {170, 130}, {420, 40}};
  for (auto& t : tufts)
    b += svg::path("M " + svg::num(t[0]) + " " + svg::num(t[1] + 10) + " l 4 -12 l 3 10 l 4 -14 l 3 16",
                   "none", "#4f9a35", 3);
  const int flowers[][2] = {{90, 100}, {350, 200}, {210, 330}, {440, 400}, {30, 480}};
  for (auto& f : flowers) {
    // 1.2566 is a fifth of a full turn in radians, which spaces the five petals evenly.
    for (int k = 0; k < 5; ++k)
      b += svg::circle(f[0] + 6 * std::cos(k * 1.2566), f[1] + 6 * std::sin(k * 1.2566), 4.5, "#ffffff");
    // Drawn after the petals to cover the gap left between them.
    b += svg::circle(f[0], f[1], 3.5, "#ffd23f");
  }
  return svg::doc(512, 512, b);
}

// Later shapes cover earlier ones, so the order runs from the shadow inwards. The dark opening
// sits slightly high in the earth ring, leaving 18 of earth in front (98 to 116) and 14 behind (12
// to 26).
std::string hole_back() {
  // The dark opening with a ring of earth around it.
  return svg::doc(256, 128,
                  svg::ellipse(128, 70, 124, 54, "#000000", "none", 0, "fill-opacity=\"0.18\"") +
                      svg::ellipse(128, 64, 120, 52, "#8a5a34", "#6b4224", 4) +
                      svg::ellipse(128, 62, 96, 36, "#2a1a10") +
                      svg::ellipse(128, 56, 80, 22, "#140c07"));
}

// Shares the 256 x 128 frame of hole_back, because the scene lays both on quads of one size and
// their earth rings must line up. In the middle the lip spans y 100 to 118; the mole's cut edge,
// 40 units in front of the hole's centre, falls near y 105 and is hidden behind it.
std::string hole_lip() {
  // The front half of the earth ring, drawn over the mole so it rises out of the hole.
  return svg::doc(256, 128,
                  svg::path("M 8 64 C 8 100 60 118 128 118 C 196 118 248 100 248 64 "
                            "C 236 90 190 100 128 100 C 66 100 20 90 8 64 Z",
                            "#8a5a34", "#6b4224", 4) +
                      svg::path("M 40 96 C 80 108 176 108 216 96", "none", "#a4703f", 4) +
                      svg::circle(60, 104, 5, "#6b4224") + svg::circle(190, 106, 4, "#6b4224"));
}

// ---- moles ---------------------------------------------------------------------------

struct MoleLook {
  const char* fur;
  // Outlines the body, snout and paws.
  const char* dark;
  // Fills the snout as well as the belly.
  const char* belly;
  int hat;  // 0 none, 1 glasses, 2 crown, 3 miner helmet, 4 bow, 5 cap, 6 sunglasses, 7 bandana
};

// The row number is the mole's kind: it also picks the template and the stay time in kStay, so
// reordering rows changes which look goes with which speed.
constexpr MoleLook kLooks[8] = {
    {"#8b5a3c", "#5e3a24", "#c79a76", 0}, {"#7d7d86", "#55555d", "#b9b9c2", 1},
    {"#c99a3b", "#93701f", "#ecd08f", 2}, {"#5b4636", "#3b2c21", "#9c8470", 3},
    {"#b07a68", "#7f5546", "#e2b7a6", 4}, {"#9a6a44", "#6a462b", "#d1a883", 5},
    {"#d9d2c5", "#a49b8c", "#f4efe6", 6}, {"#6e4a32", "#48301f", "#b48c6c", 7},
};

// Paints from back to front; k must be 0 to 7, as nothing checks it. A rising mole shows the top
// share of this picture first (half out: y 0 to 128), so hat and eyes appear before the paws.
std::string mole(int k) {
  const MoleLook& m = kLooks[k];
  std::string b;
  // Body: a dome rising from the bottom edge (the picture is cut there by the hole).
  b += svg::path("M 36 256 L 36 140 C 36 36 220 36 220 140 L 220 256 Z", m.fur, m.dark, 5);
  // Reaches down to y 276, past the picture's 256, so no lower rim of the belly shows.
  b += svg::ellipse(128, 226, 62, 50, m.belly);
  // Eyes with glints.
  b += svg::circle(98, 112, 11, "#1b1b1b") + svg::circle(158, 112, 11, "#1b1b1b");
  // Both glints shift the same way, up and right, and stay inside the eye's radius of 11.
  b += svg::circle(102, 108, 4, "#ffffff") + svg::circle(162, 108, 4, "#ffffff");
  // Cheeks, snout, nose and two front teeth.
  b += svg::circle(78, 148, 10, "#f29a9a", "none", 0, "fill-opacity=\"0.6\"");
  b += svg::circle(178, 148, 10, "#f29a9a", "none", 0, "fill-opacity=\"0.6\"");
  b += svg::ellipse(128, 150, 38, 26, m.belly, m.dark, 3);
  b += svg::ellipse(128, 138, 15, 10, "#ff7f9e", "#c4506d", 2);
  b += svg::rect(117, 160, 11, 16, 2, "#ffffff", "#9a9a9a", 1.5) +
       svg::rect(129, 160, 11, 16, 2, "#ffffff", "#9a9a9a", 1.5);
  // Whiskers.
  b += svg::line(92, 146, 50, 138, "#3a2a20", 2) + svg::line(92, 154, 50, 160, "#3a2a20", 2);
  b += svg::line(164, 146, 206, 138, "#3a2a20", 2) + svg::line(164, 154, 206, 160, "#3a2a20", 2);
  // Paws gripping the rim.
  for (int side : {0, 1}) {
    double x = side ? 192 : 64;
    b += svg::ellipse(x, 236, 30, 18, "#f4b7b0", m.dark, 3);
    // The claws fan out slightly: on the left paw they go from x 52, 64, 76 to 51, 64, 77. Their
    // tips at y 216 stand just above the paw's top at 218.
    for (int c = -1; c <= 1; ++c) b += svg::line(x + c * 12, 226, x + c * 13, 216, "#ffffff", 3);
  }
  // Comes after the face so that glasses can lie over the eyes; hat 0 falls to the default and
  // adds nothing.
  switch (m.hat) {
    case 1:  // round glasses
      b += svg::circle(98, 112, 19, "none", "#2b2b2b", 4) + svg::circle(158, 112, 19, "none", "#2b2b2b", 4);
      // The bridge joins the rims exactly: 98 + 19 = 117 and 158 - 19 = 139.
      b += svg::line(117, 112, 139, 112, "#2b2b2b", 4);
      break;
    case 2:  // golden crown
      // The head's dome peaks at y 62, so the crown's base at 66 overlaps it and leaves no gap.
      b += svg::path("M 84 66 L 90 26 L 110 50 L 128 18 L 146 50 L 166 26 L 172 66 Z", "#ffd23f",
                     "#c48a00", 4);
      b += svg::circle(128, 50, 6, "#e8344e") + svg::circle(100, 58, 4, "#3aa0ff") +
           svg::circle(156, 58, 4, "#3aa0ff");
      break;
    case 3:  // miner's helmet with a lamp
      b += svg::path("M 56 88 C 60 28 196 28 200 88 Z", "#f2c12e", "#a9800f", 4);
      // The brim (y 82 to 96) hides the shell's lower edge at 88 and ends above the eyes, which
      // begin at 101.
      b += svg::rect(46, 82, 164, 14, 7, "#e0ad1c", "#a9800f", 3);
      b += svg::circle(128, 56, 13, "#fff6b0", "#a9800f", 3);
      break;
    case 4:  // pink bow
      b += svg::path("M 170 52 L 140 38 L 140 70 Z", "#ff6fa8", "#c23b73", 3);
      b += svg::path("M 170 52 L 200 38 L 200 70 Z", "#ff6fa8", "#c23b73", 3);
      // The knot covers the point where the two loops meet.
      b += svg::circle(170, 54, 8, "#ff9cc4", "#c23b73", 3);
      break;
    case 5:  // red cap with a peak
      b += svg::path("M 60 84 C 64 30 192 30 196 84 Z", "#e23b3b", "#9e1f1f", 4);
      b += svg::path("M 150 80 C 190 74 222 80 230 92 L 150 92 Z", "#c42a2a", "#9e1f1f", 3);
      b += svg::circle(128, 40, 6, "#ffffff");
      break;
    case 6:  // sunglasses
      // The lenses cover the eyes and their glints completely, hence the separate highlight below.
      b += svg::rect(74, 98, 46, 26, 10, "#1b1b1b") + svg::rect(136, 98, 46, 26, 10, "#1b1b1b");
      b += svg::line(120, 108, 136, 108, "#1b1b1b", 5);
      b += svg::line(82, 104, 94, 104, "#ffffff", 3);
      break;
    case 7:  // blue bandana with dots
      b += svg::path("M 50 86 C 60 50 196 50 206 86 C 170 78 86 78 50 86 Z", "#2f6fe0", "#1c4aa0", 3);
      b += svg::path("M 200 80 L 228 70 L 222 96 Z", "#2f6fe0", "#1c4aa0", 3);
      b += svg::circle(100, 72, 4, "#ffffff") + svg::circle(128, 66, 4, "#ffffff") +
           svg::circle(156, 72, 4, "#ffffff");
      break;
    default:
      break;
  }
  return svg::doc(256, 256, b);
}

std::string star() {
  return svg::doc(128, 128,
                  svg::path("M 64 6 L 80 46 L 122 48 L 89 74 L 100 116 L 64 92 L 28 116 L 39 74 L 6 48 "
                            "L 48 46 Z",
                            "#ffe04a", "#ff9d00", 5));
}

// ---- sounds --------------------------------------------------------------------------

AudioClip bonk() {  // a wooden mallet on a head
  // Designated initialisers must follow the order of Tone's members, so a new field has to go in
  // its place, as .start does before .length in squeak.
  return synth::make({
      Tone{.length = 0.16f, .freq = 330, .freq_end = 140, .volume = 0.8f, .attack = 0.001f, .release = 0.12f},
      Tone{.length = 0.03f, .freq = 1, .volume = 0.4f, .wave = Wave::noise, .attack = 0.001f, .release = 0.02f},
      Tone{.length = 0.1f, .freq = 990, .freq_end = 700, .volume = 0.15f, .attack = 0.001f, .release = 0.08f},
  });
}

AudioClip squeak() {  // the mole's surprised squeak
  // The tone enters at 0.02 s, while the 0.05 s noise still sounds, so the two blend into one
  // attack.
  return synth::make({
      Tone{.length = 0.05f, .freq = 1, .volume = 0.3f, .wave = Wave::noise, .attack = 0.001f, .release = 0.04f},
      Tone{.start = 0.02f, .length = 0.18f, .freq = 1100, .freq_end = 1700, .volume = 0.5f,
           .wave = Wave::triangle, .attack = 0.01f, .release = 0.08f},
  });
}

AudioClip boing() {  // a springy bounce
  std::vector<Tone> t;
  t.push_back(Tone{.length = 0.03f, .freq = 1, .volume = 0.35f, .wave = Wave::noise, .attack = 0.001f, .release = 0.02f});
  // Each bounce starts 0.06 s after the last but lasts 0.07 s, so they overlap by 0.01 s. Pitch
  // climbs by 60 and volume drops by 0.08: the last runs 400 to 600 at 0.26. From i = 7 the volume
  // would be negative.
  for (int i = 0; i < 4; ++i)
    t.push_back(Tone{.start = 0.01f + i * 0.06f, .length = 0.07f, .freq = 220.f + i * 60, .freq_end = 420.f + i * 60,
                     .volume = 0.5f - i * 0.08f, .wave = Wave::triangle, .attack = 0.003f, .release = 0.03f});
  return synth::make(t);
}

AudioClip thwack() {  // a flat slap
  // Noise leads here (0.7 against 0.4), the reverse of bonk, where the falling tone is the loudest
  // part.
  return synth::make({
      Tone{.length = 0.07f, .freq = 1, .volume = 0.7f, .wave = Wave::noise, .attack = 0.001f, .release = 0.06f},
      Tone{.length = 0.12f, .freq = 520, .freq_end = 200, .volume = 0.4f, .wave = Wave::square, .attack = 0.001f,
           .release = 0.09f},
  });
}

}  // namespace

// The scene finds pictures by these strings, so a renamed one must change there too. The size
// repeats the one given to svg::doc.
DT_REGISTER(resources::register_picture("texture/mole_lawn", [] { return svg::picture(lawn(), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/mole_hole", [] { return svg::picture(hole_back(), 256, 128); }));
DT_REGISTER(resources::register_picture("texture/mole_lip", [] { return svg::picture(hole_lip(), 256, 128); }));
DT_REGISTER(resources::register_picture("texture/mole_star", [] { return svg::picture(star(), 128, 128); }));
// k is captured by value, so each lambda keeps its own kind after the loop ends. The 8 must agree
// with kLooks and c_1::kKinds.
DT_REGISTER(for (int k = 0; k < 8; ++k) resources::register_picture(
                "texture/mole" + std::to_string(k), [k] { return svg::picture(mole(k), 256, 256); }));
// The digits 0 to 3 match the sources as_hit0 to as_hit3; f_hit_mole draws one at random, whatever
// the mole's kind.
DT_REGISTER(resources::register_clip("wav/mole_hit0", bonk));
DT_REGISTER(resources::register_clip("wav/mole_hit1", squeak));
DT_REGISTER(resources::register_clip("wav/mole_hit2", boing));
DT_REGISTER(resources::register_clip("wav/mole_hit3", thwack));

}  // namespace dt
