// Basketball free throw played through the shoot buttons, as the players hold and let go.
#include "games/classic/free_throw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/physics.h"
#include "tests/support/contract.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// The shooters sweep on while the pause panel is open.
DT_CONTRACT_MOVES_WHILE_PAUSED("18", {"shooter_0"});

constexpr int kPlayBegins = 204;  // first frame of play
// A ball's speed away from the shooter per unit of power: the one-step force of 56,000
// on a body of mass 1, along an up direction tilted 40 degrees towards the ring.
const float kAwayPerPower = 56000 * kPhysicsStep * std::sin(40 * std::numbers::pi_v<float> / 180);

struct Court {
  explicit Court(std::string lang = "eng") {
    d.settings().set_int("gamecount", 1);
    d.settings().set_text("lang", lang);
    d.load("18");
  }
  c_18& game() { return *d.get<c_18>("cam0"); }
  static std::string shoot(int p) { return "b_shoot" + std::to_string(p); }
  float power(int p) { return game().g_powers[p]->local_scale().y; }
  float shooter_x(int p) { return game().g_shooters[p]->position().x; }
  // Holds player p's button: the press frame is the first of `frames` charging frames.
  void hold(int p, int frames) {
    d.down(shoot(p), p);
    d.step(frames - 1);
  }
  void release(int p) { d.up(shoot(p), p); }
  // Steps until player p's shooter stands in the middle of its sweep, heading right.
  void wait_for_middle(int p) {
    for (int i = 0; i < 300 && !(shooter_x(p) == 2000.0f * p - 4 && game().fl_movens[p] > 0); ++i) d.step();
  }
  GameObject* ball() { return d.find("basketball"); }
  float ball_away_speed() {
    GameObject* b = ball();
    return b ? b->get<RigidBody>()->velocity.z : NAN;
  }
  // A body put straight into player p's hoop: one entry.
  void drop_into_hoop(int p) {
    GameObject* hoop = d.find("hoop" + std::to_string(p));
    d.scene().instantiate("prefab/basketball", hoop->position(), Quat::identity());
    d.step();
  }
  void run_out_the_clock() {
    for (int i = 0; i < 3000 && !game().bo_end; ++i) d.step();
  }
  test::DriverFixture d;
};

TEST(FreeThrow, ShootersSweepBetweenTheirTurningPointsFromTheFirstFrame) {
  Court r;
  float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  for (int f = 0; f < 200; ++f) {
    r.d.step();
    for (int p = 0; p < 2; ++p) {
      lo[p] = std::min(lo[p], r.shooter_x(p));
      hi[p] = std::max(hi[p], r.shooter_x(p));
    }
  }
  EXPECT_TRUE(r.game().bo_exp) << "all of it during the explanation";
  EXPECT_EQ(lo[0], -252);
  EXPECT_EQ(hi[0], 252);
  EXPECT_EQ(lo[1], 1748);
  EXPECT_EQ(hi[1], 2252);
}

TEST(FreeThrow, TheBarHeightAtTheReleaseIsTheThrowsPower) {
  // Charging frames -> bar height in the last of them, which the release then throws with.
  struct Case { int frames; float power; };
  for (Case c : {Case{1, 0.02f}, Case{2, 0.04f}, Case{50, 1.0f}, Case{51, 1.02f}, Case{52, 1.0f}, Case{53, 0.98f}}) {
    SCOPED_TRACE(c.frames);
    Court r;
    r.d.step(kPlayBegins);
    float x = r.shooter_x(0);
    r.hold(0, c.frames);
    EXPECT_NEAR(r.power(0), c.power, 1e-5f);
    EXPECT_EQ(r.shooter_x(0), x) << "the shooter stands still while charging";
    EXPECT_EQ(r.power(1), 0) << "the other bar is not charged";
    r.release(0);
    EXPECT_FALSE(r.game().bo_powers[0]);
    EXPECT_EQ(r.power(0), 0) << "the bar is reset at the release";
    r.d.step(2);
    ASSERT_NE(r.ball(), nullptr);
    EXPECT_NEAR(r.ball()->position().x, x, 1e-3f) << "thrown from where the shooter stood";
    EXPECT_NEAR(r.ball_away_speed(), kAwayPerPower * c.power, 1e-2f);
  }
}

