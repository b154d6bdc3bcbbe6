// Light bulbs (scene "11"): each player has a board of 28 bulbs. After a count of 3, 2, 1
// the same bulb lights on both boards; the first player to press their lit bulb scores,
// and a bulb nobody presses fades out and the turn is lost for both. The play, the counts
// and the end timer go on while the pause panel is open; only the explanation waits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

// On every bulb button "b"+player+index: reads its player and bulb from its name and
// passes a press on to the controller on "cam0".
class c_11_button : public Behaviour<c_11_button> {
 public:
  int16_t x = 0;  // player digit
  int16_t y = 0;  // bulb index
  ObjectRef g_cam;

  void start() override;
  void f_press();  // bound to the bulb's click
};

class c_11 : public Behaviour<c_11, c_basetouch> {
 public:
  static constexpr int kBulbs = 28;  // per player

  c_11() { st_title = "빨리누르기"; }

  Ref<AudioSource> as_act;             // a bulb lights up
  std::array<Ref<Text>, 2> t_infos;    // "O", "X", "3", "2", "1" or empty
  std::array<std::array<Ref<Button>, kBulbs>, 2> b_lights;
  bool bo_light = false;               // a turn is open
  std::array<Ref<Button>, 2> b_lightons;  // each player's lit bulb

  void update() override;

  void f_restart(int p);        // closes the turn: 0 or 1 pressed first, 2 nobody
  void f_press(int x, int y) {  // nothing calls it
    (void)y;
    f_restart(x);
  }

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_begins() override;
  void f_on_verdict(Outcome o) override;

 private:
  void f_count(int i);
  void f_light();
  void f_bulb_step(int p);
  void f_score(int n, int a);  // no sound
};

}  // namespace dt
