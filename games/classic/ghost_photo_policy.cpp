// The computer in ghost photo: watches the ghost cross the night, judges its course and
// pace, and takes its one photo for the moment the ghost will come nearest the middle of
// the scene (an easy computer judges it loosely).
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class GhostPhotoPolicy : public Policy {
  std::optional<Vec3> last_;
  bool shot_ = false;

  void think(Computer& c) override {
    GameObject* ghost = c.scene().find("g_ghost");
    if (shot_ || !ghost) return;
    if (!ghost->active_in_hierarchy()) {
      last_.reset();
      return;
    }
    Vec3 p = ghost->position();
    std::optional<Vec3> before = last_;
    last_ = p;
    if (!before || c.busy()) return;
    Vec3 v = p - *before;
    if (v.x == 0 && v.z == 0) return;
    auto shutter = c.button("b_shutter" + std::to_string(c.player));
    if (!shutter) return;
    // Where on its course the ghost comes nearest the middle, a frame at a time.
    auto middle = [&](float t) { return std::abs(p.x + v.x * t) + std::abs(p.z + v.z * t); };
    int best = 0;
    for (int t = 1; t < 600; ++t)
      if (middle(float(t)) < middle(float(best))) best = t;
    // The photo is taken as the finger lifts, two frames after it lands.
    if (best > 40 || best < 4) return;
    int error = c.hard() ? c.draw(-1, 2) : c.draw(-12, 13);
    if (c.hold(*shutter, 2, std::max(0, best - 3 + error))) shot_ = true;
  }
};

}  // namespace

DT_REGISTER(register_policy<GhostPhotoPolicy>("7"));

}  // namespace dt
