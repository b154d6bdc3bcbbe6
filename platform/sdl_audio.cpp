#include "platform/sdl_audio.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

#include "engine/resources.h"
#include "platform/sdl_common.h"

namespace dt::sdl {
namespace {
constexpr int kFirstChannels = 16;

// A player a window left open and paused (SoundStarter::leave_open). Never freed at exit:
// the process ends with it, and the device's thread goes with the process. Reachable from
// here, so leak checkers do not count it.
std::mutex left_open_mutex;
SoundPlayer* left_open = nullptr;

std::unique_ptr<SoundPlayer> take_left_open() {
  std::lock_guard lock(left_open_mutex);
  return std::unique_ptr<SoundPlayer>(std::exchange(left_open, nullptr));
}
}  // namespace

// Runs on SDL's audio thread: no allocation, a block of sums on the stack at a time.
void mix_voices(std::span<Voice> voices, std::span<int16_t> out) {
  constexpr size_t kBlock = 512;
  int32_t sum[kBlock];
  for (size_t at = 0; at < out.size(); at += kBlock) {
    const size_t n = std::min(kBlock, out.size() - at);
    std::fill_n(sum, n, 0);
    for (Voice& v : voices) {
      if (!v.clip) continue;
      const std::vector<int16_t>& c = *v.clip;
      for (size_t i = 0; i < n; ++i) {
        if (v.pos >= c.size()) {
          v.pos = 0;
          if (!v.loop || c.empty()) {
            v.clip = nullptr;
            break;
          }
        }
        sum[i] += c[v.pos++] * v.volume / Voice::kFullVolume;
      }
    }
    for (size_t i = 0; i < n; ++i) out[at + i] = int16_t(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
  }
}

SoundPlayer::SoundPlayer(bool fall_back_now) {
  // A device an earlier window left open closes first, so this one opens with the driver
  // asked for now (and one device plays at a time).
  take_left_open().reset();
  if (!try_open(error_) && fall_back_now) fall_back();
}

void SoundPlayer::fall_back() {
  if (is_open()) return;
  // No device: SDL's dummy driver keeps the mixer (and its timing) going, silently.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string ignored;
  bool dummy = try_open(ignored);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  warn("no sound device (" + error_ + "); " + (dummy ? "playing silently" : "no sound"));
}

void SDLCALL SoundPlayer::fill(void* self, Uint8* stream, int len) {
  auto* p = static_cast<SoundPlayer*>(self);
  mix_voices(p->voices_, std::span<int16_t>(reinterpret_cast<int16_t*>(stream), size_t(len) / sizeof(int16_t)));
}

bool SoundPlayer::try_open(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    own_subsystem_ = true;
  }
  voices_.assign(kFirstChannels, Voice{});
  owner_.assign(kFirstChannels, -1);
  SDL_AudioSpec want{};
  want.freq = kClipRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // 11.6 ms a buffer; closing the device waits twice that for it to drain
  want.callback = &SoundPlayer::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts from the clips' format to the hardware's.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    own_subsystem_ = false;
    return false;
  }
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundPlayer::close_device() {
  if (device_) SDL_CloseAudioDevice(device_);  // the callback has ended when this returns
  device_ = 0;
}

void SoundPlayer::pause() {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  for (Voice& v : voices_) v.clip = nullptr;
  SDL_UnlockAudioDevice(device_);
  // SDL sets the pause under the device's lock, so the mixer has returned and its thread
  // fills silence from here on.
  SDL_PauseAudioDevice(device_, 1);
}

SoundPlayer::~SoundPlayer() {
  close_device();
  if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<int16_t>* SoundPlayer::clip(const std::string& clip_name) {
  auto it = clips_.find(clip_name);
  if (it == clips_.end()) {
    const AudioClip& src = resources::clip("wav/" + clip_name);  // a missing clip warns there
    it = clips_.emplace(clip_name, std::make_unique<std::vector<int16_t>>(src.samples)).first;
  }
  return it->second->empty() ? nullptr : it->second.get();
}

// Call with the device locked.
int SoundPlayer::channel_for(unsigned source_id) {
  auto it = channel_of_.find(source_id);
  if (it != channel_of_.end()) return it->second;
  int ch = -1;
  for (size_t i = 0; i < owner_.size() && ch < 0; ++i)
    if (owner_[i] < 0 || !voices_[i].playing()) ch = int(i);
  if (ch < 0) {
    ch = int(owner_.size());
    owner_.resize(owner_.size() * 2, -1);
    voices_.resize(owner_.size());
  }
  if (owner_[size_t(ch)] >= 0) channel_of_.erase(unsigned(owner_[size_t(ch)]));
  owner_[size_t(ch)] = source_id;
  channel_of_[source_id] = ch;
  return ch;
}

void SoundPlayer::handle(const SoundEvent& e) {
  if (!is_open()) return;
  if (e.kind == SoundEvent::Kind::stop) {
    auto it = channel_of_.find(e.source_id);
    if (it == channel_of_.end()) return;
    SDL_LockAudioDevice(device_);
    voices_[size_t(it->second)].clip = nullptr;
    SDL_UnlockAudioDevice(device_);
    return;
  }
  const std::vector<int16_t>* c = clip(e.clip);  // null: the new (missing) sound still cuts the old one
  SDL_LockAudioDevice(device_);
  Voice& v = voices_[size_t(channel_for(e.source_id))];
  v.clip = c;
  v.pos = 0;
  v.volume = int(std::clamp(e.volume, 0.0f, 1.0f) * Voice::kFullVolume + 0.5f);
  v.loop = e.loop;
  SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::play(const std::vector<SoundEvent>& events) {
  if (!is_open()) return;
  // Sounds of one frame start in the same buffer: clips are made ready first, then the
  // device is held (its lock is recursive) while every event takes effect.
  for (const SoundEvent& e : events)
    if (e.kind != SoundEvent::Kind::stop) clip(e.clip);
  SDL_LockAudioDevice(device_);
  for (const SoundEvent& e : events) handle(e);
  SDL_UnlockAudioDevice(device_);
}

bool SoundPlayer::is_playing(unsigned source_id) const {
  auto it = channel_of_.find(source_id);
  if (!is_open() || it == channel_of_.end()) return false;
  SDL_LockAudioDevice(device_);
  const bool playing = voices_[size_t(it->second)].playing();
  SDL_UnlockAudioDevice(device_);
  return playing;
}

int SoundPlayer::channel_count() const { return int(owner_.size()); }

// An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text)
// when its own threads end.
SoundStarter::SoundStarter() {
  worker_ = SDL_CreateThread(
      [](void* self) {
        auto* starter = static_cast<SoundStarter*>(self);
        starter->opening_ = std::make_unique<SoundPlayer>(false);
        starter->opened_.store(true, std::memory_order_release);
        return 0;
      },
      "sound start", this);
  if (!worker_) {  // no thread: open here
    opening_ = std::make_unique<SoundPlayer>(false);
    opened_.store(true, std::memory_order_release);
  }
}

SoundStarter::~SoundStarter() {
  if (worker_) SDL_WaitThread(worker_, nullptr);
}

void SoundStarter::leave_open() {
  if (worker_) SDL_WaitThread(worker_, nullptr);
  worker_ = nullptr;
  std::unique_ptr<SoundPlayer> p = player_ ? std::move(player_) : std::move(opening_);
  if (!p || !p->is_open()) return;  // no device: nothing to wait for
  p->pause();
  std::unique_ptr<SoundPlayer> older;  // two windows at once: the older one closes
  {
    std::lock_guard lock(left_open_mutex);
    older.reset(std::exchange(left_open, p.release()));
  }
}

void SoundStarter::finish() {
  if (worker_) SDL_WaitThread(worker_, nullptr);
  worker_ = nullptr;
  player_ = std::move(opening_);
  player_->fall_back();
  player_->play(early_);
  early_.clear();
}

SoundPlayer* SoundStarter::player() {
  if (!player_ && opened_.load(std::memory_order_acquire)) finish();
  return player_.get();
}

SoundPlayer& SoundStarter::wait() {
  if (!player_) finish();
  return *player_;
}

void SoundStarter::play(const std::vector<SoundEvent>& events) {
  if (SoundPlayer* p = player()) p->play(events);
  else early_.insert(early_.end(), events.begin(), events.end());
}

}  // namespace dt::sdl
