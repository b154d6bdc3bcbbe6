// The SDL window front end: one resizable, high-DPI aware window showing the 720 x 1280
// reference screen letterboxed, sound, and input mapped back to reference pixels.
//
// run_window() owns the loop. Logic runs at a fixed 60 frames per second: real time is
// accumulated and whole 1/60 s frames are stepped (at most kMaxCatchUpFrames per loop;
// time beyond that is dropped, so a stall does not fast-forward the game); after a loop
// that stepped, the draw list is drawn and presented only when it differs from the one
// on screen (RedrawGate), so a screen at rest costs next to nothing. It draws with SDL's
// accelerated renderer (vsync) where there is a GPU, with the software one where OpenGL
// would only draw on the processors (sdl_renderer_choice.h); one log line says which.
// Each stepped frame's sound events are played at once; the sound device opens on a
// thread of its own while the window starts (SoundStarter), and the sounds of the frames
// before it is open play then. The front end knows the engine only through
// WindowHooks, set up by app/main.cpp.
//
// Ending: closing the window, or the engine asking to quit, calls on_close (which saves
// the settings) and returns 0; with leave_to_process_end the renderer and the window are
// not taken down, for a caller that ends the process at once. With no display it prints
// one line to stderr and returns 3, without crashing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "platform/sdl_draw.h"

namespace dt::sdl {

inline constexpr int kMaxCatchUpFrames = 4;
inline constexpr int kNoDisplayStatus = 3;

struct WindowHooks {
  std::function<void(const FrameInput&)> step;        // Engine::step_frame
  std::function<const DrawList&()> draw;              // Engine::build_draw_list
  std::function<std::vector<SoundEvent>()> sounds;    // Engine::take_sound_events
  std::function<bool()> quit_requested;               // Engine::quit_requested
  std::function<void()> on_close;                     // Engine::save_settings
  std::function<void(const std::string&)> warn;       // optional: the engine's log
  std::function<void(const std::string&)> info;       // optional: the engine's log (else stderr)
  std::function<void()> shown;                        // optional: once, after the first present
};

struct WindowOptions {
  std::string title = "Duel Table";
  int width = 0, height = 0;  // window size in points; 0: fit the display, 9:16
  bool vsync = true;
  bool software = false;      // draw with SDL's software renderer, whatever the machine has
  bool mute = false;          // open no sound device
  int max_frames = 0;         // > 0: end after that many logic frames (smoke runs)
  bool report_frames = false; // at the end, one line on stderr: the longest frame, draws
  // At the end the renderer, the window and SDL's video are left as they are: the caller
  // ends the process straight after (std::_Exit) and the kernel and the display server
  // take them down with it. Never for a caller that goes on running.
  bool leave_to_process_end = false;
};

// Whether a frame needs drawing: its list differs from the one on screen, the output
// size changed, or what the window showed may be lost (invalidate()).
class RedrawGate {
 public:
  bool needs_drawing(const DrawList& list, int out_w, int out_h) {
    if (!stale_ && out_w == w_ && out_h == h_ && list == shown_) return false;
    shown_ = list;
    w_ = out_w, h_ = out_h;
    stale_ = false;
    return true;
  }
  void invalidate() { stale_ = true; }
  bool stale() const { return stale_; }

 private:
  DrawList shown_;
  int w_ = -1, h_ = -1;
  bool stale_ = true;
};

// The window's frame times: the longest loop that stepped logic in the first 10 seconds
// after the first drawn frame (events, steps, drawing and presenting), how many loops
// drew (of those, only the changed part) or kept the screen as it was, and what a drawn
// frame cost on average (screens' worth of pixels, blended ones, draw calls, texture
// switches, textures made).
class FrameClock {
 public:
  void frame_done(double work_s, double now_s, bool stepped, bool drew);
  // What a drawn frame sent to the renderer, on an output of `out_pixels`.
  void drawn(const DrawStats& stats, double out_pixels);
  double longest_ms() const { return longest_s_ * 1000; }
  std::string report() const;

 private:
  double first_s_ = -1;
  double longest_s_ = 0;
  int drawn_ = 0, kept_ = 0;
  DrawStats sum_;  // pixels in screens
  int summed_ = 0;
  int partial_ = 0;  // drawn frames of which only the changed part was drawn
};

int run_window(const WindowHooks& hooks, const WindowOptions& options = {});

}  // namespace dt::sdl

namespace dt {
// The names app/main.cpp uses.
using sdl::run_window;
using sdl::save_screenshot;
using sdl::WindowHooks;
using sdl::WindowOptions;
}  // namespace dt
