// Hamburger stacking (scene "22"): in each of four stages a sample burger is stacked in
// both fields, bottom bun, a random run of middle ingredients, top bun. Then each player
// rebuilds it from the ingredient buttons while the time bar runs; the top bun finishes a
// burger. The first right burger takes the stage; a wrong one puts its maker out of it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/ui.h"
#include "frame/arcade_controller.h"

namespace dt {

class c_22 : public Behaviour<c_22> {
 public:
  static constexpr int kIngredients = 7;  // 0 bottom bun, 1..5 middles, 6 top bun
  static constexpr int kTop = 6;
  static constexpr float kDropY = 300;  // every ingredient starts falling at this height

  Ref<c_button_inGame> cbg;
  std::array<Ref<Text>, 2> te_score;
  std::array<Ref<Image>, 2> im_ox;
  // Set in the scene.
  std::array<ObjectRef, 2> t_times;  // time bars; their animation running out ends the answer time
  std::array<ObjectRef, kIngredients> t_pattys;  // inactive templates, each with a child "up"
  std::array<ObjectRef, 2> t_point_samples;
  std::array<ObjectRef, 2> t_point_solves;
  std::array<std::string, 2> sp_ox{"texture/o", "texture/x"};  // right, wrong

  std::array<int, 4> in_stages{3, 5, 7, 10};
  float fl_score_scale_value = 4;
  std::array<int, 2> in_score{0, 0};
  std::array<std::string, 2> phase{"ready", "ready"};
  std::vector<int> l_pattys;
  float fl_v = 1000;
  int in_correct = -1;
  std::array<Vec3, 2> v_solves{};
  std::array<std::vector<int>, 2> l_solves;
  std::vector<ObjectRef> l_trs;

  void start() override;
  void update() override;

  void F_press_button(const std::string& st);
  void F_set_pattys(int stage);
  void F_ready();
  void F_score(int p);

 private:
  void set_timer(int p, bool on);
  void show_mark(int p, int picture);
  GameObject* copy_patty(int n, Vec3 at);
  Sequence IE_move_patty(int p, int n, ObjectRef tr, Vec3 v_target);
  Sequence IE_play();
};

}  // namespace dt
