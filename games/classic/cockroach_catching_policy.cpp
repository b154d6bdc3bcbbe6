// The computer in cockroach catching: follows a cockroach on its own half with its eyes
// and taps where it has crawled to.
#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"

namespace dt {
namespace {

class CockroachPolicy : public Policy {
  void think(Computer& c) override {
    if (c.busy()) return;
    // The cockroach nearest the player's edge of the field first.
    GameObject* best = nullptr;
    float best_d = 1e9f;
    for (Collider* col : c.scene().active_components<Collider>()) {
      GameObject& roach = col->object();
      if (!roach.name.starts_with("roach01")) continue;
      auto at = c.seen(roach);
      if (!at) continue;
      float d = c.player == 0 ? at->y : 1280 - at->y;
      if (d < best_d) best_d = d, best = &roach;
    }
    if (!best) return;
    Vec2 aim = c.slip(0.1f, 0.4f) ? Vec2{c.draw(-90.0f, 90.0f), c.draw(-90.0f, 90.0f)} : Vec2{};
    c.tap_on(*best, c.reaction(), aim);
  }
};

}  // namespace

DT_REGISTER(register_policy<CockroachPolicy>("5"));

}  // namespace dt
