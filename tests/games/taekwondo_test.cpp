// Taekwondo kick played through the engine: the kick buttons pressed as a thumb does, the
// targets as the game sends them.
#include "games/classic/taekwondo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;  // first frame of play

struct KickRun {
  explicit KickRun(uint32_t seed = 5) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("16");
  }
  c_16& game() { return *d.get<c_16>("cam0"); }
  static std::string button(int p, int lane) { return "b_kick" + std::to_string(p) + std::to_string(lane); }
  // Steps until the game has sent `pairs` pairs.
  void until_pairs(int pairs) {
    while (game().in_targetn < pairs) d.step();
  }
  // Player 0's target of the newest pair, and its lane.
  GameObject* newest(int p = 0) {
    auto& list = game().g_targetlists;
    return list.empty() ? nullptr : list[list.size() - 2 + size_t(p)].get();
  }
  static int lane_of(const GameObject& t) { return t.name[1] - '0'; }
  static void put_x(GameObject& t, float x) {
    Vec3 p = t.position();
    t.set_position({x, p.y, p.z});
  }
  // A kick whose press lands with target t at x: the finger goes down (a play frame moves
  // the target), the target is put at x, the finger lifts (the kick acts before the frame's
  // movement).
  void kick_at(int p, int lane, GameObject* t, float x) {
    d.down(button(p, lane));
    if (t) put_x(*t, x);
    d.up(button(p, lane));
  }
  std::string pose(int p) { return d.find("g_man" + std::to_string(p))->get<MeshRenderer>()->material().picture; }
  bool heard(const std::string& what) {
    auto s = d.sounds();
    return std::any_of(s.begin(), s.end(), [&](const std::string& x) { return x.find(what) != std::string::npos; });
  }

  test::DriverFixture d;
};

TEST(Taekwondo, TheStrikeZoneLeavesOutBothEnds) {
  struct Case { float x; bool broken; };
  for (Case c : {Case{-120, false}, Case{-40, false}, Case{-119.5f, true}, Case{-80, true}, Case{-40.5f, true},
                 Case{-130, false}, Case{-30, false}}) {
    for (int p = 0; p < 2; ++p) {
      SCOPED_TRACE("x " + std::to_string(c.x) + " player " + std::to_string(p));
      KickRun r;
      r.until_pairs(1);
      ObjectRef t = r.newest(p);
      int lane = KickRun::lane_of(*t);
      r.d.sounds();
      r.kick_at(p, lane, t.get(), c.x + c_16::kFieldOffset * float(p));
      EXPECT_EQ(r.game().in_scores[size_t(p)], c.broken ? 1 : 0);
      EXPECT_EQ(r.heard("as_act/"), c.broken);
      r.d.step();
      EXPECT_EQ(bool(t), !c.broken);
      EXPECT_EQ(r.d.scene().count_active("p_exp01"), c.broken ? 1 : 0);
      EXPECT_EQ(r.d.scene().count_active("fx_spark") > 0, c.broken) << "a break pops the point's sparks";
      EXPECT_EQ(r.game().in_scores[size_t(1 - p)], 0) << "the other field is never in the zone";
    }
  }
}

TEST(Taekwondo, ATargetAtTheMissLineCostsAPointAndShakesTheCamera) {
  KickRun r;
  r.until_pairs(1);
  ObjectRef a = r.newest(0), b = r.newest(1);
  float speed = r.game().fl_speed;
  // Between -120 and -160 a target can neither be kicked nor is it missed yet.
  KickRun::put_x(*a, -125);
  r.d.press(KickRun::button(0, KickRun::lane_of(*a)));  // lands at -130
  ASSERT_TRUE(a);
  EXPECT_EQ(r.game().in_scores[0], 0);
  // It reaches -160 in its next move.
  r.d.sounds();
  KickRun::put_x(*a, -160 + speed);
  r.d.step();
  EXPECT_EQ(r.game().in_scores[0], -1);
  EXPECT_EQ(r.d.text_of("t_score0"), "-1");
  EXPECT_EQ(r.game().in_camshakes[0], c_16::kShakeFrames);
  EXPECT_EQ(r.game().in_camshakes[1], 0);
  EXPECT_TRUE(r.heard("as_damage/"));
  EXPECT_EQ(r.d.scene().count_active("p_star"), 1);
  EXPECT_EQ(r.d.scene().count_active("fx_spark"), 0) << "a lost point is no reward";
  EXPECT_FALSE(a) << "a missed target is gone at the end of its frame";
  EXPECT_TRUE(b) << "player 1's target of the pair slides on";
  EXPECT_EQ(r.game().g_targetlists.size(), 1u);

  // The shake runs 10 play frames, each offset within [-v, 2v] of the rest position on
  // every axis; the last offset stays.
  Vec3 rest = r.game().v_camposs[0];
  for (int v = c_16::kShakeFrames; v >= 1; --v) {
    r.d.step();
    Vec3 off = r.d.find("cam0")->position() - rest;
    for (float o : {off.x, off.y, off.z}) {
      EXPECT_GE(o, -float(v) - 0.001f);
      EXPECT_LE(o, 2.0f * float(v) + 0.001f);
    }
  }
  Vec3 last = r.d.find("cam0")->position();
  EXPECT_EQ(r.game().in_camshakes[0], 0);
  r.d.step(5);
  EXPECT_EQ(r.d.find("cam0")->position(), last);
  EXPECT_EQ(r.d.find("cam1")->position(), r.game().v_camposs[1]);
}

