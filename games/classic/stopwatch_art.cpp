// Pictures and sounds of the stopwatch game: a quiet track-side backdrop, the digital
// stopwatch, the big stop button (up and pressed in), the hand that slides over the time,
// and the click of the stop button.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

std::string backdrop() {
  // Deep teal with the faint rings of a huge dial.
  std::string b = svg::linear_gradient("bg", {{0, "#24595e"}, {1, "#173f47"}});
  b += svg::rect(0, 0, 512, 512, 0, "url(#bg)");
  for (int r : {120, 210, 300})
    b += svg::circle(256, 256, r, "none", "#ffffff", 3, "stroke-opacity=\"0.06\"");
  return svg::doc(512, 512, b);
}

std::string watch() {
  // A wide digital stopwatch: crown and two pushers on top, a steel case, a light LCD
  // window where the time caption sits (the window is the middle 80 % by 56 %).
  std::string b = svg::linear_gradient("case", {{0, "#eef1f5"}, {0.5, "#c3cad4"}, {1, "#8d97a6"}});
  b += svg::linear_gradient("lcd", {{0, "#d9ecc9"}, {1, "#b6d39f"}});
  b += svg::rect(196, 4, 48, 30, 8, "#b9c1cc", "#5f6875", 4);           // crown
  b += svg::rect(60, 22, 60, 26, 8, "#b9c1cc", "#5f6875", 4);           // pushers
  b += svg::rect(320, 22, 60, 26, 8, "#b9c1cc", "#5f6875", 4);
  b += svg::rect(14, 44, 412, 208, 60, "#000000", "none", 0, "fill-opacity=\"0.25\"");  // shadow
  b += svg::rect(6, 36, 428, 208, 60, "url(#case)", "#4b5360", 6);
  b += svg::rect(44, 84, 352, 124, 20, "#3a4350", "#262d36", 4);        // bezel
  b += svg::rect(52, 92, 336, 108, 14, "url(#lcd)");
  b += svg::rect(62, 98, 316, 16, 8, "#ffffff", "none", 0, "fill-opacity=\"0.35\"");
  b += svg::text(220, 70, 20, "#4b5360", "STOP WATCH", "letter-spacing=\"4\"");
  return svg::doc(440, 260, b);
}

std::string stop_button(bool pressed) {
  // The button seen from slightly above: a dark rim and a white cap (tinted by the image
  // colour). Pressed, the cap sinks into the rim and shades over.
  std::string b;
  b += svg::ellipse(128, 140, 118, 106, "#000000", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::ellipse(128, 130, 118, 106, "#9aa1ab", "#5c636d", 5);
  double lift = pressed ? 0 : 16;
  double face = pressed ? 84 : 92;
  b += svg::ellipse(128, 130, face + 4, face - 2, "#6f7782");
  b += svg::ellipse(128, 130 - lift, face, face - 8, pressed ? "#c9c9c9" : "#ffffff", "#8a8a8a", 4);
  if (!pressed)
    b += svg::ellipse(104, 96, 40, 18, "#ffffff", "none", 0, "fill-opacity=\"0.9\"");
  else
    b += svg::path("M 52 130 C 60 74 196 74 204 130", "none", "#000000", 8, "stroke-opacity=\"0.18\"");
  return svg::doc(256, 256, b);
}

std::string hand() {
  // A flat hand coming in from the left, fingers pointing right, with its sleeve and cuff.
  std::string b;
  b += svg::rect(0, 30, 150, 120, 18, "#4a6fa5", "#2f4a73", 5);           // sleeve
  b += svg::rect(130, 26, 34, 128, 10, "#f1f3f6", "#9aa3b0", 4);          // cuff
  b += svg::path(
      "M 162 40 C 200 30 240 34 270 40 L 380 46 C 398 48 398 70 380 72 L 300 72 "
      "L 392 80 C 410 82 410 104 392 106 L 300 106 L 380 114 C 396 116 396 136 380 138 "
      "L 280 140 C 250 150 200 152 162 142 Z",
      "#f3c9a2", "#b27b52", 5);
  b += svg::path("M 230 40 C 250 18 290 12 312 24 C 300 36 270 44 250 50", "#f3c9a2", "#b27b52", 5);  // thumb
  b += svg::path("M 300 72 L 330 73 M 300 106 L 332 107", "none", "#b27b52", 4);
  b += svg::path("M 190 60 C 210 70 214 110 196 128", "none", "#d9a47e", 4);
  return svg::doc(420, 180, b);
}

AudioClip stop_click() {
  // The stopwatch pusher: a sharp metallic tick and the spring's short ring after it.
  return synth::make({
      Tone{.length = 0.01f, .freq = 1, .volume = 0.8f, .wave = Wave::noise, .attack = 0.0003f, .release = 0.008f},
      Tone{.length = 0.04f, .freq = 3400, .freq_end = 2800, .volume = 0.45f, .wave = Wave::square, .attack = 0.0003f, .release = 0.035f},
      Tone{.start = 0.05f, .length = 0.012f, .freq = 1, .volume = 0.5f, .wave = Wave::noise, .attack = 0.0003f, .release = 0.01f},
      Tone{.start = 0.05f, .length = 0.12f, .freq = 5200, .volume = 0.18f, .attack = 0.0005f, .release = 0.11f},
  });
}

DT_REGISTER(resources::register_picture("texture/2_backdrop", [] { return svg::picture(backdrop(), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/2_watch", [] { return svg::picture(watch(), 440, 260); }));
DT_REGISTER(resources::register_picture("texture/2_stop", [] { return svg::picture(stop_button(false), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/2_stop_pressed", [] { return svg::picture(stop_button(true), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/2_hand", [] { return svg::picture(hand(), 420, 180); }));
DT_REGISTER(resources::register_clip("wav/2_stop", stop_click));

}  // namespace
}  // namespace dt
