// The computer in ghost photo: watches the ghost cross the night and takes its one photo
// as the ghost comes nearest the middle of the scene, judging its pace as it comes (an
// easy computer's shot is looser).
#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class GhostPhotoPolicy : public Policy {
  float last_d_ = -1;
  bool shot_ = false;

  void think(Computer& c) override {
    GameObject* ghost = c.scene().find("g_ghost");
    if (shot_ || !ghost) return;
    if (!ghost->active_in_hierarchy()) {
      last_d_ = -1;
      return;
    }
    Vec3 p = ghost->position();
    float d = std::abs(p.x) + std::abs(p.z);
    float closing = last_d_ < 0 ? 0 : last_d_ - d;
    last_d_ = d;
    if (closing <= 0 || c.busy()) return;
    auto shutter = c.button("b_shutter" + std::to_string(c.player));
    if (!shutter) return;
    // The photo is taken as the finger lifts, two frames after it lands.
    float frames = d / closing;
    if (frames > 40) return;
    int error = c.hard() ? c.draw(-1, 2) : c.draw(-12, 13);
    if (c.hold(*shutter, 2, std::max(0, int(frames) - 3 + error))) shot_ = true;
  }
};

}  // namespace

DT_REGISTER(register_policy<GhostPhotoPolicy>("7"));

}  // namespace dt
