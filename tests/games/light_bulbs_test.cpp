// Light bulbs played through the engine by pressing the lit bulbs: the bulbs read their
// names, the count and the turn it opens on both boards, a press closing the turn for
// both, a bulb nobody presses, play going on under the pause panel, and the end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "games/classic/light_bulbs.h"
#include "tests/support/contract.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// The count, the lit bulb's fade and the end timer all go on while the panel is open.
DT_CONTRACT_PLAYS_WHILE_PAUSED("11");

constexpr int kPlayBegins = 204;
constexpr int kVerdict = kPlayBegins + 999;  // the bar is empty in the 1000th play frame

class LightBulbs : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void fresh() {
    d.emplace();
    d->settings().set_int("gamecount", 1);
    d->load("11");
  }
  c_11& game() { return *d->find("cam0")->get<c_11>(); }
  std::string info(int p) { return d->text_of("t_info" + std::to_string(p)); }
  Color info_colour(int p) { return d->get<Text>("t_info" + std::to_string(p))->color; }
  // The index of the lit bulb (the same on both boards), or -1.
  int lit() {
    int found = -1;
    for (int i = 0; i < c_11::kBulbs; ++i) {
      bool on0 = d->shown("b0" + std::to_string(i)), on1 = d->shown("b1" + std::to_string(i));
      EXPECT_EQ(on0, on1) << "bulb " << i << " shows on one board only";
      if (on0) found = i;
    }
    return found;
  }
  // Steps until a bulb lights; returns the frames it took.
  int until_lit(int limit = 200) {
    for (int n = 1; n <= limit; ++n) {
      d->step();
      if (lit() >= 0) return n;
    }
    ADD_FAILURE() << "no bulb lit";
    return -1;
  }
  std::string bulb(int p) { return "b" + std::to_string(p) + std::to_string(lit()); }

  std::optional<test::DriverFixture> d;
};

TEST_F(LightBulbs, EachBulbReadsItsPlayerAndIndexFromItsName) {
  d->step();
  for (auto [name, x, y] : {std::tuple{"b00", 0, 0}, {"b07", 0, 7}, {"b127", 1, 27}, {"b110", 1, 10}}) {
    c_11_button* b = d->get<c_11_button>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->x, x) << name;
    EXPECT_EQ(b->y, y) << name;
    EXPECT_EQ(b->g_cam.get(), d->find("cam0"));
  }
  EXPECT_EQ(lit(), -1) << "every bulb starts hidden";
  EXPECT_EQ(info(0), "X");
  EXPECT_EQ(info_colour(1).a, 0);
}

