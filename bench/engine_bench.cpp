// One frame step of a busy scene: 300 objects, 20 of them animated, 40 particles live.
#include <benchmark/benchmark.h>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt {
namespace {

class Spinner : public Behaviour<Spinner> {
 public:
  void update() override { object().rotate_self({0, 1, 0}); }
};

void build_busy_scene(Scene& s) {
  GameObject& cam = s.create("Main Camera");
  cam.add<Camera>();
  cam.set_position({0, 0, -20});
  GameObject& canvas = add_canvas(s, {.name = "ui"});
  for (int i = 0; i < 30; ++i)
    add_text(s, {.name = "t" + std::to_string(i), .parent = &canvas, .pos = {360, 40.0f * i}, .text = "caption"});
  for (int i = 0; i < 250; ++i) {
    GameObject& o = s.create("o" + std::to_string(i));
    // Rows of 20: i = 0 lands at (-10, -6) and i = 249 at (-1, 6), the last row being half full.
    o.set_position({float(i % 20) - 10, float(i / 20) - 6, 5});
    o.add<MeshRenderer>().material().picture = "texture/white";
    if (i % 10 == 0) o.add<Spinner>();
  }
  for (int i = 0; i < 20; ++i) {
    GameObject& o = s.create("anim" + std::to_string(i));
    auto& a = o.add<Animation>();
    AnimationClip clip;
    clip.name = "bob";
    clip.loop = true;
    // The curve ends on the value it starts from, 0, so the loop has no jump.
    clip.curve(AnimProperty::pos_y, {{0, 0}, {0.5f, 1}, {1, 0}});
    a.clips.push_back(clip);
    a.default_clip = "bob";
  }
  GameObject& fx = s.create("fx");
  auto& ps = fx.add<ParticleSystem>();
  ps.looping = true;
  ps.burst = 40;
  // With the life fixed at 1, a rate of 40 replaces what the burst of 40 loses, so the number
  // alive stays near 40.
  ps.rate = 40;
  ps.life_min = ps.life_max = 1;
}

// draw_bench loads the scene by this name too, so a rename has to reach both files.
DT_REGISTER(resources::register_scene("bench_busy", build_busy_scene));

void BM_FrameStep(benchmark::State& state) {
  Engine engine{EngineOptions{}};
  engine.load_scene_now("bench_busy");
  // These steps stay untimed, so the measured ones start from a scene already in motion.
  for (int i = 0; i < 60; ++i) engine.step_frame(FrameInput{});
  for (auto _ : state) engine.step_frame(FrameInput{});
  state.counters["objects"] = double(engine.scene()->objects().size());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
  Engine engine{EngineOptions{}};
  engine.load_scene_now("bench_busy");
  for (int i = 0; i < 60; ++i) engine.step_frame(FrameInput{});
  // No step runs between iterations, so each one builds the list from the same scene state;
  // DoNotOptimize keeps the compiler from dropping the result as unused.
  for (auto _ : state) benchmark::DoNotOptimize(engine.build_draw_list().items.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dt

