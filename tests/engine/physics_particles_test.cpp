// Bodies, triggers and particle systems stepped frame by frame through the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace dt {
namespace {

// Steps a real engine frame by frame and checks the positions, velocities, trigger entries and
// particles that result. The fixtures load the empty scene registered here by name, so each of
// their tests starts with only the objects it creates. A test sets component fields first and then
// calls frames(), which moves time on by 1/60 s per frame while bodies advance in fixed steps of
// kPhysicsStep. Trigger entries come back through two listeners: one keeps a list per object with
// frame numbers, the other writes to one shared log that preserves the order between objects.
DT_REGISTER(resources::register_scene("physics_empty", [](Scene&) {}));

// Remembers which collider's object entered, and when.
class Toucher : public Behaviour<Toucher> {
 public:
  std::vector<std::pair<std::string, int64_t>> entered;
  void on_trigger_enter(Collider& other) override {
    // The name is copied into the list, so an entry stays readable whatever later happens to the
    // other object.
    entered.push_back({other.object().name, engine().frame_count()});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.load_scene_now("physics_empty")); }
  // Asks the engine on each call, so after another load_scene_now it gives the new scene and not
  // the old one.
  Scene& scene() { return *engine.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step_frame(FrameInput{});
  }
  Engine engine{EngineOptions{}};
};

constexpr float kStep = kPhysicsStep;
constexpr float kG = 9.81f;

// 60 frames are one second: 50 fixed steps.
TEST_F(PhysicsTest, BodiesAfterOneSecond) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, RigidBody&)> setup;
    Vec3 expected;
  };
  // Each step adds gravity to the speed before moving: the fall is g*step^2 * (1+2+...+50).
  const float fall = kG * kStep * kStep * (50 * 51 / 2);
  float drag_x = 0;
  // With a step of 0.02 and drag 5, each step multiplies the speed by 0.9 before moving. The
  // powers therefore start at 1, and the sum comes to about 0.179 instead of the 1 unit covered
  // without drag.
  for (int k = 1; k <= 50; ++k) drag_x += kStep * std::pow(1 - 5 * kStep, float(k));
  const std::vector<Case> cases = {
      {"falls", [](GameObject&, RigidBody&) {}, {0, 10 - fall, 0}},
      {"kinematic stays", [](GameObject&, RigidBody& b) {
         b.is_kinematic = true;
         b.velocity = {3, 0, 0};
         b.add_force({100, 0, 0});
       }, {0, 10, 0}},
      {"keeps its speed without gravity", [](GameObject&, RigidBody& b) {
         b.use_gravity = false;
         b.velocity = {1, 0, 0};
       }, {1, 10, 0}},
      {"slowed by drag", [](GameObject&, RigidBody& b) {
         b.use_gravity = false;
         b.velocity = {1, 0, 0};
         b.drag = 5;
       }, {drag_x, 10, 0}},
      {"half gravity", [this](GameObject&, RigidBody&) { engine.gravity = {0, -kG / 2, 0}; }, {0, 10 - fall / 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene per case keeps the bodies of earlier cases out of this one.
    ASSERT_TRUE(engine.load_scene_now("physics_empty"));
    GameObject& o = scene().create("body");
    o.set_position({0, 10, 0});
    c.setup(o, o.add<RigidBody>());
    frames(60);
    EXPECT_NEAR(o.position().x, c.expected.x, 1e-3);
    EXPECT_NEAR(o.position().y, c.expected.y, 1e-3);
  }
}

TEST_F(PhysicsTest, ABodyUnderAScaledParentMovesInWorldUnits) {
  GameObject& parent = scene().create("parent");
  parent.set_position({5, 0, 0});
  parent.set_local_scale({2, 2, 2});
  GameObject& o = scene().create("body", &parent);
  o.set_position({5, 10, 0});
  auto& b = o.add<RigidBody>();
  b.use_gravity = false;
  // The velocity is in world units: one second at -1 takes y from 10 to 9. Applied in the parent's
  // doubled space it would end at 8.
  b.velocity = {0, -1, 0};
  frames(60);
  EXPECT_NEAR(o.position().y, 9, 1e-3);
  EXPECT_NEAR(o.position().x, 5, 1e-4);
}

TEST_F(PhysicsTest, StepsAreFixedAndAForceActsForOneStepOnly) {
  GameObject& o = scene().create("body");
  auto& b = o.add<RigidBody>();
  b.use_gravity = false;
  b.mass = 2;
  b.add_force({10, 0, 0});
  frames(1);  // 1/60 s: not yet a whole step; the force waits
  EXPECT_EQ(b.velocity, Vec3{});
  EXPECT_EQ(o.position(), Vec3{});
  // Two frames hold 0.033 s, enough for one step of 0.02 s. The speed gained is 10 / 2 * 0.02 =
  // 0.1.
  frames(1);  // one step
  EXPECT_NEAR(b.velocity.x, 10 / 2.0f * kStep, 1e-6);
  // These frames run several more steps. The speed must stay at 0.1, which shows that the force
  // was dropped after the step that used it.
  frames(10);
  EXPECT_NEAR(b.velocity.x, 10 / 2.0f * kStep, 1e-6);
}

TEST_F(PhysicsTest, NothingMovesWhilePaused) {
  GameObject& o = scene().create("body");
  o.set_position({0, 10, 0});
  auto& b = o.add<RigidBody>();
  b.velocity = {1, 0, 0};
  engine.set_time_scale(0);
  // Gravity is on and the body already has a speed, so a single step would change both values.
  // That is why the comparisons are exact.
  frames(30);
  EXPECT_EQ(o.position(), (Vec3{0, 10, 0}));
  EXPECT_EQ(b.velocity, (Vec3{1, 0, 0}));
  engine.set_time_scale(1);
  // Two frames are needed here because one is shorter than a fixed step and might leave the body
  // where it was.
  frames(2);
  EXPECT_LT(o.position().y, 10);
}

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    gate = &scene().create("gate");
    gate->add<Collider>().is_trigger = true;  // unit box at the origin
    gate->add<Toucher>();
  }
  // Builds a sphere that also listens, so a test can check both sides of a pair. Its position is
  // set before any frame runs, so the first check already sees it in place.
  GameObject& ball(const std::string& name, Vec3 at, float radius = 0.25f) {
    GameObject& o = scene().create(name);
    o.set_position(at);
    auto& c = o.add<Collider>();
    c.shape = Collider::Shape::sphere;
    c.radius = radius;
    o.add<Toucher>();
    return o;
  }
  // Returns the live list, not a copy, and requires the object to have a Toucher.
  const auto& heard(GameObject& o) { return o.get<Toucher>()->entered; }
  GameObject* gate = nullptr;
};

