// Distance guess played through the engine by pressing the stop buttons: what play shows
// and when, the counter freezing at a stop, the hands and the speed changes, both stops
// ending the game 150 frames on, and who is nearer the goal at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "content/palette.h"
#include "engine/ui.h"
#include "games/classic/distance_guess.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;  // play frame 1
constexpr Color kStopped{0.5f, 0.1f, 0.1f, 1};

class DistanceGuess : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void fresh(const char* lang = "English") {
    d.emplace();
    d->settings().set_int("gamecount", 1);
    d->settings().set_text("lang", lang);
    d->load("9");
  }
  c_9& game() { return *d->find("Main Camera")->get<c_9>(); }
  // Steps to the end of play frame k (so in_n is k).
  void play_to(int k) { d->step(kPlayBegins - 1 + k - int(d->frame())); }
  // A finger goes down on stop button p and lifts in the next frame, where the press
  // lands before that frame's turn: it records the distance the counter shows now + 1.
  void stop(int p) { d->press("b_stop" + std::to_string(p)); }
  // Plays on until each player has stopped with their counter showing their value: a
  // finger goes down one frame before and lifts over the button in the frame after the
  // counter shows it. Equal values press both buttons in the same frames.
  void stop_at(int lower, int upper) {
    int at[2] = {lower, upper};
    while (game().in_n <= std::max(lower, upper)) {
      FrameInput in;
      for (int p = 0; p < 2; ++p) {
        Vec2 c = d->centre_of("b_stop" + std::to_string(p));
        if (game().in_n == at[p] - 1) in.touches.push_back({p, TouchPhase::began, c});
        if (game().in_n == at[p]) in.touches.push_back({p, TouchPhase::ended, c});
      }
      d->step(1, in);
    }
  }
  Color stop_colour(int p) { return d->get<Image>("b_stop" + std::to_string(p))->color; }
  std::string verdict() { return d->settings().get_text("score"); }

  std::optional<test::DriverFixture> d;
};

TEST_F(DistanceGuess, ButtonsCountersAndGoalComeWithPlayInEitherLanguage) {
  for (const char* lang : {"English", "Korean"}) {
    SCOPED_TRACE(lang);
    fresh(lang);
    d->step(kPlayBegins - 1);
    for (std::string p : {"0", "1"}) {
      EXPECT_FALSE(d->shown("b_stop" + p));
      EXPECT_FALSE(d->shown("t_dis" + p));
      EXPECT_FALSE(d->shown("t_m" + p));
      EXPECT_EQ(d->find("i_hand" + p)->local_scale().x, 0);
      EXPECT_EQ(d->text_of("t_goal" + p), std::string(lang) == "Korean" ? "목표 : " : "Goal : ");
    }
    d->step();
    int goal = int(game().fl_rule);
    EXPECT_GE(goal, 500);
    EXPECT_LT(goal, 1700);
    EXPECT_EQ(float(goal), game().fl_rule);
    for (std::string p : {"0", "1"}) {
      EXPECT_TRUE(d->shown("b_stop" + p));
      EXPECT_TRUE(d->shown("t_m" + p));
      EXPECT_EQ(d->text_of("t_dis_rule" + p), std::to_string(goal));
      EXPECT_EQ(d->text_of("t_dis" + p), "1") << "the first play frame already turns";
    }
  }
}

TEST_F(DistanceGuess, AStopFreezesItsCounterAtTheLastValueShownAndCountsOnce) {
  play_to(119);
  d->sounds();
  stop(0);  // lands in play frame 121, before its turn
  EXPECT_EQ(game().fl_stops[0], 120);
  EXPECT_EQ(stop_colour(0), kStopped);
  EXPECT_EQ(d->sounds(), std::vector<std::string>{"as_act/9_stop"});
  play_to(200);
  EXPECT_EQ(d->text_of("t_dis0"), "120");
  EXPECT_EQ(d->text_of("t_dis1"), "200");
  stop(0);
  EXPECT_EQ(game().fl_stops[0], 120) << "never re-judged";
  EXPECT_TRUE(d->sounds().empty());
  EXPECT_EQ(stop_colour(1), kPlayerColour[1]);
}

