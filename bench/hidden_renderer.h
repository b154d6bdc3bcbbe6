// A hidden window's accelerated renderer for the drawing benchmarks (under xvfb-run -a).
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/draw_list.h"
#include "platform/sdl_draw.h"

namespace dt::bench {

// Calls `use(renderer)` with a hidden 720 x 1280 window's accelerated renderer, or marks
// the benchmark skipped when there is none.
template <class Use>
void with_hidden_renderer(benchmark::State& state, Use use) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (driver != "dummy" && driver != "offscreen")
    window = SDL_CreateWindow("scene draw", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
  // Under a busy Xvfb a GL context now and then fails to come up: try again.
  for (int attempt = 0; window && !renderer && attempt < 5; ++attempt) {
    if (attempt) SDL_Delay(50);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer) {
    state.SkipWithError("no accelerated renderer (run under xvfb-run -a)");
  } else {
    use(renderer);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
  state.counters["items"] = double(list.items.size());
}

}  // namespace dt::bench
