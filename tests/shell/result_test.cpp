// The result screen: the two-sided table for a stored match record, the moment of the
// verdict, the celebration side, the pause panel, and records no menu wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/result_screen.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// The frame (counted from the scene's first) in which the verdict falls. Each frame a
// growing line reads its width scale w, sets w + 0.05 and stops once the w it read is past
// 1: in single precision the first line reads past 1 (1.0000001) in its 21st frame, and
// each following line starts in the frame its predecessor stops, so 21 + 4 * 20.
constexpr int kVerdictFrame = 101;

class Result : public ::testing::Test {
 protected:
  void open(const std::string& score, std::vector<std::string> names = {}, const std::string& lang = "eng") {
    d.settings().set_text("lang", lang);
    d.settings().set_text("score", score);
    for (size_t k = 0; k < names.size(); ++k) d.settings().set_text("gamename" + std::to_string(k), names[k]);
    d.load("result");
  }
  c_result& result() { return *d.get<c_result>("Main Camera"); }
  std::vector<std::string> side(int p) {
    std::vector<std::string> out;
    for (int k = 0; k < 5; ++k) out.push_back(d.text_of("t_game" + std::to_string(p) + std::to_string(k)));
    return out;
  }
  void to_verdict() { d.step(kVerdictFrame); }
  test::DriverFixture d;
};

TEST_F(Result, TableVerdictAndCelebrationForARecord) {
  const std::string W = "You Win!!", L = "You Lose..", D = "Draw..";
  struct Case {
    std::string score;
    std::vector<std::string> lower, upper;
    int in_win;
    std::string last0, last1, pic0, pic1, tally0;
  };
  const Case cases[] = {
      {"0102", {"A : " + W, "B : " + L, "C : " + W, "D : " + D, ""},
       {"A : " + L, "B : " + W, "C : " + L, "D : " + D, ""}, 0, W, L, "texture/win", "texture/lose", "2 : 1"},
      {"012", {"A : " + W, "B : " + L, "C : " + D, "", ""}, {"A : " + L, "B : " + W, "C : " + D, "", ""}, 2, D, D,
       "texture/win", "texture/win", "1 : 1"},
      {"1", {"A : " + L, "", "", "", ""}, {"A : " + W, "", "", "", ""}, 1, L, W, "texture/lose", "texture/win", "0 : 1"},
      {"", {"", "", "", "", ""}, {"", "", "", "", ""}, 2, D, D, "texture/win", "texture/win", "0 : 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("score=\"" + c.score + "\"");
    open(c.score, {"A", "B", "C", "D"});
    d.step(kVerdictFrame - 1);
    EXPECT_FALSE(result().ended());
    EXPECT_FALSE(d.shown("t_last0"));
    d.sounds();
    d.step();
    ASSERT_TRUE(result().ended());
    EXPECT_EQ(side(0), c.lower);
    EXPECT_EQ(side(1), c.upper);
    EXPECT_EQ(result().winner(), c.in_win);
    EXPECT_EQ(d.text_of("t_last0"), c.last0);
    EXPECT_EQ(d.text_of("t_last1"), c.last1);
    EXPECT_EQ(d.get<Image>("i_end0")->picture, c.pic0);
    EXPECT_EQ(d.get<Image>("i_end1")->picture, c.pic1);
    // The tally, each side's own games first.
    EXPECT_EQ(d.text_of("t_tally0"), c.tally0);
    std::string flipped(c.tally0.rbegin(), c.tally0.rend());
    EXPECT_EQ(d.text_of("t_tally1"), flipped);
    // The celebration stands on the winner's points (the lower side on a draw).
    int w = c.in_win == 1 ? 1 : 0;
    GameObject* star = d.find("sh_fest02");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->position(), d.find("g_festpoint" + std::to_string(w) + "0")->position());
    EXPECT_EQ(d.scene().count_active("sh_fest01"), 2);
    EXPECT_EQ(d.sounds(), (std::vector<std::string>{"as_last/sh_fanfare"}));
  }
}

TEST_F(Result, KoreanNamesAndVerdicts) {
  open("10", {"샤프심빼기", "낚시"}, "Korean");
  to_verdict();
  EXPECT_EQ(side(0)[0], "샤프심빼기 : 패배..");
  EXPECT_EQ(side(1)[1], "낚시 : 패배..");
  EXPECT_EQ(d.text_of("t_last0"), "무승부..");
}

