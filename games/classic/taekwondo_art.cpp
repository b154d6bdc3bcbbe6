// Pictures and sounds of the taekwondo kick: the dojo, the fighter in five poses (kicks at
// the three lanes, the guard, the ready stance), five targets to break, the burst of a
// broken target, the kick buttons and the crack and thump sounds.
//
// The fighter is drawn side on, facing right, his feet on the picture's line y = 500; his
// kicking foot reaches x = 480 at the lane's height (low 411, middle 255, high 99), so the
// scene places the picture with that foot just inside the strike zone.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// ---- the fighter ------------------------------------------------------------------------

struct P {
  double x, y;
};

struct Pose {
  P head, neck, hip;
  P front_knee, front_foot;  // the kicking leg in a kick
  P back_knee, back_foot;
  P front_elbow, front_fist;
  P back_elbow, back_fist;
};

constexpr const char* kOutline = "#2a2a38";
constexpr const char* kCloth = "#f7f7f4";
constexpr const char* kShade = "#dcdde6";
constexpr const char* kSkin = "#f1c39a";

std::string limb(std::initializer_list<P> pts, double width, const char* colour) {
  std::string d;
  bool first = true;
  for (P p : pts) {
    d += (first ? "M " : " L ") + svg::num(p.x) + " " + svg::num(p.y);
    first = false;
  }
  return svg::path(d, "none", kOutline, width + 8) + svg::path(d, "none", colour, width);
}

std::string foot(P knee, P ankle) {
  // A bare foot pointing on from the shin, toes first.
  double dx = ankle.x - knee.x, dy = ankle.y - knee.y;
  double len = std::max(1.0, std::sqrt(dx * dx + dy * dy));
  return limb({ankle, P{ankle.x + dx / len * 26, ankle.y + dy / len * 26}}, 22, kSkin);
}

std::string fighter(const Pose& q) {
  std::string b;
  b += svg::ellipse(150, 502, 120, 10, "#000000", "none", 0, "fill-opacity=\"0.22\"");  // shadow
  // Back limbs first, in the shaded cloth.
  b += limb({q.neck, q.back_elbow, q.back_fist}, 30, kShade) + svg::circle(q.back_fist.x, q.back_fist.y, 17, kSkin, kOutline, 4);
  b += limb({q.hip, q.back_knee, q.back_foot}, 40, kShade) + foot(q.back_knee, q.back_foot);
  // Body: jacket with its crossed lapel, black belt at the hip.
  b += limb({q.neck, q.hip}, 70, kCloth);
  P mid{(q.neck.x + q.hip.x) / 2, (q.neck.y + q.hip.y) / 2};
  b += svg::path("M " + svg::num(q.neck.x + 8) + " " + svg::num(q.neck.y + 4) + " L " + svg::num(mid.x + 14) + " " +
                     svg::num(mid.y),
                 "none", kShade, 6);
  b += limb({P{q.hip.x - 34, q.hip.y - 8}, P{q.hip.x + 34, q.hip.y - 8}}, 14, "#1d1d22");
  b += svg::path("M " + svg::num(q.hip.x + 20) + " " + svg::num(q.hip.y - 6) + " l 16 30 M " + svg::num(q.hip.x + 22) +
                     " " + svg::num(q.hip.y - 6) + " l 30 22",
                 "none", "#1d1d22", 9);
  // Front leg and arm.
  b += limb({q.hip, q.front_knee, q.front_foot}, 42, kCloth) + foot(q.front_knee, q.front_foot);
  b += limb({q.neck, q.front_elbow, q.front_fist}, 30, kCloth) + svg::circle(q.front_fist.x, q.front_fist.y, 18, kSkin, kOutline, 4);
  // Head: face to the right, dark hair, an eye and a determined brow.
  b += svg::circle(q.head.x, q.head.y, 36, kSkin, kOutline, 5);
  b += svg::path("M " + svg::num(q.head.x - 36) + " " + svg::num(q.head.y + 2) + " C " + svg::num(q.head.x - 38) + " " +
                     svg::num(q.head.y - 44) + " " + svg::num(q.head.x + 30) + " " + svg::num(q.head.y - 50) + " " +
                     svg::num(q.head.x + 34) + " " + svg::num(q.head.y - 12) + " C " + svg::num(q.head.x + 10) + " " +
                     svg::num(q.head.y - 22) + " " + svg::num(q.head.x - 10) + " " + svg::num(q.head.y - 10) + " " +
                     svg::num(q.head.x - 36) + " " + svg::num(q.head.y + 2) + " Z",
                 "#2b1d14", kOutline, 3);
  b += svg::circle(q.head.x + 18, q.head.y - 2, 4.5, "#1d1d22");
  b += svg::path("M " + svg::num(q.head.x + 10) + " " + svg::num(q.head.y - 12) + " l 16 4", "none", "#2b1d14", 4);
  b += svg::path("M " + svg::num(q.head.x + 16) + " " + svg::num(q.head.y + 18) + " l 12 -2", "none", "#9c5a3c", 3);
  // A red headband knot, the fighter's one touch of colour.
  b += svg::path("M " + svg::num(q.head.x - 34) + " " + svg::num(q.head.y - 14) + " L " + svg::num(q.head.x + 32) + " " +
                     svg::num(q.head.y - 22),
                 "none", "#d93b3b", 9);
  b += svg::path("M " + svg::num(q.head.x - 34) + " " + svg::num(q.head.y - 14) + " l -26 10 M " +
                     svg::num(q.head.x - 34) + " " + svg::num(q.head.y - 14) + " l -24 -8",
                 "none", "#d93b3b", 7);
  return svg::doc(512, 512, b);
}

