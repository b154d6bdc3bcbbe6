// Cup shuffle (scene "6"): `c_6` on "Main Camera", the three cups, their pivots, the
// ball, its marker, the six pick buttons and the scene.
//
// The table lies in the world's x/z plane, seen from straight above by one camera that
// fills the screen; the cups stand in a row across the middle line (z = 0) at x = -300, 0
// and 300, so both players look at the same row from their own side. A swap turns two
// cups about the vertical axis of the pivot between them: the cups are put under the
// pivot for the turn and taken out again, snapped to their slots, when it ends.
#include "games/classic/cup_shuffle.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"

namespace dt {
namespace {

constexpr float kSlotX[3] = {-300, 0, 300};
constexpr float kPivotX[3] = {-150, 0, 150};  // between slots (0, 1), (0, 2), (1, 2)
constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
constexpr Color kCaptionIdle{0, 0, 0, 1};
constexpr Color kCaptionPicked{1, 0.5f, 0, 1};

}  // namespace

// ---- set-up ---------------------------------------------------------------------------

std::array<std::string, 3> c_6::f_exp_texts(bool korean) const {
  if (korean) return {"흰공이 어느컵속에 있는지", "잘 보고 맞춰라!!", "시작 !"};
  return {"In which cup White Ball is in", "Watch and guess!!", "START !"};
}

void c_6::f_setup_begin() {
  Scene& s = scene();
  g_ball = require_object(s, "g_ball");
  p_circle = require_object(s, "p_circle");
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 3; ++i) {
      std::string name = "b_" + std::to_string(p) + std::to_string(i);
      p_buttons[p][i] = require_object(s, name);
      b_buttons[p][i] = require<Button>(s, name);
    }
  for (int i = 0; i < 3; ++i) {
    g_cups[i] = require_object(s, "g_cup" + std::to_string(i));
    g_points[i] = require_object(s, "g_point" + std::to_string(i));
  }
}

void c_6::f_setup_player(int p) {
  // Nobody scores along the way: the verdict sets the scores.
  if (t_scores[p]) t_scores[p]->object().set_active(false);
  if (t_scorefxs[p]) t_scorefxs[p]->object().set_active(false);
  in_scores[p] = 0;
  in_pos_player[p] = -1;
}

void c_6::f_setup_end() {
  for (auto& cup : g_cups) cup->set_active(false);
  f_buttons_show(false);
  f_pos_ball();
}

void c_6::f_pos_ball() {
  in_ball_pos = engine().random().range(0, 3);
  Vec3 at = g_cups[in_ball_pos]->position();
  g_ball->set_position(at);
  p_circle->set_position(at);
}

void c_6::f_showcup() {
  for (auto& cup : g_cups) cup->set_active(true);
  g_ball->set_parent(g_cups[in_ball_pos].get(), true);
}

// ---- frame step -----------------------------------------------------------------------

void c_6::update() {
  f_input();  // touches reach nothing here; back pauses
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();  // its end shows the cups; the shuffle starts at once
  if (!bo_exp && !bo_end) {
    // No bar while the cups are shuffled; the pick has the short bar.
    if (bo_choice) {
      for (int p = 0; p < 2; ++p) f_bar_step(p);
      f_end_test();
    } else {
      f_shuffle_step();
    }
  }
  for (int p = 0; p < 2; ++p) f_fade_scorefx(p);
  f_step_endtimer();
}

void c_6::f_shuffle_step() {
  if (in_ready > 0) {
    --in_ready;
    return;
  }
  if (!bo_cupmove) {
    f_readycupmove();
    return;
  }
  GameObject& pivot = *g_rot_point;
  float b = pivot.euler().y;  // read back in [0, 360)
  float c = std::abs(b - fl_rot_start);
  if (c > 90 && !bo_rot_middle) {
    if (engine().random().range(0, 3) == 0) fl_rot_direct = -fl_rot_direct;
    bo_rot_middle = true;
  }
  if (c > 170 && bo_rot_middle) f_rot_end();
  pivot.set_euler({0, b + fl_rot_speed * fl_rot_direct, 0});
}

