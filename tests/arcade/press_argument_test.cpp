// The play buttons' argument "P-C": only real players and choices reach a game.
#include <gtest/gtest.h>

#include "frame/arcade_controller.h"

namespace dt {
namespace {

// Feeds ten texts to parse_player_choice with 3 choices allowed and checks that just the two
// well-formed ones in range, "0-2" and "1-0", give a player and a choice.
TEST(PressArgument, OnlyAPlayerAndAChoiceInRangeAreAccepted) {
  struct Case {
    const char* text;
    bool accepted;
    int player, choice;
  };
  for (Case c : {Case{"0-2", true, 0, 2}, Case{"1-0", true, 1, 0}, Case{"2-0", false, 0, 0},
                 Case{"0-3", false, 0, 0}, Case{"-1", false, 0, 0}, Case{"0-", false, 0, 0},
                 Case{"x-1", false, 0, 0}, Case{"", false, 0, 0}, Case{"0-1-1", false, 0, 0},
                 Case{"1--1", false, 0, 0}}) {
    auto got = parse_player_choice(c.text, 3);
    ASSERT_EQ(got.has_value(), c.accepted) << c.text;
    // A rejected text has no value to read, so the zeros in its row are not compared.
    if (got) {
      EXPECT_EQ(got->player, c.player) << c.text;
      EXPECT_EQ(got->choice, c.choice) << c.text;
    }
  }
}

}  // namespace
}  // namespace dt
