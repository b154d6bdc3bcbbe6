// Pictures and sounds of the colour brick game ("20") and the last picture game ("21"),
// and what the arcade games share: the right/wrong marks, the error and right-answer
// sounds and the long final whistle.
#include <string>
#include <vector>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// ---- shared arcade pieces --------------------------------------------------------------

std::string brick() {
  // Light brick face with a bevel and mortar lines; the material colour tints it.
  return svg::doc(128, 64,
                  svg::rect(0, 0, 128, 64, 6, "#f4f4f4") + svg::rect(6, 6, 116, 18, 6, "#ffffff") +
                      svg::rect(0, 48, 128, 16, 6, "#c8c8c8") +
                      svg::rect(2, 2, 124, 60, 6, "none", "#8a8a8a", 3) +
                      svg::line(64, 6, 64, 30, "#b0b0b0", 2) + svg::line(30, 34, 30, 58, "#b0b0b0", 2) +
                      svg::line(98, 34, 98, 58, "#b0b0b0", 2) + svg::line(6, 32, 122, 32, "#b0b0b0", 2));
}

std::string shard() {
  return svg::doc(64, 64, svg::path("M 8 40 L 30 6 L 58 22 L 46 58 L 18 56 Z", "#ffffff", "#d0d0d0", 3) +
                              svg::path("M 20 36 L 32 14 L 48 24 Z", "#ffffff", "none", 0, "fill-opacity=\"0.8\""));
}

// Painted back to front: a faint shadow 6 units low, a grey disc as the rim, then a smaller white
// face raised 4 units, so that 6 units of rim show above it and 14 below. The gloss and a
// translucent edge come last.
std::string gem() {
  // A round push button with a glossy top; the Image colour tints it.
  return svg::doc(160, 160,
                  svg::circle(80, 86, 72, "#000000", "none", 0, "fill-opacity=\"0.22\"") +
                      svg::circle(80, 80, 72, "#dcdcdc") + svg::circle(80, 76, 62, "#ffffff") +
                      svg::ellipse(66, 50, 34, 20, "#ffffff", "none", 0, "fill-opacity=\"0.9\"") +
                      svg::circle(80, 80, 72, "none", "#ffffff", 5, "stroke-opacity=\"0.7\""));
}

// Two rings share one radius: white 24 wide under green 16 leaves a white border of 4 units inside
// and outside the green, so the mark stands out from a dark or green background.
std::string mark_o() {
  return svg::doc(128, 128, svg::circle(64, 64, 46, "none", "#ffffff", 24) + svg::circle(64, 64, 46, "none", "#22c55e", 16));
}

// Layered like mark_o: 28 of white under 18 of red leaves 5 units of white along each side of the
// strokes.
std::string mark_x() {
  return svg::doc(128, 128, svg::path("M 28 28 L 100 100 M 100 28 L 28 100", "none", "#ffffff", 28) +
                                svg::path("M 28 28 L 100 100 M 100 28 L 28 100", "none", "#ef4444", 18));
}

// ---- game 20 ---------------------------------------------------------------------------

std::string fist() {
  // A fist seen from behind as it punches: four knuckles on top, the thumb across.
  std::string b;
  // Painted first, so the hand drawn next covers its top 30 units, y 170 to 200.
  b += svg::rect(66, 170, 124, 80, 26, "#e9b48a", "#9c6a45", 6);  // wrist
  b += svg::rect(40, 60, 176, 140, 52, "#f6c9a0", "#9c6a45", 6);  // hand
  // The centres run 64, 107, 150, 193. At 52 wide and 43 apart, each knuckle overlaps the one
  // before it by 9 units.
  for (int i = 0; i < 4; ++i) b += svg::ellipse(64 + i * 43, 70, 26, 30, "#f9d6b4", "#9c6a45", 5);
  b += svg::path("M 48 130 C 90 112 150 118 178 140 C 150 160 90 162 52 152 Z", "#eeb98f", "#9c6a45", 5);
  // Lies within the wrist's outline, y 208 to 248 against 170 to 250, so it has to be painted
  // after the wrist.
  b += svg::rect(82, 208, 92, 40, 14, "#3b82f6", "#1d4ed8", 4);  // sleeve band
  return svg::doc(256, 256, b);
}

