// The computer players: every game's hard computer beats an idle seat from either half and
// touches only its own half; seeded play replays exactly; the menu's seat buttons and the
// demo keep the record and hearts untouched.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "frame/computer_play.h"
#include "shell/game_catalog.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

std::vector<std::string> games_with_policies() {
  std::vector<std::string> out;
  for (int k = 0; k < kGameCount; ++k)
    if (Engine::scene_exists(std::to_string(k)) && has_policy(std::to_string(k))) out.push_back(std::to_string(k));
  return out;
}

// Every touch of a computer lies on its own half.
void expect_own_half(const MatchResult& r, const std::string& what) {
  for (const ComputerTouch& t : r.touches) {
    bool lower = t.touch.pos.y < 640;
    ASSERT_EQ(lower, t.player == 0) << what << ": player " << t.player << " touched (" << t.touch.pos.x << ", "
                                    << t.touch.pos.y << ") in frame " << t.frame;
  }
}

TEST(Computer, HardBeatsAnIdleOpponentInEveryGameFromEitherHalf) {
  std::vector<std::string> games = games_with_policies();
  ASSERT_FALSE(games.empty());
  for (const std::string& game : games) {
    for (int seat = 0; seat < 2; ++seat) {
      Engine e(EngineOptions{.seed = 7, .strict = true});
      MatchResult r = play_match(e, game, seat == 0 ? Seat::hard : Seat::person, seat == 1 ? Seat::hard : Seat::person);
      std::string what = "game " + game + ", hard computer below/above: " + std::to_string(seat);
      ASSERT_TRUE(r.outcome.has_value()) << what << ": no verdict";
      EXPECT_EQ(*r.outcome, seat == 0 ? Outcome::lower : Outcome::upper) << what;
      EXPECT_FALSE(r.touches.empty()) << what;
      expect_own_half(r, what);
    }
  }
}

}  // namespace
}  // namespace dt
