// Drawing only the changed part onto an output that keeps its pixels (SDL's software
// renderer): frame after frame, the kept output must be the same, pixel for pixel, as the
// same lists drawn whole each time.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "platform/sdl_draw.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Where two surfaces of one size first differ, or "" when they are the same.
std::string first_difference(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    const Uint32* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + size_t(y) * a->pitch);
    const Uint32* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + size_t(y) * b->pitch);
    if (std::memcmp(ra, rb, size_t(a->w) * 4) == 0) continue;
    int x = 0;
    while (ra[x] == rb[x]) ++x;
    int n = 0;
    for (int yy = 0; yy < a->h; ++yy)
      for (int xx = 0; xx < a->w; ++xx) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + size_t(yy) * a->pitch + size_t(xx) * 4;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + size_t(yy) * b->pitch + size_t(xx) * 4;
        n += std::memcmp(pa, pb, 4) != 0;
      }
    char line[160];
    std::snprintf(line, sizeof line, "%d pixels differ, the first at %d, %d (output pixels): %08x drawn in part, %08x whole",
                  n, x, y, unsigned(ra[x]), unsigned(rb[x]));
    return line;
  }
  return "";
}

// Two software canvases of one size: one draws only what changed, the other every list whole.
struct Pair {
  sdl::OffscreenCanvas part, whole;
  Pair(int w, int h) : part(w, h), whole(w, h) { whole.painter()->set_partial(false); }
  // Draws the list on both (through `view`, or letterboxed); "" when they show the same.
  std::string draw(const DrawList& list, const sdl::Letterbox& view) {
    part.draw(list, view);
    whole.draw(list, view);
    return first_difference(part.surface(), whole.surface());
  }
  std::string draw(const DrawList& list) { return draw(list, sdl::letterbox(part.surface()->w, part.surface()->h)); }
  const sdl::DrawStats& stats() const { return part.painter()->stats(); }
};

// Four coloured quarters, and a rounded panel cut in nine pieces.
DT_REGISTER(resources::register_picture("texture/test_damage_quadrants", [] {
  Picture p;
  p.width = p.height = 64;
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
    <rect x="0" y="0" width="32" height="32" fill="#ff0000"/><rect x="32" y="0" width="32" height="32" fill="#00ff00"/>
    <rect x="0" y="32" width="32" height="32" fill="#0000ff"/><rect x="32" y="32" width="32" height="32" fill="#ffffff"/></svg>)";
  return p;
}));
DT_REGISTER(resources::register_sliced_picture("texture/test_damage_panel", {.width = 72, .height = 72, .border = 32, .margin = 4, .design = 256}, [] {
  Picture p;
  p.width = p.height = 72;
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72"><rect x="4" y="4" width="64" height="64" rx="28" fill="#ffe0a0"/></svg>)";
  return p;
}));

DrawItem fill(ClipRect clip, Color c) {
  DrawItem f;
  f.kind = DrawItem::Kind::fill;
  f.clip = clip;
  f.color = c;
  return f;
}

// A w x h quad centred on `c`, turned `deg` counter-clockwise, showing the whole picture.
DrawItem quad(std::string picture, Vec2 c, float w, float h, float deg, Color color) {
  DrawItem it;
  it.picture = std::move(picture);
  const float rad = deg * float(M_PI) / 180, cs = std::cos(rad), sn = std::sin(rad);
  const Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {{c.x + local[i].x * cs - local[i].y * sn, c.y + local[i].x * sn + local[i].y * cs}, uv[i], color};
  for (int k : {0, 1, 2, 0, 2, 3}) it.vertices.push_back(v[k]);
  return it;
}

