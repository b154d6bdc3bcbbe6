// Pull-up driven through the up and down buttons, as the players press them.
#include <gtest/gtest.h>

#include <string>

#include "games/classic/pull_up.h"
#include "tests/support/contract.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// The bar, the score effects and the end timer go on while the pause panel is open.
DT_CONTRACT_PLAYS_WHILE_PAUSED("12");

// Frames to step from a fresh load until the explanation is over and presses count.
constexpr int kPlayFrame = 204;

// Runs the game from a clean load and feeds it button presses, each taking two frames. Tests then
// compare the game's own fields with the captions, pictures and sounds on screen and with the
// saved settings.
class PullUp : public ::testing::Test {
 protected:
  void SetUp() override { load(); }
  // Also called inside the case tables, so it blanks the score and unlock texts that an earlier
  // case left in the settings.
  void load() {
    d.settings().set_int("gamecount", 1);
    d.settings().set_text("score", "");
    d.settings().set_text("unlock", "");
    d.load("12");
  }
  c_12& game() { return *d.find("Main Camera")->get<c_12>(); }
  // Presses in order: 'u' up, 'd' down, for player p.
  void presses(int p, std::string_view keys) {
    // Any key other than 'u' counts as down.
    for (char k : keys) d.press((k == 'u' ? "b_up" : "b_down") + std::to_string(p));
  }
  // One pull-up is an up and a down, so n of them take 4 * n frames.
  void pull_ups(int p, int n) {
    for (int i = 0; i < n; ++i) presses(p, "ud");
  }
  float fx_alpha(int p) { return d.get<Text>("t_scorefx" + std::to_string(p))->color.a; }
  std::string picture(int p) { return d.get<Image>("i_man" + std::to_string(p))->picture; }
  test::DriverFixture d;
};

TEST_F(PullUp, ADownScoresOnlyAfterAnUp) {
  struct Case {
    const char* keys;
    int score;
  };
  // Only the first down after an up scores. In "duuddu" the opening down finds no up, the second
  // up adds nothing, the next down scores, the one after it does not, and the last up is left
  // waiting: 1 point.
  for (const Case& c : {Case{"uud", 1}, Case{"dd", 0}, Case{"udd", 1}, Case{"udud", 2}, Case{"u", 0},
                        Case{"duuddu", 1}}) {
    SCOPED_TRACE(c.keys);
    load();
    d.step(kPlayFrame);
    presses(1, c.keys);
    EXPECT_EQ(game().in_scores[1], c.score);
    EXPECT_EQ(game().in_scores[0], 0);
    EXPECT_EQ(d.text_of("t_score1"), std::to_string(c.score));
    // The picture follows the last key even when that press scored nothing.
    EXPECT_EQ(picture(1), std::string(c.keys).back() == 'u' ? game().s_up : game().s_down);
  }
}

TEST_F(PullUp, UpPullsWithASoundAndDownLowersSilently) {
  d.step(kPlayFrame);
  d.sounds();
  presses(0, "u");
  EXPECT_EQ(picture(0), "texture/12_up");
  EXPECT_EQ(game().in_man_ups[0], 1);
  EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_act/12_pull"});
  presses(0, "d");
  EXPECT_EQ(picture(0), "texture/12_down");
  EXPECT_EQ(game().in_man_ups[0], 0);
  EXPECT_TRUE(d.sounds().empty());
  EXPECT_NEAR(fx_alpha(0), 1.0f - 2 * 0.02f, 1e-6f);  // shown as the finger lands, faded in that frame and the next
}

TEST_F(PullUp, PressesDuringTheExplanationAreIgnored) {
  d.step(100);
  std::string before = picture(0);
  d.sounds();
  presses(0, "ud");
  presses(1, "u");
  EXPECT_EQ(picture(0), before);
  EXPECT_EQ(game().in_man_ups[1], 0);
  EXPECT_EQ(game().in_scores[0], 0);
  EXPECT_TRUE(d.sounds().empty());
}

