// Page flipping (scene "15"): each player turns the pages of a book on their half by
// dragging a finger sideways towards their own left (the lower player to the screen's
// left, the upper player to its right). The drag distance picks one of six pictures of the
// page turning; a drag that has passed through the last band counts one page on release.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_15 : public Behaviour<c_15, c_basetouch> {
 public:
  static constexpr int kBands = 6;

  c_15() { st_title = "책장뒤집기"; }

  Ref<AudioSource> as_act;
  float fl_half = 0;             // screen y at or above it belongs to the upper player
  bool mouset = false;           // the left mouse button is held (mouse path)
  std::array<std::string, kBands> s_books;  // the book at rest, then five turning stages
  std::array<Ref<Image>, 2> i_books;
  std::array<float, 2> fl_xs{0, 0};          // screen x where each player's drag began
  std::array<float, kBands> fl_x6s{};        // lower edges of the distance bands
  std::array<bool, 2> b_scores{false, false};  // the drag passed the last band

  void update() override;

  // Touch handlers of the drag (the touch number is not used).
  void touch(const Touch& t);
  void touchbegan(int n, Vec2 v);
  void touchmove(int n, Vec2 v);
  void touchend(int n, Vec2 v);
  void f_touchmove(int p, float x);

 protected:
  void f_setup_begin() override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_input() override;
  void f_score(int n);

 private:
  int player_of(Vec2 v) const { return v.y >= fl_half ? 1 : 0; }
  void f_show_book(int p, int stage);
};

}  // namespace dt
