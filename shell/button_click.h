// Every button of a shell screen clicks softly when pressed ("wav/sh_click" on the
// scene's "as_click" source). Call after the screen's buttons are built.
#pragma once

#include "engine/scene.h"

namespace dt {

void add_button_clicks(Scene& scene);

}  // namespace dt
