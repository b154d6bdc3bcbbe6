// The computer in light bulbs: presses the bulb that lights on its own board.
#include "frame/computer.h"

namespace dt {
namespace {

class LightBulbsPolicy : public Policy {
  int last_ = -1;  // the bulb last pressed, until it has gone dark

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    for (int i = 0; i < 28; ++i) {
      std::string name = "b" + n + std::to_string(i);
      auto col = c.colour(name);
      bool lit = col && col->a > 0.6f && c.button(name);
      if (i == last_ && !lit) last_ = -1;
      if (!lit || i == last_ || c.busy()) continue;
      last_ = i;
      if (c.slip(0.02f, 0.2f)) return;  // did not notice it in time
      c.press(name, c.reaction());
      return;
    }
  }
};

}  // namespace

DT_REGISTER(register_policy<LightBulbsPolicy>("11"));

}  // namespace dt
