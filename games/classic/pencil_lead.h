// Pencil lead (scene "0"): each player pushes the lead out of a mechanical pencil with a
// push button; the lead falls on the 19th press, scores, and a fresh lead is put in.
// More dropped leads when the bar runs out wins; a score of 7 unlocks "14".
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_0 : public Behaviour<c_0, c_basetouch> {
 public:
  c_0() { st_title = "샤프심빼기"; }

  std::array<ObjectRef, 2> g_sharpheads;  // push heads "sharp_head"+p
  std::string g_sim_;                     // lead template path
  std::array<ObjectRef, 2> g_sims;        // the lead held in pencil p
  std::array<ObjectRef, 2> g_sims_drop;   // the lead of pencil p that is falling, or none
  std::array<ObjectRef, 2> g_sharps;      // pencils "sharp"+p
  Ref<AudioSource> as_sharp0;             // press click
  Ref<AudioSource> as_sharp1;             // release click

  // Bound to the push buttons' pointer down and up: 1 is the lower player, 2 the upper.
  void f_press_hitdown1() { f_hitdown(0); }
  void f_press_hitdown2() { f_hitdown(1); }
  void f_press_hitup1() { f_hitup(0); }
  void f_press_hitup2() { f_hitup(1); }

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_input() override { f_input_back_only(); }
  void f_player_step(int p) override;
  bool f_unlock_holds() const override { return in_scores[0] > 6 || in_scores[1] > 6; }
  std::string_view st_unlock_code() const override { return "14"; }

 private:
  void f_createsim(int n);
  void f_hitdown(int n);
  void f_hitup(int n);
};

}  // namespace dt
