// Distance guess (scene "9"): `c_9` on "Main Camera" and the scene.
//
// One camera looks straight down at a round track in the middle of the table, at one
// screen pixel per world unit; the pivot "g_point" stands at the track's centre and the
// car rides on it, so turning the pivot drives the car round. Each half, from the
// player's edge: the counter board with the goal above the counter and the stop button
// beside it, the explanation and verdict caption, then the track.
#include "games/classic/distance_guess.h"

#include <cmath>
#include <string>

#include "content/palette.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"
#include "shell/c_text.h"

namespace dt {
namespace {

constexpr int kEndFrames = 150;          // from both stops to the end
constexpr float kHandGrowth = 0.03f;     // hand cover x scale gained per frame
constexpr float kHideFrom = 300;         // the hands start once the distance passes this
constexpr Color kStopped{0.5f, 0.1f, 0.1f, 1};

// The integer part of `v` as text: its decimal text cut off before the point.
std::string whole(float v) {
  std::string s = std::to_string(v);
  return s.substr(0, s.find('.'));
}

}  // namespace

// ---- set-up -----------------------------------------------------------------------------

std::array<std::string, 3> c_9::f_exp_texts(bool korean) const {
  if (korean) return {"차가 이동한 거리를..", "짐작하여 맞춰라!!", "시작 !"};
  return {"The distance the car moved..", "Guess it!!", "START !"};
}

void c_9::f_setup_begin() {
  Scene& s = scene();
  as_act = require<AudioSource>(s, "as_act");
  g_point = require_object(s, "g_point");
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    b_stops[p] = require<Button>(s, "b_stop" + n);
    t_diss[p] = require<Text>(s, "t_dis" + n);
    t_goals[p] = require<Text>(s, "t_goal" + n);
    t_dis_rules[p] = require<Text>(s, "t_dis_rule" + n);
    g_ms[p] = require_object(s, "t_m" + n);
    g_hands[p] = require_object(s, "i_hand" + n);
  }
}

void c_9::f_setup_player(int p) {
  for (GameObject* o : {b_stops[p] ? &b_stops[p]->object() : nullptr, t_diss[p] ? &t_diss[p]->object() : nullptr,
                        g_ms[p].get()})
    if (o) o->set_active(false);
  fl_stops[size_t(p)] = -1;
  if (GameObject* hand = g_hands[p].get()) hand->set_local_scale({0, 1, 1});
  if (is_korean(engine()) && t_goals[p]) t_goals[p]->text = "목표 : ";
}

void c_9::f_start() {
  bo_exp = false;
  fl_rule = float(engine().random().range(500, 1700));
  for (int p = 0; p < 2; ++p) {
    for (GameObject* o : {b_stops[p] ? &b_stops[p]->object() : nullptr, t_diss[p] ? &t_diss[p]->object() : nullptr,
                          g_ms[p].get()})
      if (o) o->set_active(true);
    if (t_dis_rules[p]) t_dis_rules[p]->text = std::to_string(int(fl_rule));
  }
}

// ---- frame step -------------------------------------------------------------------------

void c_9::update() {
  f_input_back_only();  // touches do nothing here
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) f_play();
  f_step_endtimer();
}

void c_9::f_play() {
  // 1-2. The bar stands still while the end interval counts.
  if (in_endinterval == 0)
    for (int p = 0; p < 2; ++p) f_bar_step(p);
  f_end_test();
  ++in_n;
  // 4. The car goes on until the end or both stops.
  if (!bo_end && in_endinterval == 0) {
    if (GameObject* pivot = g_point.get()) pivot->set_euler({0, pivot->euler().y + fl_rot_speed, 0});
    fl_dis += fl_rot_speed;
  }
  if (fl_dis > kHideFrom) bo_hidden = true;
  for (int p = 0; p < 2; ++p) {
    f_distance(p);
    GameObject* hand = g_hands[p].get();
    if (bo_hidden && hand && hand->local_scale().x < 1) hand->set_local_scale({hand->local_scale().x + kHandGrowth, 1, 1});
  }
  // 7. Both stopped: the hands go and the end comes 150 frames on.
  if (fl_stops[0] > -1 && fl_stops[1] > -1 && in_endinterval == 0 && !bo_end) {
    for (auto& hand : g_hands)
      if (hand) hand->set_active(false);
    in_endinterval = kEndFrames;
  }
  // 8. From play frame 500 a new speed every 100 frames, -0.30 to 1.99 degrees a frame.
  if (in_n > 400 && in_n % 100 == 0) fl_rot_speed = float(engine().random().range(-30, 200)) * 0.01f;
  if (in_endinterval > 0 && --in_endinterval == 0) f_end();
}

void c_9::f_distance(int p) {
  if (fl_stops[size_t(p)] == -1 && t_diss[p]) t_diss[p]->text = whole(fl_dis);
}

void c_9::f_press_stop(int p) {
  if (p < 0 || p > 1 || fl_stops[size_t(p)] != -1) return;
  if (b_stops[p])
    if (Image* pic = b_stops[p]->object().get<Image>()) pic->color = kStopped;
  fl_stops[size_t(p)] = fl_dis;
  if (as_act) as_act->play();
}

// ---- verdict ----------------------------------------------------------------------------

