// The computer in pull-up: presses up, then down, then up again, as fast as a person can.
#include "frame/computer.h"

namespace dt {
namespace {

class PullUpPolicy : public Policy {
  bool up_next_ = true;

  void think(Computer& c) override {
    if (c.busy()) return;
    std::string name = (up_next_ ? "b_up" : "b_down") + std::to_string(c.player);
    if (c.press(name, c.pace() + (c.hard() ? 1 : 3))) up_next_ = !up_next_;
  }
};

}  // namespace

DT_REGISTER(register_policy<PullUpPolicy>("12"));

}  // namespace dt
