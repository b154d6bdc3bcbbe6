// Drone balloons played through the lift buttons, as the players hold and let go.
#include "games/classic/drone_balloons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Counted in steps from a freshly loaded game: step(kPlayBegins) returns with that first frame
// already played, and one step fewer leaves the explanation still up.
constexpr int kPlayBegins = 204;  // first frame of play

// The default seed is fixed, so a test that waits for a certain kind of balloon meets the same
// random sequence on every run.
struct Flight {
  explicit Flight(uint32_t seed = 3) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("19");
  }
  c_19& game() { return *d.get<c_19>("cam0"); }
  static std::string act(int p) { return "b_act" + std::to_string(p); }
  GameObject& dron(int p) { return *game().g_drons[p]; }
  float height(int p) { return dron(p).position().y; }
  // The first balloon in flight of the given tag on player p's field.
  GameObject* pong(const std::string& tag, int p) {
    // The list is searched before stepping, so a balloon already in flight costs no frame;
    // otherwise the game moves on by up to 400 frames, and null means none came. The fields lie
    // 2000 apart in x, so 1000 divides them, judging a balloon by where it is now.
    for (int i = 0; i < 400; ++i) {
      for (const ObjectRef& ref : game().L_pongs)
        if (ref && ref->tag == tag && (ref->position().x > 1000) == (p == 1)) return ref.get();
      d.step();
    }
    return nullptr;
  }
  // Puts a balloon onto player p's drone: it touches it in the next frame.
  void fly_into(GameObject& pong, int p) {
    // The step may destroy the balloon, so a caller must not use its reference afterwards; an
    // ObjectRef taken beforehand can still be asked whether it is gone.
    pong.set_position(dron(p).position());
    d.step();
  }
  float offset(int p) { return game().g_backs[p]->get<MeshRenderer>()->material().offset.x; }
  test::DriverFixture d;
};

TEST(DroneBalloons, HeldStillInTheExplanationThoughAPressThereCounts) {
  Flight f;
  f.d.step(100);
  float y = f.height(0);
  f.d.down(Flight::act(0));
  EXPECT_TRUE(f.game().bo_dronups[0]);
  // Subtracting the current frame lands one frame short of play, however many frames the press
  // itself took.
  f.d.step(kPlayBegins - int(f.d.frame()) - 1);
  EXPECT_EQ(f.height(0), y) << "no lift and no fall before play";
  EXPECT_TRUE(f.game().L_pongs.empty()) << "no balloons either";
  f.d.step();
  EXPECT_FALSE(f.game().bo_exp);
  EXPECT_GT(f.height(0), y) << "lifted from the first frame of play";
  f.d.up(Flight::act(0));
  EXPECT_FALSE(f.game().bo_dronups[0]);
  // Read after the release, so that a last rise in that frame does not count against the fall.
  float top = f.height(0);
  f.d.step(30);
  EXPECT_LT(f.height(0), top) << "let go, it falls";
  EXPECT_LT(f.height(1), y) << "the other drone, never lifted, falls from the first frame of play";
}

TEST(DroneBalloons, TheButtonLiftsOnlyBelowSixHundred) {
  Flight f;
  f.d.step(kPlayBegins);
  f.d.down(Flight::act(1), 1);
  float top = 0;
  int at_ceiling = 0;
  // The height before the step decides which rule applies to that frame: from 600 up the held
  // button must do nothing, below it the drone must still climb.
  for (int i = 0; i < 200; ++i) {
    float before = f.height(1);
    f.d.step();
    float after = f.height(1);
    if (before >= 600) {
      ++at_ceiling;
      EXPECT_LE(after, before) << "no lift at " << before;
    } else {
      EXPECT_GT(after, before) << "a lift of 10 outruns the fall at " << before;
    }
    top = std::max(top, after);
  }
  EXPECT_GT(at_ceiling, 0);
  EXPECT_GE(top, 600);
  // The highest start that still gets a lift is just under 600, and 10 more less the fall stays
  // below 610.
  EXPECT_LT(top, 610);
}

TEST(DroneBalloons, BothFieldsGetTheSameBalloonsAtTheSameHeights) {
  Flight f;
  f.d.step(kPlayBegins + 400);
  const auto& all = f.game().L_pongs;
  ASSERT_GE(all.size(), 10u);
  ASSERT_EQ(all.size() % 2, 0u);
  // A balloon and its copy sit side by side in the list, lower field first. Stepping by two relies
  // on balloons leaving in pairs too, hence the check for an even size.
  for (size_t i = 0; i + 1 < all.size(); i += 2) {
    const GameObject& a = *all[i];
    const GameObject& b = *all[i + 1];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.tag, b.tag) << "copies keep their kind's tag";
    EXPECT_EQ(a.position().y, b.position().y);
    EXPECT_EQ(b.position().x - a.position().x, 2000);
    EXPECT_GE(a.position().y, 100);
    EXPECT_LT(a.position().y, 350);
  }
}

