// The players' colours, one table for every scene: player 1 (lower half) blue, player 2
// (upper half) red, with light tints of each for backgrounds.
#pragma once

#include "engine/math.h"

namespace dt {

inline constexpr Color kPlayerColour[2] = {{0.23f, 0.51f, 0.96f, 1}, {0.94f, 0.30f, 0.30f, 1}};
inline constexpr Color kPlayerTint[2] = {{0.5f, 0.5f, 1, 1}, {1, 0.5f, 0.5f, 1}};

}  // namespace dt
