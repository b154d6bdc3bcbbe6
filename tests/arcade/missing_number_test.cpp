// Missing number arithmetic ("23") played through its answer buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "games/arcade/missing_number.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Checks the arithmetic problem builder alone first, then the whole game, driven by frames and
// button presses. NumberRun loads the scene and holds the steps the later tests share: wait for a
// new problem, take the right button's index from the game object, press, then read marks, sounds
// and scores. Player 0 has the lower half, player 1 the upper. Sounds are handed out once, so a
// test empties the list before the action it listens to.
TEST(MissingNumber, ProblemsShowTheAnswerAndItsTwoNeighbours) {
  struct Case {
    bool minus;
    int blank, x, y, correct;
    const char* slots[3];
    const char* buttons[3];
  };
  // blank is the slot left empty (0 left, 1 right, 2 result) and correct is the button that gets
  // the answer. The decoys, answer - 1 and answer + 1, fill the other two buttons in index order:
  // the last row is 4 + _ = 4, so button 2 holds 0 and buttons 0 and 1 hold -1 and 1.
  const Case cases[] = {
      {true, 2, 10, 10, 1, {"10", "10", ""}, {"-1", "0", "1"}},  // answer 0: one decoy is -1
      {true, 2, 10, 10, 0, {"10", "10", ""}, {"0", "-1", "1"}},
      {false, 2, 10, 10, 2, {"10", "10", ""}, {"19", "21", "20"}},  // the largest result
      {true, 0, 3, 8, 0, {"", "3", "5"}, {"8", "7", "9"}},          // the larger number goes left
      {false, 1, 0, 4, 2, {"4", "", "4"}, {"-1", "1", "0"}},
  };
  for (const Case& c : cases) {
    c_23::Problem pr = c_23::F_problem(c.minus, c.blank, c.x, c.y, c.correct);
    SCOPED_TRACE(std::string(c.slots[0]) + pr.cal + c.slots[1] + "=" + c.slots[2]);
    EXPECT_EQ(pr.cal, c.minus ? "-" : "+");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(pr.slots[i], c.slots[i]) << i;
      EXPECT_EQ(pr.buttons[i], c.buttons[i]) << i;
    }
  }
}

struct NumberRun {
  explicit NumberRun(uint32_t seed = 5489u) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("23");
  }
  c_23& game() { return *d.get<c_23>("game23"); }
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  // The condition is tested before the first step, so one that already holds costs no frame. At
  // the limit the assertion fails the test but returns only from this helper.
  void step_until(const std::function<bool()>& cond, int limit = 6000) {
    for (int i = 0; i < limit && !cond(); ++i) d.step();
    ASSERT_TRUE(cond());
  }
  // Waits for an open problem to close first; otherwise one that is still touchable would pass the
  // second wait at once and count as new.
  void wait_for_problem() {
    step_until([&] { return game().phase[0] != "touchable" && game().phase[1] != "touchable"; });
    step_until([&] { return game().phase[0] == "touchable"; });
  }
  void press(int p, int n) { d.press("g_buttons" + std::to_string(p) + "/" + std::to_string(n)); }
  std::string mark(int p) {
    const std::string n = "i_ox" + std::to_string(p);
    return d.shown(n) ? d.get<Image>(n)->picture : "";
  }
  std::string score(int p) { return d.text_of("t_score" + std::to_string(p)); }
  // Keeps what follows the first slash; a name without one stays whole, as npos + 1 wraps to 0.
  // Beeps are dropped so that tests can compare exact lists.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const std::string& s : d.sounds())
      if (!s.ends_with("23_beep")) out.push_back(s.substr(s.find('/') + 1));
    return out;
  }
  test::DriverFixture d;
};

TEST(MissingNumber, BothPlayersSeeTheSameProblemAndItAddsUp) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    NumberRun r(seed);
    for (int k = 0; k < 5; ++k) {
      r.wait_for_problem();
      std::string slots[3];
      for (int i = 0; i < 3; ++i) {
        slots[i] = r.d.text_of("t_eq0" + std::to_string(i));
        EXPECT_EQ(r.d.text_of("t_eq1" + std::to_string(i)), slots[i]);
      }
      const std::string cal = r.d.text_of("t_cal0");
      EXPECT_EQ(r.d.text_of("t_cal1"), cal);
      // Fill the blank with the right button's number and check the sum.
      const int c = r.game().correct;
      const std::string answer = r.d.text_of("t_answer0" + std::to_string(c));
      int blanks = 0;
      for (auto& s : slots)
        if (s.empty()) {
          s = answer;
          ++blanks;
        }
      ASSERT_EQ(blanks, 1);
      const int a = std::stoi(slots[0]), b = std::stoi(slots[1]), res = std::stoi(slots[2]);
      // The larger number stands left in sums too, and a difference cannot be negative.
      EXPECT_GE(a, b);
      EXPECT_EQ(res, cal == "+" ? a + b : a - b);
      for (int n = 0; n < 3; ++n) EXPECT_EQ(r.d.text_of("t_answer1" + std::to_string(n)), r.d.text_of("t_answer0" + std::to_string(n)));
      r.press(k % 2, c);
    }
  }
}

