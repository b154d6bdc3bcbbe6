// Distance guess (scene "9"): a car circles a round track, and each player's counter
// shows how far it has gone (the degrees turned) beside a random goal. Past 300 a hand
// slides over both counters, and from play frame 500 on the car's speed changes at random
// every 100 frames. Each player stops once; the stop nearer the goal wins.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_9 : public Behaviour<c_9, c_basetouch> {
 public:
  c_9() { st_title = "거리측정"; }

  ObjectRef g_point;            // the pivot carrying the car
  float fl_rot_speed = 1;       // degrees a frame
  float fl_dis = 0;             // all the turns made
  float fl_rule = 0;            // the goal, 500 to 1699
  int in_n = 0;                 // play frames counted; the first is 1
  std::array<Ref<Button>, 2> b_stops;
  std::array<float, 2> fl_stops{-1, -1};  // where each player stopped; -1 not yet
  std::array<Ref<Text>, 2> t_diss;        // counters
  std::array<Ref<Text>, 2> t_goals;       // "Goal : "
  std::array<Ref<Text>, 2> t_dis_rules;   // the goal's value
  std::array<ObjectRef, 2> g_ms;          // "m" labels
  std::array<ObjectRef, 2> g_hands;       // hand covers over the counters
  bool bo_hidden = false;                 // the hands have started to grow
  int in_endinterval = 0;                 // frames left to the end once both stopped
  Ref<AudioSource> as_act;                // a stop

  void update() override;

  // The stop buttons "b_stop0" and "b_stop1".
  void f_press_stop0() { f_press_stop(0); }
  void f_press_stop1() { f_press_stop(1); }
  void f_press_stop(int p);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_begins() override { f_start(); }
  float fl_bar_step() const override { return 0.00025f; }
  void f_end() override;

 private:
  void f_start();
  void f_play();
  void f_distance(int p);
};

}  // namespace dt
