// Multiplication table played through the engine with the players' answer buttons.
#include "games/classic/multiplication_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/contract.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// The count, the lamp and the bar go on while the pause panel is open.
DT_CONTRACT_PLAYS_WHILE_PAUSED("14");

// Frame number of the first frame of play: after one step fewer the captions still read "X".
constexpr int kPlayBegins = 204;

// A seed after which the engine's next draws give the question a x b with the right
// option in slot c and the decoys r1 below and r2 above it.
uint32_t seed_for(int a, int b, int c, int r1, int r2) {
  // The loop has no upper limit, so the wanted values must be reachable: a and b from 1 to 9, c
  // from 0 to 2, r1 and r2 from 1 to 2, as the upper bound of a range is excluded. About one seed
  // in 972 fits (9 x 9 x 3 x 2 x 2).
  for (uint32_t s = 1;; ++s) {
    Random r(s);
    // The order of these calls must match the order in which the game draws. A mismatch ends the
    // chain early, which does no harm because each seed gets a new generator.
    if (r.range(1, 10) == a && r.range(1, 10) == b && r.range(0, 3) == c && r.range(1, 3) == r1 &&
        r.range(1, 3) == r2)
      return s;
  }
}

struct TableRun {
  TableRun() {
    d.settings().set_int("gamecount", 1);
    d.load("14");
  }
  c_14& game() { return *d.get<c_14>("Main Camera"); }
  std::string id(int p, int i) { return std::to_string(p) + std::to_string(i); }
  Text& info(int p) { return *d.get<Text>("t_info" + std::to_string(p)); }
  Color lamp(int p) { return d.get<Image>("b" + std::to_string(p))->color; }
  std::string option(int p, int i) { return d.get<Button>("b_a" + id(p, i))->caption()->text; }
  Color answer(int p, int i) { return d.get<Image>("b_a" + id(p, i))->color; }
  // Steps until a question is open; the frames stepped.
  int to_question() {
    // Returns 0 at once if a question is already open, so a caller that wants the next question
    // must close the current one first.
    int n = 0;
    while (!game().bo_light && n < 2000) {
      d.step();
      ++n;
    }
    EXPECT_TRUE(game().bo_light);
    return n;
  }
  int right_slot() {
    auto& ex = game().in_exs;
    // The three options differ, since one decoy lies below the product and one above it, so the
    // first match is the right slot. Both players see the same order, so one slot serves both.
    return int(std::find(ex.begin(), ex.end(), game().in_correct) - ex.begin());
  }
  void answer_press(int p, int i) { d.press("b_a" + id(p, i)); }
  test::DriverFixture d;
};

