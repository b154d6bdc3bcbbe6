// Page flipping played through the engine with dragging fingers (touch path) and the
// mouse (mouse path).
#include "games/classic/page_flipping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kPlayBegins = 204;  // first frame of play
constexpr float kLowerY = 300, kUpperY = 1000;

struct BookRun {
  explicit BookRun(bool touch_path = true) : d(EngineOptions{.touch_path = touch_path}) {
    d.settings().set_int("gamecount", 1);
    d.load("15");
  }
  c_15& game() { return *d.get<c_15>("Main Camera"); }
  std::string book(int p) { return d.get<Image>("i_book" + std::to_string(p))->picture; }
  static std::string stage(int i) { return "texture/book" + std::to_string(i); }

  void finger(TouchPhase phase, Vec2 pt, int id = 0) { d.step(1, test::DriverFixture::touch_input(id, phase, pt)); }
  // Player p's finger goes down at x and moves to each of `xs`, one frame each.
  void drag(int p, float x, std::vector<float> xs, int id = 0) {
    float y = p ? kUpperY : kLowerY;
    finger(TouchPhase::began, {x, y}, id);
    for (float to : xs) finger(TouchPhase::moved, {to, y}, id);
  }
  void lift(int p, float x, int id = 0) { finger(TouchPhase::ended, {x, p ? kUpperY : kLowerY}, id); }
  // The screen x of a drag of distance dist by player p from start x.
  static float at(int p, float start, float dist) { return p == 0 ? start - dist : start + dist; }

  void mouse(bool down, bool up, Vec2 pt, bool held) {
    FrameInput in;
    in.mouse_down[0] = down;
    in.mouse_up[0] = up;
    in.mouse_held[0] = held;
    in.mouse_pos = pt;
    d.step(1, in);
  }
  bool heard(const std::string& what) {
    auto s = d.sounds();
    return std::any_of(s.begin(), s.end(), [&](const std::string& x) { return x.find(what) != std::string::npos; });
  }

  test::DriverFixture d;
};

TEST(PageFlipping, TheDragDistancePicksABandWithStrictEdges) {
  // Each player first drags into band 2 (d = 200), then to d; a distance on a band edge,
  // at or below 0 or at six bands or more leaves the picture as it was.
  struct Case { float dist; int stage; bool scores; };
  const Case cases[] = {{81, 1, false}, {80, 2, false},  {160, 2, false}, {0, 2, false},   {-50, 2, false},
                        {1, 0, false},  {479.5f, 5, true}, {480, 2, false}, {400, 2, false}, {401, 5, true}};
  for (int p = 0; p < 2; ++p) {
    for (const Case& c : cases) {
      SCOPED_TRACE("player " + std::to_string(p) + " d " + std::to_string(c.dist));
      BookRun r;
      r.d.step(kPlayBegins);
      float start = 360;
      r.drag(p, start, {BookRun::at(p, start, 200), BookRun::at(p, start, c.dist)});
      EXPECT_EQ(r.book(p), BookRun::stage(c.stage));
      EXPECT_EQ(r.book(1 - p), BookRun::stage(0));
      EXPECT_EQ(r.game().b_scores[size_t(p)], c.scores);
    }
  }
}

TEST(PageFlipping, AReleaseCountsAPageOnlyAfterTheLastBand) {
  BookRun r;
  r.d.step(kPlayBegins);
  // Through every band, on beyond two thirds of the width, lifted there: one page.
  r.drag(0, 650, {610, 530, 450, 370, 290, 210, 60});
  EXPECT_EQ(r.book(0), BookRun::stage(5)) << "beyond the bands the last picture stays";
  r.d.sounds();
  r.lift(0, 60);
  EXPECT_EQ(r.game().in_scores[0], 1);
  EXPECT_EQ(r.d.text_of("t_score0"), "1");
  EXPECT_TRUE(r.heard("as_act/"));
  EXPECT_EQ(r.book(0), BookRun::stage(0));
  EXPECT_FALSE(r.game().b_scores[0]);
  // A swipe that jumps from band 4 past the bands earns nothing.
  r.drag(0, 650, {300, 100});
  r.lift(0, 100);
  EXPECT_EQ(r.game().in_scores[0], 1);
  // The upper player drags towards the screen's right.
  r.drag(1, 100, {300, 560});
  r.lift(1, 560);
  EXPECT_EQ(r.game().in_scores[1], 1);
  EXPECT_EQ(r.game().in_scores[0], 1);
}

