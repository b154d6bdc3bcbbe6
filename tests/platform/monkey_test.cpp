// The monkey: each invariant, broken on purpose by a scene made for it, is reported with
// the scene and the event it broke at; the same seed replays a run exactly.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "platform/headless_monkey.h"

namespace dt {
namespace {

// Breaks something from frame 40 on (the monkey has sent input by then).
class Saboteur : public Behaviour<Saboteur> {
 public:
  // Called again on each update from frame 40 on, not once, so an act that adds, such as the two
  // hearts or the leaked objects, keeps adding until the run stops. Left empty, it does nothing.
  std::function<void(Engine&)> act;
  void update() override {
    if (engine().frame_count() >= 40 && act) act(engine());
  }
};

// The scene lambda keeps its own copy of act, because it runs when the scene is loaded, long after
// this call has returned.
void register_fault(const std::string& name, std::function<void(Engine&)> act) {
  resources::register_scene(name, [act](Scene& s) {
    s.create("saboteur").add<Saboteur>().act = act;
    GameObject& canvas = add_canvas(s, {.name = "canvas"});
    // The press handler does nothing, so input on this button cannot change a setting and blur
    // which fault was reported.
    add_button(s, {.name = "b_any", .parent = &canvas, .pos = {360, 300}, .on_press = [] {}});
  });
}

struct Fault {
  const char* scene;
  const char* reported;  // part of the violation text
  std::function<void(Engine&)> act;
};

// Each text in the second column is searched for inside the violation, so it must match the
// wording there exactly. The score case stores six characters to get "6 outcomes for 5 games".
const Fault kFaults[] = {
    {"monkey_fault_negative_hearts", "hearts went negative", [](Engine& e) { e.settings().set_int("heart", -1); }},
    {"monkey_fault_free_hearts", "without a Start or a finished advertisement",
     [](Engine& e) { e.settings().set_int("heart", e.settings().get_int("heart") + 2); }},
    {"monkey_fault_long_score", "\"score\" holds 6 outcomes for 5 games",
     [](Engine& e) { e.settings().set_text("score", "000000"); }},
    {"monkey_fault_current_game", "\"currentgame\" is 9", [](Engine& e) { e.settings().set_int("currentgame", 9); }},
    {"monkey_fault_still_time", "the time scale is 0 with no pause panel", [](Engine& e) { e.set_time_scale(0); }},
    {"monkey_fault_object_flood", "live objects (at most 20000)",
     [](Engine& e) {
       // At 100 objects a frame, passing 20000 takes about 200 frames, so this fault shows much
       // later than the others and needs an event budget that lasts that long.
       for (int i = 0; i < 100; ++i) e.scene()->create("leak");
     }},
    {"monkey_fault_throws", "the frame threw: boom", [](Engine&) { throw std::runtime_error("boom"); }},
    {"monkey_fault_slow_frame", "the frame's logic took",
     [](Engine&) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }},
};

// Runs during static initialisation, before any test. It must stay below kFaults: within one
// source file such objects are initialised in order of definition, and the loop reads the finished
// table.
[[maybe_unused]] const bool kRegistered = [] {
  for (const Fault& f : kFaults) register_fault(f.scene, f.act);
  return true;
}();

// A new engine for each call keeps settings and frame counts of one run out of the next, which the
// replay comparisons rely on.
MonkeyReport run(const std::string& scene, uint32_t seed, long long events) {
  Engine engine;
  return run_monkey(engine, MonkeyOptions{.seed = seed, .events = events, .scene = scene});
}

TEST(Monkey, ReportsEachBrokenInvariantWithItsSceneAndEvent) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.scene);
    // Only the slow frame's case holds frames to 100 ms: a loaded machine may be slow too.
    const bool timed = std::string(f.scene) == "monkey_fault_slow_frame";
    // The slow scene sleeps 150 ms, over its limit of 100; the others get a full minute.
    MonkeyOptions o{.seed = 7, .events = 5000, .scene = f.scene, .max_frame_ms = timed ? 100.0 : 60000.0};
    Engine engine;
    MonkeyReport r = run_monkey(engine, o);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.violation.find(f.reported), std::string::npos) << r.violation;
    EXPECT_EQ(r.scene, f.scene);
    EXPECT_GE(r.frames, 40);
    EXPECT_GT(r.events, 0);
    // Fewer events than the budget shows that the violation ended the run.
    EXPECT_LT(r.events, 5000);
    const std::string line = describe(r, o);
    for (const std::string& part : {std::string("seed 7"), "event " + std::to_string(r.events),
                                    "scene \"" + std::string(f.scene) + "\"", std::string("--seed 7 --monkey --events 5000 --scene ") + f.scene})
      EXPECT_NE(line.find(part), std::string::npos) << line;
  }
}

TEST(Monkey, TheSameSeedReplaysAViolationAtTheSameEvent) {
  MonkeyReport a = run("monkey_fault_current_game", 3, 5000);
  MonkeyReport b = run("monkey_fault_current_game", 3, 5000);
  ASSERT_FALSE(a.ok);
  EXPECT_EQ(a.events, b.events);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.digest, b.digest);
}

TEST(Monkey, RunsTheMenuCleanlyAndReplaysItExactly) {
  MonkeyReport a = run("main", 11, 1500);
  ASSERT_TRUE(a.ok) << a.violation;
  EXPECT_GE(a.events, 1500);
  MonkeyReport b = run("main", 11, 1500);
  EXPECT_EQ(a.digest, b.digest);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.scene_loads, b.scene_loads);
  // Another seed must change the digest, or the equality above would prove nothing.
  EXPECT_NE(run("main", 12, 1500).digest, a.digest);
}

}  // namespace
}  // namespace dt