void c_9::f_end() {
  bo_end = true;
  // A player who never stopped counts as stopped at -1.
  float near0 = std::abs(fl_rule - fl_stops[0]);
  float near1 = std::abs(fl_rule - fl_stops[1]);
  f_declare(near0 < near1 ? Outcome::lower : near1 < near0 ? Outcome::upper : Outcome::draw);
}

// ---- scene ------------------------------------------------------------------------------

namespace {

// Scene layout: panel pixels of each half (the table camera shows one pixel per unit).
constexpr float kCameraHeight = 1108.5f;
constexpr float kTrackRadius = 165;        // the car's path
constexpr Vec2 kBoard{230, 165};           // counter board
constexpr Vec2 kBoardSize{330, 230};
constexpr Vec2 kStop{560, 160};
constexpr Vec2 kStopSize{240, 220};

void build_half(Scene& s, const ClassicKit& kit, int p, bool korean, Ref<c_9> game) {
  std::string n = std::to_string(p);
  GameObject* canvas = kit.canvases[p].get();
  // The caption in one line across the band between the track's foot and the board and
  // stop button (over the track's red and white kerb it would not read). At the verdict the
  // next button and the verdict picture (a trophy of 260 px for the winner) lie over the
  // finished track, left and right, clear of the board, the stop button and the middle line.
  kit.t_exp[p]->set_local_position({360, 360, 0});
  if (Text* t = kit.t_exp[p]->get<Text>()) {
    t->size = {672, 70};
    t->font_size = 40;
  }
  kit.i_end[p]->set_local_position({555, 480, 0});
  if (Image* i = kit.i_end[p]->get<Image>()) i->size = {180, 180};
  place_next_button(kit, p, {190, 500}, {300, 110});

  add_image(s, {.name = "i_board" + n, .parent = canvas, .pos = kBoard, .size = kBoardSize,
                .picture = "texture/9_board", .raycast_target = false});
  add_text(s, {.name = "t_goal" + n, .parent = canvas, .pos = {175, 240}, .size = {190, 56}, .text = "Goal : ",
               .font_size = 38, .color = {1, 1, 1, 1}, .align = TextAlign::right});
  add_text(s, {.name = "t_dis_rule" + n, .parent = canvas, .pos = {330, 240}, .size = {120, 56}, .text = "",
               .font_size = 42, .color = {1, 0.85f, 0.3f, 1}, .align = TextAlign::left});
  add_text(s, {.name = "t_dis" + n, .parent = canvas, .pos = {190, 132}, .size = {280, 130}, .text = "0",
               .font_size = 100, .color = {0.45f, 1, 0.55f, 1}, .align = TextAlign::right});
  add_text(s, {.name = "t_m" + n, .parent = canvas, .pos = {362, 110}, .size = {60, 60}, .text = "m",
               .font_size = 44, .color = {0.45f, 1, 0.55f, 1}});
  // The hand reaches in from the board's left edge as its x scale grows.
  add_image(s, {.name = "i_hand" + n, .parent = canvas, .pos = {kBoard.x - kBoardSize.x / 2 + 4, 128},
                .size = {kBoardSize.x - 8, 170}, .picture = "texture/9_hand", .raycast_target = false,
                .pivot = {0, 0.5f}});
  add_button(s, {.name = "b_stop" + n, .parent = canvas, .pos = kStop, .size = kStopSize,
                 .picture = "texture/9_stop", .color = kPlayerColour[p], .caption = korean ? "정지" : "STOP",
                 .caption_size = 56, .caption_color = {1, 1, 1, 1}, .on_press = [game, p] {
                   if (c_9* c = game.get()) p == 0 ? c->f_press_stop0() : c->f_press_stop1();
                 }});
}

void build_scene_9(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.scores = false});
  GameObject& cam_obj = add_table_camera(s, kCameraHeight, 60, {0.36f, 0.62f, 0.3f, 1});
  c_9& game = cam_obj.add<c_9>();
  bool korean = is_korean(s.engine());
  for (int p = 0; p < 2; ++p) build_half(s, kit, p, korean, Ref<c_9>(&game));
  // The title card where the stop button will come (it shows once play begins), beside
  // the board.
  place_title_cards(s, {kStop.x - 15, kStop.y}, 0.7f);

  auto flat = [&s](const std::string& name, GameObject* parent, Vec3 pos, Vec2 size, const std::string& picture) {
    GameObject& o = s.create(name, parent);
    o.set_local_position(pos);
    o.set_local_euler({90, 0, 0});
    auto& r = o.add<MeshRenderer>();
    r.size = {size.x, size.y, 1};
    r.material().picture = picture;
    return &o;
  };
  flat("grass", nullptr, {0, -10, 0}, {760, 1320}, "texture/9_grass");
  flat("track", nullptr, {0, -5, 0}, {420, 420}, "texture/9_track");
  GameObject& pivot = s.create("g_point");
  GameObject& car = s.create("g_car", &pivot);
  car.set_local_position({kTrackRadius, 0, 0});
  car.set_local_euler({0, 180, 0});  // nose first as the pivot turns the car clockwise
  flat("car_body", &car, {0, 0, 0}, {44, 76}, "texture/9_car");

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/9_stop";
}

}  // namespace

DT_REGISTER(resources::register_scene("9", build_scene_9));

}  // namespace dt
