// Basketball free throw (scene "18"): `c_18` on "cam0", `c_18_ball` on every thrown ball,
// `c_18_coll` on each hoop's trigger, the ball and shadow templates and the scene.
//
// Each player has a court of their own: player 1's court root "g_0" stands at the origin,
// player 2's "g_1" 2000 units further along x. A court's floor lies at height 0 and runs
// away from its camera along +z: the shooter sweeps across at z = 0 and the ring hangs
// 760 units further, 400 up. The shooter is tilted 40 degrees towards the ring, so a ball
// thrown along its up direction flies in an arc towards the basket; under this scene's
// gravity a bar between about 0.74 and 0.8 drops a ball thrown from the middle into the
// ring. Each camera looks along +z from behind the shooter, player 2's rolled half round
// to face them, and each fills its own half of the screen.
#include "games/classic/free_throw.h"

#include <string>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"

namespace dt {
namespace {

constexpr float kCourtOffset = 2000;   // player 2's court lies this far along x
constexpr float kSweep = 250;          // the shooter turns past this far from the middle
constexpr float kThrowForce = 2 * 28000.0f;  // times the power, along the ball's up
constexpr float kShadowHeight = 5;
constexpr float kBallGone = -50;       // a ball below this height has fallen out

// Court layout (world units, relative to the court root).
constexpr float kShooterHeight = 237;  // the ball held above the shooter's head
constexpr float kShooterTilt = 40;     // degrees from upright towards the ring
constexpr float kFigureHeight = 260;
constexpr Vec3 kRim{0, 400, 760};
constexpr float kRingSize = 170;
constexpr float kBallSize = 48;
constexpr Vec3 kGravity{0, -800, 0};

constexpr Vec3 kCameraPos{0, 680, -700};
constexpr float kCameraPitch = 26;
constexpr float kCameraFov = 48;

// Panel layout (pixels on each player's half).
constexpr Vec2 kShootPos{598, 112};
constexpr Vec2 kShootSize{176, 176};
constexpr Vec2 kGaugePos{62, 210};
constexpr Vec2 kGaugeSize{58, 290};
constexpr Vec2 kPowerSize{40, 272};
constexpr Vec2 kNextPos{330, 140};

}  // namespace

// ---- c_18_ball ------------------------------------------------------------------------

void c_18_ball::start() {
  Vec3 p = object().position();
  if (GameObject* shadow = scene().instantiate("prefab/ball_shadow")) {
    shadow->set_position({p.x, kShadowHeight, p.z});
    g_shadow = shadow;
  }
}

void c_18_ball::update() {
  Vec3 p = object().position();
  if (GameObject* shadow = g_shadow.get()) shadow->set_position({p.x, kShadowHeight, p.z});
  if (p.y < kBallGone) {
    if (GameObject* shadow = g_shadow.get()) shadow->destroy();
    object().destroy();
  }
}

// ---- c_18_coll ------------------------------------------------------------------------

void c_18_coll::start() { g_cam = require_object(scene(), "cam0"); }

void c_18_coll::on_trigger_enter(Collider& /*other*/) {
  // The court root is three parents up: trigger <- rim <- basket <- "g_"+p.
  GameObject* court = object().parent();
  for (int i = 0; i < 2 && court; ++i) court = court->parent();
  int player = court && court->name == "g_1" ? 1 : 0;
  if (GameObject* cam = g_cam.get())
    if (auto* game = cam->get<c_18>()) game->f_score(player, 1);
}

// ---- c_18 -----------------------------------------------------------------------------

std::array<std::string, 3> c_18::f_exp_texts(bool korean) const {
  if (korean) return {"슛 버튼을 눌러서..", "골을 많이 넣어라!!", "시작 !"};
  return {"Press the shoot button..", "Put a lot of goals!!", "START !"};
}

void c_18::f_setup_begin() {
  as_act = require<AudioSource>(scene(), "as_act");
  g_ball = "prefab/basketball";
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    b_shoots[p] = require<Button>(scene(), "b_shoot" + n);
    g_powers[p] = require_object(scene(), "i_power" + n);
    g_shooters[p] = require_object(scene(), "g_" + n + "/shooter_0");
  }
}

