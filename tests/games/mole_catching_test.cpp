// Mole catching played through the engine with real touches on the moles' screen points.
#include "games/classic/mole_catching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;  // first frame of play

// One game of mole catching in a fresh engine, with a player's ways to touch moles.
struct MoleRun {
  explicit MoleRun(uint32_t seed = 7) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("1");
  }
  c_1& game() { return *d.get<c_1>("Main Camera"); }

  std::vector<GameObject*> moles() { return d.scene().find_all_with_tag("my_0"); }
  // A mole placed this frame has not begun its rise yet (it starts at the hole's bottom in
  // its first frame), so only started moles count as out of their holes.
  static bool started(GameObject& m) { return m.get<c_1_mole>()->is_started(); }
  static bool fully_up(GameObject& m) { return started(m) && m.local_position().z == 0; }
  std::vector<GameObject*> moles_up() {
    std::vector<GameObject*> out;
    for (GameObject* m : moles())
      if (fully_up(*m)) out.push_back(m);
    return out;
  }
  GameObject* mole_in(int hole) {
    for (GameObject* o : moles())
      if (o->get<c_1_mole>()->in_index == hole) return o;
    return nullptr;
  }
  static int side_of(GameObject& mole) { return mole.parent()->position().z > 0 ? 1 : 0; }
  // The screen point of the visible part of a mole.
  Vec2 screen_of(GameObject& mole) { return d.screen_of(*mole.find_child("body")); }
  // Steps until a mole stands fully out of hole `hole` (null after `limit` frames).
  GameObject* wait_for_mole(int hole, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      GameObject* m = mole_in(hole);
      if (m && fully_up(*m)) return m;
      d.step();
    }
    return nullptr;
  }
  // One frame in which a finger begins on each point, then one with no fingers.
  void touch_all(const std::vector<Vec2>& points) {
    d.touches_began(points);
    d.step();
  }

  test::DriverFixture d;
};

TEST(MoleCatching, TheHoleNotTheFingerDecidesWhoScores) {
  // Hole 5 lies in the lower half; it is moved onto the middle line and just past it.
  struct Case { float z; int scorer; };
  for (Case c : {Case{0.0f, 0}, Case{0.5f, 1}, Case{-290.0f, 0}, Case{290.0f, 1}}) {
    SCOPED_TRACE(c.z);
    MoleRun r(11);
    GameObject* ax = r.d.find("moleax5");
    Vec3 p = ax->position();
    ax->set_position({p.x, p.y, c.z});
    r.d.step(kPlayBegins);
    GameObject* m = r.wait_for_mole(5);
    ASSERT_NE(m, nullptr);
    r.d.sounds();
    r.touch_all({r.screen_of(*m)});
    EXPECT_EQ(r.game().in_scores[size_t(c.scorer)], 1);
    EXPECT_EQ(r.game().in_scores[size_t(1 - c.scorer)], 0);
    EXPECT_EQ(r.d.text_of("t_score" + std::to_string(c.scorer)), "1");
    EXPECT_EQ(r.mole_in(5), nullptr) << "the hit mole is gone";
    EXPECT_GE(r.d.scene().count_active("p_star"), 1) << "the star effect shows";
    auto heard = r.d.sounds();
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& s) {
      return s.rfind("as_hit", 0) == 0 && s.find("/mole_hit") != std::string::npos;
    })) << "a hit sound plays";
    r.d.step(60);
    EXPECT_EQ(r.d.scene().count_active("p_star"), 0) << "the star removes itself";
  }
}

TEST(MoleCatching, TouchesOffTheMolesDoNothing) {
  MoleRun r;
  r.d.step(kPlayBegins);
  // Hole rims of an empty hole and bare lawn: nothing there carries "my_0".
  for (int i = 0; i < 200; ++i) {
    std::vector<Vec2> points{{360, 640}, {30, 30}, {690, 1250}};
    for (int h = 0; h < c_1::kHoles; ++h)
      if (!r.game().bo_moles[size_t(h)])
        points.push_back(*main_camera(r.d.scene())->world_to_screen(r.d.find("moleax" + std::to_string(h))->position()));
    r.touch_all(points);
  }
  EXPECT_EQ(r.game().in_scores[0] + r.game().in_scores[1], 0);
}

