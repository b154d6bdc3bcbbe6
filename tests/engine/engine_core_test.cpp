// The engine's core promises: frame order, deferred destroy and handles, transforms,
// timed sequences, ray casts through a turned camera, hit testing on the turned panel,
// random bounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt {
namespace {

// Small behaviours write what happens to them into one shared trace, or into their own fields,
// while each test steps a real Engine frame by frame and compares the record with the expected
// order or frame number. The trace is a static that outlives the engines, so the fixture empties
// it before every test, and some tests empty it again to look at a single frame. Objects and
// components are set up between frames: what a start step reads must be in place before the next
// frame runs. Destruction waits for the end of a frame, so tests step once more before they check
// that something is gone.
std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

class Recorder : public Behaviour<Recorder> {
 public:
  std::string label;
  void start() override { trace().push_back(label + ".start"); }
  void update() override { trace().push_back(label + ".update"); }
};

DT_REGISTER(resources::register_scene("core_empty", [](Scene&) {}));

// GoogleTest builds a new fixture for each test, so the engine, its frame count and its scene
// start afresh. Tests that compare with absolute frame numbers, such as the one with Probe, depend
// on that.
class EngineCore : public ::testing::Test {
 protected:
  void SetUp() override {
    trace().clear();
    ASSERT_TRUE(engine.load_scene_now("core_empty"));
  }
  // Asked for anew at each call, so that it follows a load_scene_now in the middle of a test.
  // References taken from the former scene must not be used after such a load.
  Scene& scene() { return *engine.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step_frame(FrameInput{});
  }
  Engine engine{EngineOptions{}};
};

TEST_F(EngineCore, StartRunsBeforeFirstFrameStepAndObjectsMadeDuringAFrameStartNextFrame) {
  auto& a = scene().create("a").add<Recorder>();
  a.label = "a";
  frames(1);
  auto& b = scene().create("b").add<Recorder>();
  b.label = "b";
  frames(1);
  // b is made between the two frames, yet b.start comes before the older a.update: the starts due
  // in a frame run as a pass of their own, ahead of all updates.
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.start", "a.update", "b.start", "a.update", "b.update"}));
}

TEST_F(EngineCore, InactiveObjectsNeitherStartNorStep) {
  GameObject& o = scene().create("o");
  o.add<Recorder>().label = "o";
  o.set_active(false);
  frames(2);
  EXPECT_TRUE(trace().empty());
  o.set_active(true);
  frames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"o.start", "o.update"}));
}

// Asks for the victim's destruction and looks at the same handle again in the same step, which
// tells a deferred destroy from an immediate one. With an empty handle update does nothing.
class Destroyer : public Behaviour<Destroyer> {
 public:
  ObjectRef victim;
  bool seen_during_frame = false;
  void update() override {
    if (GameObject* v = victim.get()) {
      v->destroy();
      seen_during_frame = victim.get() != nullptr;
    }
  }
};

TEST_F(EngineCore, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  GameObject& parent = scene().create("parent");
  GameObject& child = scene().create("child", &parent);
  ObjectRef child_ref = child.ref();
  auto& d = scene().create("destroyer").add<Destroyer>();
  d.victim = parent.ref();
  frames(1);
  EXPECT_TRUE(d.seen_during_frame);
  EXPECT_FALSE(d.victim);
  EXPECT_FALSE(child_ref);
  EXPECT_EQ(scene().find("child"), nullptr);
}

TEST_F(EngineCore, HandlesReadNullAfterTheSceneIsLeftAndSlotsAreReused) {
  ObjectRef old = scene().create("x").ref();
  ASSERT_TRUE(engine.load_scene_now("core_empty"));
  EXPECT_FALSE(old);
  // y may take the slot that x gave up. Without a new object the last check would show no more
  // than that an empty slot reads null.
  ObjectRef fresh = scene().create("y").ref();
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(old);  // a reused slot does not revive the old handle
}

TEST_F(EngineCore, FindPrefersActiveObjectsAndFollowsPaths) {
  GameObject& hidden = scene().create("twin");
  hidden.set_active(false);
  GameObject& shown = scene().create("twin");
  EXPECT_EQ(scene().find("twin"), &shown);
  shown.set_active(false);
  // With both twins inactive the search falls back to inactive objects and gives the one made
  // first. Above, the active twin won although it was the later one.
  EXPECT_EQ(scene().find("twin"), &hidden);
  GameObject& g = scene().create("g_1");
  GameObject& s = scene().create("shooter_0", &g);
  // A decoy at the top level with the same name: the path has to lead to the child of g_1 and not
  // to any object called shooter_0.
  scene().create("shooter_0");
  EXPECT_EQ(scene().find("g_1/shooter_0"), &s);
  EXPECT_EQ(scene().find("g_1/nothing"), nullptr);
}

