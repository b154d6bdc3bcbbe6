// Stopwatch (scene "2"): `c_2` on "Main Camera" and the scene. No world: every object is
// a widget on the players' canvases.
//
// Each half, in panel pixels: the target along the top under the bar, the explanation
// and verdict caption above the watch on the left, the watch with its time and the hand
// cover below it; on the right the verdict picture, the next button and, under the
// thumb, the stop button.
#include "games/classic/stopwatch.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"

namespace dt {
namespace {

constexpr float kCoverFrom = 400;     // hundredths of running time before the hands come
constexpr float kCoverGrow = 0.03f;   // cover width scale gained per frame
constexpr int kTargetLow = 6, kTargetHigh = 13;  // whole seconds, the upper bound excluded

// Layout of a half (panel pixels).
constexpr Vec2 kTargetLabel{130, 548};
constexpr Vec2 kTarget{350, 548};
constexpr Vec2 kCaption{250, 440};
constexpr Vec2 kWatch{225, 185};
constexpr Vec2 kWatchSize{400, 236};
constexpr Vec2 kTime{225, 171};         // the watch's display window
constexpr Vec2 kHandSize{336, 146};
constexpr Vec2 kStop{585, 185};
constexpr Vec2 kStopSize{200, 200};
constexpr Vec2 kNext{360, 345};         // between the watch and the verdict banner
constexpr Vec2 kNextSize{260, 84};
constexpr Vec2 kEnd{585, 185};          // over the stop button, which has done its work
constexpr Vec2 kEndSize{130, 130};

// Whether the first touch of this frame began (the mouse path: the left button went down).
bool first_touch_began(const Input& in) {
  if (!in.is_touch_path()) return in.mouse_pressed(MouseButton::left);
  return !in.touches().empty() && in.touches()[0].phase == TouchPhase::began;
}

}  // namespace

// ---- start step ------------------------------------------------------------------------

std::array<std::string, 3> c_2::f_exp_texts(bool korean) const {
  if (korean) return {"어림짐작으로", "시간 맞추기 !", "시작 !"};
  return {"By guesswork", "Guess how many seconds !", "START !"};
}

void c_2::f_setup_begin() {
  as_stop = require<AudioSource>(scene(), "as_stop");
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    t_stop_times[p] = require<Text>(scene(), "t_stop_time" + n);
    t_stop_vs[p] = require<Text>(scene(), "t_stop_v" + n);
    i_stop_buttons[p] = require<Image>(scene(), "i_stop_button" + n);
    g_hands[p] = require_object(scene(), "i_hand" + n);
  }
}

void c_2::f_setup_player(int p) {
  t_stop_times[p]->text = "";
  t_stop_vs[p]->text = "";
  g_hands[p]->set_local_scale({0, 1, 1});
  bo_timepress[p] = false;
}

// ---- frame step ------------------------------------------------------------------------

void c_2::update() {
  f_input();
  if (bo_pause) return;
  if (bo_exp) f_step_exp();  // the third caption gone: f_start(), and the watch runs now
  if (!bo_exp && !bo_end_ready) f_watch_step();
  f_step_endtimer();
  f_grow_covers();
}

void c_2::f_input() {
  // No ray cast: the stop buttons are buttons, and any first touch after end ready decides.
  Input& in = engine().input();
  if (in.back_request()) f_pause();
  if (bo_end_ready && first_touch_began(in)) f_end();
}

void c_2::f_watch_step() {
  f_bar_step(0);
  f_bar_step(1);
  if (fl_x < 0) {
    f_end_ready();
    return;
  }
  fl_timec = float((engine().time() - fl_time_start) * 100);
  for (int p = 0; p < 2; ++p)
    if (!bo_timepress[p]) t_stop_times[p]->text = f_caltime(fl_timec);
  if (!bo_hand && fl_timec > kCoverFrom && double(g_hands[0]->local_scale().x) < 0.1) bo_hand = true;
  if (bo_timepress[0] && bo_timepress[1]) f_end_ready();
}

void c_2::f_grow_covers() {
  if (!bo_hand) return;
  Vec3 s = g_hands[0]->local_scale();
  if (s.x < 1) {
    for (auto& h : g_hands) h->set_local_scale({s.x + kCoverGrow, s.y, s.z});
  } else {
    bo_hand = false;
  }
}

// ---- play --------------------------------------------------------------------------------

void c_2::f_start() {
  fl_time_start = engine().time();
  fl_timev = float(engine().random().range(kTargetLow, kTargetHigh)) * 100 + 0.0001f;
  for (auto& t : t_stop_vs) t->text = f_caltime(fl_timev);
}

