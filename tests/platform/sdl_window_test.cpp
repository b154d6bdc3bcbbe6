// The window loop's ends: no display is one line and a non-zero status; a run that ends
// saves the settings and returns 0, having said once that its first frame was shown.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl_window.h"

namespace dt {
namespace {

// SDL keeps per-thread state (its error text) until SDL_Quit; quit at the end of the run
// so leak checkers see a clean exit.
class SdlQuitAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { SDL_Quit(); }
};
[[maybe_unused]] ::testing::Environment* const sdl_quit_at_end =
    ::testing::AddGlobalTestEnvironment(new SdlQuitAtEnd);

struct ScopedEnv {
  std::string name, old;
  bool had;
  ScopedEnv(const char* n, const char* v) : name(n) {  // v null: unset
    const char* o = std::getenv(n);
    had = o != nullptr;
    if (had) old = o;
    if (v) setenv(n, v, 1);
    else unsetenv(n);
  }
  ~ScopedEnv() {
    if (had) setenv(name.c_str(), old.c_str(), 1);
    else unsetenv(name.c_str());
  }
};

sdl::WindowOptions options(int max_frames = 0) {
  sdl::WindowOptions o;
  o.mute = true;
  o.max_frames = max_frames;
  return o;
}

struct Counts {
  int steps = 0, draws = 0, closes = 0;
  DrawList list;
  void show_fill(Color color) {
    DrawItem fill;
    fill.kind = DrawItem::Kind::fill;
    fill.color = color;
    list.items.push_back(fill);
  }
  sdl::WindowHooks hooks() {
    sdl::WindowHooks h;
    h.step = [this](const FrameInput&) { ++steps; };
    h.draw = [this]() -> const DrawList& { ++draws; return list; };
    h.sounds = [] { return std::vector<SoundEvent>{}; };
    h.quit_requested = [] { return false; };
    h.on_close = [this] { ++closes; };
    return h;
  }
};

TEST(SdlWindow, NoDisplayIsOneLineAndStatusThree) {
  for (const char* driver : {"no_such_video_driver", "dummy"}) {
    SCOPED_TRACE(driver);
    ScopedEnv env("SDL_VIDEODRIVER", driver);
    Counts c;
    ::testing::internal::CaptureStderr();
    int status = sdl::run_window(c.hooks(), options());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, sdl::kNoDisplayStatus);
    EXPECT_EQ(err.rfind("dueltable: no display available (SDL: ", 0), 0u) << err;
    EXPECT_NE(err.find("; run with --headless --script FILE\n"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_EQ(c.steps, 0);
    EXPECT_EQ(c.closes, 0);
  }
}

TEST(SdlWindow, RunEndsWithTheSettingsSaved) {
  ScopedEnv env("SDL_VIDEODRIVER", "dummy");
  Counts c;
  c.show_fill({0, 0, 1, 1});
  sdl::WindowHooks shown_once = c.hooks();
  int shown = 0, draws_when_shown = 0;
  shown_once.shown = [&] { ++shown, draws_when_shown = c.draws; };
  int status = sdl::run_window(shown_once, options(3));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(c.steps, 3);
  EXPECT_GE(c.draws, 1);
  EXPECT_EQ(c.closes, 1);
  EXPECT_EQ(shown, 1);  // once, after the first frame was drawn and presented
  EXPECT_GE(draws_when_shown, 1);  // not before a frame was drawn

  // A run of one frame steps it before the renderer starts and still draws and shows it,
  // once.
  Counts one;
  sdl::WindowHooks oh = one.hooks();
  int one_shown = 0;
  oh.shown = [&] {
    ++one_shown;
    EXPECT_EQ(one.steps, 1);
  };
  EXPECT_EQ(sdl::run_window(oh, options(1)), 0);
  EXPECT_EQ(one.steps, 1);
  EXPECT_EQ(one_shown, 1);

  // With sound, window after window in one process: each end leaves its device open and
  // paused, the next window's player closes it.
  {
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    for (int run = 0; run < 2; ++run) {
      Counts loud;
      sdl::WindowOptions o = options(3);
      o.mute = false;
      EXPECT_EQ(sdl::run_window(loud.hooks(), o), 0) << "run " << run;
      EXPECT_EQ(loud.steps, 3);
    }
  }

  // The engine asking to quit ends the run the same way.
  Counts q;
  sdl::WindowHooks h = q.hooks();
  h.quit_requested = [&q] { return q.steps >= 2; };
  EXPECT_EQ(sdl::run_window(h, options(100)), 0);
  EXPECT_EQ(q.steps, 2);
  EXPECT_EQ(q.closes, 1);
}

// Whoever chooses the software renderer (the machine, the user's SDL_RENDER_DRIVER, the
// window's option), the dummy driver's window draws and shows its frames, and one log
// line says what it draws with and why.
TEST(SdlWindow, TheSoftwareRendererDrawsWhoeverChoseIt) {
  ScopedEnv env("SDL_VIDEODRIVER", "dummy");
  struct Case {
    const char* name;
    const char* render_driver;  // SDL_RENDER_DRIVER; null: unset
    bool option;
    const char* why;
  };
  const Case cases[] = {
      {"the machine", nullptr, false, ""},  // no GPU device, or no OpenGL on this driver
      {"SDL_RENDER_DRIVER", "software", false, ": SDL_RENDER_DRIVER=software"},
      {"the option", nullptr, true, ": the window's software option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv driver("SDL_RENDER_DRIVER", c.render_driver);
    Counts counts;
    counts.show_fill({1, 0, 0, 1});
    sdl::WindowHooks h = counts.hooks();
    std::vector<std::string> lines;
    h.info = [&](const std::string& line) { lines.push_back(line); };
    int shown = 0;
    h.shown = [&] { ++shown; };
    sdl::WindowOptions o = options(3);
    o.software = c.option;
    o.report_frames = true;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(sdl::run_window(h, o), 0);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, 1);
    EXPECT_NE(report.find("; 1 frames drawn ("), std::string::npos) << report;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("window: drawing with SDL's software renderer", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
  }
}

// A frame is drawn again whenever anything it shows changed; only the very same list on
// the same output is kept.
TEST(SdlRedrawGate, AnyChangeToTheListIsDrawn) {
  DrawList base;
  base.clear = {0.1f, 0.2f, 0.3f, 1};
  DrawItem quad;
  quad.picture = "texture/card";
  for (Vec2 p : {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}}) quad.vertices.push_back({p, {0, 1}, {1, 1, 1, 1}});
  base.items.push_back(quad);
  DrawItem caption;
  caption.kind = DrawItem::Kind::text;
  caption.text = "3 : 2";
  caption.centre = {360, 100};
  base.items.push_back(caption);

  struct Change {
    const char* name;
    void (*apply)(DrawList&);
  };
  const Change changes[] = {
      {"caption text", [](DrawList& l) { l.items[1].text = "3 : 3"; }},
      {"caption colour", [](DrawList& l) { l.items[1].color.g = 0.5f; }},
      {"caption turned", [](DrawList& l) { l.items[1].angle_deg = 180; }},
      {"object moved a hair", [](DrawList& l) { l.items[0].vertices[2].pos.x += 0.001f; }},
      {"picture", [](DrawList& l) { l.items[0].picture = "texture/card2"; }},
      {"fading", [](DrawList& l) { l.items[0].vertices[0].color.a = 0.99f; }},
      {"clip", [](DrawList& l) { l.items[0].clip.h = 640; }},
      {"clear colour", [](DrawList& l) { l.clear.b = 0.4f; }},
      {"an item more", [](DrawList& l) { l.items.push_back(l.items[1]); }},
      {"order of items", [](DrawList& l) { std::swap(l.items[0], l.items[1]); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    sdl::RedrawGate gate;
    EXPECT_TRUE(gate.needs_drawing(base, 720, 1280));  // the first frame
    EXPECT_FALSE(gate.needs_drawing(base, 720, 1280));
    DrawList changed = base;
    c.apply(changed);
    EXPECT_TRUE(gate.needs_drawing(changed, 720, 1280));
    EXPECT_FALSE(gate.needs_drawing(changed, 720, 1280));
    EXPECT_TRUE(gate.needs_drawing(base, 720, 1280));  // and back
  }
  sdl::RedrawGate gate;
  gate.needs_drawing(base, 720, 1280);
  EXPECT_TRUE(gate.needs_drawing(base, 1080, 1920));  // the window was resized
  gate.invalidate();                                  // or shown again
  EXPECT_TRUE(gate.needs_drawing(base, 1080, 1920));
  EXPECT_FALSE(gate.needs_drawing(base, 1080, 1920));
}

// Through the window loop: a screen at rest is drawn once, every change is drawn.
TEST(SdlWindow, AScreenAtRestIsDrawnOnceAndEveryChangeAgain) {
  ScopedEnv env("SDL_VIDEODRIVER", "dummy");
  DrawList list;
  DrawItem caption;
  caption.kind = DrawItem::Kind::text;
  caption.text = "0";
  list.items.push_back(caption);
  int steps = 0;
  sdl::WindowHooks h;
  h.step = [&](const FrameInput&) {
    ++steps;
    if (steps == 5 || steps == 15) list.items[0].text = std::to_string(steps);
  };
  h.draw = [&]() -> const DrawList& { return list; };
  h.on_close = [] {};
  sdl::WindowOptions o = options(20);
  o.vsync = false;
  o.report_frames = true;
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(sdl::run_window(h, o), 0);
  const std::string report = ::testing::internal::GetCapturedStderr();
  // Three different lists: the first, after step 5 and after step 15 (never in one loop).
  // On the dummy driver the renderer is SDL's software one: the changes are drawn in part.
  EXPECT_NE(report.find("; 3 frames drawn (2 in part), "), std::string::npos) << report;
}

}  // namespace
}  // namespace dt
#endif
