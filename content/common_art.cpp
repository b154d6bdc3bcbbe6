// Pictures and sounds every scene may use: UI shapes, the time bar, the verdict pictures
// and the everyday sounds (cheer, draw chord, click, ding, buzz, swish, thud, whistle,
// shutter, glass bursts, pop).
#include <string>
#include <vector>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// ---- pictures ---------------------------------------------------------------------

std::string ui_button() {
  // White rounded button with a soft lower shade; tinted by the Image colour.
  return svg::doc(256, 128,
                  svg::rect(4, 10, 248, 114, 34, "#000000", "none", 0, "fill-opacity=\"0.18\"") +
                      svg::rect(4, 4, 248, 112, 34, "#ffffff") +
                      svg::rect(4, 70, 248, 46, 34, "#e6e6e6") +
                      svg::rect(4, 60, 248, 30, 0, "#e6e6e6") +
                      svg::rect(4, 4, 248, 64, 34, "#ffffff") +
                      svg::rect(4, 4, 248, 112, 34, "none", "#cfcfcf", 3));
}

// The corners of a 256-pixel dark panel with a faint outline (drawn 4 pixels in, 4 thick,
// with a 36-pixel radius; clear 2 pixels round it) round an 8-pixel middle: drawn in
// nine pieces, so the corners stay round.
std::string ui_panel() {
  // The rounded corner ends at 4 + 36 = 40 pixels, which is the border given when this picture is
  // registered, and the 4-pixel stroke reaches out to pixel 2, which is the margin given there. A
  // change to the inset, radius or stroke must be carried over to that registration, or the slices
  // cut through the curve.
  return svg::doc(88, 88,
                  svg::rect(4, 4, 80, 80, 36, "#1c2233", "#ffffff", 4,
                            "fill-opacity=\"0.88\" stroke-opacity=\"0.35\""));
}

// Shapes are painted in order, so the grey band over rows 20 to 32 must come last to darken the
// lower edge of the white base.
std::string bar() {
  // A strip with a light top half; the Image colour gives its yellow-to-red tint.
  return svg::doc(512, 32,
                  svg::rect(0, 0, 512, 32, 12, "#ffffff") +
                      svg::rect(6, 4, 500, 10, 5, "#ffffff", "none", 0, "fill-opacity=\"0.6\"") +
                      svg::rect(0, 20, 512, 12, 6, "#d8d8d8"));
}

// Built back to front: each later part hides the joins of the parts before it, so the order of the
// lines matters.
std::string win() {
  // Gold trophy with a star.
  std::string body;
  // The id "gold" is what the cup's fill refers to as url(#gold); rename both together. The stops
  // run from the top of the cup to its bottom.
  body += svg::linear_gradient("gold", {{0, "#ffe680"}, {1, "#e8a317"}});
  // The ground shadow spans y 226 to 246 and the foot ends at 234, so only its lower part shows
  // once the foot is painted over it.
  body += svg::ellipse(128, 236, 70, 10, "#000000", "none", 0, "fill-opacity=\"0.2\"");
  // The handles are open curves with a stroke and no fill, mirrored about x = 128 (70 and 186 add
  // up to 256). They come before the cup so that it covers their inner ends.
  body += svg::path("M 70 50 C 20 50 20 120 84 128", "none", "#d99a12", 14);
  body += svg::path("M 186 50 C 236 50 236 120 172 128", "none", "#d99a12", 14);
  body += svg::path("M 62 36 L 194 36 C 194 120 160 150 128 152 C 96 150 62 120 62 36 Z",
                    "url(#gold)", "#b07a0c", 5);
  // Stem, collar and foot overlap by 2 pixels (the stem ends at 190 and the collar starts at 188;
  // the collar ends at 210 and the foot starts at 208), so no gap shows between them.
  body += svg::rect(114, 150, 28, 40, 6, "#e8a317", "#b07a0c", 4);
  body += svg::rect(78, 188, 100, 22, 8, "#e8a317", "#b07a0c", 4);
  body += svg::rect(64, 208, 128, 26, 10, "#8a5a2b", "#5e3b19", 4);
  body += svg::path(
      "M 128 56 L 138 80 L 164 82 L 144 98 L 151 124 L 128 110 L 105 124 L 112 98 L 92 82 L 118 80 Z",
      "#fff6c2", "#d99a12", 3);
  return svg::doc(256, 256, body);
}

