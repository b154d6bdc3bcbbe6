// Board break driven through the act buttons, with the fighter caught at a chosen height.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/classic/board_break.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayFrame = 204;
constexpr int kLastPlayFrame = kPlayFrame + 500;  // the bar runs out in the 501st play frame

class BoardBreak : public ::testing::Test {
 protected:
  void SetUp() override { load(); }
  void load() {
    d.settings().set_int("gamecount", 1);
    d.settings().set_text("score", "");
    d.settings().set_text("unlock", "");
    d.load("10");
    loaded_at_ = d.frame();
  }
  // Steps on to frame `f` of the scene (counted from its load).
  void step_to(int f) { d.step(f - int(d.frame() - loaded_at_)); }
  c_10& game() { return *d.find("Main Camera")->get<c_10>(); }
  std::string n(int p) { return std::to_string(p); }
  // Player p strikes with the fighter held at height z: the press is handled before the
  // fighter's own step moves him on.
  void strike_at(int p, float z) {
    GameObject* man = d.find("g_man_jump" + n(p));
    ASSERT_NE(man, nullptr);
    Vec3 at = man->position();
    man->set_position({at.x, at.y, z});
    d.down("b_act" + n(p));
    d.up("b_act" + n(p));
  }
  int boards_left(int p) {
    int left = 0;
    for (int i = 0; i < c_10::kBoards; ++i) left += d.find("wood" + n(p) + "_" + std::to_string(i)) != nullptr;
    return left;
  }
  int broken_boards() {
    int count = 0;
    for (auto& o : d.scene().objects())
      if (!o->is_destroyed() && o->name == "wood_b") ++count;
    return count;
  }
  test::DriverFixture d;

 private:
  int64_t loaded_at_ = 0;
};

TEST_F(BoardBreak, ButtonsComeWithPlayAndTheFighterHopsFromRestToAbove100) {
  d.step(kPlayFrame - 1);
  EXPECT_FALSE(d.shown("b_act0"));
  EXPECT_FALSE(d.shown("b_act1"));
  d.step();
  EXPECT_TRUE(d.shown("b_act0"));
  EXPECT_TRUE(d.shown("b_act1"));
  GameObject* man = d.find("g_man_jump1");
  auto look = [&] { return man->find_child("mesh")->get<MeshRenderer>()->material().picture; };
  bool high = false, low = false;
  int rest = 0, longest_rest = 0;  // frames in a row on the ground, z exactly 0
  for (int i = 0; i < 140; ++i) {
    // The look step runs before the fighter's own step: it sees the last frame's height.
    float z = man->position().z;
    d.step();
    EXPECT_EQ(look(), z < 100 ? "texture/break_man1" : "texture/break_man0") << z;
    (z < 100 ? low : high) = true;
    rest = z == 0 ? rest + 1 : 0;
    longest_rest = std::max(longest_rest, rest);
  }
  EXPECT_TRUE(high && low);
  EXPECT_GE(longest_rest, 6);  // time enough for a good strike to break all ten
}

TEST_F(BoardBreak, AStrikeFixesTheCountAndBreaksABoardEverySecondFrame) {
  d.step(kPlayFrame + 10);
  GameObject* man = d.find("g_man_jump0");
  Vec3 at{man->position().x, man->position().y, 8};
  d.sounds();
  man->set_position(at);
  d.down("b_act0");  // strike frame: the first board breaks in it
  EXPECT_EQ(game().in_breaks[0], 8);
  EXPECT_EQ(game().in_breakns[0], 1);
  EXPECT_EQ(d.sounds(), (std::vector<std::string>{"as_gihap/10_gihap", "as_act/10_crack"}));
  EXPECT_FALSE(game().g_man_jumps[0]);
  d.step();
  EXPECT_EQ(d.find("g_man_jump0"), nullptr);
  GameObject* copy = d.find("g_man_break0");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->active_in_hierarchy());
  EXPECT_EQ(copy->position(), at);
  EXPECT_EQ(game().in_breakns[0], 1);
  EXPECT_EQ(d.find("wood0_0"), nullptr);
  EXPECT_NE(d.find("wood0_1"), nullptr);
  d.step(20);
  EXPECT_EQ(game().in_breakns[0], 8);
  EXPECT_EQ(boards_left(0), 2);
  EXPECT_EQ(boards_left(1), 10);
  EXPECT_EQ(broken_boards(), 8);
  EXPECT_EQ(d.find("g_man_break0")->position(), at);  // the copy stays where it was made
  // A second strike does nothing.
  d.sounds();
  d.press("b_act0");
  EXPECT_EQ(game().in_breaks[0], 8);
  EXPECT_TRUE(d.sounds().empty());
  step_to(kLastPlayFrame);
  EXPECT_TRUE(game().bo_end);
  EXPECT_EQ(d.settings().get_text("score"), "0");
  EXPECT_EQ(d.settings().get_text("unlock"), "17");
}

TEST_F(BoardBreak, HeightDecidesTheCount) {
  struct Case {
    float z;
    int breaks, broken;
    const char* unlock;
  };
  for (const Case& c : {Case{0, 10, 10, "17"}, Case{0.001f, 9, 9, "17"}, Case{8, 8, 8, "17"},
                        Case{9, 7, 7, ""}, Case{32, 2, 2, ""}, Case{36, 1, 1, ""},
                        Case{36.5f, 0, 0, ""}, Case{45, 0, 0, ""}, Case{-4, 11, 10, "17"}}) {
    SCOPED_TRACE(c.z);
    load();
    d.step(kPlayFrame);
    strike_at(1, c.z);
    d.step(30);
    EXPECT_EQ(game().in_breaks[1], c.breaks);
    EXPECT_EQ(game().in_breakns[1], c.broken);
    EXPECT_EQ(boards_left(1), 10 - c.broken);
    step_to(kLastPlayFrame);
    ASSERT_TRUE(game().bo_end);
    // Even 0 boards beats a player who never struck.
    EXPECT_EQ(d.settings().get_text("score"), "1");
    EXPECT_EQ(d.settings().get_text("unlock"), c.unlock);
  }
}

TEST_F(BoardBreak, NoStrikeOnEitherSideIsADraw) {
  d.step(kLastPlayFrame);
  ASSERT_TRUE(game().bo_end);
  EXPECT_EQ(game().in_breaks, (std::array<int, 2>{-1, -1}));
  EXPECT_EQ(d.settings().get_text("score"), "2");
  EXPECT_EQ(d.text_of("t_exp0"), "Draw..");
  EXPECT_EQ(d.settings().get_text("unlock"), "");
}

TEST_F(BoardBreak, ALateStrikeBreaksOnlyUntilTheEndAndNoneAfter) {
  d.step(kLastPlayFrame - 5);
  strike_at(0, 0);  // frames 700 and 701 of play's last five
  d.step(3);        // 702 to 704: the verdict frame still breaks
  ASSERT_TRUE(game().bo_end);
  EXPECT_EQ(game().in_breaks[0], 10);
  EXPECT_EQ(game().in_breakns[0], 3);
  d.step(30);
  EXPECT_EQ(game().in_breakns[0], 3);
  EXPECT_EQ(boards_left(0), 7);
  EXPECT_EQ(d.settings().get_text("score"), "0");
  // A strike after the end is refused: the fighter goes on hopping.
  d.sounds();
  d.press("b_act1");
  EXPECT_EQ(game().in_breaks[1], -1);
  EXPECT_NE(d.find("g_man_jump1"), nullptr);
  EXPECT_TRUE(d.sounds().empty());
}

}  // namespace
}  // namespace dt
