// The computer in taekwondo kick: watches the targets sliding down the lanes of its own
// field, judges their speed and kicks a lane as a target reaches the strike band (an easy
// computer's timing is looser).
#include <algorithm>
#include <cstring>
#include <map>

#include "engine/scene.h"
#include "frame/computer.h"
#include "games/classic/taekwondo.h"

namespace dt {
namespace {

class TaekwondoPolicy : public Policy {
  std::map<uint64_t, float> last_x_;  // target -> its x a frame ago
  std::vector<ObjectRef> kicked_;

  static uint64_t key(const GameObject& o) {
    ObjectRef r(&o);
    uint64_t k = 0;
    static_assert(sizeof(r) <= sizeof(k));
    std::memcpy(&k, &r, sizeof(r));
    return k;
  }

  void think(Computer& c) override {
    const char field = c.player == 0 ? 'A' : 'B';
    const float centre = c_16::kFieldOffset * float(c.player) + (c_16::kZoneLow + c_16::kZoneHigh) / 2;
    std::map<uint64_t, float> now;
    for (auto& obj : c.scene().objects()) {
      GameObject& o = *obj;
      if (o.is_destroyed() || !o.active_in_hierarchy() || o.name.size() != 2 || o.name[0] != field) continue;
      float x = o.position().x;
      uint64_t k = key(o);
      now[k] = x;
      auto before = last_x_.find(k);
      if (before == last_x_.end()) continue;
      float speed = before->second - x;
      if (speed <= 0 || std::find(kicked_.begin(), kicked_.end(), ObjectRef(&o)) != kicked_.end()) continue;
      float frames = (x - centre) / speed;
      // Decide once the target is a reaction away; the finger lifts (the kick) on time.
      if (frames > 40 || frames < 4) continue;
      int lane = o.name[1] - '0';
      auto b = c.button("b_kick" + std::to_string(c.player) + std::to_string(lane));
      if (!b) continue;
      int error = c.hard() ? c.draw(-2, 3) : c.draw(-11, 12);
      int delay = std::max(0, int(frames) - 3 + error);
      if (c.hold(*b, 2, delay)) kicked_.push_back(&o);
    }
    last_x_ = std::move(now);
    std::erase_if(kicked_, [](const ObjectRef& r) { return !r.get(); });
  }
};

}  // namespace

DT_REGISTER(register_policy<TaekwondoPolicy>("16"));

}  // namespace dt
