// Jewel card shuffle ("24") played through its cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "games/arcade/jewel_cards.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Plays the card shuffle on both tables by stepping until the game reaches a wanted state, then
// tapping cards and checking faces, marks, scores and sounds. A stage shows its faces, turns them
// down, swaps cards and opens the choice, and the helpers wait for these points instead of fixed
// frames. Tests read the jewel's card index from the game itself, so they can tap right or wrong
// on purpose. Reading the sounds empties them, so a bare heard() call marks where listening
// starts.
struct JewelRun {
  explicit JewelRun(uint32_t seed = 5489u) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("24");
  }
  c_24& game() { return *d.get<c_24>("game24"); }
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  // The condition is tested before each step, so nothing moves if it already holds. It runs once
  // more in the assertion and must therefore have no side effects. A failed assertion leaves only
  // this helper, and the calling test goes on.
  void step_until(const std::function<bool()>& cond, int limit = 8000) {
    for (int i = 0; i < limit && !cond(); ++i) d.step();
    ASSERT_TRUE(cond());
  }
  // The number is the card's own index and stays with it through the shuffle; it does not tell
  // where the card lies.
  std::string card(int p, int n) { return "b_card" + std::to_string(p) + std::to_string(n); }
  std::string face(int p, int n) { return d.get<Image>(card(p, n))->picture; }
  int jewels(int p) {
    int k = 0;
    for (int n = 0; n < 3; ++n) k += face(p, n) == "texture/card_jewel";
    return k;
  }
  // Asks for a blank card beside the jewel as well, so one upturned jewel is not enough. Adding 1
  // modulo 3 picks another card, as 2 gives 0.
  bool faces_shown() { return jewels(0) == 1 && face(0, (game().correct + 1) % 3) == "texture/card_blank"; }
  void wait_for_choice() {
    // Lets a choice that is still open close first. Without this, a call made during one stage's
    // choice would return at once instead of waiting for the next stage.
    step_until([&] { return game().phase[0] != "touchable" && game().phase[1] != "touchable"; });
    step_until([&] { return game().phase[0] == "touchable"; });
  }
  std::string mark(int p) {
    const std::string n = "i_ox" + std::to_string(p);
    return d.shown(n) ? d.get<Image>(n)->picture : "";
  }
  std::string score(int p) { return d.text_of("t_score" + std::to_string(p)); }
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    // Drops the source before the slash, so "as0/card" becomes "card". A name without a slash
    // stays whole, because npos + 1 wraps to 0.
    for (const std::string& s : d.sounds()) out.push_back(s.substr(s.find('/') + 1));
    return out;
  }
  test::DriverFixture d;
};

TEST(JewelCards, TheJewelFollowsItsCardAndBothTablesShuffleAlike) {
  int moved_away = 0;
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    JewelRun r(seed);
    r.step_until([&] { return r.faces_shown(); });
    const int c = r.game().correct;
    const Vec3 home = r.d.find(r.card(0, c))->position();
    r.wait_for_choice();
    EXPECT_EQ(r.jewels(0), 0);
    // Every card stands on one of the three places, the same place on both tables.
    std::vector<Vec3> places;
    for (int n = 0; n < 3; ++n) places.push_back(r.game().v_cards_pos[0][n]);
    for (int n = 0; n < 3; ++n) {
      const Vec3 at = r.d.find(r.card(0, n))->position();
      EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](Vec3 p) { return distance(p, at) < 1e-3f; }));
      // Local positions leave out where each table stands, so equal values mean both shuffles
      // ended alike.
      EXPECT_LT(distance(r.d.find(r.card(1, n))->local_position(), r.d.find(r.card(0, n))->local_position()), 1e-3f);
    }
    // Counts over all the seeds, since a single shuffle may well bring the jewel back to where it
    // began.
    moved_away += distance(r.d.find(r.card(0, c))->position(), home) > 1;
    // The card by its index holds the jewel, wherever it went.
    r.d.press(r.card(seed % 2, c));
    EXPECT_EQ(r.face(seed % 2, c), "texture/card_jewel");
    EXPECT_EQ(r.score(seed % 2), "1");
    // Finding the jewel puts the other player out at once, without a tap of their own.
    EXPECT_EQ(r.game().phase[1 - seed % 2], "wrong");
  }
  EXPECT_GT(moved_away, 0);  // the shuffles did carry the jewel elsewhere
}

TEST(JewelCards, TapsBeforeTheChoiceAreIgnoredAndAPauseDuringTheFacesHoldsTheShuffle) {
  JewelRun r;
  r.step_until([&] { return r.faces_shown(); });
  r.heard();
  for (int n = 0; n < 3; ++n) r.d.press(r.card(0, n));
  EXPECT_EQ(r.heard(), std::vector<std::string>{});
  EXPECT_EQ(r.jewels(0), 1);
  // Paused: the faces still turn down after two seconds of real time; the first swap
  // is called, but no card moves until the game goes on.
  r.d.pause_request();
  ASSERT_EQ(r.d.engine().time_scale(), 0);
  std::vector<Vec3> before;
  for (int n = 0; n < 3; ++n) before.push_back(r.d.find(r.card(0, n))->position());
  // 130 frames outlast the two seconds, which are 120 frames.
  r.d.step(130);
  EXPECT_EQ(r.jewels(0), 0);
  EXPECT_EQ(r.face(0, 0), "texture/card_back");
  EXPECT_EQ(r.heard(), std::vector<std::string>{"card"});
  // The next swap waits for the cards of this one to arrive, so the pause keeps further swap
  // sounds away too.
  r.d.step(120);
  EXPECT_EQ(r.heard(), std::vector<std::string>{});
  for (int n = 0; n < 3; ++n) EXPECT_EQ(r.d.find(r.card(0, n))->position(), before[n]);
  r.d.click("b_cancel");
  r.d.step(2);
  int moved = 0;
  for (int n = 0; n < 3; ++n) moved += r.d.find(r.card(0, n))->position() != before[n];
  // A swap moves two cards and leaves the third in place.
  EXPECT_EQ(moved, 2);
  // Taps during the shuffle are ignored too.
  for (int n = 0; n < 3; ++n) r.d.press(r.card(1, n));
  EXPECT_EQ(r.game().phase[1], "ready");
  for (int n = 0; n < 3; ++n) EXPECT_EQ(r.face(1, n), "texture/card_back");
}

