#include "platform/sdl_audio.h"

#include <algorithm>
#include <cstring>

#include "engine/resources.h"
#include "platform/sdl_common.h"

namespace dt::sdl {
namespace {
constexpr int kFirstChannels = 16;
}

SoundPlayer::SoundPlayer(bool fall_back_now) {
  if (!try_open(error_) && fall_back_now) fall_back();
}

void SoundPlayer::fall_back() {
  if (open_) return;
  // No device: SDL's dummy driver keeps the mixer (and its timing) going, silently.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string ignored;
  bool dummy = try_open(ignored);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  warn("no sound device (" + error_ + "); " + (dummy ? "playing silently" : "no sound"));
}

bool SoundPlayer::try_open(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    own_subsystem_ = true;
  }
  if (Mix_OpenAudio(kClipRate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    own_subsystem_ = false;
    return false;
  }
  int channels = 0;
  Mix_QuerySpec(&freq_, &format_, &channels);
  channels_ = channels;
  Mix_AllocateChannels(kFirstChannels);
  owner_.assign(kFirstChannels, -1);
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  open_ = true;
  return true;
}

SoundPlayer::~SoundPlayer() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
      if (c->chunk) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
  }
  clips_.clear();
  if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundPlayer::chunk(const std::string& clip_name) {
  auto it = clips_.find(clip_name);
  if (it != clips_.end()) return it->second->chunk;
  auto clip = std::make_unique<Clip>();
  const AudioClip& src = resources::clip("wav/" + clip_name);  // a missing clip warns there
  if (!src.empty()) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kClipRate, format_, Uint8(channels_), freq_) >= 0) {
      const int bytes = int(src.samples.size() * sizeof(int16_t));
      clip->data.resize(size_t(bytes) * size_t(std::max(1, cvt.len_mult)));
      std::memcpy(clip->data.data(), src.samples.data(), size_t(bytes));
      cvt.buf = clip->data.data();
      cvt.len = bytes;
      if (!cvt.needed || SDL_ConvertAudio(&cvt) == 0) {
        clip->data.resize(size_t(cvt.needed ? cvt.len_cvt : bytes));
        clip->chunk = Mix_QuickLoad_RAW(clip->data.data(), Uint32(clip->data.size()));
      }
    }
    if (!clip->chunk) warn_once("clip:" + clip_name, "sound " + clip_name + " cannot be converted (" + SDL_GetError() + ")");
  }
  Mix_Chunk* c = clip->chunk;
  clips_.emplace(clip_name, std::move(clip));
  return c;
}

int SoundPlayer::channel_for(unsigned source_id) {
  auto it = channel_of_.find(source_id);
  if (it != channel_of_.end()) return it->second;
  int ch = -1;
  for (size_t i = 0; i < owner_.size() && ch < 0; ++i)
    if (owner_[i] < 0 || !Mix_Playing(int(i))) ch = int(i);
  if (ch < 0) {
    ch = int(owner_.size());
    owner_.resize(owner_.size() * 2, -1);
    Mix_AllocateChannels(int(owner_.size()));
  }
  if (owner_[size_t(ch)] >= 0) channel_of_.erase(unsigned(owner_[size_t(ch)]));
  owner_[size_t(ch)] = source_id;
  channel_of_[source_id] = ch;
  return ch;
}

void SoundPlayer::handle(const SoundEvent& e) {
  if (!open_) return;
  if (e.kind == SoundEvent::Kind::stop) {
    auto it = channel_of_.find(e.source_id);
    if (it != channel_of_.end()) Mix_HaltChannel(it->second);
    return;
  }
  Mix_Chunk* c = chunk(e.clip);
  int ch = channel_for(e.source_id);
  if (!c) {
    Mix_HaltChannel(ch);  // the new (missing) sound still cuts the old one
    return;
  }
  Mix_Volume(ch, int(std::clamp(e.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  Mix_PlayChannel(ch, c, e.loop ? -1 : 0);
}

void SoundPlayer::play(const std::vector<SoundEvent>& events) {
  for (const SoundEvent& e : events) handle(e);
}

bool SoundPlayer::is_playing(unsigned source_id) const {
  auto it = channel_of_.find(source_id);
  return open_ && it != channel_of_.end() && Mix_Playing(it->second);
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
