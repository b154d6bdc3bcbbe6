// Fruit cards played through the engine with real touches at the cards' screen points:
// the layout and what the explanation shows, a pick turning both copies, judging once a
// copy is fully shown, one pick per target, and who a match scores for when the target
// changed while the card was turning.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "games/classic/card_record.h"
#include "games/classic/fruit_cards.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;  // the first play frame: cards go face down, first target
constexpr int kTurnFrames = 10;   // 0.4 a frame up to the full scale of 4
constexpr int kLatePick = kPlayBegins + 100 - 4;  // four frames before the second target
constexpr const char* kBack = "texture/sh_frame_02";

class FruitCards : public ::testing::Test {
 protected:
  void SetUp() override {
    d.emplace();
    d->settings().set_int("gamecount", 1);
    d->load("8");
  }
  void to_play() {
    d->step(kPlayBegins);
    d->sounds();
  }

  c_8& game() { return *d->find("Main Camera")->get<c_8>(); }
  GameObject* card(int p, int n) { return d->find(std::to_string(p) + "," + std::to_string(n)); }
  std::string picture(GameObject* o) { return o->find_child("face")->get<MeshRenderer>()->material().picture; }
  int fruit(int n) { return game().in_fruitindexs[size_t(n)]; }
  int target() { return game().in_rules.back(); }
  // The card number whose fruit is `f`, or one whose fruit is not `f`.
  int card_of(int f) { return int(std::find(game().in_fruitindexs.begin(), game().in_fruitindexs.end(), f) - game().in_fruitindexs.begin()); }
  int card_not(int f) { return card_of(f) == 0 ? 1 : 0; }
  // The target the change at play frame 100 shows when the upper player picks a card
  // four frames before it: found by playing the same frames in a scouting run (same seed,
  // and the pick's flash draws the same numbers whichever card it is on).
  int target_after_late_pick() {
    SetUp();
    to_play();
    d->step(kLatePick - int(d->frame()));
    pick_down(1, 0);
    d->step(4);
    int t = target();
    SetUp();
    to_play();
    d->step(kLatePick - int(d->frame()));
    return t;
  }
  // A finger goes down on card [p, n] in one frame (the pick) and lifts in the next.
  void pick(int p, int n) { d->tap(d->screen_of(*card(p, n))); }
  void pick_down(int p, int n) { d->touch_down(d->screen_of(*card(p, n))); }
  Color mark(int p) { return d->get<Text>("t_ox" + std::to_string(p))->color; }

  std::optional<test::DriverFixture> d;  // fresh for each case of a test
};

TEST_F(FruitCards, SixteenFruitsAlikeInBothGridsFaceUpInTheExplanationThenBacksAndAFirstTarget) {
  d->step(kPlayBegins - 1);
  std::set<int> fruits;
  for (int n = 0; n < c_8::kCards; ++n) {
    GameObject* lower = card(0, n);
    GameObject* upper = card(1, n);
    ASSERT_TRUE(lower && upper) << "card " << n;
    EXPECT_LE(lower->position().z, 0);
    EXPECT_GT(upper->position().z, 0);
    // The upper grid is the lower one turned half round, so each player sees it alike.
    EXPECT_FLOAT_EQ(upper->position().x, -lower->position().x);
    EXPECT_FLOAT_EQ(upper->position().z, -lower->position().z);
    EXPECT_EQ(lower->get<c_3_card>()->n, n);
    std::string face = "texture/fruit" + std::to_string(fruit(n));
    EXPECT_EQ(picture(lower), face);
    EXPECT_EQ(picture(upper), face);
    fruits.insert(fruit(n));
  }
  EXPECT_EQ(fruits.size(), 16u);
  EXPECT_EQ(card(0, 16), nullptr);
  EXPECT_FALSE(d->shown("g_rule0"));

  pick(0, 0);  // the explanation ignores touches
  EXPECT_EQ(card(0, 0)->local_scale().x, 4);
  d->step(kPlayBegins - int(d->frame()));
  ASSERT_FALSE(game().bo_exp);
  for (int p = 0; p < 2; ++p)
    for (int n = 0; n < c_8::kCards; ++n) EXPECT_EQ(picture(card(p, n)), kBack);
  ASSERT_EQ(game().in_rules.size(), 1u);
  for (int p = 0; p < 2; ++p) {
    ASSERT_TRUE(d->shown("g_rule" + std::to_string(p)));
    EXPECT_EQ(picture(d->find("g_rule" + std::to_string(p))), "texture/fruit" + std::to_string(target()));
  }
}