TEST(FreeThrow, AReleaseWhileTheBarFallsLeavesTheNextChargeStuckAtTheBottom) {
  Court r;
  r.d.step(kPlayBegins);
  r.hold(0, 60);  // up to 1.02 in the 51st frame, then falling
  r.release(0);
  EXPECT_LT(r.game().fl_powerns[0], 0) << "the step keeps its sign";
  r.d.step(150);  // the first ball has gone
  ASSERT_EQ(r.ball(), nullptr);
  r.hold(0, 1);
  EXPECT_NEAR(r.power(0), -0.02f, 1e-6f);
  r.d.step();
  EXPECT_NEAR(r.power(0), 0, 1e-6f);
  r.d.step(9);
  EXPECT_NEAR(r.power(0), -0.02f, 1e-6f) << "it alternates between -0.02 and 0";
  r.release(0);
  r.d.step(2);
  EXPECT_LT(r.ball_away_speed(), 0) << "a push backwards";
}

TEST(FreeThrow, PressesCountOnlyInPlayButAnExplanationPressStillThrowsWhenReleasedInPlay) {
  Court r;
  r.d.step(150);
  r.d.down(Court::shoot(0));
  r.d.step(kPlayBegins - r.d.frame() + 5);
  EXPECT_FALSE(r.game().bo_powers[0]) << "the press was ignored";
  EXPECT_EQ(r.power(0), 0);
  r.release(0);
  r.d.step(2);
  ASSERT_NE(r.ball(), nullptr) << "the release threw";
  EXPECT_EQ(r.ball_away_speed(), 0) << "with the bar at its reset height";

  r.run_out_the_clock();
  r.d.step(60);
  r.hold(1, 20);
  EXPECT_FALSE(r.game().bo_powers[1]) << "ignored after the end";
  r.release(1);
  r.d.step();
  EXPECT_EQ(r.ball(), nullptr);
}

TEST(FreeThrow, AGoodShotFromTheMiddleScoresForItsOwnPlayer) {
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    Court r;
    r.d.step(kPlayBegins);
    r.wait_for_middle(p);
    r.hold(p, 39);  // the bar at 0.78
    r.release(p);
    r.d.sounds();
    GameObject* shadow = nullptr;
    for (int f = 0; f < 120 && r.game().in_scores[p] == 0; ++f) {
      r.d.step();
      if (!shadow) shadow = r.d.find("ball_shadow");
      if (shadow && r.ball()) {
        EXPECT_EQ(shadow->position().x, r.ball()->position().x);
        EXPECT_EQ(shadow->position().y, 5);
        // It follows in the frame step; the flight moves on in the physics step after it.
        EXPECT_NEAR(shadow->position().z, r.ball()->position().z, 12);
      }
    }
    EXPECT_NE(shadow, nullptr);
    EXPECT_EQ(r.game().in_scores[p], 1);
    EXPECT_EQ(r.game().in_scores[1 - p], 0);
    EXPECT_EQ(r.d.text_of("t_score" + std::to_string(p)), "1");
    EXPECT_EQ(r.d.text_of("t_scorefx" + std::to_string(p)), "1");
    auto heard = r.d.sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "as_act/18_net"), heard.end());
    // It falls on through the floor and goes with its shadow.
    r.d.step(120);
    EXPECT_EQ(r.ball(), nullptr);
    EXPECT_EQ(r.d.find("ball_shadow"), nullptr);
    EXPECT_EQ(r.game().in_scores[p], 1) << "one entry, one point";
  }
}

TEST(FreeThrow, BothChargeAndThrowAtOnceEachWithTheirOwnBar) {
  Court r;
  r.d.step(kPlayBegins);
  r.d.down(Court::shoot(0), 0);
  r.d.step(10);
  r.d.down(Court::shoot(1), 1);
  r.d.step(9);
  EXPECT_NEAR(r.power(0), 0.42f, 1e-5f);
  EXPECT_NEAR(r.power(1), 0.2f, 1e-5f);
  r.release(0);
  r.release(1);
  r.d.step(2);
  EXPECT_EQ(r.d.scene().count_active("basketball"), 2);
}

