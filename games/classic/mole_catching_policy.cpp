// The computer in mole catching: taps a mole that has risen in a hole on its own half.
#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"

namespace dt {
namespace {

class MoleCatchingPolicy : public Policy {
  ObjectRef last_;

  void think(Computer& c) override {
    if (c.busy()) return;
    for (GameObject* mole : c.scene().find_all_with_tag("my_0")) {
      GameObject* body = mole->find_child("body");
      MeshRenderer* r = body ? body->get<MeshRenderer>() : nullptr;
      if (!r || !r->visible || ObjectRef(mole) == last_ || !c.seen(*mole)) continue;
      last_ = mole;
      if (c.slip()) return;  // looked the wrong way
      c.tap_on(*mole, c.reaction(), {c.draw(-20.0f, 20.0f), c.draw(-15.0f, 15.0f)});
      return;
    }
  }
};

}  // namespace

DT_REGISTER(register_policy<MoleCatchingPolicy>("1"));

}  // namespace dt