TEST_F(EngineCore, WorldAndLocalTransformsThroughATurnedScaledParent) {
  GameObject& parent = scene().create("p");
  parent.set_local_position({10, 0, 0});
  parent.set_local_euler({0, 90, 0});
  parent.set_local_scale({2, 2, 2});
  GameObject& child = scene().create("c", &parent);
  child.set_local_position({0, 0, 1});  // one unit along the parent's forward = world +x
  // The parent's scale doubles the unit offset before the turn sends it along world x, so 10 + 2 *
  // 1 = 12.
  Vec3 p = child.position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  child.set_position({10, 0, -4});
  EXPECT_NEAR(child.local_position().x, 2, 1e-4);  // -4 world z is +2 along the parent's x
  EXPECT_NEAR(child.local_position().z, 0, 1e-4);
  // Re-parenting keeps the world place; keep_world = false keeps the local one.
  child.set_parent(nullptr, true);
  EXPECT_NEAR(child.position().z, -4, 1e-4);
  child.set_parent(&parent, false);
  // The local values are still (10, 0, -4), taken over from when there was no parent. Under this
  // parent they now mean the world point (2, 0, -20): doubled to (20, 0, -8), turned to (-8, 0,
  // -20), then moved by 10 along x.
  EXPECT_NEAR(child.local_position().z, -4, 1e-4);
}

// World transforms are kept between asks: every way an object or one of its parents
// moves must show in its children's (and their colliders') world values at once.
TEST_F(EngineCore, KeptWorldTransformsFollowEveryMoveAboveThem) {
  // One way of moving something above the leaf. The objects come in as arguments because a plain
  // function pointer can't hold captures, and each row gets a new set of them.
  struct Move {
    const char* name;
    void (*apply)(GameObject& top, GameObject& middle, GameObject& other);
  };
  const Move moves[] = {
      {"top local position", [](GameObject& t, GameObject&, GameObject&) { t.set_local_position({1, 2, 3}); }},
      {"top local rotation", [](GameObject& t, GameObject&, GameObject&) { t.set_local_rotation(Quat::euler(0, 30, 0)); }},
      {"top local euler", [](GameObject& t, GameObject&, GameObject&) { t.set_local_euler({10, 0, 0}); }},
      {"top local scale", [](GameObject& t, GameObject&, GameObject&) { t.set_local_scale({2, 1, 3}); }},
      {"top turned on itself", [](GameObject& t, GameObject&, GameObject&) { t.rotate_self({0, 0, 45}); }},
      {"middle world position", [](GameObject&, GameObject& m, GameObject&) { m.set_position({-4, 0, 1}); }},
      {"middle world rotation", [](GameObject&, GameObject& m, GameObject&) { m.set_euler({0, 90, 0}); }},
      {"middle under another, keeping local", [](GameObject&, GameObject& m, GameObject& o) { m.set_parent(&o, false); }},
      {"middle under another, keeping world", [](GameObject&, GameObject& m, GameObject& o) {
         // Scaled before the re-parenting, so keeping the world place has to make up for the
         // factor 0.5, and moved after it, so the leaf must also follow its new top object.
         o.set_local_scale({0.5f, 0.5f, 0.5f});
         m.set_parent(&o, true);
         o.set_local_position({0, 7, 0});
       }},
  };
  // The leaf's world point worked out afresh from the local values, down from the top
  // (the parent's rotation and its lossy scale, component by component).
  auto fresh = [](const GameObject& leaf) {
    // Each parent is put in front of what was found so far, so chain[0] is the top object and the
    // leaf comes last.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &leaf; o; o = o->parent()) chain.insert(chain.begin(), o);
    Vec3 pos = chain[0]->local_position(), sc = chain[0]->local_scale();
    Quat rot = chain[0]->local_rotation();
    for (size_t i = 1; i < chain.size(); ++i) {
      // The position must come first, while rot and sc still describe the levels above this one.
      // With the starting values below, middle lies at (5, 1, 0) and the leaf, turned 20 degrees
      // about z, at about (5.94, 1.34, 0).
      pos = pos + rot * scale(sc, chain[i]->local_position());
      rot = rot * chain[i]->local_rotation();
      sc = scale(sc, chain[i]->local_scale());
    }
    return pos;
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    GameObject& top = scene().create("top");
    top.set_local_position({5, 0, 0});
    GameObject& middle = scene().create("middle", &top);
    middle.set_local_position({0, 1, 0});
    middle.set_local_euler({0, 0, 20});
    GameObject& leaf = scene().create("leaf", &middle);
    leaf.set_local_position({1, 0, 0});
    Collider& box = leaf.add<Collider>();
    GameObject& other = scene().create("other");
    other.set_local_position({0, 0, -9});
    Vec3 lo, hi;
    // The result is thrown away. The read makes the collider work out its bounds before the move,
    // so that bounds not renewed afterwards would show up as a wrong middle.
    box.world_bounds(lo, hi);  // kept from here
    m.apply(top, middle, other);
    const Vec3 want = fresh(leaf);
    EXPECT_NEAR(leaf.position().x, want.x, 1e-4);
    EXPECT_NEAR(leaf.position().y, want.y, 1e-4);
    EXPECT_NEAR(leaf.position().z, want.z, 1e-4);
    box.world_bounds(lo, hi);
    // The collider sits centred on the leaf, so the middle of its bounds must be the leaf's own
    // world point, however the box is turned or scaled.
    const Vec3 mid = (lo + hi) * 0.5f;
    EXPECT_NEAR(mid.x, want.x, 1e-4);
    EXPECT_NEAR(mid.y, want.y, 1e-4);
    EXPECT_NEAR(mid.z, want.z, 1e-4);
    // middle and leaf hang under top or, after a re-parenting row, under other, so these two take
    // all four along. The frame is needed because destroy() waits for its end.
    for (GameObject* o : {&top, &other}) o->destroy();
    frames(1);
  }
}

