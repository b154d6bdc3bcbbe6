/*
 * Runs one round of a two-player classic game: fading explanation captions, play against a shared
 * draining time, a verdict, and the next buttons after a delay. `start` finds the scene's objects
 * by name, and update then moves the round on through `bo_exp`, `bo_end` and `in_endtimer`, while
 * `bo_pause` holds everything but input. Derived games plug in through hooks called at fixed
 * points of these steps. Most timing counts frames and not seconds, so it follows the frame rate.
 * Objects missing from the scene are skipped.
 */
#include "frame/classic_frame.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "shell/c_text.h"
#include "engine/scene.h"
#include "frame/reward_kit.h"

namespace dt {
namespace {

// From alpha 1 a caption takes 67 frames to reach zero, and one more frame switches to the next,
// so three captions last about 204 frames.
constexpr float kExpFade = 0.015f;      // explanation alpha lost per frame
// About 50 frames from a score change until the effect is gone.
constexpr float kScoreFxFade = 0.02f;   // score effect alpha lost per frame
// Paused frames do not count. When time runs out, the first tick falls in the same update as the
// verdict, because f_step_endtimer runs after f_time_bar.
constexpr int kNextButtonFrames = 100;  // frames from the verdict to the next buttons
constexpr Color kScoreFxColour{1, 0.5f, 0, 1};

Text* text_on(Scene& scene, const std::string& name) {
  GameObject* o = scene.find(name);
  return o ? o->get<Text>() : nullptr;
}

}  // namespace

// ---- start step -----------------------------------------------------------------------

void c_basetouch::start() {
  Scene& s = scene();
  f_enter_scene();
  in_half = float(kScreenHeight / 2);
  if (GameObject* o = s.find("ctext")) ctext = o->get<c_text>();
  f_setup_begin();
  if (GameObject* o = s.find("as_wow")) as_wow = o->get<AudioSource>();
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    t_exp[p] = text_on(s, "t_exp" + n);
    if (GameObject* o = s.find("i_time" + n)) i_times[p] = o->get<Image>();
    if (GameObject* o = s.find("i_end" + n)) i_ends[p] = o->get<Image>();
    t_scores[p] = text_on(s, "t_score" + n);
    t_scorefxs[p] = text_on(s, "t_scorefx" + n);
    if (GameObject* o = s.find("b_nextgame" + n)) b_nextgames[p] = o->get<Button>();
  }
  // A second loop, so that f_setup_player finds the objects of both players already resolved,
  // whichever player it is called for.
  for (int p = 0; p < 2; ++p) {
    if (t_scorefxs[p]) t_scorefxs[p]->color = kScoreFxColour.with_alpha(0);
    if (b_nextgames[p]) b_nextgames[p]->object().set_active(false);
    if (i_ends[p]) i_ends[p]->object().set_active(false);
    f_setup_player(p);
  }
  if (GameObject* o = s.find("p_menu")) {
    p_menu = o;
    o->set_active(false);
  }
  // The texts must be filled before f_exp, which indexes them without a check.
  st_exps = f_exp_texts(is_korean(engine()));
  f_exp(in_exp_num);
  f_setup_end();
}

void c_basetouch::f_enter_scene() { record::enter_game(engine().settings()); }

std::array<std::string, 3> c_basetouch::f_exp_texts(bool korean) const {
  if (korean) return {"두더지 잡기 게임이다 !", "설명이 필요한가 ?", "시작 !"};
  return {"It's a mole-catching game !", "Need explanation ?", "START !"};
}

// ---- frame step -----------------------------------------------------------------------

void c_basetouch::update() {
  // Input comes before the pause test: a back request stops this very frame, and touches are still
  // passed on while paused, so f_touch can be called with `bo_pause` set.
  f_input();
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();
  // Not an else branch: when the last caption ends in f_step_exp, the time starts to run in the
  // same frame.
  if (!bo_exp && !bo_end) f_time_bar();
  for (int p = 0; p < 2; ++p) {
    f_player_step(p);
    f_fade_scorefx(p);
  }
  f_step_endtimer();
  f_frame_end();
}