std::string floor_boards() {
  // This base colour stays visible as the seams between the boards.
  std::string b = svg::rect(0, 0, 256, 512, 0, "#c98f55");
  // Board i covers 64i + 2 to 64i + 62, which leaves a 4 unit seam between neighbours and 2 units
  // at either edge, so copies laid side by side keep the same seam.
  for (int i = 0; i < 4; ++i) b += svg::rect(i * 64 + 2, 0, 60, 512, 0, i % 2 ? "#d39b60" : "#c48a50");
  // The grain strokes step down the boards diagonally: i = 5 is on board 1 at x 84, y 320 to 360.
  // Each board gets two, 256 apart.
  for (int i = 0; i < 8; ++i) b += svg::line((i % 4) * 64 + 20, i * 64, (i % 4) * 64 + 20, i * 64 + 40, "#a8743f", 3);
  return svg::doc(256, 512, b);
}

// ---- game 21 ---------------------------------------------------------------------------
// Five pictures, none of them symmetric left to right or top to bottom, so every turn
// shows.

std::string picture_house() {
  std::string b = svg::rect(0, 0, 256, 256, 0, "#8fd3ff") + svg::rect(0, 180, 256, 76, 0, "#5cb85c");
  b += svg::circle(212, 46, 26, "#ffd23f");
  b += svg::rect(34, 108, 104, 90, 0, "#f5e6c8", "#6b4f2a", 4);
  // The eaves reach 10 units past the wall on each side, 24 to 148 against 34 to 138.
  b += svg::path("M 24 112 L 86 56 L 148 112 Z", "#d9534f", "#7a2a27", 4);
  // The door ends at y 198, the wall's own bottom edge, which is 18 units below the horizon, so
  // the house stands on the grass.
  b += svg::rect(54, 148, 26, 50, 0, "#8b5a2b");
  b += svg::rect(96, 128, 28, 24, 0, "#bfe6ff", "#6b4f2a", 3);
  // The trunk comes before the crown, whose circle reaches down to y 156 and hides the trunk's top
  // 16 units.
  b += svg::rect(196, 140, 16, 56, 0, "#7a4b22");
  b += svg::circle(204, 124, 32, "#2e8b57");
  return svg::doc(256, 256, b);
}

std::string picture_boat() {
  // The water starts at y 176, the height of the hull's top edge, so the hull lies wholly in front
  // of the water.
  std::string b = svg::rect(0, 0, 256, 256, 0, "#ffe1b3") + svg::rect(0, 176, 256, 80, 0, "#2f7fc1");
  b += svg::path("M 40 176 L 180 176 L 160 206 L 60 206 Z", "#8b4513", "#4a2408", 4);
  b += svg::rect(104, 60, 8, 116, 0, "#4a2408");
  b += svg::path("M 114 64 L 114 166 L 196 166 Z", "#ffffff", "#999999", 3);
  b += svg::path("M 112 60 L 140 48 L 112 38 Z", "#e23b3b");
  // Lower-case q is relative: the two arcs, each 20 units wide, run on from (30, 40) to (70, 40)
  // as one bird-like stroke.
  b += svg::path("M 30 40 q 10 -10 20 0 q 10 -10 20 0", "none", "#333333", 4);
  return svg::doc(256, 256, b);
}