TEST(MissingNumber, TheFirstRightPressWinsAndAWrongOneLocksThePresserOut) {
  NumberRun r;
  // During the countdown nothing counts.
  r.step_until([&] { return r.d.shown("g1230"); });
  r.d.step(30);
  r.heard();
  r.press(0, 0);
  r.press(1, 1);
  EXPECT_EQ(r.heard(), std::vector<std::string>{});
  EXPECT_EQ(r.game().phase[0], "ready");

  // Problem 1: the lower player errs, the upper one wins; a late right press is ignored.
  r.wait_for_problem();
  int c = r.game().correct;
  // One further modulo 3 is wrong for every c: 2 gives 0.
  r.press(0, (c + 1) % 3);
  EXPECT_EQ(r.heard(), std::vector<std::string>{"error"});
  EXPECT_EQ(r.mark(0), "texture/x");
  r.press(0, c);
  EXPECT_EQ(r.game().phase[0], "wrong");
  r.press(1, c);
  EXPECT_EQ(r.heard(), std::vector<std::string>{"correct02"});
  EXPECT_EQ(r.mark(1), "texture/o");
  EXPECT_EQ(r.score(1), "1");
  r.press(0, c);
  EXPECT_EQ(r.heard(), std::vector<std::string>{});
  EXPECT_EQ(r.score(0), "0");
  // After the mark's pop the boards clear.
  r.step_until([&] { return !r.d.shown("g_equation0"); });
  EXPECT_EQ(r.d.text_of("t_answer00"), "");
  EXPECT_EQ(r.mark(1), "");

  // Problem 2: both right in one frame: the first finger's press counts.
  r.wait_for_problem();
  c = r.game().correct;
  const Vec2 lower = r.d.centre_of("g_buttons0/" + std::to_string(c));
  const Vec2 upper = r.d.centre_of("g_buttons1/" + std::to_string(c));
  r.d.touches_began({lower, upper});
  FrameInput up;
  // Both fingers lift in the same frame, the lower one listed first. It takes the point, 0 to 1,
  // while the upper player stays at the 1 won in problem 1.
  up.touches = {{0, TouchPhase::ended, lower}, {1, TouchPhase::ended, upper}};
  r.d.step(1, up);
  EXPECT_EQ(r.score(0), "1");
  EXPECT_EQ(r.score(1), "1");
}

TEST(MissingNumber, TimeOverPutsBothOutWithOneErrorAndNoPoint) {
  NumberRun r;
  r.wait_for_problem();
  const int64_t open = r.d.frame();
  r.heard();
  r.step_until([&] { return r.game().phase[0] == "wrong"; });
  EXPECT_NEAR(double(r.d.frame() - open), 600, 2);  // ten seconds
  r.d.step();
  // Both players get a cross, yet the list holds a single error for the two.
  EXPECT_EQ(r.heard(), std::vector<std::string>{"error"});
  EXPECT_EQ(r.mark(0), "texture/x");
  EXPECT_EQ(r.mark(1), "texture/x");
  r.press(0, r.game().correct);
  EXPECT_EQ(r.score(0), "0");
  EXPECT_EQ(r.score(1), "0");
}

TEST(MissingNumber, FiveProblemsDecideTheMatch) {
  NumberRun r;
  // The winner of each problem in order, three for player 0 and two for player 1.
  for (int w : {0, 0, 1, 0, 1}) {
    r.wait_for_problem();
    r.press(w, r.game().correct);
  }
  r.step_until([&] { return r.ctl().phase == "end"; });
  EXPECT_EQ(r.score(0), "3");
  EXPECT_EQ(r.score(1), "2");
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
  EXPECT_EQ(r.d.text_of("t_exp0"), "You Win!!");
}

}  // namespace
}  // namespace dt
