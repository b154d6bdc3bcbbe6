// Ghost photo (scene "7"): a bird crosses the night scene twice and a ghost once, in a
// random order and from random sides. Each player has one shot of their camera; the
// photo keeps where the bird and the ghost were. At the end each camera shows its
// player's photo: the ghost nearer the middle (|x| + |z|) wins, a player without a photo
// loses to one with a photo, no photos at all is a draw. There are no score captions.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_7 : public Behaviour<c_7, c_basetouch> {
 public:
  // Where the bird and the ghost move: strictly inside this box on x and z.
  static constexpr float kField = 700;
  static constexpr Vec3 kParked{-1000, 10, 0};       // outside the field, out of sight
  static constexpr Vec3 kCopyWaits{-130, 10, -1200}; // photo copies wait here, hidden
  static constexpr float kPhotoOffset = 3000;        // the upper player's photo lies this far along x

  c_7() { st_title = "유령사진"; }

  ObjectRef g_bird;
  ObjectRef g_ghost;
  int in_bird_n = 0;                      // play frames counted for the wings
  int in_bird_tex_n = 0;                  // wing pictures shown so far
  std::array<Ref<Button>, 2> b_shutters;  // "b_shutter"+p
  std::array<ObjectRef, 2> g_cams;        // "cam"+p
  std::array<int, 2> in_cam_shutters{0, 0};       // frames of shutter flash left
  std::array<bool, 2> bo_cam_shutters{false, false};  // the photo was taken
  std::array<ObjectRef, 4> g_points;      // entry places "g_point"+a
  int in_n = 0;                           // play frames counted; the first is 1
  std::array<int, 3> in_showtimes{};      // play frames at which the crossings begin
  std::array<ObjectRef, 3> g_shows;       // who makes each crossing
  std::array<std::array<Vec3, 2>, 2> v_objposs{};    // per player [bird, ghost] at the photo
  std::array<std::array<ObjectRef, 2>, 2> g_objcopys;  // per player [bird, ghost] copies
  Ref<AudioSource> as_act;                // shutter sound

  void update() override;

  // Bound to the shutter buttons.
  void f_press_shutter0() { f_press_shutter(0); }
  void f_press_shutter1() { f_press_shutter(1); }
  void f_press_shutter(int i);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  void f_setup_end() override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_end() override;

 private:
  void f_flash_step(int p);
  void f_show(int i);
  void f_move(GameObject& o, int s);
  void f_bird_ani();
};

}  // namespace dt