std::string lose() {
  // A gentle grey rain cloud.
  std::string body;
  // One path holds four separate drops, each leaning 8 pixels left. They start at y 170 or lower,
  // so a round cap of 4 pixels reaches no higher than the cloud's bottom edge at 166.
  body += svg::path("M 70 170 L 62 200 M 110 176 L 102 210 M 150 176 L 142 206 M 190 170 L 182 198",
                    "none", "#8fb4d9", 8);
  body += svg::circle(90, 120, 44, "#b9bec8");
  body += svg::circle(140, 96, 58, "#c6cbd4");
  body += svg::circle(186, 126, 40, "#b9bec8");
  // Joins the three circles into one body with a flat base. It must come before the face, which it
  // would otherwise cover.
  body += svg::rect(56, 118, 170, 48, 24, "#c6cbd4");
  // SVG's y axis points down, so the control point at 120, above the ends at 134, bends the mouth
  // into a frown.
  body += svg::path("M 104 134 Q 128 120 152 134", "none", "#6b7280", 6);
  body += svg::circle(110, 116, 6, "#6b7280");
  body += svg::circle(148, 116, 6, "#6b7280");
  return svg::doc(256, 256, body);
}

std::string draw() {
  // Two hands meeting in a handshake: blue from the left, red from the right.
  std::string body;
  body += svg::circle(128, 128, 112, "#f3f4f6", "#9ca3af", 5);
  body += svg::rect(24, 108, 70, 44, 14, "#5b8def", "#2f5fbf", 4);
  body += svg::rect(162, 108, 70, 44, 14, "#ef5b5b", "#bf2f2f", 4);
  // The hands start left of x 94, where the blue sleeve ends, and run past x 162, where the red
  // one begins, so they cover both cuffs.
  body += svg::path("M 88 104 C 110 92 146 92 168 104 L 172 150 C 150 166 108 166 86 150 Z",
                    "#f6c9a0", "#c98d5a", 4);
  body += svg::path("M 104 120 L 150 120 M 102 136 L 152 136", "none", "#c98d5a", 4);
  body += svg::path("M 60 60 L 196 196", "none", "#9ca3af", 0);
  return svg::doc(256, 256, body);
}

DT_REGISTER(resources::register_picture("texture/ui_button", [] { return svg::picture(ui_button(), 256, 128); }));
// The slices add up to the picture: 40 + 8 + 40 = 88. The size appears here, in the svg::picture
// call and in ui_panel(), and all three must agree.
DT_REGISTER(resources::register_sliced_picture("texture/ui_panel", {.width = 88, .height = 88, .border = 40, .margin = 2, .design = 256},
                                               [] { return svg::picture(ui_panel(), 88, 88); }));
