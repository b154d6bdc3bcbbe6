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

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

namespace dt::sdl {

class SoundPlayer {
 public:
  // Opens the device, or else (now, or later through fall_back()) the dummy driver.
  explicit SoundPlayer(bool fall_back_now = true);
  // After a failed device open: the dummy driver, with the one warning. Sets hints, so
  // call it on the thread that runs the window.
  void fall_back();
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

  std::string error_;  // why the device did not open
  bool open_ = false;
  bool own_subsystem_ = false;
  std::string driver_;
  int freq_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
  std::unordered_map<unsigned, int> channel_of_;  // source id -> mixer channel
  std::vector<long long> owner_;                  // mixer channel -> source id, -1 free
};

// Opens a SoundPlayer on a thread of its own, so that probing for a device (a good part
// of a second where there is none) never holds up the window. Sounds played before it
// is open are kept and played, in order, once it is.
class SoundStarter {
 public:
  SoundStarter();
  ~SoundStarter();  // waits for the opening to end
  SoundStarter(const SoundStarter&) = delete;
  SoundStarter& operator=(const SoundStarter&) = delete;

  void play(const std::vector<SoundEvent>& events);
  // The player once it is open, null before; never blocks. Call from the window's thread.
  SoundPlayer* player();
  // Waits for the opening and returns the player.
  SoundPlayer& wait();

 private:
  void finish();
  std::unique_ptr<SoundPlayer> opening_;  // written by the worker until `opened_`
  std::atomic<bool> opened_{false};
  SDL_Thread* worker_ = nullptr;
  std::unique_ptr<SoundPlayer> player_;
  std::vector<SoundEvent> early_;
};

}  // namespace dt::sdl
