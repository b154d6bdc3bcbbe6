// Pictures and sounds of the pull-up game: the gym wall, the figure on its bar hanging
// and pulled up, the up and down buttons, and the grunt of a pull.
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
constexpr const char* kShirt = "#f6c343";
constexpr const char* kShirtLine = "#b98a12";
constexpr const char* kShorts = "#34495e";

std::string gym() {
  // A pale wall with a painted band and the wooden gym floor.
  std::string b = svg::linear_gradient("wall", {{0, "#e6edf3"}, {1, "#cfdae4"}});
  b += svg::rect(0, 0, 512, 512, 0, "url(#wall)");
  b += svg::rect(0, 250, 512, 40, 0, "#b8cadb");
  b += svg::rect(0, 290, 512, 8, 0, "#9fb4c8");
  b += svg::rect(0, 440, 512, 72, 0, "#d9a86c");
  for (int i = 0; i < 6; ++i) b += svg::line(i * 96 + 20, 440, i * 96 - 10, 512, "#c48f52", 3);
  b += svg::rect(0, 436, 512, 6, 0, "#8a6a45");
  return svg::doc(512, 512, b);
}

// ---- the figure ------------------------------------------------------------------------
// 300 x 400: the bar's posts stand at the sides, the bar runs across at y 80; the hands
// grip it at x 118 and 182.

std::string bar_and_posts() {
  std::string b;
  b += svg::rect(18, 70, 14, 330, 4, "#8d97a6", "#5f6875", 3) + svg::rect(268, 70, 14, 330, 4, "#8d97a6", "#5f6875", 3);
  b += svg::rect(12, 74, 276, 13, 6, "#d5dbe3", "#5f6875", 3);
  b += svg::rect(20, 76, 260, 3, 1.5, "#ffffff", "none", 0, "fill-opacity=\"0.8\"");
  return b;
}

std::string face(double x, double y, bool strain) {
  std::string b;
  b += svg::circle(x, y, 26, kSkin, kSkinLine, 4);
  b += svg::path("M " + svg::num(x - 26) + " " + svg::num(y - 6) + " C " + svg::num(x - 22) + " " + svg::num(y - 34) +
                     " " + svg::num(x + 22) + " " + svg::num(y - 34) + " " + svg::num(x + 26) + " " + svg::num(y - 6),
                 "#4a3222", "#2e1f14", 3);
  if (strain) {
    // Eyes squeezed shut, teeth gritted.
    b += svg::path("M " + svg::num(x - 14) + " " + svg::num(y) + " l 8 -4 M " + svg::num(x + 14) + " " + svg::num(y) +
                       " l -8 -4",
                   "none", "#1b1b1b", 3);
    b += svg::rect(x - 9, y + 9, 18, 8, 2, "#ffffff", "#8a4b2a", 2);
  } else {
    b += svg::circle(x - 9, y, 3.5, "#1b1b1b") + svg::circle(x + 9, y, 3.5, "#1b1b1b");
    b += svg::path("M " + svg::num(x - 7) + " " + svg::num(y + 12) + " Q " + svg::num(x) + " " + svg::num(y + 16) +
                       " " + svg::num(x + 7) + " " + svg::num(y + 12),
                   "none", "#8a4b2a", 3);
  }
  return b;
}

std::string hands() {
  return svg::circle(118, 80, 11, kSkin, kSkinLine, 4) + svg::circle(182, 80, 11, kSkin, kSkinLine, 4);
}

std::string man_down() {
  // Hanging from straight arms, head between them, legs dangling.
  std::string b = bar_and_posts();
  b += svg::ellipse(150, 392, 50, 6, "#000000", "none", 0, "fill-opacity=\"0.15\"");
  b += svg::outlined_line(136, 320, 132, 380, 22, kSkin, kSkinLine) + svg::outlined_line(164, 320, 168, 380, 22, kSkin, kSkinLine);
  b += svg::ellipse(128, 386, 16, 8, "#e74c3c", "#a93226", 3) + svg::ellipse(172, 386, 16, 8, "#e74c3c", "#a93226", 3);
  b += svg::rect(118, 286, 64, 40, 10, kShorts, "#22313f", 3);
  b += svg::outlined_line(128, 196, 118, 86, 16, kSkin, kSkinLine) + svg::outlined_line(172, 196, 182, 86, 16, kSkin, kSkinLine);
  b += svg::rect(116, 184, 68, 110, 20, kShirt, kShirtLine, 4);
  b += face(150, 160, false);
  b += hands();
  return svg::doc(300, 400, b);
}

