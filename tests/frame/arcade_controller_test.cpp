// The arcade match controller on a scene that carries only the shared arcade objects,
// driven the way the games drive it (they call it) and the way players do (buttons, keys).
#include "frame/arcade_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/arcade_kit.h"
#include "engine/particles.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// ArcadeRun loads the scene by this name, so the two strings have to match.
DT_REGISTER(resources::register_scene("arcade_kit_probe", [](Scene& s) { build_arcade_kit(s, {}); }));

struct ArcadeRun {
  // The match settings must be in place before the load, because the controller reads and advances
  // "currentgame" when it starts. The one step runs that start-up, so a test begins with frame 1
  // done and "currentgame" one higher than the value passed in.
  ArcadeRun(int gamecount, int currentgame, bool touch_path = true) : d(EngineOptions{.touch_path = touch_path}) {
    d.settings().set_int("gamecount", gamecount);
    d.settings().set_int("currentgame", currentgame);
    d.load("arcade_kit_probe");
    d.step();
  }
  // Looks the controller up at each call and dereferences the result unchecked, so it may be used
  // just while the arcade scene is loaded, not after a button has led to another scene.
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  Camera& cam(int p) { return *d.get<Camera>("cam" + std::to_string(p)); }
  void type(const std::string& s) {
    FrameInput in;
    in.typed = s;
    d.step(1, in);
  }
  test::DriverFixture d;
};

