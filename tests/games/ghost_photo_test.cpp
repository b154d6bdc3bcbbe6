// Ghost photo played through its shutter buttons, as the players press them.
#include "games/classic/ghost_photo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayFrame = 204;  // the first play frame (in_n becomes 1)
constexpr int kPlayFrames = 1000;

struct GhostRun {
  explicit GhostRun(uint32_t seed = 7) : d(EngineOptions{.seed = seed}) {
    d.settings().set_int("gamecount", 1);
    d.load("7");
  }
  c_7& game() { return *d.get<c_7>("g_game"); }
  float fov(int p) { return d.get<Camera>("cam" + std::to_string(p))->fov; }
  // Player p's shutter, with the ghost (and the bird) put where given just before the
  // press lands.
  void snap(int p, std::optional<Vec3> ghost = std::nullopt, std::optional<Vec3> bird = std::nullopt) {
    std::string name = "b_shutter" + std::to_string(p);
    // The press and the lift take a frame each, so one snap costs two frames. The objects are
    // placed between them because the shutter fires on the lift, before that frame's own movement,
    // and the photo therefore holds exactly these positions.
    d.down(name, p);
    if (ghost) game().g_ghost->set_position(*ghost);
    if (bird) game().g_bird->set_position(*bird);
    d.up(name, p);
  }
  test::DriverFixture d;
};

