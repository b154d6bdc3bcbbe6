// Taekwondo kick (scene "16"): `c_16` on "cam0", the hit effect and the scene.
//
// Each player's field is a side view of a dojo in the world's x/y plane, player 1's lying
// 2000 units further along x; "cam0" shows player 0's on the lower half, "cam1" (rolled
// half a turn) player 1's on the upper half. The fighter stands at the left and faces the
// three lanes (low, middle, high); targets appear at the right and slide to smaller x,
// through the strike zone just in front of the fighter's kicking foot, to the miss line
// behind it. The play step runs in place of the frame's time-bar step and goes on in the
// frame the time runs out; kicks act in every phase, also paused and after the end.
#include "games/classic/taekwondo.h"

#include <algorithm>

#include "content/palette.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"
#include "helpers/scene_helpers.h"

namespace dt {
namespace {

constexpr float kLaneY[c_16::kLanes] = {69, 191, 313};  // world height of each lane
constexpr float kSpawnX = 380;                          // where targets appear (player 0)
constexpr float kTargetSize = 100;
constexpr Vec3 kCamPos{-40, 176, -1000};                // player 0's camera: 0.88 px a unit
constexpr float kCamFov = 40;
// The fighter's picture: his kicking foot (picture x 480 of 512) ends inside the zone.
constexpr Vec3 kManPos{-245, 191, 0};
constexpr float kManSize = 400;

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void c_16::f_setup_begin() {
  Scene& s = scene();
  as_act = require<AudioSource>(s, "as_act");
  as_damage = require<AudioSource>(s, "as_damage");
  g_exp = "particle/p_exp01";
  g_exp_star = "particle/p_star";
  g_targetlists.clear();
  g_targeterases.clear();
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    g_cams[size_t(p)] = require_object(s, "cam" + n);
    g_mans[size_t(p)] = require_object(s, "g_man" + n);
    for (int i = 0; i < kLanes; ++i) g_ps[size_t(p)][size_t(i)] = require_object(s, "g_p" + n + std::to_string(i));
    in_buttontimes[size_t(p)] = 0;
  }
  for (int k = 0; k < kKinds; ++k) {
    t_teaks[size_t(k)] = "texture/teak" + std::to_string(k);
    g_targets[size_t(k)] = require_object(s, "g_target" + std::to_string(k));
  }
  for (int p = 0; p < 2; ++p) {
    in_camshakes[size_t(p)] = 0;
    v_camposs[size_t(p)] = g_cams[size_t(p)]->position();
  }
}

std::array<std::string, 3> c_16::f_exp_texts(bool korean) const {
  if (korean) return {"타이밍을 잘 맞춰서..", "최대한 많이 격파하라!!", "시작 !"};
  return {"Timed well..", "Defeat as much as possible!!", "START !"};
}

// ---- frame step ---------------------------------------------------------------------------

void c_16::update() {
  f_input();
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) f_play();
  for (int p = 0; p < 2; ++p) f_fade_scorefx(p);
  f_step_endtimer();
}

void c_16::f_play() {
  for (int p = 0; p < 2; ++p) {
    f_bar_step(p);
    if (in_camshakes[size_t(p)] > 0) f_camshake(p, in_camshakes[size_t(p)]);
    if (in_buttontimes[size_t(p)] > 0 && --in_buttontimes[size_t(p)] == 0) f_pose(p, 3);
  }
  f_end_test();  // the rest of the step still runs in the verdict frame
  ++in_n;
  if (in_n % in_interval == 0) f_create_target();
  std::vector<ObjectRef> field = g_targetlists;
  for (const ObjectRef& o : field)
    if (o) f_move_target(*o);
  f_target_erase();
}

// ---- targets ------------------------------------------------------------------------------

void c_16::f_create_target() {
  Random& rnd = engine().random();
  int k = rnd.range(0, kKinds);
  int b = rnd.range(0, kLanes);
  for (int p = 0; p < 2; ++p) {
    GameObject* point = g_ps[size_t(p)][size_t(b)].get();
    GameObject* t = scene().instantiate(*g_targets[size_t(k)], point->position(), point->local_rotation());
    t->name = (p == 0 ? "A" : "B") + std::to_string(b);
    t->set_active(true);  // the kinds wait hidden in the scene
    g_targetlists.push_back(t);
  }
  ++in_targetn;
  if (in_targetn % 5 == 0) {
    ++in_interval;
    fl_speed += 1.5f;
  }
}

