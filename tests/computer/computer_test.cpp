// The computer players: every game's hard computer beats an idle seat from either half and
// touches only its own half; seeded play replays exactly; the menu's seat buttons and the
// demo keep the record and hearts untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/world.h"
#include "frame/computer_play.h"
#include "games/classic/card_record.h"
#include "games/classic/distance_guess.h"
#include "games/classic/page_flipping.h"
#include "shell/game_catalog.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

std::vector<std::string> games_with_policies() {
  std::vector<std::string> out;
  for (int k = 0; k < kGameCount; ++k)
    if (Engine::scene_exists(std::to_string(k)) && has_policy(std::to_string(k))) out.push_back(std::to_string(k));
  return out;
}

// Every touch of a computer lies on its own half.
void expect_own_half(const MatchResult& r, const std::string& what) {
  for (const ComputerTouch& t : r.touches) {
    bool lower = t.touch.pos.y < 640;
    ASSERT_EQ(lower, t.player == 0) << what << ": player " << t.player << " touched (" << t.touch.pos.x << ", "
                                    << t.touch.pos.y << ") in frame " << t.frame;
  }
}

TEST(Computer, HardBeatsAnIdleOpponentInEveryGameFromEitherHalf) {
  std::vector<std::string> games = games_with_policies();
  ASSERT_FALSE(games.empty());
  for (const std::string& game : games) {
    for (int seat = 0; seat < 2; ++seat) {
      Engine e(EngineOptions{.seed = 7, .strict = true});
      MatchResult r = play_match(e, game, seat == 0 ? Seat::hard : Seat::person, seat == 1 ? Seat::hard : Seat::person);
      std::string what = "game " + game + ", hard computer below/above: " + std::to_string(seat);
      ASSERT_TRUE(r.outcome.has_value()) << what << ": no verdict";
      EXPECT_EQ(*r.outcome, seat == 0 ? Outcome::lower : Outcome::upper) << what;
      EXPECT_FALSE(r.touches.empty()) << what;
      expect_own_half(r, what);
    }
  }
}

}  // namespace
}  // namespace dt