// Kicks at the lanes (0 low, 1 middle, 2 high), the guard and the ready stance.
const Pose kPoses[5] = {
    {.head = {128, 78}, .neck = {138, 118}, .hip = {150, 268}, .front_knee = {300, 330}, .front_foot = {452, 404},
     .back_knee = {128, 384}, .back_foot = {116, 486}, .front_elbow = {196, 170}, .front_fist = {212, 124},
     .back_elbow = {92, 196}, .back_fist = {58, 156}},
    {.head = {96, 92}, .neck = {116, 130}, .hip = {150, 268}, .front_knee = {304, 262}, .front_foot = {452, 252},
     .back_knee = {134, 386}, .back_foot = {120, 486}, .front_elbow = {170, 178}, .front_fist = {196, 134},
     .back_elbow = {64, 176}, .back_fist = {36, 130}},
    {.head = {80, 128}, .neck = {104, 160}, .hip = {152, 276}, .front_knee = {290, 178}, .front_foot = {448, 110},
     .back_knee = {150, 388}, .back_foot = {128, 486}, .front_elbow = {150, 206}, .front_fist = {180, 168},
     .back_elbow = {54, 210}, .back_fist = {24, 170}},
    {.head = {160, 76}, .neck = {156, 116}, .hip = {150, 270}, .front_knee = {206, 382}, .front_foot = {236, 478},
     .back_knee = {110, 384}, .back_foot = {78, 480}, .front_elbow = {212, 180}, .front_fist = {232, 128},
     .back_elbow = {128, 206}, .back_fist = {186, 178}},
    {.head = {152, 70}, .neck = {152, 110}, .hip = {150, 268}, .front_knee = {176, 384}, .front_foot = {186, 480},
     .back_knee = {126, 384}, .back_foot = {114, 480}, .front_elbow = {196, 200}, .front_fist = {170, 252},
     .back_elbow = {108, 200}, .back_fist = {132, 254}},
};

// ---- targets ----------------------------------------------------------------------------

std::string board() {
  // A pine breaking board with grain and knots.
  std::string b = svg::rect(16, 10, 96, 112, 8, "#e7c27d", "#8a5a22", 5);
  for (int i = 0; i < 4; ++i)
    b += svg::path("M " + std::to_string(30 + i * 20) + " 16 C " + std::to_string(22 + i * 20) + " 60 " +
                       std::to_string(38 + i * 20) + " 80 " + std::to_string(30 + i * 20) + " 116",
                   "none", "#c39450", 3);
  b += svg::ellipse(78, 46, 7, 5, "#a8743a") + svg::ellipse(44, 92, 6, 4, "#a8743a");
  return svg::doc(128, 128, b);
}

std::string paddle() {
  // A red round kick paddle with a white ring and a grip below.
  std::string b = svg::rect(56, 84, 16, 40, 6, "#2a2a38");
  b += svg::ellipse(64, 54, 52, 46, "#e23d3d", "#8e1f1f", 5);
  b += svg::ellipse(64, 54, 30, 26, "#ffffff", "none", 0, "fill-opacity=\"0.9\"");
  b += svg::ellipse(64, 54, 16, 14, "#e23d3d");
  return svg::doc(128, 128, b);
}