void c_18::f_setup_player(int p) {
  in_scores[p] = 0;
  if (is_korean(engine()) && b_shoots[p]) b_shoots[p]->set_caption("슛");
  if (GameObject* bar = g_powers[p].get()) bar->set_local_scale({1, 0, 1});
  fl_movens[p] = 4;
  bo_powers[p] = false;
  fl_powerns[p] = 0.02f;
}

// Pausing holds only the explanation: the time bar, the score effects, the shooters, the
// power bars and the end timer go on counting frames, while the balls' flight stands
// still with the time scale.
void c_18::update() {
  f_input();
  if (!bo_pause && bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_fade_scorefx(p);
      f_bar_step(p);
    }
    f_end_test();
  }
  for (int p = 0; p < 2; ++p) f_shooter_step(p);
  f_step_endtimer();
}

void c_18::f_shooter_step(int p) {
  if (!bo_powers[p]) {
    GameObject* shooter = g_shooters[p].get();
    if (!shooter) return;
    Vec3 pos = shooter->position();
    pos.x += fl_movens[p];
    shooter->set_position(pos);
    if (pos.x > kSweep + kCourtOffset * p) fl_movens[p] = -fl_movens[p];
    if (pos.x < kCourtOffset * p - kSweep) fl_movens[p] = -fl_movens[p];
    return;
  }
  GameObject* bar = g_powers[p].get();
  if (!bar) return;
  Vec3 s = bar->local_scale();
  s.y += fl_powerns[p];
  bar->set_local_scale(s);
  if (s.y >= 1) fl_powerns[p] = -fl_powerns[p];
  if (s.y <= 0) fl_powerns[p] = -fl_powerns[p];
}

void c_18::f_press(int p) {
  if (bo_exp || bo_end) return;
  bo_powers[p] = true;
}

void c_18::f_unpress(int p) {
  if (bo_exp || bo_end) return;
  bo_powers[p] = false;
  GameObject* shooter = g_shooters[p].get();
  GameObject* bar = g_powers[p].get();
  if (!shooter || !bar) return;
  if (GameObject* ball = scene().instantiate(g_ball, shooter->position(), shooter->local_rotation())) {
    float power = bar->local_scale().y;
    if (auto* body = ball->get<RigidBody>()) body->add_force(ball->up() * (kThrowForce * power));
  }
  // The step keeps its sign: a release while the bar falls starts the next charge falling.
  bar->set_local_scale({1, 0, 1});
}

void c_18::f_score(int n, int a) {
  f_add_score(n, a);
  if (as_act) as_act->play();
}

// ---- templates --------------------------------------------------------------------------

