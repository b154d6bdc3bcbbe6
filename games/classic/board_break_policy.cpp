// The computer in board break: watches its fighter hop, learns the beat from two landings
// and strikes once, timed to land while the fighter stands on the floor. A hard computer
// is off by a frame at most; an easy one strikes up to a quarter of a second early or
// late, as a person does who strikes by feel, and so misses the rest on the floor more
// often than not.
#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class BoardBreakPolicy : public Policy {
  float last_z_ = 1;
  int64_t landed_ = -1, period_ = 0;
  bool struck_ = false;

  void think(Computer& c) override {
    if (struck_) return;
    GameObject* man = c.scene().find("g_man_jump" + std::to_string(c.player));
    if (!man) return;
    float z = man->position().z;
    if (z <= 0 && last_z_ > 0) {
      if (landed_ >= 0) period_ = c.now() - landed_;
      landed_ = c.now();
    }
    last_z_ = z;
    if (period_ <= 0 || c.busy() || !c.button("b_act" + std::to_string(c.player))) return;
    // The next landing, a little after the finger has had its reaction time.
    int64_t target = landed_ + period_ + 3 + (c.hard() ? c.draw(-1, 2) : c.draw(-15, 16));
    while (target - c.now() - 1 < c.reaction()) target += period_;
    if (c.press("b_act" + std::to_string(c.player), int(target - c.now() - 1))) struck_ = true;
  }
};

}  // namespace

DT_REGISTER(register_policy<BoardBreakPolicy>("10"));

}  // namespace dt
