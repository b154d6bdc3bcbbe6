// The computer in jewel card shuffle: notes which of its cards shows the jewel, follows
// that card with its eyes through the swaps and taps it once the cards lie still. An easy
// computer loses the card in fast shuffles more often.
#include "engine/scene.h"
#include "engine/ui.h"
#include "frame/computer.h"

namespace dt {
namespace {

class JewelCardsPolicy : public Policy {
  int followed_ = -1;        // the card the eyes follow
  bool face_down_ = false;   // the shuffle has begun since the jewel showed
  int64_t tapped_ = -1;  // when it last tapped (a tap before the cards open is not taken)
  int still_ = 0;
  std::array<Vec2, 3> last_{};
  int swaps_ = 0;

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    std::array<Image*, 3> cards{};
    std::array<Vec2, 3> at{};
    for (int k = 0; k < 3; ++k) {
      GameObject* o = c.scene().find("b_card" + n + std::to_string(k));
      cards[size_t(k)] = o ? o->get<Image>() : nullptr;
      auto w = c.widget("b_card" + n + std::to_string(k));
      if (!cards[size_t(k)] || !w) return;
      at[size_t(k)] = *w;
    }
    bool moving = false;
    for (int k = 0; k < 3; ++k) moving = moving || at[size_t(k)] != last_[size_t(k)];
    last_ = at;
    still_ = moving ? 0 : still_ + 1;
    if (moving && face_down_) {
      ++swaps_;
      // Each frame of a fast shuffle is a chance to lose the card.
      if (followed_ >= 0 && c.slip(0.0004f, 0.004f)) followed_ = c.draw(0, 3);
    }
    for (int k = 0; k < 3; ++k) {
      if (cards[size_t(k)]->picture == "texture/card_jewel" && !face_down_) followed_ = k;
    }
    bool all_back = true;
    for (Image* i : cards) all_back = all_back && i->picture == "texture/card_back";
    if (!all_back) {
      if (face_down_) {  // the stage is over: the cards turn up
        face_down_ = false;
        tapped_ = -1;
        swaps_ = 0;
      }
      return;
    }
    if (followed_ >= 0) face_down_ = true;
    if (!face_down_ || (tapped_ >= 0 && c.now() - tapped_ < 45) || swaps_ == 0 || still_ < 3 || c.busy()) return;
    if (c.press("b_card" + n + std::to_string(followed_), c.reaction())) tapped_ = c.now();
  }
};

}  // namespace

DT_REGISTER(register_policy<JewelCardsPolicy>("24"));

}  // namespace dt