TEST_F(EngineCore, KeptActivityFollowsEverySwitchAndParentAbove) {
  GameObject& top = scene().create("top");
  GameObject& middle = scene().create("middle", &top);
  GameObject& leaf = scene().create("leaf", &middle);
  GameObject& off = scene().create("off");
  off.set_active(false);
  // What each object says after the step, read once before it so every value was kept.
  struct Step {
    const char* name;
    void (*apply)(GameObject& top, GameObject& middle, GameObject& leaf, GameObject& off);
    bool middle_on, leaf_on;
  };
  // The rows build on each other and can't be reordered. "top off and on" expects false twice
  // because the row before it left middle's own switch off, and switching a parent must not change
  // that.
  const Step steps[] = {
      {"top off", [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.set_active(false); }, false, false},
      {"top on again", [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.set_active(true); }, true, true},
      {"middle off", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.set_active(false); }, false, false},
      {"top off and on", [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.set_active(false), t.set_active(true); },
       false, false},
      {"middle on", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.set_active(true); }, true, true},
      {"middle under a switched-off object",
       [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.set_parent(&o); }, false, false},
      {"that object on", [](GameObject&, GameObject&, GameObject&, GameObject& o) { o.set_active(true); }, true, true},
      {"leaf to the top level, the other off",
       [](GameObject&, GameObject&, GameObject& l, GameObject& o) { l.set_parent(nullptr), o.set_active(false); }, false,
       true},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    (void)middle.active_in_hierarchy(), (void)leaf.active_in_hierarchy();
    st.apply(top, middle, leaf, off);
    EXPECT_EQ(middle.active_in_hierarchy(), st.middle_on);
    EXPECT_EQ(leaf.active_in_hierarchy(), st.leaf_on);
  }
}

class Plain : public Behaviour<Plain> {};
// Steps although its base does not: skipping is by the class itself.
class SteppingPlain : public Behaviour<SteppingPlain, Plain> {
 public:
  std::string label;
  void start() override { trace().push_back(label + ".start"); }
  void update() override { trace().push_back(label + ".update"); }
};

