// Fruit cards' pieces that the scene builder places: the card template "prefab/card03"
// (registered in fruit_art.cpp with the sixteen fruits, the card plate, the cloth and the
// point sound) and the target displays.
#pragma once

namespace dt {

class Scene;

namespace fruit_art {

// The child of a card or a target display whose first material shows its picture.
inline constexpr const char* kFace = "face";

// Target display "g_rule"+p over its player's strip: world z `lower_z` for the lower
// player, mirrored for the upper one and turned to face them. Starts hidden.
void add_target_display(Scene& s, int p, float lower_z);

}  // namespace fruit_art
}  // namespace dt
