// Every scene's logic per frame under random taps in both halves: the median and the
// 99th percentile of 1,200 frames after its first two seconds. A scene that hands over to
// another (a game that ended) is loaded again, untimed. And every scene's frame drawn
// and presented with the accelerated renderer into a hidden window (under xvfb-run -a).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bench/scene_bench.h"
#include "engine/engine.h"
#include "engine/resources.h"
#if defined(DT_WITH_SDL)
#include <SDL.h>

#include "bench/floor/floor_frame.h"
#include "bench/hidden_renderer.h"
#include "platform/sdl_draw.h"
#include "platform/sdl_text.h"
#endif

namespace dt::bench {

// Fingers that come down at random points and lift 3 to 12 frames later.
class RandomTaps {
 public:
  explicit RandomTaps(uint32_t seed) : rng_(seed) {}
  FrameInput next() {
    FrameInput in;
    for (auto it = down_.begin(); it != down_.end();) {
      if (--it->frames_left > 0) {
        ++it;
        continue;
      }
      in.touches.push_back({it->id, TouchPhase::ended, it->at});
      it = down_.erase(it);
    }
    if (std::uniform_int_distribution<int>(0, 5)(rng_) == 0 && down_.size() < 4) {
      Finger f{next_id_++, {std::uniform_real_distribution<float>(10, kScreenWidth - 10)(rng_),
                            std::uniform_real_distribution<float>(10, kScreenHeight - 10)(rng_)},
               std::uniform_int_distribution<int>(3, 12)(rng_)};
      in.touches.push_back({f.id, TouchPhase::began, f.at});
      down_.push_back(f);
    }
    return in;
  }

 private:
  struct Finger {
    int id;
    Vec2 at;
    int frames_left;
  };
  std::mt19937 rng_;
  std::vector<Finger> down_;
  int next_id_ = 0;
};

FrameTimes scene_logic(const std::string& scene, int frames, uint32_t seed) {
  FrameTimes out;
  Engine engine{EngineOptions{.seed = seed}};
  if (!engine.load_scene_now(scene)) return out;
  RandomTaps taps(seed);
  for (int i = 0; i < 120; ++i) engine.step_frame(taps.next());
  std::vector<double> us;
  us.reserve(size_t(frames));
  while (int(us.size()) < frames) {
    if (engine.scene()->name() != scene) {
      engine.load_scene_now(scene);
      for (int i = 0; i < 120; ++i) engine.step_frame(taps.next());
      ++out.reloads;
    }
    const Scene* before = engine.scene();
    const FrameInput in = taps.next();
    const auto begin = std::chrono::steady_clock::now();
    engine.step_frame(in);
    const auto end = std::chrono::steady_clock::now();
    // A frame that loaded a scene times the load, not the scene.
    if (engine.scene() == before) us.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
  }
  std::sort(us.begin(), us.end());
  out.median_us = us[us.size() / 2];
  out.p99_us = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  out.frames = int(us.size());
  return out;
}

#if defined(DT_WITH_SDL)
// One scene's frame after three seconds of random taps, drawn and presented again and
// again: every draw is a full one (no frame is skipped here).
void scene_draw(benchmark::State& state, const std::string& name) {
  with_hidden_renderer(state, [&](SDL_Renderer* renderer) {
    Engine engine{EngineOptions{.seed = 7}};
    engine.load_scene_now(name);
    RandomTaps taps(7);
    for (int i = 0; i < 180; ++i) engine.step_frame(taps.next());
    time_drawing(state, renderer, engine.build_draw_list());
  });
}

// The floor program's frame in the same window.
void BM_FloorDraw(benchmark::State& state) {
  with_hidden_renderer(state, [&](SDL_Renderer* renderer) {
    const std::string& path = sdl::fonts().path(sdl::FontLibrary::main_face);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 28);
    if (!font) {
      state.SkipWithError("no font");
      return;
    }
    std::vector<floor_frame::Tile> tiles = floor_frame::make_tiles(renderer, font);
    floor_frame::draw(renderer, tiles);
    SDL_RenderPresent(renderer);
    for (auto _ : state) {
      floor_frame::draw(renderer, tiles);
      SDL_RenderPresent(renderer);
    }
    // The clear, each tile and its caption: the screens' worth of pixels a floor frame covers.
    double px = double(kScreenWidth) * kScreenHeight;
    for (const floor_frame::Tile& t : tiles) px += double(t.box.w) * t.box.h + double(t.at.w) * t.at.h;
    state.counters["screens"] = px / (double(kScreenWidth) * kScreenHeight);
    state.counters["calls"] = 1 + 2 * double(tiles.size());
    floor_frame::free_tiles(tiles);
    TTF_CloseFont(font);
  });
}
BENCHMARK(BM_FloorDraw)->Unit(benchmark::kMillisecond);
#endif

void register_scene_benchmarks() {
  for (const std::string& name : resources::scene_names()) {
    benchmark::RegisterBenchmark(("BM_SceneLogic/" + name).c_str(), [name](benchmark::State& state) {
      FrameTimes t;
      for (auto _ : state) t = scene_logic(name, 1200, 7);
      state.counters["median_us"] = t.median_us;
      state.counters["p99_us"] = t.p99_us;
      state.counters["reloads"] = t.reloads;
    })->Iterations(1)->Unit(benchmark::kMillisecond);
#if defined(DT_WITH_SDL)
    benchmark::RegisterBenchmark(("BM_SceneDraw/" + name).c_str(), [name](benchmark::State& state) {
      scene_draw(state, name);
    })->Unit(benchmark::kMillisecond);
#endif
  }
}

}  // namespace dt::bench
