/*
 * Builds the pause panel as canvases parented to the caller's menu object: an optional dim layer
 * first, then one side per player. The language is read once at the start, and both sides are
 * built from the same strings and handlers. The lower side has to come first, because the upper
 * title takes the lower title as its source.
 */
#include "shell/pause_panel.h"

#include "content/mirror_text.h"
#include "engine/ui.h"
#include "shell/c_text.h"

namespace dt {
namespace {

constexpr Color kDim{0.03f, 0.04f, 0.09f, 0.72f};
constexpr Color kCard{0.14f, 0.17f, 0.29f, 0.97f};
constexpr Color kQuestion{1, 0.95f, 0.82f, 1};
constexpr Color kResume{0.42f, 0.8f, 0.52f, 1};
constexpr Color kLeave{0.98f, 0.66f, 0.3f, 1};

}  // namespace

void add_pause_sides(Scene& scene, GameObject& menu, const PausePanelDesc& d) {
  const bool korean = is_korean(scene.engine());
  const std::string question = korean ? "메인메뉴로 돌아가시겠습니까?" : "Return To Main Menu?";
  // A caption given in the description wins in either language; only an empty one falls back to
  // the Korean or English default.
  const std::string resume = !d.resume_caption.empty() ? d.resume_caption : korean ? "계속" : "Resume";
  const std::string leave = !d.menu_caption.empty() ? d.menu_caption : korean ? "메뉴" : "Menu";

  if (d.dim) {
    GameObject& dim_canvas = add_canvas(scene, {.name = "c_menu_dim", .panel = Panel::screen});
    dim_canvas.set_parent(&menu, false);
    dim_canvas.set_position({0, 0, 0});
    add_image(scene, {.name = "i_menu_dim", .parent = &dim_canvas, .pos = {360, 640}, .size = {720, 1280},
                      .picture = "texture/white", .color = kDim, .raycast_target = d.dim_catches_touches});
  }
  // Declared outside the loop so that the reference stored in pass 0 is still there in pass 1.
  ObjectRef lower_title;
  for (int p = 0; p < 2; ++p) {
    // Titles and buttons are bare for the lower player and end in "1" for the upper, as in
    // "b_menu" and "b_menu1"; canvases and cards carry p itself, so theirs end in 0 and 1.
    const std::string suffix = p == 0 ? "" : "1";
    GameObject& side = add_canvas(scene, {.name = "c_menu_side" + std::to_string(p),
                                          .panel = p == 0 ? Panel::lower : Panel::upper});
    side.set_parent(&menu, false);
    side.set_position({0, 0, 0});
    add_image(scene, {.name = "i_menu_panel" + std::to_string(p), .parent = &side, .pos = {360, 330},
                      .size = {620, 420}, .picture = "texture/ui_panel", .color = kCard,
                      .raycast_target = d.dim_catches_touches});
    GameObject& title = add_text(scene, {.name = "t_menu_title" + suffix, .parent = &side, .pos = {360, 450},
                                         .size = {580, 110}, .text = question, .font_size = 40,
                                         .color = kQuestion});
    if (p == 0) lower_title = title.ref();
    else title.add<c_mirror_text>().source = lower_title;
    // Positions are centres: this button spans x 90 to 340 and the other 380 to 630, leaving a gap
    // of 40 inside the card's 50 to 670.
    add_button(scene, {.name = d.resume_name + suffix, .parent = &side, .pos = {215, 260}, .size = {250, 130},
                       .picture = "texture/ui_button", .color = kResume, .caption = resume, .caption_size = 40,
                       .caption_color = {1, 1, 1, 1}, .on_press = d.on_resume});
    add_button(scene, {.name = "b_menu" + suffix, .parent = &side, .pos = {505, 260}, .size = {250, 130},
                       .picture = "texture/ui_button", .color = kLeave, .caption = leave, .caption_size = 40,
                       .caption_color = {1, 1, 1, 1}, .on_press = d.on_menu});
  }
}

}  // namespace dt