TEST_F(EngineCore, LateComponentsKeepCreationOrderAndTheirStartSteps) {
  GameObject& a = scene().create("a");
  a.add<Plain>();
  GameObject& b = scene().create("b");
  b.add<Plain>();
  GameObject& c = scene().create("c");
  // c gets no Plain of its own, unlike a and b; the lookup by base class and the counts below
  // depend on it.
  frames(2);  // Plain's empty frame step ran: its class is skipped from now on
  // Added to an older object than the last: it comes first wherever creation order counts.
  c.add<SteppingPlain>().label = "c";
  a.add<SteppingPlain>().label = "a";
  auto& late = b.add<SteppingPlain>();
  late.label = "b";
  // Disabling the component holds back its start and update but does not take it out of
  // active_components, as the list with b in it shows.
  late.enabled = false;
  // Lookups by class tell the derived class from its base.
  EXPECT_EQ(c.get<Plain>(), c.get<SteppingPlain>());
  EXPECT_EQ(b.get<SteppingPlain>(), &late);
  EXPECT_EQ(scene().create("d").add<Plain>().object().get<SteppingPlain>(), nullptr);
  auto listed = [&] {
    std::vector<std::string> names;
    for (SteppingPlain* p : scene().active_components<SteppingPlain>()) names.push_back(p->object().name);
    return names;
  };
  // The components were added in the order c, a, b, but the list follows the order in which their
  // objects were made.
  EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "c"}));
  // Two each on a and b, one on c and one on d. Derived components count as Plain, and so does the
  // disabled one on b.
  EXPECT_EQ(scene().active_components<Plain>().size(), 6u);
  frames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.start", "c.start", "a.update", "c.update"}));
  // Switched on with nothing else changing: it starts in the next frame all the same.
  trace().clear();
  // Two quiet frames leave no start waiting, so nothing but the enabled flag can bring b in. The
  // second clear drops the updates of a and c from these frames.
  frames(2);
  late.enabled = true;
  trace().clear();
  frames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"b.start", "a.update", "b.update", "c.update"}));
  // The destroyed leave every list; the others keep their order.
  a.destroy();
  frames(1);
  EXPECT_EQ(listed(), (std::vector<std::string>{"b", "c"}));
  // b has two, c and d one each; both components of a went with their object.
  EXPECT_EQ(scene().active_components<Plain>().size(), 4u);
}

TEST(EulerAngles, ReadBackInZeroTo360) {
  struct Case { Vec3 in, out; };
  // Negative angles come back with 360 added, -90 as 270 and -10 as 350, and a full turn comes
  // back as 0. The comparison doesn't wrap around, so 359.9999 in the last case would fail.
  for (Case c : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                 Case{{0, 0, -10}, {0, 0, 350}}, Case{{0, 360, 0}, {0, 0, 0}}}) {
    Vec3 e = Quat::euler(c.in).to_euler();
    EXPECT_NEAR(e.x, c.out.x, 1e-3);
    EXPECT_NEAR(e.y, c.out.y, 1e-3);
    EXPECT_NEAR(e.z, c.out.z, 1e-3);
  }
}

// Timed sequences ---------------------------------------------------------------

class Waiter : public Behaviour<Waiter> {
 public:
  double wait = 0;
  bool real = false;
  // Stays -1 until the wait is over, which lets a test tell a wait still running from one that
  // ended.
  int64_t ended_frame = -1;
  bool stopped_early = false;
  // The wait begins in the component's first frame, so wait and real must be set before that frame
  // is stepped.
  void start() override { start_sequence(*this, run()); }
  Sequence run() {
    if (real)
      co_await real_seconds(wait);
    else
      co_await seconds(wait);
    ended_frame = engine().frame_count();
  }
};

TEST_F(EngineCore, ScaledWaitEndsOnFirstFrameWithEnoughTime) {
  struct Case { double wait; int64_t frame; };
  // Started in frame 1; a wait shorter than a frame lasts one frame.
  for (Case c : {Case{0.01, 2}, Case{0, 2}, Case{0.04, 4}, Case{0.1, 7}, Case{1.0, 61}}) {
    // A fresh scene for each case, so that the waiters of earlier cases are gone. Frame numbers
    // are taken relative to base, which makes it unimportant whether a load restarts the count.
    ASSERT_TRUE(engine.load_scene_now("core_empty"));
    auto& w = scene().create("w").add<Waiter>();
    w.wait = c.wait;
    int64_t base = engine.frame_count();
    frames(70);
    // At 1/60 s a frame, 0.04 s is 2.4 frames and ends on the third frame after frame 1, which is
    // frame 4; 0.1 s is 6 frames and ends on frame 7.
    EXPECT_EQ(w.ended_frame - base, c.frame) << "wait " << c.wait;
  }
}

