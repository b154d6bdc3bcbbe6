// SDL events as the engine's frame input: taps, several fingers, no doubled events from
// SDL's touch/mouse emulation, keys and typed text.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "platform/sdl_input.h"

namespace dt {
namespace {

// Builds SDL events by hand, feeds them to an InputCollector through handle() and checks the
// FrameInput that take_frame() gives back. Events handled between two take_frame() calls go into
// one frame, and held buttons and resting fingers carry over to the next, so the number and order
// of those calls matter to the results. One test goes further and steps a whole Engine on the
// collected frames to count button presses. Positions go in with y down and are expected in
// reference units with y up.
SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e;
  // SDL_Event is a union, so it is zeroed whole: fields the helper leaves unset then read as 0 and
  // not as leftover stack bytes.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.button.button = button;
  e.button.x = x, e.button.y = y;
  // SDL marks a click it made from a finger with SDL_TOUCH_MOUSEID here; the default 0 stands for
  // a real mouse.
  e.button.which = which;
  return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y;
  e.motion.which = which;
  return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches. Device 7 only has to
// differ from SDL_MOUSE_TOUCHID, which SDL gives to fingers it makes from a mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override { in.set_window(360, 640); }  // half the reference size
  sdl::InputCollector in;
};

TEST_F(SdlInputTest, MouseClickIsOneTapOfFingerZero) {
  // Window points double and y turns over: x is 90 * 2 = 180, y is (640 - 160) * 2 = 960.
  in.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 90, 160));
  FrameInput f1 = in.take_frame();
  ASSERT_EQ(f1.touches.size(), 1u);
  EXPECT_EQ(f1.touches[0].id, 0);
  EXPECT_EQ(f1.touches[0].phase, TouchPhase::began);
  EXPECT_EQ(f1.touches[0].pos, (Vec2{180, 960}));
  EXPECT_TRUE(f1.mouse_down[0] && f1.mouse_held[0]);
  EXPECT_EQ(f1.mouse_pos, (Vec2{180, 960}));

  // No event came in, yet the finger is still reported: down lasts one frame, held lasts until the
  // release.
  FrameInput f2 = in.take_frame();  // held still
  ASSERT_EQ(f2.touches.size(), 1u);
  EXPECT_EQ(f2.touches[0].phase, TouchPhase::stationary);
  EXPECT_FALSE(f2.mouse_down[0]);
  EXPECT_TRUE(f2.mouse_held[0]);

  in.handle(mouse_motion(100, 160));
  FrameInput f3 = in.take_frame();
  ASSERT_EQ(f3.touches.size(), 1u);
  EXPECT_EQ(f3.touches[0].phase, TouchPhase::moved);
  EXPECT_EQ(f3.touches[0].pos, (Vec2{200, 960}));

  in.handle(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 160));
  FrameInput f4 = in.take_frame();
  ASSERT_EQ(f4.touches.size(), 1u);
  EXPECT_EQ(f4.touches[0].phase, TouchPhase::ended);
  EXPECT_TRUE(f4.mouse_up[0]);
  EXPECT_FALSE(f4.mouse_held[0]);
  EXPECT_TRUE(in.take_frame().touches.empty());
}

TEST_F(SdlInputTest, EmulatedEventsDoNotDoubleATap) {
  // A finger, and the mouse click SDL makes up from it.
  in.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  in.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 180, 320, SDL_TOUCH_MOUSEID));
  FrameInput f = in.take_frame();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].pos, (Vec2{360, 640}));
  // The made-up click has to stay out of the mouse fields too, or a reader of mouse_down would see
  // a second tap.
  EXPECT_FALSE(f.mouse_down[0]);
  in.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
  in.handle(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 180, 320, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(in.take_frame().touches.size(), 1u);
  EXPECT_TRUE(in.take_frame().touches.empty());

  // A click, and the finger SDL makes up from it.
  in.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 180, 320));
  // Here the mouse is the source, so the made-up finger is the one to drop and mouse_down stays
  // set.
  in.handle(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  FrameInput g = in.take_frame();
  ASSERT_EQ(g.touches.size(), 1u);
  EXPECT_TRUE(g.mouse_down[0]);
}

DT_REGISTER(resources::register_scene("input_one_button", [](Scene& s) {
  GameObject& canvas = add_canvas(s, {.name = "c"});
  add_button(s, {.name = "b", .parent = &canvas, .pos = {360, 640}, .size = {240, 240}});
}));

