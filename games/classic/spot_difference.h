// Spot the difference (scene "17"): both players see the same picture pair on their own
// half and race to find its three differences. The first to tap a difference scores and
// marks it "O" on both halves; a tap elsewhere on the pair costs a point and flashes a
// red "X". A pair closes 50 frames after its third find, or when its own timer runs out,
// and the next of twenty shuffled pairs opens. Scores may go below zero.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_17 : public Behaviour<c_17, c_basetouch> {
 public:
  static constexpr int kOrder = 20;  // pictures in one game's order

  c_17() { st_title = "틀린그림찾기"; }

  Ref<AudioSource> as_act;                      // a difference found
  Ref<AudioSource> as_miss;                     // a wrong tap
  std::array<std::vector<ObjectRef>, 2> g_ds;   // picture k of player p: "p_"+p/"d_"+k
  std::array<Ref<Image>, 2> i_time_ds;          // the picture-timer bars
  float fl_dx = 1;                              // the picture timer
  std::array<int, kOrder> in_indexs{};          // the order of the pictures
  int in_d_n = 0;                               // pictures opened so far
  std::array<Ref<Text>, 2> t_xs;                // the red "X" of each player
  // Markers of the open picture: (player, half, difference).
  std::array<std::array<std::array<Ref<Text>, 3>, 2>, 2> t_os;
  int in_correct = 0;                           // differences found in the open picture
  int in_correctn = 0;                          // frames left before the next picture
  bool bo_open = false;                         // a picture is open (none once all twenty closed)

  void update() override;

  // Bound to the difference buttons of every picture and to the rest of each pair.
  void f_press_act00() { f_press(0, 0); }
  void f_press_act01() { f_press(0, 1); }
  void f_press_act02() { f_press(0, 2); }
  void f_press_act10() { f_press(1, 0); }
  void f_press_act11() { f_press(1, 1); }
  void f_press_act12() { f_press(1, 2); }
  void f_press_wrong0() { f_press_wrong(0); }
  void f_press_wrong1() { f_press_wrong(1); }
  void f_press(int p, int i);
  void f_press_wrong(int p);

  // A random order of 0 .. n-1: each slot draws until a number not yet used comes up.
  std::vector<int> f_random_no_overlap(int n);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  float fl_bar_step() const override { return 0.0002f; }
  void f_play_begins() override;

 private:
  void f_start();
  void f_score(int n, int a);
  void f_picture_bar(int p);
  void f_fade_x(int p);
};

}  // namespace dt
