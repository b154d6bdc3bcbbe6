// Pencil lead (scene "0"): `c_0` on "Main Camera", the lead template "prefab/sharp_sim",
// the pencil pictures and the two clicks of the push button.
//
// Each player has a world of their own: player 1's pencil stands at x = 150, player 2's
// 2000 units further along x; each camera looks straight down (-y) with world +z at the
// top of its half, the upper camera rolled to face player 2. A pencil's axis is its local
// z: the tip at 0, the lead pushed out towards -z, the push head at +z. Pencils are drawn
// at kPencilScale world units per local unit, so a falling lead (12 world units a frame)
// drops visibly out of the bottom of its half before it passes the depth limit.
#include "games/classic/pencil_lead.h"

#include <string>

#include "frame/classic_kit.h"
#include "frame/title_card.h"
#include "content/svg.h"
#include "content/synth.h"
#include "engine/engine.h"
#include "shell/c_text.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace dt {
namespace {

constexpr float kHeadPressed = 2.6f;   // push head's local depth while held down
constexpr float kHeadReleased = 3.0f;  // and when let go
constexpr float kLeadStep = 0.1f;      // lead pushed out per press
constexpr double kLeadFalls = -1.85;   // lead depth below which it drops
constexpr float kFallStep = 12;        // falling lead, world units per frame
constexpr float kFallLimit = -350;     // removed once below this depth

// Scene layout.
constexpr float kWorldOffset = 2000;        // player 2's world lies this far along x
constexpr float kPencilScale = 65;
constexpr Vec3 kPencilPos{144, 0, -44};     // pencil tip, player 1's world
constexpr float kCameraHeight = 346.41f;    // 400 world units fill a half's height
constexpr float kCameraFov = 60;
constexpr Vec2 kHitPos{260, 120};           // push button, panel pixels
constexpr Vec2 kHitSize{300, 200};

// ---- the controller ------------------------------------------------------------------

}  // namespace

std::array<std::string, 3> c_0::f_exp_texts(bool korean) const {
  if (korean) return {"버튼을 빨리 눌러서 !", "샤프심을 빼내라 !", "시작 !"};
  return {"Quickly press the button !", "Get the sharp pencil lead !", "START !"};
}

void c_0::f_setup_begin() {
  g_sim_ = "prefab/sharp_sim";
  if (GameObject* o = scene().find("as_sharp0")) as_sharp0 = o->get<AudioSource>();
  if (GameObject* o = scene().find("as_sharp1")) as_sharp1 = o->get<AudioSource>();
  for (int p = 0; p < 2; ++p) {
    g_sharpheads[p] = scene().find("sharp_head" + std::to_string(p));
    g_sharps[p] = scene().find("sharp" + std::to_string(p));
  }
}

void c_0::f_setup_player(int p) { f_createsim(p); }

void c_0::f_createsim(int n) {
  GameObject* pencil = g_sharps[n].get();
  if (!pencil) return;
  GameObject* lead = scene().instantiate(g_sim_, pencil->position(), pencil->rotation());
  if (!lead) return;
  lead->set_parent(pencil, false);
  lead->set_local_position({0, 0, 0});
  lead->set_local_rotation(Quat::identity());
  lead->set_local_scale({1, 1, 1});
  g_sims[n] = lead;
}

void c_0::f_hitdown(int n) {
  if (bo_exp) return;
  if (GameObject* head = g_sharpheads[n].get()) head->set_local_position({0, 0, kHeadPressed});
  if (GameObject* lead = g_sims[n].get()) {
    float z = lead->local_position().z;
    lead->set_local_position({0, 0, z - kLeadStep});
    if (double(lead->local_position().z) < kLeadFalls) {
      lead->set_parent(nullptr, true);
      g_sims_drop[n] = lead;
      f_createsim(n);
      f_score(n);
    }
  }
  if (as_sharp0) as_sharp0->play();
}

void c_0::f_hitup(int n) {
  if (bo_exp) return;
  if (GameObject* head = g_sharpheads[n].get()) head->set_local_position({0, 0, kHeadReleased});
  if (as_sharp1) as_sharp1->play();
}

