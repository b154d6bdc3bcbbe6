// Ghost photo (scene "7"): `c_7` on the unrotated object "g_game" (its right vector, the
// world's +x, is the direction of travel in the crossers' own axes), the night scene
// twice (at x = 0 for play and for the lower player's photo, at x = 3000 for the upper
// player's photo), the bird, the ghost, the four entry places, both cameras and shutters.
//
// The scene is seen from the side: both cameras stand at z = 1300 looking along -z at
// the middle of the field, the upper one rolled to face player 2, each filling its half
// of the screen. The bird and the ghost are flat pictures in their own x/y plane, drawn
// facing their own +x, so they lead with their heads whichever way they cross; the
// copies for the photos wait behind the backdrop until the end.
#include "games/classic/ghost_photo.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frame/classic_kit.h"
#include "games/classic/photo_kit.h"

namespace dt {
namespace {

constexpr int kBirdStep = 15;           // world units a frame
constexpr int kGhostStep = 20;
constexpr float kCrosserScale = 14;
constexpr int kWingFrames = 5;          // the wings change every fifth play frame
constexpr float kPhotoFov = 10;         // the shutter zooms in, then widens
constexpr float kFovStep = 10;
constexpr int kFlashFrames = 4;
constexpr Color kShutterTaken{1, 0.5f, 0, 1};

}  // namespace

// ---- set-up ----------------------------------------------------------------------------

std::array<std::string, 3> c_7::f_exp_texts(bool korean) const {
  if (korean) return {"유령이 나타났을때..", "셔터를 눌러라!!", "시작 !"};
  return {"When a ghost appears..", "Press the shutter!!", "START !"};
}

void c_7::f_setup_begin() {
  Scene& s = scene();
  g_bird = require_object(s, "g_bird");
  g_ghost = require_object(s, "g_ghost");
  as_act = require<AudioSource>(s, "as_act");
}

void c_7::f_setup_player(int p) {
  std::string n = std::to_string(p);
  b_shutters[p] = require<Button>(scene(), "b_shutter" + n);
  g_cams[p] = require_object(scene(), "cam" + n);
  g_objcopys[p] = {};
  in_cam_shutters[p] = 0;
  bo_cam_shutters[p] = false;
}

void c_7::f_setup_end() {
  for (int a = 0; a < 4; ++a) g_points[a] = require_object(scene(), "g_point" + std::to_string(a));
  // Crossings begin in play frames 200-299, 450-549 and 700-799; one of them is the ghost's.
  Random& rnd = engine().random();
  for (int j = 0; j < 3; ++j) {
    in_showtimes[j] = 250 * j + 250 + rnd.range(-50, 50);
    g_shows[j] = g_bird;
  }
  g_shows[rnd.range(0, 3)] = g_ghost;
}

// ---- frame step ------------------------------------------------------------------------

void c_7::update() {
  f_input();
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_bar_step(p);
      f_flash_step(p);
    }
    f_end_test();
    // Still in the frame of the end: the crossers take their last step.
    ++in_n;
    for (int i = 0; i < 3; ++i)
      if (in_n == in_showtimes[i]) f_show(i);
    f_move(*g_bird, kBirdStep);
    f_move(*g_ghost, kGhostStep);
    f_bird_ani();
  }
  f_step_endtimer();
}

void c_7::f_flash_step(int p) {
  if (in_cam_shutters[p] <= 0) return;
  --in_cam_shutters[p];
  g_cams[p]->get<Camera>()->fov += kFovStep;
}

void c_7::f_show(int i) {
  GameObject& o = *g_shows[i];
  int a = engine().random().range(0, 4);
  GameObject& place = *g_points[a];
  o.set_position(place.position());
  o.set_local_rotation(place.local_rotation());
  // Places 2 and 3 face the other way; the mirror keeps the picture upright.
  o.set_local_scale({kCrosserScale, kCrosserScale, a < 2 ? kCrosserScale : -kCrosserScale});
}

void c_7::f_move(GameObject& o, int s) {
  Vec3 v = o.position();
  if (-kField < v.x && v.x < kField && -kField < v.z && v.z < kField)
    o.translate_self(object().right() * float(s));
  else
    o.set_position(kParked);
}

void c_7::f_bird_ani() {
  ++in_bird_n;
  if (in_bird_n % kWingFrames != 0) return;
  ++in_bird_tex_n;
  if (MeshRenderer* r = g_bird->get_in_children<MeshRenderer>())
    r->material().picture = "texture/bird" + std::to_string(in_bird_tex_n % 2);
}

// ---- the photo -------------------------------------------------------------------------

void c_7::f_press_shutter(int i) {
  if (bo_exp || bo_end || bo_cam_shutters[i]) return;
  if (Image* pic = b_shutters[i]->object().get<Image>()) pic->color = kShutterTaken;
  g_cams[i]->get<Camera>()->fov = kPhotoFov;
  in_cam_shutters[i] = kFlashFrames;
  bo_cam_shutters[i] = true;
  v_objposs[i][0] = g_bird->position();
  v_objposs[i][1] = g_ghost->position();
  std::string n = std::to_string(i);
  GameObject* bird = scene().instantiate(*g_bird, kCopyWaits, g_bird->rotation());
  GameObject* ghost = scene().instantiate(*g_ghost, kCopyWaits, g_ghost->rotation());
  bird->name = "g_photo" + n + "0";
  ghost->name = "g_photo" + n + "1";
  g_objcopys[i] = {bird, ghost};
  as_act->play();
}

