// The computer in drone balloons: flies its drone to the height of the next good balloon
// drifting towards it and out of the way of a spiky one, holding its button to climb and
// letting go to sink. An easy computer looks up less often and misjudges heights.
#include <algorithm>
#include <cmath>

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
      // The nearest balloon of a kind still coming towards the drone, and how far off.
      auto coming = [&](const char* tag, float behind, float& gap) {
        GameObject* out = nullptr;
        gap = 1e9f;
        for (GameObject* pong : c.scene().find_all_with_tag(tag)) {
          Vec3 p = pong->position() - origin;
          if (std::abs(p.x) > 900 || p.x < d.x - behind) continue;
          if (p.x - d.x < gap) gap = p.x - d.x, out = pong;
        }
        return out;
      };
      float gap = 0, spike_gap = 0;
      GameObject* next = coming("my_0", 40, gap);
      GameObject* spike = coming("my_1", 60, spike_gap);
      float aim = next ? next->position().y - origin.y : 220.0f;
      if (spike && spike_gap < 260) {
        float sy = spike->position().y - origin.y;
        if (std::abs(aim - sy) < 130) aim = sy > 220 ? sy - 170 : sy + 170;
      }
      // A misjudged height lasts a while, then the eye corrects it.
      error_ = c.slip(0.02f, 0.2f) ? c.draw(-90.0f, 90.0f) : error_ * (c.hard() ? 0.5f : 0.9f);
      target_ = std::clamp(aim + error_, 60.0f, 520.0f);
    }
    bool climbing = c.holding();
    if (!climbing && d.y < target_ - 15 && !c.busy()) c.put_down(*button, 0);
    if (climbing && d.y > target_ + 5) c.lift();
  }
};

}  // namespace

DT_REGISTER(register_policy<DroneBalloonsPolicy>("19"));

}  // namespace dt
