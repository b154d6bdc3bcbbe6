// Drone balloons (scene "19"): `c_19` on "cam0", `c_19_dron` on each drone, `c_19_coll` on
// each field's collector, the fields' far edges, the explosion effect and the scene.
//
// Each player has a field of their own, seen from the side: player 1's root "g_0" stands
// at the origin, player 2's "g_1" 2000 units further along x. Height 0 is the grass the
// drones rest on; the drone flies at x = -300 and the balloons come in from x = 500 (the
// right edge of the view) and drift left past it to the collector at x = -600, beyond
// the left edge. The spiky ones pass the collector; the field's far edge at x = -1300,
// well out of sight, takes every balloon that reaches it, so player 2's spiky balloons
// never drift on into player 1's field (which begins 2000 units on). Each camera looks along +z at its field, player 2's rolled half round
// to face them; each fills its own half of the screen. The drone is a body under this
// scene's gravity with enough drag that it sinks at most about 5 units a frame, so a held
// button (+10 a frame) climbs and a released one glides down.
#include "games/classic/drone_balloons.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "helpers/scene_helpers.h"

namespace dt {
namespace {

constexpr float kFieldOffset = 2000;  // player 2's field lies this far along x
constexpr float kLiftCeiling = 600;   // the button lifts only below this height
constexpr float kLift = 10;           // per frame
constexpr float kDrift = 5;           // balloons, per frame, towards the drones
constexpr float kSpawnX = 500;
constexpr float kScroll = 0.002f;     // backgrounds' texture offset per frame
constexpr int kShake = 16;            // frames (and size) of a bad balloon's shake

// Field layout (world units, relative to the field root).
constexpr Vec3 kDronStart{-300, 200, 0};  // below the explanation caption
constexpr Vec2 kDronSize{170, 85};
constexpr Vec3 kCollector{-600, 350, 0};
constexpr Vec3 kFarEdge{-1300, 350, 0};
constexpr Vec2 kPongSize{90, 135};
constexpr float kPongRadius = 42;     // the balloon's round body, above its string
constexpr Vec3 kGravity{0, -700, 0};
constexpr float kDronDrag = 2.5f;

constexpr Vec3 kCameraPos{-14, 229, -792};
constexpr float kCameraFov = 60;
constexpr Vec3 kBackPos{-14, 229, 300};
constexpr Vec2 kBackSize{1500, 1340};

// Panel layout (pixels on each player's half).
constexpr Vec2 kActPos{540, 84};
constexpr Vec2 kActSize{280, 120};
constexpr Vec2 kNextPos{190, 90};

// Balloon kinds: three good ones and the black spiky one.
constexpr const char* kPongTags[4] = {"my_0", "my_0", "my_0", "my_1"};

c_19* controller_on(const ObjectRef& cam) {
  GameObject* o = cam.get();
  return o ? o->get<c_19>() : nullptr;
}

// Keeps a drone from falling through the grass: it rests there until lifted.
class c_19_ground : public Behaviour<c_19_ground> {
 public:
  void update() override {
    GameObject& o = object();
    Vec3 p = o.position();
    if (p.y >= 0) return;
    o.set_position({p.x, 0, p.z});
    if (auto* body = o.get<RigidBody>()) body->velocity.y = std::max(body->velocity.y, 0.0f);
  }
};

// The far edge of a field: every balloon that drifts this far leaves the flight.
class c_19_edge : public Behaviour<c_19_edge> {
 public:
  void on_trigger_enter(Collider& other) override {
    GameObject& pong = other.object();
    if (pong.tag != "my_0" && pong.tag != "my_1") return;
    if (GameObject* cam = scene().find("cam0"))
      if (c_19* game = cam->get<c_19>()) game->f_forget_pong(pong);
    pong.destroy();
  }
};

}  // namespace

// ---- c_19_dron ------------------------------------------------------------------------

void c_19_dron::start() {
  g_cam = require_object(scene(), "cam0");
  c = controller_on(g_cam);
  g_exp = "particle/p_exp01";
  g_star = "particle/p_star";
}

void c_19_dron::on_trigger_enter(Collider& other) {
  GameObject& pong = other.object();
  if (pong.tag != "my_0" && pong.tag != "my_1") return;
  GameObject* parent = object().parent();
  int player = parent && parent->name == "g_1" ? 1 : 0;
  c_19* game = c.get();
  if (game) game->f_forget_pong(pong);
  if (pong.tag == "my_0") {
    if (GameObject* fx = scene().instantiate(g_star)) fx->set_position(pong.position());
    pong.destroy();
    if (game) game->f_score(player, 1);
  } else {
    if (GameObject* fx = scene().instantiate(g_exp)) fx->set_position(pong.position());
    pong.destroy();
    if (game) {
      game->f_score(player, -1);
      game->in_camshakes[size_t(player)] = kShake;
    }
  }
}

// ---- c_19_coll ------------------------------------------------------------------------

void c_19_coll::start() { g_cam = require_object(scene(), "cam0"); }

void c_19_coll::on_trigger_enter(Collider& other) {
  GameObject& pong = other.object();
  if (pong.tag != "my_0") return;
  if (c_19* game = controller_on(g_cam)) game->f_forget_pong(pong);
  pong.destroy();
}

// ---- c_19 -----------------------------------------------------------------------------

std::array<std::string, 3> c_19::f_exp_texts(bool korean) const {
  if (korean) return {"드론을 조종해서..", "풍선을 많이 터트려라!!", "시작 !"};
  return {"By manipulating the drones..", "Blow a lot of balloons!!", "START !"};
}

void c_19::f_setup_begin() {
  as_act = require<AudioSource>(scene(), "as_act");
  as_miss = require<AudioSource>(scene(), "as_miss");
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    g_cams[p] = require_object(scene(), "cam" + n);
    g_backs[p] = require_object(scene(), "g_" + n + "/pl_back");
    g_drons[p] = require_object(scene(), "g_" + n + "/dron");
  }
  for (int k = 0; k < 4; ++k) g_pongs[size_t(k)] = require_object(scene(), "g_pong" + std::to_string(k));
}