TEST(JewelCards, AWrongTapShowsThatCardBlankAndTheOtherMayStillWin) {
  JewelRun r;
  r.wait_for_choice();
  const int c = r.game().correct;
  r.heard();
  r.d.press(r.card(1, (c + 2) % 3));
  EXPECT_EQ(r.heard(), std::vector<std::string>{"error"});
  EXPECT_EQ(r.face(1, (c + 2) % 3), "texture/card_blank");
  EXPECT_EQ(r.mark(1), "texture/x");
  // This player is already out, so even the jewel card stays face down.
  r.d.press(r.card(1, c));
  EXPECT_EQ(r.face(1, c), "texture/card_back");
  r.d.press(r.card(0, c));
  r.d.step();
  // Nothing was drained since the wrong tap, so the single sound also proves that the ignored tap
  // was silent.
  EXPECT_EQ(r.heard(), std::vector<std::string>{"correct02"});
  EXPECT_EQ(r.mark(0), "texture/o");
  EXPECT_EQ(r.score(0), "1");
  EXPECT_EQ(r.score(1), "0");
}

TEST(JewelCards, BothWrongOrTimeOverRevealsEveryFaceAndTheLastStageLeavesThemUp) {
  JewelRun r;
  // Stage 1: both wrong.
  r.wait_for_choice();
  int c = r.game().correct;
  r.d.press(r.card(0, (c + 1) % 3));
  // Drops the first player's error, so that only the second tap and the end of the stage are
  // counted below.
  r.heard();
  r.d.press(r.card(1, (c + 1) % 3));
  r.d.step();
  EXPECT_EQ(r.heard(), (std::vector<std::string>{"error", "error"}));  // the tap, then the stage
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(r.mark(p), "texture/x");
    for (int n = 0; n < 3; ++n) EXPECT_EQ(r.face(p, n), n == c ? "texture/card_jewel" : "texture/card_blank");
  }
  // Stages 2 to 4 run out of time: one error each, and the faces stay up at the end.
  for (int stage = 1; stage < 4; ++stage) {
    r.wait_for_choice();
    r.heard();
    // Nobody taps in these stages, so only the clock can put the player out.
    r.step_until([&] { return r.game().phase[0] == "wrong"; });
    r.d.step();
    EXPECT_EQ(r.heard(), std::vector<std::string>{"error"});
  }
  // Read again because the jewel's index from stage 1 need not hold for the last stage.
  c = r.game().correct;
  r.step_until([&] { return r.ctl().phase == "end"; });
  for (int p = 0; p < 2; ++p)
    for (int n = 0; n < 3; ++n) EXPECT_EQ(r.face(p, n), n == c ? "texture/card_jewel" : "texture/card_blank");
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
}

TEST(JewelCards, StagesSwapFiveTenTwentyAndThirtyTimesFasterEachStage) {
  JewelRun r;
  // One list per stage: the opening of a choice closes the current list and starts the next, so
  // four stages leave a fifth, empty one.
  std::vector<std::vector<int64_t>> swaps(1);
  for (int i = 0; i < 20000 && r.ctl().phase != "end"; ++i) {
    // Taken before the step to catch only the frame in which the choice opens; otherwise each open
    // frame would add a list.
    const bool was_open = r.game().phase[0] == "touchable";
    r.d.step();
    for (const std::string& s : r.heard())
      if (s == "card") swaps.back().push_back(r.d.frame());
    if (!was_open && r.game().phase[0] == "touchable") swaps.emplace_back();
  }
  ASSERT_EQ(r.ctl().phase, "end");
  ASSERT_EQ(swaps.size(), 5u);  // four stages, and nothing after the last choice
  const size_t counts[4] = {5, 10, 20, 30};
  // Distance over speed times 60, rounded up to whole frames: 300 / 1400 * 60 is 12.9, so 13, and
  // 300 / 2200 * 60 is 8.2, so 9.
  const double frames[4] = {18, 13, 10, 9};  // 300 units at 1000, 1400, 1800, 2200 a second
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE("stage " + std::to_string(s));
    ASSERT_EQ(swaps[s].size(), counts[s]);
    // Starts at 1 because each gap needs a swap before it; five swaps give four gaps.
    for (size_t k = 1; k < swaps[s].size(); ++k) EXPECT_NEAR(double(swaps[s][k] - swaps[s][k - 1]), frames[s], 1.0);
  }
}

TEST(JewelCards, TestKeyMovesTheFirstPlaceMarkerOntoTheLast) {
  JewelRun r;
  r.d.step();
  r.d.log();
  FrameInput in;
  in.typed = "w";
  r.d.step(1, in);
  EXPECT_EQ(r.d.log(), std::vector<std::string>{"2"});
  // Gives the marker a full second to arrive before the places are compared.
  r.d.step(60);
  EXPECT_LT(distance(r.d.find("Canvas/0/buttons/0")->position(), r.d.find("Canvas/0/buttons/2")->position()), 1e-3f);
}

}  // namespace
}  // namespace dt
