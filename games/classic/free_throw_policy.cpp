// The computer in free throw: waits for its sweeping shooter to come level with the ring,
// holds the shoot button while the power bar climbs and lets go at the power it has found
// to score; a throw that does not score moves that power on. A person learns the same way.
#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class FreeThrowPolicy : public Policy {
  enum class Step { aim, hold, watch } step_ = Step::aim;
  float power_ = 0.55f;   // the release point being tried
  float target_ = 0.55f;  // this throw's release point (with the hand's error)
  bool found_ = false;
  int score_ = 0;
  int64_t thrown_ = 0, held_ = 0;
  float last_dx_ = 0;

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    GameObject* shooter = c.scene().find("g_" + n + "/shooter_0");
    GameObject* court = c.scene().find("g_" + n);
    GameObject* bar = c.scene().find("i_power" + n);
    auto shoot = c.button("b_shoot" + n);
    if (!shooter || !court || !bar || !shoot) return;
    float dx = shooter->position().x - court->position().x;
    float speed = dx - last_dx_;
    last_dx_ = dx;
    switch (step_) {
      case Step::aim: {
        if (c.busy() || speed == 0) return;
        // Put the finger down as the shooter will pass the ring's line.
        float frames = -dx / speed;
        if (frames < 0 || frames > 30) return;
        int error = c.hard() ? c.draw(-1, 2) : c.draw(-6, 7);
        if (!c.put_down(*shoot, std::max(0, int(frames) - 1 + error))) return;
        target_ = std::clamp(power_ + (c.hard() ? c.draw(-0.01f, 0.01f) : c.draw(-0.08f, 0.08f)), 0.05f, 0.98f);
        step_ = Step::hold;
        held_ = c.now();
        return;
      }
      case Step::hold:
        if (!c.holding()) return;
        if (bar->local_scale().y <= 0 && c.now() - held_ > 80) {
          c.lift();  // the bar never rose (the game had not begun): try again
          step_ = Step::aim;
          return;
        }
        if (bar->local_scale().y >= target_) {
          c.lift();
          score_ = int(read_number(c.caption("t_score" + n)).value_or(0));
          thrown_ = c.now();
          step_ = Step::watch;
        }
        return;
      case Step::watch:
        if (int(read_number(c.caption("t_score" + n)).value_or(0)) > score_) {
          found_ = true;
          step_ = Step::aim;
        } else if (c.now() - thrown_ > 100) {
          // A miss: try the next power, or drift around the one that worked.
          power_ = found_ ? std::clamp(power_ + c.draw(-0.03f, 0.03f), 0.1f, 0.95f)
                          : (power_ >= 0.95f ? 0.3f : power_ + 0.05f);
          step_ = Step::aim;
        }
        return;
    }
  }
};

}  // namespace

DT_REGISTER(register_policy<FreeThrowPolicy>("18"));

}  // namespace dt
