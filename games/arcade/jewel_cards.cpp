// Game 24, jewel card shuffle: the rules of c_24 and its scene.
#include "games/arcade/jewel_cards.h"

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/arcade_kit.h"
#include "shell/c_text.h"

namespace dt {

namespace {
constexpr float kAnswerSeconds = 5;   // the time bar's run
constexpr float kMarkSeconds = 1.2f;  // the mark pops in, then stays a moment
constexpr float kShowSeconds = 2;     // faces up, in real time
// The three places on each table: a triangle with sides of 300, so no swap passes over
// the third card and every swap is the same distance.
const Vec2 kPlaces[3] = {{210, 210}, {510, 210}, {360, 470}};
const Vec2 kCardSize{150, 200};

bool at(const GameObject& o, Vec3 p) { return distance(o.position(), p) < 1e-4f; }
}  // namespace

void c_24::start() {
  cbg = require<c_button_inGame>(scene(), "p_menu");
  t_cards = {t_cards0, t_cards1};
  for (int p = 0; p < 2; ++p)
    for (int n = 0; n < 3; ++n) v_cards_pos[p][n] = t_cards[p][n]->object().position();
  F_reset();
  start_sequence(*this, IE_play());
}

void c_24::update() {
  const std::string& typed = engine().input().typed();
  if (typed == "q") {
    engine().log().info(std::to_string(engine().random().range(0, 3)));
  } else if (typed == "w") {
    GameObject* t0 = scene().find("Canvas/0/buttons/0");
    GameObject* t1 = scene().find("Canvas/0/buttons/2");
    if (t0 && t1) {
      engine().log().info(t1->name);
      start_sequence(*this, IE_move(t0, t1));
    }
  }
  settle_score_pulse(te_score, fl_score_scale_value, engine().delta_time());
}

void c_24::set_timer(int p, bool on) { set_animation_on(*t_times[p], on); }

void c_24::show_mark(int p, int picture) { pop_mark(*im_ox[p], sp_ox[picture]); }

void c_24::F_reset() {
  for (int p = 0; p < 2; ++p) {
    t_times[p]->set_local_scale({1, 1, 1});
    t_times[p]->set_active(false);
    t_times[p]->set_active(true);
    set_timer(p, false);
    im_ox[p]->object().set_active(false);
    for (int n = 0; n < 3; ++n) t_cards[p][n]->object().set_position(v_cards_pos[p][n]);
  }
  phase = {"ready", "ready"};
  F_reset_card(1);
}

void c_24::F_reset_card(int sp) {
  for (auto& cards : t_cards)
    for (auto& c : cards) c->picture = s_images[sp];
}

void c_24::F_press_button(const std::string& st) {
  auto press = parse_player_digits(st, 3);
  if (!press || phase[press->player] != "touchable") return;
  const int p = press->player, n = press->choice;
  if (n == correct) {
    phase[p] = "correct";
    phase[1 - p] = "wrong";
    t_cards[p][n]->picture = s_images[2];
    return;
  }
  cbg->F_sound("error");
  phase[p] = "wrong";
  show_mark(p, 0);
  t_cards[p][n]->picture = s_images[0];
}

Sequence c_24::IE_move(ObjectRef t0, ObjectRef t1) {
  while (t0 && t1 && !at(*t0, t1->position())) {
    step_towards(*t0, t1->position(), fl_v * engine().delta_time());
    co_await next_frame();
  }
}

Sequence c_24::IE_play() {
  while (!cbg->bo_start) co_await next_frame();
  std::vector<std::string> st = {"Find the jewels", "in the shuffled cards!", "START !"};
  if (is_korean(engine())) st = {"카드를 섞는다", "보석카드를 찾아라!", "시작 !"};
  start_sequence(*cbg, cbg->E_start_exp(st));
  while (cbg->phase != "play") co_await next_frame();

  Random& rnd = engine().random();
  for (int stage = 0; stage < int(in_stages.size()); ++stage) {
    F_reset();
    correct = rnd.range(0, 3);
    F_reset_card(0);
    for (auto& cards : t_cards) cards[correct]->picture = s_images[2];
    co_await real_seconds(kShowSeconds);
    F_reset_card(1);

    for (int k = 0; k < in_stages[stage]; ++k) {
      int a = 0, b = 0;
      while (a == b) {
        a = rnd.range(0, 3);
        b = rnd.range(0, 3);
      }
      std::array<Vec3, 2> from, to;
      for (int p = 0; p < 2; ++p) {
        from[p] = t_cards[p][a]->object().position();
        to[p] = t_cards[p][b]->object().position();
      }
      cbg->F_sound("card");
      while (!at(t_cards[0][a]->object(), to[0]) && !at(t_cards[1][a]->object(), to[1])) {
        const float step = fl_v * engine().delta_time();
        for (int p = 0; p < 2; ++p) {
          step_towards(t_cards[p][a]->object(), to[p], step);
          step_towards(t_cards[p][b]->object(), from[p], step);
        }
        co_await next_frame();
      }
    }

    for (int p = 0; p < 2; ++p) {
      phase[p] = "touchable";
      t_times[p]->set_local_scale({1, 1, 1});
      t_times[p]->set_active(false);
      t_times[p]->set_active(true);
      set_timer(p, true);
    }
    while (answer_open(phase, "touchable", "wrong")) {
      if (t_times[0]->get<Animator>()->normalized_time() >= 1) phase = {"wrong", "wrong"};
      co_await next_frame();
    }
    for (int p = 0; p < 2; ++p) set_timer(p, false);

    int wait_for = 0;
    if (phase[0] == "wrong" && phase[1] == "wrong") {
      cbg->F_sound("error");
      F_reset_card(0);
      for (int p = 0; p < 2; ++p) {
        show_mark(p, 0);
        t_cards[p][correct]->picture = s_images[2];
      }
    } else {
      const int w = phase[1] == "correct" ? 1 : 0;
      cbg->F_sound("correct02");
      show_mark(w, 1);
      in_score[w] += 1;
      te_score[w]->text = std::to_string(in_score[w]);
      te_score[w]->object().set_local_scale({5, 5, 5});
      cbg->F_point(w);
      wait_for = w;
    }
    while (im_ox[wait_for]->object().get<Animator>()->normalized_time() < 1) co_await next_frame();
    fl_v += 400;
  }
  cbg->phase = "end";
  cbg->F_result(in_score);
}

// ---- the scene ---------------------------------------------------------------------

namespace {

AnimationClip timer_clip() {
  AnimationClip clip;
  clip.name = "t_time";
  clip.length = kAnswerSeconds;
  clip.curve(AnimProperty::scale_x, {{0, 1}, {kAnswerSeconds, 0}});
  return clip;
}

AnimationClip mark_clip() {
  AnimationClip clip;
  clip.name = "pop";
  clip.length = kMarkSeconds;
  for (AnimProperty axis : {AnimProperty::scale_x, AnimProperty::scale_y})
    clip.curve(axis, {{0, 0.2f}, {0.15f, 1.25f}, {0.3f, 1}, {kMarkSeconds, 1}});
  return clip;
}

void build_scene_24(Scene& s) {
  ArcadeKit kit = build_arcade_kit(s, {.background = {0.1f, 0.36f, 0.24f, 1}});
  GameObject& host = s.create("game24");
  auto& game = host.add<c_24>();
  Ref<c_24> ref(&game);
  for (int p = 0; p < 2; ++p) {
    GameObject* panel = kit.panels[p];
    const std::string ps = std::to_string(p);
    add_image(s, {.name = "felt" + ps, .parent = panel, .pos = {360, 320}, .size = {720, 640},
                  .picture = "texture/24_felt", .raycast_target = false});
    auto& cards = p == 0 ? game.t_cards0 : game.t_cards1;
    for (int n = 0; n < 3; ++n) {
      add_image(s, {.name = "spot" + ps + std::to_string(n), .parent = panel, .pos = kPlaces[n],
                    .size = kCardSize + Vec2{20, 20}, .picture = "texture/24_spot", .color = kPlayerColour[p],
                    .raycast_target = false});
    }
    for (int n = 0; n < 3; ++n) {
      const std::string arg = ps + std::to_string(n);
      GameObject& card = add_button(s, {.name = "b_card" + arg, .parent = panel, .pos = kPlaces[n], .size = kCardSize,
                                        .picture = "texture/card_back",
                                        .on_press = [ref, arg] { if (ref) ref->F_press_button(arg); }});
      cards[n] = card.get<Image>();
    }
    GameObject& bar = add_arcade_time_bar(s, panel, "t_time" + ps);
    auto& timer = bar.add<Animator>();
    timer.states.push_back({.name = "t_time", .clip = timer_clip()});
    timer.enabled = false;
    game.t_times[p] = &bar;
    game.te_score[p] = add_arcade_score(s, panel, p, "t_score" + ps).get<Text>();
    GameObject& mark = add_image(s, {.name = "i_ox" + ps, .parent = panel, .pos = {600, 450}, .size = {110, 110},
                                     .picture = "texture/o", .raycast_target = false});
    auto& pop = mark.add<Animator>();
    pop.states.push_back({.name = "pop", .clip = mark_clip()});
    pop.enabled = false;
    game.im_ox[p] = mark.get<Image>();
    // Next buttons low on the table, between the two lower cards' places and clear of them.
    GameObject* next = s.find("b_nextgame" + ps);
    next->set_local_position({360, 64, 0});
    next->get<Button>()->size = next->get<Image>()->size = {300, 80};
  }
  // The places the "w" test key moves between: the lower table's first and last card.
  GameObject& canvas = s.create("Canvas");
  GameObject& zero = s.create("0", &canvas);
  GameObject& buttons = s.create("buttons", &zero);
  for (int n = 0; n < 3; ++n) s.create(std::to_string(n), &buttons).set_position({kPlaces[n].x, kPlaces[n].y, 0});
}

}  // namespace

DT_REGISTER(resources::register_scene("24", build_scene_24));

}  // namespace dt
