// A caption that repeats another caption's text, for the copy turned towards the other
// player (a pause panel's title on a panel both players read).
#pragma once

#include "engine/object.h"
#include "engine/ui.h"

namespace dt {

class c_mirror_text : public Behaviour<c_mirror_text> {
 public:
  ObjectRef source;  // the object whose Text is repeated
  void start() override { copy(); }
  void update() override { copy(); }

 private:
  void copy() {
    GameObject* s = source.get();
    Text* from = s ? s->get<Text>() : nullptr;
    Text* to = object().get<Text>();
    if (from && to) to->text = from->text;
  }
};

}  // namespace dt