std::string picture_rocket() {
  std::string b = svg::rect(0, 0, 256, 256, 0, "#1b1f3b");
  // Naming std::pair for the first star fixes the element type of the list; the bare braces after
  // it are converted to that type.
  for (auto [x, y] : {std::pair{30, 30}, {90, 20}, {220, 90}, {180, 230}, {140, 60}, {40, 120}})
    b += svg::circle(x, y, 3, "#ffffff");
  b += svg::circle(48, 212, 40, "#f0a04b");
  // The ring is wider than the planet, 62 against 40, so it sticks out by 22 units; on the left it
  // runs past the picture's edge, to x -14.
  b += svg::ellipse(48, 212, 62, 12, "none", "#ffd8a8", 4);
  // The rocket is drawn upright about x 150 and then turned as one group, 40 degrees clockwise
  // about a point on that axis, so its parts keep their fit.
  b += svg::group("rotate(40 150 120)",
                  svg::rect(132, 60, 36, 110, 18, "#e8e8e8", "#555555", 4) +
                      svg::path("M 132 80 L 150 30 L 168 80 Z", "#d9534f", "#7a2a27", 4) +
                      svg::circle(150, 100, 10, "#5bc0de", "#555555", 3) +
                      svg::path("M 132 150 L 116 180 L 132 170 Z M 168 150 L 184 180 L 168 170 Z", "#d9534f") +
                      svg::path("M 140 172 L 150 204 L 160 172 Z", "#ffb347"));
  return svg::doc(256, 256, b);
}

std::string picture_fish() {
  std::string b = svg::rect(0, 0, 256, 256, 0, "#5ac8e8") + svg::rect(0, 214, 256, 42, 0, "#f2d59b");
  b += svg::path("M 200 214 C 196 180 210 160 204 130", "none", "#2e8b57", 8);
  // Spans x 58 to 182. The tail's tip at x 62 and both ends of the fin fall inside it, so no gap
  // opens between the parts.
  b += svg::ellipse(120, 122, 62, 38, "#ff8c1a", "#a04d00", 4);
  b += svg::path("M 62 122 L 22 92 L 30 122 L 22 152 Z", "#ff8c1a", "#a04d00", 4);
  b += svg::circle(154, 112, 8, "#ffffff") + svg::circle(156, 112, 4, "#000000");
  // The path isn't closed with Z: SVG still fills it, but strokes no outline along the base, where
  // the fin joins the body.
  b += svg::path("M 110 88 L 124 60 L 138 90", "#ff8c1a", "#a04d00", 4);
  b += svg::circle(190, 60, 9, "none", "#ffffff", 3) + svg::circle(206, 34, 6, "none", "#ffffff", 3);
  return svg::doc(256, 256, b);
}

std::string picture_car() {
  std::string b = svg::rect(0, 0, 256, 256, 0, "#cdeefd") + svg::rect(0, 190, 256, 66, 0, "#555555");
  b += svg::rect(0, 218, 256, 6, 0, "#ffffff", "none", 0, "stroke-dasharray=\"20 14\"");
  b += svg::ellipse(60, 50, 40, 18, "#ffffff") + svg::ellipse(86, 40, 28, 16, "#ffffff");
  b += svg::path("M 40 180 L 44 150 L 90 146 L 116 116 L 176 116 L 204 146 L 226 152 L 226 180 Z", "#e23b3b",
                 "#7a1a1a", 4);
  b += svg::path("M 124 124 L 170 124 L 190 146 L 116 146 Z", "#bfe6ff", "#7a1a1a", 3);
  // Painted after the body so that the wheels cover its lower edge; at y 164 to 200 they reach 10
  // units into the road, which begins at 190.
  b += svg::circle(82, 182, 18, "#222222") + svg::circle(186, 182, 18, "#222222");
  b += svg::circle(220, 160, 6, "#ffe066");
  return svg::doc(256, 256, b);
}

// A 6 unit stroke centred on an edge 6 units in reaches out to 3, so the picture's edge doesn't
// clip the border.
std::string card_back() {
  return svg::doc(200, 200, svg::rect(6, 6, 188, 188, 20, "#f7f3ea", "#b8ad98", 6) +
                                svg::text(100, 132, 96, "#b8ad98", "?"));
}