TEST(DroneBalloons, BothFieldsPlayAlikeUnderTheSameHands) {
  // Both players hold and let go in the same rhythm all match long: the two drones fly
  // alike, score alike and see the same balloons, spiky ones that drifted out of the
  // other field included.
  Flight f(11);
  // The touches are built by hand so that both fingers change in the very same frame; pressing one
  // button after the other could set the drones a frame apart.
  Vec2 button[2] = {f.d.centre_of(Flight::act(0)), f.d.centre_of(Flight::act(1))};
  auto seen = [&](int p) {
    std::vector<std::tuple<std::string, float, float>> out;
    for (const char* tag : {"my_0", "my_1"})
      for (GameObject* pong : f.d.scene().find_all_with_tag(tag))
        if (float x = pong->position().x - 2000.0f * float(p); x > -700 && x < 600) out.push_back({tag, x, pong->position().y});
    return out;
  };
  bool held = false;
  int spikes_hit = 0;
  for (int frame = 0; !f.game().bo_end; ++frame) {
    ASSERT_LT(frame, 2000);
    // In cycles of 70 frames the button is held for 22, 28 and then 34 frames. Frame 100 is 30
    // into the second cycle, past its 28, so the button is up; frame 150 is 10 into the third, so
    // it is down.
    bool hold = frame % 70 < 22 + frame / 70 % 3 * 6;  // climbs of three lengths, then glides
    FrameInput in;
    for (int p = 0; p < 2; ++p)
      if (hold != held || hold)
        in.touches.push_back({p, hold == held ? TouchPhase::stationary : hold ? TouchPhase::began : TouchPhase::ended, button[p]});
    held = hold;
    int before = f.game().in_scores[0];
    f.d.step(1, in);
    // Only player 0 is watched here, since the scores are asserted equal just below.
    if (f.game().in_scores[0] < before) ++spikes_hit;
    ASSERT_EQ(f.height(0), f.height(1)) << "frame " << frame;
    ASSERT_EQ(f.game().in_scores[0], f.game().in_scores[1]) << "frame " << frame;
    ASSERT_EQ(seen(0), seen(1)) << "frame " << frame;
  }
  EXPECT_GT(spikes_hit, 0) << "the rhythm should meet a spiky balloon now and then";
  EXPECT_EQ(f.d.settings().get_text("score"), "2");
}

TEST(DroneBalloons, AGoodBalloonPopsWithAStarForAPoint) {
  Flight f;
  f.d.step(kPlayBegins);
  GameObject* good = f.pong("my_0", 1);
  ASSERT_NE(good, nullptr);
  ObjectRef ref = good;
  // Reading the sounds empties the record, so the check below sees only those of the hit.
  f.d.sounds();
  f.fly_into(*good, 1);
  EXPECT_FALSE(ref) << "the balloon is gone";
  EXPECT_EQ(std::count(f.game().L_pongs.begin(), f.game().L_pongs.end(), ref), 0);
  EXPECT_EQ(f.game().in_scores[1], 1);
  EXPECT_EQ(f.game().in_scores[0], 0);
  EXPECT_EQ(f.d.text_of("t_score1"), "1");
  EXPECT_EQ(f.d.scene().count_active("p_star"), 1);
  EXPECT_EQ(f.d.sounds(), std::vector<std::string>{"as_act/19_pop"});
  EXPECT_EQ(f.game().in_camshakes[1], 0);
}

TEST(DroneBalloons, ABadBalloonCostsAPointAndShakesThatCamera) {
  Flight f;
  f.d.step(kPlayBegins);
  GameObject* bad = f.pong("my_1", 0);
  ASSERT_NE(bad, nullptr);
  Vec3 rest = f.game().v_camposs[0];
  f.d.sounds();
  f.fly_into(*bad, 0);
  EXPECT_EQ(f.game().in_scores[0], -1);
  EXPECT_EQ(f.d.text_of("t_score0"), "-1");
  EXPECT_EQ(f.d.text_of("t_scorefx0"), "-1");
  EXPECT_EQ(f.d.scene().count_active("p_exp01"), 1);
  EXPECT_EQ(f.d.sounds(), std::vector<std::string>{"as_miss/19_boom"});
  EXPECT_EQ(f.game().in_camshakes[0], 16);
  // 16 frames of shake, each offset at most (-1..2) times what is left, then it stays.
  for (int left = 16; left > 0; --left) {
    // The hit frame itself uses up no shake, so the first step here still has 16 left and may move
    // an axis from -16 to 32; the last has 1 left and allows -1 to 2.
    f.d.step();
    Vec3 o = f.game().g_cams[0]->position() - rest;
    for (float v : {o.x, o.y, o.z}) {
      EXPECT_GE(v, -float(left));
      EXPECT_LE(v, 2.0f * float(left));
    }
  }
  EXPECT_EQ(f.game().in_camshakes[0], 0);
  Vec3 last = f.game().g_cams[0]->position();
  f.d.step(5);
  EXPECT_EQ(f.game().g_cams[0]->position(), last) << "the last offset is kept";
  EXPECT_EQ(f.game().g_cams[1]->position(), f.game().v_camposs[1]) << "the other camera is still";
  // This makes 16 + 5 + 90 = 111 frames since the hit.
  f.d.step(90);
  EXPECT_EQ(f.d.scene().count_active("p_exp01"), 0) << "the explosion removes itself";

  // -1 against 0: the player with 0 wins.
  while (!f.game().bo_end) f.d.step();
  EXPECT_EQ(f.d.settings().get_text("score"), "1");
  EXPECT_EQ(f.d.text_of("t_exp1"), "You Win!!");
}