void c_19::f_setup_player(int p) {
  in_camshakes[p] = 0;
  if (GameObject* cam = g_cams[p].get()) v_camposs[p] = cam->position();
  fl_us[p] = 1;
  bo_dronups[p] = false;
  if (GameObject* d = g_drons[p].get())
    if (auto* body = d->get<RigidBody>()) body->is_kinematic = true;
}

// Pausing stops everything after the input, the backgrounds' scroll included.
void c_19::update() {
  f_input();
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) f_play();
  for (int p = 0; p < 2; ++p) {
    f_fade_scorefx(p);
    f_scroll(p);
  }
  f_step_endtimer();
}

void c_19::f_play() {
  ++n;
  for (int p = 0; p < 2; ++p) {
    f_bar_step(p);
    if (in_camshakes[p] > 0) f_camshake(p, in_camshakes[p]);
    if (bo_dronups[p]) f_dronup(p);
  }
  f_end_test();
  // The balloons of the verdict frame still appear and drift once more.
  int d = engine().random().range(20, 40);
  if (n % d == 0) f_createpong();
  f_movepong();
}

void c_19::f_scroll(int p) {
  fl_us[p] += kScroll;
  if (GameObject* back = g_backs[p].get())
    if (auto* r = back->get<MeshRenderer>()) r->material().offset = {fl_us[p], 1};
}

void c_19::f_start() {
  bo_exp = false;
  f_set_kinematic(false);
}

void c_19::f_end() {
  f_set_kinematic(true);
  f_declare(outcome());
}

void c_19::f_set_kinematic(bool held) {
  for (auto& d : g_drons)
    if (GameObject* o = d.get())
      if (auto* body = o->get<RigidBody>()) body->is_kinematic = held;
}

void c_19::f_dronup(int p) {
  GameObject* d = g_drons[p].get();
  if (!d) return;
  Vec3 pos = d->position();
  if (pos.y < kLiftCeiling) d->set_position({pos.x, pos.y + kLift, pos.z});
}

void c_19::f_camshake(int p, int v) {
  GameObject* cam = g_cams[p].get();
  if (!cam) return;
  Random& rnd = engine().random();
  float r1 = rnd.range(-1.0f, 2.0f), r2 = rnd.range(-1.0f, 2.0f), r3 = rnd.range(-1.0f, 2.0f);
  cam->set_position(v_camposs[p] + Vec3{r1 * float(v), r2 * float(v), r3 * float(v)});
  --in_camshakes[p];
}

void c_19::f_createpong() {
  Random& rnd = engine().random();
  int k = rnd.range(0, 4);
  int h = rnd.range(100, 350);
  GameObject* kind = g_pongs[size_t(k)].get();
  if (!kind) return;
  for (float x : {kSpawnX, kSpawnX + kFieldOffset}) {
    GameObject* pong = scene().instantiate(*kind, {x, float(h), 0}, kind->local_rotation());
    pong->set_active(true);  // the kinds themselves wait out of sight, switched off
    L_pongs.push_back(pong);
  }
}

void c_19::f_movepong() {
  for (const ObjectRef& ref : L_pongs)
    if (GameObject* pong = ref.get()) pong->translate_world({-kDrift, 0, 0});
}

void c_19::f_forget_pong(const GameObject& pong) {
  ObjectRef ref = pong.ref();
  std::erase(L_pongs, ref);
}

void c_19::f_score(int p, int a) {
  f_add_score(p, a);
  AudioSource* sound = a > 0 ? as_act.get() : as_miss.get();
  if (sound) sound->play();
}

// ---- templates --------------------------------------------------------------------------

