// Pictures and sounds of missing number arithmetic ("23"): a chalkboard for each half,
// the chalk boxes of the equation, the answer buttons and the countdown's beep.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

std::string board() {
  // A green board in a wooden frame with a chalk ledge and a few faint smudges.
  std::string b = svg::rect(0, 0, 720, 640, 0, "#8a5a2b");
  b += svg::rect(14, 14, 692, 612, 10, "#2f6b4f", "#5e3a17", 6);
  b += svg::ellipse(180, 150, 140, 40, "#ffffff", "none", 0, "fill-opacity=\"0.04\"");
  b += svg::ellipse(520, 470, 170, 50, "#ffffff", "none", 0, "fill-opacity=\"0.05\"");
  b += svg::rect(60, 600, 110, 10, 4, "#f4f1e6") + svg::rect(200, 602, 60, 8, 4, "#ffd966");
  return svg::doc(720, 640, b);
}

std::string slot() {
  return svg::doc(170, 170, svg::rect(8, 8, 154, 154, 18, "#ffffff", "none", 0, "fill-opacity=\"0.08\"") +
                                svg::rect(8, 8, 154, 154, 18, "none", "#f4f1e6", 6,
                                          "stroke-dasharray=\"18 10\" stroke-opacity=\"0.85\""));
}

std::string button_face() {
  return svg::doc(200, 160, svg::rect(4, 10, 192, 146, 28, "#000000", "none", 0, "fill-opacity=\"0.25\"") +
                                svg::rect(4, 4, 192, 144, 28, "#ffffff") +
                                svg::rect(14, 12, 172, 44, 20, "#ffffff", "none", 0, "fill-opacity=\"0.5\""));
}

AudioClip beep() {
  // A short, soft countdown pip.
  return synth::make_at({Tone{.length = 0.12f, .freq = 740, .volume = 0.6f, .wave = Wave::triangle,
                              .attack = 0.004f, .release = 0.08f}},
                        0.7f);
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/23_board", [] { return svg::picture(board(), 720, 640); }));
DT_REGISTER(resources::register_picture("texture/23_slot", [] { return svg::picture(slot(), 170, 170); }));
DT_REGISTER(resources::register_picture("texture/23_button", [] { return svg::picture(button_face(), 200, 160); }));
DT_REGISTER(resources::register_clip("wav/23_beep", beep));

}  // namespace dt
