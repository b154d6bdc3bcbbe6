// Frog on lotus leaves ("25") played through its colour buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "frame/arcade_controller.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

const Color kLeafColours[3] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0.9215686f, 0.0156863f, 1}};

struct FrogRun {
  explicit FrogRun(uint32_t seed = 5) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 2);
    d.settings().set_int("game1", 26);
    d.load("25");
  }
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  // Steps until the explanation is over and the players may press.
  void to_play() {
    for (int i = 0; i < 1000 && ctl().phase != "play"; ++i) d.step();
    ASSERT_EQ(ctl().phase, "play");
    d.step();
  }
  GameObject& leaf(int i) { return *d.find("step_" + std::to_string(i)); }
  int colour(int i) {
    Color c = leaf(i).get<MeshRenderer>()->material().color;
    for (int k = 0; k < 3; ++k)
      if (c == kLeafColours[k]) return k;
    return -1;
  }
  GameObject& frog(int p) { return *d.find("g_frog" + std::to_string(p)); }
  void press(int p, int c) { d.press("b_color" + std::to_string(p) + std::to_string(c)); }
  // Presses the right colour and waits until the frog has landed.
  void hop(int p, int on_leaf) {
    press(p, colour(on_leaf + 1));
    for (int i = 0; i < 60 && frog(p).position() != spot(on_leaf + 1, p); ++i) d.step();
    d.step();
  }
  Vec3 spot(int i, int p) { return leaf(i).find_child(std::to_string(p))->position(); }
  std::string score(int p) { return d.text_of("t_score" + std::to_string(p)); }
  std::string frog_picture(int p) { return frog(p).get<MeshRenderer>()->material().picture; }
  test::DriverFixture d;
};

TEST(FrogLeaves, PathOfHundredColouredLeavesZigzagsAwayWithTwoSpotsEach) {
  FrogRun r;
  r.d.step();
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE("leaf " + std::to_string(i));
    const int k = r.colour(i);
    ASSERT_GE(k, 0);
    ++seen[k];
    if (i > 0) {
      Vec3 a = r.leaf(i - 1).position(), b = r.leaf(i).position();
      EXPECT_EQ(b.x, -a.x);
      EXPECT_EQ(b.y, a.y);
      EXPECT_NEAR(b.z, a.z + 190, 1e-3f);
    }
    EXPECT_NE(r.spot(i, 0), r.spot(i, 1));
  }
  for (int n : seen) EXPECT_GT(n, 10);
  // One more copy lies beyond the path; nothing is named past leaf 99.
  ASSERT_NE(r.d.find("step_end"), nullptr);
  EXPECT_NEAR(r.d.find("step_end")->position().z, r.leaf(99).position().z + 190, 1e-3f);
  EXPECT_EQ(r.d.find("step_100"), nullptr);
  // Both frogs start on their spots of leaf 0, at z 0.
  for (int p = 0; p < 2; ++p) EXPECT_EQ(r.frog(p).position(), r.spot(0, p));
  EXPECT_NEAR(r.frog(0).position().z, 0, 1e-3f);
}

TEST(FrogLeaves, TimerStaysOffUntilPlayThenRunsSixtySecondsToTheWhistleAndADraw) {
  FrogRun r;
  r.d.step(200);
  r.press(0, r.colour(1));  // during the explanation
  EXPECT_EQ(r.frog(0).position(), r.spot(0, 0));
  EXPECT_EQ(r.d.find("t_time0")->local_scale().x, 1);
  r.to_play();
  const int64_t start = r.d.frame();
  r.d.step(1800);
  EXPECT_NEAR(r.d.find("t_time1")->local_scale().x, 0.5f, 0.01f);  // half speed: 30 s of clip in 60 s
  r.d.sounds();
  while (r.ctl().phase == "play" && r.d.frame() < start + 4000) r.d.step();
  EXPECT_NEAR(double(r.d.frame() - start), 3600, 3);
  auto heard = r.d.sounds();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "as0/whistle_long");
  EXPECT_EQ(heard[1], "as1/draw01");
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  // After the end the buttons do nothing.
  r.d.get<Button>("b_color00")->on_press();
  r.d.step();
  EXPECT_TRUE(r.d.sounds().empty());
}