// Records that no menu wrote: too long, odd characters, broken names.
TEST_F(Result, StoredValuesNoMenuWroteShowSafely) {
  open("x1\xff" "2" "19999", {"A\nB", "\xc3", "", std::string(300, 'n'), "E"});
  to_verdict();
  ASSERT_TRUE(result().ended());
  std::vector<std::string> low = side(0);
  EXPECT_EQ(low[0], "A B : You Win!!");           // "x" shows like "0"; the newline became a blank
  EXPECT_EQ(low[1], "\xEF\xBF\xBD : You Lose..");    // a broken name shows a replacement mark
  EXPECT_EQ(low[2], " : You Win!!");              // a stray byte is one character of its own
  EXPECT_EQ(low[3], std::string(24, 'n') + " : Draw..");
  EXPECT_EQ(low[4], "E : You Lose..");            // only five lines of the nine characters
  // A line too long for the screen is drawn smaller; the others keep their full size.
  EXPECT_EQ(d.get<Text>("t_game00")->font_size, 34);
  EXPECT_LT(d.get<Text>("t_game03")->font_size, 34);
  // Odd characters count for nobody: two upper wins, none lower.
  EXPECT_EQ(result().winner(), 1);

  // Every character of a long record counts, not only the five lines shown: the lines
  // read 3 to 2 for the lower player, the whole record 3 to 6.
  open("000111111", {"A", "B", "C", "D", "E"});
  to_verdict();
  EXPECT_EQ(side(0)[2], "C : You Win!!");
  EXPECT_EQ(side(0)[4], "E : You Lose..");
  EXPECT_EQ(result().winner(), 1);
  EXPECT_EQ(d.text_of("t_last1"), "You Win!!");
}

TEST_F(Result, PausePanelOpensByBackAnytimeAndByTapOnlyAfterTheVerdict) {
  open("0", {"A"});
  d.step(10);
  d.tap({360, 300});
  EXPECT_FALSE(result().paused());
  float before = d.find("t_game00")->local_scale().x;
  // A growing line's letters grow with it; only a grown line is at full size.
  EXPECT_LT(d.get<Text>("t_game00")->font_size, 34);
  d.back();
  EXPECT_TRUE(result().paused());
  EXPECT_TRUE(d.shown("p_menu"));
  EXPECT_EQ(d.engine().time_scale(), 0);
  EXPECT_EQ(d.text_of("t_menu_title"), "Return To Main Menu?");
  EXPECT_GT(d.find("t_game00")->local_scale().x, before);  // the bars keep growing
  d.press("b_resume");
  EXPECT_FALSE(d.shown("p_menu"));
  EXPECT_EQ(d.engine().time_scale(), 1);

  to_verdict();
  ASSERT_TRUE(result().ended());
  EXPECT_EQ(d.get<Text>("t_game00")->font_size, 34);
  d.tap({360, 300});
  EXPECT_TRUE(result().paused());
  d.settings().set_text("score", "0");
  d.press("b_menu");
  EXPECT_EQ(d.scene().name(), "main");
  EXPECT_EQ(d.engine().time_scale(), 1);
  EXPECT_EQ(d.settings().get_text("score"), "0");
}

// Away from a touch screen: the right button pauses at any time, the left one only once
// the verdict stands; the back key is not read there.
TEST(ResultMouse, RightButtonAnytimeLeftButtonAfterTheVerdict) {
  test::DriverFixture d(EngineOptions{.touch_path = false});
  d.settings().set_text("score", "1");
  d.load("result");
  auto click = [&](MouseButton b) {
    FrameInput in;
    in.mouse_down[int(b)] = true;
    in.mouse_pos = {360, 300};
    d.step(1, in);
  };
  c_result& r = *d.get<c_result>("Main Camera");
  d.step(5);
  click(MouseButton::left);
  d.back();
  EXPECT_FALSE(r.paused());
  click(MouseButton::right);
  EXPECT_TRUE(r.paused());
  r.f_resume();
  d.step(kVerdictFrame);
  ASSERT_TRUE(r.ended());
  click(MouseButton::left);
  EXPECT_TRUE(r.paused());
}

TEST(PrintableName, KeepsHangulAndCutsLongNames) {
  EXPECT_EQ(printable_name("틀린그림찾기"), "틀린그림찾기");
  EXPECT_EQ(printable_name("abcdef", 3), "abc");
  EXPECT_EQ(split_characters("0한1").size(), 3u);
}

}  // namespace
}  // namespace dt