TEST(PageFlipping, ACancelledTouchKeepsThePageForTheNextRelease) {
  BookRun r;
  r.d.step(kPlayBegins);
  r.drag(0, 650, {210});
  r.finger(TouchPhase::cancelled, {210, kLowerY});
  EXPECT_EQ(r.game().in_scores[0], 0);
  EXPECT_TRUE(r.game().b_scores[0]);
  EXPECT_EQ(r.book(0), BookRun::stage(5));
  // A later touch in the same half, a short drag and its release: the page counts.
  r.drag(0, 400, {380});
  r.lift(0, 380);
  EXPECT_EQ(r.game().in_scores[0], 1);
}

TEST(PageFlipping, TheHalfOfAPointIsWhereTheFingerIsNow) {
  BookRun r;
  r.d.step(kPlayBegins);
  r.drag(1, 100, {});        // the upper player's start x is 100
  r.drag(0, 600, {500});     // the lower finger starts at 600 ...
  r.finger(TouchPhase::moved, {300, 700});  // ... and crosses: d = 300 - 100 for the upper book
  EXPECT_EQ(r.book(1), BookRun::stage(2));
  EXPECT_EQ(r.book(0), BookRun::stage(1)) << "the lower book keeps its last picture";
  r.finger(TouchPhase::moved, {560, 700});  // band 5 of the upper player
  r.finger(TouchPhase::ended, {560, 700});
  EXPECT_EQ(r.game().in_scores[1], 1);
  EXPECT_EQ(r.game().in_scores[0], 0);
  // Two fingers in one half share one start x: the later one replaces it.
  r.finger(TouchPhase::began, {650, kLowerY}, 0);
  r.finger(TouchPhase::began, {300, kLowerY}, 1);
  r.finger(TouchPhase::moved, {260, kLowerY}, 0);  // d = 40 from 300, not 390 from 650
  EXPECT_EQ(r.book(0), BookRun::stage(0));
}

TEST(PageFlipping, DragsWhilePausedTurnPagesOnTheTouchPathOnly) {
  {
    BookRun r;
    r.d.step(kPlayBegins + 10);
    r.d.back();
    ASSERT_TRUE(r.game().bo_pause);
    float bar = r.game().fl_x;
    r.drag(0, 650, {210});
    EXPECT_EQ(r.book(0), BookRun::stage(5));
    r.lift(0, 210);
    EXPECT_EQ(r.game().in_scores[0], 1);
    EXPECT_EQ(r.game().fl_x, bar) << "the bar stands still";
  }
  {
    // The mouse's drag step is part of the play step, which the pause stops; press and
    // release still run.
    BookRun r(false);
    r.d.step(kPlayBegins + 10);
    FrameInput right;
    right.mouse_down[1] = true;
    r.d.step(1, right);
    ASSERT_TRUE(r.game().bo_pause);
    r.mouse(true, false, {650, kLowerY}, true);
    r.mouse(false, false, {210, kLowerY}, true);
    EXPECT_TRUE(r.game().mouset);
    EXPECT_EQ(r.book(0), BookRun::stage(0));
    r.mouse(false, true, {210, kLowerY}, false);
    EXPECT_FALSE(r.game().mouset);
    EXPECT_EQ(r.game().in_scores[0], 0);
  }
}

TEST(PageFlipping, TheMouseDragsInPlayAndItsLateReleaseOnlyMovesTheCaption) {
  BookRun r(false);
  r.d.step(kPlayBegins);
  r.mouse(true, false, {650, kLowerY}, true);
  r.mouse(false, false, {210, kLowerY}, true);
  EXPECT_EQ(r.book(0), BookRun::stage(5));
  // Held through the end of the time.
  while (!r.game().bo_end) r.mouse(false, false, {100, kLowerY}, true);
  EXPECT_EQ(r.d.settings().get_text("score"), "2");
  r.mouse(false, true, {100, kLowerY}, false);
  EXPECT_EQ(r.d.text_of("t_score0"), "1") << "the release still counts on the caption";
  EXPECT_EQ(r.d.settings().get_text("score"), "2") << "the recorded outcome stays";

  // On the touch path a release after the end counts nothing.
  BookRun t;
  t.d.step(kPlayBegins);
  t.drag(0, 650, {210});
  while (!t.game().bo_end) t.d.step();
  t.lift(0, 210);
  EXPECT_EQ(t.game().in_scores[0], 0);
  EXPECT_EQ(t.book(0), BookRun::stage(5));
}

}  // namespace
}  // namespace dt
