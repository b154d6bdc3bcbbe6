// Colour brick breaking ("20") played through its colour buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/particles.h"
#include "frame/arcade_controller.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Plays whole two-player rounds by stepping frames and pressing colour buttons, then checks phase,
// brick materials, fists, scores and sounds. Each test owns a fresh BrickRun and moves it to
// absolute frames, so the constants here decide when presses count. The right answer is read from
// the front brick just before a press, which keeps the tests independent of the colours drawn.
// Reading the sounds also empties them, so a bare sounds() call drops earlier ones before the step
// under test.
constexpr int kPlayFrame = 361;   // the explanation's 120 waits of 3 frames end here
constexpr int kEndFrame = 2028;   // then 1667 clock steps of one frame each
// The order matters: an entry's index is also the last digit of its button's name, so color_blue
// is pressed with b_color01.
const std::vector<std::string> kColours = {"color_red", "color_blue", "color_green", "color_yellow"};

struct BrickRun {
  BrickRun() {
    d.settings().set_int("gamecount", 2);
    d.settings().set_int("game1", 21);
    d.load("20");
  }
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  void step_to(int64_t frame) { d.step(int(frame - d.frame())); }
  std::string brick_material(int p, int i) {
    return d.find("g_" + std::to_string(p) + "/bricks/" + std::to_string(i))->get<MeshRenderer>()->material().name;
  }
  // Turns the front brick's material into the button number to press. A material that is not in
  // the list gives 4, one past the last button.
  int front(int p) {
    return int(std::find(kColours.begin(), kColours.end(), brick_material(p, 0)) - kColours.begin());
  }
  void press(int p, int c) { d.press("b_color" + std::to_string(p) + std::to_string(c)); }
  Animator& fist(int p) { return *d.get<Animator>("fist" + std::to_string(p)); }
  std::string fist_material(int p) { return d.get<MeshRenderer>("fist" + std::to_string(p))->material().name; }
  std::string score(int p) { return d.text_of("t_score" + std::to_string(p)); }
  test::DriverFixture d;
};

TEST(ColorBrick, ClockStartsAfterTheExplanationAndEndsInADrawAtNoBricks) {
  BrickRun r;
  r.step_to(kPlayFrame - 1);
  EXPECT_EQ(r.ctl().phase, "");
  r.d.step();
  EXPECT_EQ(r.ctl().phase, "play");
  EXPECT_EQ(r.d.find("t_time0")->local_scale().x, 1);
  r.step_to(kEndFrame - 1);
  EXPECT_EQ(r.ctl().phase, "play");
  // After 1666 of the 1667 clock steps only a sliver of the bar is left; the two bounds catch a
  // clock that ends early or late.
  EXPECT_GT(r.d.find("t_time1")->local_scale().x, 0);
  EXPECT_LT(r.d.find("t_time1")->local_scale().x, 0.001f);
  r.d.sounds();
  r.d.step();
  EXPECT_EQ(r.ctl().phase, "end");
  // "2" stands for a draw; otherwise the text is the winner's player number.
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  EXPECT_EQ(r.d.text_of("t_exp0"), "Draw..");
  EXPECT_EQ(r.d.sounds(), (std::vector<std::string>{"as0/draw01"}));
}

TEST(ColorBrick, PressesBeforeThePlayOrAfterTheClockChangeNothing) {
  BrickRun r;
  auto check_nothing = [&](const char* when, bool by_touch) {
    SCOPED_TRACE(when);
    std::vector<std::string> before;
    for (int i = 0; i < 10; ++i) before.push_back(r.brick_material(0, i));
    r.d.sounds();
    float punch = r.fist(0).normalized_time();
    // All four colours are pressed, so both a right and a wrong answer would show up if presses
    // were still taken.
    for (int c = 0; c < 4; ++c) {
      if (by_touch) {
        r.press(0, c);
      } else {
        r.d.get<Button>("b_color0" + std::to_string(c))->on_press();
        r.d.step();
      }
    }
    EXPECT_TRUE(r.d.sounds().empty());
    EXPECT_EQ(r.score(0), "0");
    EXPECT_GT(r.fist(0).normalized_time(), punch);  // the punch was not restarted
    EXPECT_EQ(r.fist_material(0), "fist01");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.brick_material(0, i), before[i]);
  };
  r.step_to(100);
  check_nothing("explanation", true);
  r.step_to(kEndFrame + 1);
  // The next button now lies over the middle colour buttons, so press them directly.
  check_nothing("after the clock", false);
}