TEST_F(EngineCore, WaitsWrittenInFloatsLastTheirWholeFrames) {
  // Summing 1/60 and comparing with a float that lies just above a whole number of
  // frames would add a frame: 0.1f must last 6 frames, 4.05f 243.
  struct Case { float wait; int64_t frames; };
  // 0.105f is 6.3 frames and must round up to 7. It keeps the allowance for float error small:
  // rounding to the nearest frame would pass the other cases and give 6 here.
  for (Case c : {Case{0.1f, 6}, Case{0.5f, 30}, Case{2.1333333f, 128}, Case{4.05f, 243},
                 Case{8.1f, 486}, Case{0.105f, 7}}) {
    // Real waits are held to the same frame counts although the frames are stepped without any
    // delay, so they too go by stepped frames and not by the wall clock.
    for (bool real : {false, true}) {
      ASSERT_TRUE(engine.load_scene_now("core_empty"));
      auto& w = scene().create("w").add<Waiter>();
      w.wait = c.wait;
      w.real = real;
      frames(1);  // the wait begins in this frame
      int64_t began = engine.frame_count();
      // Two frames more than needed, so that a wait that ends slightly late reports its true
      // length instead of -1.
      frames(int(c.frames) + 2);
      EXPECT_EQ(w.ended_frame - began, c.frames) << "wait " << c.wait << (real ? " real" : " scaled");
    }
  }
}

TEST_F(EngineCore, ScaledWaitNeverEndsWhilePausedButRealWaitDoes) {
  auto& scaled = scene().create("s").add<Waiter>();
  scaled.wait = 0.01;
  auto& real = scene().create("r").add<Waiter>();
  real.wait = 0.5;
  real.real = true;
  // Set before the first frame: starts still run at time scale 0, or the real wait could not
  // begin. The 60 frames that follow are 1 s, twice the real wait.
  engine.set_time_scale(0);
  frames(60);
  EXPECT_EQ(scaled.ended_frame, -1);
  EXPECT_NE(real.ended_frame, -1);
  engine.set_time_scale(1);
  frames(2);
  EXPECT_NE(scaled.ended_frame, -1);
}

class Nested : public Behaviour<Nested> {
 public:
  std::vector<std::string> steps;
  void start() override {
    start_sequence(*this, outer());
    steps.push_back("started");
  }
  Sequence inner() {
    steps.push_back("inner");
    co_await next_frame();
    steps.push_back("inner done");
  }
  Sequence outer() {
    steps.push_back("outer");
    co_await inner();
    steps.push_back("outer done");
    // The condition reads the component through this, and flag stays false in the test, so the
    // sequence is waiting here when its object is destroyed. Asking the condition again after that
    // would read freed memory.
    co_await until([this] { return flag; });
    steps.push_back("flag");
  }
  bool flag = false;
};

TEST_F(EngineCore, SequencesRunToFirstWaitAtOnceAwaitOthersAndEndWithTheirObject) {
  GameObject& o = scene().create("n");
  auto& n = o.add<Nested>();
  frames(1);
  // "started" comes last because start_sequence returns when the sequence reaches its first wait,
  // here the one inside inner().
  EXPECT_EQ(n.steps, (std::vector<std::string>{"outer", "inner", "started"}));
  frames(1);
  // inner() ends and outer() goes on within the same frame; awaiting another sequence costs no
  // extra frame.
  EXPECT_EQ(n.steps.back(), "outer done");
  o.destroy();
  frames(3);  // the sequence ends with the object; nothing touches the freed component
  EXPECT_EQ(scene().find("n"), nullptr);
}

class Ticker : public Behaviour<Ticker> {
 public:
  // Must be set before the component's second frame, the first one in which the sequence writes
  // through it. The frame of the start just reaches next_frame().
  int* ticks = nullptr;
  void start() override { start_sequence(*this, run()); }
  Sequence run() {
    for (;;) {
      co_await next_frame();
      ++*ticks;
    }
  }
};
DT_REGISTER(resources::register_scene("core_ticker", [](Scene& s) { s.create("t").add<Ticker>(); }));

TEST_F(EngineCore, SequencesEndWithTheirScene) {
  int ticks = 0;
  ASSERT_TRUE(engine.load_scene_now("core_ticker"));
  scene().find("t")->get<Ticker>()->ticks = &ticks;
  frames(3);
  EXPECT_EQ(ticks, 2);
  // Left by a request in a frame and by the driver's direct load: the old sequence
  // never runs again (the sanitizer build catches a resumed frame of a freed scene).
  scene().create("leaver").add<Destroyer>();
  engine.load_scene("core_empty");
  frames(1);
  EXPECT_EQ(scene().name(), "core_empty");
  ASSERT_TRUE(engine.load_scene_now("core_ticker"));
  scene().find("t")->get<Ticker>()->ticks = &ticks;
  frames(2);
  ASSERT_TRUE(engine.load_scene_now("core_empty"));
  frames(3);
  // Two ticks come from the first visit, none from the frame that changes the scene, one from the
  // two frames of the second visit and none after it.
  EXPECT_EQ(ticks, 3);
}

