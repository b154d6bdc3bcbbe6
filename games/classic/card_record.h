// The card record: the small component every card of the card games carries.
//
// Card matching fills all four fields; the flip race and the fruit cards use only `n`
// (their card number). A card with `touch` set is turned up or reserved and ignores
// touches until the game clears the flag.
#pragma once

#include <cstdint>

#include "engine/object.h"

namespace dt {

class c_3_card : public Behaviour<c_3_card> {
 public:
  int32_t x = 0;       // row: the player set, 0 lower or 1 upper
  int32_t y = 0;       // column, 0 to 19
  int32_t n = 0;       // picture number (card matching) or card number
  bool touch = false;  // turned up or reserved
};

}  // namespace dt
