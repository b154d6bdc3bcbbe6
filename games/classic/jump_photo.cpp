// Jump photo (scene "13"): `c_13` on "g_game", the five jumping figures with their jump
// clips, their still pictures (the photo templates, kept out of sight), a park backdrop
// at x = 0 and again at x = 3000 for the upper player's photo, both cameras and shutters.
//
// The figures stand in the world's x/z plane, height along +z, seen from straight above:
// both cameras hang at y = 1007 over the row, the lower one with world +z at the top of
// its half, the upper one rolled to face player 2. A figure's object stands at its feet.
#include "games/classic/jump_photo.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"
#include "games/classic/photo_kit.h"

namespace dt {
namespace {

constexpr float kPhotoFov = 10;  // the shutter zooms in, then widens
constexpr float kFovStep = 10;
constexpr int kFlashFrames = 4;
constexpr Color kShutterTaken{0.5f, 0.1f, 0.1f, 1};
constexpr float kRowSpacing = 130;  // the row shown for a missing photo
constexpr float kStandY = 10;
constexpr Vec3 kCameraEnd{3000, 1007, 0};

}  // namespace

// ---- set-up ----------------------------------------------------------------------------

std::array<std::string, 3> c_13::f_exp_texts(bool korean) const {
  if (korean) return {"모두 높게 점프했을 때..", "사진기 셔터를 누르세요!!", "시작 !"};
  return {"When everyone jumps high..", "Press camera shutter!!", "START !"};
}

void c_13::f_setup_begin() {
  Scene& s = scene();
  as_act = require<AudioSource>(s, "as_act");
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    b_acts[p] = require<Button>(s, "b_act" + n);
    g_cams[p] = require_object(s, "cam" + n);
    v_jumps[p].fill(kNoPhoto);
  }
  for (int i = 0; i < kFigures; ++i) {
    g_jumps[i] = require_object(s, "g_jump" + std::to_string(i));
    g_jump_ss[i] = require_object(s, "g_jump_s" + std::to_string(i));
    g_jump_ss[i]->set_active(false);
  }
}

void c_13::f_setup_player(int p) {
  in_scores[p] = 0;
  t_scores[p]->object().set_active(false);
  t_scorefxs[p]->object().set_active(false);
  in_cam_shutters[p] = 0;
  bo_cam_shutters[p] = false;
}

// ---- frame step ------------------------------------------------------------------------

// A pause holds only the explanation: the bar, the flash and the end timer go on.
void c_13::update() {
  f_input();
  if (!bo_pause && bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_bar_step(p);
      f_flash_step(p);
    }
    f_end_test();
    for (int p = 0; p < 2; ++p) f_fade_scorefx(p);
  }
  f_step_endtimer();
}

void c_13::f_flash_step(int p) {
  if (in_cam_shutters[p] <= 0) return;
  --in_cam_shutters[p];
  g_cams[p]->get<Camera>()->fov += kFovStep;
}

// ---- the photo -------------------------------------------------------------------------

void c_13::f_act(int p) {
  if (bo_exp || bo_end) return;
  if (v_jumps[p][0].y != 0) return;  // the photo is taken already
  if (Image* pic = b_acts[p]->object().get<Image>()) pic->color = kShutterTaken;
  for (int i = 0; i < kFigures; ++i) v_jumps[p][i] = g_jumps[i]->position();
  g_cams[p]->get<Camera>()->fov = kPhotoFov;
  in_cam_shutters[p] = kFlashFrames;
  bo_cam_shutters[p] = true;
  as_act->play();
}

// ---- the verdict -----------------------------------------------------------------------

void c_13::f_end() {
  f_estimate();
  c_basetouch::f_end();
}

void c_13::f_estimate() {
  for (int p = 0; p < 2; ++p)
    for (const Vec3& v : v_jumps[p]) in_scores[p] += std::abs(int(kGround) - int(std::trunc(v.z)));
  for (int i = 0; i < kFigures; ++i) {
    g_jumps[i]->set_active(false);
    g_jump_ss[i]->set_active(true);
  }
  g_cams[1]->set_position(kCameraEnd);
  for (int p = 0; p < 2; ++p) {
    float dx = kPhotoOffset * float(p);
    for (int i = 0; i < kFigures; ++i) {
      const Vec3& v = v_jumps[p][i];
      Vec3 at = v.y != 0 ? Vec3{v.x + dx, v.y, v.z}
                         : Vec3{dx + kRowSpacing * float(i) - 2 * kRowSpacing, kStandY, kGround};
      GameObject& still = *g_jump_ss[i];
      GameObject* copy = scene().instantiate(still, at, still.local_rotation());
      copy->name = "g_photo" + std::to_string(p) + std::to_string(i);
    }
    if (bo_cam_shutters[p]) photo_kit::show_frame(scene(), p);
  }
}

// ---- scene -----------------------------------------------------------------------------