TEST(MoleCatching, SeveralTouchesInOneFrameEachHitTheirOwnMole) {
  MoleRun r;
  r.d.step(kPlayBegins);
  for (int i = 0; i < 600 && r.moles_up().size() < 4; ++i) r.d.step();
  std::vector<GameObject*> up = r.moles_up();
  ASSERT_GE(up.size(), 4u);
  int lower = 0;
  std::vector<Vec2> points;
  std::vector<ObjectRef> refs;
  for (GameObject* m : up) {
    points.push_back(r.screen_of(*m));
    refs.push_back(m);
    if (MoleRun::side_of(*m) == 0) ++lower;
  }
  r.touch_all(points);
  EXPECT_EQ(r.game().in_scores[0], lower);
  EXPECT_EQ(r.game().in_scores[1], int(up.size()) - lower);
  for (const ObjectRef& ref : refs) EXPECT_FALSE(ref) << "every touched mole is gone";
}

TEST(MoleCatching, ASunkMoleFreesItsHoleWithoutScoring) {
  MoleRun r;
  r.d.step(kPlayBegins);
  GameObject* m = r.wait_for_mole(9);
  ASSERT_NE(m, nullptr);
  ObjectRef ref = m;
  for (int i = 0; i < 600 && ref; ++i) {
    r.d.step();
    if (ref) {
      EXPECT_TRUE(r.game().bo_moles[9]) << "the hole stays taken while its mole is there";
    }
  }
  ASSERT_FALSE(ref) << "the mole sinks away by itself";
  EXPECT_FALSE(r.game().bo_moles[9]);
  EXPECT_EQ(r.game().in_scores[0] + r.game().in_scores[1], 0);
  for (int i = 0; i < 2000 && !r.game().bo_moles[9]; ++i) r.d.step();
  EXPECT_NE(r.mole_in(9), nullptr) << "the freed hole takes a new mole";
}

TEST(MoleCatching, EachFreeHoleDrawsOneInFortyThenAKindOfEight) {
  // The next frame's draws, replayed on a copy of the generator: free holes only, in hole
  // order, a mole where the draw from 0 to 39 gives 1, its kind drawn from 0 to 7.
  MoleRun r;
  r.d.step(kPlayBegins + 30);
  int placed = 0;
  for (int frame = 0; frame < 400; ++frame) {
    Random predict = r.d.engine().random();
    std::array<bool, c_1::kHoles> was = r.game().bo_moles;
    std::array<int, c_1::kHoles> kind;
    kind.fill(-1);
    for (int i = 0; i < c_1::kHoles; ++i)
      if (!was[size_t(i)] && predict.range(0, 40) == 1) kind[size_t(i)] = predict.range(0, 8);
    r.d.step();
    for (int i = 0; i < c_1::kHoles; ++i) {
      if (was[size_t(i)]) continue;  // an occupied hole draws nothing
      GameObject* m = r.mole_in(i);
      if (kind[size_t(i)] < 0) {
        EXPECT_EQ(m, nullptr) << "hole " << i << " took a mole it did not draw";
        continue;
      }
      ++placed;
      ASSERT_NE(m, nullptr) << "hole " << i;
      EXPECT_EQ(m->name, "mole" + std::to_string(kind[size_t(i)]));
      EXPECT_EQ(m->parent(), r.d.find("moleax" + std::to_string(i)));
      EXPECT_TRUE(r.game().bo_moles[size_t(i)]);
    }
  }
  EXPECT_GT(placed, 20);
}

TEST(MoleCatching, AMoleStillInsideItsHoleCannotBeHit) {
  MoleRun r;
  r.d.step(kPlayBegins);
  Camera* cam = main_camera(r.d.scene());
  // Waits for a mole placed this frame and touches its hole at once and in the next frame,
  // while it is still below the lip.
  GameObject* m = nullptr;
  for (int i = 0; i < 600 && !m; ++i) {
    r.d.step();
    for (GameObject* o : r.moles())
      if (!MoleRun::started(*o)) m = o;
  }
  ASSERT_NE(m, nullptr);
  ObjectRef ref = m;
  Vec2 hole = *cam->world_to_screen(m->parent()->position());
  Vec2 top = r.screen_of(*m);
  r.touch_all({hole, top});
  ASSERT_TRUE(ref) << "nothing of it shows yet, so nothing hits it";
  EXPECT_EQ(r.game().in_scores[0] + r.game().in_scores[1], 0);
  while (ref && ref->local_position().z < 0) r.d.step();
  ASSERT_TRUE(ref);
  r.touch_all({r.screen_of(*ref)});
  EXPECT_FALSE(ref) << "once out it is hit";
  EXPECT_EQ(r.game().in_scores[0] + r.game().in_scores[1], 1);
}

