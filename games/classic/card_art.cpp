// The card games' look and sound: the ten card faces and the card back of card matching,
// the neutral and the two players' faces of the flip race, both card templates with
// their turns, the rectangle effects, the table and the card sounds.
//
// A card lies flat on the table (the x/z plane), its face picture upright for the player
// whose set it belongs to. It is a root object (box collider, `c_3_card`, clip player)
// with a "body" child that the turn spins about the table's depth axis; the body holds
// the "face" quad just above and the "back" quad just below the card's middle, so the
// side that looks up at the camera is the side the players see.
#include <string>
#include <vector>

#include "games/classic/card_art.h"
#include "frame/classic_kit.h"
#include "content/svg.h"
#include "content/synth.h"
#include "engine/animation.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "games/classic/card_record.h"
#include "helpers/scene_helpers.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// ---- card matching faces ----------------------------------------------------------

// A white card with a rim and a pale wash in the face's colour, the symbol in the middle
// and two small copies in the corners (the lower one turned, as on playing cards).
std::string face(const std::string& colour, const std::string& wash, const std::string& symbol) {
  std::string body;
  body += svg::rect(6, 6, 188, 208, 22, "#ffffff", colour, 8);
  body += svg::rect(20, 20, 160, 180, 14, wash);
  body += svg::group("translate(100 110) scale(1.05) translate(-64 -64)", symbol);
  body += svg::group("translate(38 40) scale(0.22) translate(-64 -64)", symbol);
  body += svg::group("rotate(180 100 110) translate(38 40) scale(0.22) translate(-64 -64)", symbol);
  return svg::doc(200, 220, body);
}

// Symbols drawn in a 128 x 128 box.
std::string star() {
  return svg::path("M 64 8 L 80 46 L 121 49 L 90 75 L 100 116 L 64 94 L 28 116 L 38 75 L 7 49 L 48 46 Z",
                   "#ffc107", "#b8860b", 5);
}
std::string heart() {
  return svg::path("M 64 116 C 20 84 6 60 10 40 C 14 16 46 8 64 34 C 82 8 114 16 118 40 C 122 60 108 84 64 116 Z",
                   "#e53935", "#8e1b18", 5);
}
std::string moon() {
  return svg::path("M 86 12 C 50 16 26 42 26 70 C 26 100 52 122 84 118 C 104 116 116 108 122 98 "
                   "C 92 104 62 86 62 58 C 62 36 72 20 86 12 Z",
                   "#5c6bc0", "#283593", 5) +
         svg::circle(100, 40, 6, "#ffd54f") + svg::circle(108, 70, 4, "#ffd54f");
}
std::string sun() {
  std::string rays;
  for (int i = 0; i < 8; ++i)
    rays += svg::group("rotate(" + std::to_string(i * 45) + " 64 64)",
                       svg::path("M 58 4 L 70 4 L 64 22 Z", "#fb8c00", "#e65100", 3));
  return rays + svg::circle(64, 64, 34, "#ffb300", "#e65100", 5) + svg::circle(52, 58, 4, "#6d3a00") +
         svg::circle(76, 58, 4, "#6d3a00") + svg::path("M 50 74 Q 64 86 78 74", "none", "#6d3a00", 4);
}
std::string tree() {
  return svg::rect(56, 84, 16, 36, 4, "#8d6e63", "#4e342e", 4) +
         svg::path("M 64 6 L 110 62 L 86 62 L 116 96 L 12 96 L 42 62 L 18 62 Z", "#43a047", "#1b5e20", 5);
}
std::string drop() {
  return svg::path("M 64 6 C 78 36 104 60 104 84 C 104 106 86 122 64 122 C 42 122 24 106 24 84 C 24 60 50 36 64 6 Z",
                   "#29b6f6", "#01579b", 5) +
         svg::path("M 46 84 C 46 96 52 104 62 108", "none", "#e1f5fe", 6);
}
std::string bolt() {
  return svg::path("M 76 4 L 22 72 L 58 72 L 44 124 L 106 50 L 70 50 L 86 4 Z", "#ab47bc", "#4a148c", 5);
}
std::string gem() {
  return svg::path("M 34 20 L 94 20 L 120 50 L 64 118 L 8 50 Z", "#26a69a", "#004d40", 5) +
         svg::path("M 8 50 L 120 50 M 34 20 L 50 50 L 64 118 L 78 50 L 94 20", "none", "#004d40", 3);
}
std::string flower() {
  std::string petals;
  for (int i = 0; i < 6; ++i)
    petals += svg::group("rotate(" + std::to_string(i * 60) + " 64 64)",
                         svg::ellipse(64, 32, 16, 26, "#f06292", "#880e4f", 4));
  return petals + svg::circle(64, 64, 18, "#ffee58", "#f57f17", 4);
}
std::string fish() {
  return svg::path("M 16 64 C 36 30 86 26 104 64 C 86 102 36 98 16 64 Z", "#ff7043", "#bf360c", 5) +
         svg::path("M 100 64 L 124 40 L 124 88 Z", "#ff7043", "#bf360c", 5) + svg::circle(40, 58, 6, "#3e2723") +
         svg::path("M 62 44 Q 72 64 62 84", "none", "#bf360c", 4);
}

