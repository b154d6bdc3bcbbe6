// The computer in cup shuffle: sees where the ball lies before the cups come down, follows
// that cup with its eyes through the swaps and presses the pick button below it. An easy
// computer loses the cup more often.
#include <cmath>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class CupShufflePolicy : public Policy {
  std::optional<float> ball_x_;  // where the ball showed on the screen
  ObjectRef cup_;                // the cup the eyes follow
  bool picked_ = false;

  void think(Computer& c) override {
    Scene& s = c.scene();
    GameObject* ball = s.find("g_ball");
    std::array<GameObject*, 3> cups{s.find("g_cup0"), s.find("g_cup1"), s.find("g_cup2")};
    bool cups_shown = cups[0] && cups[0]->active_in_hierarchy();
    if (!cups_shown) {
      if (ball)
        if (auto at = c.screen_of(*ball)) ball_x_ = at->x;
      cup_ = {};
      return;
    }
    if (!cup_.get() && ball_x_) {
      // The cup that came down over the ball.
      float best = 1e9f;
      for (GameObject* cup : cups)
        if (auto at = c.screen_of(*cup); at && std::abs(at->x - *ball_x_) < best) best = std::abs(at->x - *ball_x_), cup_ = cup;
      if (c.slip(0.03f, 0.3f)) cup_ = cups[size_t(c.draw(0, 3))];  // lost it in the swaps
    }
    if (picked_ || c.busy()) return;
    GameObject* cup = cup_.get();
    auto cup_at = cup ? c.screen_of(*cup) : std::nullopt;
    if (!cup_at) return;
    // The pick buttons show once the cups stand still; take the one below the cup.
    std::optional<Vec2> best;
    for (int i = 0; i < 3; ++i)
      if (auto b = c.button("b_" + std::to_string(c.player) + std::to_string(i)))
        if (!best || std::abs(b->x - cup_at->x) < std::abs(best->x - cup_at->x)) best = b;
    if (best && c.tap(*best)) picked_ = true;
  }
};

}  // namespace

DT_REGISTER(register_policy<CupShufflePolicy>("6"));

}  // namespace dt
