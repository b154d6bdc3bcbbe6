// The classic match frame driven through a bare scene: the kit and a plain c_basetouch.
#include <gtest/gtest.h>

#include "frame/classic_kit.h"
#include "engine/resources.h"
#include "frame/button_frame.h"
#include "frame/classic_frame.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Adds to the kit the two things a match needs here: the controller itself and the as_wow source,
// which plays when a match has a winner.
void build_frame_scene(Scene& s) {
  build_classic_kit(s);
  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("Main Camera").add<c_basetouch>();
}
DT_REGISTER(resources::register_scene("test_basetouch", build_frame_scene));

// The first frame of play, counted from the load; frames 1 to 203 belong to the explanation. The
// tests step relative to it, so a change to the caption timing has to be matched here.
constexpr int kPlayFrame = 204;

class ClassicFrame : public ::testing::Test {
 protected:
  // The settings are written before the load because the frame reads them when it starts. A value
  // of 0 for "game1" makes "0" the scene that follows. Tests with several cases call this again to
  // start a new match.
  void load(std::string_view scene = "test_basetouch", int gamecount = 2, int currentgame = 0) {
    d.settings().set_int("gamecount", gamecount);
    d.settings().set_int("currentgame", currentgame);
    d.settings().set_int("game1", 0);
    d.load(scene);
  }
  // Fetched anew at each call, since a load replaces the controller. The result is dereferenced
  // unchecked, so the current scene must have one.
  c_basetouch& frame() { return *classic_controller(d.scene()); }
  // Steps to the verdict frame with the given scores set just before it.
  void play_to_verdict(int s0, int s1) {
    // The scores are written again before each step, so the frame that decides the match sees them
    // whatever play did in between. It returns right after that frame, with one frame of the end
    // timer already counted. Time must be running: in a paused match the bar stands still and this
    // loop would not end.
    while (!frame().bo_end) {
      frame().in_scores = {s0, s1};
      d.step();
    }
  }
  test::DriverFixture d;
};

TEST_F(ClassicFrame, StartAdvancesTheSequenceAndHidesWhatComesLater) {
  load();
  d.step();
  EXPECT_EQ(d.settings().get_int("currentgame"), 1);
  EXPECT_EQ(d.text_of("t_exp0"), "It's a mole-catching game !");
  EXPECT_EQ(d.text_of("t_exp1"), "It's a mole-catching game !");
  for (const char* name : {"b_nextgame0", "b_nextgame1", "i_end0", "i_end1", "p_menu"})
    EXPECT_FALSE(d.shown(name)) << name;
  // The score effect is there from the start but has an alpha of 0, so it cannot be seen until a
  // point is scored.
  EXPECT_EQ(d.get<Text>("t_scorefx0")->color, (Color{1, 0.5f, 0, 0}));
}

// One play frame shortens the bar twice, and the two pictures are updated in between: i_time0
// shows the value after the first step, 0.9995, and i_time1 the value after the second, 0.999.
TEST_F(ClassicFrame, PlayBeginsInFrame204WithItsFirstTwoBarSteps) {
  load();
  d.step(kPlayFrame - 1);
  EXPECT_TRUE(frame().bo_exp);
  EXPECT_EQ(frame().in_exp_num, 2);
  EXPECT_EQ(d.text_of("t_exp0"), "START !");
  EXPECT_EQ(frame().fl_x, 1.0f);
  d.step();
  EXPECT_FALSE(frame().bo_exp);
  // Computed in float in the same two steps as the frame does it, because the comparisons are
  // exact; taking off 0.001 at once could differ in the last bit.
  float first = 1.0f - 0.0005f;
  float second = first - 0.0005f;
  EXPECT_EQ(frame().fl_x, second);
  EXPECT_EQ(d.find("i_time0")->local_scale().x, first);
  EXPECT_EQ(d.find("i_time1")->local_scale().x, second);
  EXPECT_EQ(d.get<Image>("i_time1")->color, (Color{1, second, second * 0.25f, 1}));
}