TEST_F(DistanceGuess, HandsGrowPastThreeHundredAndSpeedChangesFromFrameFiveHundred) {
  play_to(300);
  EXPECT_EQ(d->find("i_hand0")->local_scale().x, 0);
  play_to(301);
  EXPECT_NEAR(d->find("i_hand1")->local_scale().x, 0.03f, 1e-6);
  play_to(334);
  float full = d->find("i_hand0")->local_scale().x;
  EXPECT_GE(full, 1) << "34 frames to cover";
  play_to(499);
  EXPECT_EQ(game().fl_rot_speed, 1);
  EXPECT_EQ(game().fl_dis, 499);
  Random replay = d->engine().random();
  play_to(500);
  EXPECT_FLOAT_EQ(game().fl_rot_speed, float(replay.range(-30, 200)) * 0.01f);
  play_to(599);
  Random replay2 = d->engine().random();
  play_to(600);
  EXPECT_FLOAT_EQ(game().fl_rot_speed, float(replay2.range(-30, 200)) * 0.01f);
  EXPECT_EQ(d->find("i_hand0")->local_scale().x, full) << "the hands stop at full width";
}

TEST_F(DistanceGuess, BothStopsHideTheHandsStopCarAndBarAndEndInTheHundredAndFiftiethFrame) {
  play_to(350);
  stop(1);
  stop_at(401, -1);  // the press lands in play frame 402
  ASSERT_EQ(game().in_endinterval, 149);
  EXPECT_FALSE(d->shown("i_hand0"));
  EXPECT_FALSE(d->shown("i_hand1"));
  float dis = game().fl_dis, bar = game().fl_x;
  float angle = d->find("g_point")->euler().y;
  play_to(402 + 148);
  EXPECT_TRUE(verdict().empty());
  EXPECT_EQ(game().fl_dis, dis);
  EXPECT_EQ(game().fl_x, bar);
  EXPECT_EQ(d->find("g_point")->euler().y, angle);
  d->step();
  EXPECT_FALSE(verdict().empty()) << "the 150th frame counting the one both had stopped in";
}

TEST_F(DistanceGuess, TwoStopsInOneFrameDraw) {
  stop_at(250, 250);
  EXPECT_EQ(game().fl_stops[0], game().fl_stops[1]);
  d->step(200);
  EXPECT_EQ(verdict(), "2");
  EXPECT_EQ(d->text_of("t_exp0"), "Draw..");
}

TEST_F(DistanceGuess, TheNearerStopWins) {
  // Goal 250 (set when play begins); each player stops when the counter shows a value.
  struct Case {
    int lower, upper;  // counter values at the stops
    const char* code;
  };
  for (Case c : {Case{250, 251, "0"}, Case{252, 250, "1"}, Case{249, 251, "2"}, Case{240, 262, "0"}}) {
    SCOPED_TRACE(std::to_string(c.lower) + " against " + std::to_string(c.upper));
    fresh();
    play_to(1);
    game().fl_rule = 250;
    stop_at(c.lower, c.upper);
    d->step(200);
    EXPECT_EQ(game().fl_stops[0], c.lower);
    EXPECT_EQ(game().fl_stops[1], c.upper);
    EXPECT_EQ(verdict(), c.code);
  }
}

TEST_F(DistanceGuess, ALoneStopWinsAtTheEndUnlessMoreThanTheGoalPlusOneAway) {
  // Goal 100: the player who never stopped counts as -1, 101 away.
  struct Case {
    int stop;
    const char* code;
  };
  for (Case c : {Case{200, "0"}, Case{201, "2"}, Case{202, "1"}}) {
    SCOPED_TRACE(c.stop);
    fresh();
    play_to(1);
    game().fl_rule = 100;
    stop_at(c.stop, -1);
    play_to(2000);
    EXPECT_TRUE(verdict().empty());
    d->step();
    EXPECT_EQ(verdict(), c.code) << "the bar ends it in the 2001st play frame";
  }
  // A press after the end colours the button and keeps the value, but judges nothing.
  d->step(5);
  stop(1);
  EXPECT_EQ(stop_colour(1), kStopped);
  EXPECT_GT(game().fl_stops[1], -1);
  EXPECT_EQ(verdict(), "1");
}

}  // namespace
}  // namespace dt
