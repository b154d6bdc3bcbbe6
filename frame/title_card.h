// While a game explains itself, each half shows what game this is: the menu tile's
// picture and the game's name, on a card turned to face that half's player. The card
// fades away once play begins. It is presentation only: it counts nothing, catches no
// touch and is made from the scene's name ("7" shows game 7).
#pragma once

#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"

namespace dt {

class c_title_card : public Behaviour<c_title_card> {
 public:
  std::function<bool()> explaining;  // true while the explanation runs
  void update() override;

 private:
  float fade_ = 1;
  std::vector<float> base_alpha_;
};

// A card on each player's half at `at` (panel pixels) at `scale`, on canvases of its own
// drawn over the game's widgets ("canvas_title0" / "canvas_title1"). No card for a scene
// that is not a game.
void add_title_cards(Scene& scene, Vec2 at, std::function<bool()> explaining, float scale = 1);

// Moves both halves' cards to `at` (panel pixels) at `scale`, for a game whose field
// leaves room for the card elsewhere than the kit's place. Nothing happens without cards.
void place_title_cards(Scene& scene, Vec2 at, float scale = 1);

}  // namespace dt