TEST(MultiplicationTable, TheCountRunsInStepForBothAndOpensAQuestion) {
  TableRun r;
  EXPECT_EQ(r.info(0).text, "X");
  EXPECT_EQ(r.info(0).color.a, 0);
  EXPECT_EQ(r.lamp(1).a, 0);
  r.d.step(kPlayBegins - 1);
  EXPECT_EQ(r.info(1).text, "X") << "nothing counts during the explanation";
  std::vector<std::string> seen;
  int frames = 0;
  while (!r.game().bo_light && frames < 200) {
    r.d.step();
    ++frames;
    if (seen.empty() || seen.back() != r.info(0).text) seen.push_back(r.info(0).text);
    // The captions agree until the opening frame, where the lower one is already empty while the
    // upper one still reads "1".
    EXPECT_EQ(r.info(1).text, r.game().bo_light ? "1" : r.info(0).text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", ""}));
  // The first play frame turns "X" into "3", then three steps of 21 frames follow: 1 + 3 x 21 =
  // 64.
  EXPECT_EQ(frames, 64) << "three counts of about 20 frames each";
  // The upper player's step found the question open: its "1" stays, unseen.
  EXPECT_LE(r.info(1).color.a, 0);
  EXPECT_EQ(r.info(0).color, (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(r.lamp(0).a, 0.99f);
  EXPECT_FLOAT_EQ(r.lamp(1).a, 0.99f);
  EXPECT_EQ(r.d.text_of("t_va0"), r.d.text_of("t_va1"));
  EXPECT_EQ(std::stoi(r.d.text_of("t_va1")) * std::stoi(r.d.text_of("t_vb1")), r.game().in_correct);
}

TEST(MultiplicationTable, OptionsBySlotIncludingOneTimesOne) {
  struct Case { int a, b, c, r1, r2; std::vector<std::string> options; };
  // The decoys are the product minus r1 and plus r2, and fill the slots left free, the lower one
  // first. For 7 x 8 in slot 1 with r1 = 2 and r2 = 1 that gives 54, 56, 57. Nothing clamps them
  // at zero, so 1 x 1 can offer -1.
  for (const Case& k : {Case{1, 1, 0, 2, 1, {"1", "-1", "2"}}, Case{1, 1, 1, 1, 2, {"0", "1", "3"}},
                        Case{1, 1, 2, 2, 2, {"-1", "3", "1"}}, Case{9, 9, 2, 1, 1, {"80", "82", "81"}},
                        Case{7, 8, 1, 2, 1, {"54", "56", "57"}}}) {
    SCOPED_TRACE(std::to_string(k.a) + "x" + std::to_string(k.b) + " slot " + std::to_string(k.c));
    TableRun r;
    // Seeded after loading and before the count ends; the expected options depend on the
    // question's five draws being the next ones made.
    r.d.engine().random().seed(seed_for(k.a, k.b, k.c, k.r1, k.r2));
    r.to_question();
    EXPECT_EQ(r.game().in_correct, k.a * k.b);
    for (int p = 0; p < 2; ++p)
      for (int i = 0; i < 3; ++i) EXPECT_EQ(r.option(p, i), k.options[i]);
  }
}

TEST(MultiplicationTable, ARightPressScoresClosesTheQuestionAndShowsOAndX) {
  TableRun r;
  r.to_question();
  // Empties the list of sounds heard so far, so that the comparison below covers the press alone.
  r.d.sounds();
  r.answer_press(1, r.right_slot());
  c_14& g = r.game();
  EXPECT_FALSE(g.bo_light);
  EXPECT_EQ(g.in_scores, (std::array<int, 2>{0, 1}));
  EXPECT_EQ(r.d.text_of("t_score1"), "1");
  EXPECT_EQ(r.d.sounds(), std::vector<std::string>{"as_act/14_act"});
  EXPECT_EQ(r.info(1).text, "O");
  EXPECT_EQ(r.info(0).text, "X");
  // Set to alpha 1.5 by the press, then the frame's own fade.
  EXPECT_EQ(r.info(0).color.with_alpha(1), (Color{1, 0.2f, 0.2f, 1}));
  EXPECT_FLOAT_EQ(r.info(0).color.a, 1.45f);
  EXPECT_EQ(r.lamp(0).a, 0);
  // Alpha 1.5 holds the verdict of the question about 30 frames before the count goes on.
  int frames = 0;
  while (r.info(0).text == "X" && frames < 100) {
    r.d.step();
    ++frames;
  }
  // The alpha left, 1.45, lasts about 29 more frames at 0.05 each, and the caption turns to "3"
  // only once it is used up.
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(r.info(0).text, "3");
  EXPECT_EQ(r.info(1).text, "3");
}

TEST(MultiplicationTable, BothRightInOneFrameTheFirstPressHandledScores) {
  TableRun r;
  r.to_question();
  int s = r.right_slot();
  // The upper player's button comes first, so finger 0 is the upper player's. The score must
  // follow the order of the fingers, not that of the players.
  std::vector<Vec2> at = {r.d.centre_of("b_a1" + std::to_string(s)), r.d.centre_of("b_a0" + std::to_string(s))};
  r.d.touches_began(at);
  FrameInput up;
  for (int i = 0; i < 2; ++i) up.touches.push_back({i, TouchPhase::ended, at[size_t(i)]});
  r.d.step(1, up);
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{0, 1}));
}

TEST(MultiplicationTable, AWrongPressLocksOnlyThatPlayer) {
  TableRun r;
  r.to_question();
  int s = r.right_slot();
  // Adding 1 or 2 modulo 3 always names a wrong slot: from slot 2 it wraps round to 0 or 1.
  r.answer_press(0, (s + 1) % 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.answer(0, i), (Color{0.4f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(r.answer(1, i), (Color{1, 1, 1, 1}));
  }
  r.answer_press(0, s);
  EXPECT_TRUE(r.game().bo_light) << "a locked player's right press is ignored";
  EXPECT_EQ(r.game().in_scores[0], 0);
  r.answer_press(1, s);
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{0, 1}));
  // The next question unlocks everyone.
  r.to_question();
  EXPECT_EQ(r.answer(0, 0), (Color{1, 1, 1, 1}));
}

TEST(MultiplicationTable, BothWrongTheQuestionIsLostWhenTheLampIsOut) {
  TableRun r;
  r.to_question();
  int s = r.right_slot();
  r.answer_press(0, (s + 1) % 3);
  r.answer_press(1, (s + 2) % 3);
  int frames = 0;
  while (r.game().bo_light && frames < 200) {
    r.d.step();
    ++frames;
  }
  EXPECT_FALSE(r.game().bo_light);
  // The 4 adds the frames spent in the two presses, two each, during which the lamp was already
  // burning at 0.01 a frame.
  EXPECT_NEAR(frames + 4, 101, 2) << "a lamp burns about 100 frames";
  EXPECT_EQ(r.info(0).text, "X");
  EXPECT_EQ(r.info(1).text, "X");
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{0, 0}));
}

