/*
 * Wraps the handler of each button that has one, so a second call would wrap it twice.
 */
#include "shell/button_click.h"

#include "engine/ui.h"
#include "engine/world.h"

namespace dt {

void add_button_clicks(Scene& scene) {
  GameObject& source = scene.create("as_click");
  source.add<AudioSource>().clip = "wav/sh_click";
  ObjectRef click = source.ref();
  for (auto& o : scene.objects()) {
    Button* b = o->get<Button>();
    if (!b || !b->on_press) continue;
    // The old handler is copied into the lambda before on_press is overwritten.
    b->on_press = [click, handler = b->on_press] {
      if (GameObject* s = click.get())
        if (auto* a = s->get<AudioSource>()) a->play();
      handler();
    };
  }
}

}  // namespace dt