// The 8 unit stroke on a rectangle inset by 4 reaches exactly to the picture's edge. The pale
// board inside is 212 square with a margin of 22 all round.
std::string easel() {
  return svg::doc(256, 256, svg::rect(4, 4, 248, 248, 18, "#6b4f2a", "#3f2d16", 8) +
                                svg::rect(22, 22, 212, 212, 8, "#f3ead7"));
}

// ---- sounds ----------------------------------------------------------------------------

AudioClip tkd_damage() {
  // A dull punch into something hard and a low grunt of a buzz.
  return synth::make({
      Tone{.length = 0.18f, .freq = 160, .freq_end = 60, .volume = 0.8f, .attack = 0.001f, .release = 0.12f},
      Tone{.length = 0.05f, .freq = 1, .volume = 0.4f, .wave = Wave::noise, .attack = 0.001f, .release = 0.04f},
      Tone{.start = 0.05f, .length = 0.25f, .freq = 140, .freq_end = 110, .volume = 0.3f, .wave = Wave::saw,
           .release = 0.1f},
  });
}

// Two buzzes, 220 then 165 Hz, with 0.02 s of silence between them so that they are heard apart;
// 0.4 s in all.
AudioClip error_sound() {
  return synth::make({
      Tone{.length = 0.14f, .freq = 220, .volume = 0.5f, .wave = Wave::square, .release = 0.04f},
      Tone{.start = 0.16f, .length = 0.24f, .freq = 165, .volume = 0.5f, .wave = Wave::square, .release = 0.08f},
  });
}

// The second note enters at 0.12 s, while the first still sounds until 0.18. The quiet 2638 is
// twice 1319, an octave that brightens it.
AudioClip fx_end() {
  // Bright two-note chime for a right answer.
  return synth::make({
      Tone{.length = 0.18f, .freq = 988, .volume = 0.5f, .wave = Wave::triangle, .attack = 0.002f, .release = 0.1f},
      Tone{.start = 0.12f, .length = 0.45f, .freq = 1319, .volume = 0.55f, .wave = Wave::triangle, .attack = 0.002f,
           .release = 0.35f},
      Tone{.start = 0.12f, .length = 0.3f, .freq = 2638, .volume = 0.15f, .attack = 0.002f, .release = 0.25f},
  });
}

// Noise and tone start together. The rising pitch comes from the tone, 400 to 900, at less than a
// third of the noise's volume.
AudioClip cardopen() {
  // A card flipped over: a quick papery swish rising in pitch.
  return synth::make({
      Tone{.length = 0.16f, .freq = 1, .volume = 0.5f, .wave = Wave::noise, .attack = 0.03f, .release = 0.1f},
      Tone{.length = 0.14f, .freq = 400, .freq_end = 900, .volume = 0.15f, .attack = 0.02f, .release = 0.08f},
  });
}

// Two clicks, at 0 and at 0.06 s, with 0.035 s of quiet between them, like a shutter opening and
// closing; the second adds a short square-wave tick.
AudioClip cam_shutter() {
  return synth::make({
      Tone{.length = 0.025f, .freq = 1, .volume = 0.6f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.02f},
      Tone{.start = 0.06f, .length = 0.035f, .freq = 1, .volume = 0.5f, .wave = Wave::noise, .attack = 0.0005f,
           .release = 0.03f},
      Tone{.start = 0.06f, .length = 0.03f, .freq = 1200, .volume = 0.2f, .wave = Wave::square, .attack = 0.0005f,
           .release = 0.02f},
  });
}

