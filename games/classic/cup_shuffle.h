// Cup shuffle (scene "6"): a white ball is shown where one of three cups stands; the cups
// come down and are swapped two at a time about a pivot between them, 41 times and faster
// and faster. Then each player picks a cup with three buttons of their own (the last pick
// counts) until the short bar runs out; the cups lift. One player right wins, both right
// or both wrong is a draw.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_6 : public Behaviour<c_6, c_basetouch> {
 public:
  static constexpr int kSwaps = 41;        // swaps before the pick
  static constexpr int kReadyFrames = 30;  // still frames before the first swap
  static constexpr float kMaxSpeed = 15;   // degrees per frame from the fifteenth swap on

  c_6() { st_title = "야바위"; }

  std::array<ObjectRef, 3> g_cups;    // by slot, left to right: x = -300, 0, 300
  std::array<ObjectRef, 3> g_points;  // pivots of slots (0, 1), (0, 2), (1, 2)
  ObjectRef g_ball;
  ObjectRef p_circle;                 // marks where the ball was shown
  int in_ready = kReadyFrames;
  bool bo_cupmove = false;
  ObjectRef g_rot_point;
  std::array<ObjectRef, 2> g_rot_cups;
  float fl_rot_speed = 0;
  float fl_rot_direct = 1;
  bool bo_rot_middle = false;
  float fl_rot_start = 0;
  int in_n = 0;                       // swaps completed
  int in_ball_pos = 0;                // the cup (set-up order) that hides the ball
  bool bo_choice = false;             // the pick has begun
  int in_pos_ball = -1;               // the ball's slot after the last swap
  std::array<int, 2> in_pos_player{-1, -1};
  std::array<std::array<ObjectRef, 3>, 2> p_buttons;
  std::array<std::array<Ref<Button>, 3>, 2> b_buttons;

  // The slot of an object from its world x: 2 above 150, 1 strictly between -150 and
  // 150, else 0 (so exactly 150 gives 0).
  static int f_pos_index(const GameObject& o);

  void f_press_button(int x, int y);
  void f_press_00() { f_press_button(0, 0); }
  void f_press_01() { f_press_button(0, 1); }
  void f_press_02() { f_press_button(0, 2); }
  void f_press_10() { f_press_button(1, 0); }
  void f_press_11() { f_press_button(1, 1); }
  void f_press_12() { f_press_button(1, 2); }

  void update() override;

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  void f_setup_end() override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_begins() override { f_showcup(); }
  float fl_bar_step() const override { return 0.002f; }
  void f_end() override;

 private:
  void f_pos_ball();
  void f_showcup();
  void f_shuffle_step();
  void f_readycupmove();
  void f_rot_end();
  void f_cuppos_reset();
  void f_buttons_show(bool b);
};

}  // namespace dt