TEST(MultiplicationTable, ACaptionOutsideTheCountOnlyBlinks) {
  TableRun r;
  r.d.step(kPlayBegins);
  // "7" is none of the texts the count steps through, so it is neither replaced nor able to open a
  // question.
  for (int p = 0; p < 2; ++p) r.info(p).text = "7";
  std::vector<int> full;  // frames in which the caption is back at full alpha
  for (int f = 0; f < 200; ++f) {
    r.d.step();
    // An exact comparison works because the alpha is set back to 1 rather than summed up to it.
    if (r.info(0).color.a == 1) full.push_back(f);
  }
  EXPECT_FALSE(r.game().bo_light);
  EXPECT_EQ(r.info(0).text, "7");
  ASSERT_GE(full.size(), 9u);
  // A cycle is 20 frames of fading by 0.05 and the frame that restores the alpha, so 200 frames
  // hold at least nine.
  for (size_t i = 1; i < full.size(); ++i) EXPECT_EQ(full[i] - full[i - 1], 21);
}

TEST(MultiplicationTable, PlayRunsOnWhilePausedButTheExplanationWaits) {
  TableRun r;
  r.d.step(50);
  r.d.back();
  ASSERT_TRUE(r.game().bo_pause);
  float exp_alpha = r.d.get<Text>("t_exp0")->color.a;
  r.d.step(100);
  EXPECT_EQ(r.d.get<Text>("t_exp0")->color.a, exp_alpha);
  r.d.press("b_resume");
  r.d.step(kPlayBegins + 20);
  r.d.back();
  float x = r.game().fl_x;
  std::string count = r.info(0).text;
  r.d.step(100);
  EXPECT_NEAR(r.game().fl_x, x - 100 * 0.0008f, 1e-5f);
  EXPECT_NE(r.info(0).text, count);
  // Run out the bar, still paused: the verdict comes and the next buttons 100 frames on.
  r.d.step(1300);
  EXPECT_TRUE(r.game().bo_end);
  EXPECT_TRUE(r.d.shown("b_nextgame0"));
  EXPECT_EQ(r.d.settings().get_text("score").size(), 1u);
}

TEST(MultiplicationTable, AQuestionOpenAtTheEndStillScoresOnTheCaptionOnly) {
  TableRun r;
  r.to_question();
  // Less than the 0.0008 a frame takes. Setting the bar by hand ends the time while the question
  // is surely still open.
  r.game().fl_x = 0.0005f;  // the bar runs out in the next frame
  r.d.step();
  ASSERT_TRUE(r.game().bo_end);
  ASSERT_TRUE(r.game().bo_light);
  std::string outcome = r.d.settings().get_text("score");
  Color lamp = r.lamp(0);
  r.d.step(30);
  EXPECT_EQ(r.lamp(0), lamp) << "the lamp no longer burns down";
  r.answer_press(0, r.right_slot());
  EXPECT_EQ(r.d.text_of("t_score0"), "1");
  EXPECT_EQ(r.d.get<Text>("t_scorefx0")->color.a, 1);
  r.d.step(20);
  EXPECT_EQ(r.d.get<Text>("t_scorefx0")->color.a, 1) << "no score effect fades after the end";
  EXPECT_EQ(r.d.settings().get_text("score"), outcome);
}

}  // namespace
}  // namespace dt