namespace {

constexpr Vec3 kCameraAt{0, 1007, 0};
constexpr float kCameraFov = 50;
constexpr Vec3 kStillsAt{0, kStandY, -3000};  // the still pictures wait out of sight
constexpr Vec2 kFigureSize{120, 170};

// Each figure jumps to its own beat: seconds per jump, height, and how much of the beat
// it spends in the air.
struct Beat {
  float seconds, height, air;
};
constexpr Beat kBeats[c_13::kFigures] = {
    {1.10f, 150, 0.72f}, {0.90f, 115, 0.70f}, {1.35f, 175, 0.75f}, {0.78f, 100, 0.68f}, {1.02f, 140, 0.72f}};

// A figure's picture, standing on its object's origin and facing the cameras above.
GameObject& add_body(Scene& s, GameObject& figure, int i) {
  GameObject& body = s.create("body", &figure);
  body.set_local_euler({90, 0, 0});
  body.set_local_position({0, 0, kFigureSize.y / 2});
  MeshRenderer& r = body.add<MeshRenderer>();
  r.size = {kFigureSize.x, kFigureSize.y, 1};
  r.material().picture = "texture/13_figure" + std::to_string(i);
  return body;
}

// One jump a beat: a crouch on the ground, a parabola in the air (stretched), and a
// squash on landing; the body keeps its feet on the figure's origin while it squashes.
AnimationClip jump_clip(const Beat& b) {
  AnimationClip c;
  c.name = "jump";
  c.length = b.seconds;
  c.loop = true;
  float ground = (1 - b.air) / 2 * b.seconds;  // ground time before and after the air
  std::vector<AnimKey> z{{0, c_13::kGround}, {ground, c_13::kGround}};
  const int kSteps = 10;
  for (int k = 1; k < kSteps; ++k) {
    float s = float(k) / kSteps;
    z.push_back({ground + s * b.air * b.seconds, c_13::kGround + b.height * 4 * s * (1 - s)});
  }
  z.push_back({ground + b.air * b.seconds, c_13::kGround});
  z.push_back({b.seconds, c_13::kGround});
  c.curve(AnimProperty::pos_z, z);
  float land = ground + b.air * b.seconds;
  std::vector<AnimKey> sy{{0, 1}, {ground * 0.8f, 0.86f}, {ground, 1.08f}, {land - 0.05f, 1.04f},
                          {land, 0.84f}, {b.seconds, 1}};
  std::vector<AnimKey> pz, sx;
  for (const AnimKey& k : sy) {
    pz.push_back({k.time, kFigureSize.y / 2 * k.value});
    sx.push_back({k.time, 2 - k.value});
  }
  c.curve(AnimProperty::scale_y, sy, "body").curve(AnimProperty::pos_z, pz, "body");
  c.curve(AnimProperty::scale_x, sx, "body");
  return c;
}

// The park at x = `x0`, lying under the figures and seen from above.
void build_park(Scene& s, float x0, const std::string& n) {
  GameObject& park = s.create("g_park" + n);
  park.set_position({x0, -40, 0});
  park.set_euler({90, 0, 0});
  MeshRenderer& r = park.add<MeshRenderer>();
  r.size = {1300, 1100, 1};
  r.material().picture = "texture/13_park";
}

void build_scene_13(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.13f, 0.2f, 0.42f, 1}, .scores = false});
  for (int p = 0; p < 2; ++p) {
    // Captions in the sky above the jumpers, the verdict picture at the sky's left
    // (where the winner's trophy grows), next button and shutter on the grass below.
    kit.t_exp[p]->set_local_position({360, 540, 0});
    kit.i_end[p]->set_local_position({120, 460, 0});
    kit.i_end[p]->get<Image>()->size = {150, 150};
  }
  // The title card in the sky between the caption and the jumpers, who stay in view.
  place_title_cards(s, {360, 435}, 0.6f);

  build_park(s, 0, "0");
  build_park(s, c_13::kPhotoOffset, "1");
  for (int i = 0; i < c_13::kFigures; ++i) {
    float x = kRowSpacing * float(i) - 2 * kRowSpacing;
    GameObject& fig = s.create("g_jump" + std::to_string(i));
    fig.set_position({x, kStandY, c_13::kGround});
    add_body(s, fig, i);
    Animation& anim = fig.add<Animation>();
    anim.clips.push_back(jump_clip(kBeats[i]));
    anim.default_clip = "jump";

    GameObject& still = s.create("g_jump_s" + std::to_string(i));
    still.set_position(kStillsAt + Vec3{x, 0, 0});
    add_body(s, still, i);
  }

  photo_kit::add_cameras(s, kCameraAt, {90, 0, 0}, kCameraFov, {0.55f, 0.8f, 0.98f, 1});
  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/shutter";

  GameObject& game_obj = s.create("g_game");
  c_13& game = game_obj.add<c_13>();
  Ref<c_13> ref(&game);
  for (int p = 0; p < 2; ++p)
    photo_kit::add_overlay(s, p, "b_act" + std::to_string(p), [ref, p] {
      if (c_13* c = ref.get()) p == 0 ? c->f_press_act0() : c->f_press_act1();
    });
}

DT_REGISTER(resources::register_scene("13", build_scene_13));

}  // namespace
}  // namespace dt
