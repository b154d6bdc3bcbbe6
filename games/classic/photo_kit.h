// What the two photo games (ghost photo, jump photo) share on each player's half: the
// viewfinder marks, the photo border that frames the view once the picture is taken
// ("i_photo"+p, hidden at first), and the round shutter button at the bottom right, clear
// of the kit's next button. Pictures in photo_kit.cpp.
#pragma once

#include <functional>
#include <string>

#include "engine/scene.h"

namespace dt::photo_kit {

// Adds the overlay of player p on a canvas of its own drawn under the kit's captions and
// returns the shutter button's object, named `shutter_name`.
GameObject& add_overlay(Scene& s, int p, const std::string& shutter_name, std::function<void()> on_press);

// Shows player p's photo border (at the end, for a player who took a photo).
void show_frame(Scene& s, int p);

// The two players' cameras "cam0" and "cam1", each filling its half of the screen, the
// upper one rolled to face player 2; `euler` turns the lower one.
void add_cameras(Scene& s, Vec3 at, Vec3 euler, float fov, Color background);

}  // namespace dt::photo_kit