// Built like fx_end but with a quicker second note, at 0.09 s and a fifth above the first (1047 to
// 1568), with its octave 3136 faintly on top. It ends at 0.59 s.
AudioClip correct02() {
  // A bright rising pair of bell tones for a right answer or a catch.
  return synth::make({
      Tone{.length = 0.16f, .freq = 1047, .volume = 0.5f, .attack = 0.002f, .release = 0.12f},
      Tone{.start = 0.09f, .length = 0.5f, .freq = 1568, .volume = 0.6f, .attack = 0.002f, .release = 0.42f},
      Tone{.start = 0.09f, .length = 0.35f, .freq = 3136, .volume = 0.15f, .attack = 0.002f, .release = 0.3f},
  });
}

AudioClip whistle_long() {
  // The referee's long final whistle: a trilled high tone held for over a second.
  std::vector<Tone> t;
  // Tones alternate between 3100 and 2850 every 0.035 s, and each lasts 0.04, so neighbours
  // overlap by 0.005 s and the trill has no holes. Just the first attack and the last release are
  // longer, to ease the whole whistle in and out.
  for (int i = 0; i < 36; ++i)
    t.push_back(Tone{.start = i * 0.035f, .length = 0.04f, .freq = (i % 2) ? 2850.f : 3100.f, .volume = 0.5f,
                     .attack = i == 0 ? 0.02f : 0.003f, .release = i == 35 ? 0.03f : 0.01f});
  // Ends at 1.3 s, a little after the last trill tone at 1.265, so the breath noise runs under the
  // whole whistle.
  t.push_back(Tone{.length = 1.3f, .freq = 1, .volume = 0.07f, .wave = Wave::noise, .attack = 0.02f, .release = 0.2f});
  return synth::make(t);
}

}  // namespace

// The size given here repeats the one in the drawing's svg::doc, as in the registrations below;
// change both together.
DT_REGISTER(resources::register_picture("texture/arcade_brick", [] { return svg::picture(brick(), 128, 64); }));
DT_REGISTER(resources::register_picture("texture/arcade_shard", [] { return svg::picture(shard(), 64, 64); }));
DT_REGISTER(resources::register_picture("texture/arcade_gem", [] { return svg::picture(gem(), 160, 160); }));
DT_REGISTER(resources::register_picture("texture/o", [] { return svg::picture(mark_o(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/x", [] { return svg::picture(mark_x(), 128, 128); }));
// With no shapes in the document, this picture is transparent throughout.
DT_REGISTER(resources::register_picture("texture/alpha0", [] { return svg::picture(svg::doc(8, 8, ""), 8, 8); }));
DT_REGISTER(resources::register_picture("texture/20_fist", [] { return svg::picture(fist(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/20_floor", [] { return svg::picture(floor_boards(), 256, 512); }));
// The key's last part is the picture's index, 0 to 4, so these five lines decide which drawing has
// which number.
DT_REGISTER(resources::register_picture("texture/21/0", [] { return svg::picture(picture_house(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/21/1", [] { return svg::picture(picture_boat(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/21/2", [] { return svg::picture(picture_rocket(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/21/3", [] { return svg::picture(picture_fish(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/21/4", [] { return svg::picture(picture_car(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/21_card", [] { return svg::picture(card_back(), 200, 200); }));
DT_REGISTER(resources::register_picture("texture/21_easel", [] { return svg::picture(easel(), 256, 256); }));

// A clip is registered by its function alone. The pictures above need a lambda, because their
// functions return SVG text that svg::picture must still turn into a picture.
DT_REGISTER(resources::register_clip("wav/tkd_damage", tkd_damage));
// AnswerWindow::F_close asks F_sound for "error", without the "wav/" of this key.
DT_REGISTER(resources::register_clip("wav/error", error_sound));
DT_REGISTER(resources::register_clip("wav/fx_end", fx_end));
DT_REGISTER(resources::register_clip("wav/cardopen", cardopen));
DT_REGISTER(resources::register_clip("wav/cam_shutter", cam_shutter));
DT_REGISTER(resources::register_clip("wav/correct02", correct02));
DT_REGISTER(resources::register_clip("wav/whistle_long", whistle_long));

}  // namespace dt
