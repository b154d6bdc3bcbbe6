// The floor of the comparison: the least a plain SDL2 + SDL_ttf program does to show a
// menu of 50 captioned tiles at 720 x 1280, redrawing it every frame with vsync.
//   dt_floor FONT.ttf [--frames N] [--report-frames] [--screens S]
// --screens S: each frame covers S screens' worth of pixels (see floor_frame::draw), for
// comparing a screen's CPU with the floor's at equal pixels.
#include "bench/floor/floor_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dt_floor FONT.ttf [--frames N] [--report-frames] [--screens S]\n");
    return 2;
  }
  int max_frames = 0;
  bool report = false;
  double screens = 0;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) max_frames = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--report-frames")) report = true;
    if (!std::strcmp(argv[i], "--screens") && i + 1 < argc) screens = std::max(0.0, std::atof(argv[++i]));
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 3;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  TTF_Font* font = TTF_OpenFont(argv[1], 28);
  if (!window || !renderer || !font) return 3;
  std::vector<floor_frame::Tile> tiles = floor_frame::make_tiles(renderer, font);
  const Uint64 hz = SDL_GetPerformanceFrequency();
  Uint64 first = 0;
  double longest = 0, covered = 0;
  int frames = 0;
  for (bool running = true; running;) {
    const Uint64 begin = SDL_GetPerformanceCounter();
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) running = false;
    covered = floor_frame::draw(renderer, tiles, screens);
    SDL_RenderPresent(renderer);
    const Uint64 end = SDL_GetPerformanceCounter();
    if (!first) first = end;
    else if (double(end - first) / double(hz) <= 10) longest = std::max(longest, double(end - begin) / double(hz));
    if (max_frames > 0 && ++frames >= max_frames) running = false;
    // Without working vsync, one frame in 1/60 s.
    const double left = 1.0 / 60 - double(SDL_GetPerformanceCounter() - begin) / double(hz);
    if (left > 0.001) SDL_Delay(Uint32(left * 1000));
  }
  if (report)
    std::fprintf(stderr,
                 "dt_floor: longest frame %.2f ms (first 10 s after the first); %d frames drawn, 0 kept; "
                 "a drawn frame: %.2f screens of pixels\n",
                 longest * 1000, frames, covered);
  floor_frame::free_tiles(tiles);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
