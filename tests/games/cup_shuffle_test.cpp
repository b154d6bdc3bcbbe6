// Cup shuffle played through the engine: the shuffle runs by itself, the players pick
// with their buttons as they would.
#include "games/classic/cup_shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;    // first frame of play (the cups come down)
constexpr int kFirstSwap = 234;     // after 30 still frames

struct CupRun {
  explicit CupRun(uint32_t seed = 5489u) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("6");
  }
  c_6& game() { return *d.get<c_6>("Main Camera"); }
  // Steps until the pick begins; the number of frames stepped.
  int run_to_pick() {
    int n = 0;
    while (!game().bo_choice && n < 5000) {
      d.step();
      ++n;
    }
    EXPECT_TRUE(game().bo_choice);
    return n;
  }
  void pick(int p, int slot) { d.press("b_" + std::to_string(p) + std::to_string(slot)); }
  void run_to_end() {
    for (int n = 0; !game().bo_end && n < 400; ++n) d.step();
    ASSERT_TRUE(game().bo_end);
  }
  // The cup that carries the ball.
  GameObject* ball_cup() { return game().g_ball->parent(); }
  // Puts the swap just begun on pivot a, turning from `angle` in sense `sense`.
  void turn_pivot(int a, float angle, float sense) {
    c_6& g = game();
    for (auto& cup : g.g_rot_cups) cup->set_parent(nullptr, true);
    constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    g.g_rot_point = g.g_points[a];
    g.g_rot_point->set_euler({0, angle, 0});
    for (int k = 0; k < 2; ++k) {
      g.g_rot_cups[k] = g.g_cups[kPairs[a][k]];
      g.g_rot_cups[k]->set_parent(g.g_rot_point.get(), true);
    }
    g.fl_rot_start = angle;
    g.fl_rot_direct = sense;
  }
  void expect_slots_filled() {
    std::set<GameObject*> cups;
    for (int i = 0; i < 3; ++i) {
      GameObject* cup = game().g_cups[i].get();
      ASSERT_NE(cup, nullptr) << "slot " << i;
      cups.insert(cup);
      EXPECT_EQ(cup->position(), (Vec3{-300.0f + 300 * i, 0, 0})) << "slot " << i;
    }
    EXPECT_EQ(cups.size(), 3u);
  }
  test::DriverFixture d;
};

TEST(CupShuffle, TheBallIsShownAloneThenTheCupsComeDownOverIt) {
  CupRun r;
  r.d.step(10);
  c_6& g = r.game();
  GameObject& start_cup = *g.g_cups[g.in_ball_pos];
  EXPECT_TRUE(r.d.shown("g_ball"));
  EXPECT_TRUE(r.d.shown("p_circle"));
  EXPECT_EQ(g.g_ball->position(), start_cup.position());
  EXPECT_EQ(g.p_circle->position(), start_cup.position());
  for (const char* name : {"g_cup0", "g_cup1", "g_cup2", "b_00", "b_12"}) EXPECT_FALSE(r.d.shown(name)) << name;
  EXPECT_FALSE(r.d.shown("t_score0"));
  EXPECT_FALSE(r.d.shown("t_scorefx1"));

  r.d.step(kPlayBegins - 1 - 10);
  EXPECT_FALSE(r.d.shown("g_cup0"));
  r.d.step();
  EXPECT_TRUE(r.d.shown("g_cup0") && r.d.shown("g_cup1") && r.d.shown("g_cup2"));
  EXPECT_EQ(r.ball_cup(), &start_cup);
  EXPECT_EQ(r.d.text_of("t_b_01"), "▲");
  // Still until the first swap begins; the bar does not move before the pick.
  r.d.step(kFirstSwap - 1 - kPlayBegins);
  EXPECT_EQ(g.in_ready, 0);
  EXPECT_FALSE(g.bo_cupmove);
  r.d.step();
  EXPECT_TRUE(g.bo_cupmove);
  EXPECT_EQ(g.fl_rot_speed, 1);
  EXPECT_EQ(g.fl_x, 1);
}

TEST(CupShuffle, FortyOneSwapsGatheringSpeedThenThePick) {
  for (uint32_t seed : {5489u, 7u, 2024u}) {
    SCOPED_TRACE(seed);
    CupRun r(seed);
    r.d.step(kFirstSwap);
    c_6& g = r.game();
    int swaps_seen = 0;
    while (!g.bo_choice) {
      int before = g.in_n;
      r.d.step();
      float angle = g.g_rot_point->euler().y;
      EXPECT_GE(angle, 0);
      EXPECT_LT(angle, 360);
      if (g.in_n == before) continue;
      ++swaps_seen;
      EXPECT_EQ(g.fl_rot_speed, std::min(swaps_seen, 15)) << "swap " << swaps_seen;
      r.expect_slots_filled();
      EXPECT_EQ(r.ball_cup(), g.g_cups[c_6::f_pos_index(*g.g_ball)].get());
    }
    EXPECT_EQ(swaps_seen, 41);
    EXPECT_EQ(g.in_pos_ball, c_6::f_pos_index(*r.ball_cup()));
    // Each player's buttons line up with the cups on the screen.
    for (int p = 0; p < 2; ++p)
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(r.d.centre_of("b_" + std::to_string(p) + std::to_string(i)).x, r.d.screen_of(*g.g_cups[i]).x, 2);
    // No swap after the last; the bar runs out in the 251st frame of the pick.
    r.d.step(250);
    EXPECT_FALSE(g.bo_end);
    EXPECT_EQ(g.in_n, 41);
    EXPECT_NEAR(g.fl_x, 0, 0.004f);
    r.d.step();
    EXPECT_TRUE(g.bo_end);
  }
}