struct Face {
  const char* colour;
  const char* wash;
  std::string (*symbol)();
};
const Face kFaces[10] = {
    {"#f9a825", "#fff8e1", star},  {"#c62828", "#ffebee", heart}, {"#283593", "#e8eaf6", moon},
    {"#ef6c00", "#fff3e0", sun},   {"#2e7d32", "#e8f5e9", tree},  {"#0277bd", "#e1f5fe", drop},
    {"#6a1b9a", "#f3e5f5", bolt},  {"#00695c", "#e0f2f1", gem},   {"#ad1457", "#fce4ec", flower},
    {"#d84315", "#fbe9e7", fish},
};

// The card back: a pale field with a few big diamonds and a round emblem, light enough
// for the players' tints to read clearly on it.
std::string card_back() {
  std::string body;
  body += svg::rect(6, 6, 188, 208, 22, "#ffffff", "#546e7a", 8);
  body += svg::rect(22, 22, 156, 176, 12, "#cfd8dc");
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      double cx = 48 + col * 52, cy = 44 + row * 44;
      body += svg::path("M " + svg::num(cx) + " " + svg::num(cy - 16) + " L " + svg::num(cx + 14) + " " +
                            svg::num(cy) + " L " + svg::num(cx) + " " + svg::num(cy + 16) + " L " +
                            svg::num(cx - 14) + " " + svg::num(cy) + " Z",
                        "#b0bec5");
    }
  body += svg::circle(100, 110, 32, "#ffffff", "#546e7a", 6);
  body += svg::path("M 100 88 L 118 110 L 100 132 L 82 110 Z", "#78909c");
  return svg::doc(200, 220, body);
}

// ---- flip race faces --------------------------------------------------------------

// Neutral: a plain pale card with a frame (the fruit cards use it as their back too).
std::string neutral_card() {
  return svg::doc(128, 128, svg::rect(4, 4, 120, 120, 18, "#f5f5f5", "#9e9e9e", 6) +
                                svg::rect(18, 18, 92, 92, 10, "none", "#cfcfcf", 4) +
                                svg::circle(64, 64, 10, "#d6d6d6"));
}
// The players' colours, each with its own emblem so they differ by more than colour:
// a round badge for the lower (blue) player, a diamond for the upper (red) one.
std::string blue_card() {
  return svg::doc(128, 128, svg::rect(4, 4, 120, 120, 18, "#1e88e5", "#0d47a1", 6) +
                                svg::circle(64, 64, 30, "#ffffff", "#0d47a1", 5) + svg::circle(64, 64, 12, "#1e88e5"));
}
std::string red_card() {
  return svg::doc(128, 128, svg::rect(4, 4, 120, 120, 18, "#e53935", "#8e1b18", 6) +
                                svg::path("M 64 28 L 100 64 L 64 100 L 28 64 Z", "#ffffff", "#8e1b18", 5) +
                                svg::path("M 64 50 L 78 64 L 64 78 L 50 64 Z", "#e53935"));
}

// ---- table and effects ------------------------------------------------------------

std::string felt() {
  std::string body = svg::linear_gradient("f", {{0, "#2f7d4f"}, {0.5, "#3b9160"}, {1, "#2f7d4f"}});
  body += svg::rect(0, 0, 256, 512, 0, "url(#f)");
  for (int i = 0; i < 40; ++i)
    body += svg::circle((i * 53) % 256, (i * 97) % 512, 2, "#ffffff", "none", 0, "fill-opacity=\"0.06\"");
  return svg::doc(256, 512, body);
}

