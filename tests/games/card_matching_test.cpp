// Card matching played through the engine with real touches at the cards' screen points:
// the deal, turning a card and its twin, what a touch on an up card or a third card does,
// judging after the turn, pairs leaving both sets, and the frame in which time runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/random.h"
#include "engine/world.h"
#include "games/classic/card_matching.h"
#include "games/classic/card_record.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;  // the frame the cards are dealt in
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTint[2] = {{0.5f, 0.5f, 1, 1}, {1, 0.5f, 0.5f, 1}};

// The random order the game must draw from `rnd`: each place keeps drawing from 0 to n-1
// and takes the first number not yet placed.
std::vector<int> draw_order(Random& rnd, int n) {
  std::vector<int> a;
  for (int i = 0; i < n; ++i) {
    int v;
    do v = rnd.range(0, n);
    while (std::find(a.begin(), a.end(), v) != a.end());
    a.push_back(v);
  }
  return a;
}

class CardMatching : public ::testing::Test {
 protected:
  void SetUp() override {
    d.load("3");
    d.step(kPlayBegins);
    d.sounds();
  }

  std::string name(int p, int i) { return std::to_string(p) + "," + std::to_string(i); }
  GameObject* card(int p, int i) { return d.find(name(p, i)); }
  c_3_card& rec(int p, int i) { return *card(p, i)->get<c_3_card>(); }
  int picture(int i) { return rec(0, i).n; }
  Color tint(int p, int i) { return card(p, i)->get_in_children<MeshRenderer>()->material().color; }
  bool turning(int p, int i) { return card(p, i)->get<Animation>()->is_playing(); }
  c_3& game() { return *d.find("Main Camera")->get<c_3>(); }

  Vec2 screen_of(const GameObject& o) { return d.screen_of(o); }
  // A finger goes down on the card in one frame and lifts in the next.
  void touch(int p, int i) { d.tap(screen_of(*card(p, i))); }
  // The first frame's finger-down only.
  void touch_down(int p, int i) { d.touch_down(screen_of(*card(p, i))); }

  // Another column still on the table with the same picture as column i, or a different one.
  int partner(int i) {
    for (int j = 0; j < c_3::kCards; ++j)
      if (j != i && card(0, j) && picture(j) == picture(i)) return j;
    return -1;
  }
  int other_than(int i, int avoid = -1) {
    for (int j = 0; j < c_3::kCards; ++j)
      if (j != i && j != avoid && card(0, j) && picture(j) != picture(i) && (avoid < 0 || picture(j) != picture(avoid)))
        return j;
    return -1;
  }
  // Steps until player p's attempt is judged; returns the frames it took.
  int until_judged(int p, int limit = 60) {
    for (int n = 1; n <= limit; ++n) {
      d.step();
      if (!game().g_presseds[size_t(p)][0]) return n;
    }
    ADD_FAILURE() << "player " << p << "'s attempt was never judged";
    return -1;
  }

  test::DriverFixture d;
};

TEST_F(CardMatching, NoCardUntilPlayThenTwoLikeSetsOfTenPairsFaceDown) {
  test::DriverFixture early;
  early.load("3");
  early.step(kPlayBegins - 1);
  EXPECT_EQ(early.find("0,0"), nullptr);
  Random replay = early.engine().random();
  early.tap({360, 440});  // a touch during the explanation finds nothing and changes nothing
  EXPECT_EQ(early.find("Main Camera")->get<c_3>()->in_scores, (std::array<int, 2>{0, 0}));
  // The deal is the random order of twenty taken modulo ten, drawn in the deal's frame.
  std::vector<int> order = draw_order(replay, c_3::kCards);
  for (int i = 0; i < c_3::kCards; ++i)
    EXPECT_EQ(early.find(name(0, i))->get<c_3_card>()->n, order[size_t(i)] % c_3::kPictures) << "column " << i;

  for (int p = 0; p < 2; ++p) {
    std::map<int, int> count;
    for (int i = 0; i < c_3::kCards; ++i) {
      ASSERT_NE(card(p, i), nullptr) << name(p, i);
      EXPECT_EQ(rec(p, i).x, p);
      EXPECT_EQ(rec(p, i).y, i);
      EXPECT_EQ(rec(p, i).n, picture(i)) << "twins show the same picture";
      EXPECT_EQ(card(p, i)->get_in_children<MeshRenderer>()->material().picture,
                "texture/card01_" + std::to_string(rec(p, i).n));
      EXPECT_FALSE(rec(p, i).touch);
      EXPECT_EQ(p == 0, card(p, i)->position().z <= 0) << "each set lies on its player's half";
      ++count[rec(p, i).n];
    }
    for (int n = 0; n < c_3::kPictures; ++n) EXPECT_EQ(count[n], 2) << "picture " << n;
  }
  // The cards turn face down as they are dealt: the backs are what is drawn.
  d.step(30);
  EXPECT_FALSE(card(0, 0)->find_child("body/face")->active_self());
  EXPECT_TRUE(card(0, 0)->find_child("body/back")->active_self());

  // The same seed deals the same table.
  test::DriverFixture again;
  again.load("3");
  again.step(kPlayBegins);
  for (int i = 0; i < c_3::kCards; ++i) EXPECT_EQ(again.find(name(0, i))->get<c_3_card>()->n, picture(i));
}