TEST(CupShuffle, ASwapFromZeroTurningBackEndsAfterOneStepAndCounts) {
  CupRun r;
  r.d.step(kFirstSwap);
  c_6& g = r.game();
  auto before = g.g_cups;
  r.turn_pivot(1, 0, -1);
  r.d.step();  // the one step: 0 -> 359, read back below 360
  EXPECT_EQ(g.in_n, 0);
  r.d.step();
  EXPECT_EQ(g.in_n, 1);
  EXPECT_FALSE(g.bo_cupmove);
  EXPECT_EQ(g.g_cups, before);
  r.expect_slots_filled();
}

TEST(CupShuffle, ATurnCutShortWithTwoCupsInOneBandStillFillsEverySlot) {
  // From 270 in the +1 sense the read-back angle crosses 360 a quarter turn on, with the
  // turned cups side by side in the middle band.
  for (int pivot : {1, 0, 2}) {
    SCOPED_TRACE(pivot);
    CupRun r;
    r.d.step(kFirstSwap);
    c_6& g = r.game();
    GameObject* ball = r.ball_cup();
    r.turn_pivot(pivot, 270, 1);
    for (int n = 0; g.in_n == 0 && n < 200; ++n) r.d.step();
    ASSERT_EQ(g.in_n, 1);
    r.expect_slots_filled();
    EXPECT_EQ(r.ball_cup(), ball);
    EXPECT_EQ(g.g_ball->position().x, ball->position().x);
  }
}

TEST(CupShuffle, TheLastPickDecidesAndOnlyOneRightPlayerWins) {
  // Picks of the lower and upper player as offsets from the ball's slot (-1: no pick).
  struct Case { const char* name; int lower; int upper; const char* outcome; bool wow; };
  for (Case c : {Case{"nobody picks", -1, -1, "2", false}, Case{"lower right", 0, 1, "0", true},
                 Case{"upper right", 2, 0, "1", true}, Case{"both right", 0, 0, "2", false},
                 Case{"both wrong", 1, 2, "2", false}, Case{"only upper picks, wrong", -1, 1, "2", false}}) {
    SCOPED_TRACE(c.name);
    CupRun r;
    r.run_to_pick();
    int ball = r.game().in_pos_ball;
    auto slot = [&](int offset) { return (ball + offset) % 3; };
    // A first pick elsewhere, changed to the final one: the last pick counts.
    if (c.lower >= 0) {
      r.pick(0, slot(c.lower + 1));
      r.pick(0, slot(c.lower));
    }
    if (c.upper >= 0) r.pick(1, slot(c.upper));
    r.d.sounds();
    r.run_to_end();
    EXPECT_EQ(r.d.settings().get_text("score"), c.outcome);
    EXPECT_EQ(!r.d.sounds().empty(), c.wow);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(r.d.shown("g_cup" + std::to_string(i)));
    EXPECT_TRUE(r.d.shown("g_ball"));
    EXPECT_EQ(r.game().g_ball->parent(), nullptr);
  }
}

TEST(CupShuffle, APickRecoloursThatPlayersCaptionsOnlyAndPicksAfterTheEndChangeNoOutcome) {
  CupRun r;
  r.run_to_pick();
  int ball = r.game().in_pos_ball;
  int wrong = (ball + 1) % 3;
  r.pick(1, wrong);
  auto colour = [&](int p, int s) { return r.d.get<Text>("t_b_" + std::to_string(p) + std::to_string(s))->color; };
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(colour(1, s), (s == wrong ? Color{1, 0.5f, 0, 1} : Color{0, 0, 0, 1}));
    EXPECT_EQ(colour(0, s), (Color{0, 0, 0, 1}));
  }
  r.run_to_end();
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  r.pick(1, ball);
  EXPECT_EQ(r.game().in_pos_player[1], ball);
  EXPECT_EQ(colour(1, ball), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(colour(1, wrong), (Color{0, 0, 0, 1}));
  r.d.step(200);
  EXPECT_EQ(r.game().in_scores[1], 0);
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  EXPECT_EQ(r.d.text_of("t_exp1"), "Draw..");
}

}  // namespace
}  // namespace dt
