// The computer in last picture: watches the picture through its turns and, once the three
// answers show, presses the one that lies as the picture ended up.
#include <cmath>

#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"

namespace dt {
namespace {

class LastPicturePolicy : public Policy {
  ObjectRef answered_;  // the shown picture last answered

  void think(Computer& c) override {
    if (c.busy()) return;
    // The picture as it ended up: the one standing on its own on the table.
    GameObject* shown = nullptr;
    for (MeshRenderer* r : c.scene().active_components<MeshRenderer>()) {
      GameObject& o = r->object();
      if (!o.parent() && r->visible && r->material().picture.starts_with("texture/21/")) shown = &o;
    }
    if (!shown || ObjectRef(shown) == answered_) return;
    Quat q = shown->rotation();
    int pick = -1;
    float best = -1;
    std::string n = std::to_string(c.player);
    for (int i = 0; i < 3; ++i) {
      std::string name = "b_answer" + n + std::to_string(i);
      if (!c.button(name)) return;  // the answers are not open yet
      Quat b = c.scene().find(name)->local_rotation();
      float same = std::abs(q.x * b.x + q.y * b.y + q.z * b.z + q.w * b.w);
      if (same > best) best = same, pick = i;
    }
    answered_ = shown;
    if (c.slip(0.04f, 0.35f)) pick = (pick + c.draw(1, 3)) % 3;
    c.press("b_answer" + n + std::to_string(pick), c.reaction() + (c.hard() ? c.draw(15, 35) : c.draw(40, 90)));
  }
};

}  // namespace

DT_REGISTER(register_policy<LastPicturePolicy>("21"));

}  // namespace dt
