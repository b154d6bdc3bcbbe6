// Basketball free throw (scene "18"): each player has a court of their own with a shooter
// sweeping from side to side. Holding the shoot button stops the shooter and charges a
// power bar that rises and falls; letting go throws a ball with a force in proportion to
// the bar. Every body that enters a player's hoop scores for that player. 16 points
// between the two unlock "19".
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

// On every thrown ball: its shadow on the floor, and the ball's end once it has fallen
// through the floor.
class c_18_ball : public Behaviour<c_18_ball> {
 public:
  ObjectRef g_shadow;
  void start() override;
  void update() override;
};

// On each hoop's trigger: whatever enters it scores for the court three parents up.
class c_18_coll : public Behaviour<c_18_coll> {
 public:
  ObjectRef g_cam;
  void start() override;
  void on_trigger_enter(Collider& other) override;
};

class c_18 : public Behaviour<c_18, c_basetouch> {
 public:
  c_18() { st_title = "농구골넣기"; }

  Ref<AudioSource> as_act;                // score sound
  std::array<Ref<Button>, 2> b_shoots;    // "b_shoot"+p
  std::array<ObjectRef, 2> g_powers;      // "i_power"+p: its vertical scale is the power
  std::array<ObjectRef, 2> g_shooters;    // "g_"+p+"/shooter_0"
  std::array<float, 2> fl_movens{4, 4};   // shooter's sideways step per frame
  std::string g_ball = "prefab/basketball";
  std::array<bool, 2> bo_powers{false, false};  // holding the shoot button
  std::array<float, 2> fl_powerns{0.02f, 0.02f};  // power bar's step per frame

  void update() override;

  // Bound to the shoot buttons' pointer down and up.
  void f_press_shoot0() { f_press(0); }
  void f_press_shoot1() { f_press(1); }
  void f_unpress_shoot0() { f_unpress(0); }
  void f_unpress_shoot1() { f_unpress(1); }

  // Player n gains `a` points (the hoops call it with 1, in every phase).
  void f_score(int n, int a);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  float fl_bar_step() const override { return 0.0002f; }
  bool f_unlock_holds() const override { return in_scores[0] + in_scores[1] > 15; }
  std::string_view st_unlock_code() const override { return "19"; }

 private:
  void f_press(int p);
  void f_unpress(int p);
  void f_shooter_step(int p);
};

}  // namespace dt