namespace {

ObjectRef build_ball(Scene& s) {
  GameObject& ball = s.create("basketball");
  RigidBody& body = ball.add<RigidBody>();
  body.mass = 1;
  Collider& col = ball.add<Collider>();
  col.shape = Collider::Shape::sphere;
  col.radius = kBallSize / 2;
  MeshRenderer& r = ball.add<MeshRenderer>();
  r.shape = MeshRenderer::Shape::billboard;
  r.size = {kBallSize, kBallSize, 1};
  r.material().picture = "texture/18_ball";
  ball.add<c_18_ball>();
  return ball.ref();
}

ObjectRef build_shadow(Scene& s) {
  GameObject& shadow = s.create("ball_shadow");
  shadow.set_euler({90, 0, 0});  // flat on the floor
  MeshRenderer& r = shadow.add<MeshRenderer>();
  r.size = {kBallSize * 1.1f, kBallSize * 1.1f, 1};
  r.material().picture = "texture/18_shadow";
  return shadow.ref();
}

// ---- scene ------------------------------------------------------------------------------

void build_court(Scene& s, int p) {
  std::string n = std::to_string(p);
  GameObject& court = s.create("g_" + n);
  court.set_position({kCourtOffset * p, 0, 0});

  // The floor's far end is the top of its picture: the baseline lies under the board.
  add_flat_picture(s, &court, "floor", {0, 0, 265}, {90, 0, 0}, {1650, 1370}, "texture/18_court");
  add_flat_picture(s, &court, "wall", {0, 400, 900}, {0, 0, 0}, {1600, 800}, "texture/18_wall");

  // trigger <- rim <- basket <- court: the hoop finds its player three parents up.
  GameObject& basket = s.create("basket", &court);
  add_flat_picture(s, &basket, "board", {0, 492, 850}, {0, 0, 0}, {240, 160}, "texture/18_board");
  GameObject& rim = s.create("rim", &basket);
  rim.set_local_position(kRim);
  // The ring faces the camera as the ellipse it shows from a little above.
  add_flat_picture(s, &rim, "net", {0, -42, 0}, {0, 0, 0}, {136, 85}, "texture/18_net");
  add_flat_picture(s, &rim, "ring", {0, 0, -1}, {0, 0, 0}, {kRingSize, kRingSize * 0.375f}, "texture/18_ring");
  GameObject& hoop = s.create("hoop" + n, &rim);
  hoop.set_local_position({0, -15, 0});
  Collider& trigger = hoop.add<Collider>();
  trigger.is_trigger = true;
  trigger.size = {96, 24, 84};
  hoop.add<c_18_coll>();

  GameObject& shooter = s.create("shooter_0", &court);
  shooter.set_local_position({0, kShooterHeight, 0});
  shooter.set_local_euler({kShooterTilt, 0, 0});
  // The figure stands upright under the ball it holds, facing away from the camera.
  GameObject& figure = s.create("figure", &shooter);
  figure.set_position(court.position() + Vec3{0, kFigureHeight / 2, 0});
  MeshRenderer& fr = figure.add<MeshRenderer>();
  fr.shape = MeshRenderer::Shape::billboard;
  fr.size = {kFigureHeight * 2 / 3, kFigureHeight, 1};
  fr.material().picture = "texture/18_shooter" + n;

  add_half_camera(s, p, court.position() + kCameraPos, {kCameraPitch, 0, 0}, kCameraFov, {0.91f, 0.88f, 0.82f, 1});
}

void build_scene_18(Scene& s) {
  s.engine().gravity = kGravity;
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.12f, 0.14f, 0.22f, 1}});
  for (int p = 0; p < 2; ++p) build_court(s, p);
  // The title card on the court right of the shooter, above the shoot button.
  place_title_cards(s, {545, 305}, 0.66f);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/18_net";

  c_18& game = s.find("cam0")->add<c_18>();
  Ref<c_18> ref(&game);
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    GameObject* canvas = kit.canvases[p].get();
    // The next button sits left of the shoot button, so a late press cannot hit it.
    kit.b_nextgame[p]->set_local_position({kNextPos.x, kNextPos.y, 0});
    add_image(s, {.name = "i_gauge" + n, .parent = canvas, .pos = kGaugePos, .size = kGaugeSize,
                  .picture = "texture/18_power_track", .raycast_target = false});
    // Grows upwards from its base as its vertical scale rises from 0 to 1.
    add_image(s, {.name = "i_power" + n, .parent = canvas,
                  .pos = {kGaugePos.x, kGaugePos.y - kPowerSize.y / 2}, .size = kPowerSize,
                  .picture = "texture/18_power", .raycast_target = false, .pivot = {0.5f, 0}});
    add_button(s, {.name = "b_shoot" + n, .parent = canvas, .pos = kShootPos, .size = kShootSize,
                   .picture = "texture/18_shoot", .color = kPlayerColour[p], .caption = "SHOOT",
                   .caption_size = 44, .caption_color = {1, 1, 1, 1},
                   .on_down = calls(ref, p == 0 ? &c_18::f_press_shoot0 : &c_18::f_press_shoot1),
                   .on_up = calls(ref, p == 0 ? &c_18::f_unpress_shoot0 : &c_18::f_unpress_shoot1)});
  }
}

}  // namespace

DT_REGISTER(resources::register_template("prefab/basketball", build_ball));
DT_REGISTER(resources::register_template("prefab/ball_shadow", build_shadow));
DT_REGISTER(resources::register_scene("18", build_scene_18));

}  // namespace dt
