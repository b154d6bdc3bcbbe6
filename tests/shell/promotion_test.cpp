// The promotion screens: texts in the stored language, links from settings, the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Runs the two promotion scenes through a simulated player. Settings are stored before the scene
// is loaded, and one frame is stepped before texts are read or buttons pressed. A press on a link
// button is judged by the engine log, which must hold the exact entry "open link: " plus the
// address; leaving a screen is judged by the name of the scene that is current afterwards.
bool opened(test::DriverFixture& d, const std::string& url) {
  std::vector<std::string> log = d.log();
  return std::find(log.begin(), log.end(), "open link: " + url) != log.end();
}

TEST(Promotion, OlderScreenTextsLinksAndBackKey) {
  for (bool korean : {false, true}) {
    test::DriverFixture d;
    d.settings().set_text("lang", korean ? "Korean" : "eng");
    d.settings().set_text("link_release_notes", "https://example.org/notes");
    d.load("othergame");
    d.step();
    EXPECT_TRUE(d.text_of("gametext_0").starts_with(korean ? "1. 두 사람" : "1. Short")) << d.text_of("gametext_0");
    EXPECT_EQ(d.get<Button>("b_game_1")->caption()->text, korean ? "새 소식" : "Release notes");
    EXPECT_EQ(d.find("gametext_2"), nullptr);
    d.press("b_game_1");
    EXPECT_TRUE(opened(d, "https://example.org/notes"));
    // Unlike b_game_1, this button has no link stored by the test, so the expected address comes
    // from elsewhere than the settings written above.
    d.press("b_game_4");
    EXPECT_TRUE(opened(d, "https://dueltable.example/feedback"));
    d.back();
    EXPECT_EQ(d.scene().name(), "main");
  }
}

TEST(Promotion, NewerScreenTitlesAndRightButton) {
  test::DriverFixture d;
  d.settings().set_text("lang", "Korean");
  d.load("ui_othergame");
  d.step();
  EXPECT_EQ(d.text_of("title"), "자세히 보시려면 터치하세요");
  EXPECT_EQ(d.text_of("t_game_0"), "듀얼 테이블 홈페이지");
  d.press("b_game_0");
  EXPECT_TRUE(opened(d, "https://dueltable.example/"));
  FrameInput right;
  right.mouse_down[int(MouseButton::right)] = true;
  d.step(1, right);  // a touch screen has no right button: it stays
  EXPECT_EQ(d.scene().name(), "ui_othergame");

  test::DriverFixture m(EngineOptions{.touch_path = false});
  m.load("ui_othergame");
  m.step();
  // The same input that left the touch fixture where it was must lead to main here; only
  // touch_path differs.
  m.step(1, right);
  EXPECT_EQ(m.scene().name(), "main");
}

TEST(Promotion, ReachableFromTheMenu) {
  for (const char* button : {"b_promo", "b_promo2"}) {
    // A fresh fixture for each button, because a successful press leaves main and the other button
    // could not be pressed from there.
    test::DriverFixture d;
    d.settings().set_text("start", "ok");
    d.settings().set_text("lang", "eng");
    d.load("main");
    d.step();
    d.press(button);
    EXPECT_EQ(d.scene().name(), std::string(button) == "b_promo" ? "othergame" : "ui_othergame");
  }
}

}  // namespace
}  // namespace dt