std::string man_up() {
  // Pulled up: chin over the bar, elbows bent out, knees drawn up with the effort.
  std::string b = bar_and_posts();
  b += svg::ellipse(150, 392, 40, 5, "#000000", "none", 0, "fill-opacity=\"0.1\"");
  b += svg::outlined_line(138, 236, 126, 290, 22, kSkin, kSkinLine) + svg::outlined_line(126, 290, 140, 332, 20, kSkin, kSkinLine);
  b += svg::outlined_line(162, 236, 174, 290, 22, kSkin, kSkinLine) + svg::outlined_line(174, 290, 160, 332, 20, kSkin, kSkinLine);
  b += svg::ellipse(146, 338, 16, 8, "#e74c3c", "#a93226", 3) + svg::ellipse(154, 338, 16, 8, "#e74c3c", "#a93226", 3);
  b += svg::rect(118, 202, 64, 40, 10, kShorts, "#22313f", 3);
  b += svg::rect(116, 100, 68, 110, 20, kShirt, kShirtLine, 4);
  b += svg::outlined_line(124, 112, 92, 132, 16, kSkin, kSkinLine) + svg::outlined_line(92, 132, 116, 84, 16, kSkin, kSkinLine);
  b += svg::outlined_line(176, 112, 208, 132, 16, kSkin, kSkinLine) + svg::outlined_line(208, 132, 184, 84, 16, kSkin, kSkinLine);
  b += face(150, 48, true);
  b += hands();
  // Drops of effort.
  b += svg::path("M 196 30 q 6 10 0 14 q -6 -4 0 -14 Z", "#6fb7ff", "#2f7fd1", 2);
  b += svg::path("M 104 24 q 6 10 0 14 q -6 -4 0 -14 Z", "#6fb7ff", "#2f7fd1", 2);
  return svg::doc(300, 400, b);
}

// ---- buttons ---------------------------------------------------------------------------

std::string button(bool up) {
  // A white key (tinted by the player's colour) with a dark arrow pointing the way.
  std::string b;
  b += svg::rect(8, 14, 204, 150, 28, "#000000", "none", 0, "fill-opacity=\"0.22\"");
  b += svg::rect(6, 6, 208, 150, 28, "#ffffff", "#9a9a9a", 4);
  b += svg::rect(22, 16, 176, 34, 17, "#ffffff", "none", 0, "fill-opacity=\"0.6\"");
  std::string arrow = up ? "M 110 32 L 164 92 L 132 92 L 132 136 L 88 136 L 88 92 L 56 92 Z"
                         : "M 110 130 L 164 70 L 132 70 L 132 26 L 88 26 L 88 70 L 56 70 Z";
  b += svg::path(arrow, "#2b2f3a", "#15171d", 4, "fill-opacity=\"0.85\"");
  return svg::doc(220, 170, b);
}

AudioClip pull() {
  // "Hup!": a short rising grunt with a breath of air and the bar's faint metal ring.
  return synth::make({
      Tone{.length = 0.14f, .freq = 170, .freq_end = 260, .volume = 0.6f, .wave = Wave::saw, .attack = 0.01f, .release = 0.06f},
      Tone{.length = 0.14f, .freq = 510, .freq_end = 780, .volume = 0.2f, .wave = Wave::triangle, .attack = 0.01f, .release = 0.06f},
      Tone{.length = 0.12f, .freq = 1, .volume = 0.15f, .wave = Wave::noise, .attack = 0.005f, .release = 0.08f},
      Tone{.start = 0.06f, .length = 0.25f, .freq = 2350, .volume = 0.08f, .attack = 0.002f, .release = 0.22f},
  });
}

DT_REGISTER(resources::register_picture("texture/12_gym", [] { return svg::picture(gym(), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/12_down", [] { return svg::picture(man_down(), 300, 400); }));
DT_REGISTER(resources::register_picture("texture/12_up", [] { return svg::picture(man_up(), 300, 400); }));
DT_REGISTER(resources::register_picture("texture/12_button_up", [] { return svg::picture(button(true), 220, 170); }));
DT_REGISTER(resources::register_picture("texture/12_button_down", [] { return svg::picture(button(false), 220, 170); }));
DT_REGISTER(resources::register_clip("wav/12_pull", pull));

}  // namespace
}  // namespace dt