std::string rect_outline() {
  return svg::doc(128, 128, svg::rect(8, 8, 112, 112, 16, "none", "#ffffff", 10));
}
std::string spark() {
  return svg::doc(32, 32, svg::rect(4, 4, 24, 24, 5, "#ffffff"));
}

// ---- templates ----------------------------------------------------------------------

GameObject& quad(Scene& s, GameObject& parent, const char* name, float y, Vec2 size, std::string picture) {
  GameObject& q = s.create(name, &parent);
  q.set_local_position({0, y, 0});
  q.set_local_euler({90, 0, 0});
  auto& mr = q.add<MeshRenderer>();
  mr.size = {size.x, size.y, 1};
  mr.materials = {Material{.picture = std::move(picture)}};
  return q;
}

// A turn: the body spins half a turn about the depth axis in `seconds`, then the clip
// holds for `hold` seconds; the side going under is switched off when the card stands on
// its edge, so no sliver of the hidden side shows past the edge of the side on top.
AnimationClip turn(std::string name, float from, float to, float seconds, bool face_up, float hold) {
  AnimationClip c;
  c.name = std::move(name);
  c.length = seconds + hold;
  float mid = seconds / 2, up = face_up ? 1.0f : 0.0f;
  c.curve(AnimProperty::rot_z, {{0, from}, {seconds, to}}, "body");
  c.curve(AnimProperty::active, {{0, 1 - up}, {mid, up}}, "body/face");
  c.curve(AnimProperty::active, {{0, up}, {mid, 1 - up}}, "body/back");
  return c;
}

ObjectRef card01(Scene& s) {
  GameObject& card = s.create("card01");
  auto& col = card.add<Collider>();
  col.size = {card_art::kCard01Size.x, 4, card_art::kCard01Size.y};
  card.add<c_3_card>();
  auto& anim = card.add<Animation>();
  anim.play_automatically = false;
  // Turning up holds the face for a moment: the second card is judged when its clip
  // ends, so both players get to see what a mismatch showed before it turns back.
  anim.clips = {turn(card_art::kOpenClip, 180, 360, card_art::kTurnSeconds, true, card_art::kShowSeconds),
                turn(card_art::kCloseClip, 0, 180, card_art::kTurnSeconds, false, 0)};
  GameObject& body = s.create("body", &card);
  quad(s, body, "face", 1, card_art::kCard01Size, "texture/card01_0");
  quad(s, body, "back", -1, card_art::kCard01Size, "texture/card01_back");
  return card.ref();
}

ObjectRef card02(Scene& s) {
  GameObject& card = s.create("card02");
  auto& col = card.add<Collider>();
  col.size = {card_art::kCard02Cell, 4, card_art::kCard02Cell};
  card.add<c_3_card>();
  auto& anim = card.add<Animation>();
  anim.play_automatically = false;
  // A quick squash and stretch across the card: reads as a snap turn to the new colour.
  AnimationClip flip;
  flip.name = card_art::kSnapClip;
  flip.length = 0.16f;
  flip.curve(AnimProperty::scale_x, {{0, 1}, {0.08f, 0.1f}, {0.16f, 1}}, "face");
  anim.clips = {flip};
  quad(s, card, "face", 1, {card_art::kCard02Size, card_art::kCard02Size}, "texture/sh_frame_02");
  return card.ref();
}

ParticleSystem& burst_of(GameObject& o, int n, float size, float end_size, float life, float speed, std::string pic,
                         Color colour) {
  auto& ps = o.add<ParticleSystem>();
  ps.duration = 0.05f;
  ps.burst = n;
  ps.life_min = life * 0.8f;
  ps.life_max = life;
  ps.speed_min = speed * 0.5f;
  ps.speed_max = speed;
  ps.size_min = size * 0.8f;
  ps.size_max = size;
  ps.end_size = end_size;
  ps.end_alpha = 0;
  ps.start_color = colour;
  ps.spin_max = speed > 0 ? 360 : 0;
  ps.material = Material{.picture = std::move(pic)};
  return ps;
}

