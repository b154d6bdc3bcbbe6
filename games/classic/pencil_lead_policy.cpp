// The computer in pencil lead: presses its push button as fast as a person can.
#include "frame/computer.h"

namespace dt {
namespace {

class PencilLeadPolicy : public Policy {
  void think(Computer& c) override {
    if (c.busy()) return;
    if (auto b = c.button(c.mine_name("b_hit"))) c.tap(*b, c.pace());
  }
};

}  // namespace

DT_REGISTER(register_policy<PencilLeadPolicy>("0"));

}  // namespace dt