TEST_F(TriggerTest, EnterIsReportedOnceToBothSidesPerEntry) {
  GameObject& b = ball("ball", {-3, 0, 0});
  frames(2);
  EXPECT_TRUE(heard(*gate).empty());
  b.set_position({0.2f, 0, 0});  // moved by code
  frames(1);
  frames(5);  // staying inside says nothing more
  using Log = std::vector<std::pair<std::string, int64_t>>;
  // Two frames outside come first, so the entry falls in frame 3. The handler sees a frame count
  // that already includes the current frame.
  EXPECT_EQ(heard(*gate), (Log{{"ball", 3}}));
  EXPECT_EQ(heard(b), (Log{{"gate", 3}}));

  b.set_position({3, 0, 0});
  // One frame outside ends the pair. Without it the next move would count as staying inside and no
  // second entry would come. Five idle frames and this one make 9, hence the entry in frame 10.
  frames(1);
  b.set_position({0, 0.4f, 0});
  frames(1);
  EXPECT_EQ(heard(*gate), (Log{{"ball", 3}, {"ball", 10}}));
  EXPECT_EQ(heard(b).size(), 2u);

  // Switched off inside: it enters again once it is back on.
  b.set_active(false);
  frames(1);
  b.set_active(true);
  frames(1);
  EXPECT_EQ(heard(*gate).size(), 3u);
}