// A picture spread over a fan of triangles round `c` (no rectangle: drawn as geometry).
DrawItem fan(Vec2 c, float r, Color color) {
  DrawItem it;
  it.picture = "texture/test_damage_quadrants";
  for (int k = 0; k < 7; ++k) {
    const float a0 = float(k) * 2 * float(M_PI) / 7, a1 = float(k + 1) * 2 * float(M_PI) / 7;
    it.vertices.push_back({c, {0.5f, 0.5f}, color});
    it.vertices.push_back({{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, {0.5f + 0.5f * std::cos(a0), 0.5f - 0.5f * std::sin(a0)}, color});
    it.vertices.push_back({{c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, {0.5f + 0.5f * std::cos(a1), 0.5f - 0.5f * std::sin(a1)}, color});
  }
  return it;
}

// A sliced panel of w x h: nine quads, as the engine lays one out.
DrawItem panel(Vec2 c, float w, float h, float deg) {
  DrawItem it = quad("texture/test_damage_panel", c, w, h, deg, {1, 1, 1, 1});
  const std::vector<DrawVertex> corners = it.vertices;
  it.vertices.clear();
  // Cuts at a third of the panel's size, uv at the picture's border (32 of 72).
  const float xs[4] = {0, 0.2f, 0.8f, 1}, us[4] = {0, 32.0f / 72, 40.0f / 72, 1};
  auto at = [&](float fx, float fy) {  // fx, fy: 0..1 from the bottom-left corner
    const Vec2 o = corners[0].pos, ex = corners[1].pos - corners[0].pos, ey = corners[5].pos - corners[0].pos;
    return Vec2{o.x + ex.x * fx + ey.x * fy, o.y + ex.y * fx + ey.y * fy};
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const DrawVertex v[4] = {{at(xs[i], xs[j]), {us[i], 1 - us[j]}, {1, 1, 1, 1}},
                               {at(xs[i + 1], xs[j]), {us[i + 1], 1 - us[j]}, {1, 1, 1, 1}},
                               {at(xs[i + 1], xs[j + 1]), {us[i + 1], 1 - us[j + 1]}, {1, 1, 1, 1}},
                               {at(xs[i], xs[j + 1]), {us[i], 1 - us[j + 1]}, {1, 1, 1, 1}}};
      for (int k : {0, 1, 2, 0, 2, 3}) it.vertices.push_back(v[k]);
    }
  return it;
}

DrawItem text(std::string s, Vec2 centre, float size, float deg, Color color = {1, 1, 1, 1}) {
  return {.kind = DrawItem::Kind::text, .text = std::move(s), .centre = centre, .size_px = size, .angle_deg = deg, .color = color};
}

// A screen like a game's: two camera backgrounds, a board, pieces (one turned for
// player 2, one at an odd angle), a panel, captions upright, upside down and turned, a
// fan of triangles and small half-transparent particles.
DrawList game_screen() {
  DrawList list;
  list.clear = {0.1f, 0.1f, 0.1f, 1};
  list.items = {fill({0, 0, 720, 640}, {0.2f, 0.3f, 0.4f, 1}),
                fill({0, 640, 720, 640}, {0.4f, 0.3f, 0.2f, 1}),
                quad("texture/test_damage_quadrants", {360, 320}, 600, 500, 0, {1, 1, 1, 1}),
                quad("texture/test_damage_quadrants", {200, 300}, 120.4f, 80.2f, 0, {1, 1, 1, 1}),
                quad("texture/test_damage_quadrants", {520, 960}, 130, 90, 180, {1, 1, 1, 1}),
                quad("texture/test_damage_quadrants", {300, 900}, 100, 100, 23, {1, 0.8f, 0.8f, 1}),
                panel({360, 640}, 400, 180, 0),
                text("Score 12", {360, 660}, 40, 0),
                text("Score 7", {360, 1200}, 40, 180),
                text("Ready?", {200, 1000}, 36, 15, {1, 1, 0, 0.8f}),
                fan({560, 420}, 70, {1, 1, 1, 1}),
                quad("", {100, 100}, 12, 12, 0, {1, 1, 1, 0.5f}),
                quad("", {130, 112}, 10.5f, 10.5f, 45, {1, 0.5f, 0, 0.6f}),
                quad("", {360, 5}, 720, 10, 0, {0, 1, 0, 1})};  // a time bar at the very edge
  return list;
}

struct ChangeCase {
  const char* name;
  void (*change)(DrawList&);
  int in_part;  // 1: drawn only in part; 0: whole, or nothing; -1: either
};

void move_by(DrawItem& it, Vec2 by) {
  for (DrawVertex& v : it.vertices) v.pos = v.pos + by;
  it.centre = it.centre + by;
}

TEST(SdlDamage, EachKindOfChangeRedrawsWhatAWholeDrawWould) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  const std::vector<ChangeCase> cases = {
      {"nothing changed", [](DrawList&) {}, 0},
      {"a piece moved", [](DrawList& l) { move_by(l.items[3], {17.3f, -9.6f}); }, 1},
      {"a piece recoloured", [](DrawList& l) { for (auto& v : l.items[3].vertices) v.color = {0.5f, 1, 0.5f, 1}; }, 1},
      {"a piece removed", [](DrawList& l) { l.items.erase(l.items.begin() + 3); }, 1},
      {"a piece added in the middle",
       [](DrawList& l) { l.items.insert(l.items.begin() + 6, quad("texture/test_damage_quadrants", {420, 700}, 90, 60, 10, {1, 1, 1, 0.7f})); }, 1},
      {"a caption's text changed", [](DrawList& l) { l.items[7].text = "Score 13"; }, 1},
      {"player 2's caption changed", [](DrawList& l) { l.items[8].text = "Score 10"; }, 1},
      {"a turned caption faded", [](DrawList& l) { l.items[9].color.a = 0.3f; }, 1},
      {"the board under the pieces changed", [](DrawList& l) { for (auto& v : l.items[2].vertices) v.color.g = 0.9f; }, 1},
      {"player 2's piece moved", [](DrawList& l) { move_by(l.items[4], {-0.5f, 3.25f}); }, 1},
      {"a turned piece turned further",
       [](DrawList& l) { l.items[5] = quad("texture/test_damage_quadrants", {300, 900}, 100, 100, 61, {1, 0.8f, 0.8f, 1}); }, 1},
      {"two overlapping pieces swapped in order", [](DrawList& l) { std::swap(l.items[2], l.items[3]); }, 1},
      {"the panel grew", [](DrawList& l) { l.items[6] = panel({360, 640}, 430, 200, 0); }, 1},
      {"the fan moved", [](DrawList& l) { move_by(l.items[10], {4.4f, 0}); }, 1},
      {"particles moved", [](DrawList& l) { move_by(l.items[11], {1.5f, 2.5f}), move_by(l.items[12], {-2, 1}); }, 1},
      {"the time bar shrank", [](DrawList& l) { l.items[13] = quad("", {300, 5}, 600, 10, 0, {0, 1, 0, 1}); }, 1},
      {"a background's colour changed", [](DrawList& l) { l.items[1].color = {0.5f, 0.3f, 0.2f, 1}; }, 1},
      {"the clear colour changed", [](DrawList& l) { l.clear = {0.3f, 0.1f, 0.1f, 1}; }, false},
      {"everything moved", [](DrawList& l) { for (size_t i = 2; i < l.items.size(); ++i) move_by(l.items[i], {0, 30}); }, -1},
      {"everything gone", [](DrawList& l) { l.items.resize(2); }, -1},
  };
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{540, 1000}}) {
    for (const ChangeCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << w << " x " << h);
      Pair pair(w, h);
      ASSERT_TRUE(pair.part.ok()) << pair.part.error();
      const DrawList before = game_screen();
      DrawList after = before;
      c.change(after);
      ASSERT_EQ(pair.draw(before), "");
      ASSERT_EQ(pair.draw(before), "");  // now the painter knows which pictures are opaque
      EXPECT_FALSE(pair.stats().partial || pair.stats().pixels > 0) << "an equal list draws nothing";
      EXPECT_EQ(pair.draw(after), "");
      if (c.in_part >= 0) {
        EXPECT_EQ(pair.stats().partial, c.in_part == 1);
      }
      if (c.in_part == 1) {
        EXPECT_GT(pair.stats().pixels, 0);
        EXPECT_LT(pair.stats().pixels, 0.75 * w * h);
        EXPECT_LE(pair.stats().regions, 8);
      }
      EXPECT_EQ(pair.draw(before), "") << "and back";
    }
  }
}

