// One seedable random generator for the whole engine.
//
// Integer draws include the lower bound and exclude the upper one; real draws include
// both bounds. The same seed gives the same game.
#pragma once

#include <cstdint>
#include <random>

namespace dt {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  // lo <= n < hi; returns lo when hi <= lo.
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint32_t span = uint32_t(int64_t(hi) - lo);
    return int(int64_t(lo) + int64_t(gen_() % span));
  }
  // lo <= x <= hi.
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  // 0 <= x <= 1.
  float value() { return float(double(gen_()) / double(0xFFFFFFFFu)); }

 private:
  std::mt19937 gen_;
};

}  // namespace dt
