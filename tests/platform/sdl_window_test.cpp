// The window loop's ends: no display is one line and a non-zero status; a run that ends
// saves the settings and returns 0.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
  ScopedEnv(const char* n, const char* v) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    if (had) old = o;
    setenv(n, v, 1);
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
  DrawItem fill;
  fill.kind = DrawItem::Kind::fill;
  fill.color = {0, 0, 1, 1};
  c.list.items.push_back(fill);
  int status = sdl::run_window(c.hooks(), options(3));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(c.steps, 3);
  EXPECT_GE(c.draws, 1);
  EXPECT_EQ(c.closes, 1);

  // The engine asking to quit ends the run the same way.
  Counts q;
  sdl::WindowHooks h = q.hooks();
  h.quit_requested = [&q] { return q.steps >= 2; };
  EXPECT_EQ(sdl::run_window(h, options(100)), 0);
  EXPECT_EQ(q.steps, 2);
  EXPECT_EQ(q.closes, 1);
}

}  // namespace
}  // namespace dt
#endif