TEST_F(FruitCards, TheTargetScoresForThePickerWithMarksAndBothCopiesLeave) {
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE("player " + std::to_string(p));
    SetUp();
    to_play();
    int n = card_of(target());
    pick_down(p, n);
    // Both copies start turning from nothing and show the fruit while they grow.
    for (int q = 0; q < 2; ++q) {
      EXPECT_NEAR(card(q, n)->local_scale().x, 0.4f, 1e-5);
      EXPECT_EQ(picture(card(q, n)), "texture/fruit" + std::to_string(target()));
    }
    EXPECT_EQ(d->scene().count_active("p_rect_1time"), 1);
    EXPECT_EQ(d->sounds(), std::vector<std::string>{"as_flip/swish"});
    d->step(kTurnFrames - 1);
    EXPECT_EQ(d->text_of("t_score" + std::to_string(p)), "0") << "fully shown, judged in the next frame";
    d->step();
    EXPECT_EQ(d->text_of("t_score" + std::to_string(p)), "1");
    EXPECT_EQ(d->text_of("t_score" + std::to_string(1 - p)), "0");
    EXPECT_EQ(d->text_of("t_ox" + std::to_string(p)), "O");
    EXPECT_EQ(d->text_of("t_ox" + std::to_string(1 - p)), "X");
    EXPECT_NEAR(mark(0).a, 0.98f, 1e-5) << "shown at full alpha, and fading from that frame on";
    EXPECT_EQ(d->sounds(), std::vector<std::string>{"as_act/8_act"});
    d->step();
    EXPECT_EQ(card(0, n), nullptr);
    EXPECT_EQ(card(1, n), nullptr);
    d->step(60);
    EXPECT_EQ(d->text_of("t_score" + std::to_string(p)), "1") << "scored once";
    EXPECT_LE(mark(0).a, 0) << "the marks fade out";
  }
}

TEST_F(FruitCards, OnePickPerTargetEvenAfterAWrongPickTurnedBack) {
  to_play();
  int wrong = card_not(target());
  pick(0, wrong);
  d->step(kTurnFrames);
  // Judged wrong: both copies turn back from nothing, showing the back as they grow.
  for (int q = 0; q < 2; ++q) {
    EXPECT_FALSE(game().bo_cardflips[size_t(q)][size_t(wrong)]);
    EXPECT_EQ(picture(card(q, wrong)), kBack);
    EXPECT_LT(card(q, wrong)->local_scale().x, 4);
  }
  d->step(kTurnFrames + 6);
  ASSERT_EQ(d->scene().count_active("p_rect_1time"), 0) << "the first flash is over";
  ASSERT_GE(card(0, wrong)->local_scale().x, card(0, wrong)->local_scale().z);
  d->sounds();
  pick(0, card_of(target()));  // the target itself, but the pick is used
  EXPECT_EQ(card(0, card_of(target()))->local_scale().x, 4);
  EXPECT_EQ(d->scene().count_active("p_rect_1time"), 0);
  EXPECT_TRUE(d->sounds().empty());
  // The upper player still has theirs, and the lower player gets a new one with the next
  // target.
  pick(1, card_of(target()));
  d->step(kTurnFrames);
  EXPECT_EQ(d->text_of("t_score1"), "1");
  d->step(kPlayBegins + 100 - int(d->frame()));
  EXPECT_EQ(game().in_cardsels[0], -1);
  pick(0, card_of(target()));
  d->step(kTurnFrames);
  EXPECT_EQ(d->text_of("t_score0"), "1");
}