TEST_F(CardMatching, RandomOrderDrawsEachPlaceUntilAnUnusedNumberComesUp) {
  // Replayed on a copy of the engine's generator, so a shuffle of another kind (or one that
  // draws only from the numbers left) gives a different order from the same seed.
  for (int n : {-2, 0, 1, 2, 20}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    Random replay = d.engine().random();
    std::vector<int> got = game().f_random_no_overlap(n);
    EXPECT_EQ(got, draw_order(replay, n));
    EXPECT_EQ(d.engine().random().range(0, 1 << 30), replay.range(0, 1 << 30)) << "no draw more or less";
  }
}

TEST_F(CardMatching, TouchTurnsTheCardAndItsTwinInThePlayersTintAndTouchingAnUpCardDoesNothing) {
  int i = 3;
  touch(0, i);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(tint(p, i), kTint[0]) << "set " << p;
    EXPECT_TRUE(rec(p, i).touch);
    EXPECT_TRUE(turning(p, i));
  }
  EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_flip/swish"});
  EXPECT_EQ(game().g_presseds[0][0].get(), card(0, i));

  // The same card again, and its twin on the upper half: nothing turns, nothing is held.
  touch(0, i);
  touch(1, i);
  EXPECT_EQ(tint(1, i), kTint[0]) << "the upper player cannot take the twin";
  EXPECT_FALSE(game().g_presseds[0][1]);
  EXPECT_FALSE(game().g_presseds[1][0]);
  EXPECT_TRUE(d.sounds().empty());

  // The upper player turns cards in red on both halves.
  int j = other_than(i);
  touch(1, j);
  EXPECT_EQ(tint(0, j), kTint[1]);
  EXPECT_EQ(tint(1, j), kTint[1]);
  EXPECT_EQ(game().g_presseds[1][0].get(), card(1, j));
}

TEST_F(CardMatching, ACardAtTheMiddleLineBelongsToTheLowerPlayer) {
  // An upper-set card moved onto z = 0 is turned by the lower player.
  GameObject* c = card(1, 0);
  c->set_position({c->position().x, 0, 0});
  touch(1, 0);
  EXPECT_EQ(tint(1, 0), kTint[0]);
  EXPECT_EQ(game().g_presseds[0][0].get(), c);
}

TEST_F(CardMatching, AThirdCardWhileTwoWaitDoesNothing) {
  int a = 0, b = other_than(a), c = other_than(a, b);
  touch(0, a);
  touch(0, b);
  ASSERT_TRUE(turning(0, b)) << "the second card is still turning up";
  touch(0, c);
  EXPECT_EQ(tint(0, c), kWhite);
  EXPECT_FALSE(rec(0, c).touch);
  EXPECT_EQ(game().g_presseds[0][0].get(), card(0, a));
  EXPECT_EQ(game().g_presseds[0][1].get(), card(0, b));
}

TEST_F(CardMatching, AMismatchTurnsAllFourDownWhiteAndTouchableAtOnce) {
  int a = 0, b = other_than(a);
  touch(0, a);
  touch(0, b);
  until_judged(0);
  for (int p = 0; p < 2; ++p)
    for (int i : {a, b}) {
      EXPECT_EQ(tint(p, i), kWhite);
      EXPECT_FALSE(rec(p, i).touch) << name(p, i);
      EXPECT_TRUE(turning(p, i)) << "turning down";
    }
  EXPECT_EQ(d.text_of("t_score0"), "0");
  // While it is still turning down, the card turns up again for the next touch.
  touch(0, a);
  EXPECT_EQ(tint(0, a), kTint[0]);
  EXPECT_EQ(game().g_presseds[0][0].get(), card(0, a));
}

