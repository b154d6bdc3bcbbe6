// The computer in spot the difference: looks the picture pair over and taps a difference
// it has spotted that is not marked found yet, taking a person's searching time for each
// (longer when easy, and an easy computer now and then taps a spot that is no difference).
#include <cmath>

#include "engine/scene.h"
#include "engine/ui.h"
#include "frame/computer.h"

namespace dt {
namespace {

class SpotDifferencePolicy : public Policy {
  ObjectRef picture_;  // the pair being searched
  int64_t search_until_ = -1;

  // An "O" shows over the difference at `at` on this picture.
  static bool marked(Computer& c, GameObject& picture, Vec2 at) {
    for (GameObject* ch : picture.children()) {
      Text* t = ch->get<Text>();
      if (!t || t->text != "O" || t->color.a < 0.1f || !is_shown(*t)) continue;
      auto q = widget_quad(*t);
      if (q && std::abs(q->centre.x - at.x) < 20 && std::abs(q->centre.y - at.y) < 20) return true;
    }
    (void)c;
    return false;
  }

  void think(Computer& c) override {
    if (c.busy()) return;
    std::string n = std::to_string(c.player);
    for (int i = 0; i < 3; ++i) {
      std::string name = "b_diff" + n + std::to_string(i);
      auto at = c.button(name);
      if (!at) continue;
      GameObject* picture = c.scene().find(name)->parent();
      if (!picture || marked(c, *picture, *at)) continue;
      if (ObjectRef(picture) != picture_ || search_until_ < 0) {
        picture_ = picture;
        search_until_ = c.now() + (c.hard() ? c.draw(50, 110) : c.draw(150, 300));
      }
      if (c.now() < search_until_) return;
      search_until_ = -1;
      if (c.slip(0.02f, 0.2f)) {
        // A spot that only looked different: somewhere else on the board.
        if (auto board = c.widget("b_wrong" + n)) c.tap(*board + Vec2{c.draw(-300.0f, 300.0f), c.draw(-140.0f, 140.0f)});
        return;
      }
      c.tap(*at);
      return;
    }
  }
};

}  // namespace

DT_REGISTER(register_policy<SpotDifferencePolicy>("17"));

}  // namespace dt
