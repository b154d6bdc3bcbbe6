// Jump photo played through its shutter buttons, as the players press them.
#include "games/classic/jump_photo.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "tests/support/contract.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayFrame = 204;  // the first play frame
constexpr int kPlayFrames = 500;

using Heights = std::array<float, c_13::kFigures>;

// The bar, the shutter's flash and the end timer go on under the pause panel.
DT_CONTRACT_PLAYS_WHILE_PAUSED("13");

struct JumpRun {
  JumpRun() {
    d.settings().set_int("gamecount", 1);
    d.load("13");
  }
  c_13& game() { return *d.get<c_13>("g_game"); }
  float fov(int p) { return d.get<Camera>("cam" + std::to_string(p))->fov; }
  // Player p's shutter; with `z`, the figures are put at those heights just before the
  // press lands.
  void snap(int p, std::optional<Heights> z = std::nullopt) {
    std::string name = "b_act" + std::to_string(p);
    d.down(name, p);
    if (z)
      for (int i = 0; i < c_13::kFigures; ++i) {
        // A figure's height runs along z. Its x is kept, so each figure stays in its own column of
        // the row.
        GameObject& f = *game().g_jumps[i];
        f.set_position({f.position().x, 10, (*z)[i]});
      }
    d.up(name, p);
  }
  test::DriverFixture d;
};

TEST(JumpPhoto, EachPhotoScoresHowFarTheFiguresAreFromTheGround) {
  struct Case {
    const char* name;
    std::optional<Heights> lower, upper;
    std::array<int, 2> scores;
    const char* outcome;
  };
  const Heights ground{-145, -145, -145, -145, -145};
  // Each height is cut towards zero first, then its distance from -145 is taken, and the five
  // distances are added. So -100.5 becomes -100 and scores 45, where cutting the difference of
  // 44.5 would give 44. In the first case -145.9 and -145.5 both become -145 and score 0, which
  // only draws with the missing photo. In the fifth, 100 + 50 + 150 meets three figures cut to
  // -45, 100 each, so both sums are 300.
  const Case cases[] = {
      {"a lone photo at the base line draws", Heights{-145.9f, -145, -145.5f, -145, -145}, std::nullopt, {0, 0}, "2"},
      {"cut towards zero", Heights{-100.5f, -145, -145, -145, -145}, std::nullopt, {45, 0}, "0"},
      {"below the line counts too", std::nullopt, Heights{-145, -190, -145, -145, -145}, {0, 45}, "1"},
      {"a lone photo off by one wins", std::nullopt, Heights{-145, -145, -145, -145, -144.2f}, {0, 1}, "1"},
      {"two photos, the sums compared", Heights{-45, -95, -145, 5, -145}, Heights{-45.7f, -45.2f, -45.9f, -145, -145},
       {300, 300}, "2"},
      {"two photos, one against the ground", Heights{-45, -95, -145, 6.2f, -145}, ground, {301, 0}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JumpRun r;
    r.d.step(kPlayFrame + 30);
    if (c.lower) r.snap(0, *c.lower);
    if (c.upper) r.snap(1, *c.upper);
    // The snaps came after play began, so a full length of play from here runs past the end
    // however many frames they used.
    r.d.step(kPlayFrames);
    ASSERT_TRUE(r.game().bo_end);
    EXPECT_EQ(r.game().in_scores, c.scores);
    EXPECT_EQ(r.d.settings().get_text("score"), c.outcome);
    EXPECT_FALSE(r.d.shown("t_score0"));
  }
}

TEST(JumpPhoto, WithoutPhotosBothViewsShowTheRowStanding) {
  JumpRun r;
  r.d.step(kPlayFrame + kPlayFrames);
  ASSERT_TRUE(r.game().bo_end);
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  EXPECT_EQ(r.d.find("cam1")->position(), (Vec3{3000, 1007, 0}));
  for (int i = 0; i < c_13::kFigures; ++i) {
    SCOPED_TRACE(i);
    // At the end the jumping figures are hidden and the g_jump_ss ones take their place.
    EXPECT_FALSE(r.game().g_jumps[i]->active_self());
    EXPECT_TRUE(r.game().g_jump_ss[i]->active_self());
    // The five columns are 130 apart and centred on 0, from -260 to 260. Player 1's row has the
    // same columns moved by 3000, as its camera is.
    float x = 130.f * float(i) - 260;
    EXPECT_EQ(r.d.find("g_photo0" + std::to_string(i))->position(), (Vec3{x, 10, -145}));
    EXPECT_EQ(r.d.find("g_photo1" + std::to_string(i))->position(), (Vec3{x + 3000, 10, -145}));
  }
}

TEST(JumpPhoto, EachCameraEndsOnItsPlayersPhoto) {
  JumpRun r;
  r.d.step(kPlayFrame + 30);
  r.snap(1, Heights{-100, -60, -20, -80, -145});
  r.d.step(kPlayFrames);
  for (int i = 0; i < c_13::kFigures; ++i) {
    // The stored photo keeps the positions on the field; only the copies that are shown get the
    // offset of 3000.
    Vec3 photo = r.game().v_jumps[1][i];
    EXPECT_EQ(r.d.find("g_photo1" + std::to_string(i))->position(), (photo + Vec3{3000, 0, 0}));
  }
  // Player 0 took no photo, but the standing row is put up for them, so both views have five
  // figures to check.
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < c_13::kFigures; ++i) {
      Camera& cam = *r.d.get<Camera>("cam" + std::to_string(p));
      auto at = cam.world_to_screen(r.d.find("g_photo" + std::to_string(p) + std::to_string(i))->position());
      ASSERT_TRUE(at);
      EXPECT_TRUE(cam.viewport_contains(*at)) << p << " " << i;
    }
}