void c_16::f_move_target(GameObject& o) {
  Vec3 p = o.position();
  p.x -= fl_speed;
  o.set_position(p);
  bool lower = o.name.find('A') != std::string::npos;
  if (p.x > (lower ? kMissLine : kMissLine + kFieldOffset)) return;
  int q = lower ? 0 : 1;
  scene().instantiate(g_exp_star, p, o.local_rotation());
  g_targeterases.push_back(&o);
  f_score(q, -1);
  in_camshakes[size_t(q)] = kShakeFrames;
  as_damage->play();
}

void c_16::f_target_erase() {
  for (const ObjectRef& o : g_targeterases) {
    std::erase(g_targetlists, o);
    if (o) o->destroy();
  }
  g_targeterases.clear();
}

// ---- kicks, camera, score -----------------------------------------------------------------

void c_16::f_press_act(int p, int i) {
  f_pose(p, i);
  in_buttontimes[size_t(p)] = kPoseFrames;
  float lo = kFieldOffset * float(p) + kZoneLow, hi = kFieldOffset * float(p) + kZoneHigh;
  std::vector<ObjectRef> hits;
  for (const ObjectRef& o : g_targetlists) {
    if (!o || o->name.size() < 2 || o->name[1] != char('0' + i)) continue;
    float x = o->position().x;
    if (lo < x && x < hi) hits.push_back(o);
  }
  for (const ObjectRef& o : hits) {
    std::erase(g_targetlists, o);
    scene().instantiate(g_exp, o->position(), o->local_rotation());
    o->destroy();
    f_score(p, 1);
    as_act->play();
  }
}

void c_16::f_camshake(int p, int v) {
  Random& rnd = engine().random();
  float rx = rnd.range(-1.0f, 2.0f), ry = rnd.range(-1.0f, 2.0f), rz = rnd.range(-1.0f, 2.0f);
  float f = float(v);
  g_cams[size_t(p)]->set_position(v_camposs[size_t(p)] + Vec3{rx * f, ry * f, rz * f});
  --in_camshakes[size_t(p)];
}

void c_16::f_score(int n, int a) {
  // A break is the frame's point (with its reward pop); a miss only shows the lower score.
  if (a > 0) {
    in_scores[size_t(n)] += a - 1;
    c_basetouch::f_score(n);
    return;
  }
  in_scores[size_t(n)] += a;
  f_show_score(n);
}

void c_16::f_pose(int p, int k) { g_mans[size_t(p)]->get<MeshRenderer>()->material().picture = t_teaks[size_t(k)]; }

// ---- templates and scene ------------------------------------------------------------------

