#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl_audio.h"
#include "platform/sdl_common.h"
#include "platform/sdl_input.h"
#include "platform/sdl_renderer_choice.h"

namespace dt::sdl {
namespace {

int no_display(const std::string& why) {
  std::fprintf(stderr, "dueltable: no display available (SDL: %s); run with --headless --script FILE\n",
               why.c_str());
  return kNoDisplayStatus;
}

void window_size(const WindowOptions& o, int& w, int& h) {
  if (o.width > 0 && o.height > 0) {
    w = o.width, h = o.height;
    return;
  }
  SDL_Rect usable{0, 0, 720, 1280};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 800};
  h = std::min(kScreenHeight, int(usable.h * 0.92));
  w = h * kScreenWidth / kScreenHeight;
  if (w > usable.w) w = usable.w, h = w * kScreenHeight / kScreenWidth;
  w = std::max(w, 180), h = std::max(h, 320);
}

struct Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool open = true;
  void close() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (open) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    renderer = nullptr, window = nullptr, open = false;
  }
  // For a process that ends straight after: nothing is closed.
  void leave() { renderer = nullptr, window = nullptr, open = false; }
  ~Video() { close(); }
};

}  // namespace

void FrameClock::frame_done(double work_s, double now_s, bool stepped, bool drew) {
  if (!stepped) return;
  (drew ? drawn_ : kept_) += 1;
  if (first_s_ < 0) {
    if (drew) first_s_ = now_s;
    return;
  }
  if (now_s - first_s_ <= 10) longest_s_ = std::max(longest_s_, work_s);
}

void FrameClock::drawn(const DrawStats& stats, double out_pixels) {
  if (out_pixels <= 0) return;
  sum_.items += stats.items;
  sum_.calls += stats.calls;
  sum_.texture_switches += stats.texture_switches;
  sum_.uploads += stats.uploads;
  sum_.pixels += stats.pixels / out_pixels;
  sum_.blended += stats.blended / out_pixels;
  partial_ += stats.partial;
  ++summed_;
}

std::string FrameClock::report() const {
  char line[320];
  const double n = std::max(summed_, 1);
  std::snprintf(line, sizeof line,
                "dueltable: longest frame %.2f ms (first 10 s after the first); %d frames drawn (%d in part), %d kept; "
                "a drawn frame: %.2f screens of pixels (%.2f blended), %.1f items, %.1f draw calls, "
                "%.1f texture switches, %.2f textures made",
                longest_ms(), drawn_, partial_, kept_, sum_.pixels / n, sum_.blended / n, sum_.items / n, sum_.calls / n,
                sum_.texture_switches / n, sum_.uploads / n);
  return line;
}