// A radius of 62 in a 128-pixel box leaves 2 clear pixels at each side, so the smooth edge is not
// cut off.
DT_REGISTER(resources::register_picture("texture/ui_round", [] {
  return svg::picture(svg::doc(128, 128, svg::circle(64, 64, 62, "#ffffff")), 128, 128);
}));
DT_REGISTER(resources::register_picture("texture/white", [] {
  return svg::picture(svg::doc(16, 16, svg::rect(0, 0, 16, 16, 0, "#ffffff")), 16, 16);
}));
DT_REGISTER(resources::register_picture("texture/bar", [] { return svg::picture(bar(), 512, 32); }));
DT_REGISTER(resources::register_picture("texture/win", [] { return svg::picture(win(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/lose", [] { return svg::picture(lose(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/draw", [] { return svg::picture(draw(), 256, 256); }));

// ---- sounds -------------------------------------------------------------------------

AudioClip wow() {
  // Rising fanfare over a crowd-like noise swell.
  return synth::make({
      Tone{.start = 0.00f, .length = 0.16f, .freq = 523, .volume = 0.5f, .wave = Wave::square},
      Tone{.start = 0.14f, .length = 0.16f, .freq = 659, .volume = 0.5f, .wave = Wave::square},
      Tone{.start = 0.28f, .length = 0.16f, .freq = 784, .volume = 0.5f, .wave = Wave::square},
      Tone{.start = 0.42f, .length = 0.55f, .freq = 1047, .volume = 0.55f, .wave = Wave::square, .release = 0.3f},
      Tone{.start = 0.42f, .length = 0.55f, .freq = 523, .volume = 0.35f, .wave = Wave::triangle, .release = 0.3f},
      Tone{.start = 0.05f, .length = 0.95f, .freq = 1, .volume = 0.18f, .wave = Wave::noise, .attack = 0.3f, .release = 0.4f},
  });
}

// All three tones start at 0 and begin to fade at 0.3 s (0.8 - 0.5). Their volumes only set the
// balance between them, because make() scales the whole mix to the common loudness.
AudioClip draw01() {
  // Soft neutral chord (C, F, A) on triangles.
  return synth::make({
      Tone{.length = 0.8f, .freq = 349, .volume = 0.4f, .wave = Wave::triangle, .attack = 0.04f, .release = 0.5f},
      Tone{.length = 0.8f, .freq = 440, .volume = 0.35f, .wave = Wave::triangle, .attack = 0.04f, .release = 0.5f},
      Tone{.length = 0.8f, .freq = 523, .volume = 0.3f, .wave = Wave::triangle, .attack = 0.04f, .release = 0.5f},
  });
}

// The partials at 2.76 and 5.4 times the base are not whole multiples, which gives the glassy
// ring. They are plain sines, which synth does not band-limit, so the base must stay below about
// 4080 Hz to keep the top partial under half the 44.1 kHz sample rate. The noise tone's freq of 1
// has no effect on its sound.
AudioClip glass(float base) {
  // A bright burst: a short noise crack and three glassy partials ringing down.
  return synth::make({
      Tone{.length = 0.06f, .freq = 1, .volume = 0.6f, .wave = Wave::noise, .attack = 0.001f, .release = 0.05f},
      Tone{.length = 0.45f, .freq = base, .freq_end = base * 0.97f, .volume = 0.5f, .attack = 0.002f, .release = 0.4f},
      Tone{.length = 0.35f, .freq = base * 2.76f, .volume = 0.3f, .attack = 0.002f, .release = 0.3f},
      Tone{.start = 0.03f, .length = 0.3f, .freq = base * 5.4f, .volume = 0.2f, .attack = 0.002f, .release = 0.25f},
  });
}

DT_REGISTER(resources::register_clip("wav/wow", wow));
DT_REGISTER(resources::register_clip("wav/draw01", draw01));
// An attack of 0.0005 s is the shortest the envelope allows; smaller values are raised to it.
DT_REGISTER(resources::register_clip("wav/click", [] {
  return synth::make({
      Tone{.length = 0.012f, .freq = 1, .volume = 0.6f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.01f},
      Tone{.length = 0.04f, .freq = 1800, .freq_end = 900, .volume = 0.5f, .attack = 0.0005f, .release = 0.035f},
  });
}));
// The second tone is an octave up (2 x 1319 = 2638), quieter and shorter, so the brightness dies
// away before the main note.
DT_REGISTER(resources::register_clip("wav/ding", [] {
  return synth::make({
      Tone{.length = 0.5f, .freq = 1319, .volume = 0.6f, .attack = 0.002f, .release = 0.45f},
      Tone{.length = 0.3f, .freq = 2638, .volume = 0.2f, .attack = 0.002f, .release = 0.28f},
  });
}));
// Both tones fall by 12 Hz, so they stay 6 Hz apart and beat roughly six times a second, which
// makes the sound rough.
DT_REGISTER(resources::register_clip("wav/buzz", [] {
  return synth::make({
      Tone{.length = 0.35f, .freq = 110, .freq_end = 98, .volume = 0.5f, .wave = Wave::saw, .release = 0.08f},
      Tone{.length = 0.35f, .freq = 116, .freq_end = 104, .volume = 0.4f, .wave = Wave::square, .release = 0.08f},
  });
}));
// The noise rises for 0.08 s and fades from 0.1 s on, so it swells and passes with hardly any
// steady part.
DT_REGISTER(resources::register_clip("wav/swish", [] {
  return synth::make({
      Tone{.length = 0.2f, .freq = 1, .volume = 0.5f, .wave = Wave::noise, .attack = 0.08f, .release = 0.1f},
      Tone{.length = 0.2f, .freq = 900, .freq_end = 300, .volume = 0.12f, .attack = 0.06f, .release = 0.1f},
  });
}));
DT_REGISTER(resources::register_clip("wav/thud", [] {
  return synth::make({
      Tone{.length = 0.22f, .freq = 130, .freq_end = 45, .volume = 0.8f, .attack = 0.001f, .release = 0.15f},
      Tone{.length = 0.05f, .freq = 1, .volume = 0.25f, .wave = Wave::noise, .attack = 0.001f, .release = 0.04f},
  });
}));
DT_REGISTER(resources::register_clip("wav/whistle", [] {
  // Referee whistle: a high tone with a fast trill.
  std::vector<Tone> t;
  // A tone starts every 0.035 s and lasts 0.04 s, so neighbours overlap by 5 ms and the trill has
  // no gaps. Even steps play 3150 Hz and odd ones 2900 Hz.
  for (int i = 0; i < 14; ++i)
    t.push_back(Tone{.start = i * 0.035f, .length = 0.04f, .freq = (i % 2) ? 2900.f : 3150.f,
                     .volume = 0.5f, .attack = 0.003f, .release = 0.01f});
  // The last trill tone ends at 13 x 0.035 + 0.04 = 0.495 s, just inside this 0.5 s of breath
  // noise; a longer trill needs longer noise.
  t.push_back(Tone{.length = 0.5f, .freq = 1, .volume = 0.08f, .wave = Wave::noise, .release = 0.1f});
  return synth::make(t);
}));
DT_REGISTER(resources::register_clip("wav/shutter", [] {
  // Camera click: two short clacks of noise with a mechanical tick.
  return synth::make({
      Tone{.length = 0.03f, .freq = 1, .volume = 0.6f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.02f},
      Tone{.length = 0.02f, .freq = 2400, .volume = 0.3f, .wave = Wave::square, .attack = 0.0005f, .release = 0.015f},
      Tone{.start = 0.08f, .length = 0.04f, .freq = 1, .volume = 0.5f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.03f},
      Tone{.start = 0.08f, .length = 0.03f, .freq = 900, .volume = 0.25f, .wave = Wave::square, .attack = 0.0005f, .release = 0.02f},
  });
}));
// The four bursts differ only in base pitch and rise with their number.
DT_REGISTER(resources::register_clip("wav/glass0", [] { return glass(1568); }));
DT_REGISTER(resources::register_clip("wav/glass1", [] { return glass(1760); }));
DT_REGISTER(resources::register_clip("wav/glass2", [] { return glass(1976); }));
DT_REGISTER(resources::register_clip("wav/glass3", [] { return glass(2093); }));
// The pitch glides up in a straight line, passing 700 Hz halfway, while the noise lasts only the
// first 0.02 s and marks the onset.
DT_REGISTER(resources::register_clip("wav/pop", [] {
  return synth::make({
      Tone{.length = 0.09f, .freq = 300, .freq_end = 1100, .volume = 0.7f, .attack = 0.001f, .release = 0.05f},
      Tone{.length = 0.02f, .freq = 1, .volume = 0.3f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.015f},
  });
}));

}  // namespace
}  // namespace dt
