// Self-removing objects and animation-event sounds on objects of a bare scene.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "helpers/scene_helpers.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

DT_REGISTER(resources::register_scene("test_helpers", [](Scene&) {}));

class SceneHelpers : public ::testing::Test {
 protected:
  void SetUp() override { d.load("test_helpers"); }
  test::DriverFixture d;
};

TEST_F(SceneHelpers, AutodestroyCountsFrames) {
  // With max = 50 the object is still there after 50 steps and gone after the 51st, so max counts
  // the frames it outlives.
  struct Case {
    int max;
    int survives;  // frames it is still there after
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{50, 50}}) {
    SCOPED_TRACE(c.max);
    GameObject& o = d.scene().create("fx");
    // The child carries no component of its own, so it can only go because its parent goes.
    d.scene().create("spark", &o);
    o.add<c_autodestroy>().max = c.max;
    ObjectRef ref = &o;
    ObjectRef child = o.children()[0];
    d.step(c.survives);
    EXPECT_TRUE(ref);
    d.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
  }
}

TEST_F(SceneHelpers, TimedRemovalRunsInRealTimeAlsoWhilePaused) {
  d.engine().set_time_scale(0);
  GameObject& o = d.scene().create("flash");
  o.add<c_autodestroy_time>().sec = 0.5f;
  ObjectRef ref = &o;
  // At 60 frames a second 0.5 s is 30 frames. The checks sit at 29 and 31, so rounding in the
  // summed time cannot decide the result.
  d.step(29);
  EXPECT_TRUE(ref);
  d.step(2);
  EXPECT_FALSE(ref);

  GameObject& now = d.scene().create("now");
  now.add<c_autodestroy_time>();  // sec 0: the next frame
  ObjectRef now_ref = &now;
  d.step();
  EXPECT_TRUE(now_ref);
  d.step();
  EXPECT_FALSE(now_ref);
}

TEST_F(SceneHelpers, EventSoundsRotateOverThreeSources) {
  GameObject& o = d.scene().create("dancer");
  c_event& ev = o.add<c_event>();
  for (int k = 0; k < 3; ++k) ev.audios[k] = &d.scene().create("as" + std::to_string(k)).add<AudioSource>();
  d.step();
  // The result is dropped on purpose: reading empties the record, so the list compared below holds
  // only the four event sounds.
  d.sounds();
  ev.F_sound("click");
  ev.F_sound("ding");
  // A message sent by name advances the same rotation as a direct call, so "pop" lands on as2.
  EXPECT_TRUE(o.get<c_event>()->on_message("F_sound", "pop"));
  ev.F_sound("buzz");
  EXPECT_EQ(d.sounds(), (std::vector<std::string>{"as0/click", "as1/ding", "as2/pop", "as0/buzz"}));
  EXPECT_EQ(ev.audios[0]->clip, "wav/buzz");
  // The fourth sound wrapped to source 0, which leaves 1 as the next index.
  EXPECT_EQ(ev.audio_number(), 1);
}

TEST_F(SceneHelpers, EventSoundWithoutSourcesDoesNothing) {
  GameObject& o = d.scene().create("quiet");
  c_event& ev = o.add<c_event>();
  d.step();
  ev.F_sound("click");
  EXPECT_TRUE(d.sounds().empty());
  EXPECT_EQ(ev.audio_number(), 0);
}

}  // namespace
}  // namespace dt
