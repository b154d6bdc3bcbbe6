// Cockroach catching (scene "5"): cockroaches keep appearing at 44 spots on a kitchen
// floor and crawl about in jerky turns; a caught cockroach scores for the half it was on
// (world z above 0: the upper player), whoever touched it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_5 : public Behaviour<c_5, c_basetouch> {
 public:
  static constexpr int kSpots = 44;
  // The field: a cockroach is inside while -600 < x < 600 and -800 < z < 800.
  static constexpr float kFieldX = 600, kFieldZ = 800;

  c_5() { st_title = "바퀴벌레잡기"; }

  std::string g_roach;                    // template path "prefab/roach01"
  std::string g_particle;                 // catch effect "particle/p_point"
  std::array<ObjectRef, kSpots> g_points; // spawn spots "g_point"+i
  std::vector<ObjectRef> g_roachs;        // live cockroaches, oldest first
  Ref<AudioSource> as_hit;
  std::array<Ref<Image>, 2> i_expplates;  // plates under the explanation captions, fading with them

 protected:
  void f_setup_begin() override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_step() override;
  void f_touch(const RayHit& hit) override;
  void f_frame_end() override;
  bool f_unlock_holds() const override { return in_scores[0] > 29 && in_scores[1] > 29; }
  std::string_view st_unlock_code() const override { return "16"; }

 private:
  void f_createroach(int i);
  void f_moveroach();
  void f_pressroach(int p, GameObject& sel);
};

}  // namespace dt
