// Drone balloons (scene "19"): each player flies a drone in a side view of their own. The
// drone falls under gravity and holding the player's button lifts it; balloons drift in
// from the far side at random heights, the same ones for both players. A good balloon
// pops with a star for a point, a bad one explodes, shakes that player's camera and costs
// a point. The backgrounds scroll all the time.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_19;

// On each drone: what it flies into. The player is told by the drone's parent.
class c_19_dron : public Behaviour<c_19_dron> {
 public:
  ObjectRef g_cam;
  Ref<c_19> c;
  std::string g_exp = "particle/p_exp01";
  std::string g_star = "particle/p_star";
  void start() override;
  void on_trigger_enter(Collider& other) override;
};

// On the collector beyond the drones: good balloons that drifted past are taken away;
// everything else passes.
class c_19_coll : public Behaviour<c_19_coll> {
 public:
  ObjectRef g_cam;
  void start() override;
  void on_trigger_enter(Collider& other) override;
};

class c_19 : public Behaviour<c_19, c_basetouch> {
 public:
  c_19() { st_title = "드론풍선"; }

  Ref<AudioSource> as_act;                 // good balloon
  Ref<AudioSource> as_miss;                // bad balloon
  std::array<ObjectRef, 2> g_cams;         // "cam"+p
  std::array<int, 2> in_camshakes{0, 0};   // frames of shake left
  std::array<Vec3, 2> v_camposs;           // cameras' rest positions
  std::array<ObjectRef, 2> g_backs;        // "g_"+p+"/pl_back", the scrolling backgrounds
  std::array<float, 2> fl_us{1, 1};        // backgrounds' horizontal texture offsets
  std::array<ObjectRef, 2> g_drons;        // "g_"+p+"/dron"
  std::array<bool, 2> bo_dronups{false, false};  // holding the button
  std::array<ObjectRef, 4> g_pongs;        // the balloon kinds "g_pong"+k
  std::vector<ObjectRef> L_pongs;          // every balloon in flight, both players'
  int n = 0;                               // frames of play

  void update() override;

  // Bound to the buttons' pointer down and up.
  void f_press_act0() { bo_dronups[0] = true; }
  void f_press_act1() { bo_dronups[1] = true; }
  void f_unpress_act0() { bo_dronups[0] = false; }
  void f_unpress_act1() { bo_dronups[1] = false; }

  // Player p gains `a` points (a may be negative: scores may fall below 0).
  void f_score(int p, int a);
  // Camera p to its rest position plus a random offset of up to 2v per axis.
  void f_camshake(int p, int v);
  void f_dronup(int p);
  // A balloon leaves the flight list (it is being destroyed).
  void f_forget_pong(const GameObject& pong);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  float fl_bar_step() const override { return 0.0004f; }
  void f_play_begins() override { f_start(); }
  void f_end() override;

 private:
  void f_start();
  void f_set_kinematic(bool held);
  void f_play();
  void f_createpong();
  void f_movepong();
  void f_scroll(int p);
};

}  // namespace dt
