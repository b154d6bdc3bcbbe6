// The computer in the multiplication table: reads the two factors and the three options on
// its half, works the product out (slower and less surely when easy) and presses it.
#include "frame/computer.h"

namespace dt {
namespace {

class MultiplicationTablePolicy : public Policy {
  std::string answered_;  // the question last answered, as it read

  void think(Computer& c) override {
    if (c.busy()) return;
    std::string n = std::to_string(c.player);
    auto fa = read_number(c.caption("t_va" + n)), fb = read_number(c.caption("t_vb" + n));
    if (!fa || !fb) return;
    int a = int(*fa), b = int(*fb);
    std::vector<std::pair<Vec2, int>> options;
    std::string question = std::to_string(a) + "x" + std::to_string(b);
    for (int i = 0; i < 3; ++i) {
      std::string name = "b_a" + n + std::to_string(i);
      auto at = c.button(name);
      if (!at) return;  // the options are not all open
      int v = int(read_number(c.caption(name)).value_or(-1));
      options.push_back({*at, v});
      question += "," + std::to_string(v);
    }
    if (question == answered_) return;
    answered_ = question;
    size_t pick = 0;
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i].second == a * b) pick = i;
    if (c.slip(0.05f, 0.3f)) pick = (pick + size_t(c.draw(1, 3))) % options.size();
    int think_frames = c.hard() ? c.draw(20, 40) : c.draw(45, 90);
    c.tap(options[pick].first, c.reaction() + think_frames);
  }
};

}  // namespace

DT_REGISTER(register_policy<MultiplicationTablePolicy>("14"));

}  // namespace dt
