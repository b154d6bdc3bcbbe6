// The computer in hamburger stacking: reads the sample burger in its kitchen from the
// bottom up and rebuilds it on its plate, one ingredient button after another, each once
// the last one has landed.
#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"

namespace dt {
namespace {

struct Piece {
  int kind;
  float y;
  GameObject* object;
};

class HamburgerPolicy : public Policy {
  float last_y_ = 0;

  // The ingredients stacked over a place, bottom first.
  static std::vector<Piece> stack(Computer& c, const GameObject& place) {
    std::vector<Piece> out;
    Vec3 at = place.position();
    for (MeshRenderer* r : c.scene().active_components<MeshRenderer>()) {
      const std::string& pic = r->material().picture;
      if (!pic.starts_with("texture/22_patty")) continue;
      GameObject* root = r->object().parent();
      if (!root || root->parent()) continue;
      Vec3 p = root->position();
      if (std::abs(p.x - at.x) > 60 || p.y < at.y - 60) continue;
      out.push_back({pic.back() - '0', p.y, root});
    }
    std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
    return out;
  }

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    GameObject* sample_at = c.scene().find("t_point_sample" + n);
    GameObject* solve_at = c.scene().find("t_point_solve" + n);
    if (!sample_at || !solve_at) return;
    std::vector<Piece> sample = stack(c, *sample_at), solve = stack(c, *solve_at);
    if (sample.empty() || sample.back().kind != 6) return;  // the sample is still being stacked
    if (solve.size() >= sample.size()) return;
    for (size_t i = 0; i < solve.size(); ++i)
      if (solve[i].kind != sample[i].kind) return;  // this burger is lost
    // The last ingredient has to land first.
    float y = solve.empty() ? 0 : solve.back().object->position().y;
    bool still = solve.empty() || y == last_y_;
    last_y_ = y;
    if (!still || c.busy()) return;
    int kind = sample[solve.size()].kind;
    if (c.slip(0.01f, 0.08f)) kind = (kind + c.draw(1, 7)) % 7;
    int delay = solve.empty() ? c.reaction() + (c.hard() ? c.draw(10, 25) : c.draw(30, 60)) : c.pace() + c.draw(2, 6);
    c.press("b_patty" + n + std::to_string(kind), delay);
    c.wait(c.hard() ? 6 : 12);
  }
};

}  // namespace

DT_REGISTER(register_policy<HamburgerPolicy>("22"));

}  // namespace dt