TEST(MoleCatching, AHitInTheFrameTheBarRunsOutStillDecides) {
  // Touches are handled before the bar's steps, so a hit in the last frame counts in the
  // verdict.
  MoleRun r;
  r.d.step(kPlayBegins);
  auto next_bar = [&] {  // the bar after the next frame's two steps
    float x = r.game().fl_x - 0.0005f;
    return x - 0.0005f;
  };
  while (next_bar() >= 0) r.d.step();
  GameObject* lower = nullptr;
  for (GameObject* m : r.moles_up())
    if (MoleRun::side_of(*m) == 0) lower = m;
  ASSERT_NE(lower, nullptr);
  FrameInput in;
  in.touches.push_back({0, TouchPhase::began, r.screen_of(*lower)});
  r.d.step(1, in);
  ASSERT_TRUE(r.game().bo_end);
  EXPECT_EQ(r.game().in_scores[0], 1);
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
}

// Hits the moles as they come, a finger for each mole that its side still needs, until
// the bar runs out.
void play_to(MoleRun& r, int want0, int want1) {
  r.d.step(kPlayBegins);
  while (!r.game().bo_end) {
    int need[2] = {want0 - r.game().in_scores[0], want1 - r.game().in_scores[1]};
    std::vector<Vec2> points;
    for (GameObject* m : r.moles_up())
      if (need[MoleRun::side_of(*m)]-- > 0) points.push_back(r.screen_of(*m));
    FrameInput in;
    for (size_t i = 0; i < points.size(); ++i) in.touches.push_back({int(i), TouchPhase::began, points[i]});
    r.d.step(1, in);
  }
}

TEST(MoleCatching, FortyHitsInAllUnlockFifteen) {
  struct Case { int lower, upper; const char* outcome; const char* unlock; };
  for (Case c : {Case{25, 15, "0", "15"}, Case{20, 19, "0", ""}, Case{0, 40, "1", "15"}}) {
    SCOPED_TRACE(testing::Message() << c.lower << ":" << c.upper);
    MoleRun r(3);
    play_to(r, c.lower, c.upper);
    EXPECT_EQ(r.game().in_scores[0], c.lower);
    EXPECT_EQ(r.game().in_scores[1], c.upper);
    EXPECT_EQ(r.d.settings().get_text("score"), c.outcome);
    EXPECT_EQ(r.d.settings().get_text("unlock"), c.unlock);
  }
}

TEST(MoleCatching, AfterTheVerdictNoMoleRisesAndLateHitsChangeNoRecord) {
  MoleRun r;
  r.d.step(kPlayBegins);
  while (!r.game().bo_end) r.d.step();
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  auto taken = [&] { return std::count(r.game().bo_moles.begin(), r.game().bo_moles.end(), true); };
  auto before = taken();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 5; ++i) {
    r.d.step();
    EXPECT_LE(taken(), before) << "no hole is taken after the verdict";
    before = taken();
  }
  GameObject* late = nullptr;
  for (GameObject* m : r.moles())
    if (MoleRun::started(*m) && m->local_position().z > -5) late = m;
  ASSERT_NE(late, nullptr);
  int side = MoleRun::side_of(*late);
  r.touch_all({r.screen_of(*late)});
  EXPECT_EQ(r.game().in_scores[size_t(side)], 1) << "a late hit still counts on the caption";
  EXPECT_EQ(r.d.text_of("t_score" + std::to_string(side)), "1");
  r.d.step(300);
  EXPECT_TRUE(r.moles().empty()) << "the last moles sink away";
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  EXPECT_EQ(r.d.settings().get_text("unlock"), "");
}

}  // namespace
}  // namespace dt
