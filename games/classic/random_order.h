// The random order several classic games deal with: a permutation of 0 to n-1 built by
// drawing integers from 0 to n-1 until one not yet present comes up for each position.
// (Slower than a shuffle, but the games' draws, and so their deals for a seed, follow it.)
#pragma once

#include <algorithm>
#include <vector>

#include "engine/random.h"

namespace dt {

// Empty for n <= 0.
inline std::vector<int> random_no_overlap(Random& rnd, int n) {
  if (n <= 0) return {};
  std::vector<int> a(size_t(n), -1);
  for (int i = 0; i < n; ++i) {
    int v;
    do v = rnd.range(0, n);
    while (std::find(a.begin(), a.end(), v) != a.end());
    a[size_t(i)] = v;
  }
  return a;
}

}  // namespace dt