TEST_F(LightBulbs, TheCountRunsThreeTwoOneThenTheSameBulbLightsOnBothBoards) {
  d->step(kPlayBegins - 1);
  d->sounds();
  std::vector<std::string> seen;
  int frames = 0;
  while (lit() < 0 && frames++ < 200) {
    d->step();
    if (seen.empty() || seen.back() != info(0)) seen.push_back(info(0));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", ""}));
  EXPECT_NEAR(frames, 3 * 21, 2) << "about 20 frames a step";
  EXPECT_EQ(d->sounds(), std::vector<std::string>{"as_act/11_on"});
  // The lower count opened the turn, so the upper caption's step found it open.
  EXPECT_EQ(info(1), "1");
  EXPECT_LE(info_colour(1).a, 0);
  // Lit at full alpha, and fading from that frame on.
  for (int p = 0; p < 2; ++p) EXPECT_NEAR(d->get<Image>(bulb(p))->color.a, 0.98f, 1e-5);
  d->step();
  EXPECT_NEAR(d->get<Image>(bulb(1))->color.a, 0.96f, 1e-5);
}

TEST_F(LightBulbs, AFirstPressScoresOnceAndClosesTheTurnForBoth) {
  for (bool together : {false, true}) {
    SCOPED_TRACE(together ? "both press in the same frame" : "the upper player presses");
    fresh();
    until_lit(400);
    d->sounds();
    if (together) {
      // Fingers are handled in order: finger 0 on the lower bulb comes first.
      std::vector<Vec2> at = {d->centre_of(bulb(0)), d->centre_of(bulb(1))};
      d->touches_began(at);
      FrameInput up;
      for (int f = 0; f < 2; ++f) up.touches.push_back({f, TouchPhase::ended, at[size_t(f)]});
      d->step(1, up);
    } else {
      d->press(bulb(1));
    }
    int winner = together ? 0 : 1;
    EXPECT_EQ(lit(), -1);
    EXPECT_FALSE(game().bo_light);
    EXPECT_EQ(d->text_of("t_score" + std::to_string(winner)), "1");
    EXPECT_EQ(d->text_of("t_score" + std::to_string(1 - winner)), "0");
    EXPECT_EQ(info(winner), "O");
    EXPECT_EQ(info(1 - winner), "X");
    EXPECT_EQ(info_colour(1 - winner).with_alpha(1), (Color{1, 0.2f, 0.2f, 1}));
    EXPECT_NEAR(info_colour(1 - winner).a, 0.95f, 1e-5) << "shown at full alpha and fading in that frame";
    EXPECT_TRUE(d->sounds().empty()) << "a point makes no sound";
    // The next count starts from the marks.
    d->step(25);
    EXPECT_EQ(info(0), "3");
    EXPECT_EQ(info(1), "3");
  }
}

TEST_F(LightBulbs, ABulbNobodyPressesFadesOutAndTheTurnIsLost) {
  until_lit(400);
  int frames = 0;
  while (lit() >= 0 && frames++ < 100) d->step();
  EXPECT_NEAR(frames, 50, 2);
  EXPECT_EQ(info(0), "X");
  EXPECT_EQ(info(1), "X");
  EXPECT_EQ(d->text_of("t_score0"), "0");
  EXPECT_EQ(d->text_of("t_score1"), "0");
}

TEST_F(LightBulbs, APauseStopsNeitherTheBarNorTheCountsNorTheEndTimer) {
  d->step(kPlayBegins + 5);
  d->back();
  ASSERT_TRUE(game().bo_pause);
  float bar = game().fl_x;
  std::string before = info(0);
  until_lit();
  EXPECT_LT(game().fl_x, bar);
  EXPECT_NE(info(0), before);
  d->step(kVerdict + 100 - int(d->frame()));
  EXPECT_FALSE(d->settings().get_text("score").empty());
  EXPECT_TRUE(d->shown("b_nextgame0")) << "100 frames after the verdict, under the panel";
  EXPECT_TRUE(game().bo_pause);
}

TEST_F(LightBulbs, ACaptionWithAnotherTextOnlyBlinksAndNeverOpensATurn) {
  d->step();
  for (std::string p : {"0", "1"}) d->get<Text>("t_info" + p)->text = "?";
  d->step(kPlayBegins + 300 - int(d->frame()));
  EXPECT_EQ(lit(), -1);
  EXPECT_EQ(info(0), "?");
  EXPECT_GT(info_colour(0).a, 0) << "back to full alpha every 20 frames";
}

TEST_F(LightBulbs, ABulbLitAtTheEndStaysAndPressingItScoresOnTheCaptionOnly) {
  // Pressing the first bulb `delay` frames after it lights shifts every later turn; some
  // delay leaves a bulb lit in the verdict frame.
  auto lit_at_end = [&](int delay) {
    fresh();
    until_lit(400);
    d->step(delay);
    if (lit() >= 0) d->press(bulb(0));
    d->step(kVerdict - int(d->frame()));
    return lit() >= 0;
  };
  int delay = 0;
  while (delay < 50 && !lit_at_end(delay)) ++delay;
  ASSERT_LT(delay, 50);
  EXPECT_EQ(d->settings().get_text("score"), "0");
  float alpha = d->get<Image>(bulb(1))->color.a;
  d->step(30);
  ASSERT_GE(lit(), 0);
  EXPECT_EQ(d->get<Image>(bulb(1))->color.a, alpha) << "no longer fades";
  d->press(bulb(1));
  EXPECT_EQ(d->text_of("t_score1"), "1");
  Color fx = d->get<Text>("t_scorefx1")->color;
  d->step(30);
  EXPECT_EQ(d->get<Text>("t_scorefx1")->color, fx) << "score effects fade only in play";
  EXPECT_EQ(d->settings().get_text("score"), "0") << "the recorded outcome stays";
  EXPECT_EQ(lit(), -1);
}

}  // namespace
}  // namespace dt
