// Spot the difference played by tapping the pictures, as the players do.
#include "games/classic/spot_difference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "games/classic/spot_difference_art.h"
#include "tests/support/contract.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayFrame = 204;  // the first play frame; the first picture opens in it

// Wrong taps count in every phase, and play goes on under the pause panel.
DT_CONTRACT_SCORES_IN_EXPLANATION("17");
DT_CONTRACT_PLAYS_WHILE_PAUSED("17");

struct SpotRun {
  SpotRun() {
    d.settings().set_int("gamecount", 1);
    d.load("17");
  }
  c_17& game() { return *d.get<c_17>("g_game"); }
  std::string diff(int p, int i) { return "b_diff" + std::to_string(p) + std::to_string(i); }
  int open_picture() { return game().in_indexs[size_t(game().in_d_n - 1)]; }
  bool shown(int p, int k) { return game().g_ds[p][size_t(k)]->active_self(); }
  // Player p finds all three differences of the open picture (six frames).
  void solve(int p) {
    for (int i = 0; i < 3; ++i) d.press(diff(p, i));
  }
  test::DriverFixture d;
};

TEST(SpotTheDifference, PlayOpensTheFirstOfTwentyShuffledPictures) {
  SpotRun r;
  r.d.step(kPlayFrame - 1);
  EXPECT_TRUE(r.game().bo_exp);
  EXPECT_EQ(r.game().g_ds[0].size(), 20u);
  for (int k = 0; k < 20; ++k) EXPECT_FALSE(r.shown(0, k) || r.shown(1, k));
  r.d.step();
  EXPECT_FALSE(r.game().bo_exp);
  std::set<int> order(r.game().in_indexs.begin(), r.game().in_indexs.end());
  EXPECT_EQ(order.size(), 20u);
  EXPECT_EQ(*order.begin(), 0);
  EXPECT_EQ(*order.rbegin(), 19);
  int k = r.open_picture();
  EXPECT_EQ(r.game().in_d_n, 1);
  for (int j = 0; j < 20; ++j) {
    EXPECT_EQ(r.shown(0, j), j == k);
    EXPECT_EQ(r.shown(1, j), j == k);
  }
  EXPECT_EQ(r.d.text_of("p_0/d_" + std::to_string(k) + "/t_00"), "");
  // The play step ran in that frame too.
  EXPECT_FLOAT_EQ(r.game().fl_dx, 1 - 0.002f);
}

TEST(SpotTheDifference, TheFirstTapOnADifferenceMarksItForBoth) {
  SpotRun r;
  r.d.step(kPlayFrame + 10);
  r.d.sounds();
  // Both players tap difference 1 in the same frame: the lower finger is handled first.
  Vec2 a = r.d.centre_of(r.diff(0, 1)), b = r.d.centre_of(r.diff(1, 1));
  r.d.touches_began({a, b});
  FrameInput up;
  up.touches = {{0, TouchPhase::ended, a}, {1, TouchPhase::ended, b}};
  r.d.step(1, up);
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{1, 0}));
  EXPECT_EQ(r.d.sounds(), std::vector<std::string>{"as_act/17_found"});
  std::string pic = "d_" + std::to_string(r.open_picture());
  for (const char* area : {"p_0/", "p_1/"})
    for (const char* marker : {"/t_01", "/t_11"}) EXPECT_EQ(r.d.text_of(area + pic + marker), "O");
  EXPECT_EQ(r.d.text_of("p_0/" + pic + "/t_00"), "");
  // The same difference on the other image of the pair is found already too.
  r.d.press("b_twin11");
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{1, 0}));
  r.d.press("b_twin12");
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(r.game().in_correct, 2);
}

TEST(SpotTheDifference, WrongTapsCostAPointInEveryPhase) {
  SpotRun r;
  r.d.step(50);
  r.d.press("b_wrong1");  // during the explanation
  EXPECT_EQ(r.game().in_scores[1], -1);
  EXPECT_EQ(r.d.text_of("t_score1"), "-1");
  EXPECT_TRUE(r.d.shown("p_1/t_x"));
  EXPECT_EQ(r.d.sounds().back(), "as_miss/17_miss");
  // The "X" fades only in play: it waits at full strength until then, then goes.
  r.d.step(100);
  EXPECT_EQ(r.d.get<Text>("p_1/t_x")->color, (Color{0.8f, 0, 0, 1}));
  r.d.step(kPlayFrame - 152 + 50);
  EXPECT_TRUE(r.d.shown("p_1/t_x"));
  r.d.step();
  EXPECT_FALSE(r.d.shown("p_1/t_x"));
  r.d.press("b_wrong0");
  r.d.press("b_wrong0");
  r.d.step(51);
  EXPECT_FALSE(r.d.shown("p_0/t_x"));
  r.d.step(2600);
  ASSERT_TRUE(r.game().bo_end);
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{-2, -1}));
  EXPECT_EQ(r.d.settings().get_text("score"), "1");
  EXPECT_GE(r.game().in_d_n, 5) << "each unsolved picture times out after 500 play frames";
  // After the end difference taps do nothing; wrong taps still lower the caption.
  r.d.press(r.diff(0, 0));
  EXPECT_EQ(r.game().in_scores[0], -2);
  r.d.press("b_wrong0");
  EXPECT_EQ(r.d.text_of("t_score0"), "-3");
  EXPECT_EQ(r.d.settings().get_text("score"), "1");
}

