// Pictures and sounds of the free-throw game: the wooden court with its lane, the gym's
// back wall, the backboard, ring and net, the shooter seen from behind in each player's
// jersey, the ball and its shadow, the power gauge, the shoot button and the score sound.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

const char* const kJersey[2] = {"#3b82f6", "#ef4d4d"};
const char* const kJerseyDark[2] = {"#1e4fa8", "#a82424"};

std::string court() {
  // Maple boards running away from the shooter, the painted lane from the far baseline
  // (the top of the picture) to the free-throw line the shooter sweeps along, and the
  // three-point arc around the basket.
  std::string b = svg::rect(0, 0, 768, 640, 0, "#d9a55f");
  for (int i = 0; i < 24; ++i) {
    const char* c = i % 3 == 0 ? "#cf9a54" : (i % 3 == 1 ? "#e0ae6a" : "#d5a15d");
    b += svg::rect(i * 32, 0, 32, 640, 0, c);
    b += svg::line(i * 32, 0, i * 32, 640, "#b98544", 1.5);
    for (int k = 0; k < 4; ++k) {
      double y = (i * 97 + k * 211) % 640;
      b += svg::line(i * 32, y, i * 32 + 32, y, "#b98544", 1.2);
    }
  }
  b += svg::rect(304, 40, 160, 400, 0, "#c8553d", "none", 0, "fill-opacity=\"0.85\"");
  b += svg::rect(304, 40, 160, 400, 0, "none", "#ffffff", 6);
  b += svg::circle(384, 440, 80, "none", "#ffffff", 6);
  b += svg::line(0, 40, 768, 40, "#ffffff", 6);
  b += svg::path("M 8 40 L 8 89 A 376 376 0 0 0 760 89 L 760 40", "none", "#ffffff", 6);
  return svg::doc(768, 640, b);
}

std::string wall() {
  // The gym's back wall: light blocks above a padded band, a banner stripe in both
  // players' colours and a scoreboard-like panel left and right.
  std::string b = svg::rect(0, 0, 1024, 512, 0, "#e9e2d4");
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c)
      b += svg::rect(c * 120 + (r % 2) * 60 - 60, r * 46, 116, 42, 4, r % 2 ? "#efe9dc" : "#e3dccd");
  b += svg::rect(0, 120, 1024, 26, 0, kJersey[0]);
  b += svg::rect(0, 146, 1024, 26, 0, kJersey[1]);
  b += svg::rect(60, 40, 180, 70, 10, "#2f3542", "#1c2029", 4);
  b += svg::rect(784, 40, 180, 70, 10, "#2f3542", "#1c2029", 4);
  b += svg::circle(110, 75, 14, "#ffd54a") + svg::circle(190, 75, 14, "#ffd54a");
  b += svg::circle(834, 75, 14, "#ffd54a") + svg::circle(914, 75, 14, "#ffd54a");
  // Blue wall pads along the floor.
  b += svg::rect(0, 452, 1024, 60, 0, "#4a6aa8");
  for (int i = 0; i < 8; ++i) b += svg::line(i * 128 + 64, 452, i * 128 + 64, 512, "#3a5690", 4);
  return svg::doc(1024, 512, b);
}

std::string backboard() {
  // Clear board with a white frame and the shooter's square above the ring.
  std::string b = svg::rect(6, 6, 300, 196, 14, "#dfeefa", "#ffffff", 12, "fill-opacity=\"0.85\"");
  b += svg::rect(6, 6, 300, 196, 14, "none", "#8a96a8", 3);
  b += svg::rect(106, 90, 100, 80, 4, "none", "#e25a2c", 10);
  return svg::doc(312, 208, b);
}

std::string ring() {
  // The orange ring seen from a little above: a flat ellipse with a darker inner edge.
  std::string b = svg::ellipse(128, 48, 112, 32, "none", "#e25a2c", 14);
  b += svg::ellipse(128, 48, 112, 32, "none", "#a83812", 3);
  b += svg::ellipse(128, 50, 104, 25, "none", "#a83812", 3, "stroke-opacity=\"0.6\"");
  return svg::doc(256, 96, b);
}

std::string net() {
  // White cord net narrowing downwards.
  std::string b;
  for (int i = 0; i <= 6; ++i) b += svg::line(10 + i * 39.3, 4, 60 + i * 22.6, 156, "#ffffff", 5);
  for (int r = 1; r <= 4; ++r) {
    double y = 4 + r * 38, inset = r * 12.5;
    b += svg::path("M " + svg::num(10 + inset) + " " + svg::num(y) + " Q 128 " + svg::num(y + 14) + " " +
                       svg::num(246 - inset) + " " + svg::num(y),
                   "none", "#ffffff", 4);
  }
  return svg::doc(256, 160, b);
}