TEST(JumpPhoto, TheShutterTakesOnePhotoAndOnlyInPlay) {
  JumpRun r;
  r.d.step(100);
  r.d.sounds();
  r.snap(0);
  // The first figure's entry is enough to tell whether a photo exists, since it keeps the kNoPhoto
  // value until the shutter works.
  EXPECT_EQ(r.game().v_jumps[0][0], c_13::kNoPhoto) << "explanation";
  EXPECT_TRUE(r.d.sounds().empty());

  // The first snap used two frames after the 100, so play is in its 11th frame here.
  r.d.step(kPlayFrame + 10 - 102);
  r.snap(0, Heights{-120, -100, -80, -60, -40});
  // The last figure is checked: its x is 130 * 4 - 260 = 260 and its height is the fifth one
  // given.
  EXPECT_EQ(r.game().v_jumps[0][4], (Vec3{260, 10, -40}));
  EXPECT_TRUE(r.game().bo_cam_shutters[0]);
  EXPECT_EQ(r.d.get<Image>("b_act0")->color, (Color{0.5f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(r.d.sounds(), std::vector<std::string>{"as_act/shutter"});
  // Zoomed to 10 by the press, widened in the press frame and the three after it.
  EXPECT_FLOAT_EQ(r.fov(0), 20);
  for (float want : {30.f, 40.f, 50.f, 50.f}) {
    r.d.step();
    EXPECT_FLOAT_EQ(r.fov(0), want);
  }

  r.snap(0, Heights{0, 0, 0, 0, 0});
  EXPECT_EQ(r.game().v_jumps[0][4], (Vec3{260, 10, -40})) << "a second press";
  EXPECT_TRUE(r.d.sounds().empty());

  r.d.step(kPlayFrames);
  ASSERT_TRUE(r.game().bo_end);
  r.d.sounds();
  r.snap(1);
  EXPECT_EQ(r.game().v_jumps[1][0], c_13::kNoPhoto) << "after the end";
  EXPECT_TRUE(r.d.sounds().empty());
}

TEST(JumpPhoto, APauseHoldsOnlyTheExplanation) {
  JumpRun r;
  r.d.step(50);
  r.d.back();
  float alpha = r.d.get<Text>("t_exp0")->color.a;
  // Longer than the whole explanation of about 200 frames, so one that ran on under the panel
  // would be over by now.
  r.d.step(300);
  EXPECT_TRUE(r.game().bo_exp);
  EXPECT_EQ(r.d.get<Text>("t_exp0")->color.a, alpha);
  // Called directly instead of through the button, so resuming uses up no frame of its own.
  r.game().f_resume();
  // 50 frames of the explanation had run before the pause, and the remaining 154 lead into play.
  r.d.step(kPlayFrame - 50);
  ASSERT_FALSE(r.game().bo_exp);

  // Paused in play: the bar, the shutter's flash and the end timer go on.
  r.snap(1, Heights{-100, -145, -145, -145, -145});
  r.d.back();
  ASSERT_TRUE(r.game().bo_pause);
  float bar = r.game().fl_x;
  r.d.step();
  EXPECT_NEAR(r.game().fl_x, bar - 0.002f, 1e-6f);
  // The press frame left the view at 20, the frame that opened the panel widened it to 30, and
  // this step makes it 40.
  EXPECT_FLOAT_EQ(r.fov(1), 40);
  // Enough for the bar to run out and for the end timer to bring up the next game button, all with
  // the panel still open.
  r.d.step(kPlayFrames + 100);
  EXPECT_TRUE(r.game().bo_end);
  // Only the upper player has a photo, and its first figure scores 45 for standing at -100.
  EXPECT_EQ(r.d.settings().get_text("score"), "1");
  EXPECT_TRUE(r.d.shown("b_nextgame0"));
  EXPECT_TRUE(r.game().bo_pause);
}

}  // namespace
}  // namespace dt
