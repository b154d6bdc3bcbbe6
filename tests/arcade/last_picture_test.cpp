// Last picture ("21") played through its answer buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "frame/arcade_controller.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Same orientation of a flat picture: its right and up directions agree.
bool same_turn(Quat a, Quat b) {
  for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}})
    if (distance(a * v, b * v) > 1e-3f) return false;
  return true;
}

struct PictureRun {
  explicit PictureRun(uint32_t seed = 5489u, bool touch_path = true)
      : d(EngineOptions{.seed = seed, .touch_path = touch_path}) {
    d.settings().set_int("gamecount", 1);
    d.load("21");
  }
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  void type(const std::string& s) {
    FrameInput in;
    in.typed = s;
    d.step(1, in);
  }
  // The answer window is open while the rebuilt copy of the picture stands beside it.
  bool window_open() {
    int n = 0;
    for (auto& o : d.scene().objects()) n += o->name == "g_image" && !o->is_destroyed();
    return n == 2;
  }
  // Steps until the next answer window opens (past the one open now, if any).
  void wait_for_window() {
    for (int i = 0; i < 5000 && window_open(); ++i) d.step();
    for (int i = 0; i < 5000 && !window_open(); ++i) d.step();
    ASSERT_TRUE(window_open());
  }
  int correct() {
    d.log();
    type("w");
    auto lines = d.log();
    return lines.empty() ? -99 : std::stoi(lines.back());
  }
  // Only the right button shows the picture as the turns left it; the decoys differ.
  void check_buttons(int c) {
    const Quat shown = d.find("g_image")->rotation();  // the turned picture under its pivots
    for (int p = 0; p < 2; ++p)
      for (int n = 0; n < 3; ++n)
        EXPECT_EQ(same_turn(d.find(button(p, n))->rotation(), shown), n == c) << button(p, n);
    EXPECT_FALSE(same_turn(d.find(button(0, (c + 1) % 3))->rotation(), d.find(button(0, (c + 2) % 3))->rotation()));
  }
  std::string button(int p, int n) { return "b_answer" + std::to_string(p) + std::to_string(n); }
  std::string mark(int p, int n) { return d.get<Image>("ox" + std::to_string(p) + std::to_string(n))->picture; }
  bool pivot0_shown() { return d.shown("rot0") && d.find("rot0")->active_self(); }
  std::string score(int p) { return d.text_of("t_score" + std::to_string(p)); }
  test::DriverFixture d;
};

TEST(LastPicture, RightButtonShowsThePictureAsItEndedAndTheFirstRightPressTakesTheStage) {
  PictureRun r;
  std::set<std::string> pictures;
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    r.wait_for_window();
    pictures.insert(r.d.get<Image>("b_answer00")->picture);
    const int c = r.correct();
    ASSERT_GE(c, 0);
    ASSERT_LE(c, 2);
    r.check_buttons(c);
    r.d.sounds();
    if (stage < 2) {
      // Stage 0 goes to the upper player, stage 1 to the lower one.
      const int w = stage == 0 ? 1 : 0;
      r.d.press(r.button(w, c));
      auto heard = r.d.sounds();
      ASSERT_EQ(heard.size(), 1u);
      EXPECT_EQ(heard[0].substr(4), "fx_end");
      EXPECT_EQ(r.mark(w, c), "texture/o");
      for (int n = 0; n < 3; ++n) EXPECT_EQ(r.mark(1 - w, n), "texture/x");
      EXPECT_EQ(r.score(w), "1");
      // The other player is out, also during the reveal.
      const std::string other = r.score(1 - w);
      r.d.press(r.button(1 - w, c));
      r.d.step(60);
      EXPECT_FALSE(r.pivot0_shown());
      r.d.press(r.button(1 - w, c));
      EXPECT_TRUE(r.d.sounds().empty());
      EXPECT_EQ(r.score(1 - w), other);
    } else {
      // Both wrong: a reveal of 3 s, and nobody scores.
      r.d.press(r.button(0, (c + 1) % 3));
      r.d.press(r.button(1, (c + 2) % 3));
      EXPECT_EQ(r.mark(0, (c + 1) % 3), "texture/x");
      EXPECT_FALSE(r.pivot0_shown());
      r.d.step(179);
      EXPECT_TRUE(r.window_open());
      r.d.step();
      EXPECT_FALSE(r.window_open());
    }
  }
  EXPECT_EQ(pictures.size(), 3u);
  EXPECT_EQ(r.ctl().phase, "end");
  EXPECT_EQ(r.score(0), "1");
  EXPECT_EQ(r.score(1), "1");
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  EXPECT_EQ(r.d.text_of("t_exp0"), "Draw..");
}

TEST(LastPicture, OverManyGamesTheRightButtonAlwaysMatchesTheTurnedPicture) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    PictureRun r(seed);
    for (int stage = 0; stage < 3; ++stage) {
      r.wait_for_window();
      int c = r.correct();
      r.check_buttons(c);
      r.d.press(r.button(stage % 2, c));
    }
    r.d.step(200);
    EXPECT_EQ(r.d.settings().get_text("score"), "0");  // two stages to one
  }
}

