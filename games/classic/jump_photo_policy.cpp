// The computer in jump photo: watches the five figures long enough to learn each one's
// beat from its landings, then picks the coming moment when they will be highest together
// and takes its one photo then (an easy computer watches less and times it loosely).
#include <algorithm>
#include <array>
#include <vector>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

constexpr int kFigures = 5;

class JumpPhotoPolicy : public Policy {
  std::array<std::vector<float>, kFigures> heights_;  // each figure's height, frame by frame
  std::array<int, kFigures> period_{};                // frames between its landings
  std::array<int, kFigures> last_low_{};
  int64_t first_ = -1;
  bool shot_ = false;

  void think(Computer& c) override {
    if (shot_) return;
    std::array<GameObject*, kFigures> figs{};
    for (int i = 0; i < kFigures; ++i)
      if (!(figs[size_t(i)] = c.scene().find("g_jump" + std::to_string(i)))) return;
    if (first_ < 0) first_ = c.now();
    int t = int(c.now() - first_);
    for (int i = 0; i < kFigures; ++i) {
      auto& h = heights_[size_t(i)];
      h.push_back(figs[size_t(i)]->position().z);  // the figures jump along z, up on the screen
      // A landing: the lowest point between a fall and a rise.
      size_t n = h.size();
      if (n >= 3 && h[n - 2] < h[n - 3] && h[n - 2] <= h[n - 1]) {
        if (last_low_[size_t(i)] > 0) period_[size_t(i)] = t - 1 - last_low_[size_t(i)];
        last_low_[size_t(i)] = t - 1;
      }
    }
    int watch = c.hard() ? 150 : 90;
    auto shutter = c.button("b_act" + std::to_string(c.player));
    if (t < watch || c.busy() || !shutter) return;
    for (int p : period_)
      if (p <= 0 || p > t) return;  // some beat is not learnt yet
    // The best moment in the coming second, from each figure's last beat.
    int lead = c.reaction() + 2, best_k = -1;
    float best = -1e9f;
    for (int k = lead; k < lead + 60; ++k) {
      float sum = 0;
      for (int i = 0; i < kFigures; ++i) {
        // Where the figure will be: where it was a whole number of its beats ago.
        int seen = t + k;
        while (seen > t) seen -= period_[size_t(i)];
        sum += heights_[size_t(i)][size_t(seen)];
      }
      if (sum > best) best = sum, best_k = k;
    }
    int error = c.hard() ? c.draw(-1, 2) : c.draw(-8, 9);
    if (c.hold(*shutter, 2, std::max(0, best_k - 3 + error))) shot_ = true;
  }
};

}  // namespace

DT_REGISTER(register_policy<JumpPhotoPolicy>("13"));

}  // namespace dt
