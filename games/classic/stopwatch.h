// Stopwatch (scene "2"): both players see a target of 6 to 12 whole seconds and a running
// watch; after four seconds a hand slides over each watch and the players stop theirs by
// feel. When both have stopped, or the bar runs out, the hands go and the next tap names
// the winner: the stop time nearer the target (equal distances to the lower player).
// No scores and no draw.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_2 : public Behaviour<c_2, c_basetouch> {
 public:
  c_2() { st_title = "스탑워치"; }

  std::array<Ref<Image>, 2> i_stop_buttons;         // "i_stop_button"+p
  std::array<Ref<Text>, 2> t_stop_times;            // running or stopped time
  std::array<Ref<Text>, 2> t_stop_vs;               // the target
  std::string s_stop_stop = "texture/2_stop_pressed";
  float fl_timev = 0;                               // target, hundredths of a second
  float fl_timec = 0;                               // running time, hundredths
  std::array<float, 2> fl_timepress{0, 0};          // recorded stop times (0: no press)
  std::array<bool, 2> bo_timepress{false, false};
  double fl_time_start = 0;                         // engine seconds when the watch started
  std::array<ObjectRef, 2> g_hands;                 // covers "i_hand"+p
  bool bo_hand = false;                             // the covers are growing
  bool bo_end_ready = false;                        // waiting for the deciding tap
  Ref<AudioSource> as_stop;

  void update() override;

  // Bound to the stop buttons.
  void f_press_stop0() { f_press(0); }
  void f_press_stop1() { f_press(1); }

  // Time text of t hundredths: "0:07:54"; "0" for 0.
  static std::string f_caltime(float t);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_input() override;
  void f_play_begins() override { f_start(); }
  void f_end() override;

 private:
  void f_start();
  void f_watch_step();
  void f_grow_covers();
  void f_press(int i);
  void f_end_ready();
};

}  // namespace dt