std::string shooter(int p) {
  // The shooter from behind, both arms up, the ball held above the head: the player's
  // own jersey colour and number.
  std::string b;
  b += svg::ellipse(128, 372, 70, 16, "#000000", "none", 0, "fill-opacity=\"0.18\"");
  // Legs and shoes.
  b += svg::rect(94, 250, 28, 110, 12, "#8a5a3c") + svg::rect(134, 250, 28, 110, 12, "#8a5a3c");
  b += svg::rect(86, 350, 42, 20, 8, "#f4f4f4", "#333333", 3) + svg::rect(128, 350, 42, 20, 8, "#f4f4f4", "#333333", 3);
  // Shorts and jersey.
  b += svg::rect(84, 210, 88, 64, 14, kJerseyDark[p], "#1b1b1b", 3);
  b += svg::path("M 80 120 Q 128 104 176 120 L 172 226 L 84 226 Z", kJersey[p], "#1b1b1b", 3);
  b += svg::text(128, 196, 64, "#ffffff", p == 0 ? "7" : "9", "stroke=\"#1b1b1b\" stroke-width=\"2\"");
  // Arms raised, the head between them.
  b += svg::path("M 86 128 L 70 54", "none", "#8a5a3c", 22) + svg::path("M 170 128 L 186 54", "none", "#8a5a3c", 22);
  b += svg::circle(128, 90, 30, "#8a5a3c", "#5c3a24", 3);
  b += svg::path("M 98 82 Q 128 52 158 82 Q 128 70 98 82 Z", "#2b1a10");
  // The ball in both hands.
  b += svg::circle(128, 34, 30, "#e8792b", "#7a3a10", 3);
  b += svg::path("M 98 34 L 158 34 M 128 4 L 128 64", "none", "#7a3a10", 3);
  return svg::doc(256, 384, b);
}

std::string ball() {
  // Orange ball with its black seams, lit from the upper left.
  std::string b = svg::circle(64, 64, 58, "#e8792b", "#6b300c", 4);
  b += svg::circle(48, 44, 22, "#f6a060", "none", 0, "fill-opacity=\"0.6\"");
  b += svg::path("M 6 64 L 122 64 M 64 6 L 64 122", "none", "#4a2208", 4);
  b += svg::path("M 26 20 Q 52 64 26 108 M 102 20 Q 76 64 102 108", "none", "#4a2208", 4);
  return svg::doc(128, 128, b);
}

std::string shadow() {
  return svg::doc(128, 128, svg::circle(64, 64, 56, "#1d120a", "none", 0, "fill-opacity=\"0.35\"") +
                                svg::circle(64, 64, 40, "#1d120a", "none", 0, "fill-opacity=\"0.25\""));
}

std::string power_track() {
  // The gauge's frame: a dark rounded tube with tick marks, filled from the bottom, and a
  // pale band where a shot from the middle of the sweep drops in.
  std::string b = svg::rect(4, 4, 56, 312, 20, "#1f2633", "#ffffff", 6, "fill-opacity=\"0.75\"");
  for (int i = 1; i < 5; ++i) b += svg::line(12, 4 + i * 62.4, 22, 4 + i * 62.4, "#ffffff", 3);
  b += svg::rect(8, 70, 48, 20, 4, "#ffffff", "none", 0, "fill-opacity=\"0.35\"");
  return svg::doc(64, 320, b);
}

std::string power_fill() {
  // Warm orange with a light stripe down its left side.
  std::string b = svg::rect(0, 0, 48, 300, 16, "#ff9a1f");
  b += svg::rect(8, 10, 10, 280, 5, "#ffd27a", "none", 0, "fill-opacity=\"0.8\"");
  return svg::doc(48, 300, b);
}

std::string shoot_button() {
  // A round button drawn like a ball, tinted by the player colour where it is used.
  std::string b = svg::circle(128, 128, 120, "#ffffff", "#2a2a2a", 6);
  b += svg::path("M 20 128 L 236 128 M 128 10 L 128 246", "none", "#cfcfcf", 6);
  b += svg::path("M 48 44 Q 96 128 48 212 M 208 44 Q 160 128 208 212", "none", "#cfcfcf", 6);
  b += svg::circle(128, 128, 112, "none", "#ffffff", 4, "stroke-opacity=\"0.5\"");
  return svg::doc(256, 256, b);
}

AudioClip net_swish() {
  // The ball through the net: a soft swish of noise, then a bright two-note ding.
  return synth::make({
      Tone{.length = 0.22f, .freq = 1, .volume = 0.45f, .wave = Wave::noise, .attack = 0.04f, .release = 0.14f},
      Tone{.start = 0.02f, .length = 0.2f, .freq = 700, .freq_end = 260, .volume = 0.1f, .attack = 0.03f, .release = 0.12f},
      Tone{.start = 0.12f, .length = 0.3f, .freq = 1175, .volume = 0.5f, .attack = 0.002f, .release = 0.26f},
      Tone{.start = 0.2f, .length = 0.4f, .freq = 1568, .volume = 0.5f, .attack = 0.002f, .release = 0.35f},
  });
}

}  // namespace

DT_REGISTER(resources::register_picture("texture/18_court", [] { return svg::picture(court(), 768, 640); }));
DT_REGISTER(resources::register_picture("texture/18_wall", [] { return svg::picture(wall(), 1024, 512); }));
DT_REGISTER(resources::register_picture("texture/18_board", [] { return svg::picture(backboard(), 312, 208); }));
DT_REGISTER(resources::register_picture("texture/18_ring", [] { return svg::picture(ring(), 256, 96); }));
DT_REGISTER(resources::register_picture("texture/18_net", [] { return svg::picture(net(), 256, 160); }));
DT_REGISTER(resources::register_picture("texture/18_shooter0", [] { return svg::picture(shooter(0), 256, 384); }));
DT_REGISTER(resources::register_picture("texture/18_shooter1", [] { return svg::picture(shooter(1), 256, 384); }));
DT_REGISTER(resources::register_picture("texture/18_ball", [] { return svg::picture(ball(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/18_shadow", [] { return svg::picture(shadow(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/18_power_track", [] { return svg::picture(power_track(), 64, 320); }));
DT_REGISTER(resources::register_picture("texture/18_power", [] { return svg::picture(power_fill(), 48, 300); }));
DT_REGISTER(resources::register_picture("texture/18_shoot", [] { return svg::picture(shoot_button(), 256, 256); }));
DT_REGISTER(resources::register_clip("wav/18_net", net_swish));

}  // namespace dt