// One frame with every step in it, recorded in the order the steps ran.
class Probe : public Behaviour<Probe> {
 public:
  std::string label;
  ObjectRef victim;
  GameObject* mover = nullptr;
  void start() override { trace().push_back(label + ".start"); }
  void update() override {
    if (label != "main") return;
    trace().push_back("update");
    // Frame 2 is the second step_frame of the test, since the fixture's engine is new. Both acts
    // belong in the frame that is recorded.
    if (engine().frame_count() == 2) {
      mover->set_position({0, 0, 0});  // into the trigger, by code
      victim->destroy();
    }
  }
  void on_trigger_enter(Collider&) override { trace().push_back("trigger"); }
  bool on_message(std::string_view method, std::string_view) override {
    trace().push_back(std::string(method) + (victim ? " victim still there" : " victim gone"));
    return true;
  }
};

TEST_F(EngineCore, OneFrameRunsItsStepsInTheFixedOrder) {
  GameObject& canvas = add_canvas(scene(), {.name = "c"});
  add_button(scene(), {.name = "b", .parent = &canvas, .pos = {360, 200},
                       .on_press = [] { trace().push_back("press"); }});
  GameObject& main = scene().create("main");
  auto& probe = main.add<Probe>();
  probe.label = "main";
  GameObject& victim = scene().create("victim");
  probe.victim = victim.ref();
  // Starts in the first frame and waits once, so that it resumes in the second, the recorded one.
  struct Seq : Behaviour<Seq> {
    void start() override { start_sequence(*this, run()); }
    Sequence run() {
      co_await next_frame();
      trace().push_back("sequence");
    }
  };
  main.add<Seq>();
  GameObject& trigger = scene().create("trigger");
  trigger.add<Collider>().is_trigger = true;
  trigger.add<Probe>().label = "trigger";
  GameObject& mover = scene().create("mover");
  mover.add<Collider>();
  // Well away from the trigger, which stays at the origin, so there is no contact until main moves
  // it in.
  mover.set_position({50, 0, 0});
  probe.mover = &mover;
  AnimationClip clip;
  clip.name = "blink";
  clip.length = 1;
  // The second frame covers the time from 0.0167 s to 0.0333 s, and 0.02 s lies inside it. The
  // event arrives at the Probe on the same object.
  clip.event(0.02f, "event");  // passes in the second frame
  auto& anim = main.add<Animation>();
  anim.clips = {clip};
  anim.default_clip = "blink";

  // The first frame gets the starts out of the way and puts the finger down. The button reports
  // its press on release, so that falls into the second frame.
  engine.step_frame(FrameInput{.touches = {{1, TouchPhase::began, {360, 200}}}});
  trace().clear();
  scene().create("late").add<Probe>().label = "late";
  engine.step_frame(FrameInput{.touches = {{1, TouchPhase::ended, {360, 200}}}});
  // The destruction was asked for in update, yet the animation event, the last step recorded,
  // still finds the victim. Moving any step of the frame changes this list.
  EXPECT_EQ(trace(), (std::vector<std::string>{"late.start", "press", "update", "sequence", "trigger",
                                               "event victim still there"}));
  EXPECT_FALSE(probe.victim);  // destroyed at the end of that frame
}

// Templates, finding and destroying ------------------------------------------------

DT_REGISTER(resources::register_template("prefab/core_box", [](Scene& s) -> ObjectRef {
  GameObject& box = s.create("built");
  box.tag = "box";
  GameObject& kid = s.create("kid", &box);
  kid.set_local_position({1, 0, 0});
  return box.ref();
}));