TEST_F(ClassicFrame, BarEmptiesAfterAThousandPlayFrames) {
  load();
  // Two steps of 0.0005 in each of 1000 frames add up to 1. Play ends when the bar is below 0, not
  // at 0, and rounding brings it just below in the thousandth frame. Frame 204 is the first of the
  // thousand, hence the 203 in front of the 999.
  d.step(kPlayFrame - 1 + 999);
  EXPECT_FALSE(frame().bo_end);
  EXPECT_GE(frame().fl_x, 0.0f);
  d.step();
  EXPECT_TRUE(frame().bo_end);
  EXPECT_LT(frame().fl_x, 0.0f);
  EXPECT_EQ(frame().in_endtimer, 99);  // set to 100, and the verdict frame already counts
}

// A draw shows no end pictures and plays no sound. A win shows both pictures and plays one sound.
TEST_F(ClassicFrame, VerdictByScores) {
  struct Case {
    int s0, s1;
    const char* code;
    const char* caption0;
    const char* caption1;
    bool pictures;
  };
  for (const Case& c : {Case{3, 3, "2", "Draw..", "Draw..", false}, Case{0, 1, "1", "You Lose..", "You Win!!", true},
                        Case{5, 2, "0", "You Win!!", "You Lose..", true}}) {
    SCOPED_TRACE(c.code);
    load();
    d.settings().set_text("score", "01");
    d.sounds();
    play_to_verdict(c.s0, c.s1);
    EXPECT_EQ(d.settings().get_text("score"), std::string("01") + c.code);
    EXPECT_EQ(d.text_of("t_exp0"), c.caption0);
    EXPECT_EQ(d.text_of("t_exp1"), c.caption1);
    EXPECT_EQ(d.get<Text>("t_exp0")->color.a, 1.0f);
    EXPECT_EQ(d.shown("i_end0"), c.pictures);
    EXPECT_EQ(d.shown("i_end1"), c.pictures);
    std::vector<std::string> wow = c.pictures ? std::vector<std::string>{"as_wow/wow"} : std::vector<std::string>{};
    EXPECT_EQ(d.sounds(), wow);
    if (c.pictures) {
      // For a win the outcome code is also the index of the winning side, so "1" means that i_end1
      // carries the win picture. A draw has code 2 and must not get here.
      int winner = c.code[0] - '0';
      EXPECT_EQ(d.get<Image>("i_end" + std::to_string(winner))->picture, "texture/win");
      EXPECT_EQ(d.get<Image>("i_end" + std::to_string(1 - winner))->picture, "texture/lose");
    }
    d.step(300);  // the outcome code is appended once
    EXPECT_EQ(d.settings().get_text("score"), std::string("01") + c.code);
  }
}

TEST_F(ClassicFrame, ScoreShowsAndItsEffectFades) {
  load();
  d.step(kPlayFrame);
  // The frame's own f_score is what games call; drive it through the fields it shows.
  frame().in_scores[1] = 0;
  // f_score cannot be called from outside the class. A derived struct may take its address through
  // its own name, and the resulting pointer belongs to c_basetouch, so it works on the real frame,
  // which is not a Scorer.
  struct Scorer : c_basetouch {
    static void score(c_basetouch& f, int n) { (f.*(&Scorer::f_score))(n); }
  };
  Scorer::score(frame(), 1);
  EXPECT_EQ(frame().in_scores[1], 1);
  EXPECT_EQ(d.text_of("t_score1"), "1");
  EXPECT_EQ(d.text_of("t_scorefx1"), "1");
  EXPECT_EQ(d.get<Text>("t_scorefx1")->color, (Color{1, 0.5f, 0, 1}));
  // Some alpha is left after 50 frames and the next one uses it up. The fade may run past 0, so
  // the last check allows values below it.
  d.step(50);
  EXPECT_GT(d.get<Text>("t_scorefx1")->color.a, 0.0f);
  d.step();
  EXPECT_LE(d.get<Text>("t_scorefx1")->color.a, 0.0f);
}

