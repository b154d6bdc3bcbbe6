// Sound for the SDL front end through SDL_mixer.
//
// SoundPlayer opens the audio device when it is made. With no sound device it says so in
// ONE warning line, tries SDL's dummy driver, and otherwise stays silent; nothing fails
// later either way. Each engine sound source plays on its own mixer channel (taken on its
// first play, handed to another source once it has fallen quiet), so a new play on a
// source cuts what that source played before while other sources go on. Clips come from
// the resource registry ("wav/NAME"), converted once to the device's format and kept
// for the player's life (Mix_QuickLoad_RAW neither copies nor converts).
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

namespace dt::sdl {

class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // The mixer is running (on a real device or the dummy driver).
  bool is_open() const { return open_; }
  // The driver in use ("pulseaudio", "alsa", "dummy"), empty when silent.
  const std::string& driver() const { return driver_; }

  // Carries out one frame's sound events in order.
  void play(const std::vector<SoundEvent>& events);
  void handle(const SoundEvent& e);
  bool is_playing(unsigned source_id) const;
  int channel_count() const;

 private:
  struct Clip {
    std::vector<Uint8> data;  // device format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  bool try_open(std::string& error);
  Mix_Chunk* chunk(const std::string& clip_name);
  int channel_for(unsigned source_id);

  bool open_ = false;
  bool own_subsystem_ = false;
  std::string driver_;
  int freq_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
  std::unordered_map<unsigned, int> channel_of_;  // source id -> mixer channel
  std::vector<long long> owner_;                  // mixer channel -> source id, -1 free
};

}  // namespace dt::sdl