TEST(FrogLeaves, RightColourJumpsToOwnSpotAndIgnoresPressesUntilLanding) {
  FrogRun r;
  r.to_play();
  r.d.sounds();
  const Vec3 from = r.frog(1).position(), to = r.spot(1, 1);
  r.press(1, r.colour(1));
  EXPECT_EQ(r.d.sounds(), (std::vector<std::string>{"as0/frog1"}));
  EXPECT_EQ(r.frog_picture(1), "texture/frog_jump");
  // Straight towards the spot at 1000 units a second; presses in the air count for nothing.
  const int frames = int(std::ceil(distance(from, to) / (1000.0f / 60)));
  r.press(1, r.colour(2));
  r.press(1, (r.colour(2) + 1) % 3);
  EXPECT_TRUE(r.d.sounds().empty());
  EXPECT_FALSE(r.d.shown("i_ox1"));
  const Vec3 mid = r.frog(1).position();
  // It moved in the frame of the press and in the four frames of the two ignored presses.
  EXPECT_NEAR(distance(from, mid), 1000.0f / 60 * 5, 1e-2f);
  r.d.step(frames - 6);
  EXPECT_NE(r.frog(1).position(), to);
  EXPECT_EQ(r.score(1), "0");
  r.d.step();
  EXPECT_EQ(r.frog(1).position(), to);
  EXPECT_EQ(r.score(1), "0");  // it lands in the frame after it got there
  r.d.step();
  EXPECT_EQ(r.frog_picture(1), "texture/frog_sit");
  EXPECT_EQ(r.score(1), "1");
  EXPECT_EQ(r.d.find("t_score1")->local_scale().x, 5);
  // The camera keeps its distance in z behind its own frog; the other stays.
  r.d.step();
  EXPECT_NEAR(r.d.find("cam1")->position().z - to.z, r.d.find("cam0")->position().z, 1e-3f);
  EXPECT_EQ(r.frog(0).position(), r.spot(0, 0));
  // Landed: the next leaf's colour jumps again.
  r.hop(1, 1);
  EXPECT_EQ(r.frog(1).position(), r.spot(2, 1));
  EXPECT_EQ(r.score(1), "2");
}

TEST(FrogLeaves, WrongColourBumpsAndBlocksUntilTheMarkHasRun) {
  FrogRun r;
  r.to_play();
  r.d.sounds();
  const int right = r.colour(1);
  r.press(0, (right + 1) % 3);
  const int64_t bumped = r.d.frame();
  EXPECT_EQ(r.d.sounds(), (std::vector<std::string>{"as0/fx_wall"}));
  EXPECT_TRUE(r.d.shown("i_ox0"));
  EXPECT_EQ(r.d.get<Image>("i_ox0")->picture, "texture/x");
  // While the mark shows even the right colour is ignored; the other player plays on.
  r.press(0, right);
  EXPECT_TRUE(r.d.sounds().empty());
  EXPECT_EQ(r.frog(0).position(), r.spot(0, 0));
  r.hop(1, 0);
  EXPECT_EQ(r.score(1), "1");
  // The mark's animation lasts 0.8 s from the press.
  while (r.d.shown("i_ox0") && r.d.frame() < 2000) r.d.step();
  EXPECT_NEAR(double(r.d.frame() - bumped), 0.8 * 60, 2);
  EXPECT_EQ(r.score(0), "0");
  r.hop(0, 0);
  EXPECT_EQ(r.frog(0).position(), r.spot(1, 0));
  EXPECT_EQ(r.score(0), "1");
}

TEST(FrogLeaves, OnTheLastLeafPressesChangeNothingAndTheFurtherFrogWins) {
  FrogRun r;
  r.to_play();
  for (int i = 0; i < 99; ++i) r.hop(0, i);
  ASSERT_EQ(r.frog(0).position(), r.spot(99, 0));
  EXPECT_EQ(r.score(0), "99");
  r.d.sounds();
  for (int c = 0; c < 3; ++c) r.press(0, c);
  r.d.step(10);
  EXPECT_TRUE(r.d.sounds().empty());
  EXPECT_FALSE(r.d.shown("i_ox0"));
  EXPECT_EQ(r.frog(0).position(), r.spot(99, 0));
  EXPECT_EQ(r.score(0), "99");
  r.hop(1, 0);
  while (r.ctl().phase == "play" && r.d.frame() < 6000) r.d.step();
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
  EXPECT_EQ(r.d.text_of("t_exp0"), "You Win!!");
}

TEST(FrogLeaves, TestKeys) {
  FrogRun r;
  r.d.step();
  r.d.log();
  FrameInput in;
  in.typed = "w";
  r.d.step(1, in);
  auto lines = r.d.log();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0] == "0" || lines[0] == "1" || lines[0] == "2") << lines[0];
  in.typed = "e";
  r.d.step(1, in);
  EXPECT_EQ(r.frog_picture(0), "texture/frog_jump");
  EXPECT_EQ(r.frog_picture(1), "texture/frog_sit");
}

}  // namespace
}  // namespace dt
