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

// World units; the card tables' camera shows about 1.5 screen pixels per unit.
inline constexpr Vec2 kCard01Size{68, 75};  // a card-matching card
inline constexpr float kCard02Size = 46;     // a flip-race card
inline constexpr float kCard02Cell = 50;     // its touch area (the layout's spacing)
inline constexpr float kTurnSeconds = 0.25f;
inline constexpr const char* kOpenClip = "card_open";
inline constexpr const char* kCloseClip = "card_close";
inline constexpr const char* kSnapClip = "card_snap";

// The effect object removes itself after at least `frames` frames, once its particles are gone.
void remove_after(GameObject& fx, int frames);

}  // namespace card_art
}  // namespace dt
