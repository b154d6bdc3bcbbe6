// Game 24, jewel card shuffle: the rules of c_24 and its scene.
#include "games/arcade/jewel_cards.h"

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/arcade_kit.h"
#include "games/arcade/answer_window.h"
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
  // The order here matters: the two tables are joined first, then the cards' home places are
  // noted, and F_reset comes last because it sends the cards to those places.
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
      // Moves the first marker onto the third and leaves it there, so typing "w" again finds it
      // already in place and nothing moves.
      start_sequence(*this, IE_move(t0, t1));
    }
  }
  settle_score_pulse(te_score, fl_score_scale_value, engine().delta_time());
}

// Puts the cards back on their home places, face down, with presses shut. A shuffle moves the card
// objects and never reorders t_cards, so an index means the same card throughout a stage.
void c_24::F_reset() {
  for (int p = 0; p < 2; ++p) {
    restart_timer(*t_times[p], false);
    im_ox[p]->object().set_active(false);
    for (int n = 0; n < 3; ++n) t_cards[p][n]->object().set_position(v_cards_pos[p][n]);
  }
  phase = {"ready", "ready"};
  F_reset_card(1);
}

// Gives all six cards the same picture: 1 is the back, 0 a face without the jewel. Picture 2, the
// jewel, is set on single cards afterwards.
void c_24::F_reset_card(int sp) {
  for (auto& cards : t_cards)
    for (auto& c : cards) c->picture = s_images[sp];
}

void c_24::F_press_button(const std::string& st) {
  auto press = parse_player_digits(st, 3);
  if (!press || phase[press->player] != "touchable") return;
  const int p = press->player, n = press->choice;
  if (n == correct) {
    // The first right press settles the stage for both: the other player is marked "wrong" at once
    // and can no longer press. A wrong press, below, puts out its own player and leaves the other
    // one searching.
    phase[p] = "correct";
    phase[1 - p] = "wrong";
    t_cards[p][n]->picture = s_images[2];
    return;
  }
  cbg->F_sound("error");
  phase[p] = "wrong";
  pop_mark(*im_ox[p], sp_ox[0]);
  t_cards[p][n]->picture = s_images[0];
}

// The target is read afresh each frame, so a moving t1 would be followed. The loop ends as well if
// either object is gone.
Sequence c_24::IE_move(ObjectRef t0, ObjectRef t1) {
  while (t0 && t1 && !at(*t0, t1->position())) {
    step_towards(*t0, t1->position(), fl_v * engine().delta_time());
    co_await next_frame();
  }
}

