// Scene timings shared by the benchmarks and the comparison table.
#pragma once

#include <cstdint>
#include <string>

namespace dt::bench {

struct FrameTimes {
  double median_us = 0, p99_us = 0;
  int frames = 0, reloads = 0;
};

// One scene's logic (Engine::step_frame) per frame under random taps.
FrameTimes scene_logic(const std::string& scene, int frames, uint32_t seed);

// BM_SceneLogic/NAME and BM_SceneDraw/NAME for every registered scene; call before
// running the benchmarks.
void register_scene_benchmarks();

}  // namespace dt::bench