std::string tile() {
  // A stack of three dark grey roof tiles, curved on top, each with a light top edge.
  std::string b = svg::rect(14, 26, 100, 92, 10, "#000000", "none", 0, "fill-opacity=\"0.15\"");
  for (int i = 0; i < 3; ++i) {
    double y = 24 + i * 32;
    b += svg::path("M 10 " + svg::num(y + 22) + " Q 64 " + svg::num(y - 16) + " 118 " + svg::num(y + 22) + " L 118 " +
                       svg::num(y + 40) + " Q 64 " + svg::num(y + 2) + " 10 " + svg::num(y + 40) + " Z",
                   i % 2 ? "#5d6b7d" : "#6f7e92", "#2f3945", 4);
    b += svg::path("M 18 " + svg::num(y + 22) + " Q 64 " + svg::num(y - 10) + " 110 " + svg::num(y + 22), "none",
                   "#b8c4d2", 4);
  }
  return svg::doc(128, 128, b);
}

std::string shield() {
  // A blue kick shield with handles and a target cross.
  std::string b = svg::rect(22, 8, 84, 112, 22, "#3f7be0", "#1f4a9a", 5);
  b += svg::rect(32, 18, 64, 92, 16, "#5a92f0");
  b += svg::circle(64, 64, 20, "#ffffff", "#1f4a9a", 4) + svg::circle(64, 64, 8, "#f2c230");
  return svg::doc(128, 128, b);
}

std::string brick() {
  // Two orange bricks with mortar.
  std::string b = svg::rect(10, 22, 108, 42, 5, "#d9683a", "#7f3318", 4);
  b += svg::rect(10, 68, 108, 42, 5, "#c95a2f", "#7f3318", 4);
  b += svg::rect(18, 30, 40, 8, 4, "#ee8a5c") + svg::rect(70, 76, 38, 8, 4, "#e07a4c");
  return svg::doc(128, 128, b);
}

// ---- dojo, lanes, buttons, effects -------------------------------------------------------

std::string dojo() {
  // Pale wooden wall panels with a banner, then a green and red competition mat; the wall
  // meets the mat at picture y 314.
  std::string b = svg::rect(0, 0, 512, 512, 0, "#e9d7b4");
  for (int i = 0; i < 8; ++i) b += svg::rect(i * 64, 0, 62, 340, 0, i % 2 ? "#e3cfa9" : "#ecdcbc");
  b += svg::rect(0, 300, 512, 14, 0, "#9a6b3c");
  b += svg::rect(360, 28, 76, 108, 5, "#f8f3e6", "#9a6b3c", 4);          // banner
  b += svg::circle(398, 70, 22, "#d93b3b") + svg::path("M 376 70 A 22 22 0 0 0 420 70 Z", "#2f5fb8");
  b += svg::path("M 374 110 L 422 110 M 380 122 L 416 122", "none", "#2a2a38", 5);
  b += svg::rect(0, 314, 512, 198, 0, "#4f9a5a");                         // mat
  b += svg::rect(0, 352, 512, 160, 0, "#5aa966");
  b += svg::rect(0, 368, 512, 8, 0, "#d14b4b");
  return svg::doc(512, 512, b);
}

std::string rail() {
  // A faint lane track with arrow ticks pointing at the fighter (to the left).
  std::string b = svg::rect(0, 12, 512, 40, 20, "#ffffff", "none", 0, "fill-opacity=\"0.35\"");
  for (int i = 0; i < 6; ++i) {
    double x = 60 + i * 80;
    b += svg::path("M " + svg::num(x + 16) + " 20 L " + svg::num(x) + " 32 L " + svg::num(x + 16) + " 44", "none",
                   "#ffffff", 5, "stroke-opacity=\"0.7\"");
  }
  return svg::doc(512, 64, b);
}