// Whatever may have made the kept output invalid draws the next list whole: another view
// of the same output, the output said to be lost, the painter's caches cleared; and a
// renderer whose output is not kept draws every list whole.
TEST(SdlDamage, ANewViewALostOutputOrClearedCachesDrawEverything) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  DrawList list = game_screen(), moved = list;
  move_by(moved.items[3], {5, 5});
  struct Case {
    const char* name;
    void (*before)(Pair&);
    bool other_view;
  };
  const std::vector<Case> cases = {
      {"the same view", [](Pair&) {}, false},
      {"another view", [](Pair&) {}, 1},
      {"the output lost", [](Pair& p) { p.part.painter()->forget_output(); }, false},
      {"the caches cleared", [](Pair& p) { p.part.painter()->clear_caches(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair pair(720, 1280);
    ASSERT_TRUE(pair.part.painter()->keeps_output());
    ASSERT_EQ(pair.draw(list), "");
    c.before(pair);
    if (c.name == std::string("the same view")) {
      EXPECT_EQ(pair.draw(moved), "");
      EXPECT_TRUE(pair.stats().partial);
      continue;
    }
    // Lost for real: what the outputs hold now is not the list drawn.
    SDL_FillRect(pair.part.surface(), nullptr, 0xff00ff00u);
    SDL_FillRect(pair.whole.surface(), nullptr, 0xff00ff00u);
    const sdl::Letterbox view = c.other_view ? sdl::letterbox(600, 1280) : sdl::letterbox(720, 1280);
    EXPECT_EQ(pair.draw(moved, view), "");
    EXPECT_FALSE(pair.stats().partial);
  }
}

// In the window a picture drawn bigger is made larger on a thread of its own and taken up
// by a later frame. That frame draws anew only the picture's items (and what changed),
// and neither it nor the frame after leaves an old texture's pixels on the output: each
// is what a whole redraw of the same list gives.
TEST(SdlDamage, APictureMadeLargerMeanwhileIsDrawnAnewInEveryItem) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Two canvases play the same frames: one only draws, the other draws each frame whole
  // (its output forgotten first) to show what the first should hold.
  sdl::OffscreenCanvas part(720, 1280), whole(720, 1280);
  ASSERT_TRUE(part.ok() && whole.ok()) << part.error() << whole.error();
  // One picture, in two items, no other picture: nothing else is made larger meanwhile,
  // so both canvases hold the same textures at every frame.
  const std::string picture = "texture/test_damage_quadrants";
  DrawList list;
  list.clear = {0.1f, 0.1f, 0.1f, 1};
  list.items = {fill({0, 0, 720, 1280}, {0.2f, 0.3f, 0.4f, 1}),
                quad(picture, {200, 300}, 60, 40, 0, {1, 1, 1, 1}),
                quad(picture, {500, 900}, 50, 50, 23, {1, 1, 1, 1}),
                quad("", {100, 100}, 12, 12, 0, {1, 1, 1, 0.5f})};
  DrawList grown = list;
  grown.items[1] = quad(picture, {200, 300}, 300, 200, 0, {1, 1, 1, 1});  // made larger meanwhile
  for (sdl::OffscreenCanvas* c : {&part, &whole}) {
    c->painter()->pictures().set_background_rasterise(true);
    c->draw(list);
    c->draw(grown);
    for (int waited = 0; !c->painter()->pictures().takes_larger(picture) && waited < 10000; ++waited) SDL_Delay(1);
    ASSERT_TRUE(c->painter()->pictures().takes_larger(picture));
  }
  const unsigned replaced = part.painter()->pictures().replaced(picture);
  DrawList next = grown;
  move_by(next.items[3], {3, 2});  // the frame that takes the larger picture up
  DrawList after = next;
  move_by(after.items[3], {-2, 1});  // and the one after it
  for (const DrawList* frame : {&next, &after}) {
    part.draw(*frame);
    EXPECT_TRUE(part.painter()->stats().partial);
    whole.painter()->forget_output();
    whole.draw(*frame);
    EXPECT_EQ(first_difference(part.surface(), whole.surface()), "");
  }
  EXPECT_EQ(part.painter()->pictures().replaced(picture), replaced + 1);
}

// A rectangle whose pixels an opaque picture covers gets no clear colour; a see-through
// plain piece drawn there first is still blended.
TEST(SdlDamage, ASeeThroughPieceOverAnOpaquePictureIsBlended) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  DrawList list;
  list.clear = {0.1f, 0.1f, 0.1f, 1};
  list.items = {quad("texture/test_damage_quadrants", {360, 640}, 720, 1280, 0, {1, 1, 1, 1}),
                quad("", {300, 300}, 100, 100, 0, {1, 0, 0, 0.5f})};
  Pair pair(720, 1280);
  ASSERT_EQ(pair.draw(list), "");
  move_by(list.items[1], {7, 3});
  EXPECT_EQ(pair.draw(list), "");
  EXPECT_TRUE(pair.stats().partial);
}

