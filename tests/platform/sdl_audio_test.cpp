// Sound through SDL's audio device and our mixer: one channel per source, a new play cuts
// the source's last sound, voices add up without wrapping, and no sound device means one
// warning and silence, never a failure.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A click held near the top of the 16-bit range (two at once overflow it), then a tenth of
// a second of silence: as loud overall as the game's clips (tests/content/sound_levels).
constexpr int kLoudSamples = 56;
DT_REGISTER(resources::register_clip("wav/test_sdl_loud", [] {
  AudioClip c;
  c.name = "test_sdl_loud";
  c.samples.assign(kClipRate / 10, 0);
  std::fill_n(c.samples.begin(), kLoudSamples, int16_t(29000));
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

TEST(SdlAudio, MixingAddsVoicesSaturatingAndEndsOrLoopsThem) {
  const std::vector<int16_t> up{30000, 30000, 30000}, down{-30000, -30000, -30000}, ramp{1, 2};
  struct Case {
    const char* what;
    std::vector<sdl::Voice> voices;
    std::vector<int16_t> want;
    std::vector<bool> playing_after;
  };
  const Case cases[] = {
      {"two loud voices saturate high", {{&up}, {&up}}, {32767, 32767, 32767, 0}, {false, false}},
      {"and low", {{&down}, {&down}}, {-32768, -32768, -32768, 0}, {false, false}},
      {"opposite voices cancel", {{&up}, {&down}}, {0, 0, 0, 0}, {false, false}},
      {"volume scales", {{&up, 0, 64}}, {15000, 15000, 15000, 0}, {false}},
      {"a loop starts again", {{&ramp, 0, 128, true}}, {1, 2, 1, 2}, {true}},
      {"from where it was", {{&ramp, 1}}, {2, 0, 0, 0}, {false}},
      {"a quiet voice adds nothing", {{nullptr}, {&ramp}}, {1, 2, 0, 0}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<sdl::Voice> voices = c.voices;
    std::vector<int16_t> out(4, 99);
    sdl::mix_voices(voices, out);
    EXPECT_EQ(out, c.want);
    for (size_t i = 0; i < voices.size(); ++i) EXPECT_EQ(voices[i].playing(), c.playing_after[i]) << "voice " << i;
  }
  // Longer than one block of sums: the loop goes on across it.
  std::vector<sdl::Voice> looping{{&ramp, 0, 128, true}};
  std::vector<int16_t> out(1500);
  sdl::mix_voices(looping, out);
  EXPECT_EQ(out[1498], 1);
  EXPECT_EQ(out[1499], 2);
}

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

// Through SDL's disk driver, which writes what the device is given to a file: two loud
// sounds played before the device is open reach it, added up and held at the top, never
// wrapped round to negative.
TEST(SdlAudio, SoundsBeforeTheOpenReachTheDeviceMixedWithoutWrapping) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("dt_audio_" + std::to_string(::getpid()) + ".raw")).string();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
  ScopedEnv fast("SDL_DISKAUDIODELAY", "0");
  {
    sdl::SoundStarter starter;
    starter.play({play(1, "test_sdl_loud"), play(2, "test_sdl_loud")});
    sdl::SoundPlayer& player = starter.wait();
    ASSERT_TRUE(player.is_open());
    ASSERT_EQ(player.driver(), "disk");
    while (player.is_playing(1)) SDL_Delay(1);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  std::remove(file.c_str());
  const int16_t top = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
  const int16_t bottom = samples.empty() ? 0 : *std::min_element(samples.begin(), samples.end());
  EXPECT_EQ(top, 32767);
  EXPECT_GE(bottom, 0);
  EXPECT_EQ(std::count(samples.begin(), samples.end(), int16_t(32767)), kLoudSamples);
}

// A window's end leaves its player open but paused: from then on the device is given
// silence only (through the disk driver, which writes what it is given to a file), and
// the next player closes it first, so it opens with the driver asked for then.
TEST(SdlAudio, APlayerLeftOpenPlaysSilenceAndTheNextOneOpensWithTheDriverAskedFor) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("dt_left_open_" + std::to_string(::getpid()) + ".raw")).string();
  size_t written_at_leave = 0;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
    sdl::SoundStarter starter;
    starter.play({play(1, "test_sdl_tone")});  // a second long: still playing when left
    ASSERT_EQ(starter.wait().driver(), "disk");
    SDL_Delay(60);
    starter.leave_open();
    written_at_leave = size_t(std::filesystem::file_size(file));
    SDL_Delay(80);  // the device goes on, given silence
  }
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    sdl::SoundPlayer next;
    EXPECT_EQ(next.driver(), "dummy");
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  std::remove(file.c_str());
  const size_t at = written_at_leave / sizeof(int16_t);
  ASSERT_GT(at, 0u);
  EXPECT_TRUE(std::any_of(samples.begin(), samples.begin() + std::ptrdiff_t(at), [](int16_t v) { return v != 0; }));
  // A buffer may have been in hand when it was paused; after that only silence.
  const size_t quiet_from = std::min(samples.size(), at + 2048);
  EXPECT_GT(samples.size(), quiet_from) << "the device stopped being given samples";
  EXPECT_TRUE(std::all_of(samples.begin() + std::ptrdiff_t(quiet_from), samples.end(), [](int16_t v) { return v == 0; }));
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
