// Taekwondo kick (scene "16"): each player's fighter faces three lanes. On a steady beat
// one target slides down the same lane of both fields towards the fighters; a kick at a
// lane breaks every target of that lane inside the strike zone (+1 each), a target that
// slides past the fighter costs a point (-1, scores may go below 0) and shakes that
// player's camera. Every fifth pair comes faster and the beat one frame slower.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_16 : public Behaviour<c_16, c_basetouch> {
 public:
  static constexpr int kLanes = 3;
  static constexpr int kKinds = 5;
  static constexpr int kPoseFrames = 10;     // play frames a kick pose stays
  static constexpr int kShakeFrames = 10;    // play frames a miss shakes the camera
  static constexpr float kFieldOffset = 2000;  // player 1's field lies this far along x
  // Strike zone of player 0 (player 1's lies kFieldOffset further), both ends excluded,
  // and the line a target is missed at (at or below it).
  static constexpr float kZoneLow = -120, kZoneHigh = -40, kMissLine = -160;

  c_16() { st_title = "태권도발차기"; }

  Ref<AudioSource> as_act, as_damage;
  std::array<ObjectRef, 2> g_cams;
  std::array<int, 2> in_camshakes{0, 0};
  std::array<Vec3, 2> v_camposs{};
  std::array<ObjectRef, 2> g_mans;
  std::array<std::string, 5> t_teaks;      // kick poses for lanes 0-2, the guard, the ready stance
  std::array<int, 2> in_buttontimes{0, 0};
  std::array<std::array<ObjectRef, kLanes>, 2> g_ps;  // spawn points per player and lane
  std::string g_exp;                       // "particle/p_exp01"
  std::string g_exp_star;                  // "particle/p_star"
  std::array<ObjectRef, kKinds> g_targets; // the target kinds (scene objects used as templates)
  std::vector<ObjectRef> g_targetlists;    // targets on the field, oldest first
  std::vector<ObjectRef> g_targeterases;   // missed this frame, removed after the movement
  int in_n = 0;                            // play frames of the beat
  float fl_speed = 5;                      // world x units a frame
  int in_interval = 50;                    // frames per beat
  int in_targetn = 0;                      // pairs sent

  void update() override;

  // The six kick buttons.
  void f_press_actr00() { f_press_act(0, 0); }
  void f_press_act01() { f_press_act(0, 1); }
  void f_press_act02() { f_press_act(0, 2); }
  void f_press_act10() { f_press_act(1, 0); }
  void f_press_act11() { f_press_act(1, 1); }
  void f_press_act12() { f_press_act(1, 2); }
  // A kick of player p at lane i, in every phase.
  void f_press_act(int p, int i);

 protected:
  void f_setup_begin() override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  float fl_bar_step() const override { return 0.0004f; }
  void f_score(int n, int a);

 private:
  void f_play();
  void f_create_target();
  void f_move_target(GameObject& o);
  void f_target_erase();
  void f_camshake(int p, int v);
  void f_pose(int p, int k);
};

}  // namespace dt