TEST_F(TriggerTest, PairsThatNeverReport) {
  // Bounds overlap at the box's corner, but the sphere stays clear of it.
  GameObject& corner = ball("corner", {0.7f, 0.7f, 0});
  // A collider on the trigger's own child.
  GameObject& child = scene().create("child", gate);
  child.add<Collider>();
  // Two solid colliders overlapping each other, far from the gate.
  GameObject& a = ball("a", {10, 0, 0});
  a.get<Collider>()->is_trigger = false;
  GameObject& c = ball("c", {10.1f, 0, 0});
  // An inactive object in the middle of the gate.
  GameObject& off = ball("off", {0, 0, 0});
  off.set_active(false);
  frames(3);
  // The child and the switched-off ball are covered here too, since the gate would be told of
  // either.
  EXPECT_TRUE(heard(*gate).empty());
  EXPECT_TRUE(heard(corner).empty());
  EXPECT_TRUE(heard(a).empty());
  EXPECT_TRUE(heard(c).empty());
}

TEST_F(TriggerTest, ABodyFallingInIsReportedInTheFrameItArrives) {
  GameObject& b = ball("ball", {0, 1.5f, 0});
  b.add<RigidBody>();
  int64_t arrived = -1;
  // The ball must fall 0.75 before its lowest point reaches the gate's top at 0.5, which takes
  // roughly 24 frames. The limit of 120 only keeps a ball that never arrives from looping forever.
  for (int i = 0; i < 120 && arrived < 0; ++i) {
    frames(1);
    if (b.position().y - 0.25f <= 0.5f) arrived = engine.frame_count();
  }
  ASSERT_GT(arrived, 0);
  using Log = std::vector<std::pair<std::string, int64_t>>;
  // Equal frame numbers mean that triggers are checked after bodies have moved within the same
  // frame. Checking them first would report the entry one frame late.
  EXPECT_EQ(heard(*gate), (Log{{"ball", arrived}}));
}

TEST_F(TriggerTest, APairEndsWhileNoTriggerIsLeftAndEntersAgain) {
  GameObject& b = ball("ball", {0.2f, 0, 0});
  frames(1);
  Collider& g = *gate->get<Collider>();
  g.is_trigger = false;  // the scene has no trigger now
  // The pair has to be forgotten even though there is no trigger to test against. If it were
  // remembered, the entry in frame 4 would be missing.
  frames(2);
  g.is_trigger = true;
  frames(1);
  g.enabled = false;
  frames(1);
  g.enabled = true;
  frames(1);
  using Log = std::vector<std::pair<std::string, int64_t>>;
  // Frame 1 is the first contact, frames 2 and 3 have no trigger, frame 4 enters again, frame 5 is
  // disabled and frame 6 enters once more.
  EXPECT_EQ(heard(*gate), (Log{{"ball", 1}, {"ball", 4}, {"ball", 6}}));
  EXPECT_EQ(heard(b).size(), 3u);
}

TEST_F(TriggerTest, TwoTriggersEachHearOnce) {
  GameObject& b = ball("ball", {0, 0, 0});
  // Either collider alone would make the pair report. With both as triggers, it must still be
  // reported once per side and not once per trigger.
  b.get<Collider>()->is_trigger = true;
  frames(2);
  EXPECT_EQ(heard(*gate).size(), 1u);
  EXPECT_EQ(heard(b).size(), 1u);
}

// Every entry, in the order the handlers hear it.
std::vector<std::string>& entry_log() {
  // One list lives for the whole process and is shared by all EntryLogger objects, so a test has
  // to clear it before reading.
  static std::vector<std::string> log;
  return log;
}
class EntryLogger : public Behaviour<EntryLogger> {
 public:
  void on_trigger_enter(Collider& other) override {
    // Writes the hearer first: "a<b" means that a was told of b.
    entry_log().push_back(object().name + "<" + other.object().name);
  }
};

