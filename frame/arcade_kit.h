// What every arcade scene ("20" to "26") shares, built in one call before the game's own
// objects so that the match controller starts first:
//   "p_menu"      the pause panel (whole screen, on top) with the interface text table,
//                 the match controller, the caption "t_menu_title" and the buttons
//                 "b_cancel" and "b_menu";
//   "cam0"/"cam1" the players' cameras, lower and upper half; player 1's camera sits
//                 `field_offset` further along x and is rolled 180 degrees about its view
//                 axis so that its field faces the upper player;
//   "t_exp"+p, "i_end"+p   explanation / verdict caption and end picture per player;
//   "g_nextgame"  holding "b_nextgame0" (lower half) and "b_nextgame1" (upper half);
//   "as0".."as2"  the controller's three sound sources.
// The game adds its own widgets to `panels[p]` (player p's half, panel pixels 720 x 640,
// origin at that player's bottom-left) and its world objects around the two fields.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "content/palette.h"

namespace dt {

class c_button_inGame;

struct ArcadeKitDesc {
  Vec3 cam_pos{0, 0, -500};   // player 0's camera
  Vec3 cam_euler{0, 0, 0};    // its angles (degrees); player 1's adds a roll of 180
  float field_offset = 2000;  // player 1's field lies this far along x (0: one shared field)
  float fov = 40;
  Color background{0.2f, 0.25f, 0.3f, 1};
};

struct ArcadeKit {
  c_button_inGame* controller = nullptr;
  std::array<GameObject*, 2> panels{};   // the players' canvases for the game's widgets
  std::array<GameObject*, 2> cams{};
};

ArcadeKit build_arcade_kit(Scene& scene, const ArcadeKitDesc& desc);

// A time bar on a player's panel: the returned object is the bar's left end; its x scale
// (1 = full) shortens the bar towards that end.
GameObject& add_arcade_time_bar(Scene& scene, GameObject* panel, const std::string& name);
// A time bar (as above) carrying an Animator whose one state "time" shrinks the bar over
// `clip_seconds`. It is switched off (`enabled` false) until the game starts it.
GameObject& add_arcade_timer(Scene& scene, GameObject* panel, const std::string& name, float clip_seconds);
// A right/wrong mark on a player's panel: an Image showing "texture/x", switched off, with
// an Animator whose one state pops the mark up and fades it out over `clip_seconds`;
// switching it on plays that from the start.
GameObject& add_arcade_mark(Scene& scene, GameObject* panel, const std::string& name, Vec2 pos, float size,
                            float clip_seconds);
// One play button per colour in a row along the bottom of player p's half, thumb-sized,
// named base + p + i; a press hands "p" "i" (two digits) to `press`.
void add_arcade_button_row(Scene& scene, GameObject* panel, int player, const std::string& base,
                           const std::string& picture, std::span<const Color> colours,
                           std::function<void(const std::string&)> press);
// Moves player p's next button (from the kit's place, which may lie over a game's buttons).
void place_next_button(Scene& scene, int p, Vec2 pos, Vec2 size);
// A score caption in the player's colour near the middle line, reading "0".
GameObject& add_arcade_score(Scene& scene, GameObject* panel, int player, const std::string& name);


}  // namespace dt
