// Missing number arithmetic (scene "23"): five problems. After a countdown both players
// see the same sum or difference with one of its three numbers blank and three answer
// buttons, the answer and its two neighbours. The first right press takes the problem; a
// wrong press locks the presser out of it; when the time bar runs out both are out.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/ui.h"
#include "frame/arcade_controller.h"

namespace dt {

class c_23 : public Behaviour<c_23> {
 public:
  Ref<c_button_inGame> cbg;
  // Set in the scene.
  std::array<ObjectRef, 2> g123s;  // countdowns; their animation running out ends the count
  std::array<std::string, 2> sp_ox{"texture/x", "texture/o"};  // wrong, right
  std::array<ObjectRef, 2> g_equations;  // children "0", "1", "2" (slots) and "cal" (operator)
  std::array<ObjectRef, 2> g_buttons;    // children "0", "1", "2"
  std::array<Ref<Text>, 2> te_score;
  std::array<int, 2> in_score{0, 0};
  std::array<Ref<Image>, 2> im_ox;
  std::array<ObjectRef, 2> t_times;
  float fl_score_scale_value = 4;
  int in_stage = 5;
  int correct = 0;
  std::array<std::string, 2> phase{"ready", "ready"};

  void start() override;
  void update() override;

  void F_press_button(const std::string& st);
  void F_reset();

  // What one problem shows: the operator, the three slots (the blank one empty) and the
  // three buttons, from the operator, the blank position, the two drawn numbers (the
  // larger goes left) and the button that holds the answer.
  struct Problem {
    std::string cal;
    std::array<std::string, 3> slots;
    std::array<std::string, 3> buttons;
    int answer = 0;
  };
  static Problem F_problem(bool minus, int blank, int x, int y, int correct_button);

 private:
  static void set_caption(GameObject& holder, const std::string& child, const std::string& text);
  Sequence IE_play();
};

}  // namespace dt