TEST_F(TriggerTest, EntriesAtTheEdgesOfTouching) {
  // The gate is the unit box at the origin; a second collider is put at `at`, then moved
  // to `then` (still when the same).
  struct Case {
    const char* name;
    bool ball, trigger;
    Vec3 at, then;
    int entries;  // how often the gate hears of it
  };
  // Contact counts as entry: boxes touch at a centre distance of exactly 1, and a ball of radius
  // 0.25 at 0.75. Only the positions at the frames count, so a ball going from -3 to 3 in one move
  // is not noticed, and moving out adds no entry.
  const Case cases[] = {
      {"boxes overlapping", false, false, {0.5f, 0.25f, 0}, {0.5f, 0.25f, 0}, 1},
      {"boxes touching faces", false, false, {1, 0, 0}, {1, 0, 0}, 1},
      {"boxes touching edges", false, true, {-1, 1, 0}, {-1, 1, 0}, 1},
      {"boxes a hair apart along x", false, false, {1.0001f, 0, 0}, {1.0001f, 0, 0}, 0},
      {"boxes apart in y only", false, false, {0.5f, 2, 0}, {0.5f, 2, 0}, 0},
      {"boxes apart in z only", false, true, {0, 0, -1.5f}, {0, 0, -1.5f}, 0},
      {"ball touching a face", true, false, {0.75f, 0, 0}, {0.75f, 0, 0}, 1},
      {"ball off a corner, bounds overlapping", true, false, {0.7f, 0.7f, 0}, {0.7f, 0.7f, 0}, 0},
      {"ball passing right through", true, false, {-3, 0, 0}, {3, 0, 0}, 0},
      {"ball moving in from the right", true, true, {3, 0, 0}, {0.5f, 0, 0}, 1},
      {"box moving in from the left", false, false, {-4, 0, 0}, {-1, 0.5f, 0}, 1},
      {"box moving out", false, false, {0, 0, 0}, {5, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine.load_scene_now("physics_empty"));
    // The gate is built anew because the scene that held the fixture's own gate has been replaced.
    GameObject& g = scene().create("gate");
    g.add<Collider>().is_trigger = true;
    g.add<Toucher>();
    GameObject& o = scene().create("other");
    Collider& oc = o.add<Collider>();
    oc.is_trigger = c.trigger;
    if (c.ball) oc.shape = Collider::Shape::sphere, oc.radius = 0.25f;
    o.set_position(c.at);
    // The starting position gets a frame of its own, so a case that stays put also shows that a
    // second frame adds nothing.
    frames(1);
    o.set_position(c.then);
    frames(1);
    EXPECT_EQ(int(heard(g).size()), c.entries);
  }
}

// A crowd of unit boxes and balls of radius 0.5 on a half-unit grid (every distance exact
// in floats), wandering for many frames, some carried by parents that move and turn half
// way round: each frame's entries are exactly the pairs that touch now and did not the
// frame before, in collider order, the trigger's side first.
TEST_F(PhysicsTest, CrowdEntriesMatchEveryPairCheckedByHand) {
  struct Body {
    GameObject* o;
    bool ball, trigger;
  };
  std::vector<Body> bodies;
  uint32_t seed = 12345;
  auto next = [&](int n) {
    // A private generator with a fixed seed gives the same crowd on each run. The low bits of such
    // a generator repeat quickly, so the result is taken from the higher ones.
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % uint32_t(n));
  };
  std::vector<GameObject*> carriers;
  for (int k = 0; k < 4; ++k) carriers.push_back(&scene().create("carrier" + std::to_string(k)));
  const Quat half_turn{0, 0, 1, 0};  // about z, exactly
  for (int i = 0; i < 60; ++i) {
    // Every fifth body is carried, which makes 12 of the 60, three on each carrier.
    GameObject& o = scene().create("b" + std::to_string(i), i % 5 == 0 ? carriers[size_t(i / 5) % 4] : nullptr);
    Collider& c = o.add<Collider>();
    // Braces evaluate their parts from left to right, so the order of the draws, and with it the
    // crowd, is fixed.
    Body b{&o, next(3) == 0, next(4) == 0};
    c.is_trigger = b.trigger;
    if (b.ball) c.shape = Collider::Shape::sphere;
    o.add<EntryLogger>();
    bodies.push_back(b);
  }
  // Works from centre offsets alone, since every shape is 1 across and half turns leave boxes
  // aligned. For a ball and a box it measures how far the ball's centre lies outside the box: an
  // offset of (1, 0.5, 0) gives 0.25 and touches, (1, 1, 0) gives 0.5 and does not.
  auto touching = [](const Body& a, const Body& b) {
    Vec3 d = a.o->position() - b.o->position();
    if (!a.ball && !b.ball) return std::abs(d.x) <= 1 && std::abs(d.y) <= 1 && std::abs(d.z) <= 1;
    if (a.ball && b.ball) return dot(d, d) <= 1;
    auto gap = [](float v) { return std::max(0.0f, std::abs(v) - 0.5f); };
    float gx = gap(d.x), gy = gap(d.y), gz = gap(d.z);
    return gx * gx + gy * gy + gz * gz <= 0.25f;
  };
  std::vector<std::vector<bool>> before(bodies.size(), std::vector<bool>(bodies.size(), false));
  int entries = 0;
  for (int frame = 0; frame < 120; ++frame) {
    for (GameObject* k : carriers)
      if (frame == 0 || next(4) == 0) {
        // Carriers move before the bodies, and each carries its children along, so a body can
        // enter or leave without being moved itself.
        k->set_position({0.5f * float(next(5) - 2), 0.5f * float(next(3) - 1), 0});
        k->set_rotation(next(2) ? half_turn : Quat::identity());
      }
    for (Body& b : bodies)
      if (frame == 0 || next(3) == 0) {
        const Vec3 at{0.5f * float(next(13) - 6), 0.5f * float(next(5) - 2), 0.5f * float(next(3) - 1)};
        if (b.o->parent())
          b.o->set_local_position(at * 0.5f);
        else
          b.o->set_position(at);
      }
    // The expected list is worked out from the final positions before the frame runs. There are no
    // rigid bodies here, so the frame itself moves nothing.
    std::vector<std::string> want;
    for (size_t i = 0; i < bodies.size(); ++i)
      for (size_t j = i + 1; j < bodies.size(); ++j) {
        const Body &a = bodies[i], &b = bodies[j];
        const bool now = (a.trigger || b.trigger) && touching(a, b);
        if (now && !before[i][j]) {
          // At least one of the two is a trigger here, so b comes first only when a is not one. If
          // both are, the body created earlier leads.
          const Body& first = a.trigger || !b.trigger ? a : b;
          const Body& second = &first == &a ? b : a;
          want.push_back(first.o->name + "<" + second.o->name);
          want.push_back(second.o->name + "<" + first.o->name);
        }
        // Stored whether or not the pair was reported, so a pair that parts and meets again counts
        // as new.
        before[i][j] = now;
      }
    entry_log().clear();
    frames(1);
    ASSERT_EQ(entry_log(), want) << "frame " << frame;
    // Each entry adds two lines, one per side, so the final check asks for more than 50 entries.
    entries += int(want.size());
  }
  EXPECT_GT(entries, 100);  // the crowd is dense enough to say something
}

