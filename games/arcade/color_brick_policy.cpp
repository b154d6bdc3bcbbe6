// The computer in colour brick breaking: looks at the colour of the front brick of its
// own column and presses the button of that colour.
#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"

namespace dt {
namespace {

class ColorBrickPolicy : public Policy {
  void think(Computer& c) override {
    if (c.busy()) return;
    std::string n = std::to_string(c.player);
    GameObject* front = c.scene().find("g_" + n + "/bricks/0");
    MeshRenderer* r = front ? front->get<MeshRenderer>() : nullptr;
    if (!r) return;
    std::vector<std::string> names;
    for (int k = 0; k < 4; ++k) names.push_back("b_color" + n + std::to_string(k));
    c.press_colour(names, r->material().color, 0.03f, 0.15f, c.hard() ? c.draw(5, 10) : c.draw(14, 30));
  }
};

}  // namespace

DT_REGISTER(register_policy<ColorBrickPolicy>("20"));

}  // namespace dt