// Runs the whole game. Each stage shows the jewel, turns the cards over, shuffles both tables
// alike, and then hands the answer time to AnswerWindow, which shares phase and the scores with
// this class.
Sequence c_24::IE_play() {
  while (!cbg->bo_start) co_await next_frame();
  std::vector<std::string> st = {"Find the jewels", "in the shuffled cards!", "START !"};
  if (is_korean(engine())) st = {"카드를 섞는다", "보석카드를 찾아라!", "시작 !"};
  start_sequence(*cbg, cbg->E_start_exp(st));
  while (cbg->phase != "play") co_await next_frame();

  Random& rnd = engine().random();
  // Built from addresses of this object's own fields, so a phase changed by F_press_button is what
  // the window sees.
  AnswerWindow window{cbg.get(), &phase, &t_times, &im_ox, &sp_ox, &te_score, &in_score};
  for (int stage = 0; stage < int(in_stages.size()); ++stage) {
    F_reset();
    // One draw serves both tables, so the players search for the same card. It holds through the
    // shuffle because it names the card, not its place.
    correct = rnd.range(0, 3);
    F_reset_card(0);
    for (auto& cards : t_cards) cards[correct]->picture = s_images[2];
    co_await real_seconds(kShowSeconds);
    F_reset_card(1);

    for (int k = 0; k < in_stages[stage]; ++k) {
      // Equal at first so that the loop runs at least once; it draws again until the two differ,
      // as swapping a card with itself would show nothing.
      int a = 0, b = 0;
      while (a == b) {
        a = rnd.range(0, 3);
        b = rnd.range(0, 3);
      }
      // Both ends are noted before anything moves. During the swap the cards leave these places,
      // so reading the partner's position later would make them meet halfway.
      std::array<Vec3, 2> from, to;
      for (int p = 0; p < 2; ++p) {
        from[p] = t_cards[p][a]->object().position();
        to[p] = t_cards[p][b]->object().position();
      }
      cbg->F_sound("card");
      // Both tables swap the same pair over the same distance, so all four cards arrive in the
      // same frame and either table may end the loop.
      while (!at(t_cards[0][a]->object(), to[0]) && !at(t_cards[1][a]->object(), to[1])) {
        const float step = fl_v * engine().delta_time();
        for (int p = 0; p < 2; ++p) {
          step_towards(t_cards[p][a]->object(), to[p], step);
          step_towards(t_cards[p][b]->object(), from[p], step);
        }
        co_await next_frame();
      }
    }

    // Opened after the last swap, so presses made while the cards are moving are ignored.
    phase = {"touchable", "touchable"};
    co_await window.E_run();
    // Taken before F_close is called, so it records how the players themselves left the window. A
    // right press leaves one phase at "correct", and then the cards are not all turned up.
    const bool both_out = phase[0] == "wrong" && phase[1] == "wrong";
    const int wait_for = window.F_close();
    if (both_out) {
      // Every card face up, the jewel where it went.
      F_reset_card(0);
      for (auto& cards : t_cards) cards[correct]->picture = s_images[2];
    }
    co_await window.E_wait_mark(wait_for);
    // Later stages shuffle faster. F_reset leaves fl_v alone, so the gain adds up: after three
    // stages it is 1200 above the start.
    fl_v += 400;
  }
  cbg->phase = "end";
  cbg->F_result(in_score);
}

// ---- the scene ---------------------------------------------------------------------

namespace {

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
    // The spots get their own loop ahead of the cards, so they lie underneath. At 170 by 220 they
    // show a rim of 10 around a resting card and stay put while the cards move.
    for (int n = 0; n < 3; ++n) {
      add_image(s, {.name = "spot" + ps + std::to_string(n), .parent = panel, .pos = kPlaces[n],
                    .size = kCardSize + Vec2{20, 20}, .picture = "texture/24_spot", .color = kPlayerColour[p],
                    .raycast_target = false});
    }
    for (int n = 0; n < 3; ++n) {
      // Player then card, so "12" is player 1's card 2. The number travels with the button, so
      // after a shuffle a press still names the right card for the test against correct.
      const std::string arg = ps + std::to_string(n);
      GameObject& card = add_button(s, {.name = "b_card" + arg, .parent = panel, .pos = kPlaces[n], .size = kCardSize,
                                        .picture = "texture/card_back",
                                        .on_press = calls(ref, &c_24::F_press_button, arg)});
      cards[n] = card.get<Image>();
    }
    game.t_times[p] = &add_arcade_timer(s, panel, "t_time" + ps, kAnswerSeconds);
    game.te_score[p] = add_arcade_score(s, panel, p, "t_score" + ps).get<Text>();
    game.im_ox[p] = add_arcade_mark(s, panel, "i_ox" + ps, {600, 450}, 110, kMarkSeconds).get<Image>();
    // Next buttons low on the table, between the two lower cards' places and clear of them.
    place_next_button(s, p, {360, 64}, {300, 80});
  }
  // The places the "w" test key moves between: the lower table's first and last card.
  GameObject& canvas = s.create("Canvas");
  // These names form the path that update looks up, "Canvas/0/buttons/0" and "Canvas/0/buttons/2";
  // rename one and the test key does nothing.
  GameObject& zero = s.create("0", &canvas);
  GameObject& buttons = s.create("buttons", &zero);
  for (int n = 0; n < 3; ++n) s.create(std::to_string(n), &buttons).set_position({kPlaces[n].x, kPlaces[n].y, 0});
}

}  // namespace

DT_REGISTER(resources::register_scene("24", build_scene_24));

}  // namespace dt