// Particles --------------------------------------------------------------

class ParticleTest : public PhysicsTest {
 protected:
  // Turns the burst off and gives a life of 10 seconds, longer than the tests run, so the particle
  // counts depend on emission alone. Tests change the fields afterwards, which works because
  // nothing is emitted until a frame runs.
  ParticleSystem& system(GameObject& o) {
    auto& ps = o.add<ParticleSystem>();
    ps.burst = 0;
    ps.life_min = ps.life_max = 10;
    return ps;
  }
};

TEST_F(ParticleTest, BurstStartsAtTheObjectAlongItsTurnedDirectionAndFadesOut) {
  GameObject& o = scene().create("fx");
  o.set_position({1, 2, 3});
  o.set_euler({0, 0, 90});
  auto& ps = system(o);
  ps.burst = 12;
  ps.cone = 0;
  ps.speed_min = 2;
  ps.speed_max = 4;
  ps.life_min = 0.5f;
  ps.life_max = 1;
  ps.size_min = ps.size_max = 0.4f;
  ps.end_size = 0.5f;
  ps.end_alpha = 0;
  frames(1);
  ASSERT_EQ(ps.particles().size(), 12u);
  Vec3 axis = o.up();  // (0, 1, 0) turned by the object
  // Guards the direction check below: if the turn had no effect, particles that ignore the
  // object's rotation would pass.
  ASSERT_GT(distance(axis, Vec3{0, 1, 0}), 1);
  for (const auto& p : ps.particles()) {
    float speed = length(p.vel);
    EXPECT_GE(speed, 2 - 1e-4);
    EXPECT_LE(speed, 4 + 1e-4);
    EXPECT_NEAR(distance(p.vel / speed, axis), 0, 1e-4);
    // New particles already move in the frame that emits them, so each is one frame of travel away
    // from the object.
    EXPECT_NEAR(distance(p.pos, Vec3{1, 2, 3} + p.vel * (1 / 60.0f)), 0, 1e-4);
    // Fading follows the share of life used up: at age 1/60 with a life of 0.5, k is about 0.033,
    // giving an alpha of 0.967 and a size of 0.393.
    float k = p.age / p.life;
    EXPECT_NEAR(p.color.a, 1 - k, 1e-4);
    EXPECT_NEAR(p.size, 0.4f * (1 - 0.5f * k), 1e-4);
  }
  EXPECT_TRUE(ps.is_alive());
  frames(60);  // past the longest life
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.is_alive());
}

