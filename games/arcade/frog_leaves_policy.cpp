// The computer in frog on lotus leaves: once its frog has landed, looks at the colour of
// the leaf ahead and presses that colour.
#include <cmath>

#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"

namespace dt {
namespace {

class FrogLeavesPolicy : public Policy {
  float last_z_ = -1e9f;

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    GameObject* frog = c.scene().find("g_frog" + n);
    if (!frog) return;
    float z = frog->position().z;
    bool landed = z == last_z_;
    last_z_ = z;
    if (!landed || c.busy()) return;
    // The leaf ahead: the nearest one further along than the frog.
    GameObject* ahead = nullptr;
    float best = 1e9f;
    for (MeshRenderer* r : c.scene().active_components<MeshRenderer>()) {
      GameObject& leaf = r->object();
      if (!leaf.name.starts_with("step_") || leaf.name == "step_end") continue;
      float dz = leaf.position().z - z;
      if (dz > 60 && dz < best) best = dz, ahead = &leaf;
    }
    if (!ahead) return;
    std::vector<std::string> names;
    for (int k = 0; k < 3; ++k) names.push_back("b_color" + n + std::to_string(k));
    c.press_colour(names, ahead->get<MeshRenderer>()->material().color, 0.02f, 0.15f,
                   c.hard() ? c.draw(4, 9) : c.draw(14, 30));
  }
};

}  // namespace

DT_REGISTER(register_policy<FrogLeavesPolicy>("25"));

}  // namespace dt
