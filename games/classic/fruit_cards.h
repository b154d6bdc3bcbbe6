// Fruit cards (scene "8"): each player has sixteen cards, the same fruit at the same card
// number in both grids, shown face up during the explanation and face down from the
// first play frame. Every 100 play frames both target displays show a new fruit; each
// player may turn one card per target, and the card turns in both grids. The target
// fruit scores and leaves both grids; any other fruit turns back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "frame/classic_frame.h"

namespace dt {

class c_8 : public Behaviour<c_8, c_basetouch> {
 public:
  static constexpr int kCards = 16;  // per player, one of each fruit

  c_8() { st_title = "과일카드"; }

  std::string g_card03;      // card template path
  std::string g_rect;        // flash on a turned card
  std::string t_cardback;    // card back picture
  std::array<ObjectRef, 2> g_points;  // corner card place "g_point"+p
  std::array<ObjectRef, 2> g_rules;   // target displays "g_rule"+p
  std::array<std::array<ObjectRef, kCards>, 2> g_cards;  // [player, card number]; null once gone
  std::vector<int> in_fruitindexs;    // fruit of each card number
  std::array<std::string, kCards> t_fruittexs;         // by card number
  std::array<std::string, kCards> t_fruittexs_origin;  // by fruit number
  std::array<std::array<bool, kCards>, 2> bo_cardflips{};  // turned up or turning
  std::array<int, 2> in_cardsels{-1, -1};  // fruit picked for the current target, or -1
  int in_n = 0;                            // play frames counted
  std::vector<int> in_rules;               // targets shown; the last is the current one
  std::array<Ref<Text>, 2> t_oxs;          // "O" / "X" marks
  Ref<AudioSource> as_act;                 // a point
  Ref<AudioSource> as_flip;                // a card picked

  void update() override;

  std::vector<int> f_random_no_overlap(int n);
  void f_presscard(int p, int n);

 protected:
  void f_setup_begin() override;
  void f_setup_player(int p) override;
  std::array<std::string, 3> f_exp_texts(bool korean) const override;
  void f_play_begins() override;
  void f_touch(const RayHit& hit) override;
  void f_on_verdict(Outcome o) override;

 private:
  void f_createcard();
  int f_createcard2(int p, int n, float x, float z);
  void f_cardback(int p, int i);
  void f_cardstep(int p);
  void f_checksame(int p, int n);
  void f_showrule();
  void f_score(int n, int a);
  void f_fade_ox(int p);
};

}  // namespace dt