TEST(GhostPhoto, TheShutterTakesOnePhotoAndOnlyInPlay) {
  GhostRun r;
  r.d.step(100);
  r.d.sounds();
  r.snap(0);
  EXPECT_FALSE(r.game().bo_cam_shutters[0]) << "explanation";
  EXPECT_FLOAT_EQ(r.fov(0), 50);
  EXPECT_TRUE(r.d.sounds().empty());

  // The 100 frames above and the two spent by the first snap make 102, so this stops at frame 214,
  // the 11th frame of play.
  r.d.step(kPlayFrame - 102 + 10);
  r.snap(0, Vec3{120, 10, -40}, Vec3{-200, 10, 30});
  EXPECT_TRUE(r.game().bo_cam_shutters[0]);
  // Slot 0 of a player's photo holds the bird and slot 1 the ghost.
  EXPECT_EQ(r.game().v_objposs[0][0], (Vec3{-200, 10, 30}));
  EXPECT_EQ(r.game().v_objposs[0][1], (Vec3{120, 10, -40}));
  EXPECT_EQ(r.d.get<Image>("b_shutter0")->color, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(r.d.sounds(), std::vector<std::string>{"as_act/shutter"});
  // The copies wait behind the scene until the end.
  EXPECT_EQ(r.d.find("g_photo00")->position(), c_7::kCopyWaits);
  EXPECT_EQ(r.d.find("g_photo01")->position(), c_7::kCopyWaits);
  // The press zooms to 10; presses land before the frame step, so the flash widens it
  // in the press frame and the three after it, back to 50.
  EXPECT_FLOAT_EQ(r.fov(0), 20);
  for (float want : {30.f, 40.f, 50.f, 50.f}) {
    r.d.step();
    EXPECT_FLOAT_EQ(r.fov(0), want);
  }
  EXPECT_FLOAT_EQ(r.fov(1), 50);

  // The ghost is moved before the second press, so a photo taken again would show up as a changed
  // position, a zoomed view or another shutter sound.
  r.snap(0, Vec3{0, 10, 0});
  EXPECT_EQ(r.game().v_objposs[0][1], (Vec3{120, 10, -40})) << "a second press";
  EXPECT_FLOAT_EQ(r.fov(0), 50);
  EXPECT_TRUE(r.d.sounds().empty());

  r.d.step(kPlayFrames);
  ASSERT_TRUE(r.game().bo_end);
  r.d.sounds();
  r.snap(1);
  EXPECT_FALSE(r.game().bo_cam_shutters[1]) << "after the end";
  // The copies are named by player and slot, and without a photo player 1 has none to find.
  EXPECT_FALSE(r.d.find("g_photo10"));
  EXPECT_TRUE(r.d.sounds().empty());
}

TEST(GhostPhoto, TheGhostNearerTheMiddleWins) {
  struct Case {
    const char* name;
    std::optional<Vec3> lower, upper;  // the ghost at each photo; none: no photo
    const char* outcome;
  };
  // The distance from the middle is the sum of the absolute x and z. The first case gives 100 + 50
  // = 150 against 80 + 90 = 170, so the lower player wins with "0". The third gives 160 on both
  // sides and must draw with "2", although in a straight line the lower ghost would be nearer, at
  // about 117 against 126. The next needs the parking place to count as farther than 690 + 210 =
  // 900, yet a photo of the parked ghost still beats having no photo.
  const Case cases[] = {
      {"nearer lower", Vec3{100, 10, -50}, Vec3{-80, 10, 90}, "0"},
      {"nearer upper", Vec3{300, 10, 0}, Vec3{-80, 10, 90}, "1"},
      {"same distance along the axes", Vec3{100, 10, -60}, Vec3{-40, 10, 120}, "2"},
      {"parked ghost loses to one far out", c_7::kParked, Vec3{-690, 10, 210}, "1"},
      {"only the upper photo", std::nullopt, c_7::kParked, "1"},
      {"only the lower photo", Vec3{0, 10, 0}, std::nullopt, "0"},
      {"no photo at all", std::nullopt, std::nullopt, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GhostRun r;
    r.d.step(kPlayFrame + 20);
    // The photos are taken in turn, and the second snap moves the ghost again. The first result
    // holds because each photo keeps its own copy of the position.
    if (c.lower) r.snap(0, *c.lower);
    if (c.upper) r.snap(1, *c.upper);
    r.d.step(kPlayFrames);
    ASSERT_TRUE(r.game().bo_end);
    EXPECT_EQ(r.d.settings().get_text("score"), c.outcome);
  }
}

TEST(GhostPhoto, PhotosInOneFrameDraw) {
  GhostRun r;
  r.d.step(kPlayFrame + 20);
  Vec2 a = r.d.centre_of("b_shutter0"), b = r.d.centre_of("b_shutter1");
  // GhostRun::snap gives each press its own frames, so the touches are sent by hand here: both
  // fingers go down together and lift in one step, and both photos are taken of the ghost at the
  // same place.
  r.d.touches_began({a, b});
  r.game().g_ghost->set_position({250, 10, 40});
  FrameInput up;
  up.touches = {{0, TouchPhase::ended, a}, {1, TouchPhase::ended, b}};
  r.d.step(1, up);
  EXPECT_EQ(r.game().v_objposs[0][1], r.game().v_objposs[1][1]);
  r.d.step(kPlayFrames);
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  EXPECT_EQ(r.d.text_of("t_exp0"), "Draw..");
}

TEST(GhostPhoto, EachCameraEndsOnItsPlayersPhoto) {
  GhostRun r;
  r.d.step(kPlayFrame + 20);
  r.snap(0, Vec3{40, 10, -20}, Vec3{-300, 10, 100});
  r.snap(1, Vec3{-60, 10, 30}, Vec3{200, 10, -100});
  // Read before play ends, because the end moves this camera and the check below is relative to
  // where it stood.
  Vec3 cam1 = r.d.find("cam1")->position();
  r.d.step(kPlayFrames);
  ASSERT_TRUE(r.game().bo_end);
  EXPECT_EQ(r.d.find("cam1")->position(), (cam1 + Vec3{3000, 0, 0}));
  EXPECT_EQ(r.d.find("cam0")->position(), (Vec3{0, 10, 1300}));
  EXPECT_EQ(r.d.find("g_photo00")->position(), (Vec3{-300, 10, 100}));
  EXPECT_EQ(r.d.find("g_photo01")->position(), (Vec3{40, 10, -20}));
  // Player 1's copies shift by 3000 along x together with their camera: the bird from 200 to 3200,
  // the ghost from -60 to 2940. Player 0's copies stay where they were photographed.
  EXPECT_EQ(r.d.find("g_photo10")->position(), (Vec3{3200, 10, -100}));
  EXPECT_EQ(r.d.find("g_photo11")->position(), (Vec3{2940, 10, 30}));
  // Both photos show in their own camera's view.
  for (int p = 0; p < 2; ++p) {
    Camera& cam = *r.d.get<Camera>("cam" + std::to_string(p));
    auto at = cam.world_to_screen(r.d.find("g_photo" + std::to_string(p) + "1")->position());
    ASSERT_TRUE(at);
    EXPECT_TRUE(cam.viewport_contains(*at)) << p;
  }
  // The lower ghost is 40 + 20 = 60 from the middle and the upper one 60 + 30 = 90.
  EXPECT_EQ(r.d.settings().get_text("score"), "0");
}

TEST(GhostPhoto, TwoBirdsAndOneGhostCrossAtTheirTimes) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    GhostRun r(seed);
    r.d.step();
    c_7& g = r.game();
    int ghosts = 0;
    for (int j = 0; j < 3; ++j) {
      // Crossing j starts in play frame 200 to 299, 450 to 549 or 700 to 799. The slots hold
      // pointers to the objects, so comparing with g_ghost counts the crossings that are the
      // ghost's.
      EXPECT_GE(g.in_showtimes[j], 250 * j + 200);
      EXPECT_LE(g.in_showtimes[j], 250 * j + 299);
      ghosts += g.g_shows[j] == g.g_ghost;
    }
    EXPECT_EQ(ghosts, 1);
    // Crossing 0 starts on an entry place in its play frame, then moves along its heading.
    GameObject& o = *g.g_shows[0];
    // Distance moved in a frame. The object makes its first move in the frame it appears, so the
    // start is looked for one such step along the entry place's right direction.
    int step = o.name == "g_ghost" ? 20 : 15;
    // One frame has already run, so this ends in the play frame before the crossing. For a show
    // time of 250 it reaches frame 452, which is play frame 249, and the next step is play frame
    // 250.
    r.d.step(kPlayFrame - 2 + g.in_showtimes[0] - 1);
    EXPECT_EQ(o.position(), c_7::kParked);
    r.d.step();
    Vec3 start = o.position();
    bool on_place = false;
    for (int a = 0; a < 4; ++a)
      if (distance(start, g.g_points[a]->position() + g.g_points[a]->right() * float(step)) < 1e-3f) {
        on_place = true;
        EXPECT_EQ(o.local_scale().z, a < 2 ? 14 : -14);
      }
    EXPECT_TRUE(on_place);
    // It crosses the field, passing near the middle, and is parked once out of it.
    float nearest = 1e9f;
    // The limit keeps an object that is never parked from looping for ever; the position check
    // after the loop then fails.
    for (int f = 0; f < 120 && o.position() != c_7::kParked; ++f) {
      r.d.step();
      Vec3 v = o.position();
      nearest = std::min(nearest, std::abs(v.x) + std::abs(v.z));
    }
    EXPECT_EQ(o.position(), c_7::kParked);
    EXPECT_LT(nearest, 200);
  }
}

TEST(GhostPhoto, TheWingsBeatEveryFifthPlayFrame) {
  GhostRun r;
  // The picture is looked up anew at each call, so it shows the wings as they are after the latest
  // step.
  auto wings = [&] { return r.game().g_bird->get_in_children<MeshRenderer>()->material().picture; };
  r.d.step(kPlayFrame + 3);  // play frame 4
  EXPECT_EQ(wings(), "texture/bird0");
  r.d.step();
  EXPECT_EQ(wings(), "texture/bird1");
  r.d.step(4);
  EXPECT_EQ(wings(), "texture/bird1");
  r.d.step();
  EXPECT_EQ(wings(), "texture/bird0");
}

}  // namespace
}  // namespace dt