TEST(ColorBrick, RightColourBreaksTheFrontBrickAndRestartsThePunch) {
  BrickRun r;
  r.step_to(kPlayFrame + 1);
  r.press(0, r.front(0));
  // The punch of that hit runs part way; the next hit starts it over.
  int c = r.front(0);
  r.d.down("b_color0" + std::to_string(c));
  r.d.step(8);
  // The button has been held for 8 frames and the punch still runs on, so a press counts on
  // release, not on touch.
  EXPECT_GT(r.fist(0).normalized_time(), 0.3f);
  EXPECT_LT(r.fist(0).normalized_time(), 1);
  std::vector<std::string> rest;
  // Bricks 1 to 9 should become bricks 0 to 8 after the hit. The new last brick cannot be known
  // beforehand, so it is not compared.
  for (int i = 1; i < 10; ++i) rest.push_back(r.brick_material(0, i));
  r.d.sounds();
  r.d.up("b_color0" + std::to_string(c));
  EXPECT_LT(r.fist(0).normalized_time(), 0.1f);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r.brick_material(0, i), rest[i]) << "brick " << i;
  auto heard = r.d.sounds();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].substr(0, 9), "as1/glass");
  EXPECT_EQ(r.score(0), "2");
  // One frame of shrinking from 2 at 3 per second gives 2 - 0.05 = 1.95.
  EXPECT_NEAR(r.d.find("t_score0")->local_scale().x, 2 - 3.0f / 60, 1e-5f);  // pulsed, shrinking
  auto bursts = r.d.scene().find_all("p_brick_exp");
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_EQ(bursts.back()->position(), (Vec3{-110, 0, 0}));
  EXPECT_EQ(bursts.back()->get<ParticleSystem>()->material.name, kColours[c]);
  // The lower camera shakes for 15 frames, the upper one not at all.
  const float base = r.d.get<Camera>("cam1")->fov;
  r.d.step(14);
  EXPECT_EQ(r.d.get<Camera>("cam1")->fov, base);
  r.d.step();
  EXPECT_EQ(r.d.get<Camera>("cam0")->fov, base);
}

TEST(ColorBrick, WrongColourLocksOnlyThatPlayerOutUntilThePunchEnds) {
  BrickRun r;
  r.step_to(kPlayFrame + 1);
  r.d.sounds();
  // The next index modulo 4 is sure to be wrong, and 3 wraps round to 0.
  r.press(0, (r.front(0) + 1) % 4);
  EXPECT_EQ(r.d.sounds(), (std::vector<std::string>{"as0/tkd_damage"}));
  EXPECT_EQ(r.fist_material(0), "fist02");
  EXPECT_EQ(r.score(0), "0");
  // Locked out: even the right colour does nothing; the other player plays on.
  r.press(0, r.front(0));
  EXPECT_EQ(r.score(0), "0");
  EXPECT_EQ(r.fist_material(0), "fist02");
  r.press(1, r.front(1));
  r.press(1, r.front(1));
  EXPECT_EQ(r.score(1), "2");
  // The punch of the wrong press lasts 0.4 s; then player 0 may press again.
  r.d.step(22);
  EXPECT_EQ(r.fist_material(0), "fist01");
  r.press(0, r.front(0));
  EXPECT_EQ(r.score(0), "1");
}

TEST(ColorBrick, MoreBricksWins) {
  BrickRun r;
  r.step_to(kPlayFrame + 1);
  // The front colour is read again for each press because every hit brings up another brick.
  for (int i = 0; i < 3; ++i) r.press(1, r.front(1));
  r.press(0, r.front(0));
  r.step_to(kEndFrame);
  EXPECT_EQ(r.d.settings().get_text("score"), "1");
  EXPECT_EQ(r.d.text_of("t_exp1"), "You Win!!");
  EXPECT_EQ(r.d.text_of("t_exp0"), "You Lose..");
  EXPECT_EQ(r.d.get<Button>("b_nextgame0")->caption()->text, " NEXT GAME ");
}

}  // namespace
}  // namespace dt