namespace {

ObjectRef build_explosion(Scene& s) {
  // An orange burst of smoke puffs round a bright flash.
  GameObject& fx = s.create("p_exp01");
  ParticleSystem& puffs = fx.add<ParticleSystem>();
  puffs.burst = 16;
  puffs.duration = 0.1f;
  puffs.life_min = 0.35f;
  puffs.life_max = 0.6f;
  puffs.speed_min = 120;
  puffs.speed_max = 380;
  puffs.size_min = 60;
  puffs.size_max = 110;
  puffs.end_size = 1.6f;
  puffs.spin_max = 180;
  puffs.material.picture = "texture/19_puff";
  GameObject& flash = s.create("flash", &fx);
  ParticleSystem& f = flash.add<ParticleSystem>();
  f.burst = 1;
  f.duration = 0.1f;
  f.life_min = f.life_max = 0.25f;
  f.speed_min = f.speed_max = 0;
  f.size_min = f.size_max = 160;
  f.end_size = 1.8f;
  f.material.picture = "texture/19_flash";
  fx.add<c_autodestroy>().max = 45;
  return fx.ref();
}

// ---- scene ------------------------------------------------------------------------------

// A tall trigger across the balloons' path, `at` in the field.
GameObject& add_wall(Scene& s, GameObject& field, const std::string& name, Vec3 at) {
  GameObject& wall = s.create(name, &field);
  wall.set_local_position(at);
  Collider& c = wall.add<Collider>();
  c.is_trigger = true;
  c.size = {60, 900, 200};
  return wall;
}

void build_field(Scene& s, int p) {
  std::string n = std::to_string(p);
  GameObject& field = s.create("g_" + n);
  field.set_position({kFieldOffset * p, 0, 0});

  GameObject& back = add_flat_picture(s, &field, "pl_back", kBackPos, {0, 0, 0}, kBackSize, "texture/19_sky");
  back.get<MeshRenderer>()->material().offset = {1, 1};

  GameObject& dron = s.create("dron", &field);
  dron.set_local_position(kDronStart);
  RigidBody& body = dron.add<RigidBody>();
  body.drag = kDronDrag;
  Collider& col = dron.add<Collider>();
  col.is_trigger = true;
  col.size = {kDronSize.x * 0.85f, kDronSize.y * 0.6f, 100};
  dron.add<c_19_dron>();
  dron.add<c_19_ground>();
  add_flat_picture(s, &dron, "body", {0, kDronSize.y / 2 - 10, 0}, {0, 0, 0}, kDronSize, "texture/19_dron" + n);

  add_wall(s, field, "collector", kCollector).add<c_19_coll>();
  add_wall(s, field, "edge", kFarEdge).add<c_19_edge>();
}

void build_pong(Scene& s, int k) {
  GameObject& pong = s.create("g_pong" + std::to_string(k));
  pong.tag = kPongTags[k];
  pong.set_position({0, -2000, 0});
  Collider& col = pong.add<Collider>();
  col.shape = Collider::Shape::sphere;
  col.radius = kPongRadius;
  // The picture hangs its string below the round body the collider covers.
  add_flat_picture(s, &pong, "body", {0, -kPongSize.y / 2 + kPongRadius + 4, 1}, {0, 0, 0}, kPongSize,
           "texture/19_pong" + std::to_string(k));
  pong.set_active(false);
}

void build_scene_19(Scene& s) {
  s.engine().gravity = kGravity;
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.1f, 0.16f, 0.32f, 1}});
  for (int p = 0; p < 2; ++p) build_field(s, p);
  // The cameras come after both fields, so the game's step on "cam0" runs after both
  // drones' ground keepers in every frame, and both drones meet the grass alike.
  for (int p = 0; p < 2; ++p)
    add_half_camera(s, p, s.find("g_" + std::to_string(p))->position() + kCameraPos, {0, 0, 0}, kCameraFov,
                    {0.55f, 0.78f, 0.95f, 1});
  for (int k = 0; k < 4; ++k) build_pong(s, k);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/19_pop";
  s.create("as_miss").add<AudioSource>().clip = "wav/19_boom";

  c_19& game = s.find("cam0")->add<c_19>();
  Ref<c_19> ref(&game);
  bool korean = is_korean(s.engine());
  for (int p = 0; p < 2; ++p) {
    // The next button sits left of the lift button, so a late press cannot hit it.
    kit.b_nextgame[p]->set_local_position({kNextPos.x, kNextPos.y, 0});
    add_button(s, {.name = "b_act" + std::to_string(p), .parent = kit.canvases[p].get(), .pos = kActPos,
                   .size = kActSize, .picture = "texture/19_button", .color = kPlayerColour[p],
                   .caption = korean ? "위로" : "UP", .caption_size = 48, .caption_color = {1, 1, 1, 1},
                   .on_down = calls(ref, p == 0 ? &c_19::f_press_act0 : &c_19::f_press_act1),
                   .on_up = calls(ref, p == 0 ? &c_19::f_unpress_act0 : &c_19::f_unpress_act1)});
  }
}

}  // namespace

DT_REGISTER(resources::register_template(resources::scene_template_path("19", "particle/p_exp01"), build_explosion));
DT_REGISTER(resources::register_scene("19", build_scene_19));

}  // namespace dt
