// Mole catching (scene "1"): moles pop out of sixteen holes on a lawn that spans both
// halves; touching a mole scores for the half its hole lies in (world z above 0: the
// upper player), not for whoever touched it.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

// On every mole copy: the hole it sits in. Rising and sinking come from the template's
// own animation; once it has sunk below local depth -10 the mole frees its hole and goes.
class c_1_mole : public Behaviour<c_1_mole> {
 public:
  int in_index = 0;
  void start() override;
  void update() override;
};

class c_1 : public Behaviour<c_1, c_basetouch> {
 public:
  static constexpr int kHoles = 16;
  static constexpr int kKinds = 8;

  c_1() { st_title = "두더지잡기"; }

  std::array<std::string, kKinds> ga_moles;   // template paths "prefab/mole"+k
  std::array<ObjectRef, kHoles> ga_moleaxs;   // hole markers "moleax"+i
  std::array<ObjectRef, kHoles> ga_moleps;    // effect points "molep"+i
  std::array<bool, kHoles> bo_moles{};        // hole i occupied (a mole frees its own)
  std::string ga_star;                        // hit effect template path
  std::array<Ref<AudioSource>, 4> as_hit;     // "as_hit"+k

 protected:
  void f_setup_begin() override;
  void f_setup_end() override;
  void f_play_step() override;
  void f_touch(const RayHit& hit) override;
  bool f_unlock_holds() const override { return in_scores[0] + in_scores[1] >= 40; }
  std::string_view st_unlock_code() const override { return "15"; }

 private:
  void f_create_mole(int i);
  void f_hit_mole(GameObject& o);
};

}  // namespace dt