TEST_F(PullUp, APauseHoldsTheExplanationOnly) {
  d.step(30);
  d.back();
  float alpha = d.get<Text>("t_exp0")->color.a;
  d.step(50);
  EXPECT_EQ(d.get<Text>("t_exp0")->color.a, alpha);
  EXPECT_TRUE(game().bo_exp);
  d.press("b_resume");
  // A full kPlayFrame is more than needed, as 30 frames of the explanation had already run before
  // the pause.
  d.step(kPlayFrame);
  ASSERT_FALSE(game().bo_exp);
  pull_ups(0, 1);
  d.back();
  ASSERT_TRUE(game().bo_pause);
  // Sampled once the pause has begun, so just the ten paused frames lie between these values and
  // the checks: the bar loses 0.02 and the effect 0.2.
  float x = game().fl_x, fx = fx_alpha(0);
  d.step(10);
  EXPECT_NEAR(game().fl_x, x - 10 * 0.002f, 1e-5f);
  EXPECT_NEAR(fx_alpha(0), fx - 10 * 0.02f, 1e-5f);
  // Presses count while paused, and the verdict and the next buttons come all the same.
  pull_ups(0, 1);
  EXPECT_EQ(game().in_scores[0], 2);
  while (!game().bo_end) d.step();
  EXPECT_EQ(d.settings().get_text("score"), "0");
  // With the verdict's own frame this makes 100 frames, after which the next buttons are out.
  d.step(99);
  EXPECT_TRUE(d.shown("b_nextgame0"));
  EXPECT_TRUE(game().bo_pause);
}

TEST_F(PullUp, AfterTheEndPressesMoveTheCaptionButNotTheRecord) {
  d.step(kPlayFrame);
  pull_ups(1, 3);
  while (!game().bo_end) d.step();
  EXPECT_EQ(d.settings().get_text("score"), "1");
  float faded = fx_alpha(1);
  d.step(20);
  EXPECT_EQ(fx_alpha(1), faded);  // no fading after the end
  // Four pull-ups would overtake player 1's three, so a verdict taken again would show in the
  // record.
  pull_ups(0, 4);
  EXPECT_EQ(d.text_of("t_score0"), "4");
  // The press sets the effect to full strength, and as fading has stopped it stays exactly there.
  EXPECT_EQ(fx_alpha(0), 1.0f);
  d.step(10);
  EXPECT_EQ(fx_alpha(0), 1.0f);
  EXPECT_EQ(d.settings().get_text("score"), "1");
  EXPECT_EQ(d.text_of("t_exp1"), "You Win!!");
}

TEST_F(PullUp, MoreThan44PullUpsUnlock18) {
  struct Case {
    int lower, upper;
    const char* before;
    const char* unlock;
    const char* outcome;
  };
  // One player with 45 is enough, whichever side it is; 44 each unlocks nothing and is a draw. An
  // 18 already in the list is added again.
  for (const Case& c : {Case{45, 0, "", "18", "0"}, Case{44, 44, "", "", "2"}, Case{0, 45, "18", "18,18", "1"}}) {
    SCOPED_TRACE(std::to_string(c.lower) + ":" + std::to_string(c.upper));
    load();
    // Set after load(), which would otherwise blank it.
    d.settings().set_text("unlock", c.before);
    d.step(kPlayFrame);
    pull_ups(0, c.lower);
    pull_ups(1, c.upper);
    // The longest case, 44 pull-ups each, takes 88 * 4 = 352 frames; this makes sure that every
    // press came before the verdict.
    ASSERT_FALSE(game().bo_end);
    while (!game().bo_end) d.step();
    EXPECT_EQ(game().in_scores, (std::array<int, 2>{c.lower, c.upper}));
    EXPECT_EQ(d.settings().get_text("unlock"), c.unlock);
    EXPECT_EQ(d.settings().get_text("score"), c.outcome);
  }
}

}  // namespace
}  // namespace dt
