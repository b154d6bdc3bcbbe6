// Scene helpers: components that scene data puts on short-lived objects.
//
//   c_autodestroy       removes its object (with its children) once it has counted more
//                       than `max` frames: with max 50 in its 51st frame, with 0 in its
//                       first. Counts frame steps, so it stands still while frame steps
//                       do not run for it, and does not care about the time scale.
//   c_autodestroy_time  removes its object `sec` seconds of real time after it starts,
//                       also while the game is paused (0: on the next frame).
//   c_event             F_sound(nm), called by animation events, plays "wav/"+nm on the
//                       next of its three sound sources in turn (0, 1, 2, 0, ...); with no
//                       first source it does nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/world.h"

namespace dt {

class c_autodestroy : public Behaviour<c_autodestroy> {
 public:
  int max = 50;
  void update() override;

 private:
  int n = 0;
};

class c_autodestroy_time : public Behaviour<c_autodestroy_time> {
 public:
  float sec = 0;
  void start() override;

 private:
  Sequence IE_destroy();
};

class c_event : public Behaviour<c_event> {
 public:
  std::array<Ref<AudioSource>, 3> audios;
  void F_sound(std::string_view nm);
  bool on_message(std::string_view method, std::string_view arg) override;
  int audio_number() const { return audio_n; }

 private:
  int audio_n = 0;
};

}  // namespace dt