std::string kick_button(int player, int lane) {
  // A white plate rimmed in the player's colour with three lane bars; on the kicked lane a
  // trousered leg kicks, foot first, along a bright arrow.
  const char* rim = player == 0 ? "#3b82f6" : "#ef4444";
  std::string b = svg::rect(6, 12, 244, 162, 34, "#000000", "none", 0, "fill-opacity=\"0.22\"");
  b += svg::rect(6, 4, 244, 162, 34, "#ffffff", rim, 8);
  for (int i = 0; i < 3; ++i) {
    double y = 128 - i * 42;  // lane 0 lowest
    bool lit = i == lane;
    if (!lit) {
      b += svg::rect(70, y - 8, 150, 16, 8, "#000000", "none", 0, "fill-opacity=\"0.15\"");
      continue;
    }
    auto at = [y](double dy) { return svg::num(y + dy); };
    b += svg::path("M 128 " + at(-9) + " L 206 " + at(-9) + " L 206 " + at(-19) + " L 236 " + at(0) + " L 206 " +
                       at(19) + " L 206 " + at(9) + " L 128 " + at(9) + " Z",
                   "#ffd23f", "#a37a00", 3);
    b += svg::path("M 22 " + at(0) + " L 82 " + at(0), "none", "#2a2a38", 30);
    b += svg::path("M 22 " + at(0) + " L 82 " + at(0), "none", "#f7f7f4", 22);
    // The foot from the side as in a front kick: toes pulled back up, the ball of the foot
    // striking ahead, the heel under the trouser's hem.
    b += svg::path("M 80 " + at(-12) + " L 100 " + at(-12) + " C 104 " + at(-20) + " 110 " + at(-28) + " 116 " +
                       at(-26) + " C 124 " + at(-22) + " 124 " + at(-4) + " 122 " + at(6) + " C 118 " + at(14) +
                       " 100 " + at(15) + " 82 " + at(12) + " Z",
                   "#f1c39a", "#2a2a38", 4);
  }
  return svg::doc(256, 180, b);
}

std::string burst() {
  // A jagged white and yellow flash.
  std::string d = "M 64 4";
  for (int i = 1; i < 16; ++i) {
    double a = i * 3.14159265 / 8;
    double r = i % 2 ? 26 : 60;
    d += " L " + svg::num(64 + r * std::sin(a)) + " " + svg::num(64 - r * std::cos(a));
  }
  d += " Z";
  return svg::doc(128, 128, svg::path(d, "#fff3a0", "#ffb020", 5) + svg::circle(64, 64, 18, "#ffffff"));
}

std::string chip() {
  return svg::doc(32, 32, svg::path("M 4 12 L 26 4 L 28 18 L 8 28 Z", "#e7c27d", "#8a5a22", 2.5));
}

// ---- sounds -----------------------------------------------------------------------------

AudioClip crack() {
  // A dry wooden crack: a sharp noise burst, a snapping high click and a low body thump.
  return synth::make({
      Tone{.length = 0.06f, .freq = 1, .volume = 0.8f, .wave = Wave::noise, .attack = 0.001f, .release = 0.05f},
      Tone{.length = 0.03f, .freq = 2600, .freq_end = 1200, .volume = 0.35f, .wave = Wave::square, .attack = 0.001f,
           .release = 0.025f},
      Tone{.start = 0.005f, .length = 0.16f, .freq = 180, .freq_end = 90, .volume = 0.6f, .attack = 0.002f,
           .release = 0.12f},
      Tone{.start = 0.07f, .length = 0.05f, .freq = 1, .volume = 0.3f, .wave = Wave::noise, .attack = 0.002f,
           .release = 0.04f},
  });
}

AudioClip damage() {
  // A dull thump and a falling low buzz: the target got through.
  return synth::make({
      Tone{.length = 0.14f, .freq = 120, .freq_end = 60, .volume = 0.8f, .attack = 0.002f, .release = 0.1f},
      Tone{.start = 0.04f, .length = 0.26f, .freq = 220, .freq_end = 110, .volume = 0.35f, .wave = Wave::saw,
           .attack = 0.01f, .release = 0.18f},
  });
}

}  // namespace

DT_REGISTER(for (int i = 0; i < 5; ++i) resources::register_picture(
    "texture/teak" + std::to_string(i), [i] { return svg::picture(fighter(kPoses[i]), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/16_target0", [] { return svg::picture(board(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/16_target1", [] { return svg::picture(paddle(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/16_target2", [] { return svg::picture(tile(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/16_target3", [] { return svg::picture(shield(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/16_target4", [] { return svg::picture(brick(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/16_dojo", [] { return svg::picture(dojo(), 512, 512); }));
DT_REGISTER(resources::register_picture("texture/16_rail", [] { return svg::picture(rail(), 512, 64); }));
DT_REGISTER(for (int p = 0; p < 2; ++p) for (int i = 0; i < 3; ++i) resources::register_picture(
    "texture/16_kick" + std::to_string(p) + std::to_string(i), [p, i] { return svg::picture(kick_button(p, i), 256, 180); }));
DT_REGISTER(resources::register_picture("texture/16_burst", [] { return svg::picture(burst(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/16_chip", [] { return svg::picture(chip(), 32, 32); }));
DT_REGISTER(resources::register_clip("wav/16_crack", crack));
DT_REGISTER(resources::register_clip("wav/16_damage", damage));

}  // namespace dt
