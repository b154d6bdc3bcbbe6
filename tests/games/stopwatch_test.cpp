// Stopwatch driven through its stop buttons and taps, as the players play it.
#include <gtest/gtest.h>

#include "games/classic/stopwatch.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayFrame = 204;
constexpr Vec2 kAnywhere{60, 60};  // a point on no button

class Stopwatch : public ::testing::Test {
 protected:
  void SetUp() override {
    d.settings().set_int("gamecount", 1);
    d.load("2");
  }
  c_2& game() { return *d.find("Main Camera")->get<c_2>(); }
  void stop(int p) { d.press("i_stop_button" + std::to_string(p)); }
  float hand_width(int p) { return d.find("i_hand" + std::to_string(p))->local_scale().x; }
  test::DriverFixture d;
};

TEST(StopwatchTime, TextOfHundredths) {
  struct Case {
    float t;
    const char* text;
  };
  for (const Case& c : {Case{754.6f, "0:07:54"}, Case{1300.0001f, "0:13:00"}, Case{605, "0:06:05"},
                        Case{1012, "0:10:12"}, Case{100, "0:01:00"}, Case{999.99f, "0:09:99"},
                        Case{1.5f, "0:00:01"}, Case{0, "0"}, Case{1, "1"}, Case{0.5f, "0.5"}}) {
    EXPECT_EQ(c_2::f_caltime(c.t), c.text) << c.t;
  }
}

TEST_F(Stopwatch, TheWatchStartsInFrame204AtZeroAndCountsGameTime) {
  d.step(kPlayFrame - 1);
  EXPECT_EQ(d.text_of("t_stop_time0"), "");
  EXPECT_EQ(d.text_of("t_stop_v1"), "");
  d.step();
  EXPECT_FALSE(game().bo_exp);
  EXPECT_EQ(d.text_of("t_stop_time0"), "0");
  EXPECT_EQ(d.text_of("t_stop_time1"), "0");
  float target = game().fl_timev;
  EXPECT_GE(target, 600.0f);
  EXPECT_LE(target, 1200.001f);
  EXPECT_EQ(d.text_of("t_stop_v0"), c_2::f_caltime(target));
  EXPECT_EQ(d.text_of("t_stop_v1"), d.text_of("t_stop_v0"));
  d.step(60);
  EXPECT_NEAR(game().fl_timec, 100.0f, 0.01f);
  EXPECT_EQ(d.text_of("t_stop_time1"), "0:01:00");
  // Paused, the engine's time stands still and so does the watch.
  d.back();
  float at = game().fl_timec;
  d.step(30);
  d.press("b_resume");
  d.step();
  EXPECT_NEAR(game().fl_timec - at, 100.0f * 2 / 60, 0.01f);  // the back frame and this one
}

TEST_F(Stopwatch, StopPressesRecordAndOnlyTheFirstFreezesTheText) {
  d.step(100);
  d.sounds();
  stop(0);
  EXPECT_FALSE(game().bo_timepress[0]);
  EXPECT_EQ(d.get<Image>("i_stop_button0")->picture, "texture/2_stop");
  EXPECT_TRUE(d.sounds().empty());

  d.step(kPlayFrame + 120 - int(d.frame()));
  stop(0);
  EXPECT_TRUE(game().bo_timepress[0]);
  EXPECT_EQ(d.get<Image>("i_stop_button0")->picture, game().s_stop_stop);
  EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_stop/2_stop"});
  float first = game().fl_timepress[0];
  std::string shown = d.text_of("t_stop_time0");
  EXPECT_EQ(shown, c_2::f_caltime(first));
  d.step(30);
  stop(0);
  EXPECT_NEAR(game().fl_timepress[0] - first, 100.0f * 32 / 60, 0.01f);
  EXPECT_EQ(d.text_of("t_stop_time0"), shown);
  EXPECT_NE(d.text_of("t_stop_time1"), shown);  // the other watch still runs
  EXPECT_FALSE(game().bo_end_ready);
}

TEST_F(Stopwatch, HandsSlideInAfterFourSecondsAndStopAtTheirFullWidth) {
  d.step(kPlayFrame);
  while (!game().bo_hand) d.step();
  EXPECT_GT(game().fl_timec, 400.0f);  // the first frame above 400 hundredths
  EXPECT_LE(game().fl_timec - 100.0f / 60, 400.001f);
  EXPECT_FLOAT_EQ(hand_width(0), 0.03f);
  EXPECT_EQ(hand_width(1), hand_width(0));
  d.back();
  d.step(10);
  EXPECT_FLOAT_EQ(hand_width(1), 0.03f);  // paused: no growing
  d.press("b_resume");
  d.step(40);
  EXPECT_NEAR(hand_width(0), 1.02f, 1e-4f);
  EXPECT_FALSE(game().bo_hand);
  EXPECT_TRUE(d.shown("i_hand1"));
  stop(0);
  stop(1);
  EXPECT_TRUE(game().bo_end_ready);
  EXPECT_FALSE(d.shown("i_hand0"));
  EXPECT_FALSE(d.shown("i_hand1"));
}

