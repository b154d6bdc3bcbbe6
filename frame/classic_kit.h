// The objects every classic game scene shares, built in one call.
//
// build_classic_kit() adds, in this order: "ctext" (the interface text table, first so its
// texts are filled before the controller's start step reads them), a canvas per panel
// ("canvas0" lower, "canvas1" upper, turned to face player 2) and a screen canvas
// "canvas_screen"; optionally a backdrop picture filling each panel (for games without a
// world of their own); per player p, on canvas p with the same panel coordinates:
// "t_exp"+p, "i_time"+p, "i_end"+p, "t_score"+p, "t_scorefx"+p and the next button
// "b_nextgame"+p (caption child "text"); the divider on the middle line; and the pause
// panel "p_menu" (on the screen canvas, drawn on top) with "t_menu_title", "b_resume" and
// "b_menu". Next, resume and menu buttons are bound to the scene's classic controller
// (found when pressed), so the controller may be added after the kit.
//
// Objects start shown; the controller's start step hides what must be hidden. Games move
// or restyle the returned objects after the call if their layout needs it.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "content/palette.h"

namespace dt {

// Panel layout of the kit (panel pixels, origin bottom-left of each 720 x 640 half).
namespace kit_layout {
inline constexpr Vec2 kBar{360, 610};         // time bar, along the middle line
inline constexpr Vec2 kBarSize{660, 22};
inline constexpr Vec2 kScore{70, 545};        // score caption, top left of the half
inline constexpr Vec2 kScoreFx{70, 545};      // score effect, over it
inline constexpr Vec2 kExp{360, 430};         // explanation and verdict caption
inline constexpr Vec2 kEnd{360, 300};         // verdict picture
inline constexpr Vec2 kEndSize{210, 210};
inline constexpr Vec2 kNext{360, 140};        // next button
inline constexpr Vec2 kNextSize{320, 130};
}  // namespace kit_layout

struct ClassicKitDesc {
  std::string backdrop;                   // "texture/..." drawn behind the UI of each panel
  Color backdrop_colour{1, 1, 1, 1};
  Color exp_colour{1, 1, 1, 1};           // explanation captions' red, green and blue
  std::string next_caption;               // caption inside the next buttons; empty: " NEXT "
                                          // (Korean " 다음 게임 ")
  bool scores = true;                     // false: score captions start empty
};

struct ClassicKit {
  ObjectRef ctext;
  std::array<ObjectRef, 2> canvases;      // lower, upper
  ObjectRef screen_canvas;
  std::array<ObjectRef, 2> t_exp, i_time, i_end, t_score, t_scorefx, b_nextgame;
  ObjectRef p_menu;
};

ClassicKit build_classic_kit(Scene& scene, const ClassicKitDesc& desc = {});

// Moves and resizes player p's next button (its picture, touch area and caption box) where a
// game's layout needs the room; `caption_size` 0 keeps the caption's font size.
void place_next_button(const ClassicKit& kit, int p, Vec2 pos, Vec2 size, float caption_size = 0);

// "Main Camera" at `height` above the table's middle, looking straight down with the upper
// player's half (z above 0) at the top of the screen; fills the whole screen.
GameObject& add_table_camera(Scene& scene, float height, float fov, Color background);

// Player p's own camera "cam"+p for games where each player has a world of their own:
// at `pos` turned by `euler` (degrees), player 2's rolled half round about its view axis
// to face them; it fills player p's half of the screen (player 2's drawn after).
GameObject& add_half_camera(Scene& scene, int p, Vec3 pos, Vec3 euler, float fov, Color background);

// A flat picture: a quad of `size` world units in the local x/y plane of a new object
// under `parent`, at `local` turned by `euler` (degrees).
GameObject& add_flat_picture(Scene& scene, GameObject* parent, const std::string& name, Vec3 local, Vec3 euler,
                             Vec2 size, const std::string& picture);

}  // namespace dt
