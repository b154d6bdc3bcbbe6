// Cockroach catching played through the engine with real touches on the cockroaches.
#include "games/classic/cockroach_catching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;  // first frame of play

// One run of scene 5. The seed is fixed unless a test passes its own, so the random spawns and
// crawling repeat from run to run.
struct RoachRun {
  explicit RoachRun(uint32_t seed = 5) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("5");
  }
  c_5& game() { return *d.get<c_5>("Main Camera"); }
  Vec2 screen_of(GameObject& o) { return d.screen_of(o); }
  void touch_all(const std::vector<Vec2>& points) { d.touches_began(points); }
  // A live cockroach, lifted above the others so that a touch on it reaches it first.
  GameObject* lifted_roach_at(float x, float z) {
    // 44 spots each have a 1 in 120 chance a frame, so about every third frame brings a cockroach
    // and 300 frames are ample. The list must not be empty when its front is taken.
    for (int i = 0; i < 300 && game().g_roachs.empty(); ++i) d.step();
    GameObject* r = game().g_roachs.front().get();
    r->set_position({x, 60, z});
    return r;
  }
  // A cockroach on side `side` whose middle no other one's touch box covers.
  GameObject* clear_roach(int side) {
    for (const ObjectRef& ref : game().g_roachs) {
      Vec3 p = ref->position();
      // z exactly 0 belongs to side 0, the same split the game uses for scoring.
      if ((p.z > 0) != (side == 1)) continue;
      bool alone = std::none_of(game().g_roachs.begin(), game().g_roachs.end(), [&](const ObjectRef& o) {
        return o != ref && distance(o->position(), p) < 140;
      });
      if (alone) return ref.get();
    }
    // Callers must check for null, since at a given moment each cockroach on that side may have a
    // neighbour within 140.
    return nullptr;
  }

  test::DriverFixture d;
};

TEST(CockroachCatching, NothingCrawlsOrScoresDuringTheExplanation) {
  RoachRun r;
  // Touching also steps the frame, so these 203 calls end in the last frame before play.
  for (int f = 1; f < kPlayBegins; ++f) r.touch_all({{360, 300}, {360, 980}});
  EXPECT_TRUE(r.game().bo_exp);
  EXPECT_TRUE(r.game().g_roachs.empty());
  EXPECT_EQ(r.d.scene().count_active("roach01"), 0);
  EXPECT_EQ(r.game().in_scores[0] + r.game().in_scores[1], 0);
  r.d.step(60);
  EXPECT_FALSE(r.game().g_roachs.empty()) << "they come once play begins";
}

TEST(CockroachCatching, ExplanationInEitherLanguage) {
  struct Case { const char* lang; const char* first; const char* second; };
  for (Case c : {Case{"eng", "Roach World !", "Catch many Roach !"},
                 Case{"Korean", "바퀴벌레 소굴이다 !", "많이 잡으면 승리 !"}}) {
    SCOPED_TRACE(c.lang);
    test::DriverFixture d;
    d.settings().set_text("lang", c.lang);
    d.load("5");
    d.step();
    EXPECT_EQ(d.text_of("t_exp0"), c.first);
    EXPECT_EQ(d.text_of("t_exp1"), c.first);
    // With the single step above this reaches frame 69, when the second sentence has replaced the
    // first.
    d.step(68);
    EXPECT_EQ(d.text_of("t_exp1"), c.second);
  }
}

TEST(CockroachCatching, PausedTheyStandStillButCanStillBeCaught) {
  RoachRun r;
  r.d.step(kPlayBegins + 120);
  r.d.back();
  ASSERT_TRUE(r.game().bo_pause);
  std::vector<std::pair<ObjectRef, Vec3>> before;
  for (const ObjectRef& ref : r.game().g_roachs) before.push_back({ref, ref->position()});
  r.d.step(20);
  ASSERT_EQ(r.game().g_roachs.size(), before.size());
  for (auto& [ref, pos] : before) EXPECT_EQ(ref->position(), pos);
  // A cockroach standing clear makes the touch hit this one and no neighbour, so the score must be
  // exactly 1.
  GameObject* roach = r.clear_roach(1);
  ASSERT_NE(roach, nullptr);
  r.touch_all({r.screen_of(*roach)});
  EXPECT_EQ(r.game().in_scores[1], 1);
  EXPECT_EQ(r.d.text_of("t_score1"), "1");
}