// Where a pair leaves the table: a gold frame widening and fading, with a spray of chips.
ObjectRef p_rect(Scene& s) {
  GameObject& fx = s.create("p_rect");
  burst_of(fx, 1, 90, 1.8f, 0.5f, 0, "texture/card_rect", {1, 0.85f, 0.3f, 1});
  GameObject& chips = s.create("chips", &fx);
  burst_of(chips, 12, 14, 0.4f, 0.55f, 160, "texture/card_spark", {1, 0.95f, 0.6f, 1});
  fx.add<c_autodestroy>().max = 40;  // a little longer than its longest particle
  return fx.ref();
}

// A one-time flash on a tapped card: a white frame widening fast.
ObjectRef p_rect_1time(Scene& s) {
  GameObject& fx = s.create("p_rect_1time");
  burst_of(fx, 1, 56, 1.7f, 0.3f, 0, "texture/card_rect", {1, 1, 1, 0.9f});
  fx.add<c_autodestroy>().max = 25;
  return fx.ref();
}

// ---- sounds -------------------------------------------------------------------------

AudioClip snap() {
  // A card slapped down: a dry click of noise and a short falling knock.
  return synth::make({
      Tone{.length = 0.025f, .freq = 1, .volume = 0.7f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.02f},
      Tone{.length = 0.07f, .freq = 700, .freq_end = 260, .volume = 0.45f, .wave = Wave::triangle, .attack = 0.001f,
           .release = 0.05f},
  });
}

AudioClip pair() {
  // A matched pair: two bright rising notes.
  return synth::make({
      Tone{.length = 0.14f, .freq = 1319, .volume = 0.5f, .attack = 0.002f, .release = 0.1f},
      Tone{.start = 0.1f, .length = 0.35f, .freq = 1976, .volume = 0.5f, .attack = 0.002f, .release = 0.3f},
      Tone{.start = 0.1f, .length = 0.3f, .freq = 3952, .volume = 0.12f, .attack = 0.002f, .release = 0.25f},
  });
}

}  // namespace

GameObject& card_art::add_table(Scene& s, float camera_height, Vec2 felt_size) {
  GameObject& cam_obj = add_table_camera(s, camera_height, 60, {0.18f, 0.49f, 0.31f, 1});

  GameObject& felt = s.create("table");
  felt.set_position({0, -6, 0});
  felt.set_euler({90, 0, 0});
  auto& fr = felt.add<MeshRenderer>();
  fr.size = {felt_size.x, felt_size.y, 1};
  fr.material().picture = "texture/card_table";

  GameObject& veil = s.create(kVeil);
  veil.set_position({0, 40, 0});
  veil.set_euler({90, 0, 0});
  auto& vr = veil.add<MeshRenderer>();
  vr.size = {felt_size.x, felt_size.y, 1};
  vr.material().picture = "texture/white";
  vr.material().color = {0.04f, 0.1f, 0.07f, 0.55f};
  veil.set_active(false);
  return cam_obj;
}

DT_REGISTER(for (int i = 0; i < 10; ++i) resources::register_picture(
    "texture/card01_" + std::to_string(i), [i] { return svg::picture(face(kFaces[i].colour, kFaces[i].wash, kFaces[i].symbol()), 200, 220); }));
DT_REGISTER(resources::register_picture("texture/card01_back", [] { return svg::picture(card_back(), 200, 220); }));
DT_REGISTER(resources::register_picture("texture/sh_frame_02", [] { return svg::picture(neutral_card(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/card_flip0", [] { return svg::picture(blue_card(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/card_flip1", [] { return svg::picture(red_card(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/card_table", [] { return svg::picture(felt(), 256, 512); }));
DT_REGISTER(resources::register_picture("texture/card_rect", [] { return svg::picture(rect_outline(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/card_spark", [] { return svg::picture(spark(), 32, 32); }));

DT_REGISTER(resources::register_template("prefab/card01", card01));
DT_REGISTER(resources::register_template("prefab/card02", card02));
DT_REGISTER(resources::register_template("particle/p_rect", p_rect));
DT_REGISTER(resources::register_template("particle/p_rect_1time", p_rect_1time));

DT_REGISTER(resources::register_clip("wav/card_snap", snap));
DT_REGISTER(resources::register_clip("wav/card_pair", pair));

}  // namespace dt