int run_window(const WindowHooks& hooks, const WindowOptions& options) {
  if (hooks.warn) set_warning_sink(hooks.warn);
  // One tap is one touch: no touch events made from the mouse, no mouse events made from
  // fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return no_display(SDL_GetError());
  Video video;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL's dummy and offscreen drivers open windows nobody can see or close: only smoke
  // runs with a frame limit may use them.
  if ((driver == "dummy" || driver == "offscreen") && options.max_frames <= 0)
    return no_display("video driver '" + driver + "' shows nothing");
  // The sound device opens on a thread of its own while the window starts; sounds of the
  // frames before it is open wait for it.
  std::unique_ptr<SoundStarter> sound;
  if (!options.mute) sound = std::make_unique<SoundStarter>();

  int w = 0, h = 0;
  window_size(options, w, h);
  video.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!video.window) return no_display(SDL_GetError());
  SDL_SetWindowMinimumSize(video.window, 180, 320);
  // The first frame steps before the renderer exists (a menu builds most of its screen
  // in its first step), so that the first screen's pictures and captions are made on a
  // thread of their own while the renderer starts (most of a start's time, on this thread).
  InputCollector input;
  input.set_window(w, h);
  int frames = 0;
  bool running = true;
  auto step = [&] {
    hooks.step(input.take_frame());
    if (hooks.sounds) {
      std::vector<SoundEvent> heard = hooks.sounds();
      if (sound) sound->play(heard);
    }
    ++frames;
    if (hooks.quit_requested && hooks.quit_requested()) running = false;
    if (options.max_frames > 0 && frames >= options.max_frames) running = false;
  };
  step();
  int first_w = 0, first_h = 0;
  SDL_GetWindowSizeInPixels(video.window, &first_w, &first_h);
  auto first_pictures = std::make_unique<PictureWarmer>(hooks.draw(), letterbox(first_w, first_h).scale);
  // The accelerated renderer where there is a GPU, the software one where OpenGL would
  // only draw on the processors (see sdl_renderer_choice.h).
  std::string renderer_line;
  video.renderer = create_window_renderer(video.window, options.software, options.vsync, renderer_line);
  if (!video.renderer) return no_display(SDL_GetError());
  if (hooks.info) hooks.info(renderer_line);
  else std::fprintf(stderr, "dueltable: %s\n", renderer_line.c_str());

  SDL_StartTextInput();

  {
    Painter painter(video.renderer);
    painter.pictures().set_background_rasterise(true);
    painter.pictures().adopt(first_pictures->take());
    painter.adopt_captions(first_pictures->take_captions());
    first_pictures.reset();
    RedrawGate gate;
    FrameClock clock;
    float cached_scale = 0;
    const double frame = 1.0 / 60.0;
    const double ticks = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double acc = 0;  // the first frame has stepped: the first loop draws it
    bool shown = false;  // the first frame is on the window
    // The first loop runs even when that step ended the run: its frame is drawn.
    for (bool first = true; running || first; first = false) {
      const Uint64 begin = SDL_GetPerformanceCounter();
      int ww = 0, wh = 0;
      SDL_GetWindowSize(video.window, &ww, &wh);
      input.set_window(ww, wh);
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        // What was on the window may be gone: draw the next frame whatever it shows.
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
            (e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_MOVED &&
             e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE)) {
          gate.invalidate();
          painter.forget_output();  // the software renderer's framebuffer too
        }
        input.handle(e);
      }
      Uint64 now = SDL_GetPerformanceCounter();
      acc += double(now - last) / ticks;
      last = now;
      int steps = first ? 1 : 0;
      while (running && acc >= frame && steps < kMaxCatchUpFrames) {
        step();
        acc -= frame;
        ++steps;
      }
      if (steps == kMaxCatchUpFrames && acc > frame) acc = 0;  // a stall: drop the backlog
      if (sound) sound->player();  // takes the device over once it is open

      int pw = 0, ph = 0;
      SDL_GetRendererOutputSize(video.renderer, &pw, &ph);
      Letterbox view = letterbox(pw, ph);
      // Rasterised at the old size, pictures and texts would blur or waste memory.
      if (cached_scale > 0 && std::fabs(view.scale / cached_scale - 1) > 0.25f) painter.clear_caches();
      if (cached_scale == 0 || std::fabs(view.scale / cached_scale - 1) > 0.25f) cached_scale = view.scale;
      // Without a logic step nothing can have changed; an unchanged list stays on screen.
      bool drew = false;
      if (steps > 0 || gate.stale()) {
        const DrawList& list = hooks.draw();
        if (gate.needs_drawing(list, pw, ph)) {
          painter.draw(list, view);
          painter.drop_made();  // made ahead, and not on the first screen after all
          SDL_RenderPresent(video.renderer);
          clock.drawn(painter.stats(), double(pw) * ph);
          if (!shown && hooks.shown) hooks.shown();
          shown = drew = true;
        }
      }
      const Uint64 done = SDL_GetPerformanceCounter();
      clock.frame_done(double(done - begin) / ticks, double(done) / ticks, steps > 0, drew);

      // Without working vsync (or without a present), sleep until the next logic frame
      // is due, to the tenth of a millisecond: a loop that woke early would poll the
      // display over and over until then (SDL_Delay sleeps whole milliseconds).
      const double left = frame - acc - double(SDL_GetPerformanceCounter() - last) / ticks;
      if (running && left > 1e-4) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    if (options.report_frames) std::fprintf(stderr, "%s\n", clock.report().c_str());
  }
  // Closing the sound device would wait for its buffers to drain: it is paused and left
  // open instead (closed with the process, or by the next window's player).
  if (sound) sound->leave_open();
  sound.reset();
  SDL_StopTextInput();
  if (hooks.on_close) hooks.on_close();
  if (options.leave_to_process_end) video.leave();
  else video.close();
  return 0;
}

}  // namespace dt::sdl