TEST_F(ParticleTest, RateCarriesFractionsAndStopsAfterTheDurationUnlessLooping) {
  for (bool looping : {false, true}) {
    SCOPED_TRACE(looping ? "looping" : "once");
    ASSERT_TRUE(engine.load_scene_now("physics_empty"));
    auto& ps = system(scene().create("fx"));
    ps.rate = 30;  // half a particle per frame
    ps.duration = 0.5f;
    ps.looping = looping;
    // Three frames earn 1.5 particles: one appears and the half is kept. Rounding each frame by
    // itself would give 0 or 3.
    frames(3);
    EXPECT_EQ(ps.particles().size(), 1u);
    frames(57);
    // Emission for 0.5 s at 30 per second gives 15, and looping through the full second gives 30.
    // None has died yet, so the system that stopped emitting is still alive.
    EXPECT_EQ(ps.particles().size(), looping ? 30u : 15u);
    EXPECT_EQ(ps.is_emitting(), looping);
    EXPECT_TRUE(ps.is_alive());
  }
}

TEST_F(ParticleTest, GravitySpreadAndPause) {
  GameObject& o = scene().create("fx");
  auto& ps = system(o);
  ps.burst = 50;
  ps.speed_min = ps.speed_max = 0;
  ps.spread_radius = 2;
  ps.gravity = 0.5f;
  frames(1);
  // The starting speed is zero, so the velocity comes from gravity alone. Taking back one frame of
  // movement gives the starting point, which must lie within the spread radius.
  for (const auto& p : ps.particles()) EXPECT_LE(length(p.pos - p.vel * (1 / 60.0f)), 2 + 1e-4);
  std::vector<Vec3> before;
  for (const auto& p : ps.particles()) before.push_back(p.pos);
  engine.set_time_scale(0);
  frames(10);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps.particles()[i].pos, before[i]);
  engine.set_time_scale(1);
  // With the first frame this makes 60 unpaused frames, so the speed is 9.81 * 0.5 = 4.905
  // downwards. The paused frames must add nothing.
  frames(59);
  EXPECT_NEAR(ps.particles()[0].vel.y, -kG * 0.5f, 1e-3);  // one second of half gravity
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto run = [](uint32_t seed) {
    // Each run has its own engine, so the seed is the only thing that differs between runs.
    Engine e{EngineOptions{.seed = seed}};
    EXPECT_TRUE(e.load_scene_now("physics_empty"));
    auto& ps = e.scene()->create("fx").add<ParticleSystem>();
    ps.spread_radius = 1;
    e.step_frame(FrameInput{});
    std::vector<Vec3> out;
    for (const auto& p : ps.particles()) out.push_back(p.pos);
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  // This also fails if nothing was emitted, since two empty lists would be equal.
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace dt