void c_2::f_press(int i) {
  if (bo_exp) return;
  // A later press records again; the caption keeps the time shown at the first press.
  fl_timepress[i] = fl_timec;
  bo_timepress[i] = true;
  i_stop_buttons[i]->picture = s_stop_stop;
  if (as_stop) as_stop->play();
}

void c_2::f_end_ready() {
  for (auto& h : g_hands) h->set_active(false);
  bo_end_ready = true;
}

void c_2::f_end() {
  if (bo_end) return;
  bo_end = true;
  // A player who never pressed stands at 0; equal distances go to the lower player.
  float d0 = std::abs(fl_timev - fl_timepress[0]);
  float d1 = std::abs(fl_timev - fl_timepress[1]);
  f_declare(d0 > d1 ? Outcome::upper : Outcome::lower);
}

std::string c_2::f_caltime(float t) {
  if (t <= 1) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, t);
    return std::string(buf, r.ptr);
  }
  int16_t c = int16_t(int(t));
  int h = c % 100;
  int s = c / 100;
  std::string hundredths = h == 0 ? "00" : (h < 10 ? "0" : "") + std::to_string(h);
  std::string seconds = (c < 1000 ? "0" : "") + std::to_string(s);
  return "0:" + seconds + ":" + hundredths;
}

// ---- scene -------------------------------------------------------------------------------

namespace {

void build_player(Scene& s, const ClassicKit& kit, int p, bool korean) {
  std::string n = std::to_string(p);
  GameObject* canvas = kit.canvases[p].get();
  add_text(s, {.name = "t_2_target" + n, .parent = canvas, .pos = kTargetLabel, .size = {210, 60},
               .text = korean ? "목표 시간" : "TARGET", .font_size = 36, .color = {0.8f, 0.93f, 0.92f, 1}});
  add_text(s, {.name = "t_stop_v" + n, .parent = canvas, .pos = kTarget, .size = {260, 80},
               .text = "", .font_size = 64, .color = {1, 0.86f, 0.35f, 1}});
  add_image(s, {.name = "i_2_watch" + n, .parent = canvas, .pos = kWatch, .size = kWatchSize,
                .picture = "texture/2_watch", .raycast_target = false});
  add_text(s, {.name = "t_stop_time" + n, .parent = canvas, .pos = kTime, .size = {300, 90},
               .text = "", .font_size = 70, .color = {0.12f, 0.17f, 0.1f, 1}});
  // Scaled from its left edge, so the hand slides in over the time from the left.
  add_image(s, {.name = "i_hand" + n, .parent = canvas, .pos = {kTime.x - kHandSize.x / 2, kTime.y},
                .size = kHandSize, .picture = "texture/2_hand", .raycast_target = false, .pivot = {0, 0.5f}});

  kit.t_exp[p]->set_local_position({kCaption.x, kCaption.y, 0});
  if (Text* t = kit.t_exp[p]->get<Text>()) {
    t->size = {460, 110};
    t->font_size = 42;
  }
  kit.i_end[p]->set_local_position({kEnd.x, kEnd.y, 0});
  kit.i_end[p]->get<Image>()->size = kEndSize;
  place_next_button(kit, p, kNext, kNextSize, 36);
}

void add_stop_button(Scene& s, const ClassicKit& kit, int p, bool korean, std::function<void()> press) {
  add_button(s, {.name = "i_stop_button" + std::to_string(p), .parent = kit.canvases[p].get(),
                 .pos = kStop, .size = kStopSize, .picture = "texture/2_stop", .color = kPlayerColour[p],
                 .caption = korean ? "정지" : "STOP", .caption_size = 44, .caption_color = {1, 1, 1, 1},
                 .on_down = std::move(press)});  // the watch stops as the finger lands
  // The verdict picture shows over the button.
  kit.i_end[p]->set_as_last_sibling();
}

void build_scene_2(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.backdrop = "texture/2_backdrop", .scores = false});
  bool korean = s.engine().settings().get_text("lang") == "Korean";
  for (int p = 0; p < 2; ++p) build_player(s, kit, p, korean);
  // The title card right of the caption, above the stop button: watch and button in view.
  place_title_cards(s, {552, 368}, 0.66f);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_stop").add<AudioSource>().clip = "wav/2_stop";

  c_2& game = s.create("Main Camera").add<c_2>();
  Ref<c_2> ref(&game);
  for (int p = 0; p < 2; ++p) {
    add_stop_button(s, kit, p, korean, calls(ref, p == 0 ? &c_2::f_press_stop0 : &c_2::f_press_stop1));
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("2", build_scene_2));

}  // namespace dt
