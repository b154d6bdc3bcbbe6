// Fishing ("26") played through its rod buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "frame/arcade_controller.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kBiteFrames = 45;  // bites are drawn every 0.75 s of real time

struct FishingRun {
  explicit FishingRun(uint32_t seed = 5) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 2);
    d.settings().set_int("game1", 25);
    d.load("26");
  }
  c_button_inGame& ctl() { return *find_arcade_controller(d.scene()); }
  void to_play() {
    for (int i = 0; i < 1000 && ctl().phase != "play"; ++i) d.step();
    ASSERT_EQ(ctl().phase, "play");
  }
  Animator& rod(int r) { return *d.get<Animator>("rod" + std::to_string(r)); }
  int act(int r) { return rod(r).get_integer("act"); }
  // Steps until some rod bites; its index, or -1.
  int wait_for_bite(int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      for (int r = 0; r < 3; ++r)
        if (act(r) >= 2) return r;
      d.step();
    }
    return -1;
  }
  int idle_rod() {
    for (int r = 0; r < 3; ++r)
      if (act(r) == 0) return r;
    return -1;
  }
  void press(int p, int r) { d.press("b_rod" + std::to_string(p) + std::to_string(r)); }
  std::string score(int p) { return d.text_of("t_score" + std::to_string(p)); }
  std::string mark(int p) { return d.get<Image>("i_ox" + std::to_string(p))->picture; }
  size_t fish() { return d.scene().find_all_with_tag("fish").size(); }
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const std::string& s : d.sounds()) out.push_back(s.substr(s.find('/') + 1));
    return out;
  }
  test::DriverFixture d;
};

TEST(Fishing, RodsBiteOnlyOnTheRealTimeClockFromPlayOnAlsoWhilePausedAndBitesStay) {
  FishingRun r;
  r.d.step(200);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.act(i), 0) << "no bites during the explanation";
  r.to_play();
  std::vector<int64_t> changes;
  std::vector<int> before = {r.act(0), r.act(1), r.act(2)};
  while (r.d.frame() < 3000) {
    r.d.step();
    std::vector<int> now = {r.act(0), r.act(1), r.act(2)};
    if (now != before) changes.push_back(r.d.frame());
    for (int i = 0; i < 3; ++i) {
      if (before[i] >= 2) {
        EXPECT_EQ(now[i], before[i]) << "a bite waits for a press";
      }
      EXPECT_TRUE(now[i] == before[i] || (before[i] == 0 && now[i] >= 2));
    }
    before = now;
  }
  ASSERT_GE(changes.size(), 2u);
  for (int64_t c : changes) EXPECT_EQ((c - changes[0]) % kBiteFrames, 0) << c;

  // Paused, the clock still draws bites for the idle rods; the time bar stands still.
  FishingRun q(9);
  q.to_play();
  q.d.step(2);
  q.d.back();
  ASSERT_EQ(q.d.engine().time_scale(), 0);
  const float bar = q.d.find("t_time0/fill")->lossy_scale().x;
  int bites = 0;
  for (int i = 0; i < 20 * kBiteFrames; ++i) {
    q.d.step();
    if (q.wait_for_bite(1) >= 0) ++bites;
  }
  EXPECT_GT(bites, 0);
  EXPECT_EQ(q.d.find("t_time0/fill")->lossy_scale().x, bar);
}