TEST_F(CardMatching, APairScoresForWhoeverTurnedItAndLeavesBothSets) {
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE("player " + std::to_string(p));
    int a = -1;
    for (int i = 0; i < c_3::kCards && a < 0; ++i)
      if (card(0, i)) a = i;
    int b = partner(a);
    touch(p, a);
    touch(p, b);
    d.sounds();
    until_judged(p);
    EXPECT_EQ(d.text_of("t_score" + std::to_string(p)), "1");
    EXPECT_EQ(d.text_of("t_score" + std::to_string(1 - p)), p == 0 ? "0" : "1");
    EXPECT_EQ(d.sounds(), std::vector<std::string>{"as_correct/card_pair"});
    EXPECT_EQ(d.scene().count_active("p_rect"), 4) << "an effect at each card's place";
    d.step();  // destroyed at the end of the judging frame
    for (int q = 0; q < 2; ++q)
      for (int i : {a, b}) EXPECT_EQ(card(q, i), nullptr) << name(q, i);
    d.step(45);
    EXPECT_EQ(d.scene().count_active("p_rect"), 0) << "the effects remove themselves";
  }
  int left = 0;
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < c_3::kCards; ++i) left += card(p, i) != nullptr;
  EXPECT_EQ(left, 32) << "two pairs gone from both sets";
}

TEST_F(CardMatching, WhilePausedATouchTurnsACardButNothingIsJudged) {
  int a = 0, b = other_than(a);
  touch(0, a);
  d.back();
  ASSERT_TRUE(d.shown("p_menu"));
  touch(0, b);  // under the pause panel the touch still reaches the table
  EXPECT_EQ(tint(0, b), kTint[0]);
  d.step(120);
  EXPECT_TRUE(game().g_presseds[0][1]) << "no judging while paused";
  d.press("b_resume");
  until_judged(0);
  EXPECT_EQ(tint(0, a), kWhite);
}

TEST_F(CardMatching, TheFrameTimeRunsOutJudgesAfterTheVerdictAndALaterPairNever) {
  // The verdict frame does not depend on play: find it in a game nobody touches.
  test::DriverFixture idle;
  idle.load("3");
  int64_t verdict = 0;
  for (int n = 0; n < 1600 && !verdict; ++n) {
    idle.step();
    if (!idle.settings().get_text("score").empty()) verdict = idle.frame();
  }
  EXPECT_EQ(verdict, kPlayBegins + 1249) << "the bar empties in the 1250th play frame";

  // The upper player finds a pair early; it shows how many frames a second card takes
  // from its touch to its judging.
  int a = 0, b = partner(a);
  touch(1, a);
  touch_down(1, b);
  int64_t touched = d.frame();
  until_judged(1);
  int64_t delay = d.frame() - touched;
  ASSERT_EQ(d.text_of("t_score1"), "1");

  // The lower player's second card turns up exactly into the verdict frame; the upper
  // player's turns up one frame too late.
  int c = -1;
  for (int i = 0; i < c_3::kCards && c < 0; ++i)
    if (card(0, i) && i != a && i != b) c = i;
  int e = -1, f = partner(c);
  for (int i = 0; i < c_3::kCards && e < 0; ++i)
    if (card(0, i) && i != a && i != b && i != c && i != f) e = i;
  int g = partner(e);
  touch(0, c);
  touch(1, e);
  d.step(int(verdict - delay - d.frame() - 1));
  touch_down(0, f);
  touch_down(1, g);
  ASSERT_EQ(d.frame(), verdict - delay + 1);
  d.step(int(verdict - d.frame()));

  // Recorded at 0 : 1 before the lower pair was judged in the same frame.
  EXPECT_EQ(d.settings().get_text("score"), "1");
  EXPECT_EQ(d.text_of("t_exp1"), "You Win!!");
  EXPECT_EQ(d.text_of("t_score0"), "1");
  EXPECT_EQ(card(0, c), nullptr) << "judged, and gone at the end of the verdict frame";
  d.step(200);
  EXPECT_EQ(d.text_of("t_score1"), "1") << "the late pair is never judged";
  EXPECT_TRUE(rec(1, g).touch);
  EXPECT_EQ(tint(1, g), kTint[1]);
  EXPECT_EQ(d.settings().get_text("score"), "1");

  // After the verdict a touch turns nothing.
  int h = -1;
  for (int i = 0; i < c_3::kCards && h < 0; ++i)
    if (card(0, i) && !rec(0, i).touch) h = i;
  touch(0, h);
  EXPECT_EQ(tint(0, h), kWhite);
}

}  // namespace
}  // namespace dt