void c_6::f_readycupmove() {
  bo_cupmove = true;
  bo_rot_middle = false;
  int a = engine().random().range(0, 3);
  g_rot_point = g_points[a];
  for (int k = 0; k < 2; ++k) {
    g_rot_cups[k] = g_cups[kPairs[a][k]];
    g_rot_cups[k]->set_parent(g_rot_point.get(), true);
  }
  fl_rot_speed = std::min(fl_rot_speed + 1, kMaxSpeed);
  fl_rot_direct = engine().random().range(0, 2) == 0 ? -1.0f : 1.0f;
  fl_rot_start = g_rot_point->euler().y;
}

void c_6::f_rot_end() {
  for (auto& cup : g_rot_cups) cup->set_parent(nullptr, true);
  // Each cup goes to the slot of its band, taken in the old order. A turn cut short at
  // the 0/360 crossing can leave two cups in one band and a slot empty; the cups then
  // take the slots in the order they stand from left to right.
  std::array<ObjectRef, 3> sorted;
  for (auto& cup : g_cups) sorted[f_pos_index(*cup)] = cup;
  if (std::any_of(sorted.begin(), sorted.end(), [](const ObjectRef& r) { return !r; })) {
    sorted = g_cups;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ObjectRef& l, const ObjectRef& r) { return l->position().x < r->position().x; });
  }
  g_cups = sorted;
  f_cuppos_reset();
  ++in_n;
  bo_cupmove = false;
  bo_rot_middle = false;
  if (in_n == kSwaps) {
    bo_choice = true;
    in_pos_ball = f_pos_index(*g_ball);
    f_buttons_show(true);
  }
}

void c_6::f_cuppos_reset() {
  for (int i = 0; i < 3; ++i) g_cups[i]->set_position({kSlotX[i], 0, 0});
}

int c_6::f_pos_index(const GameObject& o) {
  float x = o.position().x;
  if (x > 150) return 2;
  if (-150 < x && x < 150) return 1;
  return 0;
}

void c_6::f_buttons_show(bool b) {
  for (auto& row : p_buttons)
    for (auto& o : row) o->set_active(b);
}

// ---- picks and verdict ----------------------------------------------------------------

void c_6::f_press_button(int x, int y) {
  for (auto& b : b_buttons[x])
    if (Text* t = b->caption()) t->color = kCaptionIdle;
  if (Text* t = b_buttons[x][y]->caption()) t->color = kCaptionPicked;
  in_pos_player[x] = y;
}

void c_6::f_end() {
  bo_end = true;
  g_ball->set_parent(nullptr, true);
  for (auto& cup : g_cups) cup->set_active(false);
  for (int p = 0; p < 2; ++p)
    if (in_pos_player[p] == in_pos_ball) in_scores[p] = 1;
  f_declare(outcome_of(in_scores));
}

// ---- scene ----------------------------------------------------------------------------

namespace {

constexpr float kCameraHeight = 1385.64f;  // 0.8 screen pixels per unit on the table
constexpr float kCameraFov = 60;
constexpr float kCupSize = 190;            // the cup seen from above, rim to rim
constexpr float kCupLift = 60;             // its picture above the table (drawn over the ball)
constexpr float kBallSize = 92;
constexpr float kCircleSize = 176;
constexpr Vec2 kPickSize{190, 130};
constexpr float kPickY = 130;              // pick buttons, panel pixels from the outer edge
constexpr float kBarY = 44;                // the time bar along the outer edge

// A picture lying flat on the table, upright for the lower player, `lift` above `parent`.
GameObject& add_flat(Scene& s, GameObject& parent, const std::string& name, const std::string& picture,
                     Vec2 size, float lift) {
  GameObject& o = s.create(name, &parent);
  o.set_local_position({0, lift, 0});
  o.set_local_euler({90, 0, 0});
  MeshRenderer& r = o.add<MeshRenderer>();
  r.size = {size.x, size.y, 1};
  r.material().picture = picture;
  return o;
}

// Where slot s lies across panel p: the upper panel is turned, so its slot 0 is on the
// upper player's right.
float pick_x(int p, int s) {
  float screen_x = 360 + kSlotX[s] * 0.8f;
  return p == 0 ? screen_x : 720 - screen_x;
}

void build_layout(ClassicKit& kit, Scene& s) {
  // The cups stand on the middle line: the table draws it under them instead.
  s.find("i_divider")->set_active(false);
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    // The bar runs along the outer edge: the cups stand over the middle line.
    for (GameObject* bar : {s.find("i_timetrack" + n), kit.i_time[p].get()}) {
      Vec3 at = bar->local_position();
      bar->set_local_position({at.x, kBarY, 0});
    }
    kit.t_exp[p]->set_local_position({360, 470, 0});
    // The winner's picture springs up to trophy size beside the next button, both above
    // the pick buttons, which stay on screen after the verdict.
    kit.i_end[p]->set_local_position({150, 345, 0});
    if (Image* i = kit.i_end[p]->get<Image>()) i->size = {170, 170};
    kit.b_nextgame[p]->set_local_position({500, 345, 0});
    if (Button* b = kit.b_nextgame[p]->get<Button>()) b->size = {300, 120};
    if (Image* i = kit.b_nextgame[p]->get<Image>()) i->size = {300, 120};
  }
}