namespace dt {
namespace {

// The computer's first two turns in card matching, as screen points.
std::vector<Vec2> first_turns(bool shuffle_hidden_faces) {
  Engine e(EngineOptions{.seed = 11, .strict = true});
  Settings& st = e.settings();
  set_seat(st, 0, Seat::hard);
  st.set_int("gamecount", 1);
  st.set_text("score", "");
  e.load_scene_now("3");
  std::vector<Vec2> downs;
  bool shuffled = false;
  for (int f = 0; f < 2000 && downs.size() < 2; ++f) {
    e.step_frame({});
    Scene& s = *e.scene();
    if (shuffle_hidden_faces && !shuffled && s.find("0,0")) {
      // Deal the face-down pictures afresh, twins alike, behind the computer's back.
      std::vector<std::string> pictures;
      for (int i = 0; i < 20; ++i) pictures.push_back(s.find("0," + std::to_string(i))->find_child("body/face")->get<MeshRenderer>()->material().picture);
      std::rotate(pictures.begin(), pictures.begin() + 7, pictures.end());
      for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 20; ++i) {
          GameObject* card = s.find(std::to_string(p) + "," + std::to_string(i));
          card->find_child("body/face")->get<MeshRenderer>()->material().picture = pictures[size_t(i)];
          card->get<c_3_card>()->n = (i + 7) % 20 % 10;
        }
      shuffled = true;
    }
    if (ComputerDesk* d = computer_desk(s)) {
      for (const ComputerTouch& t : d->log)
        if (t.touch.phase == TouchPhase::began) downs.push_back(t.touch.pos);
      d->log.clear();
    }
  }
  return downs;
}

TEST(Computer, CardMatchingNeverReadsAFaceDownCard) {
  // The same seed with the hidden pictures dealt differently: a computer that only knows
  // what it has seen turned up makes the very same first turn.
  std::vector<Vec2> plain = first_turns(false), shuffled = first_turns(true);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(shuffled.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(plain[i] == shuffled[i]) << "turn " << i;
}

TEST(Computer, PageFlippingOnTheMousePathSharesThePointerOnlyBetweenComputers) {
  // The game follows only the mouse there. Two computers take turns with it: each turns
  // pages, and never are both fingers down at once.
  {
    Engine e(EngineOptions{.seed = 4, .touch_path = false, .strict = true});
    MatchResult r = play_match(e, "15", Seat::hard, Seat::easy);
    ASSERT_TRUE(r.outcome.has_value());
    EXPECT_EQ(*r.outcome, Outcome::lower);
    auto* game = e.scene()->find("Main Camera")->get<c_15>();
    EXPECT_GT(game->in_scores[1], 0) << "the easy computer had its turns too";
    std::array<bool, 2> down{false, false};
    for (const ComputerTouch& t : r.touches) {
      if (t.touch.phase == TouchPhase::began) {
        ASSERT_FALSE(down[size_t(1 - t.player)]) << "both on the one pointer in frame " << t.frame;
        down[size_t(t.player)] = true;
      }
      if (t.touch.phase == TouchPhase::ended) down[size_t(t.player)] = false;
    }
  }
  // Beside a person the mouse is the person's: the computer does not touch it.
  {
    test::DriverFixture d(EngineOptions{.seed = 4, .touch_path = false});
    set_seat(d.settings(), 1, Seat::hard);
    d.settings().set_int("gamecount", 1);
    d.load("15");
    d.step(400);
    auto mouse = [&](bool down, bool up, Vec2 pt) {
      FrameInput in;
      in.mouse_down[0] = down;
      in.mouse_up[0] = up;
      in.mouse_held[0] = !up;
      in.mouse_pos = pt;
      d.step(1, in);
    };
    mouse(true, false, {650, 300});
    for (float x = 600; x > 150; x -= 50) mouse(false, false, {x, 300});
    mouse(false, true, {150, 300});
    EXPECT_EQ(d.text_of("t_score0"), "1") << "the person's drag turned a page";
    ComputerDesk* desk = computer_desk(d.scene());
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(desk->log.empty());
  }
}

TEST(Computer, DistanceGuessStopsBeforeTheTimeRunsOutWhenTheCarIsTooSlow) {
  // A far goal and a crawling car: the goal is out of reach, and a computer that waits
  // for it never stops. One that stops as the bar runs out is nearer than a seat that
  // never stopped.
  for (int seat = 0; seat < 2; ++seat) {
    test::DriverFixture d(EngineOptions{.seed = 3});
    set_seat(d.settings(), seat, Seat::hard);
    d.settings().set_int("gamecount", 1);
    d.load("9");
    auto* game = d.get<c_9>("Main Camera");
    while (game->bo_exp) d.step();
    game->fl_rule = 1690;
    for (auto& goal : game->t_dis_rules) goal->text = "1690";
    for (int f = 0; f < 5000 && d.settings().get_text("score").empty(); ++f) {
      game->fl_rot_speed = 0.4f;
      d.step();
    }
    EXPECT_GE(game->fl_stops[size_t(seat)], 0) << "seat " << seat;
    EXPECT_EQ(d.settings().get_text("score"), seat == 0 ? "0" : "1");
  }
}

TEST(Computer, ASeededMatchReplaysExactly) {
  auto run = [] {
    Engine e(EngineOptions{.seed = 5});
    return play_match(e, "1", Seat::hard, Seat::easy);
  };
  MatchResult a = run(), b = run();
  ASSERT_EQ(a.touches.size(), b.touches.size());
  EXPECT_EQ(a.frames, b.frames);
  for (size_t i = 0; i < a.touches.size(); ++i)
    ASSERT_TRUE(a.touches[i].frame == b.touches[i].frame && a.touches[i].touch.pos == b.touches[i].touch.pos) << i;
}

TEST(Computer, APersonOnTheOtherHalfIsNeverBlocked) {
  // The computer plays the lower half while a person presses their own button above.
  test::DriverFixture d;
  set_seat(d.settings(), 0, Seat::hard);
  d.settings().set_int("gamecount", 1);
  d.load("0");
  d.step(240);
  for (int i = 0; i < 30; ++i) d.press("b_hit1");
  EXPECT_EQ(d.get<Button>("b_hit1") != nullptr, true);
  ComputerDesk* desk = computer_desk(d.scene());
  ASSERT_NE(desk, nullptr);
  EXPECT_FALSE(desk->log.empty());
  // Thirty presses push the upper lead out once (it falls on the 19th).
  EXPECT_EQ(d.text_of("t_score1"), "1");
}

TEST(Computer, SeatButtonsCycleAndEveryLanguageNamesThem) {
  test::DriverFixture d;
  d.settings().set_text("start", "ok");
  d.settings().set_text("lang", "eng");
  d.load("main");
  d.step(2);
  const char* expected[] = {"easy", "hard", "off", "easy"};
  for (const char* want : expected) {
    d.press("b_cpu1");
    EXPECT_EQ(d.settings().get_text("cpu1"), want);
  }
  EXPECT_EQ(d.text_of("b_cpu1/text"), "Computer: easy");
  EXPECT_EQ(d.settings().kind("cpu0"), Settings::Kind::absent);
  d.settings().set_text("lang", "Korean");
  d.load("main");
  d.step(2);
  EXPECT_EQ(d.text_of("b_cpu1/text"), "컴퓨터: 쉬움");
  EXPECT_EQ(d.text_of("b_cpu0/text"), "사람");
}

TEST(Computer, TheDemoStartsWhenTheMenuIsIdleAndLeavesNoTrace) {
  for (bool touch_ends_it : {true, false}) {
    test::DriverFixture d;
    d.settings().set_text("start", "ok");
    d.settings().set_text("lang", "eng");
    d.settings().set_int("heart", 3);
    d.settings().set_text("score", "01");
    d.settings().set_int("currentgame", 2);
    d.load("main");
    d.step(demo::kIdleFrames + 2);
    ASSERT_NE(d.scene().name(), "main");
    EXPECT_TRUE(d.settings().in_scratch());
    EXPECT_EQ(d.text_of("t_demo0"), "demo");
    EXPECT_EQ(d.text_of("t_demo1"), "demo");
    if (touch_ends_it) {
      d.step(400);
      d.tap({360, 300});
    } else {
      // Left alone, it plays to the verdict and goes back to the menu.
      for (int f = 0; f < 40000 && d.scene().name() != "main"; ++f) d.step();
    }
    EXPECT_EQ(d.scene().name(), "main");
    EXPECT_FALSE(d.settings().in_scratch());
    EXPECT_EQ(d.settings().get_int("heart"), 3);
    EXPECT_EQ(d.settings().get_text("score"), "01");
    EXPECT_EQ(d.settings().get_int("currentgame"), 2);
    EXPECT_EQ(d.settings().kind("cpu0"), Settings::Kind::absent);
    EXPECT_EQ(d.settings().kind("demo"), Settings::Kind::absent);
  }
}

TEST(Computer, ASeededDemoReplaysExactly) {
  auto run = [] {
    test::DriverFixture d(EngineOptions{.seed = 9});
    d.settings().set_text("start", "ok");
    d.settings().set_text("lang", "eng");
    d.load("main");
    d.step(demo::kIdleFrames + 600);
    std::vector<ComputerTouch> log = computer_desk(d.scene())->log;
    return std::pair{d.scene().name(), log};
  };
  auto [scene_a, log_a] = run();
  auto [scene_b, log_b] = run();
  EXPECT_EQ(scene_a, scene_b);
  ASSERT_FALSE(log_a.empty());
  ASSERT_EQ(log_a.size(), log_b.size());
  for (size_t i = 0; i < log_a.size(); ++i)
    ASSERT_TRUE(log_a[i].frame == log_b[i].frame && log_a[i].touch.pos == log_b[i].touch.pos) << i;
}

TEST(Computer, AShortSoakKeepsEveryInvariant) {
  std::ostringstream out, err;
  EXPECT_EQ(run_soak({.seed = 2, .sequences = 2}, out, err), 0) << err.str();
  std::ostringstream out2, err2;
  run_soak({.seed = 2, .sequences = 2}, out2, err2);
  EXPECT_EQ(out.str(), out2.str());  // the same seed plays the same frames
  // On the mouse path too (there two games read the mouse, which the computers share).
  std::ostringstream mouse_out, mouse_err;
  EXPECT_EQ(run_soak({.seed = 5, .sequences = 3, .touch_path = false}, mouse_out, mouse_err), 0) << mouse_err.str();
}

}  // namespace
}  // namespace dt
