// Pencil lead driven through its push buttons, as the players press them.
#include <gtest/gtest.h>

#include "games/classic/pencil_lead.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Frames to step from a fresh load until play is on. Tests add to it to reach a later moment: at
// kPlayFrame + 1000 the verdict has fallen.
constexpr int kPlayFrame = 204;

class PencilLead : public ::testing::Test {
 protected:
  void SetUp() override {
    d.settings().set_int("gamecount", 1);
    d.load("0");
  }
  // Looked up anew on each call, so it still finds the right component after a test loads the game
  // a second time.
  c_0& game() { return *d.find("Main Camera")->get<c_0>(); }
  // One full press of player p's push button (down, then up): two frames.
  void push(int p, int times = 1) {
    std::string name = "b_hit" + std::to_string(p);
    for (int i = 0; i < times; ++i) d.press(name);
  }
  // Reads whichever lead is in the slot now, so after a drop it gives the depth of the fresh lead,
  // not of the falling one.
  float lead_depth(int p) { return game().g_sims[p]->local_position().z; }
  test::DriverFixture d;
};

TEST_F(PencilLead, PressesDuringTheExplanationDoNothing) {
  d.step(20);
  // Reading the sounds also empties the list, so the later check sees only what the button caused.
  d.sounds();
  d.down("b_hit0");
  EXPECT_EQ(game().g_sharpheads[0]->local_position().z, 3.0f);
  d.up("b_hit0");
  EXPECT_EQ(lead_depth(0), 0.0f);
  EXPECT_TRUE(d.sounds().empty());
}

TEST_F(PencilLead, HeadFollowsTheButtonAndEachPressClicks) {
  d.step(kPlayFrame);
  d.sounds();
  d.down("b_hit1");
  EXPECT_EQ(game().g_sharpheads[1]->local_position().z, 2.6f);
  // The digit in the source name is not the player's: pencil 1 clicks through as_sharp0 going down
  // and as_sharp1 coming up.
  EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_sharp0/sharp_push"});
  d.up("b_hit1");
  EXPECT_EQ(game().g_sharpheads[1]->local_position().z, 3.0f);
  EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_sharp1/sharp_release"});
  EXPECT_FLOAT_EQ(lead_depth(1), -0.1f);
  EXPECT_EQ(lead_depth(0), 0.0f);  // the other pencil is not touched
}

TEST_F(PencilLead, TheNineteenthPressDropsTheLeadAndScores) {
  d.step(kPlayFrame);
  ObjectRef first = game().g_sims[0];
  push(0, 18);
  EXPECT_EQ(game().g_sims[0], first);
  EXPECT_EQ(first->parent(), game().g_sharps[0].get());
  // Each press moves the lead by -0.1, so 18 presses give -1.8; the tolerance absorbs the rounding
  // of repeated float steps.
  EXPECT_NEAR(lead_depth(0), -1.8f, 1e-5f);
  EXPECT_EQ(game().in_scores[0], 0);
  push(0);
  EXPECT_EQ(game().in_scores[0], 1);
  EXPECT_EQ(d.text_of("t_score0"), "1");
  // The very same object moves from g_sims to g_sims_drop and loses its parent; it is not replaced
  // by a copy.
  EXPECT_EQ(game().g_sims_drop[0], first);
  EXPECT_EQ(first->parent(), nullptr);
  // A fresh lead sits at the tip of the pencil.
  ASSERT_TRUE(game().g_sims[0]);
  EXPECT_NE(game().g_sims[0], first);
  EXPECT_EQ(game().g_sims[0]->parent(), game().g_sharps[0].get());
  EXPECT_EQ(lead_depth(0), 0.0f);
}

TEST_F(PencilLead, SevenLeadsUnlockFourteen) {
  struct Case {
    int player;
    const char* before;
    const char* after;
  };
  // The unlock is appended without looking for duplicates, and an empty list gets no leading
  // comma.
  for (const Case& c : {Case{0, "15", "15,14"}, Case{1, "", "14"}, Case{0, "14,14", "14,14,14"}}) {
    SCOPED_TRACE(c.before);
    // Settings outlive a load, so the score is blanked lest an earlier case's result satisfy the
    // check below.
    d.settings().set_text("score", "");
    d.settings().set_text("unlock", c.before);
    d.load("0");
    d.step(kPlayFrame);
    // Seven leads take 7 * 19 = 133 presses, or 266 frames, well inside the play time.
    push(c.player, 7 * 19);
    EXPECT_EQ(game().in_scores[c.player], 7);
    d.sounds();
    d.step(1000);
    EXPECT_EQ(d.settings().get_text("unlock"), c.after);
    EXPECT_EQ(d.settings().get_text("score"), std::to_string(c.player));
    EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_wow/wow"});
  }
}

TEST_F(PencilLead, SixAllDrawsAndUnlocksNothing) {
  d.step(kPlayFrame);
  game().in_scores = {6, 6};
  d.step(1000);
  EXPECT_TRUE(game().bo_end);
  EXPECT_EQ(d.settings().get_text("unlock"), "");
  EXPECT_EQ(d.settings().get_text("score"), "2");
  EXPECT_EQ(d.text_of("t_exp0"), "Draw..");
}

TEST_F(PencilLead, AFallingLeadOutlivesPlayAndGoesPastTheLimit) {
  // That is frame 1166; the 19 presses of two frames each then end at frame 1204.
  d.step(kPlayFrame + 1000 - 19 * 2);  // the 19th press ends in the last play frame
  push(0, 19);
  ASSERT_TRUE(game().bo_end);
  ObjectRef lead = game().g_sims_drop[0];
  ASSERT_TRUE(lead);
  // Each frame it falls 12; it goes once its depth before the move is below -348.
  int frames = 0;
  float z = lead->position().z;
  while (lead && frames < 100) {
    d.step();
    ++frames;
    if (lead) {
      EXPECT_FLOAT_EQ(lead->position().z, z - 12);
      z = lead->position().z;
    }
  }
  EXPECT_FALSE(lead);
  EXPECT_FALSE(game().g_sims_drop[0]);
  // z keeps the last depth seen, because the loop stops updating it once the lead is gone.
  EXPECT_LT(z - 2, -350);
}

TEST_F(PencilLead, PressesCountAfterTheVerdictAndWhilePaused) {
  // Nobody has pressed by now, so the verdict is a 0:0 draw, which the later points must leave as
  // it is.
  d.step(kPlayFrame + 1000);
  ASSERT_TRUE(game().bo_end);
  std::string score = d.settings().get_text("score");
  push(1, 19);
  EXPECT_EQ(game().in_scores[1], 1);
  d.back();
  ASSERT_TRUE(d.shown("p_menu"));
  push(1, 19);
  EXPECT_EQ(game().in_scores[1], 2);
  EXPECT_EQ(d.text_of("t_score1"), "2");
  EXPECT_EQ(d.settings().get_text("score"), score);
  EXPECT_EQ(d.text_of("t_exp1"), "Draw..");
  // While paused the falling lead hangs in the air.
  Vec3 at = game().g_sims_drop[1]->position();
  d.step(5);
  EXPECT_EQ(game().g_sims_drop[1]->position(), at);
}

}  // namespace
}  // namespace dt