TEST_F(FruitCards, ACardWhoseTwinIsTurningCannotBePicked) {
  to_play();
  int n = card_not(target());
  pick_down(0, n);
  d->step(3);
  pick(1, n);  // the upper copy is turning as the lower player's pick
  EXPECT_EQ(game().in_cardsels[1], -1);
  EXPECT_EQ(d->scene().count_active("p_rect_1time"), 1) << "only the first pick flashed";
  d->step(kTurnFrames * 2 + 2);  // judged and turned back
  pick(1, n);
  EXPECT_EQ(game().in_cardsels[1], fruit(n)) << "once it has turned back it can be picked";
}

TEST_F(FruitCards, AMatchJudgedAfterTheTargetChangedScoresByTheCurrentPicks) {
  // The upper player picks a card four frames before the target changes; it is judged
  // against the new target once fully shown.
  // Fruit of the picked card is the coming target: the upper player's pick was reset by
  // the change, so the point goes to the lower player.
  {
    SCOPED_TRACE("the coming target, no new pick");
    int coming = target_after_late_pick();
    pick_down(1, card_of(coming));
    d->step(4);
    ASSERT_EQ(target(), coming);
    EXPECT_EQ(game().in_cardsels[1], -1);
    d->step(kTurnFrames);
    EXPECT_EQ(d->text_of("t_score0"), "1");
    EXPECT_EQ(d->text_of("t_score1"), "0");
    EXPECT_EQ(d->text_of("t_ox0"), "O");
  }
  // The old target, judged after the change: not the target any more, so it turns back.
  {
    SCOPED_TRACE("the old target");
    SetUp();
    to_play();
    d->step(kLatePick - int(d->frame()));
    int old = card_of(target());
    pick_down(1, old);
    d->step(kTurnFrames + 1);
    EXPECT_EQ(d->text_of("t_score1"), "0");
    EXPECT_FALSE(game().bo_cardflips[1][size_t(old)]);
    EXPECT_NE(card(1, old), nullptr);
  }
}

TEST_F(FruitCards, WhilePausedAPickTurnsNothingYetAndTheMarksHold) {
  to_play();
  pick(0, card_of(target()));
  d->step(kTurnFrames);
  ASSERT_EQ(d->text_of("t_score0"), "1");
  float alpha = mark(0).a;
  d->back();
  int n = card_not(target());
  pick_down(1, n);  // the touch is cast under the pause panel
  EXPECT_TRUE(game().bo_cardflips[1][size_t(n)]);
  d->step(30);
  EXPECT_EQ(card(1, n)->local_scale().x, 0) << "the card step waits";
  EXPECT_EQ(mark(0).a, alpha);
  d->press("b_resume");
  d->step(kTurnFrames);
  EXPECT_FALSE(game().bo_cardflips[1][size_t(n)]) << "judged wrong after the pause";
  EXPECT_LT(mark(0).a, alpha);
}

TEST_F(FruitCards, TheBarEndsPlayInTheThousandthPlayFrameAndLaterPicksDoNothing) {
  d->step(kPlayBegins + 998);
  EXPECT_TRUE(d->settings().get_text("score").empty());
  d->step();
  EXPECT_EQ(d->settings().get_text("score"), "2");
  EXPECT_EQ(game().in_rules.size(), 10u) << "a target every 100 play frames";
  EXPECT_TRUE(d->shown("g_veil"));
  EXPECT_FALSE(d->shown("g_rule0"));
  pick(0, 0);
  EXPECT_FALSE(game().bo_cardflips[0][0]);
}

}  // namespace
}  // namespace dt