TEST(Taekwondo, OneKickBreaksEveryTargetOfItsLaneInTheZone) {
  KickRun r;
  r.until_pairs(2);
  auto& list = r.game().g_targetlists;
  ASSERT_EQ(list.size(), 4u);
  ObjectRef first = list[0], second = list[2];
  // Both of player 0's targets in the first one's lane (the game goes by the name).
  second->name = first->name;
  int lane = KickRun::lane_of(*first);
  r.d.down(KickRun::button(0, lane));
  KickRun::put_x(*first, -100);
  KickRun::put_x(*second, -60);
  r.d.up(KickRun::button(0, lane));
  EXPECT_EQ(r.game().in_scores[0], 2);
  EXPECT_EQ(r.game().g_targetlists.size(), 2u);
  // A kick at another lane breaks nothing and costs nothing, but shows its pose for 10 play
  // frames, the kick's own frame the first of them.
  r.until_pairs(3);
  ObjectRef t = r.newest(0);
  int other = (KickRun::lane_of(*t) + 1) % c_16::kLanes;
  r.kick_at(0, other, t.get(), -80);
  EXPECT_TRUE(t);
  EXPECT_EQ(r.game().in_scores[0], 2);
  EXPECT_EQ(r.pose(0), "texture/teak" + std::to_string(other));
  r.d.step(c_16::kPoseFrames - 2);
  EXPECT_EQ(r.pose(0), "texture/teak" + std::to_string(other));
  r.d.step();
  EXPECT_EQ(r.pose(0), "texture/teak3");
}

TEST(Taekwondo, EveryFifthPairComesFasterOnASlowerBeat) {
  // Play frames at which pairs appear: every 50th, then from the fifth pair every 51st
  // (the 6th in play frame 255, the next multiple of 51), from the tenth every 52nd.
  const int expected[] = {50, 100, 150, 200, 250, 255, 306, 357, 408, 459, 468, 520};
  const float speeds[] = {5, 5, 5, 5, 6.5f, 6.5f, 6.5f, 6.5f, 6.5f, 8, 8, 8};
  KickRun r;
  r.d.step(kPlayBegins - 1);
  std::vector<int> seen;
  for (int play = 1; seen.size() < std::size(expected); ++play) {
    int before = r.game().in_targetn;
    r.d.step();
    ASSERT_EQ(r.game().in_n, play);
    if (r.game().in_targetn == before) continue;
    seen.push_back(play);
    EXPECT_EQ(r.game().fl_speed, speeds[seen.size() - 1]) << "pair " << seen.size();
    GameObject* a = r.newest(0);
    GameObject* b = r.newest(1);
    ASSERT_EQ(a->name[0], 'A');
    ASSERT_EQ(b->name[0], 'B');
    EXPECT_EQ(a->name[1], b->name[1]) << "both players get the same lane";
    EXPECT_EQ(a->get<MeshRenderer>()->material().picture, b->get<MeshRenderer>()->material().picture)
        << "and the same kind";
    EXPECT_FLOAT_EQ(b->position().x - a->position().x, c_16::kFieldOffset);
  }
  EXPECT_EQ(seen, std::vector<int>(std::begin(expected), std::end(expected)));
  EXPECT_EQ(r.game().in_interval, 52);
}

TEST(Taekwondo, KicksActInEveryPhaseAndScoresMayBeNegative) {
  KickRun r;
  // A kick in the explanation shows its pose until 10 play frames have passed.
  r.d.step(100);
  r.d.press(KickRun::button(1, 2));
  EXPECT_EQ(r.pose(1), "texture/teak2");
  r.d.step(kPlayBegins - r.d.frame() - 1 + c_16::kPoseFrames - 1);
  EXPECT_EQ(r.pose(1), "texture/teak2");
  r.d.step();
  EXPECT_EQ(r.pose(1), "texture/teak3");
  // Player 1 breaks the first target; everything else slides past both players.
  r.until_pairs(1);
  ObjectRef t = r.newest(1);
  r.kick_at(1, KickRun::lane_of(*t), t.get(), c_16::kFieldOffset - 80);
  ASSERT_EQ(r.game().in_scores[1], 1);
  while (!r.game().bo_end) r.d.step();
  EXPECT_LT(r.game().in_scores[0], 0);
  EXPECT_EQ(r.game().in_scores[1], r.game().in_scores[0] + 2) << "one break and one miss fewer";
  EXPECT_EQ(r.d.settings().get_text("score"), "1") << "the higher (less negative) score wins";
  EXPECT_EQ(r.d.text_of("t_score0"), std::to_string(r.game().in_scores[0]));
  // After the end the targets stand still, and a kick still breaks one in the zone: the
  // caption moves, the record does not.
  std::vector<Vec3> where;
  for (auto& o : r.game().g_targetlists) where.push_back(o->position());
  r.d.step(20);
  for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(r.game().g_targetlists[i]->position(), where[i]);
  ASSERT_FALSE(r.game().g_targetlists.empty());
  ObjectRef late = r.game().g_targetlists.front();
  int p = late->name[0] == 'A' ? 0 : 1;
  int before = r.game().in_scores[size_t(p)];
  r.kick_at(p, KickRun::lane_of(*late), late.get(), c_16::kFieldOffset * float(p) - 80);
  EXPECT_EQ(r.game().in_scores[size_t(p)], before + 1);
  EXPECT_EQ(r.d.settings().get_text("score"), "1");
}

}  // namespace
}  // namespace dt
