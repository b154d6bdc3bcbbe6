/*
 * Runs what surrounds a round: the pause menu, the opening lines, camera shake, effects, sounds
 * and the verdict, with free helpers for parsing choices, moving objects and animating timers,
 * marks and scores. start() looks up the cameras, texts and pictures, so it has to run before
 * F_declare and the sequences, which use them directly. E_start_exp shows the opening lines and
 * then sets phase to "play". At the end F_result turns the scores into an outcome for F_declare,
 * which shows and records it, and F_press_next loads the scene that follows.
 */
#include "frame/arcade_controller.h"

#include <charconv>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "frame/reward_kit.h"

namespace dt {

namespace {
constexpr float kExpWait = 0.04f;     // seconds per fade step and player
constexpr float kShakeWait = 0.01f;   // seconds per shake step
// With random units from -10 to 20, the view swings from about 2 degrees narrower to 4 degrees
// wider.
constexpr float kShakeStep = 0.2f;    // degrees of field of view per random unit
}  // namespace

c_button_inGame* find_arcade_controller(Scene& scene) {
  GameObject* o = scene.find("p_menu");
  return o ? o->get<c_button_inGame>() : nullptr;
}

void c_button_inGame::start() {
  Scene& s = scene();
  ct = object().get<c_text>();
  ct->f_start();
  record::enter_game(engine().settings());
  // Zero scale hides the menu while its object, which also carries this controller, stays active.
  object().set_local_scale({0, 0, 0});
  g_nextgame = require_object(s, "g_nextgame");
  if (g_nextgame) g_nextgame->set_active(false);
  for (int p = 0; p < 2; ++p) {
    const std::string n = std::to_string(p);
    g_cams[p] = require<Camera>(s, "cam" + n);
    t_exps[p] = require<Text>(s, "t_exp" + n);
    i_ends[p] = require<Image>(s, "i_end" + n);
    if (i_ends[p]) i_ends[p]->object().set_active(false);
  }
  // The resting field of view, taken from the first camera and used by E_cam_shake for either one.
  if (g_cams[0]) fl_camfov = g_cams[0]->fov;
  bo_start = true;
  if (Text* title = require<Text>(s, "p_menu/c_menu_side0/t_menu_title")) title->text = ct->returnmainmenu;
}

void c_button_inGame::update() {
  const std::string& typed = engine().input().typed();
  // Compares the whole typed text of the frame, unlike button shortcuts, which match any part of
  // it.
  if (typed == "q") {
    start_sequence(*this, E_cam_shake(0, 10));
  } else if (typed == "p") {
    GameObject* fx = F_particle("p_brick_exp", {-110, 0, 0}, 1);
    if (fx)
      if (auto* ps = fx->get_in_children<ParticleSystem>()) ps->material = resources::material("mesh/Materials/color_red");
  }
  if (engine().input().back_request()) F_pause();
}

// Stops game time and shows the menu at full scale; F_press_cancel undoes both.
void c_button_inGame::F_pause() {
  engine().set_time_scale(0);
  object().set_local_scale({1, 1, 1});
}

void c_button_inGame::F_press_cancel() {
  object().set_local_scale({0, 0, 0});
  engine().set_time_scale(1);
}

void c_button_inGame::F_press_menu() { engine().load_scene("main"); }

void c_button_inGame::F_press_next() {
  // A pause asked for after the verdict must not carry into the next game.
  engine().set_time_scale(1);
  engine().load_scene(record::next_scene(engine().settings()));
}

GameObject* c_button_inGame::F_particle(const std::string& nm, Vec3 pos, float scl) {
  GameObject* fx = scene().instantiate("particle/" + nm);
  if (!fx) return nullptr;  // the registry has warned once
  fx->set_position(pos);
  // Multiplies the effect's own scale, so its built-in proportions are kept.
  fx->set_local_scale(fx->local_scale() * scl);
  return fx;
}

// Takes the sources in turn, so a new sound cuts off the one started longest ago and not the
// latest. The index is also taken modulo the list size, which keeps it in range for a shorter
// list.
void c_button_inGame::F_sound(const std::string& nm) {
  if (audios.empty()) return;
  AudioSource* src = audios[audio_n % audios.size()].get();
  if (src) {
    const std::string path = "wav/" + nm;
    src->stop();
    // An unknown name leaves the clip empty, and play() then does nothing; otherwise the source
    // would repeat its previous sound.
    src->clip = resources::has_clip(path) ? path : std::string();
    src->play();
  }
  audio_n = (audio_n + 1) % 3;
}

void c_button_inGame::F_result(std::array<int, 2> score) { F_declare(outcome_of(score)); }

void c_button_inGame::F_point(int p, Vec2 at) { pop_point(scene(), p, at); }

void c_button_inGame::F_declare(Outcome o) {
  Settings& st = engine().settings();
  g_nextgame->set_active(true);
  // Asked before append_outcome adds this game's result to the same settings, so the answer does
  // not take that entry into account.
  if (record::is_last_game(st)) {
    for (const char* name : {"b_nextgame0", "b_nextgame1"})
      if (GameObject* b = g_nextgame->find_descendant(name)) b->get<Button>()->set_caption(" RESULT ");
  }
  for (int p = 0; p < 2; ++p) {
    i_ends[p]->object().set_active(true);
    // E_start_exp leaves these texts switched off and nearly transparent, so both the object and
    // its colour are restored.
    t_exps[p]->object().set_active(true);
    t_exps[p]->color = {1, 1, 1, 1};
  }
  if (o == Outcome::draw) {
    for (int p = 0; p < 2; ++p) {
      t_exps[p]->text = ct->draw;
      // A draw gives both players the losing picture.
      i_ends[p]->picture = s_lose;
    }
    F_sound("draw01");
  } else {
    int w = winner_of(o);
    t_exps[w]->text = ct->victory;
    // 1 - w is the other player: 0 gives 1 and 1 gives 0.
    t_exps[1 - w]->text = ct->defeat;
    i_ends[w]->picture = s_win;
    i_ends[1 - w]->picture = s_lose;
    F_sound("wow");
  }
  celebrate(scene(), o);
  record::append_outcome(st, o);
}

// The lines are taken by value because the sequence runs on over many frames, when a caller's list
// may be gone.
Sequence c_button_inGame::E_start_exp(std::vector<std::string> st) {
  for (const std::string& line : st) {
    for (auto& t : t_exps) {
      t->text = line;
      t->color = {1, 1, 1, 1};
    }
    // Alpha runs 2.0, 1.9, ... 0.1: opaque for the first half, fading in the second.
    for (int step = 20; step > 0; --step) {
      float a = step * 0.1f;
      for (auto& t : t_exps) {
        t->color = t->color.with_alpha(a);
        // The wait sits inside the loop over players, so the second text fades one wait behind the
        // first.
        co_await seconds(kExpWait);
      }
    }
  }
  // An empty list of lines comes straight here, so play opens without any wait.
  for (auto& t : t_exps) t->object().set_active(false);
  phase = "play";
}

Sequence c_button_inGame::E_cam_shake(int p, int n) {
  for (int i = 0; i < n; ++i) {
    // Each step starts from the resting value and not from the current one, so the random offsets
    // do not add up; the last line restores it exactly.
    g_cams[p]->fov = fl_camfov + engine().random().range(-10, 20) * kShakeStep;
    co_await seconds(kShakeWait);
  }
  g_cams[p]->fov = fl_camfov;
}

// Splits at the first minus: "0-2" is player 0, choice 2. A leading minus leaves the player part
// empty and fails, and "0--1" parses as choice -1, which the range test rejects.
std::optional<PlayerChoice> parse_player_choice(std::string_view st, int choices) {
  auto minus = st.find('-');
  if (minus == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view t) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The number must fill its whole piece, so trailing characters fail, as does a value too large
    // for int.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return v;
  };
  auto p = number(st.substr(0, minus));
  auto c = number(st.substr(minus + 1));
  if (!p || !c || *p < 0 || *p > 1 || *c < 0 || *c >= choices) return std::nullopt;
  return PlayerChoice{*p, *c};
}

