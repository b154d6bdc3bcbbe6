// The answer window that missing number ("23") and jewel cards ("24") share: both players
// "touchable" while the time bars run; the first right answer makes its player "correct"
// and the other "wrong", a wrong answer only its player "wrong"; the first time bar
// running out puts both out. Then the window's result is shown and its mark waited for.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/ui.h"
#include "frame/arcade_controller.h"

namespace dt {

struct AnswerWindow {
  c_button_inGame* cbg = nullptr;
  std::array<std::string, 2>* phase = nullptr;
  std::array<ObjectRef, 2>* t_times = nullptr;
  std::array<Ref<Image>, 2>* im_ox = nullptr;
  const std::array<std::string, 2>* sp_ox = nullptr;  // wrong, right
  std::array<Ref<Text>, 2>* te_score = nullptr;
  std::array<int, 2>* in_score = nullptr;

  // Starts both time bars over and waits frame by frame while the window is open (both
  // "touchable", or one "wrong" and the other "touchable"); then switches the bars off.
  Sequence E_run();
  // Both out: "error" and both wrong marks. Otherwise the winner (the upper player if
  // "correct", else the lower one) gets "correct02", the right mark and a point. Returns
  // the player whose mark is waited for.
  int F_close();
  // Waits frame by frame until player p's mark has played its animation to the end.
  Sequence E_wait_mark(int p);
};

}  // namespace dt
