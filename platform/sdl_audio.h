// Sound for the SDL front end: SDL's own audio device and a small mixer of ours.
//
// SoundPlayer opens the audio device when it is made. With no sound device it says so in
// ONE warning line, tries SDL's dummy driver, and otherwise stays silent; nothing fails
// later either way. Each engine sound source plays on its own mixer channel (taken on its
// first play, handed to another source once it has fallen quiet), so a new play on a
// source cuts what that source played before while other sources go on. The device is
// opened in the clips' own format (mono 16-bit at kClipRate; SDL converts to what the
// hardware takes), so clips from the resource registry ("wav/NAME") play as they are,
// copied once and kept for the player's life.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

namespace dt::sdl {

// One mixer channel: a clip, where it is in it, its volume and whether it loops.
struct Voice {
  static constexpr int kFullVolume = 128;
  const std::vector<int16_t>* clip = nullptr;  // null: quiet
  size_t pos = 0;
  int volume = kFullVolume;  // 0 to kFullVolume
  bool loop = false;
  bool playing() const { return clip != nullptr; }
};

// Mixes the voices into `out` (mono samples), saturating at the 16-bit limits; a voice
// that reaches its clip's end falls quiet unless it loops.
void mix_voices(std::span<Voice> voices, std::span<int16_t> out);

class SoundPlayer {
 public:
  // Opens the device, or else (now, or later through fall_back()) the dummy driver. A
  // player an earlier window left open (SoundStarter::leave_open) is closed first.
  explicit SoundPlayer(bool fall_back_now = true);
  // After a failed device open: the dummy driver, with the one warning. Sets hints, so
  // call it on the thread that runs the window.
  void fall_back();
  // Closes the device (any thread; nothing plays after it); the destructor then only
  // ends the audio subsystem it started. Closing waits for SDL's audio thread, which
  // sleeps a buffer and then twice a buffer "to drain".
  void close_device();
  // Silences every channel and pauses the device: once this returns the mixer is never
  // called again, and the device plays silence until it is closed.
  void pause();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // The mixer is running (on a real device or the dummy driver).
  bool is_open() const { return device_ != 0; }
  // The driver in use ("pulseaudio", "alsa", "dummy"), empty when silent.
  const std::string& driver() const { return driver_; }

  // Carries out one frame's sound events in order.
  void play(const std::vector<SoundEvent>& events);
  void handle(const SoundEvent& e);
  bool is_playing(unsigned source_id) const;
  int channel_count() const;

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int len);
  bool try_open(std::string& error);
  const std::vector<int16_t>* clip(const std::string& clip_name);
  int channel_for(unsigned source_id);

  std::string error_;  // why the device did not open
  SDL_AudioDeviceID device_ = 0;
  bool own_subsystem_ = false;
  std::string driver_;
  std::unordered_map<std::string, std::unique_ptr<std::vector<int16_t>>> clips_;  // empty: missing
  std::vector<Voice> voices_;                     // mixer channels; under the device lock
  std::unordered_map<unsigned, int> channel_of_;  // source id -> mixer channel
  std::vector<long long> owner_;                  // mixer channel -> source id, -1 free
};

// Opens a SoundPlayer on a thread of its own, so that probing for a device (a good part
// of a second where there is none) never holds up the window. Sounds played before it
// is open are kept and played, in order, once it is.
class SoundStarter {
 public:
  SoundStarter();
  ~SoundStarter();  // waits for the opening to end, then closes the device (it drains)
  SoundStarter(const SoundStarter&) = delete;
  SoundStarter& operator=(const SoundStarter&) = delete;

  void play(const std::vector<SoundEvent>& events);
  // The player once it is open, null before; never blocks. Call from the window's thread.
  SoundPlayer* player();
  // Waits for the opening and returns the player.
  SoundPlayer& wait();
  // Ends sound at once without waiting for the device to drain: the player is paused
  // (nothing plays after it) and left open, to close with the process or when the next
  // player opens (its driver may differ). Waits for an opening still under way.
  void leave_open();

 private:
  void finish();
  std::unique_ptr<SoundPlayer> opening_;  // written by the worker until `opened_`
  std::atomic<bool> opened_{false};
  SDL_Thread* worker_ = nullptr;
  std::unique_ptr<SoundPlayer> player_;
  std::vector<SoundEvent> early_;
};

}  // namespace dt::sdl
