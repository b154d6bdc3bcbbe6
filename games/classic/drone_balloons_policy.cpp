// The computer in drone balloons: flies its drone to the height of the next good balloon
// drifting towards it and out of the way of a spiky one, holding its button to climb and
// letting go to sink. An easy computer flies as a beginner does: it looks up less often,
// misjudges heights, notices a spiky balloon late, and presses and lets go a little late,
// so it climbs past the height it wanted and sinks below it.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class DroneBalloonsPolicy : public Policy {
  int64_t next_look_ = 0;
  float target_ = 200;
  float error_ = 0;

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    GameObject* field = c.scene().find("g_" + n);
    GameObject* dron = c.scene().find("g_" + n + "/dron");
    auto button = c.button("b_act" + n);
    if (!field || !dron || !button) return;
    Vec3 origin = field->position();
    Vec3 d = dron->position() - origin;
    if (c.now() >= next_look_) {
      next_look_ = c.now() + (c.hard() ? c.draw(2, 5) : c.draw(8, 16));
      // The balloons of a kind still coming towards the drone, nearest first.
      auto coming = [&](const char* tag, float behind) {
        std::vector<std::pair<float, GameObject*>> out;  // how far off, the balloon
        for (GameObject* pong : c.scene().find_all_with_tag(tag)) {
          Vec3 p = pong->position() - origin;
          if (std::abs(p.x) > 900 || p.x < d.x - behind) continue;
          out.push_back({p.x - d.x, pong});
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
      };
      auto goods = coming("my_0", 40);
      auto spikes = coming("my_1", 60);
      // A hard computer lets a balloon go that it cannot reach before it arrives (the drone
      // climbs 10 a frame and sinks 5, the balloons drift 5) and flies for the next one; an
      // easy one goes for the nearest it has noticed, whether it can make it or not.
      GameObject* next = goods.empty() || (!c.hard() && goods.front().first > 300) ? nullptr : goods.front().second;
      if (c.hard())
        for (auto& [gap, pong] : goods) {
          float dy = pong->position().y - origin.y - d.y;
          if ((dy > 0 ? (dy - 40) / 10 : (-dy - 40) / 5) <= gap / 5) {
            next = pong;
            break;
          }
        }
      float spike_gap = spikes.empty() ? 1e9f : spikes.front().first;
      GameObject* spike = spikes.empty() ? nullptr : spikes.front().second;
      float aim = next ? next->position().y - origin.y : 220.0f;
      if (spike && spike_gap < (c.hard() ? 260 : 150)) {
        float sy = spike->position().y - origin.y;
        if (std::abs(aim - sy) < 130) aim = sy > 220 ? sy - 170 : sy + 170;
      }
      // A misjudged height lasts a while, then the eye corrects it.
      error_ = c.slip(0.02f, 0.35f) ? c.draw(-110.0f, 110.0f) : error_ * (c.hard() ? 0.5f : 0.9f);
      target_ = std::clamp(aim + error_, 60.0f, 520.0f);
    }
    bool climbing = c.holding();
    auto late = [&c] { return c.hard() ? 0 : c.draw(3, 12); };
    if (!climbing && d.y < target_ - 15 && !c.busy()) c.put_down(*button, late());
    if (climbing && d.y > target_ + 5) c.lift(late());
  }
};

}  // namespace

DT_REGISTER(register_policy<DroneBalloonsPolicy>("19"));

}  // namespace dt