TEST_F(ClassicFrame, PauseFreezesCaptionsBarAndEndTimer) {
  load();
  d.step(10);
  d.back();
  EXPECT_TRUE(d.shown("p_menu"));
  EXPECT_EQ(d.text_of("t_menu_title"), "Return To Main Menu?");
  EXPECT_EQ(d.engine().time_scale(), 0.0f);
  float alpha = d.get<Text>("t_exp0")->color.a;
  // The whole explanation takes 203 frames, so bo_exp would be false by now if time had passed.
  d.step(300);
  EXPECT_EQ(d.get<Text>("t_exp0")->color.a, alpha);
  EXPECT_TRUE(frame().bo_exp);
  d.press("b_resume");
  EXPECT_FALSE(d.shown("p_menu"));
  EXPECT_EQ(d.engine().time_scale(), 1.0f);

  // Enough to finish the explanation and be at least 100 frames into play, yet far from the
  // thousand that empty the bar.
  d.step(kPlayFrame + 100);
  d.back();
  float x = frame().fl_x;
  d.step(50);
  EXPECT_EQ(frame().fl_x, x);
  d.press("b_resume");

  play_to_verdict(1, 0);
  // About 40 of the hundred frames before the next buttons have gone by. The 200 paused frames
  // below would use up the rest if the timer still ran.
  d.step(40);
  int timer = frame().in_endtimer;
  d.back();
  d.step(200);
  EXPECT_EQ(frame().in_endtimer, timer);
  EXPECT_FALSE(d.shown("b_nextgame0"));
}

TEST_F(ClassicFrame, NextButtonsExactly100FramesAfterTheVerdict) {
  struct Case {
    int gamecount;
    const char* caption;
  };
  // The start raises "currentgame" from 0 to 1, so with two games another one follows, and with
  // one game this was the last.
  for (const Case& c : {Case{2, " NEXT "}, Case{1, " RESULT "}}) {
    SCOPED_TRACE(c.gamecount);
    load("test_basetouch", c.gamecount);
    play_to_verdict(0, 0);  // the verdict frame is the first of the hundred
    d.step(98);
    EXPECT_FALSE(d.shown("b_nextgame0"));
    d.step();
    EXPECT_TRUE(d.shown("b_nextgame0"));
    EXPECT_TRUE(d.shown("b_nextgame1"));
    EXPECT_EQ(d.get<Button>("b_nextgame0")->caption()->text, c.caption);
    EXPECT_EQ(d.get<Button>("b_nextgame1")->caption()->text, c.caption);
  }
}

TEST_F(ClassicFrame, NextButtonRoutesToTheFollowingGameOrTheResult) {
  load("test_basetouch", 2);
  play_to_verdict(0, 0);
  d.step(100);
  d.press("b_nextgame1");
  EXPECT_EQ(d.scene().name(), "0");  // "game1"

  // The result scene may not be part of the build, and the press could then not be followed, so
  // this half runs just where it exists.
  if (Engine::scene_exists("result")) {
    load("test_basetouch", 1);
    play_to_verdict(0, 0);
    d.step(100);
    d.press("b_nextgame0");
    EXPECT_EQ(d.scene().name(), "result");
  }
}

// Pausing sets the time scale to 0, and this frame's menu button sets it back to 1 on leaving. The
// arcade controller differs here: it leaves time stopped.
TEST_F(ClassicFrame, MenuButtonReturnsToMainAtFullSpeed) {
  if (!Engine::scene_exists("main")) GTEST_SKIP() << "no menu scene in this build";
  load();
  d.step(5);
  d.back();
  d.press("b_menu");
  EXPECT_EQ(d.scene().name(), "main");
  EXPECT_EQ(d.engine().time_scale(), 1.0f);
}

// ---- the button variant -------------------------------------------------------------

