// The computer in cup shuffle: sees where the ball lies before the cups come down, follows
// that cup with its eyes through the swaps and presses the pick button below it. The eye
// can slip to the other cup of a swap, the more often the faster the cups turn: a hard
// computer hardly ever, an easy one often once the swaps are fast, as a person does.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class CupShufflePolicy : public Policy {
  std::optional<float> ball_x_;  // where the ball showed on the screen
  ObjectRef cup_;                // the cup the eyes follow
  std::array<Vec2, 3> last_{};   // where each cup showed a frame ago
  ObjectRef partner_;            // the other cup of the swap the followed one is in
  float fastest_ = 0;            // its quickest step in that swap, in pixels a frame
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
    std::array<Vec2, 3> at{};
    for (size_t i = 0; i < 3; ++i)
      if (auto p = c.screen_of(*cups[i])) at[i] = *p;
    if (!cup_.get() && ball_x_) {
      // The cup that came down over the ball.
      float best = 1e9f;
      for (size_t i = 0; i < 3; ++i)
        if (std::abs(at[i].x - *ball_x_) < best) best = std::abs(at[i].x - *ball_x_), cup_ = cups[i];
      last_ = at;
    }
    follow(c, cups, at);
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

  // The eyes through one frame of the swaps: when a swap of the followed cup ends, they
  // may have slipped to its partner, with a chance that grows with the swap's speed.
  void follow(Computer& c, const std::array<GameObject*, 3>& cups, const std::array<Vec2, 3>& at) {
    constexpr float kStill = 0.5f;
    constexpr float kFast = 45;  // pixels a frame of a fast swap of neighbours
    int followed = -1;
    for (int i = 0; i < 3; ++i)
      if (cups[size_t(i)] == cup_.get()) followed = i;
    if (followed < 0) return;
    std::array<float, 3> step{};
    for (size_t i = 0; i < 3; ++i) step[i] = std::hypot(at[i].x - last_[i].x, at[i].y - last_[i].y);
    last_ = at;
    if (step[size_t(followed)] > kStill) {
      if (!partner_.get())
        for (int i = 0; i < 3; ++i)
          if (i != followed && step[size_t(i)] > kStill) partner_ = cups[size_t(i)];
      fastest_ = std::max(fastest_, step[size_t(followed)]);
      return;
    }
    if (!partner_.get()) return;
    float speed = std::min(1.0f, fastest_ / kFast);
    if (c.slip(0.0005f * speed * speed, 0.16f * speed * speed)) cup_ = partner_;
    partner_ = {};
    fastest_ = 0;
  }
};

}  // namespace

DT_REGISTER(register_policy<CupShufflePolicy>("6"));

}  // namespace dt
