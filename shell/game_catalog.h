// The games the menu offers: for each game index, its display names and tile picture.
//
// Game k is played in the scene named k in decimal. The menu's tiles, the slots and the
// result table read their names from here; the tile pictures are registered in
// content/menu_art.cpp under tile_picture(k).
#pragma once

#include <string>
#include <string_view>

namespace dt {

inline constexpr int kGameCount = 27;   // games 0 to 26
inline constexpr int kTileCount = 50;   // tiles on the menu; the rest are empty
inline constexpr int kSlotCount = 5;    // games per sequence

struct GameInfo {
  std::string_view name_eng;  // short English display name
  std::string_view name_kor;  // Korean display name of the same meaning
  std::string_view emoji;     // what the tile shows
};

// Null for an index outside 0..kGameCount-1.
const GameInfo* game_info(int index);
// "texture/sh_tile_00" ... for game k.
std::string tile_picture(int index);

}  // namespace dt
