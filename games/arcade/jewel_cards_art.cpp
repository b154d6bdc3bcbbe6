// Pictures and sounds of the jewel card shuffle ("24"): the card's blank face, back and
// jewel face, the felt table with a place for each card, and the swish of a swap.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// Cards are drawn 150 x 200, the size the scene gives them.
std::string face_base() {
  return svg::rect(3, 3, 144, 194, 14, "#fffaf0", "#b9a98a", 4) + svg::rect(12, 12, 126, 176, 9, "none", "#e6dcc6", 3);
}

std::string card_blank() { return svg::doc(150, 200, face_base()); }

std::string card_jewel() {
  // A cut gem: crown facets above the girdle, pavilion to the point, and a sparkle.
  std::string b = face_base();
  b += svg::ellipse(75, 168, 40, 8, "#000000", "none", 0, "fill-opacity=\"0.12\"");
  b += svg::path("M 35 80 L 52 56 L 98 56 L 115 80 L 75 150 Z", "#e0245e", "#7a0f33", 4);
  b += svg::path("M 35 80 L 115 80 M 52 56 L 62 80 L 75 56 L 88 80 L 98 56 M 62 80 L 75 150 L 88 80", "none",
                 "#7a0f33", 2.5);
  b += svg::path("M 52 56 L 62 80 L 35 80 Z", "#ff6b98");
  b += svg::path("M 75 56 L 88 80 L 62 80 Z", "#ff8fb1");
  b += svg::path("M 62 80 L 75 150 L 44 92 Z", "#f04a7c", "none", 0, "fill-opacity=\"0.9\"");
  b += svg::path("M 112 40 L 115 50 L 125 53 L 115 56 L 112 66 L 109 56 L 99 53 L 109 50 Z", "#ffd84d");
  b += svg::path("M 38 36 L 40 42 L 46 44 L 40 46 L 38 52 L 36 46 L 30 44 L 36 42 Z", "#ffd84d");
  return svg::doc(150, 200, b);
}

std::string card_back() {
  std::string b = svg::rect(3, 3, 144, 194, 14, "#3b2a7a", "#1f1447", 4);
  b += svg::rect(13, 13, 124, 174, 8, "#4c39a0", "#d9b44a", 3);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) {
      const double cx = 29 + x * 31, cy = 32 + y * 34;
      b += svg::path("M " + svg::num(cx) + " " + svg::num(cy - 11) + " L " + svg::num(cx + 9) + " " + svg::num(cy) +
                         " L " + svg::num(cx) + " " + svg::num(cy + 11) + " L " + svg::num(cx - 9) + " " + svg::num(cy) +
                         " Z",
                     "#6a55c8", "#d9b44a", 1.5);
    }
  b += svg::circle(75, 100, 22, "#3b2a7a", "#d9b44a", 3);
  b += svg::path("M 63 96 L 68 89 L 82 89 L 87 96 L 75 113 Z", "#d9b44a", "#f3dc8a", 1.5);
  return svg::doc(150, 200, b);
}

std::string felt() {
  std::string b = svg::rect(0, 0, 720, 640, 0, "#1f7a4d");
  b += svg::rect(10, 10, 700, 620, 30, "none", "#f1d27a", 4, "stroke-opacity=\"0.5\"");
  b += svg::ellipse(360, 330, 330, 280, "#2a9160", "none", 0, "fill-opacity=\"0.45\"");
  return svg::doc(720, 640, b);
}

std::string spot() {
  return svg::doc(170, 220, svg::rect(4, 4, 162, 212, 18, "#ffffff", "none", 0, "fill-opacity=\"0.35\"") +
                                svg::rect(4, 4, 162, 212, 18, "none", "#ffffff", 5));
}

AudioClip card() {
  // A card slid across felt: a short breathy swish.
  return synth::make({
      Tone{.length = 0.18f, .freq = 1, .volume = 0.6f, .wave = Wave::noise, .attack = 0.04f, .release = 0.12f},
      Tone{.length = 0.16f, .freq = 700, .freq_end = 300, .volume = 0.08f, .attack = 0.03f, .release = 0.1f},
  });
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/card_blank", [] { return svg::picture(card_blank(), 300, 400); }));
DT_REGISTER(resources::register_picture("texture/card_back", [] { return svg::picture(card_back(), 300, 400); }));
DT_REGISTER(resources::register_picture("texture/card_jewel", [] { return svg::picture(card_jewel(), 300, 400); }));
DT_REGISTER(resources::register_picture("texture/24_felt", [] { return svg::picture(felt(), 720, 640); }));
DT_REGISTER(resources::register_picture("texture/24_spot", [] { return svg::picture(spot(), 170, 220); }));
DT_REGISTER(resources::register_clip("wav/card", card));

}  // namespace dt
