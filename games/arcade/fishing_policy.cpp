// The computer in fishing: watches the three rods; a rod whose tip bobs up and down has a
// bite, and the computer presses that rod's colour. A rod standing still or being pulled
// up in one sweep is left alone.
#include <array>
#include <deque>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class FishingPolicy : public Policy {
  std::array<std::deque<float>, 3> heights_;  // the hook's recent heights per rod

  // The hook's height changed direction at least twice lately: the rod bobs.
  static bool bobbing(const std::deque<float>& h) {
    int turns = 0, last = 0;
    for (size_t i = 1; i < h.size(); ++i) {
      float d = h[i] - h[i - 1];
      int sign = d > 0.01f ? 1 : d < -0.01f ? -1 : 0;
      if (sign != 0 && last != 0 && sign != last) ++turns;
      if (sign != 0) last = sign;
    }
    return turns >= 2;
  }

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    for (int r = 0; r < 3; ++r) {
      GameObject* hook = c.scene().find("rod" + std::to_string(r) + "/Bone001/Bone002/Bone003/fishpoint");
      if (!hook) return;
      auto& h = heights_[size_t(r)];
      h.push_back(hook->position().y);
      if (h.size() > 40) h.pop_front();
    }
    if (c.busy()) return;
    for (int r = 0; r < 3; ++r) {
      if (!bobbing(heights_[size_t(r)])) continue;
      int pick = c.slip(0.02f, 0.15f) ? (r + c.draw(1, 3)) % 3 : r;
      c.press("b_rod" + n + std::to_string(pick), c.reaction());
      c.wait(c.draw(20, 40));  // watch the rod come up before looking again
      heights_[size_t(r)].clear();
      return;
    }
  }
};

}  // namespace

DT_REGISTER(register_policy<FishingPolicy>("26"));

}  // namespace dt
