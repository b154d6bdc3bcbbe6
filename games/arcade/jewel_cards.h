// Jewel card shuffle (scene "24"): each player has three cards. At the start of a stage
// they lie face up for two seconds, one with a jewel; then they turn face down and are
// shuffled by pairwise swaps, the same on both tables. The first right tap takes the
// stage; a wrong tap shows that card blank and locks the tapper out of the stage.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/ui.h"
#include "frame/arcade_controller.h"

namespace dt {

class c_24 : public Behaviour<c_24> {
 public:
  using Cards = std::array<Ref<Image>, 3>;

  float fl_v = 1000;  // card speed, units per second; +400 after each stage
  float fl_score_scale_value = 4;
  int correct = 0;  // the jewel card by its index, wherever it has moved
  Ref<c_button_inGame> cbg;
  std::array<int, 4> in_stages{5, 10, 20, 30};
  std::array<Cards, 2> t_cards;
  // Set in the scene.
  Cards t_cards0, t_cards1;
  std::array<ObjectRef, 2> t_times;
  std::array<Ref<Image>, 2> im_ox;
  std::array<std::array<Vec3, 3>, 2> v_cards_pos{};
  std::array<std::string, 3> s_images{"texture/card_blank", "texture/card_back", "texture/card_jewel"};
  std::array<std::string, 2> sp_ox{"texture/x", "texture/o"};  // wrong, right
  std::array<std::string, 2> phase{"ready", "ready"};
  std::array<int, 2> in_score{0, 0};
  std::array<Ref<Text>, 2> te_score;

  void start() override;
  void update() override;

  void F_press_button(const std::string& st);
  void F_reset();
  void F_reset_card(int sp);

 private:
  Sequence IE_move(ObjectRef t0, ObjectRef t1);
  Sequence IE_play();
};

}  // namespace dt