void c_basetouch::f_fade_scorefx(int p) {
  Text* fx = t_scorefxs[size_t(p)].get();
  if (fx && fx->color.a > 0) {
    fx->color = kScoreFxColour.with_alpha(fx->color.a - kScoreFxFade);
    // It lies over the score and grows as it fades.
    float grown = 1 + 0.9f * (1 - std::max(0.0f, fx->color.a));
    fx->object().set_local_scale({grown, grown, 1});
  }
}

void c_basetouch::f_step_endtimer() {
  if (in_endtimer <= 0) return;
  --in_endtimer;
  if (in_endtimer == 0) f_show_next_buttons();
}

void c_basetouch::f_input() {
  Input& in = engine().input();
  if (in.back_request()) f_pause();
  for (Vec2 pt : in.began_points()) f_touchstart(pt.x, pt.y);
}

void c_basetouch::f_input_back_only() {
  if (engine().input().back_request()) f_pause();
}

void c_basetouch::f_step_exp() {
  // Player 0's caption alone decides when the text changes; the other fades in step with it.
  // Without that caption the texts advance by one each frame.
  Text* t0 = t_exp[0].get();
  if (t0 && t0->color.a > 0) {
    for (auto& t : t_exp) {
      if (!t) continue;
      Color c = caption_rgb_ ? *caption_rgb_ : t->color;
      t->color = c.with_alpha(t->color.a - kExpFade);
    }
    return;
  }
  ++in_exp_num;
  if (in_exp_num >= int(st_exps.size())) {
    bo_exp = false;
    f_play_begins();
  } else {
    f_exp(in_exp_num);
  }
}

void c_basetouch::f_time_bar() {
  for (int p = 0; p < 2; ++p) {
    f_bar_step(p);
    f_after_bar_step(p);
  }
  f_end_test();
  // Still runs in the frame whose f_end_test ended the round, so an overriding step may find
  // `bo_end` set.
  f_play_step();
}

void c_basetouch::f_bar_step(int p) {
  // `fl_x` is shared and this runs once per player, so the time drops by two steps each frame:
  // with a step of 0.001 a full bar lasts about 500 frames.
  fl_x -= fl_bar_step();
  if (Image* bar = i_times[p].get()) {
    // An empty bar draws nothing (the remaining time itself may run below zero).
    bar->object().set_local_scale({std::max(0.0f, fl_x), 1, 1});
    // The colour goes from yellow at full time through orange at half (1, 0.5, 0.125) to red at
    // zero.
    bar->color = {1, fl_x, fl_x * 0.25f, 1};
  }
}

void c_basetouch::f_end_test() {
  if (fl_x < 0 && !bo_end) {
    // Set before f_end, so the verdict hooks already see the round as over and the time bar does
    // not declare it again.
    bo_end = true;
    f_end();
  }
}

void c_basetouch::f_show_next_buttons() {
  bool last = f_is_last_game();
  for (auto& b : b_nextgames) {
    if (!b) continue;
    b->object().set_active(true);
    if (last) b->set_caption(" RESULT ");
  }
}

bool c_basetouch::f_is_last_game() const { return record::is_last_game(engine().settings()); }

// ---- operations -----------------------------------------------------------------------

void c_basetouch::f_exp(int n) {
  // `n` must be a valid index of `st_exps`. Alpha goes back to 1, which restarts the fade in
  // f_step_exp.
  for (auto& t : t_exp) {
    if (!t) continue;
    t->text = st_exps[size_t(n)];
    Color c = caption_rgb_ ? *caption_rgb_ : t->color;
    t->color = c.with_alpha(1);
  }
}

void c_basetouch::f_add_score(int n, int a) {
  // `a` may be negative and the total has no lower limit here. `n` is the player, 0 or 1.
  in_scores[size_t(n)] += a;
  f_show_score(n);
  // Only a gain pops; a lost point shows on the captions alone.
  if (Text* score = t_scores[n].get(); score && a > 0) {
    Vec3 at = score->object().local_position();
    pop_point(scene(), n, {at.x, at.y});
  }
}

void c_basetouch::f_show_score(int n) {
  std::string s = std::to_string(in_scores[size_t(n)]);
  if (t_scores[n]) t_scores[n]->text = s;
  if (Text* fx = t_scorefxs[n].get()) {
    // Each change restarts the effect at full alpha and scale 1, even if the previous one is still
    // fading.
    fx->text = s;
    fx->color = kScoreFxColour;
    fx->object().set_local_scale({1, 1, 1});
  }
}

