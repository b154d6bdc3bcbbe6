// Clips built ahead on the registry's worker: the same samples as built on demand, one
// build per clip whoever asks first, a play that comes before the build still heard once
// and in order, and a scene that leaves while its clips are built.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/synth.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

// Noise (the kit's own generator) and band-limited waves: what could differ between threads.
const std::map<std::string, std::vector<Tone>>& recipes() {
  static const std::map<std::string, std::vector<Tone>> r = {
      {"wav/ahead_noise", {{.length = 0.3f, .freq = 0, .wave = Wave::noise}, {.start = 0.1f, .length = 0.2f, .wave = Wave::noise}}},
      {"wav/ahead_square", {{.length = 0.4f, .freq = 220, .freq_end = 660, .wave = Wave::square}}},
      {"wav/ahead_saw", {{.length = 0.2f, .freq = 110, .wave = Wave::saw}, {.start = 0.05f, .length = 0.3f, .freq = 880}}},
      {"wav/ahead_mix", {{.length = 0.5f, .freq = 300, .wave = Wave::triangle}, {.length = 0.5f, .wave = Wave::noise}}},
  };
  return r;
}

std::map<std::string, std::atomic<int>>& builds() {
  static std::map<std::string, std::atomic<int>> b;
  return b;
}

// Registered by the tests themselves, so that no other test has built them before.
void register_recipes() {
  for (const auto& [path, tones] : recipes()) {
    builds()[path] = 0;
    resources::register_clip(path, [p = path] {
      ++builds()[p];
      return synth::make(recipes().at(p));
    });
  }
}

TEST(ClipsAhead, BuiltOnceWhoeverAsksFirstAndTheSameSamplesAsOnDemand) {
  register_recipes();
  std::vector<std::string> paths;
  for (const auto& [path, tones] : recipes()) paths.push_back(path);
  resources::prepare_clips(paths);
  // Readers on this thread and another race the worker for the same clips.
  auto other = std::async(std::launch::async, [&] {
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) resources::clip(*it);
  });
  for (const std::string& p : paths) {
    SCOPED_TRACE(p);
    const AudioClip& got = resources::clip(p);
    EXPECT_TRUE(resources::clip_ready(p));
    EXPECT_EQ(got.samples, synth::make(recipes().at(p)).samples);
    EXPECT_EQ(got.name, std::string(resources::base_name(p)));
  }
  other.get();
  resources::prepare_clips(paths);  // built already: nothing more
  for (const std::string& p : paths) EXPECT_EQ(builds()[p].load(), 1) << p;
  EXPECT_TRUE(resources::clip("wav/ahead_none").empty());
}

// Held, the worker begins nothing it is given (a lookup still builds its clip at once);
// let go, it builds the rest.
TEST(ClipsAhead, AHeldWorkerBeginsNothingUntilLetGo) {
  std::atomic<int> built{0};
  for (const char* p : {"wav/held_a", "wav/held_b", "wav/held_c"})
    resources::register_clip(p, [&built] {
      ++built;
      return synth::make({{.length = 0.05f, .freq = 400}});
    });
  resources::hold_prepared_clips(true);
  resources::prepare_clips({"wav/held_a", "wav/held_b", "wav/held_c"});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(built.load(), 0);
  EXPECT_FALSE(resources::clip("wav/held_b").empty());  // asked for: built here and now
  EXPECT_EQ(built.load(), 1);
  EXPECT_FALSE(resources::clip_ready("wav/held_a"));
  resources::hold_prepared_clips(false);
  for (int i = 0; i < 2000 && !(resources::clip_ready("wav/held_a") && resources::clip_ready("wav/held_c")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(resources::clip_ready("wav/held_a"));
  EXPECT_TRUE(resources::clip_ready("wav/held_c"));
  EXPECT_EQ(built.load(), 3);
}

// A clip whose build waits for the test's word, so the worker is caught in the middle.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  std::atomic<bool> entered{false};
};
Gate& gate() {
  static Gate g;
  return g;
}
std::atomic<int> slow_builds{0}, quick_builds{0};

void register_scenes() {
  resources::register_clip("wav/ahead_slow", [] {
    ++slow_builds;
    gate().entered = true;
    gate().opened.wait_for(std::chrono::seconds(20));
    return synth::make({{.length = 0.25f, .freq = 500}});
  });
  resources::register_clip("wav/ahead_quick", [] {
    ++quick_builds;
    return synth::make({{.length = 0.1f, .freq = 700}});
  });
  resources::register_scene("ahead_sounds", [](Scene& s) {
    s.create("as_slow").add<AudioSource>().clip = "wav/ahead_slow";
    GameObject& quick = s.create("as_quick");
    quick.add<AudioSource>().clip = "wav/ahead_quick";
    quick.set_active(false);  // named by an object not yet shown: built ahead all the same
  });
  resources::register_scene("ahead_quiet", [](Scene&) {});
}

void wait_until(const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The worker keeps its slots for the process: the slow clip is caught building once only.
TEST(ClipsAhead, APlayBeforeTheBuildEndsIsHeardOnceInOrderAndALeavingSceneLeavesNothingBroken) {
  register_scenes();
  {
    EngineOptions o;
    o.prepare_clips = true;
    Engine engine(o);
    ASSERT_TRUE(engine.load_scene_now("ahead_sounds"));
    wait_until([] { return gate().entered.load(); });
    ASSERT_TRUE(gate().entered);  // the worker is inside the slow clip
    Scene& s = *engine.scene();
    // Queued behind it: this thread builds the quick clip itself and does not wait.
    s.find("as_quick")->set_active(true);
    s.find("as_quick")->get<AudioSource>()->play();
    EXPECT_TRUE(resources::clip_ready("wav/ahead_quick"));
    EXPECT_FALSE(resources::clip_ready("wav/ahead_slow"));
    // The slow one is waited for, once it may end.
    std::thread opener([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      gate().open.set_value();
    });
    AudioSource& slow = *s.find("as_slow")->get<AudioSource>();
    slow.play();
    opener.join();
    EXPECT_TRUE(slow.is_playing());
    std::vector<std::string> heard;
    for (const SoundEvent& e : engine.take_sound_events()) heard.push_back(e.source_name + "/" + e.clip);
    EXPECT_EQ(heard, (std::vector<std::string>{"as_quick/ahead_quick", "as_slow/ahead_slow"}));
    EXPECT_EQ(slow_builds.load(), 1);
    EXPECT_EQ(quick_builds.load(), 1);
    // The next scene loads while the worker goes on with every other clip.
    ASSERT_TRUE(engine.load_scene_now("ahead_quiet"));
  }  // and the engine ends while it may still be building
  EXPECT_EQ(resources::clip("wav/ahead_slow").samples, synth::make({{.length = 0.25f, .freq = 500}}).samples);
  EXPECT_EQ(slow_builds.load(), 1);
}

}  // namespace
}  // namespace dt
