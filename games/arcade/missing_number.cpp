// Game 23, missing number arithmetic: the rules of c_23 and its scene.
#include "games/arcade/missing_number.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "frame/arcade_kit.h"
#include "games/arcade/answer_window.h"
#include "helpers/scene_helpers.h"
#include "shell/c_text.h"

namespace dt {

namespace {
constexpr float kAnswerSeconds = 10;  // the time bar's run
constexpr float kCountSeconds = 3;    // "3", "2", "1", a second each
constexpr float kMarkSeconds = 1.2f;  // the mark pops in, then stays a moment
}  // namespace

// F_reset comes first so that countdown, equation and marks are hidden while IE_play waits for the
// game to start. cbg must be found before that sequence, which reads it, is started.
void c_23::start() {
  cbg = require<c_button_inGame>(scene(), "p_menu");
  F_reset();
  start_sequence(*this, IE_play());
}

void c_23::update() {
  if (engine().input().typed() == "q") engine().log().info(std::to_string(engine().random().range(0, 3)));
  settle_score_pulse(te_score, fl_score_scale_value, engine().delta_time());
}

// Looks the holder's child up by name, so the names given in the scene builders must stay: "0",
// "1", "2" and "cal" in an equation, "0" to "2" among the buttons. The child must exist and have a
// Text in or under it.
void c_23::set_caption(GameObject& holder, const std::string& child, const std::string& text) {
  holder.find_child(child)->get_in_children<Text>()->text = text;
}

// Blanks both halves, before the first stage and after each one. It leaves phase, correct and the
// scores alone.
void c_23::F_reset() {
  for (int p = 0; p < 2; ++p) {
    g123s[p]->set_active(false);
    g_equations[p]->set_active(false);
    // The buttons themselves stay in place without captions. Each child of g_buttons must have a
    // Text, so nothing else belongs under that holder.
    for (GameObject* b : g_buttons[p]->children()) b->get_in_children<Text>()->text.clear();
    im_ox[p]->object().set_active(false);
    restart_timer(*t_times[p], false);
  }
}

// st is two digits, player then button: "12" is player 1, button 2. Only a player in "touchable"
// is heard, so a wrong press uses up the stage's one try.
void c_23::F_press_button(const std::string& st) {
  auto press = parse_player_digits(st, 3);
  if (!press || phase[press->player] != "touchable") return;
  const int p = press->player, n = press->choice;
  if (n == correct) {
    phase[p] = "correct";
    // Locks the other player out in the same call, so two right answers cannot both count. This
    // branch changes only phase, which the AnswerWindow in IE_play also points to.
    phase[1 - p] = "wrong";
    return;
  }
  cbg->F_sound("error");
  phase[p] = "wrong";
  pop_mark(*im_ox[p], sp_ox[0]);
}

// Draws nothing at random, so the same arguments give the same problem. With minus, blank 1, x 3,
// y 8 and correct_button 2, the slots are "8", "", "5", the answer is 3 and the buttons read "2",
// "4", "3".
c_23::Problem c_23::F_problem(bool minus, int blank, int x, int y, int correct_button) {
  Problem pr;
  pr.cal = minus ? "-" : "+";
  // The larger number goes on the left, so a subtraction never has a negative result.
  const int left = std::max(x, y), right = std::min(x, y);
  const int nums[3] = {left, right, minus ? left - right : left + right};
  for (int slot = 0; slot < 3; ++slot) pr.slots[slot] = slot == blank ? "" : std::to_string(nums[slot]);
  pr.answer = nums[blank];
  // The lower-numbered of the other two buttons one less, the higher one more.
  bool lower_done = false;
  // The three captions always differ: for an answer of 5 they read 5, 4, 6 or 4, 5, 6 or 4, 6, 5
  // as the right button is 0, 1 or 2.
  for (int n = 0; n < 3; ++n) {
    int shown = pr.answer;
    if (n != correct_button) {
      shown = lower_done ? pr.answer + 1 : pr.answer - 1;
      lower_done = true;
    }
    pr.buttons[n] = std::to_string(shown);
  }
  return pr;
}

// Runs the whole game: it waits for the start, shows the explanation, then for each stage counts
// down, sets one problem for both players and leaves the answering to the window.
Sequence c_23::IE_play() {
  while (!cbg->bo_start) co_await next_frame();
  std::vector<std::string> st = {"Addition and Subtraction Problems", "What is the correct number for the blank?",
                                 "START !"};
  if (is_korean(engine())) st = {"덧샘과 뺄샘 문제", "빈칸에 알맞은 숫자는?", "시작 !"};
  start_sequence(*cbg, cbg->E_start_exp(st));
  while (cbg->phase != "play") co_await next_frame();

  Random& rnd = engine().random();
  // Takes pointers to the members, so the window sees what F_press_button writes to phase while
  // the stage runs.
  AnswerWindow window{cbg.get(), &phase, &t_times, &im_ox, &sp_ox, &te_score, &in_score};
  for (int stage = 0; stage < in_stage; ++stage) {
    for (auto& g : g123s) g->set_active(true);
    while (g123s[0]->get<Animator>()->normalized_time() < 1) co_await next_frame();

    const bool minus = rnd.range(0, 2) == 1;
    const int b = rnd.range(0, 3);
    // The upper bound is left out, so both numbers run from 0 to 10 and a sum reaches 20 at most.
    const int x = rnd.range(0, 11);
    const int y = rnd.range(0, 11);
    // Kept in the member because F_press_button compares presses with it; it must be set before
    // phase becomes "touchable".
    correct = rnd.range(0, 3);
    const Problem problem = F_problem(minus, b, x, y, correct);
    for (int p = 0; p < 2; ++p) {
      g123s[p]->set_active(false);
      GameObject& eq = *g_equations[p];
      eq.set_active(true);
      for (int slot = 0; slot < 3; ++slot) set_caption(eq, std::to_string(slot), problem.slots[slot]);
      set_caption(eq, "cal", problem.cal);
      for (int n = 0; n < 3; ++n) set_caption(*g_buttons[p], std::to_string(n), problem.buttons[n]);
      phase[p] = "touchable";
    }
    co_await window.E_run();
    // F_close runs only after E_run has finished, and its result goes to the wait for the mark.
    // F_reset must follow that wait, since it hides the marks.
    co_await window.E_wait_mark(window.F_close());
    F_reset();
  }
  cbg->phase = "end";
  cbg->F_result(in_score);
}

// ---- the scene ---------------------------------------------------------------------

namespace {

const Color kChalkYellow{1, 0.9f, 0.45f, 1};

// Shows "3", "2" and "1" for a second each, shrinking from 1.5 to normal size in the first quarter
// second. The curves address the digits by object name, so build_countdown must use the same
// names.
AnimationClip countdown_clip(bool beeps) {
  AnimationClip clip;
  clip.name = "count";
  clip.length = kCountSeconds;
  const char* digits[3] = {"3", "2", "1"};
  for (int i = 0; i < 3; ++i) {
    const float t = float(i);
    // Hidden from 0, shown from t. "2" gets keys 0 off, 1 on, 2 off; "1" gets no closing key and
    // stays until IE_play hides the countdown.
    std::vector<AnimKey> on{{0, 0}, {t, 1}};
    if (i < 2) on.push_back({t + 1, 0});
    // For "3" both keys fall at time 0, so the off key is removed and the digit shows from the
    // start.
    if (i == 0) on.erase(on.begin());
    clip.curve(AnimProperty::active, on, digits[i]);
    for (AnimProperty axis : {AnimProperty::scale_x, AnimProperty::scale_y})
      clip.curve(axis, {{t, 1.5f}, {t + 0.25f, 1}, {t + 1, 0.9f}}, digits[i]);
    if (beeps) clip.event(t, "F_sound", "23_beep");
  }
  return clip;
}

GameObject& build_countdown(Scene& s, GameObject* panel, int p) {
  GameObject& g = s.create("g123" + std::to_string(p), panel);
  g.set_local_position({360, 380, 0});
  for (const char* d : {"3", "2", "1"})
    add_text(s, {.name = d, .parent = &g, .pos = {0, 0}, .size = {300, 260}, .text = d, .font_size = 220,
                 .color = kChalkYellow});
  auto& anim = g.add<Animator>();
  anim.states.push_back({.name = "count", .clip = countdown_clip(p == 0)});
  if (p == 0) {  // one beep a second, heard once for both halves
    auto& ev = g.add<c_event>();
    for (auto& a : ev.audios) a = &g.add<AudioSource>();
  }
  return g;
}

// Lays out slot 0, the sign, slot 1, "=" and slot 2 from left to right, at x -250, -125, 0, 125
// and 250 about the centre. IE_play fills the slots and the sign; "=" stays as built.
GameObject& build_equation(Scene& s, GameObject* panel, int p) {
  const std::string ps = std::to_string(p);
  GameObject& eq = s.create("g_equation" + ps, panel);
  eq.set_local_position({360, 380, 0});
  for (int slot = 0; slot < 3; ++slot) {
    GameObject& box = add_image(s, {.name = std::to_string(slot), .parent = &eq, .pos = {float(-250 + 250 * slot), 0},
                                    .size = {160, 160}, .picture = "texture/23_slot", .raycast_target = false});
    add_text(s, {.name = "t_eq" + ps + std::to_string(slot), .parent = &box, .pos = {0, 0}, .size = {160, 150},
                 .text = "", .font_size = 104});
  }
  GameObject& cal = s.create("cal", &eq);
  cal.set_local_position({-125, 0, 0});
  add_text(s, {.name = "t_cal" + ps, .parent = &cal, .pos = {0, 0}, .size = {90, 150}, .text = "+", .font_size = 104,
               .color = kChalkYellow});
  add_text(s, {.name = "t_equals" + ps, .parent = &eq, .pos = {125, 0}, .size = {90, 150}, .text = "=",
               .font_size = 104, .color = kChalkYellow});
  return eq;
}

void build_scene_23(Scene& s) {
  ArcadeKit kit = build_arcade_kit(s, {.background = {0.16f, 0.33f, 0.27f, 1}});
  GameObject& host = s.create("game23");
  auto& game = host.add<c_23>();
  Ref<c_23> ref(&game);
  for (int p = 0; p < 2; ++p) {
    GameObject* panel = kit.panels[p];
    const std::string ps = std::to_string(p);
    add_image(s, {.name = "board" + ps, .parent = panel, .pos = {360, 320}, .size = {720, 640},
                  .picture = "texture/23_board", .raycast_target = false});
    game.g123s[p] = &build_countdown(s, panel, p);
    game.g_equations[p] = &build_equation(s, panel, p);
    GameObject& buttons = s.create("g_buttons" + ps, panel);
    for (int n = 0; n < 3; ++n) {
      const std::string arg = ps + std::to_string(n);
      GameObject& b = add_button(s, {.name = std::to_string(n), .parent = &buttons, .pos = {float(130 + 230 * n), 118},
                                     .size = {200, 160}, .picture = "texture/23_button", .color = kPlayerColour[p],
                                     .caption = "", .caption_size = 84, .caption_color = {1, 1, 1, 1},
                                     .on_press = calls(ref, &c_23::F_press_button, arg)});
      // Renaming the caption does not disturb set_caption, which finds the button by its name and
      // the text by its type.
      b.get<Button>()->caption()->object().name = "t_answer" + arg;
    }
    game.g_buttons[p] = &buttons;
    game.t_times[p] = &add_arcade_timer(s, panel, "t_time" + ps, kAnswerSeconds);
    game.te_score[p] = add_arcade_score(s, panel, p, "t_score" + ps).get<Text>();
    game.im_ox[p] = add_arcade_mark(s, panel, "i_ox" + ps, {360, 545}, 110, kMarkSeconds).get<Image>();
    // Next buttons over the board, clear of the answer buttons.
    place_next_button(s, p, {360, 555}, {300, 90});
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("23", build_scene_23));

}  // namespace dt