void build_scene_6(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {1, 0.97f, 0.86f, 1}, .scores = false});
  build_layout(kit, s);
  GameObject& cam = add_table_camera(s, kCameraHeight, kCameraFov, {0.09f, 0.42f, 0.27f, 1});

  GameObject& table = s.create("table");
  table.set_position({0, -10, 0});
  table.set_euler({90, 0, 0});
  MeshRenderer& tr = table.add<MeshRenderer>();
  tr.size = {1100, 1800, 1};
  tr.material().picture = "texture/6_felt";

  for (int i = 0; i < 3; ++i) {
    GameObject& cup = s.create("g_cup" + std::to_string(i));
    cup.set_position({kSlotX[i], 0, 0});
    add_flat(s, cup, "cup_shadow", "texture/6_shadow", {kCupSize * 1.12f, kCupSize * 1.12f}, kCupLift - 2)
        .set_local_position({10, kCupLift - 2, -12});
    add_flat(s, cup, "cup_body", "texture/6_cup", {kCupSize, kCupSize}, kCupLift);
    s.create("g_point" + std::to_string(i)).set_position({kPivotX[i], 0, 0});
  }
  GameObject& circle = s.create("p_circle");
  add_flat(s, circle, "circle_ring", "texture/6_circle", {kCircleSize, kCircleSize}, 2);
  GameObject& ball = s.create("g_ball");
  add_flat(s, ball, "ball_shadow", "texture/6_shadow", {kBallSize * 1.1f, kBallSize * 1.1f}, 20)
      .set_local_position({6, 20, -8});
  add_flat(s, ball, "ball_body", "texture/6_ball", {kBallSize, kBallSize}, 24);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";

  c_6& game = cam.add<c_6>();
  Ref<c_6> ref(&game);
  using Handler = void (c_6::*)();
  constexpr Handler kHandlers[2][3] = {{&c_6::f_press_00, &c_6::f_press_01, &c_6::f_press_02},
                                       {&c_6::f_press_10, &c_6::f_press_11, &c_6::f_press_12}};
  for (int p = 0; p < 2; ++p) {
    for (int i = 0; i < 3; ++i) {
      std::string id = std::to_string(p) + std::to_string(i);
      Handler h = kHandlers[p][i];
      GameObject& b = add_button(s, {.name = "b_" + id, .parent = kit.canvases[p].get(),
                                     .pos = {pick_x(p, i), kPickY}, .size = kPickSize,
                                     .picture = "texture/6_pick" + std::to_string(p), .caption = "▲",
                                     .caption_size = 64, .caption_color = kCaptionIdle,
                                     .on_press = [ref, h] {
                                       if (c_6* c = ref.get()) (c->*h)();
                                     }});
      b.find_child("text")->name = "t_b_" + id;
    }
  }
}

DT_REGISTER(resources::register_scene("6", build_scene_6));

}  // namespace
}  // namespace dt