TEST_F(SdlInputTest, OneTapIsOnePressWhateverSdlMakesUpBesideIt) {
  // The window is 360 x 640 points: the button sits at (180, 320), finger (0.5, 0.5).
  struct Case {
    const char* what;
    // Handed to EngineOptions. The last two cases send the same events and differ only here, so a
    // click must give one press with the option on or off.
    bool touch_path;
    std::vector<SDL_Event> down, up;
  };
  const Case cases[] = {
      {"finger and its made-up click", true,
       {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 180, 320, SDL_TOUCH_MOUSEID)},
       {finger(SDL_FINGERUP, 3, 0.5f, 0.5f), mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 180, 320, SDL_TOUCH_MOUSEID)}},
      {"click and its made-up finger", true,
       {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 180, 320), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 180, 320), finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}},
      {"click on the mouse path", false,
       {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 180, 320), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 180, 320), finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}},
  };
  for (const Case& c : cases) {
    for (bool same_frame : {false, true}) {
      Engine engine{EngineOptions{.touch_path = c.touch_path}};
      ASSERT_TRUE(engine.load_scene_now("input_one_button"));
      int presses = 0;
      engine.scene()->find("b")->get<Button>()->on_press = [&] { ++presses; };
      sdl::InputCollector collector;
      collector.set_window(360, 640);
      engine.step_frame(collector.take_frame());
      for (const SDL_Event& e : c.down) collector.handle(e);
      if (!same_frame) engine.step_frame(collector.take_frame());
      for (const SDL_Event& e : c.up) collector.handle(e);
      // A tap within one frame needs two frames to come out, began then ended; the further ones
      // let a late second press show up in the count.
      for (int i = 0; i < 4; ++i) engine.step_frame(collector.take_frame());
      EXPECT_EQ(presses, 1) << c.what << (same_frame ? ", down and up between two frames" : "");
    }
  }
}

// The release waits a frame, since the touch carries one phase per frame and began would otherwise
// be lost. y is (1 - 0.75) * 1280 = 320.
TEST_F(SdlInputTest, TapWithinOneFrameBeginsThenEnds) {
  in.handle(finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f));
  in.handle(finger(SDL_FINGERUP, 1, 0.25f, 0.75f));
  FrameInput f1 = in.take_frame();
  ASSERT_EQ(f1.touches.size(), 1u);
  EXPECT_EQ(f1.touches[0].phase, TouchPhase::began);
  EXPECT_EQ(f1.touches[0].pos, (Vec2{180, 320}));
  FrameInput f2 = in.take_frame();
  ASSERT_EQ(f2.touches.size(), 1u);
  EXPECT_EQ(f2.touches[0].phase, TouchPhase::ended);
  EXPECT_TRUE(in.take_frame().touches.empty());
}

TEST_F(SdlInputTest, SeveralFingersKeepTheirIds) {
  in.handle(finger(SDL_FINGERDOWN, 100, 0.5f, 0.9f));  // lower player
  in.handle(finger(SDL_FINGERDOWN, 200, 0.5f, 0.1f));  // upper player
  FrameInput f1 = in.take_frame();
  ASSERT_EQ(f1.touches.size(), 2u);
  EXPECT_EQ(f1.touches[0].id, 0);
  EXPECT_EQ(f1.touches[1].id, 1);
  // (1 - 0.1) * 1280 = 1152, compared with a tolerance because 0.1f is not exact.
  EXPECT_NEAR(f1.touches[1].pos.y, 1152, 1e-3);

  in.handle(finger(SDL_FINGERUP, 100, 0.5f, 0.9f));
  in.handle(finger(SDL_FINGERMOTION, 200, 0.6f, 0.1f));
  FrameInput f2 = in.take_frame();
  ASSERT_EQ(f2.touches.size(), 2u);
  // The lifted finger still fills id 0 in the frame that reports its end; the other keeps id 1 and
  // does not move up.
  EXPECT_EQ(f2.touches[0].phase, TouchPhase::ended);
  EXPECT_EQ(f2.touches[1].id, 1);
  EXPECT_EQ(f2.touches[1].phase, TouchPhase::moved);

  in.handle(finger(SDL_FINGERDOWN, 300, 0.2f, 0.9f));  // takes the free id 0
  FrameInput f3 = in.take_frame();
  ASSERT_EQ(f3.touches.size(), 2u);
  EXPECT_EQ(f3.touches[0].id, 0);
  EXPECT_EQ(f3.touches[0].phase, TouchPhase::began);
  EXPECT_EQ(f3.touches[1].id, 1);
  EXPECT_EQ(f3.touches[1].phase, TouchPhase::stationary);
}

TEST_F(SdlInputTest, RightButtonKeysAndTypedText) {
  in.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  in.handle(key(SDLK_ESCAPE));
  SDL_Event t;
  std::memset(&t, 0, sizeof t);
  t.type = SDL_TEXTINPUT;
  std::strcpy(t.text.text, "a");
  in.handle(t);
  // The event is reused, so the second text must add to the first, not replace it.
  std::strcpy(t.text.text, "한");
  in.handle(t);
  FrameInput f = in.take_frame();
  EXPECT_TRUE(f.touches.empty());  // only the left button is a finger
  EXPECT_TRUE(f.mouse_down[1] && f.mouse_held[1]);
  EXPECT_TRUE(f.back);
  EXPECT_EQ(f.typed, "a한");

  in.handle(key(SDLK_ESCAPE, 1));  // a held key repeating is not another back press
  in.handle(key(SDLK_a));
  FrameInput g = in.take_frame();
  EXPECT_FALSE(g.back);
  EXPECT_FALSE(g.mouse_down[1]);
  // No release was sent, so the button stays held after its down flag has gone.
  EXPECT_TRUE(g.mouse_held[1]);
  in.handle(key(SDLK_AC_BACK));
  EXPECT_TRUE(in.take_frame().back);
}

}  // namespace
}  // namespace dt
#endif
