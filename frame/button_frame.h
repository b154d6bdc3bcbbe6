// The button variant of the classic frame: `c_baseui`.
//
// The same fields and steps as `c_basetouch`, with these differences: the scene does not
// advance stored "currentgame" when it starts (the next button does); the captions have
// the fixed colour (0.6, 0.8, 1); a touch is only the first touch that began (or the left
// mouse button) and is not ray cast; the verdict adds 1 to stored "0score", "1score" or
// "2score" instead of appending to "score", with no sound and no unlock; the next buttons
// read " RESULT " when stored "currentgame" is 5, and lead to "result" after the fifth
// game whatever "gamecount" says.
//
// A touch after the verdict does nothing: the verdict is declared once, so each game adds
// exactly one to one outcome counter. For the same reason only the first next-button press
// of a scene counts: both players pressing in the same frame must not skip a game.
#pragma once

#include "frame/classic_frame.h"

namespace dt {

class c_baseui : public Behaviour<c_baseui, c_basetouch> {
 public:
  c_baseui();
  void f_press_next() override;

 protected:
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_input() override;
  void f_enter_scene() override {}
  void f_record_outcome(Outcome o) override;
  bool f_is_last_game() const override;
  bool f_verdict_sound() const override { return false; }

 private:
  bool bo_next_pressed_ = false;  // a next press already advanced "currentgame"
};

}  // namespace dt
