// The computer in missing number: reads the sum or difference on its board, works out the
// blank and presses the answer that shows it.
#include "frame/computer.h"

namespace dt {
namespace {

class MissingNumberPolicy : public Policy {
  // Slot and button numbers of the last problem handled, so later calls don't queue a second press
  // for it.
  std::string answered_;

  void think(Computer& c) override {
    if (c.busy()) return;
    std::string n = std::to_string(c.player);
    std::array<std::string, 3> slots;
    std::string question;
    for (int k = 0; k < 3; ++k) question += (slots[size_t(k)] = c.caption("t_eq" + n + std::to_string(k))) + ",";
    bool minus = c.caption("t_cal" + n) != "+";
    std::array<std::optional<float>, 3> v{read_number(slots[0]), read_number(slots[1]), read_number(slots[2])};
    // Exactly one slot must fail to read as a number; otherwise the equation can't be solved yet.
    int blanks = !v[0] + !v[1] + !v[2];
    if (blanks != 1) return;
    // Solves for the blank slot: 9 - _ = 4 gives 9 - 4 = 5, and _ - 3 = 4 gives 4 + 3 = 7.
    float answer = !v[2] ? (minus ? *v[0] - *v[1] : *v[0] + *v[1])
               : !v[1] ? (minus ? *v[0] - *v[2] : *v[2] - *v[0])
                       : (minus ? *v[2] + *v[1] : *v[2] - *v[1]);
    std::vector<std::pair<std::string, float>> options;
    for (int k = 0; k < 3; ++k) {
      std::string path = "g_buttons" + n + "/" + std::to_string(k);
      auto shown = read_number(c.caption("t_answer" + n + std::to_string(k)));
      // Leaves before answered_ is set, so a half-shown problem is tried again on a later call.
      if (!c.button(path) || !shown) return;
      options.push_back({path, *shown});
      question += std::to_string(int(*shown)) + ";";
    }
    if (question == answered_) return;
    answered_ = question;
    // Stays on the first button if none shows the answer.
    size_t pick = 0;
    for (size_t k = 0; k < options.size(); ++k)
      if (options[k].second == answer) pick = k;
    // An offset of 1 or 2 lands on another button: 2 + 2 wraps to 1.
    if (c.slip(0.04f, 0.3f)) pick = (pick + size_t(c.draw(1, 3))) % 3;
    c.press(options[pick].first, c.reaction() + (c.hard() ? c.draw(20, 45) : c.draw(50, 110)));
  }
};

}  // namespace

DT_REGISTER(register_policy<MissingNumberPolicy>("23"));

}  // namespace dt