TEST_F(EngineCore, TemplatesAreMadeAtAPlaceAndTurnAndFoundByNameTagAndChild) {
  GameObject* a = scene().instantiate("prefab/core_box", {5, 0, 0}, Quat::euler(0, 90, 0));
  ASSERT_NE(a, nullptr);
  // The name comes from the last part of the template's path and replaces "built", the name given
  // while building.
  EXPECT_EQ(a->name, "core_box");
  Vec3 kid = scene().find("core_box/kid")->position();  // the child turned with it
  // The child's offset of 1 along x is turned by 90 degrees about y into -1 along z, so it stands
  // at (5, 0, -1).
  EXPECT_NEAR(kid.x, 5, 1e-4);
  EXPECT_NEAR(kid.z, -1, 1e-4);
  EXPECT_NEAR(a->euler().y, 90, 1e-3);
  // A copy of a live object takes its tag, components and children.
  a->add<Recorder>().label = "copy";
  // The copy takes the turn passed in and not that of the original, so its child lies 1 along
  // world x.
  GameObject* b = scene().instantiate(*a, {0, 3, 0}, Quat{});
  EXPECT_EQ(b->name, "core_box");
  EXPECT_EQ(b->tag, "box");
  EXPECT_NE(b->get<Recorder>(), nullptr);
  ASSERT_NE(b->find_child("kid"), nullptr);
  EXPECT_NEAR(b->find_child("kid")->position().x, 1, 1e-4);
  EXPECT_EQ(scene().find_all_with_tag("box").size(), 2u);
  EXPECT_EQ(scene().find_with_tag("box"), a);
  // No such template: null and one warning naming it.
  engine.log().take();
  EXPECT_EQ(scene().instantiate("prefab/core_nothing", {}, Quat{}), nullptr);
  auto lines = engine.log().take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("prefab/core_nothing"), std::string::npos);
}

TEST_F(EngineCore, DestroyingInsideALoopAndAChildPutUnderADestroyedParent) {
  for (int i = 0; i < 4; ++i) scene().instantiate("prefab/core_box", {float(i), 0, 0}, Quat{});
  GameObject& keeper = scene().create("keeper");
  std::vector<GameObject*> boxes = scene().find_all_with_tag("box");
  // Handles are made from the pointers before anything is destroyed. After the frame the pointers
  // dangle, and the handles are what can still be asked.
  std::vector<ObjectRef> refs(boxes.begin(), boxes.end());
  for (GameObject* o : boxes) o->destroy();
  // Finding skips what is being destroyed; handles hold until the frame ends.
  EXPECT_EQ(scene().count_active_with_tag("box"), 0);
  EXPECT_TRUE(std::all_of(refs.begin(), refs.end(), [](const ObjectRef& r) { return bool(r); }));
  // Moved under a parent whose destroy() has already been asked for: it goes too.
  keeper.set_parent(boxes.front());
  ObjectRef keeper_ref = keeper.ref();
  frames(1);
  EXPECT_TRUE(std::none_of(refs.begin(), refs.end(), [](const ObjectRef& r) { return bool(r); }));
  EXPECT_EQ(scene().find("kid"), nullptr);
  EXPECT_FALSE(keeper_ref);
}

// Ray casts and the turned panel -------------------------------------------------

TEST_F(EngineCore, RayFromTheUpperHalfThroughATurnedCameraHitsTheNearestCollider) {
  GameObject& cam_obj = scene().create("cam1");
  auto& cam = cam_obj.add<Camera>();
  cam.viewport_rect = {0, 0.5f, 1, 0.5f};
  cam_obj.set_position({0, 10, 0});
  // Looking down, turned so the upper player's "up" on screen points towards -z.
  cam_obj.set_rotation(Quat::euler(90, 180, 0));
  GameObject& near_box = scene().create("near");
  near_box.add<Collider>();
  near_box.set_position({2, 1, 0});
  GameObject& far_box = scene().create("far");
  far_box.add<Collider>();
  // Both centres lie on one ray from the camera at height 10. The near one is 9 below it at x = 2,
  // the far one 13 below, so its x is 2 * 13 / 9, about 2.89.
  far_box.set_position({2.0f * 13 / 9, -3, 0});  // on the same ray, further away
  auto screen = cam.world_to_screen({2, 1, 0});
  ASSERT_TRUE(screen);
  // The screen is 720 by 1280 with y going up, so a camera that fills the upper half must give a y
  // above 640.
  EXPECT_GT(screen->y, 640);
  EXPECT_LT(screen->x, 360);  // turned: world +x shows on the left of the screen
  auto hit = raycast(scene(), cam.screen_ray(*screen));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &near_box);
}

