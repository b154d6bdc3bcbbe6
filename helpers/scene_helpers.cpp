#include "helpers/scene_helpers.h"

#include <string>


namespace dt {

void c_autodestroy::update() {
  ++n;
  if (n > max) object().destroy();
}

void c_autodestroy_time::start() { start_sequence(*this, IE_destroy()); }

Sequence c_autodestroy_time::IE_destroy() {
  co_await real_seconds(sec);
  object().destroy();
}

void c_event::F_sound(std::string_view nm) {
  if (!audios[0]) return;
  std::string path = "wav/" + std::string(nm);
  if (AudioSource* src = audios[size_t(audio_n)].get()) {
    // Starting again cuts what the source played; a clip that does not exist plays as
    // silence (the registry warns once).
    src->stop();
    src->clip = path;
    src->play();
  }
  audio_n = (audio_n + 1) % int(audios.size());
}

bool c_event::on_message(std::string_view method, std::string_view arg) {
  if (method != "F_sound") return false;
  F_sound(arg);
  return true;
}

}  // namespace dt
