// Card matching (scene "3"): each player has twenty face-down cards on their half, the
// two sets laid out alike (card [0, i] and card [1, i] always show the same picture).
// A player turns two cards; each card turns in both sets, tinted in the player's
// colour. Equal pictures score and the pair leaves both sets; different ones turn back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/object.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_3 : public Behaviour<c_3, c_basetouch> {
 public:
  static constexpr int kCards = 20;  // per player
  static constexpr int kPictures = 10;

  c_3() { st_title = "카드맞추기"; }

  std::string g_card01;  // card template path
  std::string g_rect;    // effect template path, shown where a matched card was
  std::array<std::array<ObjectRef, kCards>, 2> g_points;  // card places "g_point"+p+i
  std::array<std::array<ObjectRef, kCards>, 2> g_cards;
  std::array<std::array<Ref<Animation>, kCards>, 2> a_anis;
  std::array<std::array<ObjectRef, 2>, 2> g_presseds;  // per player: first, second card turned
  std::string a_open;   // turning-up clip (by name, on every card's clip player)
  std::string a_close;  // turning-down clip
  Ref<AudioSource> as_correct;  // a point
  Ref<AudioSource> as_flip;     // a card turned by a touch

  // A random order of 0 to n-1: each position draws until it finds a number not yet used.
  std::vector<int> f_random_no_overlap(int n);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_begins() override { f_createcard(); }
  float fl_bar_step() const override { return 0.0004f; }
  void f_play_step() override;
  void f_touchstart(float x, float y) override;
  void f_touch(const RayHit& hit) override;
  void f_on_verdict(Outcome o) override;

 private:
  void f_score(int n);
  void f_createcard();
  void f_animate(int x, int y, const std::string& ac, int player, bool touch);
  void f_matchcard(int i);
};

}  // namespace dt