struct SceneCase {
  const char* scene;
  bool korean;
  int w, h;  // the output
  bool in_part = true;  // most changed frames are drawn in part (not where a backdrop scrolls)
};

class SdlDamageScenes : public ::testing::TestWithParam<SceneCase> {
 protected:
  static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

// A scene played for a while with taps and held fingers in both halves (and its buttons
// pressed), drawn every frame: the output drawn in part is the whole one every time, and
// most frames are drawn in part.
TEST_P(SdlDamageScenes, DrawingOnlyTheChangedPartGivesTheWholeFrame) {
  const SceneCase c = GetParam();
  test::DriverFixture d;
  Settings& st = d.settings();
  st.set_text("start", "ok");
  st.set_text("lang", c.korean ? "Korean" : "eng");
  const std::string scene = c.scene;
  if (scene != "main") {
    const bool result = scene == "result";
    st.set_int("gamecount", 3);
    for (int i = 0; i < 5; ++i) st.set_int("game" + std::to_string(i), i < 3 ? (result ? 4 + i : std::stoi(scene)) : -1);
    st.set_int("currentgame", result ? 3 : 0);
    st.set_text("score", result ? "102" : "");
    st.set_int("heart", 5);
  }
  d.load(scene);
  Pair pair(c.w, c.h);
  ASSERT_TRUE(pair.part.ok()) << pair.part.error();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, kScreenWidth), y(0, kScreenHeight);
  Vec2 tap_at, hold_at;
  int partial = 0, changed = 0;
  double part_px = 0, whole_px = 0;  // after the first frame
  DrawList last;
  // The explanation and the first seconds of play drawn every frame, then later stretches
  // after steps of several frames (a frame then differs in more).
  for (int round = 0; round < 150; ++round) {
    // A tap in the lower half, a finger held a while in the upper half.
    if (round % 9 == 0) tap_at = {x(rng), y(rng) * 0.5f};
    if (round % 13 == 0) hold_at = {x(rng), y(rng) * 0.5f + 640};
    FrameInput in;
    if (round % 9 == 4) in.touches.push_back({0, TouchPhase::began, tap_at});
    if (round % 9 == 5) in.touches.push_back({0, TouchPhase::ended, tap_at});
    if (round % 13 == 2) in.touches.push_back({1, TouchPhase::began, hold_at});
    if (round % 13 > 2 && round % 13 < 9) in.touches.push_back({1, TouchPhase::stationary, hold_at});
    if (round % 13 == 9) in.touches.push_back({1, TouchPhase::ended, hold_at});
    d.step(1, in);
    if (round > 100) d.step(round % 3);
    if (d.engine().scene() == nullptr) break;
    const DrawList& list = d.engine().build_draw_list();
    const std::string diff = pair.draw(list);
    if (!(list == last)) ++changed;
    last = list;
    partial += pair.stats().partial;
    if (round > 0) part_px += pair.stats().pixels, whole_px += pair.whole.painter()->stats().pixels;
    ASSERT_EQ(diff, "") << "frame " << d.frame() << " of " << d.engine().scene()->name() << ", drawn in "
                        << pair.stats().regions << " rectangles";
  }
  if (c.in_part) {
    EXPECT_GT(partial, changed * 2 / 3) << "frames drawn in part of " << changed << " changed";
    EXPECT_LT(part_px, whole_px / 2) << "pixels drawn";
  }
}