TEST(Fishing, FirstPressOnABiteCatchesTheSecondIsAMissThatLeavesTheRodPulling) {
  FishingRun r;
  r.to_play();
  const int b = r.wait_for_bite();
  ASSERT_GE(b, 0);
  r.heard();
  r.press(1, b);
  EXPECT_EQ(r.heard(), (std::vector<std::string>{"correct02"}));
  EXPECT_EQ(r.score(1), "1");
  EXPECT_EQ(r.mark(1), "texture/o");
  EXPECT_EQ(r.act(b), 1);
  ASSERT_EQ(r.fish(), 1u);
  GameObject* fish = r.d.scene().find_all_with_tag("fish").front();
  GameObject* point = r.d.find("rod" + std::to_string(b) + "/Bone001/Bone002/Bone003/fishpoint");
  EXPECT_EQ(fish->parent(), point);
  EXPECT_EQ(fish->local_scale(), (Vec3{40, 40, 40}));
  // The other player is too late: a miss, and the rod keeps pulling up.
  r.press(0, b);
  EXPECT_EQ(r.heard(), (std::vector<std::string>{"error"}));
  EXPECT_EQ(r.mark(0), "texture/x");
  EXPECT_EQ(r.act(b), 1);
  EXPECT_EQ(r.fish(), 1u);
  EXPECT_EQ(r.score(0), "0");
  // A catch never blocks: the catcher misses on the same rod a little later, and is
  // blocked for the whole of the mark that this miss restarted.
  r.d.step(20);
  r.press(1, b);
  const int64_t missed = r.d.frame();
  EXPECT_EQ(r.heard(), (std::vector<std::string>{"error"}));
  EXPECT_EQ(r.act(b), 1);
  while (r.d.shown("i_ox1") && r.d.frame() < missed + 200) r.d.step();
  EXPECT_NEAR(double(r.d.frame() - missed), 0.8 * 60, 2);
  // The pull-up ends in idle, and the rod may bite again.
  for (int i = 0; i < 200 && r.act(b) != 0; ++i) r.d.step();
  EXPECT_EQ(r.act(b), 0);
  EXPECT_EQ(r.rod(b).state_name(), "idle");
}

TEST(Fishing, AMissBlocksUntilItsMarkHasRunAndPullsAnIdleRodUpEmpty) {
  FishingRun r;
  r.to_play();
  const int idle = r.idle_rod();
  ASSERT_GE(idle, 0);
  r.heard();
  r.press(0, idle);
  EXPECT_EQ(r.heard(), (std::vector<std::string>{"error"}));
  EXPECT_EQ(r.act(idle), 1);
  EXPECT_TRUE(r.d.shown("i_ox0"));
  // Blocked: even a bite cannot be caught until the mark's 0.8 s are over.
  const int64_t missed = r.d.frame();
  const int b = r.wait_for_bite(40);
  if (b >= 0) {
    r.press(0, b);
    EXPECT_TRUE(r.heard().empty());
    EXPECT_GE(r.act(b), 2);
  }
  while (r.d.shown("i_ox0") && r.d.frame() < missed + 200) r.d.step();
  EXPECT_NEAR(double(r.d.frame() - missed), 0.8 * 60, 2);
  EXPECT_EQ(r.score(0), "0");
  EXPECT_EQ(r.fish(), 0u);
  const int next = r.wait_for_bite();
  ASSERT_GE(next, 0);
  r.press(0, next);
  EXPECT_EQ(r.score(0), "1");
}

TEST(Fishing, TimerAtPointThreeSpeedEndsAfterSixtySecondsAndMoreFishWins) {
  FishingRun r;
  EXPECT_EQ(r.d.find("t_time0")->local_scale().x, 1);
  r.to_play();
  const int64_t start = r.d.frame();
  const int b = r.wait_for_bite();
  ASSERT_GE(b, 0);
  r.press(0, b);
  r.heard();
  while (r.ctl().phase == "play" && r.d.frame() < start + 5000) r.d.step();
  // The timer is looked at once per turn of the bite clock, so the end may come up to
  // 0.75 s after the bar has run out.
  EXPECT_GE(r.d.frame() - start, 3600);
  EXPECT_LE(r.d.frame() - start, 3600 + kBiteFrames + 1);
  auto heard = r.heard();
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "whistle_long");
  EXPECT_EQ(heard[1], "wow");
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
  // Bites no longer come, and presses do nothing.
  r.d.step(3 * kBiteFrames);
  r.d.get<Button>("b_rod10")->on_press();
  r.d.step();
  EXPECT_TRUE(r.heard().empty());
}

TEST(Fishing, TestKeys) {
  FishingRun r;
  r.d.step();
  r.d.log();
  auto type = [&](const char* t) {
    FrameInput in;
    in.typed = t;
    r.d.step(1, in);
    return r.d.log();
  };
  auto w = type("w");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_TRUE(w[0].size() == 1 && w[0][0] >= '0' && w[0][0] <= '5') << w[0];
  EXPECT_TRUE(type("e").empty());
  EXPECT_EQ(r.act(0), 1);
  EXPECT_EQ(type("1"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(type("2"), (std::vector<std::string>{"0"}));
}

}  // namespace
}  // namespace dt
