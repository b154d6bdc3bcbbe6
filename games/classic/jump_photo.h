// Jump photo (scene "13"): five figures jump up and down in a row, each to its own beat.
// Each player has one shot of their camera, which keeps where the five were. When the
// bar runs out each photo scores how high the five were in it (the distance of each
// from the ground line), each camera shows its player's photo and the higher score wins.
// Scores are never shown as numbers.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_13 : public Behaviour<c_13, c_basetouch> {
 public:
  static constexpr int kFigures = 5;
  static constexpr float kGround = -145;            // the figures' base line (world z)
  static constexpr Vec3 kNoPhoto{0, 0, kGround};    // a figure not photographed
  static constexpr float kPhotoOffset = 3000;       // the upper player's photo lies this far along x

  c_13() { st_title = "점프사진"; }

  Ref<AudioSource> as_act;                           // shutter sound
  std::array<ObjectRef, kFigures> g_jumps;           // the jumping figures "g_jump"+i
  std::array<ObjectRef, kFigures> g_jump_ss;         // their still pictures "g_jump_s"+i
  std::array<std::array<Vec3, kFigures>, 2> v_jumps; // the figures in each player's photo
  std::array<Ref<Button>, 2> b_acts;                 // shutter buttons "b_act"+p
  std::array<ObjectRef, 2> g_cams;                   // "cam"+p
  std::array<int, 2> in_cam_shutters{0, 0};          // frames of shutter flash left
  std::array<bool, 2> bo_cam_shutters{false, false}; // the shutter was pressed; nothing reads it

  void update() override;

  // Bound to the shutter buttons.
  void f_press_act0() { f_act(0); }
  void f_press_act1() { f_act(1); }
  void f_act(int p);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  float fl_bar_step() const override { return 0.001f; }
  void f_end() override;

 private:
  void f_flash_step(int p);
  void f_estimate();
};

}  // namespace dt
