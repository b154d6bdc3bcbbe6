// Pull-up (scene "12"): `c_12` on "Main Camera" and the scene. No world: the figures and
// buttons are widgets on the players' canvases over a gym backdrop.
//
// Each half, in panel pixels: the caption along the top under the bar, the figure on its
// bar on the left with the next button below it, and down the right under the thumb the
// up button, the score and the down button.
#include "games/classic/pull_up.h"

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"

namespace dt {
namespace {

constexpr Vec2 kCaption{330, 548};
constexpr Vec2 kCaptionSize{560, 90};
constexpr Vec2 kMan{230, 320};
constexpr Vec2 kManSize{300, 400};
constexpr Vec2 kUp{585, 405};
constexpr Vec2 kDown{585, 165};
constexpr Vec2 kButtonSize{200, 150};
constexpr Vec2 kScore{585, 285};  // between the buttons, clear of the verdict's banner
constexpr Vec2 kNext{230, 72};
constexpr Vec2 kNextSize{300, 96};
constexpr Vec2 kEnd{230, 320};    // over the figure
constexpr Vec2 kEndSize{150, 150};

}  // namespace

// ---- start step ------------------------------------------------------------------------

std::array<std::string, 3> c_12::f_exp_texts(bool korean) const {
  if (korean) return {"버튼을 순서대로 눌러서", "턱걸이를 하자!!", "시작 !"};
  return {"Press the button in order", "let's Pull Up!!", "START !"};
}

void c_12::f_setup_begin() {
  as_act = require<AudioSource>(scene(), "as_act");
  for (int p = 0; p < 2; ++p) i_mans[p] = require<Image>(scene(), "i_man" + std::to_string(p));
}

void c_12::f_setup_player(int p) {
  in_scores[p] = 0;
  in_man_ups[p] = 0;
}

// ---- frame step ------------------------------------------------------------------------

void c_12::update() {
  f_input();
  // A pause holds only the explanation: the bar, the score effects and the end timer go on.
  if (!bo_pause && bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    f_bar_step(0);
    f_bar_step(1);
    f_end_test();
    for (int p = 0; p < 2; ++p) f_fade_scorefx(p);
  }
  f_step_endtimer();
}

// ---- play --------------------------------------------------------------------------------

void c_12::f_act(int p, int up) {
  if (bo_exp) return;
  if (up) {
    i_mans[p]->picture = s_up;
    in_man_ups[p] = 1;
    as_act->play();
    return;
  }
  i_mans[p]->picture = s_down;
  if (in_man_ups[p] == 1) f_score(p);
  in_man_ups[p] = 0;
}

// ---- scene -------------------------------------------------------------------------------

namespace {

void build_player(Scene& s, const ClassicKit& kit, int p, std::function<void()> up, std::function<void()> down) {
  std::string n = std::to_string(p);
  GameObject* canvas = kit.canvases[p].get();
  add_image(s, {.name = "i_man" + n, .parent = canvas, .pos = kMan, .size = kManSize,
                .picture = "texture/12_down", .raycast_target = false});
  // Pressed as the finger lands, so quick fingers are not held back by the lift.
  add_button(s, {.name = "b_up" + n, .parent = canvas, .pos = kUp, .size = kButtonSize,
                 .picture = "texture/12_button_up", .color = kPlayerColour[p], .on_down = std::move(up)});
  add_button(s, {.name = "b_down" + n, .parent = canvas, .pos = kDown, .size = kButtonSize,
                 .picture = "texture/12_button_down", .color = kPlayerColour[p], .on_down = std::move(down)});

  kit.t_score[p]->set_local_position({kScore.x, kScore.y, 0});
  kit.t_scorefx[p]->set_local_position({kScore.x, kScore.y, 0});
  kit.t_exp[p]->set_local_position({kCaption.x, kCaption.y, 0});
  Text& t = *kit.t_exp[p]->get<Text>();
  t.size = kCaptionSize;
  t.font_size = 36;
  kit.i_end[p]->set_local_position({kEnd.x, kEnd.y, 0});
  kit.i_end[p]->get<Image>()->size = kEndSize;
  kit.i_end[p]->set_as_last_sibling();
  place_next_button(kit, p, kNext, kNextSize, 40);
}

void build_scene_12(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.backdrop = "texture/12_gym", .exp_colour = {0.15f, 0.2f, 0.3f, 1}});

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/12_pull";

  c_12& game = s.create("Main Camera").add<c_12>();
  Ref<c_12> ref(&game);
  build_player(s, kit, 0, calls(ref, &c_12::f_press_up0), calls(ref, &c_12::f_press_down0));
  build_player(s, kit, 1, calls(ref, &c_12::f_press_up1), calls(ref, &c_12::f_press_down1));
  // The title card over the hanging figure while the game explains itself; the arrow
  // buttons stay in view.
  place_title_cards(s, {kMan.x, kMan.y - 20}, 0.75f);
}

}  // namespace

DT_REGISTER(resources::register_scene("12", build_scene_12));

}  // namespace dt
