// The benchmark program: the fixed benchmarks plus one per registered scene.
#include <benchmark/benchmark.h>

#include "bench/scene_bench.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  dt::bench::register_scene_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
