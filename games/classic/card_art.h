// Shared pieces of the card games' scenes: card sizes, clip names and the table.
//
// The card templates ("prefab/card01", "prefab/card02"), their pictures, the rectangle
// effects ("particle/p_rect", "particle/p_rect_1time") and the card sounds are
// registered in card_art.cpp; scenes only need the names and sizes below.
#pragma once

#include "engine/math.h"

namespace dt {

class GameObject;
class Scene;

namespace card_art {

// World units; the card tables' cameras show 1.4 to 1.5 screen pixels per unit.
inline constexpr Vec2 kCard01Size{68, 75};  // a card-matching card
inline constexpr float kCard02Size = 46;     // a flip-race card
inline constexpr float kCard02Cell = 50;     // its touch area (the layout's spacing)
inline constexpr float kTurnSeconds = 0.25f;  // a half turn
inline constexpr float kShowSeconds = 0.6f;   // a card turned up is shown this long before it can be judged
inline constexpr const char* kOpenClip = "card_open";
inline constexpr const char* kCloseClip = "card_close";
inline constexpr const char* kSnapClip = "card_snap";

// The card table: "Main Camera" straight above the middle at `camera_height` (the upper
// player's half at the top of the screen), the felt under the cards and the veil
// "g_veil", a dark sheet over the cards that starts hidden and is shown at the verdict so
// the verdict pictures and captions read clearly. Returns the camera object.
GameObject& add_table(Scene& s, float camera_height, Vec2 felt_size);
inline constexpr const char* kVeil = "g_veil";

}  // namespace card_art
}  // namespace dt
