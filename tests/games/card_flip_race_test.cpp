// Card flip race played through the engine with real touches at the cards' screen points:
// the two grids, taking neutral, own and opponent's cards, two fingers on one pair in the
// same frame, the middle line, and the scores always counting the coloured pairs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/world.h"
#include "games/classic/card_flip_race.h"
#include "games/classic/card_record.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;

class CardFlipRace : public ::testing::Test {
 protected:
  void SetUp() override {
    d.load("4");
    d.step(kPlayBegins);
    d.sounds();
  }

  c_4& game() { return *d.find("Main Camera")->get<c_4>(); }
  GameObject* card(int p, int n) { return game().g_cards[size_t(p)][size_t(n)].get(); }
  std::string face(int p, int n) {
    return std::string(resources::base_name(card(p, n)->get_in_children<MeshRenderer>()->material().picture));
  }
  Vec2 screen_of(int p, int n) { return d.screen_of(*card(p, n)); }
  void tap(int p, int n) { d.tap(screen_of(p, n)); }
  std::string scores() { return d.text_of("t_score0") + ":" + d.text_of("t_score1"); }

  test::DriverFixture d;
};

TEST_F(CardFlipRace, TwoGridsOfSeventyTwoNeutralTwinsOnTheirOwnHalves) {
  EXPECT_EQ(d.scene().count_active("card02"), 2 * c_4::kCards);
  for (int p = 0; p < 2; ++p)
    for (int n = 0; n < c_4::kCards; ++n) {
      ASSERT_NE(card(p, n), nullptr);
      EXPECT_EQ(card(p, n)->get<c_3_card>()->n, n);
      EXPECT_EQ(face(p, n), "sh_frame_02");
      EXPECT_EQ(p == 0, card(p, n)->position().z <= 0) << p << "/" << n;
    }
  // Card n of the upper grid is card n of the lower one turned half round the middle.
  Vec3 a = card(0, 10)->position(), b = card(1, 10)->position();
  EXPECT_FLOAT_EQ(a.x, -b.x);
  EXPECT_FLOAT_EQ(a.z, -b.z);
}

TEST_F(CardFlipRace, NeutralOwnAndOpponentsCards) {
  struct Step {
    int player;
    const char* scores;
    const char* face;  // of both twins afterwards
    std::vector<std::string> sounds;
    int effects;  // new one-time effects
  };
  const std::vector<std::string> hit{"as_hit/card_snap"};
  const std::vector<std::string> two_hits{"as_hit/card_snap", "as_hit/card_snap"};
  const Step steps[] = {
      {0, "1:0", "card_flip0", hit, 1},       // neutral: a point
      {0, "1:0", "card_flip0", {}, 0},        // own colour: nothing at all
      {1, "0:1", "card_flip1", two_hits, 1},  // the opponent's: a point and one taken
      {1, "0:1", "card_flip1", {}, 0},
      {0, "1:0", "card_flip0", two_hits, 1},
  };
  const int n = 40;
  for (const Step& s : steps) {
    SCOPED_TRACE("player " + std::to_string(s.player) + " -> " + s.scores);
    int fx = d.scene().count_active("p_rect_1time");
    tap(s.player, n);
    EXPECT_EQ(scores(), s.scores);
    EXPECT_EQ(face(0, n), s.face);
    EXPECT_EQ(face(1, n), s.face);
    EXPECT_EQ(d.sounds(), s.sounds);
    EXPECT_EQ(d.scene().count_active("p_rect_1time") - fx, s.effects);
  }
  // The taken player's score effect shows the lowered score.
  EXPECT_EQ(d.text_of("t_scorefx1"), "0");
  EXPECT_GT(d.get<Text>("t_scorefx1")->color.a, 0.9f);
}

TEST_F(CardFlipRace, BothPlayersOnOnePairInOneFrameTakeItInFingerOrder) {
  FrameInput both;
  both.touches = {{0, TouchPhase::began, screen_of(0, 5)}, {1, TouchPhase::began, screen_of(1, 5)}};
  d.step(1, both);
  EXPECT_EQ(scores(), "0:1");
  EXPECT_EQ(face(0, 5), "card_flip1");
}

TEST_F(CardFlipRace, WhilePausedATapStillTakesACardButTheBarStandsStill) {
  d.back();
  ASSERT_TRUE(d.shown("p_menu"));
  float bar = game().fl_x;
  tap(1, 7);  // under the pause panel the tap still reaches the table
  EXPECT_EQ(scores(), "0:1");
  EXPECT_EQ(face(0, 7), "card_flip1");
  d.step(50);
  EXPECT_EQ(game().fl_x, bar);
}

TEST_F(CardFlipRace, ACardOnTheMiddleLineCountsForTheLowerPlayer) {
  GameObject* c = card(1, 0);
  c->set_position({c->position().x, 0, 0});
  tap(1, 0);
  EXPECT_EQ(scores(), "1:0");
  EXPECT_EQ(face(0, 0), "card_flip0");
}

TEST_F(CardFlipRace, ScoresAlwaysCountTheColouredPairsAndTouchesEndWithTheTime) {
  std::mt19937 rng(11);
  for (int k = 0; k < 150; ++k) {
    int p = int(rng() % 2), n = int(rng() % c_4::kCards);
    tap(p, n);
    int coloured[2] = {0, 0};
    for (int m = 0; m < c_4::kCards; ++m) {
      ASSERT_EQ(face(0, m), face(1, m)) << "twins differ at " << m;
      if (face(0, m) != "sh_frame_02") ++coloured[face(0, m) == "card_flip1"];
    }
    ASSERT_EQ(game().in_scores[0], coloured[0]) << "after tap " << k;
    ASSERT_EQ(game().in_scores[1], coloured[1]) << "after tap " << k;
  }
  // The bar empties in the 1000th play frame.
  d.step(kPlayBegins + 999 - int(d.frame()));
  ASSERT_FALSE(d.settings().get_text("score").empty());
  std::string before = scores();
  int neutral = -1;
  for (int m = 0; m < c_4::kCards && neutral < 0; ++m)
    if (face(0, m) == "sh_frame_02") neutral = m;
  ASSERT_GE(neutral, 0);
  tap(0, neutral);
  EXPECT_EQ(scores(), before);
  EXPECT_EQ(face(0, neutral), "sh_frame_02");
}

}  // namespace
}  // namespace dt
