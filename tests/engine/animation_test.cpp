// Clip players and state machines as a game sees them: frames stepped by hand, the pose
// and the events read back frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt {
namespace {

DT_REGISTER(resources::register_scene("anim_empty", [](Scene&) {}));

// Remembers every event it hears with the frame it came in.
class Listener : public Behaviour<Listener> {
 public:
  struct Heard {
    std::string method, arg;
    int64_t frame;
    friend bool operator==(const Heard&, const Heard&) = default;
  };
  std::vector<Heard> heard;
  bool on_message(std::string_view method, std::string_view arg) override {
    heard.push_back({std::string(method), std::string(arg), engine().frame_count()});
    return true;
  }
  int count(std::string_view method) const {
    int n = 0;
    for (auto& h : heard) n += h.method == method;
    return n;
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.load_scene_now("anim_empty")); }
  Scene& scene() { return *engine.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step_frame(FrameInput{});
  }
  // An object playing `clip` from its first frame, with a Listener after the player.
  Animation& player(GameObject& o, AnimationClip clip) {
    auto& a = o.add<Animation>();
    a.default_clip = clip.name;
    a.clips.push_back(std::move(clip));
    o.add<Listener>();
    return a;
  }
  Engine engine{EngineOptions{}};
};

// Frames are 1/60 s: the times below sit between frame ends so no float sum lands on one.
TEST_F(AnimationTest, ClipPlaysToItsEndSamplesTheLastValueAndFiresEachEventOnceInItsFrame) {
  GameObject& o = scene().create("o");
  AnimationClip clip{.name = "pop", .length = 0.24f};
  clip.curve(AnimProperty::pos_x, {{0, 0}, {0.24f, 12}})
      .curve(AnimProperty::scale_y, {{0.1f, 1}, {0.2f, 3}})  // clamped before and after its keys
      .event(0, "begin", "a")
      .event(0.11f, "middle")
      .event(0.24f, "end");
  Animation& a = player(o, clip);

  frames(1);
  EXPECT_TRUE(a.is_playing("pop"));
  EXPECT_NEAR(o.local_position().x, 12 * (1 / 60.0f) / 0.24f, 1e-4);
  EXPECT_FLOAT_EQ(o.local_scale().y, 1);
  frames(8);  // 0.15 s
  EXPECT_NEAR(o.local_scale().y, 2, 1e-4);
  frames(5);  // frame 14: 0.2333 s, not yet at the end
  EXPECT_TRUE(a.is_playing());
  frames(1);  // frame 15 passes 0.24 s
  EXPECT_FALSE(a.is_playing());
  EXPECT_FLOAT_EQ(o.local_position().x, 12);
  EXPECT_FLOAT_EQ(o.local_scale().y, 3);
  frames(30);
  const auto& heard = o.get<Listener>()->heard;
  EXPECT_EQ(heard, (std::vector<Listener::Heard>{{"begin", "a", 1}, {"middle", "", 7}, {"end", "", 15}}));
}

TEST_F(AnimationTest, LoopingClipWrapsAndFiresItsEventsOncePerLoop) {
  GameObject& o = scene().create("o");
  AnimationClip clip{.name = "spin", .length = 0.13f, .loop = true};
  clip.curve(AnimProperty::pos_x, {{0, 0}, {0.13f, 1}}).event(0, "top").event(0.055f, "mid");
  Animation& a = player(o, clip);
  frames(30);  // 0.5 s: loops start at 0, 0.13, 0.26, 0.39
  EXPECT_TRUE(a.is_playing());
  EXPECT_NEAR(o.local_position().x, (0.5f - 0.39f) / 0.13f, 1e-3);
  std::vector<int64_t> top, mid;
  for (auto& h : o.get<Listener>()->heard) (h.method == "top" ? top : mid).push_back(h.frame);
  EXPECT_EQ(top, (std::vector<int64_t>{1, 8, 16, 24}));
  EXPECT_EQ(mid, (std::vector<int64_t>{4, 12, 19, 27}));
}