TEST_F(ClassicFrame, ButtonVariantCountsOutcomesAndWalksFiveGames) {
  // In this variant the scene does not advance "currentgame" at the start; the next button does
  // that. Outcomes are counted in "0score", "1score" and "2score", and the "score" text stays
  // empty.
  load("baseui_test", 2, 4);
  d.step();
  EXPECT_EQ(d.settings().get_int("currentgame"), 4);  // not advanced by the scene
  EXPECT_EQ(d.text_of("t_exp0"), "Quickly press the button !");
  EXPECT_EQ(d.get<Text>("t_exp1")->color, (Color{0.6f, 0.8f, 1, 0.985f}));
  // Beginning at 3 shows that the draw adds one to the counter and does not simply store 1.
  d.settings().set_int("2score", 3);
  play_to_verdict(2, 2);
  EXPECT_EQ(d.settings().get_int("2score"), 4);
  EXPECT_EQ(d.settings().get_text("score"), "");
  EXPECT_EQ(d.get<Text>("t_exp0")->color, (Color{0.6f, 0.8f, 1, 1}));
  // Touches after the verdict leave the counter alone and do not restart the end timer.
  d.tap({360, 300});
  d.tap({360, 900});
  EXPECT_EQ(d.settings().get_int("2score"), 4);
  d.step(98);
  EXPECT_TRUE(d.shown("b_nextgame0"));
  EXPECT_EQ(d.get<Button>("b_nextgame0")->caption()->text, " NEXT ");  // currentgame 4, not 5
  // Gives "game4" a scene that can be loaded, so a route by index would end in "0" and be noticed.
  // The press raises "currentgame" from 4 to 5, and five leads to the result.
  d.settings().set_int("game4", 0);
  d.press("b_nextgame0");
  EXPECT_EQ(d.settings().get_int("currentgame"), 5);
  // Fifth game done: "result" whatever "gamecount" says (or "main" without a result scene).
  EXPECT_EQ(d.scene().name(), Engine::scene_exists("result") ? "result" : "main");
}

TEST_F(ClassicFrame, ButtonVariantReadsResultOnTheFifthGame) {
  // The caption is chosen from "currentgame" as it stands before the press, so it has to be 5
  // already for the button to read RESULT.
  load("baseui_test", 5, 5);
  play_to_verdict(1, 0);
  EXPECT_EQ(d.settings().get_int("0score"), 1);
  d.step(100);
  EXPECT_EQ(d.get<Button>("b_nextgame1")->caption()->text, " RESULT ");
}

TEST_F(ClassicFrame, ButtonVariantRoutesByCurrentGameBeforeTheFifth) {
  load("baseui_test", 1, 0);
  play_to_verdict(0, 1);
  EXPECT_EQ(d.settings().get_int("1score"), 1);
  d.step(100);
  d.press("b_nextgame0");
  EXPECT_EQ(d.settings().get_int("currentgame"), 1);
  EXPECT_EQ(d.scene().name(), "0");  // "game1", although "gamecount" is 1
}

TEST_F(ClassicFrame, ButtonVariantBothNextButtonsInOneFrameAdvanceOnce) {
  load("baseui_test", 3, 1);
  // "game2" and "game3" name the same scene, so going one game too far would still load something;
  // the counter below is what tells one advance from two.
  d.settings().set_int("game2", 0);
  d.settings().set_int("game3", 0);
  play_to_verdict(0, 1);
  d.step(100);
  // The positions are taken while the buttons are on screen, before the presses lead to another
  // scene.
  Vec2 lower = d.centre_of("b_nextgame0"), upper = d.centre_of("b_nextgame1");
  // Two fingers go down in one frame and up in the next, so both buttons get their click in the
  // same frame, before the scene has changed.
  for (TouchPhase phase : {TouchPhase::began, TouchPhase::ended}) {
    FrameInput in;
    in.touches = {{0, phase, lower}, {1, phase, upper}};
    d.step(1, in);
  }
  EXPECT_EQ(d.settings().get_int("currentgame"), 2);  // not 3: no game is skipped
  EXPECT_EQ(d.scene().name(), "0");
}

}  // namespace
}  // namespace dt
