// Sound through SDL_mixer: one channel per source, a new play cuts the source's last
// sound, and no sound device means one warning and silence, never a failure.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_common.h"

namespace dt {
namespace {

DT_REGISTER(resources::register_clip("wav/test_sdl_tone", [] {
  AudioClip c;
  c.name = "test_sdl_tone";
  for (int i = 0; i < kClipRate; ++i)  // one second of a soft tone
    c.samples.push_back(int16_t(4000 * std::sin(i * 2 * M_PI * 440 / kClipRate)));
  return c;
}));

SoundEvent play(unsigned source, const char* clip) {
  SoundEvent e;
  e.source_id = source;
  e.source_name = "as_" + std::to_string(source);
  e.clip = clip;
  return e;
}

// Sets an environment variable for one scope.
struct ScopedEnv {
  std::string name, old;
  bool had;
  ScopedEnv(const char* n, const char* v) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    if (had) old = o;
    setenv(n, v, 1);
  }
  ~ScopedEnv() {
    if (had) setenv(name.c_str(), old.c_str(), 1);
    else unsetenv(name.c_str());
  }
};

struct Warnings {
  std::vector<std::string> lines;
  Warnings() {
    sdl::set_warning_sink([this](const std::string& l) { lines.push_back(l); });
  }
  ~Warnings() { sdl::set_warning_sink(nullptr); }
};

TEST(SdlAudio, SourcesPlayTogetherAndANewPlayCutsTheOld) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  sdl::SoundPlayer player;
  ASSERT_TRUE(player.is_open());
  player.play({play(1, "test_sdl_tone"), play(2, "test_sdl_tone")});
  EXPECT_TRUE(player.is_playing(1));
  EXPECT_TRUE(player.is_playing(2));
  player.handle(play(1, "test_sdl_tone"));  // restarts source 1 only
  EXPECT_TRUE(player.is_playing(1));
  SoundEvent stop = play(2, "");
  stop.kind = SoundEvent::Kind::stop;
  player.handle(stop);
  EXPECT_FALSE(player.is_playing(2));
  EXPECT_TRUE(player.is_playing(1));
  // Many sources at once get channels of their own.
  for (unsigned s = 10; s < 50; ++s) player.handle(play(s, "test_sdl_tone"));
  EXPECT_GE(player.channel_count(), 41);
  for (unsigned s = 10; s < 50; ++s) EXPECT_TRUE(player.is_playing(s));
  player.handle(play(60, "no_such_clip_anywhere"));  // missing: silence, no failure
  EXPECT_FALSE(player.is_playing(60));
}

// The device opens on its own thread; what was played before it was open still plays,
// in order, and a stop before the open still stops.
TEST(SdlAudio, SoundsPlayedBeforeTheDeviceIsOpenStillPlay) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  sdl::SoundStarter starter;
  SoundEvent stop = play(2, "");
  stop.kind = SoundEvent::Kind::stop;
  starter.play({play(1, "test_sdl_tone"), play(2, "test_sdl_tone")});
  starter.play({stop});
  sdl::SoundPlayer& player = starter.wait();
  ASSERT_TRUE(player.is_open());
  EXPECT_TRUE(player.is_playing(1));
  EXPECT_FALSE(player.is_playing(2));
  EXPECT_EQ(starter.player(), &player);
  starter.play({play(3, "test_sdl_tone")});  // once open, at once
  EXPECT_TRUE(player.is_playing(3));
}

// Opened at once or on the starting thread alike.
TEST(SdlAudio, NoSoundDeviceIsOneWarningAndSilence) {
  ScopedEnv env("SDL_AUDIODRIVER", "no_such_audio_driver");
  for (bool starting : {false, true}) {
    SCOPED_TRACE(starting ? "started on its thread" : "opened at once");
    Warnings w;
    {
      std::unique_ptr<sdl::SoundStarter> starter;
      std::unique_ptr<sdl::SoundPlayer> own;
      if (starting) starter = std::make_unique<sdl::SoundStarter>();
      else own = std::make_unique<sdl::SoundPlayer>();
      sdl::SoundPlayer& player = starting ? starter->wait() : *own;
      player.play({play(1, "test_sdl_tone")});
      SoundEvent stop = play(1, "");
      stop.kind = SoundEvent::Kind::stop;
      player.handle(stop);
      EXPECT_TRUE(!player.is_open() || player.driver() == "dummy");
    }
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_NE(w.lines[0].find("no sound device"), std::string::npos) << w.lines[0];
  }
}

}  // namespace
}  // namespace dt
#endif
