// The computer in page flipping: drags across its own book towards its own left, far
// enough to turn the page (an easy computer now and then stops short). On the mouse path
// the game follows the mouse alone: the drags go through the mouse pointer there when
// both seats are computers, and beside a person the computer cannot turn a page.
#include "frame/computer.h"

namespace dt {
namespace {

class PageFlippingPolicy : public Policy {
  bool reads_mouse() const override { return true; }
  void think(Computer& c) override {
    if (c.mouse_path() && !c.via_pointer()) return;  // the mouse is the person's
    if (c.busy()) return;
    float length = c.slip(0.03f, 0.2f) ? 330.0f : c.draw(430.0f, 470.0f);
    float y = c.draw(180.0f, 420.0f);
    // The drag runs from the player's right to their left, on their own panel.
    Vec2 from = c.from_panel({620, y}), to = c.from_panel({620 - length, y});
    int frames = c.hard() ? c.draw(7, 10) : c.draw(12, 19);
    c.drag(from, to, frames, c.hard() ? c.draw(2, 6) : c.draw(6, 16));
  }
};

}  // namespace

DT_REGISTER(register_policy<PageFlippingPolicy>("15"));

}  // namespace dt
