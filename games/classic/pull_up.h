// Pull-up (scene "12"): each player's figure hangs from a bar; the up button pulls it up,
// the down button lowers it, and a down that follows an up is one pull-up, one point.
// More pull-ups when the bar runs out wins; more than 44 for either player unlocks "18".
// The bar, the score effects and the end timer run on while the pause panel is open.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_12 : public Behaviour<c_12, c_basetouch> {
 public:
  c_12() { st_title = "턱걸이"; }

  Ref<AudioSource> as_act;                 // pulled up
  std::array<Ref<Image>, 2> i_mans;        // the figures "i_man"+p
  std::array<int, 2> in_man_ups{0, 0};     // 1 while the figure is up, waiting for its down
  std::string s_up = "texture/12_up";      // the figure pulled up
  std::string s_down = "texture/12_down";  // and hanging

  void update() override;

  // Bound to the up and down buttons.
  void f_press_up0() { f_act(0, 1); }
  void f_press_up1() { f_act(1, 1); }
  void f_press_down0() { f_act(0, 0); }
  void f_press_down1() { f_act(1, 0); }

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  float fl_bar_step() const override { return 0.001f; }
  bool f_unlock_holds() const override { return in_scores[0] > 44 || in_scores[1] > 44; }
  std::string_view st_unlock_code() const override { return "18"; }

 private:
  void f_act(int p, int up);
};

}  // namespace dt
