// A hidden window's accelerated renderer for the drawing benchmarks (under xvfb-run -a).
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/draw_list.h"
#include "platform/sdl_draw.h"

namespace dt::bench {

// One hidden 720 x 1280 window with an accelerated renderer for the whole run: making a
// GL context for every benchmark (and SDL's video again each time) is what failed now
// and then on a busy Xvfb. Null when there is none; `why` then says why.
inline SDL_Renderer* shared_hidden_renderer(std::string& why) {
  struct Shared {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string why;
    Shared() {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display (run under xvfb-run -a): ") + SDL_GetError();
        return;
      }
      const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      if (driver == "dummy" || driver == "offscreen") {
        why = "no display (run under xvfb-run -a)";
        return;
      }
      window = SDL_CreateWindow("scene draw", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
      for (int attempt = 0; window && !renderer && attempt < 10; ++attempt) {
        if (attempt) SDL_Delay(100 * attempt);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      }
      if (!renderer) why = std::string("no accelerated renderer (run under xvfb-run -a): ") + SDL_GetError();
    }
    ~Shared() {
      if (renderer) SDL_DestroyRenderer(renderer);
      if (window) SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  };
  static Shared shared;
  why = shared.why;
  return shared.renderer;
}

// Calls `use(renderer)` with the shared hidden window's renderer in SDL's default state,
// or marks the benchmark skipped when there is none.
template <class Use>
void with_hidden_renderer(benchmark::State& state, Use use) {
  std::string why;
  SDL_Renderer* renderer = shared_hidden_renderer(why);
  if (!renderer) {
    state.SkipWithError(why.c_str());
    return;
  }
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  use(renderer);
}

// Times `list` drawn whole and presented, once per iteration, after one untimed frame
// (pictures and captions rasterised once, as in a running game).
inline void time_drawing(benchmark::State& state, SDL_Renderer* renderer, const DrawList& list) {
  sdl::Painter painter(renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const sdl::Letterbox view = sdl::letterbox(w, h);
  painter.draw(list, view);
  SDL_RenderPresent(renderer);
  for (auto _ : state) {
    painter.draw(list, view);
    SDL_RenderPresent(renderer);
  }
  const sdl::DrawStats& s = painter.stats();
  state.counters["items"] = double(list.items.size());
  state.counters["screens"] = s.pixels / (double(w) * h);
  state.counters["blended"] = s.blended / (double(w) * h);
  state.counters["calls"] = s.calls;
  state.counters["switches"] = s.texture_switches;
  state.counters["uploads"] = s.uploads;
}

}  // namespace dt::bench
