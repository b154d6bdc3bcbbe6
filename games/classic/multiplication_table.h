// Multiplication table (scene "14"): both players see the same question a x b and the
// same three options; the first right press scores, a wrong press locks that player out
// of the question, and a question nobody answers before its lamp fades is lost for both.
// Between questions each player's info caption shows "O" or "X" and counts 3, 2, 1.
// Play runs on while the pause panel is open; only the explanation waits.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_14 : public Behaviour<c_14, c_basetouch> {
 public:
  static constexpr int kNobody = 2;  // f_restart(kNobody): the question was lost

  c_14() { st_title = "99단"; }

  Ref<AudioSource> as_act;                       // a right answer
  std::array<Ref<Text>, 2> t_infos;              // "O", "X", "3", "2", "1" or empty
  bool bo_light = false;                         // a question is open
  std::array<Ref<Button>, 2> b_lightons;         // the lamps; only their picture's colour is used
  std::array<std::array<Ref<Button>, 3>, 2> b_examples;  // answer buttons by player and slot
  std::array<Ref<Text>, 2> t_vas, t_vbs;         // the factors
  std::array<int, 3> in_exs{};                   // the options by slot, the same for both
  int in_correct = -1;

  void update() override;

  void f_press_act00() { f_press(0, 0); }
  void f_press_act01() { f_press(0, 1); }
  void f_press_act02() { f_press(0, 2); }
  void f_press_act10() { f_press(1, 0); }
  void f_press_act11() { f_press(1, 1); }
  void f_press_act12() { f_press(1, 2); }
  void f_press(int p, int i);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  float fl_bar_step() const override { return 0.0004f; }

 private:
  void f_info_step(int p);
  void f_lamp_step(int p);
  void f_count(int i);
  void f_light();
  void f_restart(int p);
  void f_score(int n, int a);
  Image& lamp(int p) const;
  Image& answer(int p, int i) const;
};

}  // namespace dt