TEST_F(AnimationTest, ActiveFlagStepsOnAnInactiveChildAndColoursReachImageTextAndMesh) {
  GameObject& o = scene().create("o");
  o.add<Image>();
  GameObject& flag = scene().create("flag", &o);
  flag.set_active(false);
  GameObject& label = scene().create("label", &o);
  label.add<Text>();
  GameObject& mesh = scene().create("mesh", &o);
  mesh.add<MeshRenderer>();
  AnimationClip clip{.name = "show", .length = 1};
  // A linear reading would switch the flag on at 0.05 s (value 0.5); a step keeps it off.
  clip.curve(AnimProperty::active, {{0, 0}, {0.1f, 1}}, "flag")
      .curve(AnimProperty::color_a, {{0, 0}, {1, 1}})
      .curve(AnimProperty::color_g, {{0, 1}, {1, 0}}, "label")
      .curve(AnimProperty::color_r, {{0, 0}, {1, 0.5f}}, "mesh");
  player(o, clip);

  frames(3);  // 0.05 s
  EXPECT_FALSE(flag.active_self());
  frames(3);  // 0.1 s
  EXPECT_TRUE(flag.active_self());
  frames(24);  // 0.5 s
  EXPECT_NEAR(o.get<Image>()->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(label.get<Text>()->color.g, 0.5f, 1e-4);
  EXPECT_NEAR(mesh.get<MeshRenderer>()->material().color.r, 0.25f, 1e-4);
  EXPECT_FLOAT_EQ(label.get<Text>()->color.r, 1);  // channels without a curve are kept
}

TEST_F(AnimationTest, StandsStillWhilePausedAndReplaysFromTheStartWhenSwitchedOnAgain) {
  GameObject& parent = scene().create("parent");
  GameObject& o = scene().create("o", &parent);
  AnimationClip clip{.name = "glow", .length = 1};
  clip.curve(AnimProperty::pos_y, {{0, 0}, {1, 1}}).event(0, "begin");
  Animation& a = player(o, clip);
  frames(30);
  float half = o.local_position().y;
  EXPECT_NEAR(half, 0.5f, 1e-4);

  engine.set_time_scale(0);
  frames(10);
  EXPECT_FLOAT_EQ(o.local_position().y, half);
  engine.set_time_scale(1);

  // Switched off through its parent: no playback meanwhile, then a fresh start.
  parent.set_active(false);
  frames(5);
  EXPECT_FLOAT_EQ(o.local_position().y, half);
  parent.set_active(true);
  frames(1);
  EXPECT_NEAR(o.local_position().y, 1 / 60.0f, 1e-4);
  EXPECT_NEAR(a.time(), 1 / 60.0f, 1e-4);
  EXPECT_EQ(o.get<Listener>()->count("begin"), 2);
}

TEST_F(AnimationTest, AnimatorFollowsItsTransitionsAndCountsNormalisedTime) {
  GameObject& o = scene().create("o");
  auto& an = o.add<Animator>();
  AnimationClip idle{.name = "idle", .length = 0.12f, .loop = true};
  idle.curve(AnimProperty::pos_y, {{0, 0}, {0.12f, 1}});
  AnimationClip run{.name = "run", .length = 0.5f};
  run.event(0, "step");
  an.states = {{"idle", idle}, {"run", run}, {"dead", AnimationClip{.name = "dead"}}};
  an.transitions = {
      {.from = "idle", .to = "run", .conditions = {{"speed", Animator::Op::equals, 1}}},
      {.from = "run", .to = "idle", .exit_time = 1},
      {.to = "dead", .conditions = {{"dead", Animator::Op::greater, 0}}},
  };
  o.add<Listener>();

  EXPECT_EQ(an.get_integer("speed"), 0);  // absent parameters read 0
  frames(9);  // 0.15 s in a 0.12 s loop
  EXPECT_TRUE(an.is_state("idle"));
  EXPECT_NEAR(an.normalized_time(), 1.25f, 1e-3);
  EXPECT_NEAR(o.local_position().y, 0.25f, 1e-3);

  an.set_integer("speed", 1);
  frames(1);
  EXPECT_TRUE(an.is_state("run"));
  EXPECT_FLOAT_EQ(an.normalized_time(), 0);
  an.set_integer("speed", 0);
  frames(28);
  EXPECT_TRUE(an.is_state("run"));  // its exit time has not come
  frames(3);
  EXPECT_TRUE(an.is_state("idle"));
  EXPECT_EQ(o.get<Listener>()->count("step"), 1);

  // Both hold: the transition from any state is checked first.
  an.set_integer("speed", 1);
  an.set_integer("dead", 1);
  frames(1);
  EXPECT_TRUE(an.is_state("dead"));
  frames(5);
  EXPECT_TRUE(an.is_state("dead"));  // not re-entered from itself
  EXPECT_NEAR(an.normalized_time(), 5 / 60.0f, 1e-4);

  // Switched off and on: back to the default state, parameters kept.
  o.set_active(false);
  o.set_active(true);
  EXPECT_TRUE(an.is_state("idle"));
  EXPECT_FLOAT_EQ(an.normalized_time(), 0);
  frames(1);
  EXPECT_TRUE(an.is_state("dead"));
}

TEST_F(AnimationTest, AnimatorPlayEntersAStateAtAGivenPoint) {
  GameObject& o = scene().create("o");
  auto& an = o.add<Animator>();
  AnimationClip slide{.name = "slide", .length = 2};
  slide.curve(AnimProperty::pos_x, {{0, 0}, {2, 4}});
  an.states = {{"rest", AnimationClip{}}, {"slide", slide, 2}};
  an.play("slide", 0.5f);  // before its start step: kept
  frames(6);               // 0.1 s at twice the speed
  EXPECT_TRUE(an.is_state("slide"));
  EXPECT_NEAR(an.normalized_time(), 0.6f, 1e-4);
  EXPECT_NEAR(o.local_position().x, 2.4f, 1e-4);
}

}  // namespace
}  // namespace dt
