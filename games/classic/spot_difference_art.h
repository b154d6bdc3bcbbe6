// The twenty picture pairs of the spot-the-difference game, as data the scene builds
// from: each pair is a backdrop and a handful of emoji placed on it; the right-hand
// picture changes three of them (another emoji, gone, or bigger). Pictures (the backdrops
// and one per emoji) are registered in spot_difference_art.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace dt::spot_art {

inline constexpr int kPairs = 20;
inline constexpr float kSide = 320;  // a picture's side, panel pixels

struct Item {
  const char* emoji;
  float x, y;  // centre, picture pixels from the bottom-left
  float size;
};

enum class Change { swap, gone, grow };

struct Difference {
  int item;  // index into the pair's items
  Change change;
  const char* emoji = nullptr;  // the other emoji, for a swap
};

struct Pair {
  const char* backdrop;  // "texture/17_..."
  std::vector<Item> items;
  std::array<Difference, 3> differences;
};

const Pair& pair(int k);
// The picture path of one emoji.
std::string emoji_picture(const char* emoji);
// The item as the right-hand picture shows it (size 0: gone).
Item changed(const Pair& p, int item);

}  // namespace dt::spot_art