void c_0::f_player_step(int p) {
  GameObject* lead = g_sims_drop[p].get();
  if (!lead) return;
  Vec3 v = lead->position();
  lead->set_position({v.x, v.y, v.z - kFallStep});
  if (v.z - 2 < kFallLimit) {
    lead->destroy();
    g_sims_drop[p].reset();
  }
}

namespace {

// ---- pictures --------------------------------------------------------------------------

Picture pic(std::string body, int w, int h) {
  Picture p;
  p.svg = svg::doc(w, h, body);
  p.width = w;
  p.height = h;
  return p;
}

// The barrel: a coloured tube with a rubber grip, a metal band and a pocket clip.
Picture body_picture(const char* main, const char* dark, const char* light) {
  std::string b;
  b += svg::rect(6, 0, 52, 430, 14, main, dark, 4);
  b += svg::rect(14, 10, 10, 410, 5, light, "none", 0, "fill-opacity=\"0.55\"");
  b += svg::rect(4, 300, 56, 120, 12, "#2b2f3a", "#15171d", 3);
  for (int i = 0; i < 7; ++i) b += svg::rect(6, 310 + i * 16, 52, 6, 3, "#444a58");
  b += svg::rect(4, 286, 56, 14, 3, "#cfd5de", "#8a93a3", 2);
  b += svg::rect(40, 30, 12, 150, 6, "#dfe4ec", "#8a93a3", 2);
  b += svg::circle(46, 34, 8, "#dfe4ec", "#8a93a3", 2);
  return pic(b, 64, 430);
}

Picture tip_picture() {
  // The metal cone that the lead comes out of (point at the bottom).
  std::string b;
  b += svg::path("M 4 0 L 60 0 L 40 70 L 24 70 Z", "#cfd5de", "#7c8594", 3);
  b += svg::rect(26, 66, 12, 24, 3, "#b7bfcb", "#7c8594", 2);
  b += svg::path("M 14 4 L 22 4 L 28 60 L 24 60 Z", "#ffffff", "none", 0, "fill-opacity=\"0.6\"");
  return pic(b, 64, 90);
}

Picture head_picture() {
  // The push head: a metal cap over a white eraser.
  std::string b;
  b += svg::rect(10, 0, 44, 40, 12, "#f4f1ea", "#b9b2a3", 3);
  b += svg::rect(6, 30, 52, 90, 10, "#cfd5de", "#7c8594", 3);
  b += svg::rect(14, 38, 8, 74, 4, "#ffffff", "none", 0, "fill-opacity=\"0.7\"");
  b += svg::line(6, 100, 58, 100, "#7c8594", 3);
  return pic(b, 64, 120);
}

Picture lead_picture() {
  std::string b;
  b += svg::rect(2, 0, 12, 440, 5, "#3a3d44", "#1d1f24", 2);
  b += svg::rect(5, 6, 3, 428, 1.5, "#8a8f99");
  return pic(b, 16, 440);
}

Picture desk_picture() {
  // A light wooden desk top with a soft grain.
  std::string b;
  b += svg::rect(0, 0, 512, 512, 0, "#e9c894");
  for (int i = 0; i < 9; ++i) {
    double y = 30 + i * 56;
    b += svg::path("M 0 " + svg::num(y) + " C 120 " + svg::num(y - 14) + " 260 " + svg::num(y + 16) +
                       " 512 " + svg::num(y - 6),
                   "none", "#d6ae72", 5, "stroke-opacity=\"0.7\"");
  }
  b += svg::ellipse(380, 180, 40, 16, "none", "#d6ae72", 4);
  return pic(b, 512, 512);
}

Picture push_picture() {
  // A big round push button seen from above (white, tinted by the Image colour).
  std::string b;
  b += svg::ellipse(128, 96, 118, 82, "#000000", "none", 0, "fill-opacity=\"0.2\"");
  b += svg::ellipse(128, 86, 118, 78, "#d9d9d9", "#a8a8a8", 4);
  b += svg::ellipse(128, 76, 96, 60, "#ffffff", "#bdbdbd", 4);
  b += svg::ellipse(110, 60, 40, 16, "#ffffff", "none", 0, "fill-opacity=\"0.8\"");
  return pic(b, 256, 180);
}

DT_REGISTER(resources::register_picture("texture/sharp_body0", [] { return body_picture("#3b82f6", "#1d4ed8", "#bfdbfe"); }));
DT_REGISTER(resources::register_picture("texture/sharp_body1", [] { return body_picture("#ef4444", "#b91c1c", "#fecaca"); }));
DT_REGISTER(resources::register_picture("texture/sharp_tip", tip_picture));
DT_REGISTER(resources::register_picture("texture/sharp_head", head_picture));
DT_REGISTER(resources::register_picture("texture/sharp_lead", lead_picture));
DT_REGISTER(resources::register_picture("texture/sharp_desk", desk_picture));
DT_REGISTER(resources::register_picture("texture/sharp_push", push_picture));

// ---- sounds ----------------------------------------------------------------------------

using synth::Tone;
using synth::Wave;

// The push: a short high tick with a snap of noise. The release: a softer, lower tock.
DT_REGISTER(resources::register_clip("wav/sharp_push", [] {
  return synth::make({
      Tone{.length = 0.015f, .freq = 1, .volume = 0.7f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.012f},
      Tone{.length = 0.05f, .freq = 2600, .freq_end = 1700, .volume = 0.5f, .wave = Wave::triangle, .attack = 0.0005f, .release = 0.04f},
  });
}));
DT_REGISTER(resources::register_clip("wav/sharp_release", [] {
  return synth::make_at({
      Tone{.length = 0.012f, .freq = 1, .volume = 0.4f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.01f},
      Tone{.length = 0.06f, .freq = 1300, .freq_end = 900, .volume = 0.6f, .wave = Wave::triangle, .attack = 0.0005f, .release = 0.05f},
  }, 0.8f);
}));

// ---- objects ---------------------------------------------------------------------------

// A flat picture lying in the pencil's x/z plane, facing the camera above it. `z0`..`z1`
// along the axis, `width` across, `lift` towards the camera (nearer draws on top).
GameObject& add_flat(Scene& s, GameObject& parent, const std::string& name, const std::string& picture,
                     float z0, float z1, float width, float lift) {
  GameObject& o = s.create(name, &parent);
  o.set_local_position({0, lift, (z0 + z1) / 2});
  o.set_local_euler({90, 0, 0});
  MeshRenderer& r = o.add<MeshRenderer>();
  r.size = {width, z1 - z0, 1};
  r.material().picture = picture;
  return o;
}

ObjectRef build_lead(Scene& s) {
  GameObject& lead = s.create("sharp_sim");
  // Mostly inside the barrel: 0.2 shows at the tip, and each press shows 0.1 more.
  add_flat(s, lead, "sharp_sim_mesh", "texture/sharp_lead", -0.2f, 2.0f, 0.075f, -0.04f);
  return &lead;
}

DT_REGISTER(resources::register_template("prefab/sharp_sim", build_lead));

void build_world(Scene& s, int p) {
  Vec3 origin{p * kWorldOffset, 0, 0};
  // The camera of player p looks down at their own desk.
  GameObject& cam_obj = s.create(p == 0 ? "Main Camera" : "cam1");
  cam_obj.set_position(origin + Vec3{0, kCameraHeight, 0});
  cam_obj.set_euler({90, 0, p == 0 ? 0.f : 180.f});
  Camera& cam = cam_obj.add<Camera>();
  cam.fov = kCameraFov;
  cam.viewport_rect = p == 0 ? ClipRect{0, 0, 1, 0.5f} : ClipRect{0, 0.5f, 1, 0.5f};
  cam.depth = p;
  cam.background = {0.91f, 0.78f, 0.58f, 1};

  GameObject& desk = s.create("desk" + std::to_string(p));
  desk.set_position(origin + Vec3{0, -40, 0});
  desk.set_euler({90, 0, 0});
  MeshRenderer& dr = desk.add<MeshRenderer>();
  dr.size = {520, 520, 1};
  dr.material().picture = "texture/sharp_desk";

  GameObject& pencil = s.create("sharp" + std::to_string(p));
  pencil.set_position(origin + kPencilPos);
  pencil.set_local_scale({kPencilScale, kPencilScale, kPencilScale});
  // Shadow, barrel and tip; the head slides into the barrel when pressed.
  GameObject& shadow = add_flat(s, pencil, "sharp_shadow", "texture/white", 0.1f, 3.1f, 0.5f, -0.5f);
  shadow.set_local_position(shadow.local_position() + Vec3{0.12f, 0, -0.08f});
  shadow.get<MeshRenderer>()->material().color = {0.3f, 0.2f, 0.1f, 0.25f};
  add_flat(s, pencil, "sharp_body", "texture/sharp_body" + std::to_string(p), 0.4f, 2.55f, 0.42f, 0.02f);
  add_flat(s, pencil, "sharp_tipcone", "texture/sharp_tip", -0.02f, 0.44f, 0.32f, 0.03f);
  GameObject& head = s.create("sharp_head" + std::to_string(p), &pencil);
  head.set_local_position({0, 0, kHeadReleased});
  add_flat(s, head, "sharp_head_mesh", "texture/sharp_head", -0.5f, 0.12f, 0.3f, -0.02f);
}

void build_scene_0(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.16f, 0.12f, 0.1f, 1}});
  for (int p = 0; p < 2; ++p) {
    // Captions and verdict on the left, the pencil on the right, the button under the thumb.
    kit.t_exp[p]->set_local_position({290, 440, 0});
    if (Text* t = kit.t_exp[p]->get<Text>()) {
      t->size = {540, 130};
      t->font_size = 40;
    }
    // The next buttons sit above the push button, so a player still pressing when the
    // buttons appear does not leave the verdict by accident; the verdict picture at their
    // left, far enough in that the winner's trophy (grown to 260 px) keeps its handles on
    // screen and clear of the button.
    kit.i_end[p]->set_local_position({130, 330, 0});
    if (Widget* w = kit.i_end[p]->get<Image>()) w->size = {140, 140};
    place_next_button(kit, p, {395, 320}, {270, 120});
  }
  for (int p = 0; p < 2; ++p) build_world(s, p);
  // The title card between the caption, the push button and the pencil, all in view.
  place_title_cards(s, {400, 310}, 0.7f);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_sharp0").add<AudioSource>().clip = "wav/sharp_push";
  s.create("as_sharp1").add<AudioSource>().clip = "wav/sharp_release";

  GameObject* cam = s.find("Main Camera");
  c_0& game = cam->add<c_0>();
  Ref<c_0> ref(&game);
  auto bind = [ref](void (c_0::*h)()) {
    return [ref, h] {
      if (c_0* c = ref.get()) (c->*h)();
    };
  };
  bool korean = is_korean(s.engine());
  for (int p = 0; p < 2; ++p) {
    GameObject& canvas = add_canvas(s, {.name = "canvas_hit" + std::to_string(p),
                                        .panel = p == 0 ? Panel::lower : Panel::upper, .order = -1});
    add_button(s, {.name = "b_hit" + std::to_string(p), .parent = &canvas, .pos = kHitPos,
                   .size = kHitSize, .picture = "texture/sharp_push", .color = kPlayerColour[p],
                   .caption = korean ? "누르기" : "PUSH", .caption_size = 40, .caption_color = {1, 1, 1, 1},
                   .on_down = bind(p == 0 ? &c_0::f_press_hitdown1 : &c_0::f_press_hitdown2),
                   .on_up = bind(p == 0 ? &c_0::f_press_hitup1 : &c_0::f_press_hitup2)});
  }
}

DT_REGISTER(resources::register_scene("0", build_scene_0));

}  // namespace
}  // namespace dt