TEST(ArcadeController, StartUpAdvancesTheGameAndHidesPanelNextButtonsAndEndPictures) {
  ArcadeRun r(3, 1);
  EXPECT_EQ(r.d.settings().get_int("currentgame"), 2);
  EXPECT_TRUE(r.ctl().bo_start);
  EXPECT_EQ(r.ctl().phase, "");
  // The pause panel is hidden by a scale of zero and shown by a scale of one, so the tests read
  // its scale instead of asking whether it is shown.
  EXPECT_EQ(r.d.find("p_menu")->local_scale(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(r.d.shown("g_nextgame"));
  EXPECT_FALSE(r.d.shown("i_end0"));
  EXPECT_FALSE(r.d.shown("i_end1"));
  EXPECT_EQ(r.d.text_of("t_menu_title"), "Return To Main Menu?");
}

// One pair of totals and what both players should then see. The code is the digit appended to the
// "score" text: 0 or 1 for the winning side, 2 for a draw.
struct VerdictCase {
  int s0, s1;
  const char* code;
  const char* text0;
  const char* text1;
  const char* pic0;
  const char* pic1;
  const char* sound;
};

TEST(ArcadeController, VerdictFromTheTwoTotals) {
  const VerdictCase cases[] = {
      {0, 0, "2", "Draw..", "Draw..", "texture/lose", "texture/lose", "draw01"},
      {4, 4, "2", "Draw..", "Draw..", "texture/lose", "texture/lose", "draw01"},
      {3, 1, "0", "You Win!!", "You Lose..", "texture/win", "texture/lose", "wow"},
      {1, 3, "1", "You Lose..", "You Win!!", "texture/lose", "texture/win", "wow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.s0) + ":" + std::to_string(c.s1));
    ArcadeRun r(3, 0);
    // Starting from the outcome of an earlier game shows that the digit is appended: a 3:1 win
    // turns "1" into "10".
    r.d.settings().set_text("score", "1");
    // Takes out the sounds made so far, so that the list compared at the end holds just the
    // verdict sound.
    r.d.sounds();
    r.ctl().F_result({c.s0, c.s1});
    EXPECT_EQ(r.d.settings().get_text("score"), std::string("1") + c.code);
    EXPECT_EQ(r.d.text_of("t_exp0"), c.text0);
    EXPECT_EQ(r.d.text_of("t_exp1"), c.text1);
    EXPECT_EQ(r.d.get<Image>("i_end0")->picture, c.pic0);
    EXPECT_EQ(r.d.get<Image>("i_end1")->picture, c.pic1);
    EXPECT_TRUE(r.d.shown("i_end0") && r.d.shown("i_end1") && r.d.shown("t_exp0") && r.d.shown("t_exp1"));
    EXPECT_TRUE(r.d.shown("g_nextgame"));
    EXPECT_EQ(r.d.sounds(), (std::vector<std::string>{std::string("as0/") + c.sound}));
  }
}

// The start-up has already raised "currentgame" by one when the caption is chosen. With 3 games, 0
// becomes 1 and the button leads to the scene named by "game1", here "21"; 2 becomes 3, the last
// game, and it leads to the result.
TEST(ArcadeController, NextButtonsReadResultOnlyOnTheLastGameAndRouteOn) {
  struct Case {
    int gamecount, currentgame;
    const char* caption;
    const char* next_scene;
  } cases[] = {{1, 0, " RESULT ", "result"}, {3, 0, " NEXT GAME ", "21"}, {3, 2, " RESULT ", "result"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next_scene);
    ArcadeRun r(c.gamecount, c.currentgame);
    r.d.settings().set_int("game1", 21);
    r.ctl().F_result({1, 1});
    for (const char* b : {"b_nextgame0", "b_nextgame1"}) EXPECT_EQ(r.d.get<Button>(b)->caption()->text, c.caption);
    r.d.press("b_nextgame1");
    EXPECT_EQ(r.d.scene().name(), c.next_scene);
  }
}

TEST(ArcadeController, PauseFreezesTheExplanationUntilCancelled) {
  ArcadeRun r(1, 0);  // frame 1 done
  // A wait of 0.04 s is 2.4 frames, so it ends in the third frame. That makes 3 x 40 x 3 = 360
  // frames and not the 288 of the plain sum; begun after frame 1, the explanation ends in frame
  // 361.
  start_sequence(r.ctl(), r.ctl().E_start_exp({"one", "two", "START !"}));
  // Unpaused, the three captions take 3 x 40 waits of 0.04 s = 360 frames at 60 per second.
  r.d.step(150);  // frame 151: second caption, still opaque
  EXPECT_EQ(r.d.text_of("t_exp0"), "two");
  r.d.back();  // frame 152
  EXPECT_EQ(r.d.engine().time_scale(), 0);
  EXPECT_EQ(r.d.find("p_menu")->local_scale(), (Vec3{1, 1, 1}));
  Color frozen = r.d.get<Text>("t_exp1")->color;
  // 300 frames are more than the explanation had left, so unchanged captions and an empty phase
  // prove that it stood still.
  r.d.step(300);
  r.d.back();  // a second back request keeps it paused
  EXPECT_EQ(r.d.engine().time_scale(), 0);
  EXPECT_EQ(r.d.text_of("t_exp0"), "two");
  EXPECT_EQ(r.d.get<Text>("t_exp1")->color, frozen);
  EXPECT_EQ(r.ctl().phase, "");
  int64_t paused_at = 152;
  r.d.press("b_cancel");  // cancelled in the second frame of the press
  int64_t resumed_at = r.d.frame();
  EXPECT_EQ(r.d.engine().time_scale(), 1);
  EXPECT_EQ(r.d.find("p_menu")->local_scale(), (Vec3{0, 0, 0}));
  // The end moves by the length of the pause. Pausing in 152, stepping 300, one more back request
  // and a two-frame press lead to frame 455, so play starts in 361 + 303 = 664. The test stops one
  // frame before that to pin the exact frame.
  int64_t play_at = 361 + (resumed_at - paused_at);
  r.d.step(int(play_at - 1 - r.d.frame()));
  EXPECT_EQ(r.ctl().phase, "");
  EXPECT_TRUE(r.d.shown("t_exp0"));
  r.d.step();
  EXPECT_EQ(r.ctl().phase, "play");
  EXPECT_FALSE(r.d.shown("t_exp0"));
  EXPECT_FALSE(r.d.shown("t_exp1"));
}

// The back key pauses on the touch path, the right mouse button on the mouse path.
TEST(ArcadeController, EachPathPausesOnItsOwnBackRequest) {
  FrameInput back_key;
  back_key.back = true;
  FrameInput right_click;
  right_click.mouse_down[int(MouseButton::right)] = true;
  struct Case {
    bool touch_path;
    // Points at one of the two inputs above, which lets the trace text below tell them apart by
    // address.
    const FrameInput* input;
    bool pauses;
  } cases[] = {{true, &back_key, true}, {true, &right_click, false}, {false, &right_click, true},
               {false, &back_key, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.touch_path ? "touch" : "mouse") + (c.input == &back_key ? " back key" : " right click"));
    ArcadeRun r(1, 0, c.touch_path);
    r.d.step(1, *c.input);
    EXPECT_EQ(r.d.engine().time_scale(), c.pauses ? 0 : 1);
    EXPECT_EQ(r.d.find("p_menu")->local_scale(), (c.pauses ? Vec3::one() : Vec3{0, 0, 0}));
  }
}

// The time scale belongs to the engine and not to the scene, so loading the menu does not reset
// it.
TEST(ArcadeController, MenuButtonLeavesForTheMenuWithTimeStillStopped) {
  ArcadeRun r(1, 0);
  r.d.back();
  r.d.press("b_menu");
  EXPECT_EQ(r.d.scene().name(), "main");
  EXPECT_EQ(r.d.engine().time_scale(), 0);
}

TEST(ArcadeController, OverlappingShakesEndAtTheFieldOfViewOfTheFirstCamera) {
  ArcadeRun r(1, 0);
  const float base = r.cam(0).fov;
  r.cam(1).fov = base + 15;  // a shake returns to the field of view read from "cam0"
  start_sequence(r.ctl(), r.ctl().E_cam_shake(1, 15));
  // The second shake begins while the first is under way. If it took the camera's current, shaken
  // value as its resting value, the camera would end up off base.
  r.d.step(5);
  start_sequence(r.ctl(), r.ctl().E_cam_shake(1, 15));
  bool moved = false;
  // The field of view is read before the step, so the value after the last step is checked below
  // the loop. The moved flag keeps the range checks from passing with a camera that stands still.
  for (int i = 0; i < 18; ++i) {
    float f = r.cam(1).fov;
    EXPECT_GE(f, base - 2.0f - 1e-4f);
    EXPECT_LE(f, base + 3.8f + 1e-4f);
    moved = moved || f != base;
    r.d.step();
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(r.cam(1).fov, base);
  EXPECT_EQ(r.cam(0).fov, base);
}

// The controller plays through three sources in turn, so the fourth sound lands on as0 again. The
// equal source ids show that it is the same source and not a second one of that name.
TEST(ArcadeController, FourSoundsInOneFrameTheFourthCutsTheFirst) {
  ArcadeRun r(1, 0);
  r.d.engine().take_sound_events();
  for (const char* nm : {"glass0", "glass1", "glass2", "glass3"}) r.ctl().F_sound(nm);
  auto events = r.d.engine().take_sound_events();
  std::vector<std::string> plays;
  unsigned first = 0, fourth = 0;
  for (const auto& e : events)
    if (e.kind == SoundEvent::Kind::play) {
      plays.push_back(e.source_name + "/" + e.clip);
      if (plays.size() == 1) first = e.source_id;
      if (plays.size() == 4) fourth = e.source_id;
    }
  EXPECT_EQ(plays, (std::vector<std::string>{"as0/glass0", "as1/glass1", "as2/glass2", "as0/glass3"}));
  EXPECT_EQ(first, fourth);
  // A name without a clip silences its source and still moves on to the next one.
  r.ctl().F_sound("no_such_sound");
  // Four sounds leave the index at 1, so the unknown name uses as1 and moves the index on to 2.
  EXPECT_EQ(r.ctl().audio_n, 2);
  EXPECT_FALSE(r.d.get<AudioSource>("as1")->is_playing());
}

TEST(ArcadeController, TestKeysShakeTheLowerCameraAndBurstRedParticles) {
  ArcadeRun r(1, 0);
  const float base = r.cam(0).fov;
  r.type("q");
  bool moved = r.cam(0).fov != base;
  // The frame of the key press and these nine make ten frames in which the shake may move the
  // camera; the step after the loop is the eleventh, where it is back at base.
  for (int i = 0; i < 9; ++i) {
    r.d.step();
    moved = moved || r.cam(0).fov != base;
  }
  EXPECT_TRUE(moved);
  r.d.step();
  EXPECT_EQ(r.cam(0).fov, base);

  r.type("p");
  GameObject* fx = r.d.find("p_brick_exp");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->position(), (Vec3{-110, 0, 0}));
  EXPECT_EQ(fx->get_in_children<ParticleSystem>()->material.name, "color_red");
  // The object is gone after these two seconds, so fx must not be used any more; the check
  // searches by name again.
  r.d.step(120);  // the effect removes itself
  EXPECT_EQ(r.d.find("p_brick_exp"), nullptr);
}

}  // namespace
}  // namespace dt