TEST(DroneBalloons, TheCollectorTakesOnlyGoodBalloons) {
  Flight f;
  f.d.step(kPlayBegins + 300);  // the first balloons have drifted past the drones' height band
  int far_bad = 0;
  for (int i = 0; i < 200; ++i) {
    for (const ObjectRef& ref : f.game().L_pongs) {
      ASSERT_TRUE(ref) << "nothing in the flight list is gone";
      float x = ref->position().x;
      float local_x = x - (x > 1000 ? 2000 : 0);
      if (ref->tag == "my_0") {
        EXPECT_GT(local_x, -650) << "a good one beyond the collector";
      } else if (local_x < -700) {
        ++far_bad;
      }
      // A balloon leaving the upper field would have to cross the band between 500 and 600 to
      // reach the lower one, and at 100 wide the band cannot be jumped between frames by anything
      // moving less than that.
      EXPECT_TRUE(x <= 500 || x > 600) << "a spiky one of the upper field drifting on into the lower one";
    }
    f.d.step();
  }
  EXPECT_GT(far_bad, 0) << "bad ones drift on past it";
}

TEST(DroneBalloons, TheVerdictFreezesDronesAndBalloonsWhileTheSkyScrollsOn) {
  Flight f;
  f.d.step(kPlayBegins + 100);
  f.d.down(Flight::act(0));
  // The bar runs out in the 1,250th frame of play.
  f.d.step(kPlayBegins + 1248 - int(f.d.frame()));
  EXPECT_FALSE(f.game().bo_end);
  f.d.step();
  ASSERT_TRUE(f.game().bo_end);
  EXPECT_EQ(f.game().n, 1250);
  EXPECT_TRUE(f.dron(0).get<RigidBody>()->is_kinematic);
  f.d.step();  // the verdict frame's own physics step has moved them once more
  Vec3 d0 = f.dron(0).position(), d1 = f.dron(1).position();
  Vec3 b = f.game().L_pongs.back()->position();
  float u = f.offset(0);
  f.d.step(60);
  EXPECT_EQ(f.dron(0).position(), d0) << "the held button lifts no more";
  EXPECT_EQ(f.dron(1).position(), d1);
  EXPECT_EQ(f.game().L_pongs.back()->position(), b);
  // 60 frames at 0.002 make 0.12; the tolerance leaves room for rounding in the repeated
  // additions.
  EXPECT_NEAR(f.offset(0), u + 60 * 0.002f, 1e-4f);
  EXPECT_NEAR(f.offset(1), f.offset(0), 1e-6f);
}

TEST(DroneBalloons, APauseStopsEverythingTheSkyIncluded) {
  Flight f;
  f.d.step(kPlayBegins + 50);
  f.d.down(Flight::act(1), 1);
  f.d.back();
  // Taken after the pause has begun, with the lift button still held, so any frame spent on
  // pausing is not measured.
  float u = f.offset(0), y = f.height(1), fl_x = f.game().fl_x;
  size_t pongs = f.game().L_pongs.size();
  f.d.step(50);
  EXPECT_EQ(f.offset(0), u);
  EXPECT_EQ(f.height(1), y);
  EXPECT_EQ(f.game().fl_x, fl_x);
  EXPECT_EQ(f.game().L_pongs.size(), pongs);
}

TEST(DroneBalloons, KoreanExplanation) {
  Flight f;
  f.d.settings().set_text("lang", "Korean");
  // Flight has already loaded the game before the language was set, so it is loaded again to start
  // under the new setting.
  f.d.load("19");
  f.d.step();
  EXPECT_EQ(f.d.text_of("t_exp0"), "드론을 조종해서..");
  f.d.step(68);
  EXPECT_EQ(f.d.text_of("t_exp1"), "풍선을 많이 터트려라!!");
}

}  // namespace
}  // namespace dt