TEST_F(Stopwatch, OnlyTheFirstTapAfterEndReadyDecides) {
  d.step(kPlayFrame + 100);
  stop(0);
  d.tap(kAnywhere);
  stop(1);
  ASSERT_TRUE(game().bo_end_ready);
  std::string stopped = d.text_of("t_stop_time0");
  d.step(2000);  // the verdict never comes by itself, and the stopped times stay
  EXPECT_FALSE(game().bo_end);
  EXPECT_EQ(d.text_of("t_stop_time0"), stopped);
  EXPECT_EQ(d.settings().get_text("score"), "");
  // The tap before end ready was ignored; this one decides: the upper player stopped
  // later, nearer to a target of at least six seconds.
  d.sounds();
  d.tap(kAnywhere);
  int64_t verdict = d.frame() - 1;  // the frame the finger went down
  EXPECT_TRUE(game().bo_end);
  EXPECT_EQ(d.settings().get_text("score"), "1");
  EXPECT_EQ(d.text_of("t_exp1"), "You Win!!");
  EXPECT_EQ(d.text_of("t_exp0"), "You Lose..");
  EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_wow/wow"});
  game().fl_timepress = {game().fl_timev, 0};
  d.tap(kAnywhere);
  EXPECT_EQ(d.settings().get_text("score"), "1");
  d.step(int(verdict + 99 - d.frame()) - 1);  // next buttons 100 frames on, counting the verdict's
  EXPECT_FALSE(d.shown("b_nextgame0"));
  d.step();
  EXPECT_TRUE(d.shown("b_nextgame0"));
  EXPECT_EQ(d.text_of("b_nextgame1/text"), " RESULT ");
}

TEST_F(Stopwatch, OnlyTheFirstFingerBeginningDecides) {
  d.step(kPlayFrame + 10);
  stop(0);
  stop(1);
  ASSERT_TRUE(game().bo_end_ready);
  // A finger already down stays first; a second finger beginning beside it decides nothing.
  FrameInput in;
  in.touches = {{0, TouchPhase::stationary, kAnywhere}, {1, TouchPhase::began, {660, 60}}};
  d.step(1, in);
  EXPECT_FALSE(game().bo_end);
  in.touches = {{0, TouchPhase::ended, kAnywhere}, {1, TouchPhase::stationary, {660, 60}}};
  d.step(1, in);
  EXPECT_FALSE(game().bo_end);
  d.tap(kAnywhere);
  EXPECT_TRUE(game().bo_end);
  EXPECT_EQ(d.settings().get_text("score").size(), 1u);
}

TEST_F(Stopwatch, NearerTheTargetWinsAndEqualDistancesGoToTheLowerPlayer) {
  struct Case {
    float target, lower, upper;
    const char* outcome;
  };
  for (const Case& c : {Case{800.0001f, 790, 812, "0"},   // 10 against 12
                        Case{800.0001f, 790, 810, "1"},   // the target's ten-thousandth tips it
                        Case{800, 790, 810, "0"},         // exactly equal distances
                        Case{900.0001f, 750, 750, "0"},   // equal stop times
                        Case{600.0001f, 0, 1250, "0"},    // no press stands at 0
                        Case{1000.0001f, 0, 700, "1"}}) {
    SCOPED_TRACE(c.target);
    d.settings().set_text("score", "");
    d.load("2");
    d.step(kPlayFrame + 10);
    stop(0);
    stop(1);
    ASSERT_TRUE(game().bo_end_ready);
    game().fl_timev = c.target;
    game().fl_timepress = {c.lower, c.upper};
    d.tap(kAnywhere);
    EXPECT_EQ(d.settings().get_text("score"), c.outcome);
  }
}

TEST_F(Stopwatch, WhenTheBarRunsOutAPlayerWhoNeverPressedStandsAtZero) {
  d.step(kPlayFrame);
  game().fl_timev = 1000.0001f;
  d.step(420);
  stop(1);  // the finger lands before the frame's watch step: the time of the frame before
  EXPECT_NEAR(game().fl_timepress[1], 700.0f, 0.01f);
  while (!game().bo_end_ready) d.step();
  EXPECT_LT(game().fl_x, 0.0f);
  EXPECT_FALSE(game().bo_timepress[0]);
  float last = game().fl_timec;
  d.step(5);
  EXPECT_EQ(game().fl_timec, last);  // the watch stopped with the bar
  d.tap(kAnywhere);
  EXPECT_EQ(d.settings().get_text("score"), "1");
  EXPECT_TRUE(d.shown("i_end0"));
  EXPECT_EQ(d.get<Image>("i_end1")->picture, game().s_win);
}

}  // namespace
}  // namespace dt