void c_basetouch::f_end() { f_declare(outcome()); }

// Call it once per round: each call records the outcome again and restarts the countdown. It does
// not set `bo_end`, so a game that declares early has to set that itself to stop the time.
void c_basetouch::f_declare(Outcome o) {
  if (o != Outcome::draw) {
    int winner = winner_of(o);
    int loser = 1 - winner;
    if (t_exp[loser]) t_exp[loser]->text = ctext ? ctext->defeat : "You Lose..";
    if (t_exp[winner]) t_exp[winner]->text = ctext ? ctext->victory : "You Win!!";
    if (i_ends[loser]) i_ends[loser]->picture = s_lose;
    if (i_ends[winner]) i_ends[winner]->picture = s_win;
    for (auto& i : i_ends)
      if (i) i->object().set_active(true);
    if (as_wow && f_verdict_sound()) as_wow->play();
  } else {
    for (auto& t : t_exp)
      if (t) t->text = ctext ? ctext->draw : "Draw..";
  }
  for (auto& t : t_exp) {
    if (!t) continue;
    Color c = caption_rgb_ ? *caption_rgb_ : t->color;
    t->color = c.with_alpha(1);
  }
  celebrate(scene(), o);
  f_record_outcome(o);
  in_endtimer = kNextButtonFrames;
  // The hook comes before f_unlock, so what it changes can still count in f_unlock_holds.
  f_on_verdict(o);
  f_unlock();
}

void c_basetouch::f_record_outcome(Outcome o) { record::append_outcome(engine().settings(), o); }

void c_basetouch::f_unlock() {
  std::string_view code = st_unlock_code();
  // A game with an empty code unlocks nothing, and its condition is then not asked.
  if (code.empty() || !f_unlock_holds()) return;
  record::append_unlock(engine().settings(), code);
}

void c_basetouch::f_pause() {
  engine().set_time_scale(0);
  // The time scale alone would not hold the round, since its steps count frames; this flag makes
  // update return early.
  bo_pause = true;
  if (GameObject* m = p_menu.get()) {
    m->set_active(true);
    if (GameObject* title = m->find_descendant("t_menu_title"))
      if (Text* t = title->get<Text>()) t->text = ctext ? ctext->returnmainmenu : "Return To Main Menu?";
  }
}

void c_basetouch::f_resume() {
  engine().set_time_scale(1);
  bo_pause = false;
  if (GameObject* m = p_menu.get()) m->set_active(false);
}

void c_basetouch::f_returnmenu() {
  // The menu is reached from the pause, where the time scale is 0; it belongs to the engine and
  // would stay 0 in the next scene.
  engine().set_time_scale(1);
  engine().load_scene("main");
}

void c_basetouch::f_press_next() {
  // A pause asked for after the verdict must not carry into the next game.
  engine().set_time_scale(1);
  engine().load_scene(record::next_scene(engine().settings()));
}

void c_basetouch::f_touchstart(float x, float y) {
  // The main camera casts the ray; a point outside its viewport (games that split the
  // screen between two cameras) is cast by the camera whose viewport holds it.
  Vec2 pt{x, y};
  Camera* cam = main_camera(scene());
  if (!cam || !cam->viewport_contains(pt)) {
    Camera* best = nullptr;
    // Among the cameras that hold the point the one with the greatest depth wins, and the later
    // one on a tie. If none holds it, the main camera casts the ray after all.
    for (Camera* c : scene().active_components<Camera>())
      if (c->enabled && c->viewport_contains(pt) && (!best || c->depth >= best->depth)) best = c;
    if (best) cam = best;
  }
  if (!cam) return;
  if (auto hit = raycast(scene(), cam->screen_ray(pt))) f_touch(*hit);
}

void c_basetouch::f_touch(const RayHit& hit) {
  // The template reacts to nothing; each touch game defines its own reaction.
  (void)hit;
}

c_basetouch* classic_controller(Scene& scene) {
  for (auto& o : scene.objects()) {
    // Destroyed objects can still be in the list, so they are passed over. The first controller
    // found is returned, or null when there is none.
    if (o->is_destroyed()) continue;
    if (auto* c = o->get<c_basetouch>()) return c;
  }
  return nullptr;
}

}  // namespace dt
