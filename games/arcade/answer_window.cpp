/*
 * Runs one answer round on state borrowed through pointers: E_run waits until an answer or the
 * time bar closes the window, F_close scores the phases it left, and E_wait_mark takes the player
 * F_close returned.
 */
#include "games/arcade/answer_window.h"

#include "engine/animation.h"

namespace dt {

Sequence AnswerWindow::E_run() {
  for (auto& t : *t_times) restart_timer(*t, true);
  while (answer_open(*phase, "touchable", "wrong")) {
    // Both bars were restarted together, so the first one speaks for both.
    if ((*t_times)[0]->get<Animator>()->normalized_time() >= 1) *phase = {"wrong", "wrong"};
    co_await next_frame();
  }
  for (auto& t : *t_times) set_animation_on(*t, false);
}

int AnswerWindow::F_close() {
  std::array<std::string, 2>& ph = *phase;
  if (ph[0] == "wrong" && ph[1] == "wrong") {
    cbg->F_sound("error");
    for (auto& m : *im_ox) pop_mark(*m, (*sp_ox)[0]);
    return 0;
  }
  const int w = ph[1] == "correct" ? 1 : 0;
  cbg->F_sound("correct02");
  pop_mark(*(*im_ox)[w], (*sp_ox)[1]);
  (*in_score)[w] += 1;
  pulse_score(*(*te_score)[w], (*in_score)[w], 5);
  cbg->F_point(w);
  return w;
}

Sequence AnswerWindow::E_wait_mark(int p) {
  while ((*im_ox)[p]->object().get<Animator>()->normalized_time() < 1) co_await next_frame();
}

}  // namespace dt
