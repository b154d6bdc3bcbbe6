// Hamburger stacking ("22") played through its ingredient buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "games/arcade/hamburger.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

struct BurgerRun {
  BurgerRun() {
    d.settings().set_int("gamecount", 1);
    d.load("22");
  }
  c_22& game() { return *d.get<c_22>("game22"); }
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  void step_until(const std::function<bool()>& cond, int limit = 6000) {
    for (int i = 0; i < limit && !cond(); ++i) d.step();
    ASSERT_TRUE(cond());
  }
  // Steps until the next answer window opens.
  void wait_for_window() {
    step_until([&] { return game().phase[0] != "pressable" && game().phase[0] != "patty_move"; });
    step_until([&] { return game().phase[0] == "pressable"; });
  }
  void press(int p, int n) { d.press("b_patty" + std::to_string(p) + std::to_string(n)); }
  // Presses each ingredient once the one before has landed.
  void stack(int p, const std::vector<int>& ns) {
    for (int n : ns) {
      ASSERT_EQ(game().phase[p], "pressable");
      press(p, n);
      step_until([&] { return game().phase[p] != "patty_move" || n == c_22::kTop; });
      if (n == c_22::kTop) step_until([&] { return !game().l_solves[p].empty() && game().l_solves[p].back() == c_22::kTop; });
    }
  }
  int copies(int p) {
    int n = 0;
    for (auto& o : d.scene().objects())
      if (!o->is_destroyed() && o->active_in_hierarchy() && o->name.starts_with("patty") &&
          std::abs(o->position().x - p * 2000 - 170) < 1)
        ++n;
    return n;
  }
  std::string mark(int p) { return d.shown("i_ox" + std::to_string(p)) ? d.get<Image>("i_ox" + std::to_string(p))->picture : ""; }
  std::string score(int p) { return d.text_of("t_score" + std::to_string(p)); }
  int count_heard(const std::string& clip) {
    int n = 0;
    for (const std::string& s : d.sounds()) n += s.ends_with("/" + clip);
    return n;
  }
  test::DriverFixture d;
};

TEST(Hamburger, SampleFallsOneTickPerIngredientWhileTheTimersStayOff) {
  BurgerRun r;
  r.step_until([&] { return r.ctl().phase == "play"; });
  r.d.sounds();
  // The bottom bun starts at height 300 and falls 1000 units a second onto the board.
  r.d.step(2);
  const GameObject* bun = nullptr;
  for (auto& o : r.d.scene().objects())
    if (o->name == "patty0" && o->active_in_hierarchy() && o->position().x < 0) bun = o.get();
  ASSERT_NE(bun, nullptr);
  EXPECT_LT(bun->position().y, 300);
  EXPECT_GT(bun->position().y, 150);
  r.wait_for_window();
  const std::vector<int>& sample = r.game().l_pattys;
  ASSERT_EQ(sample.size(), 5u);
  EXPECT_EQ(sample.front(), 0);
  EXPECT_EQ(sample.back(), 6);
  for (size_t i = 1; i + 1 < sample.size(); ++i) EXPECT_TRUE(sample[i] >= 1 && sample[i] <= 5);
  EXPECT_EQ(r.count_heard("tick1"), 5);
  // The sample in both fields, from the bottom up, each ingredient nearer the camera.
  for (int p = 0; p < 2; ++p) {
    std::vector<const GameObject*> pile;
    for (auto& o : r.d.scene().objects())
      if (o->active_in_hierarchy() && o->name.starts_with("patty") && std::abs(o->position().x - (p * 2000 - 170)) < 1)
        pile.push_back(o.get());
    ASSERT_EQ(pile.size(), sample.size());
    for (size_t i = 0; i < pile.size(); ++i) {
      EXPECT_EQ(pile[i]->name, "patty" + std::to_string(sample[i]));
      EXPECT_FLOAT_EQ(pile[i]->position().z, -float(i));
      if (i > 0) {
        EXPECT_GT(pile[i]->position().y, pile[i - 1]->position().y);
      }
    }
  }
  EXPECT_EQ(r.d.find("t_time0")->local_scale().x, 1);
  r.d.step(60);
  EXPECT_LT(r.d.find("t_time0")->local_scale().x, 1);
  EXPECT_LT(r.d.find("t_time1")->local_scale().x, 1);
}

