// The pause panel every game scene and the result screen share: the screen dimmed, and on
// each player's half a card turned to face that player with the question and two buttons,
// so either player can resume or leave.
//
// Under `menu` (the scene's "p_menu"): "i_menu_dim" over the whole screen (it catches
// touches, so play buttons under it cannot be pressed while paused), and per player p a
// canvas of that player's half holding "i_menu_panel"+p, the question ("t_menu_title" for
// the lower player, "t_menu_title1" for the upper, which repeats the lower one's text
// unless it is given its own), the resume button (desc.resume_name, the upper player's
// with "1" after it) and "b_menu" / "b_menu1". Both players' buttons call the same
// handlers. The question and captions are the interface texts of the stored language.
#pragma once

#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"

namespace dt {

struct PausePanelDesc {
  std::string resume_name = "b_resume";  // "b_cancel" in the arcade scenes
  std::string resume_caption;            // empty: "Resume" / "계속"
  std::string menu_caption;              // empty: "Menu" / "메뉴"
  std::function<void()> on_resume;
  std::function<void()> on_menu;
  bool dim = true;                       // false: `menu` itself is the dim layer
  bool dim_catches_touches = true;       // false: the dim layer and the cards let touches
                                         // through to the game (only the two buttons catch)
};

void add_pause_sides(Scene& scene, GameObject& menu, const PausePanelDesc& desc);

}  // namespace dt