TEST(CockroachCatching, TheHalfItIsOnScoresNotTheFinger) {
  struct Case { float z; int scorer; };
  // The border is exact: 0 scores for the lower player and 0.01 already for the upper one.
  for (Case c : {Case{0.0f, 0}, Case{0.01f, 1}, Case{-500.0f, 0}, Case{500.0f, 1}}) {
    SCOPED_TRACE(c.z);
    RoachRun r;
    r.d.step(kPlayBegins);
    GameObject* roach = r.lifted_roach_at(100, c.z);
    // The reference turns false once its object is destroyed, so the catch can be checked without
    // going through the raw pointer.
    ObjectRef ref = roach;
    // Reading the sounds empties the log, so what is heard later comes from the catch.
    r.d.sounds();
    r.touch_all({r.screen_of(*roach)});
    EXPECT_EQ(r.game().in_scores[size_t(c.scorer)], 1);
    EXPECT_EQ(r.game().in_scores[size_t(1 - c.scorer)], 0);
    EXPECT_EQ(r.d.text_of("t_score" + std::to_string(c.scorer)), "1");
    EXPECT_FALSE(ref) << "the caught cockroach is gone";
    EXPECT_TRUE(std::find(r.game().g_roachs.begin(), r.game().g_roachs.end(), ref) == r.game().g_roachs.end());
    EXPECT_GE(r.d.scene().count_active("p_point"), 1) << "the catch effect shows";
    auto heard = r.d.sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "as_hit/roach_splat"), heard.end());
    r.d.step(60);
    EXPECT_EQ(r.d.scene().count_active("p_point"), 0) << "the effect removes itself";
  }
}

TEST(CockroachCatching, WhereTwoOverlapTheOneNearerTheFingerIsCaught) {
  struct Case { float finger_x; int caught; };  // the older one lies at x 0, the newer at x 100
  // A finger at 70 is 70 away from the older one and 30 from the newer, so the newer is caught; at
  // 30 the distances swap.
  for (Case c : {Case{70, 1}, Case{30, 0}}) {
    SCOPED_TRACE(c.finger_x);
    RoachRun r;
    r.d.step(kPlayBegins);
    while (r.game().g_roachs.size() < 2) r.d.step();
    // Newcomers are appended, so index 0 is the older one. References are kept because the touch
    // destroys one of the two.
    ObjectRef pair[2] = {r.game().g_roachs[0], r.game().g_roachs[1]};
    pair[0]->set_position({0, 0, -300});
    pair[1]->set_position({100, 0, -300});
    for (const ObjectRef& other : r.game().g_roachs)  // the rest out of the way
      if (other != pair[0] && other != pair[1]) other->set_position({500, 0, 500});
    r.touch_all({*main_camera(r.d.scene())->world_to_screen({c.finger_x, 0, -300})});
    EXPECT_FALSE(pair[c.caught]);
    EXPECT_TRUE(pair[1 - c.caught]);
  }
}