// ---- the verdict -----------------------------------------------------------------------

void c_7::f_end() {
  bo_end = true;
  g_cams[1]->translate_world({kPhotoOffset, 0, 0});
  std::array<int, 2> points{0, 0};
  for (int i = 0; i < 2; ++i) {
    Vec3 d{kPhotoOffset * float(i), 0, 0};
    if (bo_cam_shutters[i]) {
      g_objcopys[i][0]->set_position(v_objposs[i][0] + d);
      g_objcopys[i][1]->set_position(v_objposs[i][1] + d);
      photo_kit::show_frame(scene(), i);
    } else {
      ++points[1 - i];
    }
  }
  if (bo_cam_shutters[0] && bo_cam_shutters[1]) {
    auto distance = [](Vec3 v) { return std::abs(v.x) + std::abs(v.z); };
    float g0 = distance(v_objposs[0][1]), g1 = distance(v_objposs[1][1]);
    if (g0 >= g1) ++points[1];
    if (g0 <= g1) ++points[0];  // equal distances: a point each
  }
  f_declare(outcome_of(points));
}

// ---- scene -----------------------------------------------------------------------------

namespace {

constexpr float kCameraZ = 1300;
constexpr float kCameraFov = 50;
constexpr Color kNight{0.05f, 0.07f, 0.16f, 1};

// An upright flat picture facing the cameras (turned so it reads the right way round).
GameObject& add_flat(Scene& s, const std::string& name, const std::string& picture, Vec3 at, Vec2 size) {
  GameObject& o = s.create(name);
  o.set_position(at);
  o.set_euler({0, 180, 0});
  MeshRenderer& r = o.add<MeshRenderer>();
  r.size = {size.x, size.y, 1};
  r.material().picture = picture;
  return o;
}

// The night scene around x = `x0`: sky with moon and hills far behind, a row of
// gravestones in the middle distance, dark grass and a fence in front.
void build_night(Scene& s, float x0, const std::string& n) {
  add_flat(s, "g_sky" + n, "texture/7_night", {x0, 10, -900}, {2500, 2200});
  add_flat(s, "g_graves" + n, "texture/7_graves", {x0, -560, -500}, {2000, 520});
  add_flat(s, "g_fence" + n, "texture/7_fence", {x0, -300, 560}, {960, 220});
}

// A crosser: the root carries the position, heading and scale; its child the picture.
GameObject& add_crosser(Scene& s, const std::string& name, const std::string& picture, Vec2 size) {
  GameObject& o = s.create(name);
  o.set_position(c_7::kParked);
  o.set_local_scale({kCrosserScale, kCrosserScale, kCrosserScale});
  GameObject& pic = s.create(name + "_mesh", &o);
  MeshRenderer& r = pic.add<MeshRenderer>();
  r.size = {size.x, size.y, 1};
  r.material().picture = picture;
  return o;
}

void build_scene_7(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {1, 0.97f, 0.85f, 1}, .scores = false});
  for (int p = 0; p < 2; ++p) {
    // The middle of each view is the photo: captions above it, the verdict picture in
    // its upper left corner (where the winner's trophy grows), next button and shutter
    // in a row below it.
    kit.t_exp[p]->set_local_position({360, 528, 0});
    kit.i_end[p]->set_local_position({140, 400, 0});
    kit.i_end[p]->get<Image>()->size = {150, 150};
  }

  build_night(s, 0, "0");
  build_night(s, c_7::kPhotoOffset, "1");

  // Entry places just inside the field's sides, heading across it near the middle.
  struct Place { Vec3 at; float heading; };
  const Place places[4] = {{{-690, 10, 200}, 10}, {{-690, 10, -250}, -15},
                           {{690, 10, 300}, 168}, {{690, 10, -150}, 188}};
  for (int a = 0; a < 4; ++a) {
    GameObject& g = s.create("g_point" + std::to_string(a));
    g.set_position(places[a].at);
    g.set_euler({0, places[a].heading, 0});
  }
  add_crosser(s, "g_bird", "texture/bird0", {16, 12});
  add_crosser(s, "g_ghost", "texture/7_ghost", {16, 18});

  photo_kit::add_cameras(s, {0, 10, kCameraZ}, {0, 180, 0}, kCameraFov, kNight);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/shutter";

  GameObject& game_obj = s.create("g_game");
  c_7& game = game_obj.add<c_7>();
  Ref<c_7> ref(&game);
  for (int p = 0; p < 2; ++p)
    photo_kit::add_overlay(s, p, "b_shutter" + std::to_string(p), [ref, p] {
      if (c_7* c = ref.get()) p == 0 ? c->f_press_shutter0() : c->f_press_shutter1();
    });
}

DT_REGISTER(resources::register_scene("7", build_scene_7));

}  // namespace
}  // namespace dt