std::string scene_case_name(const ::testing::TestParamInfo<SceneCase>& info) {
  return std::string("s") + info.param.scene + (info.param.korean ? "_ko" : "_en") +
         (info.param.w != kScreenWidth || info.param.h != kScreenHeight ? "_letterboxed" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SdlDamageScenes,
    ::testing::Values(SceneCase{"main", false, 720, 1280}, SceneCase{"main", true, 720, 1280},
                      SceneCase{"0", false, 720, 1280}, SceneCase{"1", true, 720, 1280},
                      SceneCase{"4", false, 720, 1280}, SceneCase{"5", false, 720, 1280},
                      SceneCase{"7", true, 720, 1280}, SceneCase{"11", false, 720, 1280},
                      SceneCase{"13", false, 500, 1000}, SceneCase{"17", true, 720, 1280},
                      SceneCase{"19", false, 720, 1280, false}, SceneCase{"20", false, 720, 1280},
                      SceneCase{"21", false, 720, 1280}, SceneCase{"22", true, 720, 1280},
                      SceneCase{"24", false, 720, 1280}, SceneCase{"26", false, 600, 1280},
                      SceneCase{"result", false, 720, 1280}, SceneCase{"result", true, 720, 1280}),
    scene_case_name);

}  // namespace
}  // namespace dt
#endif