namespace {

ObjectRef build_exp01(Scene& s) {
  // A bright flash where the target was and wood chips flying off and falling.
  GameObject& fx = s.create("p_exp01");
  ParticleSystem& flash = fx.add<ParticleSystem>();
  flash.burst = 1;
  flash.duration = 0.1f;
  flash.life_min = flash.life_max = 0.3f;
  flash.speed_min = flash.speed_max = 0;
  flash.size_min = flash.size_max = 150;
  flash.end_size = 1.8f;
  flash.spin_max = 90;
  flash.material.picture = "texture/16_burst";
  GameObject& chips = s.create("chips", &fx);
  ParticleSystem& ps = chips.add<ParticleSystem>();
  ps.burst = 12;
  ps.duration = 0.1f;
  ps.life_min = 0.4f;
  ps.life_max = 0.65f;
  ps.speed_min = 300;
  ps.speed_max = 650;
  ps.size_min = 22;
  ps.size_max = 40;
  ps.gravity = 120;
  ps.spin_max = 720;
  ps.end_alpha = 0.3f;
  ps.material.picture = "texture/16_chip";
  fx.add<c_autodestroy>().max = 45;
  return fx.ref();
}

void add_quad(Scene& s, const std::string& name, Vec3 pos, Vec3 size, const std::string& picture, Color colour = {1, 1, 1, 1}) {
  GameObject& o = s.create(name);
  o.set_position(pos);
  MeshRenderer& r = o.add<MeshRenderer>();
  r.size = size;
  r.material().picture = picture;
  r.material().color = colour;
}

void build_field(Scene& s, int p) {
  std::string n = std::to_string(p);
  float ox = c_16::kFieldOffset * float(p);
  GameObject& cam_obj = s.create("cam" + n);
  cam_obj.set_position(kCamPos + Vec3{ox, 0, 0});
  cam_obj.set_euler({0, 0, p == 0 ? 0.0f : 180.0f});
  Camera& cam = cam_obj.add<Camera>();
  cam.fov = kCamFov;
  cam.viewport_rect = p == 0 ? ClipRect{0, 0, 1, 0.5f} : ClipRect{0, 0.5f, 1, 0.5f};
  cam.depth = p;
  cam.background = {0.91f, 0.84f, 0.71f, 1};
  // The dojo stands a little behind the play; its wall meets the mat a little above the
  // fighter's feet (y = 0), as a floor seen from its side recedes.
  add_quad(s, "dojo" + n, {kCamPos.x + ox, 189, 50}, {1100, 1100, 1}, "texture/16_dojo");
  for (int i = 0; i < c_16::kLanes; ++i) {
    add_quad(s, "rail" + n + std::to_string(i), {ox + 120, kLaneY[i], 20}, {560, 60, 1}, "texture/16_rail",
             kPlayerTint[p]);
    GameObject& point = s.create("g_p" + n + std::to_string(i));
    point.set_position({ox + kSpawnX, kLaneY[i], 0});
  }
  // A soft band across the lanes where a kick breaks a target.
  float zone_x = ox + (c_16::kZoneLow + c_16::kZoneHigh) / 2, zone_w = c_16::kZoneHigh - c_16::kZoneLow;
  add_quad(s, "zone" + n, {zone_x, (kLaneY[0] + kLaneY[2]) / 2, 15}, {zone_w, kLaneY[2] - kLaneY[0] + 90, 1},
           "texture/white", {1, 0.85f, 0.2f, 0.28f});
  add_quad(s, "g_man" + n, kManPos + Vec3{ox, 0, 0}, {kManSize, kManSize, 1}, "texture/teak3");
}

void build_scene_16(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.16f, 0.12f, 0.1f, 1}});
  for (int p = 0; p < 2; ++p) {
    // The caption sits above the high lane, the score above it (clear of the winner's
    // verdict banner), the next button and verdict picture above the kick buttons.
    kit.t_exp[p]->set_local_position({400, 488, 0});
    for (GameObject* score : {kit.t_score[p].get(), kit.t_scorefx[p].get()})
      score->set_local_position({kit_layout::kScore.x, kit_layout::kScore.y + 30, 0});
    if (Text* t = kit.t_exp[p]->get<Text>()) {
      t->size = {560, 90};
      t->font_size = 38;
    }
    kit.b_nextgame[p]->set_local_position({250, 270, 0});
    kit.i_end[p]->set_local_position({560, 300, 0});
    if (Widget* w = kit.i_end[p]->get<Image>()) w->size = {180, 180};
  }
  for (int p = 0; p < 2; ++p) build_field(s, p);
  // The title card over the empty lanes right of the fighter, above the kick buttons.
  place_title_cards(s, {470, 330}, 0.7f);
  for (int k = 0; k < c_16::kKinds; ++k) {
    GameObject& t = s.create("g_target" + std::to_string(k));
    MeshRenderer& r = t.add<MeshRenderer>();
    r.size = {kTargetSize, kTargetSize, 1};
    r.material().picture = "texture/16_target" + std::to_string(k);
    t.set_active(false);
  }
  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/16_crack";
  s.create("as_damage").add<AudioSource>().clip = "wav/16_damage";

  GameObject* cam0 = s.find("cam0");
  c_16& game = cam0->add<c_16>();
  Ref<c_16> ref(&game);
  using Handler = void (c_16::*)();
  const Handler handlers[2][c_16::kLanes] = {{&c_16::f_press_actr00, &c_16::f_press_act01, &c_16::f_press_act02},
                                              {&c_16::f_press_act10, &c_16::f_press_act11, &c_16::f_press_act12}};
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    GameObject& canvas = add_canvas(s, {.name = "canvas_kick" + n, .panel = p ? Panel::upper : Panel::lower});
    for (int i = 0; i < c_16::kLanes; ++i) {
      Handler h = handlers[p][i];
      add_button(s, {.name = "b_kick" + n + std::to_string(i), .parent = &canvas, .pos = {130.0f + 230 * i, 92},
                     .size = {204, 136}, .picture = "texture/16_kick" + n + std::to_string(i),
                     .on_press = [ref, h] {
                       if (c_16* c = ref.get()) (c->*h)();
                     }});
    }
  }
}

}  // namespace

// Taekwondo has a hit burst of its own under the name its rules give (drones have theirs).
DT_REGISTER(resources::register_template(resources::scene_template_path("16", "particle/p_exp01"), build_exp01));
DT_REGISTER(resources::register_scene("16", build_scene_16));

}  // namespace dt
