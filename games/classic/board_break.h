// Board break (scene "10"): each player's fighter hops beside a stack of ten boards; the
// player strikes once with the act button, and the lower the fighter is at that moment
// (world z; on the ground 0) the more boards break: (40 - z) / 4, at least 0. The boards
// then break one every second frame. More boards when the bar runs out wins; eight or
// more for either player unlocks "17".
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

// On each jumping fighter: hops from the ground to above z 100 and back, resting a few
// frames with z exactly 0. Counts frames of unpaused play, so it stands still in a pause.
class c_10_jump : public Behaviour<c_10_jump> {
 public:
  static constexpr int kRestFrames = 8;
  static constexpr int kAirFrames = 56;
  static constexpr float kPeak = 150;
  int in_frame = 0;  // frames into the current hop, resting first
  void update() override;
};

class c_10 : public Behaviour<c_10, c_basetouch> {
 public:
  static constexpr int kBoards = 10;

  c_10() { st_title = "격파"; }

  std::array<ObjectRef, 2> b_acts;                 // "b_act"+p, shown when play begins
  std::array<ObjectRef, 2> g_man_jumps;            // empty once that player has struck
  std::array<std::string, 2> t_man_jumps;          // the fighter's looks: in the air, low
  ObjectRef g_man_break;                           // the striking fighter, copied at a strike
  std::array<std::array<ObjectRef, kBoards>, 2> g_woods;  // [p][i]: i = 0 breaks first
  std::string g_wood_b;                            // broken board template
  std::array<int, 2> in_breaks{-1, -1};            // boards decided at the strike; -1: none
  std::array<int, 2> in_breakns{0, 0};             // boards broken so far
  std::array<int, 2> in_wood_times{0, 0};          // frames left of the breaking sequence
  Ref<AudioSource> as_act;                         // a board breaks
  Ref<AudioSource> as_gihap;                       // the fighter's shout

  void update() override;

  // Bound to the act buttons.
  void f_press_actr0() { f_press_act(0); }
  void f_press_act1() { f_press_act(1); }

  // Boards a strike at height z breaks.
  static int f_breaks_at(float z);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_begins() override { f_start(); }
  float fl_bar_step() const override;
  void f_end() override;
  bool f_unlock_holds() const override { return in_breaks[0] > 7 || in_breaks[1] > 7; }
  std::string_view st_unlock_code() const override { return "17"; }

 private:
  void f_start();
  void f_press_act(int p);
  void f_man_ani(int i);
  void f_break_wood(int i);
};

}  // namespace dt