TEST(SpotTheDifference, APictureClosesFiftyFramesAfterItsThirdFind) {
  SpotRun r;
  r.d.step(kPlayFrame);
  int first = r.open_picture();
  r.solve(0);
  EXPECT_EQ(r.game().in_correct, 3);
  EXPECT_EQ(r.game().in_scores[0], 3);
  // Further finds on a solved picture do nothing; it closes in the 50th play frame
  // counting the frame of the third find.
  r.d.press(r.diff(1, 2));
  EXPECT_EQ(r.game().in_scores[1], 0);
  r.d.step(46);
  EXPECT_TRUE(r.shown(0, first));
  r.d.step();
  EXPECT_FALSE(r.shown(0, first));
  EXPECT_EQ(r.game().in_d_n, 2);
  EXPECT_EQ(r.game().in_correct, 0);
  EXPECT_TRUE(r.shown(1, r.open_picture()));
}

TEST(SpotTheDifference, ThePictureTimerClosesAPictureIn500PlayFrames) {
  SpotRun r;
  r.d.step(kPlayFrame);
  int first = r.open_picture();
  // Unsolved: open for 500 play frames, closed in its 501st.
  r.d.step(499);
  EXPECT_TRUE(r.shown(0, first));
  EXPECT_GT(r.d.find("i_time_d0")->local_scale().x, 0);
  r.d.step();
  EXPECT_FALSE(r.shown(0, first));
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{0, 0}));
  // The third find with fewer than 50 frames left: the timer closes the picture first
  // and the closing delay goes with it.
  int second = r.open_picture();
  r.d.step(480);
  r.solve(1);
  EXPECT_EQ(r.game().in_correctn, 49);  // counted down once in the frame of the find
  r.d.step(20);
  EXPECT_FALSE(r.shown(1, second));
  EXPECT_EQ(r.game().in_correct, 0);
  int third = r.open_picture();
  r.d.step(60);
  EXPECT_TRUE(r.shown(1, third)) << "no second closing for the new picture";
  EXPECT_EQ(r.game().in_d_n, 3);
}

TEST(SpotTheDifference, APauseStopsOnlyTheExplanation) {
  SpotRun r;
  r.d.step(kPlayFrame);
  int first = r.open_picture();
  r.d.back();
  ASSERT_TRUE(r.game().bo_pause);
  float bar = r.game().fl_x;
  r.d.step(520);
  EXPECT_NEAR(r.game().fl_x, bar - 520 * 0.0004f, 1e-4f);
  EXPECT_FALSE(r.shown(0, first)) << "the picture changed while paused";
  EXPECT_EQ(r.game().in_d_n, 2);
}

TEST(SpotTheDifference, AfterTwentyPicturesNoneOpensUntilTheTimeIsUp) {
  SpotRun r;
  r.d.step(kPlayFrame);
  for (int n = 0; n < 20; ++n) {
    r.solve(n % 2);
    r.d.step(49);
  }
  ASSERT_FALSE(r.game().bo_end);
  EXPECT_EQ(r.game().in_d_n, 20);
  EXPECT_FALSE(r.game().bo_open);
  for (int k = 0; k < 20; ++k) EXPECT_FALSE(r.shown(0, k) || r.shown(1, k)) << k;
  EXPECT_EQ(r.game().in_scores, (std::array<int, 2>{30, 30}));
  r.d.step(600);  // the picture timer runs out again: still nothing opens
  EXPECT_EQ(r.game().in_d_n, 20);
  EXPECT_EQ(r.d.find("i_time_d1")->local_scale().x, 0);
  r.d.press("b_wrong1");
  EXPECT_EQ(r.game().in_scores[1], 29);
  r.d.step(2500);
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
}

TEST(SpotTheDifference, EveryPairHasThreeClearDifferencesApart) {
  for (int k = 0; k < spot_art::kPairs; ++k) {
    SCOPED_TRACE(k);
    const spot_art::Pair& p = spot_art::pair(k);
    std::set<int> items;
    for (int i = 0; i < 3; ++i) {
      const spot_art::Difference& a = p.differences[size_t(i)];
      items.insert(a.item);
      const spot_art::Item& was = p.items[size_t(a.item)];
      spot_art::Item now = spot_art::changed(p, a.item);
      EXPECT_TRUE(now.size != was.size || std::string(now.emoji) != was.emoji);
      EXPECT_TRUE(was.x > 0 && was.x < spot_art::kSide && was.y > 0 && was.y < spot_art::kSide);
      // The 84-pixel touch squares of two differences never overlap.
      for (int j = i + 1; j < 3; ++j) {
        const spot_art::Item& other = p.items[size_t(p.differences[size_t(j)].item)];
        EXPECT_GE(std::max(std::abs(was.x - other.x), std::abs(was.y - other.y)), 84) << i << " " << j;
      }
    }
    EXPECT_EQ(items.size(), 3u);
  }
}

}  // namespace
}  // namespace dt