TEST_F(EngineCore, ButtonsOnTheTurnedPanelAreHitWhereTheyAreDrawn) {
  GameObject& canvas = add_canvas(scene(), {.name = "upper", .panel = Panel::upper});
  int presses = 0;
  add_button(scene(), {.name = "b", .parent = &canvas, .pos = {100, 100}, .size = {120, 120},
                       .on_press = [&] { ++presses; }});
  frames(1);
  // The upper panel is turned by half a turn about the screen, so its point (x, y) shows at (720 -
  // x, 1280 - y).
  Vec2 at{620, 1180};  // (100, 100) of the upper panel
  ASSERT_NE(engine.ui().button_at(scene(), at), nullptr);
  // Where the button would be if the panel were moved up by 640 but not turned: (100, 640 + 100).
  EXPECT_EQ(engine.ui().button_at(scene(), {100, 740}), nullptr);
  engine.step_frame(FrameInput{.touches = {{1, TouchPhase::began, at}}});
  engine.step_frame(FrameInput{.touches = {{1, TouchPhase::ended, at}}});
  EXPECT_EQ(presses, 1);
}

TEST_F(EngineCore, APictureOnTopBlocksTheButtonBelowAndHiddenButtonsAreNotPressed) {
  GameObject& canvas = add_canvas(scene(), {.name = "c"});
  int presses = 0;
  GameObject& b = add_button(scene(), {.name = "b", .parent = &canvas, .pos = {360, 640},
                                        .on_press = [&] { ++presses; }});
  // Covers the whole screen and is added after the button, so it lies on top. It has no press of
  // its own and still keeps the touch from reaching the button.
  GameObject& cover = add_image(scene(), {.name = "cover", .parent = &canvas, .pos = {360, 640}, .size = {720, 1280}});
  frames(1);
  auto tap = [&] {
    engine.step_frame(FrameInput{.touches = {{1, TouchPhase::began, {360, 640}}}});
    engine.step_frame(FrameInput{.touches = {{1, TouchPhase::ended, {360, 640}}}});
  };
  tap();
  EXPECT_EQ(presses, 0);
  cover.set_active(false);
  tap();
  EXPECT_EQ(presses, 1);
  // The button stays active and is merely scaled to nothing; that alone must keep it from being
  // pressed.
  b.set_local_scale({0, 0, 0});
  tap();
  EXPECT_EQ(presses, 1);
}

TEST(RandomBounds, IntegersExcludeTheUpperBoundRealsIncludeBoth) {
  Random r(7);
  bool saw_lo = false, saw_hi_minus_one = false;
  // 2000 draws among five integers make a missed end value practically impossible, so both bounds
  // can be checked for having been reached.
  for (int i = 0; i < 2000; ++i) {
    int n = r.range(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    saw_lo |= n == -2;
    saw_hi_minus_one |= n == 2;
    float f = r.range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_TRUE(saw_lo && saw_hi_minus_one);
  // An empty range gives back its bound instead of failing.
  EXPECT_EQ(r.range(4, 4), 4);
}

}  // namespace
}  // namespace dt

namespace dt {
namespace {

// Acts by frame number: a setting is written in frame 2, and in frame 3 a scene is asked for that
// doesn't exist. The test steps exactly these frames and looks after each act.
class Writer : public Behaviour<Writer> {
 public:
  void update() override {
    if (engine().frame_count() == 2) engine().settings().set_int("written", 7);
    if (engine().frame_count() == 3) engine().load_scene("no such scene");
  }
};
DT_REGISTER(resources::register_scene("core_writer", [](Scene& s) { s.create("w").add<Writer>(); }));

TEST(EngineFrames, SettingsReachTheFileAtTheEndOfTheFrameAndUnknownScenesFallBackToTheMenu) {
  // The process number in the name keeps test processes running side by side out of each other's
  // files. Leftovers under the same name are removed before the start.
  auto dir = std::filesystem::temp_directory_path() / ("dt_core_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    Engine engine{EngineOptions{.data_dir = dir}};
    // The direct load refuses an unknown name and returns false. The request made by Writer during
    // a frame is treated differently and ends in "main".
    ASSERT_FALSE(engine.load_scene_now("no such scene"));
    ASSERT_TRUE(engine.load_scene_now("core_writer"));
    engine.step_frame(FrameInput{});
    engine.step_frame(FrameInput{});
    // A second Settings reads the file while the engine is still alive, so the value must have
    // been written at the end of the frame and not when the engine shuts down.
    Settings reread(dir / "settings.txt");
    reread.load();
    EXPECT_EQ(reread.get_int("written"), 7);
    engine.step_frame(FrameInput{});
    EXPECT_EQ(engine.scene()->name(), "main");
    auto lines = engine.log().take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("no scene named \"no such scene\""), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dt
