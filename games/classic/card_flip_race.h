// Card flip race (scene "4"): each player has a grid of 72 cards on their half; card n
// of one grid and card n of the other are twins and always show the same face. Tapping
// one's own card turns it and its twin to one's colour: a neutral card gives a point,
// the opponent's colour gives a point and takes one from the opponent, one's own colour
// does nothing. A card's colour is read from its face picture's name.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_4 : public Behaviour<c_4, c_basetouch> {
 public:
  static constexpr int kCards = 72;  // per player

  c_4() { st_title = "마구뒤집기"; }

  std::string g_card02;  // card template path
  std::string g_rect;    // one-time effect template path, shown on a tapped card
  std::array<ObjectRef, 2> g_points;  // per player the corner card place "g_point"+p
  std::array<std::array<ObjectRef, kCards>, 2> g_cards;  // [player, card number]
  Ref<AudioSource> as_hit;  // every score change

 protected:
  void f_setup_begin() override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_begins() override { f_createcard(); }
  void f_touchstart(float x, float y) override;
  void f_touch(const RayHit& hit) override;
  void f_on_verdict(Outcome o) override;

 private:
  void f_score(int n, int a);
  void f_createcard();
  int f_createcard2(int p, int n, float x, float z);
  void f_presscard(int p, int n);
};

}  // namespace dt