TEST(FreeThrow, TheBarRunsForTwoAndAHalfThousandFramesAndPauseHoldsOnlyTheExplanation) {
  Court r;
  r.d.step(100);
  r.d.back();
  ASSERT_TRUE(r.game().bo_pause);
  float alpha = r.d.get<Text>("t_exp0")->color.a;
  float x = r.shooter_x(0);
  r.d.step(10);
  EXPECT_EQ(r.d.get<Text>("t_exp0")->color.a, alpha) << "the explanation waits";
  EXPECT_NE(r.shooter_x(0), x) << "the shooters do not";
  r.d.press("b_resume");
  int resumed = int(r.d.frame());
  int play = kPlayBegins + resumed - 101;  // the explanation lost the paused frames
  r.d.step(play - int(r.d.frame()) - 1);
  ASSERT_TRUE(r.game().bo_exp);
  r.d.step();
  ASSERT_FALSE(r.game().bo_exp);
  // Paused in play: the bar, the shooters and the score effect go on; a flying ball waits.
  r.hold(0, 30);
  r.release(0);
  r.drop_into_hoop(1);
  r.d.back();
  float fl_x = r.game().fl_x;
  float fx = r.d.get<Text>("t_scorefx1")->color.a;
  Vec3 ball = r.ball()->position();
  r.d.step(10);
  EXPECT_NEAR(r.game().fl_x, fl_x - 10 * 0.0004f, 1e-5f);
  EXPECT_LT(r.d.get<Text>("t_scorefx1")->color.a, fx);
  EXPECT_EQ(r.ball()->position(), ball);
  r.d.press("b_resume");
  // The time ran out in the 2,501st frame of play.
  r.d.step(play + 2499 - int(r.d.frame()));
  EXPECT_FALSE(r.game().bo_end);
  r.d.step();
  EXPECT_TRUE(r.game().bo_end);
}

TEST(FreeThrow, SixteenPointsTogetherUnlockNineteen) {
  struct Case { int lower, upper; const char* before; const char* unlock; const char* outcome; };
  for (Case c : {Case{8, 8, "", "19", "2"}, Case{8, 7, "", "", "0"}, Case{0, 16, "14", "14,19", "1"},
                 Case{0, 16, "19", "19,19", "1"}}) {
    SCOPED_TRACE(std::to_string(c.lower) + ":" + std::to_string(c.upper));
    Court r;
    r.d.settings().set_text("unlock", c.before);
    r.d.step(kPlayBegins);
    for (int i = 0; i < c.lower; ++i) r.drop_into_hoop(0);
    for (int i = 0; i < c.upper; ++i) r.drop_into_hoop(1);
    r.run_out_the_clock();
    EXPECT_EQ(r.d.settings().get_text("unlock"), c.unlock);
    EXPECT_EQ(r.d.settings().get_text("score"), c.outcome);
  }
}

TEST(FreeThrow, AHoopEntryAfterTheEndRaisesTheCaptionButNotTheOutcome) {
  Court r;
  r.d.step(kPlayBegins);
  r.drop_into_hoop(0);
  r.run_out_the_clock();
  ASSERT_EQ(r.d.settings().get_text("score"), "0");
  r.d.sounds();
  r.drop_into_hoop(1);
  r.drop_into_hoop(1);
  EXPECT_EQ(r.d.text_of("t_score1"), "2");
  auto heard = r.d.sounds();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "as_act/18_net"), heard.end());
  EXPECT_EQ(r.d.text_of("t_exp0"), "You Win!!");
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
  EXPECT_EQ(r.d.get<Text>("t_scorefx1")->color.a, 1) << "score effects no longer fade";
}

TEST(FreeThrow, KoreanShootButtonsAndExplanation) {
  Court ko("Korean");
  ko.d.step();
  EXPECT_EQ(ko.d.get<Button>("b_shoot0")->caption()->text, "슛");
  EXPECT_EQ(ko.d.get<Button>("b_shoot1")->caption()->text, "슛");
  EXPECT_EQ(ko.d.text_of("t_exp1"), "슛 버튼을 눌러서..");
  Court en;
  en.d.step();
  EXPECT_EQ(en.d.get<Button>("b_shoot0")->caption()->text, "SHOOT");
  EXPECT_EQ(en.d.text_of("t_exp0"), "Press the shoot button..");
}

}  // namespace
}  // namespace dt