// The form without a separator: "13" is player 1, choice 3. It takes exactly two characters, so
// choices end at 9.
std::optional<PlayerChoice> parse_player_digits(std::string_view st, int choices) {
  if (st.size() != 2 || st[0] < '0' || st[0] > '1' || st[1] < '0' || st[1] > '9') return std::nullopt;
  const int c = st[1] - '0';
  if (c >= choices) return std::nullopt;
  return PlayerChoice{st[0] - '0', c};
}

// Returns true once the object is on the target. The last move lands exactly there instead of
// overshooting: from 10 away with step 2.5, three calls move and the fourth arrives. For a step of
// zero or more, the early return also keeps a zero length out of the division.
bool step_towards(GameObject& o, Vec3 target, float step) {
  const Vec3 d = target - o.position();
  const float len = length(d);
  if (len <= step) {
    o.set_position(target);
    return true;
  }
  o.set_position(o.position() + d * (step / len));
  return false;
}

void set_animation_on(GameObject& o, bool on) {
  if (auto* a = o.get<Animator>()) a->enabled = on;
}

void restart_timer(GameObject& timer, bool on) {
  timer.set_local_scale({1, 1, 1});
  // Switched off first so that the next line is a real activation even if the timer was already
  // active. With `on` false the timer still shows, but its Animator is disabled.
  timer.set_active(false);
  timer.set_active(true);
  set_animation_on(timer, on);
}

// Enlarges the caption at once; settle_score_pulse brings it back down over later frames.
void pulse_score(Text& caption, int score, float scale) {
  caption.text = std::to_string(score);
  caption.object().set_local_scale({scale, scale, scale});
}

void pop_mark(Image& mark, const std::string& picture) {
  GameObject& m = mark.object();
  // Off and on again, as in restart_timer, so a mark that is already showing is activated afresh.
  m.set_active(false);
  m.set_active(true);
  mark.picture = picture;
  set_animation_on(m, true);
}

// True when both players are open, or one is open and the other is out. Two players who are out
// give false, as does one open beside any other phase.
bool answer_open(const std::array<std::string, 2>& phase, const std::string& open, const std::string& out) {
  const bool a = phase[0] == open, b = phase[1] == open;
  return (a && b) || (a && phase[1] == out) || (b && phase[0] == out);
}

void settle_score_pulse(const std::array<Ref<Text>, 2>& captions, float rate, float dt) {
  for (const auto& t : captions) {
    if (!t) continue;
    GameObject& o = t->object();
    // Takes rate * dt off each axis: rate 2 and dt 0.1 bring 1.5 down to 1.3. Testing x alone is
    // enough for captions set by pulse_score, which scales all axes alike, and captions at rest
    // are left alone.
    if (o.local_scale().x > 1) o.set_local_scale(o.local_scale() - Vec3::one() * (rate * dt));
  }
}

}  // namespace dt