TEST(Hamburger, PressesBeforeTheWindowOrWhileAnIngredientFallsAreIgnored) {
  BurgerRun r;
  r.step_until([&] { return r.ctl().phase == "play"; });
  r.press(0, 0);
  r.press(1, 0);
  EXPECT_EQ(r.copies(0), 0);
  r.wait_for_window();
  r.press(0, 0);
  ASSERT_EQ(r.game().phase[0], "patty_move");
  r.press(0, 1);  // the bun is still falling
  r.step_until([&] { return r.game().phase[0] == "pressable"; });
  EXPECT_EQ(r.game().l_solves[0], std::vector<int>{0});
  EXPECT_EQ(r.copies(0), 1);
  // Two fingers on two ingredients in one frame: the first press already holds the player.
  const Vec2 a = r.d.centre_of("b_patty01"), b = r.d.centre_of("b_patty02");
  r.d.touches_began({a, b});
  FrameInput up;
  up.touches = {{0, TouchPhase::ended, a}, {1, TouchPhase::ended, b}};
  r.d.step(1, up);
  r.step_until([&] { return r.game().phase[0] == "pressable"; });
  EXPECT_EQ(r.game().l_solves[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(r.copies(0), 2);
}

// The top bun judges the stack: only the sample itself is right.
TEST(Hamburger, TheTopBunJudgesTheStack) {
  struct Case {
    const char* what;
    std::function<std::vector<int>(std::vector<int>)> edit;
    bool right;
  };
  const Case cases[] = {
      {"the sample", [](std::vector<int> s) { return s; }, true},
      {"one middle too few", [](std::vector<int> s) { s.erase(s.begin() + 1); return s; }, false},
      {"one middle too many", [](std::vector<int> s) { s.insert(s.begin() + 1, s[1]); return s; }, false},
      {"the top early", [](std::vector<int>) { return std::vector<int>{0, 6}; }, false},
      {"a wrong middle", [](std::vector<int> s) { s[1] = s[1] % 5 + 1; return s; }, false},
      {"no bottom bun", [](std::vector<int> s) { s.erase(s.begin()); return s; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BurgerRun r;
    r.wait_for_window();
    r.d.sounds();
    r.stack(1, c.edit(r.game().l_pattys));
    EXPECT_EQ(r.count_heard(c.right ? "correct02" : "error"), 1);
    EXPECT_EQ(r.mark(1), c.right ? "texture/o" : "texture/x");
    r.d.step();
    EXPECT_EQ(r.game().phase[1], c.right ? "correct" : "wrong");
    EXPECT_EQ(r.score(1), c.right ? "1" : "0");
    if (!c.right) {
      // Out of the stage, but the other player can still take it.
      r.press(1, 0);
      EXPECT_EQ(r.game().phase[1], "wrong");
      r.stack(0, r.game().l_pattys);
      r.d.step();
      EXPECT_EQ(r.score(0), "1");
      EXPECT_EQ(r.mark(0), "texture/o");
    } else {
      // The winner's burger stops both time bars; the slower player is out.
      const float bar = r.d.find("t_time0")->local_scale().x;
      EXPECT_EQ(r.game().phase[0], "correct");
      r.press(0, 0);
      r.d.step(30);
      EXPECT_EQ(r.copies(0), 0);
      EXPECT_EQ(r.d.find("t_time0")->local_scale().x, bar);
    }
  }
}

TEST(Hamburger, BothWrongEndsTheStageAtOnceAndTheTableIsClearedTwoSecondsLater) {
  BurgerRun r;
  r.wait_for_window();
  r.stack(0, {0, 6});
  r.stack(1, {6});
  r.d.sounds();
  r.d.step();
  EXPECT_EQ(r.count_heard("error"), 2);  // one per player as the stage ends
  EXPECT_EQ(r.mark(0), "texture/x");
  EXPECT_EQ(r.mark(1), "texture/x");
  EXPECT_GT(r.d.find("t_time0")->local_scale().x, 0.5f);
  r.d.step(119);
  EXPECT_EQ(r.copies(0), 2);
  r.d.step(1);
  EXPECT_EQ(r.copies(0), 0);
  EXPECT_EQ(r.mark(0), "");
  EXPECT_EQ(r.d.find("t_time1")->local_scale().x, 1);
  EXPECT_EQ(r.score(0), "0");
  EXPECT_EQ(r.score(1), "0");
}

TEST(Hamburger, TimeOverPutsBothOutAndALateLandingKeepsThePlayerOut) {
  BurgerRun r;
  r.wait_for_window();
  r.stack(0, {0, 1});
  // A middle pressed in the last frames of the answer time lands after it.
  Animator& timer = *r.d.get<Animator>("t_time0");
  const float frames = timer.states[0].clip.length * 60;
  r.step_until([&] { return timer.normalized_time() >= 1 - 5 / frames; });
  r.d.sounds();
  r.press(0, 2);
  ASSERT_EQ(r.game().phase[0], "patty_move");
  r.step_until([&] { return r.game().phase[0] == "wrong"; });
  ASSERT_EQ(r.game().l_solves[0].size(), 2u);  // still falling
  EXPECT_EQ(r.count_heard("error"), 2);
  EXPECT_EQ(r.mark(0), "texture/x");
  EXPECT_EQ(r.mark(1), "texture/x");
  r.d.step(30);
  EXPECT_EQ(r.copies(0), 3);  // it did land
  EXPECT_EQ(r.game().phase[0], "wrong");
  r.press(0, 6);
  r.d.step(30);
  EXPECT_EQ(r.copies(0), 3);
  EXPECT_EQ(r.score(0), "0");
  EXPECT_EQ(r.score(1), "0");
  // The next stage opens presses again only once its sample stands.
  r.step_until([&] { return r.copies(0) == 0; });
  r.press(0, 0);
  r.d.step(30);
  EXPECT_EQ(r.copies(0), 0);
  r.wait_for_window();
  EXPECT_EQ(r.game().l_pattys.size(), 7u);
}

TEST(Hamburger, FourStagesDecideTheMatch) {
  BurgerRun r;
  // Lower, upper, lower, and the last one runs out of time.
  for (int w : {0, 1, 0}) {
    r.wait_for_window();
    r.stack(w, r.game().l_pattys);
  }
  r.wait_for_window();
  EXPECT_EQ(r.game().l_pattys.size(), 12u);
  r.step_until([&] { return r.ctl().phase == "end"; });
  EXPECT_EQ(r.score(0), "2");
  EXPECT_EQ(r.score(1), "1");
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
  EXPECT_TRUE(r.d.shown("g_nextgame"));
}

}  // namespace
}  // namespace dt