// Stage by stage, unanswered: 3, 5 and 7 turns, the flip-in getting faster each stage.
// Phones turn 2 degrees a frame (+1 a stage), the mouse path 0.2 (+0.1).
TEST(LastPicture, StagesTurnThreeFiveAndSevenTimesFasterEachStageOnBothPaths) {
  struct Case {
    bool touch_path;
    float step, raise;
  };
  for (Case c : {Case{true, 2.0f, 1.0f}, Case{false, 0.2f, 0.1f}}) {
    SCOPED_TRACE(c.touch_path ? "touch path" : "mouse path");
    PictureRun r(7, c.touch_path);
    std::vector<int64_t> opens;
    std::vector<std::vector<int64_t>> shutters;
    for (int i = 0; i < 40000 && r.ctl().phase != "end"; ++i) {
      r.d.step();
      for (const std::string& s : r.d.sounds()) {
        if (s.ends_with("/cardopen")) {
          opens.push_back(r.d.frame());
          shutters.emplace_back();
        } else if (s.ends_with("/cam_shutter") && !shutters.empty()) {
          shutters.back().push_back(r.d.frame());
        }
      }
    }
    ASSERT_EQ(r.ctl().phase, "end");
    ASSERT_EQ(opens.size(), 3u);
    const size_t turns[3] = {3, 5, 7};
    for (int stage = 0; stage < 3; ++stage) {
      SCOPED_TRACE("stage " + std::to_string(stage));
      ASSERT_EQ(shutters[stage].size(), turns[stage]);
      // One step a frame from 135 degrees down to 0.
      const float step = c.step + stage * c.raise;
      EXPECT_NEAR(double(shutters[stage][0] - opens[stage]), 135 / step, 1.0);
      // Each turn is a half revolution, or a quarter about the depth axis.
      for (size_t t = 1; t < turns[stage]; ++t) {
        const double frames = double(shutters[stage][t] - shutters[stage][t - 1]);
        EXPECT_TRUE(std::abs(frames - 180 / step) <= 1 || std::abs(frames - 90 / step) <= 1) << frames;
      }
    }
    EXPECT_EQ(r.d.settings().get_text("score"), "2");  // nobody answered: 0 to 0
  }
}

TEST(LastPicture, PressesWhileThePictureTurnsAreIgnored) {
  PictureRun r;
  r.d.step(361 + 150);  // play has begun: the picture flips in and turns
  ASSERT_EQ(r.ctl().phase, "play");
  ASSERT_FALSE(r.window_open());
  r.d.sounds();
  for (int p = 0; p < 2; ++p)
    for (int n = 0; n < 3; ++n) r.d.press(r.button(p, n));
  for (const std::string& s : r.d.sounds()) EXPECT_TRUE(s.find("error") == std::string::npos && s.find("fx_end") == std::string::npos) << s;
  for (int p = 0; p < 2; ++p)
    for (int n = 0; n < 3; ++n) EXPECT_EQ(r.mark(p, n), "texture/alpha0");
  // One wrong press in the window only locks the presser out.
  r.wait_for_window();
  int c = r.correct();
  r.d.press(r.button(0, (c + 1) % 3));
  r.d.press(r.button(0, c));
  EXPECT_EQ(r.score(0), "0");
  EXPECT_TRUE(r.pivot0_shown());
  r.d.press(r.button(1, c));
  EXPECT_EQ(r.score(1), "1");
}

TEST(LastPicture, WhenTheBarRunsOutTheStageEndsWithoutRevealOrPoint) {
  PictureRun r;
  r.wait_for_window();
  int frames = 0;
  while (r.window_open() && frames < 1100) {
    EXPECT_TRUE(r.pivot0_shown());
    r.d.step();
    ++frames;
  }
  // 1000 steps of 0.005 s (one frame each), then the next stage at once.
  EXPECT_GE(frames, 1000);
  EXPECT_LE(frames, 1001);
  EXPECT_NEAR(r.d.find("rot3")->local_euler().y, 135, 1e-3f);
  EXPECT_EQ(r.d.find("t_time0")->local_scale().x, 1);
  EXPECT_EQ(r.score(0), "0");
  EXPECT_EQ(r.score(1), "0");
}

TEST(LastPicture, TestKeys) {
  PictureRun r;
  EXPECT_EQ(r.correct(), -1);  // before the first stage
  r.d.log();
  r.type("e");
  auto lines = r.d.log();
  ASSERT_EQ(lines.size(), 50u);
  for (const std::string& l : lines) EXPECT_TRUE(l == "0" || l == "1" || l == "2") << l;
  r.type("r");
  for (const char* pivot : {"rot0", "rot1", "rot2", "rot3"})
    EXPECT_EQ(r.d.get<MeshRenderer>(pivot)->material().name, "color_alpha");
}

}  // namespace
}  // namespace dt
