// Drawing one busy frame (about 300 items: picture quads, 40 small particles, 20
// captions) at 720 x 1280: with SDL's software renderer into a surface (screenshots, and
// the window's fallback), and with the accelerated renderer into a hidden window when a
// display is available (run under xvfb-run -a); and the program's start to its first
// drawn frame.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/hidden_renderer.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "platform/sdl_draw.h"

namespace dt {
namespace {

constexpr int kPictures = 8;

std::string bench_svg(int i) {
  const char* colours[kPictures] = {"#e74c3c", "#3498db", "#2ecc71", "#f1c40f",
                                    "#9b59b6", "#e67e22", "#1abc9c", "#ecf0f1"};
  return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">)svg") +
         R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>)svg" +
         "<stop offset=\"1\" stop-color=\"" + colours[i] + "\"/></linearGradient></defs>" +
         R"svg(<rect x="6" y="6" width="116" height="116" rx="22" fill="url(#g)" stroke="#333" stroke-width="4"/>)svg" +
         R"svg(<circle cx="64" cy="64" r="28" fill="#ffffff" opacity="0.7"/></svg>)svg";
}

const bool registered = [] {
  for (int i = 0; i < kPictures; ++i)
    resources::register_picture("texture/bench_tile_" + std::to_string(i), [i] {
      Picture p;
      p.name = "bench_tile_" + std::to_string(i);
      p.width = p.height = 128;
      p.svg = bench_svg(i);
      return p;
    });
  return true;
}();

void add_quad(DrawList& list, std::string picture, Vec2 c, float half, float deg, Color color,
              bool vary_corner) {
  DrawItem it;
  it.picture = std::move(picture);
  const float rad = deg * float(M_PI) / 180, cs = std::cos(rad), sn = std::sin(rad);
  const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].pos = {c.x + local[i].x * cs - local[i].y * sn, c.y + local[i].x * sn + local[i].y * cs};
    v[i].uv = uv[i];
    v[i].color = color;
  }
  if (vary_corner) v[2].color.r *= 0.97f;  // defeats the copy path: triangles only
  for (int k : {0, 1, 2, 0, 2, 3}) it.vertices.push_back(v[k]);
  list.items.push_back(std::move(it));
}

// A busy frame: a backdrop, 240 picture quads over both halves (the upper half's turned
// half round, one in ten at an odd angle), 40 small fading particles and 20 captions.
DrawList busy_frame(bool triangles_only) {
  DrawList list;
  list.clear = {0.9f, 0.95f, 0.9f, 1};
  DrawItem back;
  back.kind = DrawItem::Kind::fill;
  back.color = {0.8f, 0.9f, 0.8f, 1};
  list.items.push_back(back);
  for (int i = 0; i < 240; ++i) {
    const bool upper = i % 2 == 1;
    Vec2 c{40.0f + float((i * 53) % 640), (upper ? 680.0f : 40.0f) + float((i * 37) % 560)};
    float angle = upper ? 180 : 0;
    if (i % 10 == 3) angle += 25;
    add_quad(list, "texture/bench_tile_" + std::to_string(i % kPictures), c, 30.0f + float(i % 5) * 12, angle,
             {1, 1, 1, 1}, triangles_only);
  }
  for (int i = 0; i < 40; ++i)
    add_quad(list, i % 2 ? "" : "texture/bench_tile_3", {300.0f + float(i * 3), 600.0f + float((i * 17) % 80)}, 8,
             float(i * 9), {1, 0.9f, 0.3f, 0.4f + float(i % 6) * 0.1f}, triangles_only);
  const char* texts[4] = {"Player 1: 12", "플레이어 2: 9", "Tap when it turns green!", "준비하세요"};
  for (int i = 0; i < 20; ++i) {
    DrawItem t;
    t.kind = DrawItem::Kind::text;
    t.text = texts[i % 4];
    const bool upper = i % 2 == 1;
    t.centre = {360, upper ? 1240.0f - float(i) * 20 : 40.0f + float(i) * 20};
    t.box = {600, 60};
    t.size_px = 32 + float(i % 3) * 6;
    t.angle_deg = upper ? 180 : 0;
    t.color = upper ? Color{0.9f, 0.2f, 0.2f, 1} : Color{0.2f, 0.3f, 0.9f, 1};
    list.items.push_back(std::move(t));
  }
  return list;
}

void BM_DrawSoftware(benchmark::State& state) {
  const DrawList list = busy_frame(state.range(0) != 0);
  sdl::OffscreenCanvas canvas;
  if (!canvas.ok()) {
    state.SkipWithError(canvas.error().c_str());
    return;
  }
  canvas.draw(list);  // pictures and captions rasterised once, as in a running game
  for (auto _ : state) canvas.draw(list);
  state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_DrawSoftware)->Arg(0)->ArgName("triangles_only")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSoftware)->Arg(1)->ArgName("triangles_only")->Unit(benchmark::kMillisecond);

// The engine benchmark's scene (300 objects, 20 animated, 40 particles) as a front end
// receives it.
DrawList engine_scene_frame() {
  Engine engine{EngineOptions{}};
  engine.load_scene_now("bench_busy");
  for (int i = 0; i < 60; ++i) engine.step_frame(FrameInput{});
  return engine.build_draw_list();
}

void BM_DrawAccelerated(benchmark::State& state) {
  bench::with_hidden_renderer(state, [&](SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    bench::time_drawing(state, renderer, state.range(0) ? engine_scene_frame() : busy_frame(false));
  });
}
BENCHMARK(BM_DrawAccelerated)->Arg(0)->ArgName("engine_scene")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAccelerated)->Arg(1)->ArgName("engine_scene")->Unit(benchmark::kMillisecond);

// Program start to its first drawn frame: the real program, started as a player starts
// it (fresh settings folder: a first start), closing itself after one logic frame. The
// time also holds the closing (settings saved, SDL shut down), so it is an upper bound.
void BM_StartToFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "dueltable";
  if (ec || !std::filesystem::exists(program)) {
    state.SkipWithError("dueltable is not built next to dt_bench");
    return;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("dt_bench_start_" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(data, ec);
    const std::string exe = program.string(), dir = data.string();
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("--frames"), const_cast<char*>("1"),
                    const_cast<char*>("--data-dir"), const_cast<char*>(dir.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    const bool spawned = posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, environ) == 0;
    if (spawned) waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("dueltable did not open its window and close cleanly");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dt
#endif