TEST(CockroachCatching, OnTheFieldsEdgeItIsRemoved) {
  // The limits themselves are outside: x 600 is removed while 599.5 stays.
  struct Case { float x, z; bool stays; };
  for (Case c : {Case{600, 0, false}, Case{-600, 0, false}, Case{0, 800, false}, Case{0, -800, false},
                 Case{599.5f, 0, true}, Case{0, -799.5f, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
    RoachRun r;
    r.d.step(kPlayBegins);
    GameObject* roach = r.lifted_roach_at(c.x, c.z);
    // This undoes the helper's lift to 60. Left at that height, the cockroach would differ from
    // the start position checked below even without crawling.
    roach->set_position({c.x, 0, c.z});
    ObjectRef ref = roach;
    r.d.step();
    bool listed = std::find(r.game().g_roachs.begin(), r.game().g_roachs.end(), ref) != r.game().g_roachs.end();
    EXPECT_EQ(listed, c.stays);
    EXPECT_EQ(bool(ref), c.stays);
    if (c.stays) {
      EXPECT_NE(ref->position(), (Vec3{c.x, 0, c.z})) << "inside, it crawls on";
    }
  }
}

TEST(CockroachCatching, TheLastFrameStillCrawlsThenEverythingStandsStill) {
  RoachRun r;
  r.d.step(kPlayBegins);
  // The two subtractions stay separate to round as the game's own two steps do; taking off 0.001
  // at once could miss the verdict by a frame.
  auto next_bar = [&] {  // the bar after the next frame's two steps
    float x = r.game().fl_x - 0.0005f;
    return x - 0.0005f;
  };
  while (next_bar() >= 0) r.d.step();
  ASSERT_FALSE(r.game().bo_end);
  std::vector<std::pair<ObjectRef, Vec3>> before;
  for (const ObjectRef& ref : r.game().g_roachs) before.push_back({ref, ref->position()});
  r.d.step();
  ASSERT_TRUE(r.game().bo_end);
  // Nobody has caught anything, so 0:0 is recorded as a draw.
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  int moved = 0;
  // One that reached the edge is removed in this frame instead of moved, so a dead reference
  // counts as movement too.
  for (auto& [ref, pos] : before)
    if (!ref || ref->position() != pos) ++moved;
  EXPECT_GT(moved, 0) << "the verdict frame still moves them";
  std::vector<std::pair<ObjectRef, Vec3>> after;
  for (const ObjectRef& ref : r.game().g_roachs) after.push_back({ref, ref->position()});
  size_t count = r.game().g_roachs.size();
  r.d.step(30);
  EXPECT_EQ(r.game().g_roachs.size(), count) << "none appears after the verdict";
  for (auto& [ref, pos] : after) {
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->position(), pos) << "and none moves";
  }
  // A late catch still shows on the caption but changes no record.
  GameObject* late = r.clear_roach(0);
  ASSERT_NE(late, nullptr);
  r.touch_all({r.screen_of(*late)});
  EXPECT_EQ(r.game().in_scores[0], 1);
  EXPECT_EQ(r.d.text_of("t_score0"), "1");
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
}

TEST(CockroachCatching, EachFrameSpawnsAtTheSpotsThenCrawlsInTheDrawOrder) {
  // Frames replayed on a copy of the generator: 44 spawn draws from 0 to 119 in spot order
  // (1 spawns), then for every listed cockroach inside the field a draw from 0 to 9, on 1 a
  // turn of -20 to 19 degrees about the controller's forward vector, and a step of 5 or 6
  // along its own axes against the controller's up vector.
  RoachRun r;
  r.d.step(kPlayBegins + 100);
  GameObject& cam = *r.d.find("Main Camera");
  // The axes are read once, so the replay relies on the camera not turning during the 120 frames.
  Vec3 f = cam.forward(), u = cam.up();
  int turns = 0;
  for (int frame = 0; frame < 120; ++frame) {
    // The copy is taken afresh before each step and leaves the engine's generator untouched. One
    // draw more, less or in another order in the game would shift the predictions after it.
    Random predict = r.d.engine().random();
    std::vector<int> spawns;
    for (int i = 0; i < c_5::kSpots; ++i)
      if (predict.range(0, 120) == 1) spawns.push_back(i);
    struct Expect { ObjectRef ref; Vec3 pos; Quat rot; bool stays; };
    std::vector<Expect> expect;
    for (const ObjectRef& ref : r.game().g_roachs) {
      Vec3 p = ref->position();
      Quat q = ref->rotation();
      bool inside = -800 < p.z && p.z < 800 && -600 < p.x && p.x < 600;
      // The check uses the place before the step, so one that crosses the edge now is removed only
      // in the next frame. One already outside makes no draws.
      if (inside) {
        if (predict.range(0, 10) == 1) {
          // The turn comes before the step and steers it: draws of 1, 10 and 5 turn it by 10
          // degrees, then move it 5 along the new heading.
          q = q * Quat::euler(f * float(predict.range(-20, 20)));
          ++turns;
        }
        p = p + q * (u * -float(predict.range(5, 7)));
      }
      expect.push_back({ref, p, q, inside});
    }
    size_t listed = r.game().g_roachs.size();
    r.d.step();
    size_t kept = 0;
    for (const Expect& e : expect) {
      ASSERT_EQ(bool(e.ref), e.stays);
      if (!e.stays) continue;
      ++kept;
      EXPECT_EQ(e.ref->position(), e.pos);
      EXPECT_EQ(e.ref->rotation().to_euler(), e.rot.to_euler());
    }
    // The newcomers are listed after the old ones, at their spots' places (then one step on).
    ASSERT_EQ(r.game().g_roachs.size(), kept + spawns.size()) << "listed before: " << listed;
    for (size_t k = 0; k < spawns.size(); ++k) {
      GameObject* roach = r.game().g_roachs[kept + k].get();
      Vec3 spot = r.d.find("g_point" + std::to_string(spawns[k]))->position();
      // A newcomer crawls in its first frame as well, by at most 6; the extra 0.01 allows for
      // rounding.
      EXPECT_LT(distance(roach->position(), spot), 6.01f);
    }
  }
  // Guards against a run in which the turning branch was hardly ever tried.
  EXPECT_GT(turns, 10);
}

TEST(CockroachCatching, ACatchInTheFrameTheBarRunsOutStillDecides) {
  // Touches are handled before the bar's steps, so a catch in the last frame counts in the
  // verdict.
  RoachRun r;
  r.d.step(kPlayBegins);
  auto next_bar = [&] {
    float x = r.game().fl_x - 0.0005f;
    return x - 0.0005f;
  };
  while (next_bar() >= 0) r.d.step();
  GameObject* upper = r.clear_roach(1);
  ASSERT_NE(upper, nullptr);
  // This touch steps the verdict frame itself, so the catch and the end of the bar fall together.
  r.touch_all({r.screen_of(*upper)});
  ASSERT_TRUE(r.game().bo_end);
  EXPECT_EQ(r.game().in_scores[1], 1);
  EXPECT_EQ(r.d.settings().get_text("score"), "1");
}

// Catches cockroaches that lie clear of the others until the scores read `want`, then
// lets the bar run out.
void play_to(RoachRun& r, int want0, int want1) {
  r.d.step(kPlayBegins);
  while (!r.game().bo_end) {
    // At most one catch per side and frame, checked against the score first, so 29 goes to 30 and
    // never past it. Once both scores are reached the list stays empty and the call just steps on
    // until the bar runs out.
    std::vector<Vec2> points;
    for (int side : {0, 1})
      if (r.game().in_scores[size_t(side)] < (side ? want1 : want0))
        if (GameObject* roach = r.clear_roach(side)) points.push_back(r.screen_of(*roach));
    r.touch_all(points);
  }
}

TEST(CockroachCatching, BothPlayersAtThirtyUnlockSixteen) {
  struct Case { int lower, upper; const char* outcome; const char* unlock; };
  // Both players need 30 on their own: 29:45 makes 74 together and still unlocks nothing. A draw
  // at 30:30 does.
  for (Case c : {Case{30, 29, "0", "14"}, Case{30, 30, "2", "14,16"}, Case{29, 45, "1", "14"}}) {
    SCOPED_TRACE(testing::Message() << c.lower << ":" << c.upper);
    RoachRun r(9);
    // An entry already present shows that 16 is appended after a comma and that the other outcomes
    // leave the list as it was.
    r.d.settings().set_text("unlock", "14");
    play_to(r, c.lower, c.upper);
    EXPECT_EQ(r.game().in_scores[0], c.lower);
    EXPECT_EQ(r.game().in_scores[1], c.upper);
    EXPECT_EQ(r.d.settings().get_text("score"), c.outcome);
    EXPECT_EQ(r.d.settings().get_text("unlock"), c.unlock);
  }
}

}  // namespace
}  // namespace dt
