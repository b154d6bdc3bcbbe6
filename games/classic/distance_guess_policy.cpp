// The computer in distance guess: reads the goal and the counter while it shows, then
// follows the car round the track with its eyes once the hand covers the counter, adding
// up how far it has gone, and stops as it judges the goal reached (an easy computer
// judges the distance loosely). When the car has been too slow to reach the goal, it
// stops as the time bar runs out, as near as the car got.
#include <cmath>
#include <optional>

#include "engine/scene.h"
#include "frame/computer.h"

namespace dt {
namespace {

class DistanceGuessPolicy : public Policy {
  float counted_ = -1;   // how far the car has gone, as the computer reckons it
  float last_angle_ = 0;
  float error_ = 0;
  bool stopped_ = false;

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    GameObject* pivot = c.scene().find("g_point");
    auto goal = read_number(c.caption("t_dis_rule" + n));
    if (!pivot || !goal || stopped_) return;
    float angle = pivot->euler().y;
    auto shown = read_number(c.caption("t_dis" + n));
    if (shown && *shown < 290) {
      counted_ = *shown;  // the counter still shows: read it
      error_ = c.hard() ? c.draw(-2.0f, 2.0f) : c.draw(-30.0f, 30.0f);
    } else if (counted_ >= 0) {
      float d = angle - last_angle_;
      if (d < -180) d += 360;
      if (d > 180) d -= 360;
      counted_ += d;
    }
    float speed = angle - last_angle_;
    if (speed < -180) speed += 360;
    last_angle_ = angle;
    auto stop = c.button("b_stop" + n);
    if (counted_ < 0 || c.busy() || !stop) return;
    // The bar is nearly gone (a bar step a frame): stop before it runs out.
    if (c.time_left() < (c.hard() ? 0.02f : 0.035f)) {
      if (c.hold(*stop, 2, 0)) stopped_ = true;
      return;
    }
    if (speed <= 0) return;
    // The stop lands when the finger lifts; start that far ahead of the goal.
    float ahead = speed * 4;
    if (counted_ + ahead >= *goal + error_ && c.hold(*stop, 2, 0)) stopped_ = true;
  }
};

}  // namespace

DT_REGISTER(register_policy<DistanceGuessPolicy>("9"));

}  // namespace dt
