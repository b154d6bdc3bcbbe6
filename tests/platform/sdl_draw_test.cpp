// The SDL drawing path, checked on offscreen frames: what a player would see where a
// fill, a plain quad, a picture and a caption are drawn, in both halves.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/sdl_draw.h"
#include "platform/sdl_pictures.h"
#include "platform/sdl_text.h"

namespace dt {
namespace {

// Four coloured quarters: red top left, green top right, blue bottom left, white bottom right.
DT_REGISTER(resources::register_picture("texture/test_sdl_quadrants", [] {
  Picture p;
  p.name = "test_sdl_quadrants";
  p.width = p.height = 64;
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
    <rect x="0" y="0" width="32" height="32" fill="#ff0000"/>
    <rect x="32" y="0" width="32" height="32" fill="#00ff00"/>
    <rect x="0" y="32" width="32" height="32" fill="#0000ff"/>
    <rect x="32" y="32" width="32" height="32" fill="#ffffff"/></svg>)";
  return p;
}));
DT_REGISTER(resources::register_picture("texture/test_sdl_red_square", [] {
  Picture p;
  p.name = "test_sdl_red_square";
  p.width = p.height = 32;
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" rx="4" fill="#ff0000"/></svg>)";
  return p;
}));
DT_REGISTER(resources::register_scene("sdl_draw_empty", [](Scene&) {}));
// A white rounded panel cut in nine pieces, as the shell's: the corners of a 256-pixel
// panel with a 4-pixel margin and a 28-pixel radius round an 8-pixel middle.
DT_REGISTER(resources::register_sliced_picture("texture/test_sdl_sliced", {.width = 72, .height = 72, .border = 32, .margin = 4, .design = 256}, [] {
  Picture p;
  p.width = p.height = 72;
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72"><rect x="4" y="4" width="64" height="64" rx="28" fill="#ffffff"/></svg>)";
  return p;
}));
DT_REGISTER(resources::register_picture("texture/test_sdl_broken", [] {
  Picture p;
  p.name = "test_sdl_broken";
  p.svg = "this is not an svg document";
  return p;
}));

struct Rgb {
  int r, g, b;
};

Rgb pixel(SDL_Surface* s, float x, float y) {  // reference point, bottom-left origin
  int px = int(x), py = kScreenHeight - 1 - int(y);
  Uint32 v = static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

::testing::AssertionResult near_rgb(Rgb got, Rgb want, int tol = 12) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                       << want.r << "," << want.g << "," << want.b << ")";
}

// A quad as the engine gives it: corners bl, br, tr, tl turned `deg` counter-clockwise
// about `c`, v = 0 at the picture's top row.
void add_quad(DrawList& list, std::string picture, Vec2 c, float half, float deg, Color color,
              bool mirror = false, Color corner = {-1, 0, 0, 0}) {
  DrawItem it;
  it.kind = DrawItem::Kind::triangles;
  it.picture = std::move(picture);
  const float rad = deg * float(M_PI) / 180;
  const float cs = std::cos(rad), sn = std::sin(rad);
  Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = local[i];
    v[i].pos = {c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs};
    v[i].uv = mirror ? Vec2{1 - uv[i].x, uv[i].y} : uv[i];
    v[i].color = color;
  }
  if (corner.r >= 0) v[2].color = corner;
  for (int k : {0, 1, 2, 0, 2, 3}) it.vertices.push_back(v[k]);
  list.items.push_back(std::move(it));
}

DrawItem caption(std::string text, Vec2 centre, Vec2 box, float size, float deg, TextAlign align) {
  DrawItem it;
  it.kind = DrawItem::Kind::text;
  it.text = std::move(text);
  it.centre = centre;
  it.box = box;
  it.size_px = size;
  it.angle_deg = deg;
  it.align = align;
  it.color = {1, 1, 1, 1};
  return it;
}

int bright_pixels(SDL_Surface* s, float x0, float y0, float x1, float y1) {
  int n = 0;
  for (float y = y0; y < y1; y += 1)
    for (float x = x0; x < x1; x += 1) {
      Rgb p = pixel(s, x, y);
      if (p.r > 128 && p.g > 128 && p.b > 128) ++n;
    }
  return n;
}

class SdlDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 0); }
  sdl::OffscreenCanvas canvas;
  SDL_Surface* draw(const DrawList& list) {
    EXPECT_TRUE(canvas.ok()) << canvas.error();
    canvas.draw(list);
    return canvas.surface();
  }
};

TEST_F(SdlDrawTest, ScreenshotShowsFillQuadPictureAndCaptionsInBothHalves) {
  DrawList list;
  list.clear = {0.2f, 0.2f, 0.2f, 1};
  DrawItem fill;
  fill.kind = DrawItem::Kind::fill;
  fill.clip = {0, 0, 200, 100};
  fill.color = {0, 1, 0, 1};
  list.items.push_back(fill);
  add_quad(list, "", {500, 200}, 60, 0, {0, 0, 1, 1});                           // plain quad
  add_quad(list, "texture/test_sdl_red_square", {150, 400}, 80, 0, {1, 1, 1, 1});  // picture
  add_quad(list, "texture/test_sdl_red_square", {570, 900}, 80, 180, {1, 1, 1, 1});
  add_quad(list, "", {200, 900}, 50, 30, {1, 1, 0, 1.5f});  // alpha above 1 draws opaque
  list.items.push_back(caption("Player 1", {360, 600}, {600, 80}, 48, 0, TextAlign::centre));
  // The upper player's caption: left-aligned in a wide box, turned half round, so its
  // text ends up on the right of the box as seen from below.
  list.items.push_back(caption("Go", {360, 1100}, {600, 80}, 48, 180, TextAlign::left));

  std::string path = (std::filesystem::temp_directory_path() / "dt_sdl_draw_test.png").string();
  std::string error;
  ASSERT_TRUE(sdl::save_screenshot(list, path, &error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  ASSERT_EQ(s->w, kScreenWidth);
  ASSERT_EQ(s->h, kScreenHeight);

  EXPECT_TRUE(near_rgb(pixel(s, 100, 50), {0, 255, 0}));     // fill
  EXPECT_TRUE(near_rgb(pixel(s, 300, 50), {51, 51, 51}));    // outside the fill: clear colour
  EXPECT_TRUE(near_rgb(pixel(s, 500, 200), {0, 0, 255}));    // plain quad
  EXPECT_TRUE(near_rgb(pixel(s, 150, 400), {255, 0, 0}));    // picture
  EXPECT_TRUE(near_rgb(pixel(s, 570, 900), {255, 0, 0}));    // picture, upper half, turned
  EXPECT_TRUE(near_rgb(pixel(s, 200, 900), {255, 255, 0}));  // turned quad, alpha clamped
  EXPECT_TRUE(near_rgb(pixel(s, 200 + 66, 900), {51, 51, 51}));  // just past its turned edge
  EXPECT_GT(bright_pixels(s, 200, 570, 520, 630), 150);      // lower caption
  EXPECT_GT(bright_pixels(s, 560, 1070, 660, 1130), 60);     // upper caption, turned: right side
  EXPECT_EQ(bright_pixels(s, 60, 1070, 300, 1130), 0);       // and nothing on the left
  SDL_FreeSurface(s);
}

// Where each quarter of the picture lands, at +-50 px about the quad's centre.
struct QuadCase {
  const char* name;
  float deg;
  bool mirror;
  bool per_vertex_colour;  // forces the triangle rasteriser instead of the copy
  Rgb upper_left, upper_right, lower_left, lower_right;
};

TEST_F(SdlDrawTest, PicturesKeepTheirOrientationWhenTurnedOrMirrored) {
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  const QuadCase cases[] = {
      {"upright", 0, false, false, red, green, blue, white},
      {"half turn", 180, false, false, white, blue, green, red},
      {"quarter turn", 90, false, false, green, white, red, blue},
      {"mirrored", 0, true, false, green, red, white, blue},
      {"mirrored half turn", 180, true, false, blue, white, red, green},
      {"triangles upright", 0, false, true, red, green, blue, white},
      {"triangles half turn", 180, false, true, white, blue, green, red},
  };
  for (const QuadCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    Color corner = c.per_vertex_colour ? Color{0.98f, 0.98f, 0.98f, 1} : Color{-1, 0, 0, 0};
    add_quad(list, "texture/test_sdl_quadrants", {360, 640}, 100, c.deg, {1, 1, 1, 1}, c.mirror, corner);
    SDL_Surface* s = draw(list);
    EXPECT_TRUE(near_rgb(pixel(s, 310, 690), c.upper_left, 16));
    EXPECT_TRUE(near_rgb(pixel(s, 410, 690), c.upper_right, 16));
    EXPECT_TRUE(near_rgb(pixel(s, 310, 590), c.lower_left, 16));
    EXPECT_TRUE(near_rgb(pixel(s, 410, 590), c.lower_right, 16));
  }
}

TEST_F(SdlDrawTest, ItemsStayInsideTheirClipAndBrokenPicturesDrawPlain) {
  DrawList list;
  DrawItem tri;  // one lone triangle (no quad), half outside its clip
  tri.kind = DrawItem::Kind::triangles;
  tri.clip = {0, 0, 720, 640};
  tri.vertices = {{{100, 540}, {}, {1, 0, 1, 1}}, {{300, 540}, {}, {1, 0, 1, 1}}, {{200, 740}, {}, {1, 0, 1, 1}}};
  list.items.push_back(tri);
  add_quad(list, "texture/test_sdl_broken", {500, 300}, 50, 0, {0, 1, 1, 1});
  SDL_Surface* s = draw(list);
  EXPECT_TRUE(near_rgb(pixel(s, 200, 600), {255, 0, 255}));
  EXPECT_TRUE(near_rgb(pixel(s, 200, 660), {0, 0, 0}));  // above the clip
  EXPECT_TRUE(near_rgb(pixel(s, 500, 300), {0, 255, 255}));
}

TEST_F(SdlDrawTest, AFaceSeenEdgeOnDrawsNothing) {
  // Two triangles of a picture turned a quarter round about its upright axis, as a card
  // flip shows it through the upper player's camera: rounding leaves them a hair wide
  // (3e-5 px), across a pixel edge.
  DrawList list;
  list.clear = {0, 0, 0, 1};
  DrawItem it;
  it.kind = DrawItem::Kind::triangles;
  it.picture = "texture/test_sdl_quadrants";
  const std::pair<Vec2, Vec2> corners[] = {
      {{360, 893.215149f}, {0.833333f, 0.666667f}}, {{359.999969f, 830.150024f}, {1, 0.5f}},
      {{360, 838.265625f}, {0.833333f, 0.5f}},      {{360, 838.265625f}, {0.833333f, 0.5f}},
      {{359.999969f, 830.150024f}, {1, 0.5f}},      {{359.999969f, 771.537109f}, {1, 0.333333f}}};
  for (auto [pos, uv] : corners) it.vertices.push_back({pos, uv, {1, 1, 1, 1}});
  list.items.push_back(it);
  SDL_Surface* s = draw(list);
  int lit = 0;
  for (float x : {358.0f, 359.0f, 360.0f, 361.0f})
    for (float y = 760; y < 900; y += 1) {
      Rgb p = pixel(s, x, y);
      lit += p.r + p.g + p.b > 30;
    }
  EXPECT_EQ(lit, 0);
}

// A repeating floor as a scene lays it, seen from above, larger than the screen: every
// tile shows its picture, whatever fraction of a tile the edges end on.
TEST_F(SdlDrawTest, TiledFloorLargerThanTheScreenShowsItsTiles) {
  const Vec2 tilings[] = {{5, 6.66f}, {4.5f, 5.33f}, {3.3f, 1.7f}, {1, 1}, {7.25f, 2}};
  for (Vec2 tiling : tilings) {
    SCOPED_TRACE(::testing::Message() << "tiling " << tiling.x << " x " << tiling.y);
    Engine engine{EngineOptions{}};
    ASSERT_TRUE(engine.load_scene_now("sdl_draw_empty"));
    Scene& scene = *engine.scene();
    GameObject& cam_obj = scene.create("camera");
    cam_obj.set_position({0, 10, 0});
    cam_obj.set_euler({90, 0, 0});
    Camera& cam = cam_obj.add<Camera>();
    cam.background = {0, 0, 0, 1};
    GameObject& floor = scene.create("floor");
    floor.set_euler({90, 0, 0});
    MeshRenderer& r = floor.add<MeshRenderer>();
    r.size = {40, 60, 1};
    r.material().picture = "texture/test_sdl_quadrants";
    r.material().tiling = tiling;
    SDL_Surface* s = draw(engine.build_draw_list());
    int dark = 0;
    for (float y = 20; y < 1280; y += 40)
      for (float x = 20; x < 720; x += 40) {
        Rgb p = pixel(s, x, y);
        dark += p.r + p.g + p.b < 60;
      }
    EXPECT_EQ(dark, 0);
  }
}

// The painter writes each pixel once where it can (no clear under opaque camera
// backgrounds), yet nothing of the previous frame may show: not on the bars, not in a gap
// between the backgrounds, not under a fill that is not quite opaque.
TEST(SdlDrawBackdrop, NothingOfTheLastFrameShowsThrough) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto fill = [](ClipRect clip, Color c) {
    DrawItem f;
    f.kind = DrawItem::Kind::fill;
    f.clip = clip;
    f.color = c;
    return f;
  };
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    const char* name;
    std::vector<DrawItem> items;
    Rgb low, high, middle;  // at y 100, 1180 and 660 of the reference screen
  };
  const Rgb r{255, 0, 0}, b{0, 0, 255}, green{0, 255, 0};
  const std::vector<Case> cases = {
      {"two halves", {fill({0, 0, 720, 640}, red), fill({0, 640, 720, 640}, blue)}, r, b, b},
      {"a gap between the halves", {fill({0, 0, 720, 600}, red), fill({0, 680, 720, 600}, blue)}, r, b, green},
      {"one whole screen after other items",
       {fill({0, 0, 720, 640}, blue), fill({0, 0, 720, 1280}, red)}, r, r, r},
      {"a fill not quite opaque", {fill({0, 0, 720, 1280}, {1, 0, 0, 0.5f})}, {128, 128, 0}, {128, 128, 0}, {128, 128, 0}},
      {"nothing but the clear colour", {}, green, green, green},
  };
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{800, 1280}, std::pair{720, 1400}}) {
    sdl::OffscreenCanvas canvas(w, h);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    SDL_Surface* s = canvas.surface();
    const sdl::Letterbox view = sdl::letterbox(w, h);
    auto at = [&](float x, float y) {
      SDL_FPoint p = view.to_output({x, y});
      Uint32 v = static_cast<Uint32*>(s->pixels)[int(p.y) * (s->pitch / 4) + int(p.x)];
      Uint8 pr, pg, pb;
      SDL_GetRGB(v, s->format, &pr, &pg, &pb);
      return Rgb{pr, pg, pb};
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << w << " x " << h);
      DrawList white;
      white.clear = {1, 1, 1, 1};
      canvas.draw(white);
      DrawList list;
      list.clear = {0, 1, 0, 1};
      list.items = c.items;
      canvas.draw(list);
      EXPECT_TRUE(near_rgb(at(360, 100), c.low, 2));
      EXPECT_TRUE(near_rgb(at(360, 1180), c.high, 2));
      EXPECT_TRUE(near_rgb(at(360, 660), c.middle, 2));
      Uint8 pr, pg, pb;
      SDL_GetRGB(static_cast<Uint32*>(s->pixels)[0], s->format, &pr, &pg, &pb);  // a bar, or the screen's corner
      if (w != 720 || h != 1280) {
        EXPECT_TRUE(near_rgb({pr, pg, pb}, {0, 0, 0}, 0));
      }
    }
  }
}

// Items that later opaque ones cover are not drawn, and no clear is painted where opaque
// items cover every pixel first: yet whatever shows must show. Each list is drawn twice
// over a white frame (the second time the painter knows which pictures are opaque).
TEST_F(SdlDrawTest, OnlyWhatOpaqueItemsHideIsLeftOut) {
  auto fill = [](Color c) {
    DrawItem f;
    f.kind = DrawItem::Kind::fill;
    f.color = c;
    return f;
  };
  // An upright rectangle x0..x1, y0..y1 showing the whole picture.
  auto rect = [](std::string picture, float x0, float y0, float x1, float y1, Color c) {
    DrawItem it;
    it.picture = std::move(picture);
    const DrawVertex v[4] = {{{x0, y0}, {0, 1}, c}, {{x1, y0}, {1, 1}, c}, {{x1, y1}, {1, 0}, c}, {{x0, y1}, {0, 0}, c}};
    for (int k : {0, 1, 2, 0, 2, 3}) it.vertices.push_back(v[k]);
    return it;
  };
  const std::string quadrants = "texture/test_sdl_quadrants", rounded = "texture/test_sdl_red_square";
  const Color blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  const Rgb r{255, 0, 0}, g{0, 255, 0}, b{0, 0, 255}, w{255, 255, 255};
  struct Probe {
    float x, y;
    Rgb want;
  };
  struct Case {
    const char* name;
    std::vector<DrawItem> items;
    std::vector<Probe> probes;
    double screens = -1;  // screens' worth of pixels the second pass draws, when checked
  };
  DrawItem turned = rect(quadrants, 0, 0, 720, 1280, white);
  for (DrawVertex& v : turned.vertices) {  // turned 10 degrees, nine tenths the size
    const float dx = (v.pos.x - 360) * 0.9f, dy = (v.pos.y - 640) * 0.9f;
    v.pos = {360 + dx * 0.985f - dy * 0.174f, 640 + dx * 0.174f + dy * 0.985f};
  }
  const std::vector<Case> cases = {
      {"an opaque picture over a fill", {fill(blue), rect(quadrants, 0, 0, 720, 1280, white)},
       {{100, 100, b}, {600, 1180, g}, {100, 1180, r}}, 1},
      {"transparent corners show the fill", {fill(blue), rect(rounded, 0, 0, 720, 1280, white)},
       {{3, 3, b}, {716, 1276, b}, {360, 640, r}}, 2},
      {"transparent corners over nothing show the clear colour", {rect(rounded, 0, 0, 720, 1280, white)},
       {{3, 3, g}, {360, 640, r}}},
      {"a picture not upright", {fill(blue), turned}, {{3, 1276, b}, {716, 3, b}}},
      {"a picture not upright over a small item", {rect("", 640, 1150, 680, 1200, blue), turned},
       {{660, 1175, b}, {3, 1276, g}}},
      {"an opaque picture faded", {fill(blue), rect(quadrants, 0, 0, 720, 1280, {1, 1, 1, 0.5f})},
       {{600, 100, {128, 128, 255}}}},
      {"an opaque picture over part of the fill and an item",
       {fill(blue), rect("", 100, 100, 200, 200, {1, 0, 0, 0.5f}), rect(quadrants, 0, 0, 720, 640, white)},
       {{100, 1000, b}, {150, 150, b}, {600, 600, g}}, 1.5},
      {"an opaque picture over part of the screen", {rect(quadrants, 0, 0, 720, 640, white)},
       {{100, 1000, g}, {100, 660, g}, {600, 100, w}}, 1.5},
      {"a later item stays over the picture",
       {rect(quadrants, 0, 0, 720, 1280, white), rect("", 300, 300, 400, 400, blue)},
       {{350, 350, b}, {100, 100, b}, {600, 100, w}}},
      {"an item over the edge of an opaque one",
       {rect(quadrants, 0, 0, 360, 1280, white), rect("", 340, 300, 400, 400, white), fill({1, 0, 0, 0})},
       {{350, 350, w}, {390, 350, w}, {500, 100, g}}},
      {"an item just beside an opaque one", {rect("", 362, 300, 372, 310, blue), rect(quadrants, 0, 0, 360, 1280, white)},
       {{367, 305, b}, {359, 305, w}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.clear = {0, 1, 0, 1};
    list.items = c.items;
    DrawList blank;
    blank.clear = {1, 1, 1, 1};
    for (int pass = 0; pass < 2; ++pass) {
      draw(blank);
      SDL_Surface* s = draw(list);
      for (const Probe& p : c.probes) EXPECT_TRUE(near_rgb(pixel(s, p.x, p.y), p.want, 3)) << "pass " << pass << " at " << p.x << ", " << p.y;
    }
    if (c.screens >= 0) {
      EXPECT_NEAR(canvas.painter()->stats().pixels / (720.0 * 1280), c.screens, 0.01);
    }
  }
}

// A picture first drawn large is rasterised once, at that size; one that grows later is
// rasterised larger in the background (the window) while its current texture still
// draws, or at once (screenshots).
TEST_F(SdlDrawTest, PicturesRasteriseAtTheSizeTheyAreDrawn) {
  sdl::PictureCache& pictures = canvas.painter()->pictures();
  const auto& big = pictures.get("texture/test_sdl_red_square", 120, 120);
  EXPECT_EQ(big.factor, 4);
  EXPECT_EQ(big.w, 128);

  pictures.set_background_rasterise(true);
  const unsigned generation = pictures.generation();
  ASSERT_NE(pictures.get("texture/test_sdl_quadrants", 64, 64).texture, nullptr);
  const auto& grown = pictures.get("texture/test_sdl_quadrants", 250, 250);
  EXPECT_EQ(grown.factor, 1);  // still the small one, not a stalled frame
  EXPECT_NE(grown.texture, nullptr);
  for (int i = 0; i < 2000 && pictures.get("texture/test_sdl_quadrants", 250, 250).factor == 1; ++i)
    SDL_Delay(1);
  EXPECT_EQ(pictures.get("texture/test_sdl_quadrants", 250, 250).factor, 4);
  EXPECT_EQ(pictures.get("texture/test_sdl_quadrants").w, 256);
  EXPECT_NE(pictures.generation(), generation);  // the small texture is gone
  pictures.set_background_rasterise(false);
  pictures.get("texture/test_sdl_quadrants", 64, 64);
  pictures.get("texture/test_sdl_quadrants", 500, 500);
  EXPECT_EQ(pictures.get("texture/test_sdl_quadrants").factor, 8);
}

// The first screen's pictures, made ahead on a thread of their own, are those the painter
// would rasterise: shown items only (not faded out, not outside their clip), each for the
// largest size it is drawn at; the cache takes one up where it fits what is asked and
// makes again one made too small, and drops those left over.
TEST_F(SdlDrawTest, PicturesMadeAheadAreTheShownOnesAndTakenUpWhereTheyFit) {
  DrawList list;
  add_quad(list, "texture/test_sdl_red_square", {100, 100}, 15, 0, {1, 1, 1, 1});
  add_quad(list, "texture/test_sdl_red_square", {300, 300}, 60, 0, {1, 1, 1, 1});  // larger: 4x
  add_quad(list, "texture/test_sdl_quadrants", {300, 600}, 200, 0, {1, 1, 1, 0});  // faded out
  add_quad(list, "texture/test_sdl_quadrants", {300, 900}, 200, 0, {1, 1, 1, 1});
  list.items.back().clip = {0, 0, 720, 400};  // wholly outside its clip
  add_quad(list, "texture/test_sdl_no_such_picture", {500, 500}, 30, 0, {1, 1, 1, 1});
  {
    sdl::PictureWarmer warmer(list, 1.0f);
    sdl::MadePictures made = warmer.take();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made["texture/test_sdl_red_square"].factor, 4);
    EXPECT_EQ(made["texture/test_sdl_red_square"].surface->w, 128);
    SDL_FreeSurface(made["texture/test_sdl_red_square"].surface);
  }

  // Made blue where the picture is red: what draws shows which one the cache took.
  auto blue = [](int side, int factor) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    return sdl::MadePicture{s, factor};
  };
  sdl::PictureCache& pictures = canvas.painter()->pictures();
  pictures.adopt({{"texture/test_sdl_red_square", blue(128, 4)}, {"texture/test_sdl_quadrants", blue(64, 1)}});
  DrawList shown;
  add_quad(shown, "texture/test_sdl_red_square", {200, 640}, 60, 0, {1, 1, 1, 1});
  add_quad(shown, "texture/test_sdl_quadrants", {520, 640}, 120, 0, {1, 1, 1, 1});  // 4x: made too small
  canvas.draw(shown);
  EXPECT_TRUE(near_rgb(pixel(canvas.surface(), 200, 640), {0, 0, 255}));
  EXPECT_TRUE(near_rgb(pixel(canvas.surface(), 460, 700), {255, 0, 0}));  // its own red quarter
  EXPECT_EQ(pictures.get("texture/test_sdl_quadrants").factor, 4);

  // Made ahead and dropped once a frame is drawn without it: never taken up later.
  pictures.clear();
  pictures.adopt({{"texture/test_sdl_red_square", blue(128, 4)}});
  pictures.drop_made();
  canvas.draw(shown);
  EXPECT_TRUE(near_rgb(pixel(canvas.surface(), 200, 640), {255, 0, 0}));
}

// The first screen's captions are made ahead too: the shown ones (not faded out), keyed as
// the painter keeps them, so its first draw takes each up instead of rasterising it, with
// the same pixels; what is left over is dropped once a frame is drawn.
TEST_F(SdlDrawTest, CaptionsMadeAheadAreTheShownOnesAndTheFirstDrawTakesThemUp) {
  DrawList list;
  list.clear = {0, 0, 0, 1};
  list.items.push_back(caption("Ahead", {360, 900}, {0, 0}, 48, 0, TextAlign::centre));
  list.items.push_back(caption("Upside down", {360, 300}, {400, 0}, 40, 180, TextAlign::left));
  list.items.push_back(caption("Faded", {360, 600}, {0, 0}, 48, 0, TextAlign::centre));
  list.items.back().color.a = 0;
  list.items.push_back(list.items[0]);  // the same caption twice: made once
  sdl::MadeCaptions made;
  {
    sdl::PictureWarmer warmer(list, 1.0f);
    warmer.take();
    made = warmer.take_captions();
  }
  ASSERT_EQ(made.size(), 2u);
  for (size_t i : {0u, 1u}) {
    sdl::CaptionRaster r;
    ASSERT_TRUE(sdl::caption_raster(list.items[i], 1.0f, r));
    EXPECT_EQ(made.count(r.key), 1u) << list.items[i].text;
  }

  // Drawn with them, the same pixels as rasterised where drawn.
  canvas.painter()->clear_caches();
  SDL_Surface* s = draw(list);
  std::vector<Uint32> where_drawn(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + s->w * s->h);
  canvas.painter()->clear_caches();
  canvas.painter()->adopt_captions(std::move(made));
  s = draw(list);
  EXPECT_TRUE(std::equal(where_drawn.begin(), where_drawn.end(), static_cast<Uint32*>(s->pixels)));

  // Taken up, not rasterised again: a made caption painted blue shows blue.
  auto blue = [] {
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 200, 60, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(b, nullptr, SDL_MapRGBA(b->format, 0, 0, 255, 255));
    return b;
  };
  sdl::CaptionRaster r;
  ASSERT_TRUE(sdl::caption_raster(list.items[0], 1.0f, r));
  canvas.painter()->clear_caches();
  canvas.painter()->adopt_captions({{r.key, blue()}});
  EXPECT_TRUE(near_rgb(pixel(draw(list), 360, 900), {0, 0, 255}));
  canvas.painter()->clear_caches();
  canvas.painter()->adopt_captions({{r.key, blue()}});
  canvas.painter()->drop_made();
  EXPECT_FALSE(near_rgb(pixel(draw(list), 360, 900), {0, 0, 255}));
}

// A rounded panel drawn wide, tall or turned keeps round corners of the same size on
// the screen in both directions (a stretched picture's corners were ellipses) and its
// straight sides where the stretched picture had them, its middle filled without seams;
// the picture is rasterised for its corners, not for the whole panel.
TEST_F(SdlDrawTest, SlicedPanelsKeepRoundCornersHoweverStretched) {
  struct Case {
    Vec2 pos, size;
    float angle;
  };
  for (const Case& c : {Case{{360, 640}, {680, 200}, 0}, Case{{360, 640}, {200, 600}, 0}, Case{{360, 640}, {600, 400}, 180},
                        Case{{360, 640}, {256, 256}, 0},
                        Case{{360.3f, 640.6f}, {651, 171}, 0}}) {  // pieces meeting between pixels
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " turned " << c.angle);
    Engine engine{EngineOptions{}};
    ASSERT_TRUE(engine.load_scene_now("sdl_draw_empty"));
    Scene& scene = *engine.scene();
    GameObject& ui = add_canvas(scene, {.name = "ui", .panel = Panel::screen});
    add_image(scene, {.name = "panel", .parent = &ui, .pos = c.pos, .size = c.size, .picture = "texture/test_sdl_sliced",
                      .angle = c.angle});
    const DrawList& list = engine.build_draw_list();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    ASSERT_EQ(item.vertices.size(), 54u);  // nine pieces
    // Drawn 1:1, each corner asks for the picture as large as a 256-pixel panel over the
    // shorter side: 72 pixels for every 256 of that side.
    const float shorter = std::min(c.size.x, c.size.y);
    EXPECT_NEAR(sdl::picture_want(item, 1.0f), 72 * shorter / 256, 0.5f);

    SDL_Surface* s = draw(list);
    const float left = c.pos.x - c.size.x / 2, bottom = c.pos.y - c.size.y / 2;
    const float right = left + c.size.x, top = bottom + c.size.y;
    EXPECT_TRUE(near_rgb(pixel(s, c.pos.x, c.pos.y), {255, 255, 255}));
    auto first_bright_x = [&](float y, float from, float step) {
      for (float x = from;; x += step)
        if (pixel(s, x, y).r > 128 || std::abs(x - from) > 400) return std::abs(x - from);
    };
    auto first_bright_y = [&](float x, float from, float step) {
      for (float y = from;; y += step)
        if (pixel(s, x, y).r > 128 || std::abs(y - from) > 400) return std::abs(y - from);
    };
    // The sides: the clear margin as on the 256-pixel picture stretched to the panel.
    const float mx = 4 * c.size.x / 256, my = 4 * c.size.y / 256;
    EXPECT_NEAR(first_bright_x(c.pos.y, left + 0.5f, 1), mx, 1.5f);
    EXPECT_NEAR(first_bright_x(c.pos.y, right - 0.5f, -1), mx, 1.5f);
    EXPECT_NEAR(first_bright_y(c.pos.x, bottom + 0.5f, 1), my, 1.5f);
    EXPECT_NEAR(first_bright_y(c.pos.x, top - 0.5f, -1), my, 1.5f);
    // The corners' cut along a row and a column of pixels a little inside the sides: as deep
    // one way as the other, in all four corners, and as on a 256-pixel panel scaled to the
    // shorter side.
    const float scale = shorter / 256;
    auto cut_at = [scale](float inside) {  // the arc's depth `inside` the straight side
      const float dy = 28 - inside / scale;
      return (28 - std::sqrt(28 * 28 - dy * dy)) * scale;
    };
    auto centre = [](float p) { return std::floor(p) + 0.5f; };  // of the pixel at p
    const float y_low = centre(bottom + my + 5), y_high = centre(top - my - 5);
    const float x_low = centre(left + mx + 5), x_high = centre(right - mx - 5);
    EXPECT_NEAR(first_bright_x(y_low, left + 0.5f, 1) - mx, cut_at(y_low - bottom - my), 1.5f);
    EXPECT_NEAR(first_bright_x(y_low, right - 0.5f, -1) - mx, cut_at(y_low - bottom - my), 1.5f);
    EXPECT_NEAR(first_bright_x(y_high, left + 0.5f, 1) - mx, cut_at(top - my - y_high), 1.5f);
    EXPECT_NEAR(first_bright_x(y_high, right - 0.5f, -1) - mx, cut_at(top - my - y_high), 1.5f);
    EXPECT_NEAR(first_bright_y(x_low, bottom + 0.5f, 1) - my, cut_at(x_low - left - mx), 1.5f);
    EXPECT_NEAR(first_bright_y(x_high, bottom + 0.5f, 1) - my, cut_at(right - mx - x_high), 1.5f);
    EXPECT_NEAR(first_bright_y(x_low, top - 0.5f, -1) - my, cut_at(x_low - left - mx), 1.5f);
    EXPECT_NEAR(first_bright_y(x_high, top - 0.5f, -1) - my, cut_at(right - mx - x_high), 1.5f);

    // Half see-through, the pieces neither overlap nor part anywhere: one shade across
    // the middle row and column and along the rows and columns through the corners.
    engine.scene()->find("panel")->get<Image>()->color = {1, 1, 1, 0.5f};
    SDL_Surface* half = draw(engine.build_draw_list());
    const Rgb shade = pixel(half, c.pos.x, c.pos.y);
    EXPECT_NEAR(shade.r, 128, 8);
    const float band = 32 * scale + 2;  // past the corners' arcs
    for (float y : {c.pos.y, bottom + band, top - band})
      for (float x = left + mx + 2; x < right - mx - 2; x += 1)
        ASSERT_TRUE(near_rgb(pixel(half, x, y), shade, 3)) << x << "," << y;
    for (float x : {c.pos.x, left + band, right - band})
      for (float y = bottom + my + 2; y < top - my - 2; y += 1)
        ASSERT_TRUE(near_rgb(pixel(half, x, y), shade, 3)) << x << "," << y;
  }
}

// Several pictures new in one frame are rasterised side by side before drawing; each is
// made at the size its first drawn item asks, so the frame is the same as one drawn with
// the pictures made one by one.
TEST_F(SdlDrawTest, NewPicturesOfOneFrameAreMadeSideBySideAsOneByOne) {
  DrawList both;
  add_quad(both, "texture/test_sdl_red_square", {200, 640}, 60, 0, {1, 1, 1, 1});
  add_quad(both, "texture/test_sdl_quadrants", {520, 640}, 120, 0, {1, 1, 1, 1});
  add_quad(both, "texture/test_sdl_quadrants", {520, 300}, 40, 0, {1, 1, 1, 0});  // faded: decides nothing
  sdl::PictureCache& pictures = canvas.painter()->pictures();
  pictures.clear();
  canvas.draw(both);  // both new: side by side
  std::vector<Rgb> side_by_side;
  for (float y = 560; y <= 720; y += 8)
    for (float x = 120; x <= 600; x += 8) side_by_side.push_back(pixel(canvas.surface(), x, y));
  const int factor_red = pictures.get("texture/test_sdl_red_square").factor;
  const int factor_quadrants = pictures.get("texture/test_sdl_quadrants").factor;

  pictures.clear();
  for (size_t i = 0; i < 2; ++i) {  // one new picture a frame: made where drawn
    DrawList one;
    one.items.push_back(both.items[i]);
    canvas.draw(one);
  }
  canvas.draw(both);
  EXPECT_EQ(pictures.get("texture/test_sdl_red_square").factor, factor_red);
  EXPECT_EQ(pictures.get("texture/test_sdl_quadrants").factor, factor_quadrants);
  size_t k = 0;
  for (float y = 560; y <= 720; y += 8)
    for (float x = 120; x <= 600; x += 8, ++k) {
      const Rgb p = pixel(canvas.surface(), x, y);
      ASSERT_TRUE(near_rgb(p, side_by_side[k])) << x << "," << y;
    }
}

TEST(SdlText, MainFaceCoversLatinAndHangul) {
  sdl::FontLibrary& lib = sdl::fonts();
  ASSERT_TRUE(lib.has_main()) << "install fonts-nanum";
  TTF_Font* f = lib.font(sdl::FontLibrary::main_face, 32);
  ASSERT_NE(f, nullptr);
  for (char32_t cp : {U'A', U'z', U'9', U'!', char32_t(0xAC00), char32_t(0xD55C), char32_t(0xAE00), char32_t(0xB2E4)})
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, Uint32(cp))) << "U+" << std::hex << unsigned(cp);
}

TEST_F(SdlDrawTest, KoreanCaptionDrawsGlyphs) {
  DrawList list;
  list.items.push_back(caption("준비하세요! 한국어", {360, 640}, {700, 100}, 48, 0, TextAlign::centre));
  SDL_Surface* s = draw(list);
  EXPECT_GT(bright_pixels(s, 100, 600, 620, 680), 400);
}

// One caption's texture drawn twice in a frame, turned (filtered) and then upright on
// whole pixels (sampled nearest), through the window's accelerated renderer (SDL's GL
// renderer sets a filter at once while the frame's draws wait in its queue): the turned
// copy keeps its filtering, as when drawn alone. Needs a display (xvfb-run -a).
TEST(SdlDrawWindow, ACaptionDrawnTwiceInAFrameKeepsEachCopysFiltering) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (!SDL_getenv("DISPLAY") || (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")))
    GTEST_SKIP() << "no display";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("filtering", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
  }
  std::vector<Uint32> frame(size_t(kScreenWidth) * kScreenHeight);
  auto region = [&](const DrawList& list) {
    sdl::Painter painter(renderer);
    painter.draw(list, sdl::letterbox(kScreenWidth, kScreenHeight));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), kScreenWidth * 4);
    std::vector<Uint32> px;
    for (int y = 240; y < 520; ++y)  // rows from the top: the turned caption's
      for (int x = 160; x < 560; ++x) px.push_back(frame[size_t(y) * kScreenWidth + size_t(x)]);
    return px;
  };
  DrawList alone;
  DrawItem back;
  back.kind = DrawItem::Kind::fill;
  back.color = {0.1f, 0.2f, 0.3f, 1};
  alone.items.push_back(back);
  alone.items.push_back(caption("Ready 123", {360, 900}, {0, 0}, 48, 30, TextAlign::centre));
  DrawList both = alone;
  both.items.push_back(caption("Ready 123", {360, 300}, {0, 0}, 48, 0, TextAlign::centre));
  const std::vector<Uint32> want = region(alone);
  EXPECT_NE(std::count(want.begin(), want.end(), want.front()), long(want.size()));  // the caption shows
  EXPECT_EQ(region(both), want);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlText, LongCaptionsWrapToTheBoxWidth) {
  SDL_Surface* one = sdl::render_text("Tap", 40, {255, 255, 255, 255}, 300, TextAlign::centre);
  SDL_Surface* many = sdl::render_text("Tap the button when the light turns green, not before", 40,
                                       {255, 255, 255, 255}, 300, TextAlign::centre);
  SDL_Surface* korean = sdl::render_text("불이 초록색으로 바뀌면 버튼을 누르세요", 40, {255, 255, 255, 255}, 300,
                                         TextAlign::left);
  ASSERT_TRUE(one && many && korean);
  EXPECT_LE(many->w, 300);
  EXPECT_GE(many->h, 3 * one->h);
  EXPECT_LE(korean->w, 300);
  EXPECT_GE(korean->h, 2 * one->h);
  SDL_FreeSurface(one);
  SDL_FreeSurface(many);
  SDL_FreeSurface(korean);
}

TEST(SdlText, EmojiInTextKeepTheirColours) {
  if (!sdl::fonts().has_emoji()) GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
  SDL_Surface* s = sdl::render_text("사과 🍎", 48, {255, 255, 255, 255}, 0, TextAlign::centre);
  ASSERT_NE(s, nullptr);
  int reddish = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
      if (a > 200 && r > 150 && g < 90 && b < 90) ++reddish;
    }
  EXPECT_GT(reddish, 50);
  EXPECT_LT(s->h, 90);  // scaled down to the line, not its 128 px bitmap
  SDL_FreeSurface(s);
}

// A picture of one emoji comes straight from the face's colour bitmap: the same pixels as
// the text path draws (which leaves FreeType's colours premultiplied), made straight; and
// anything but one code point goes the text path.
TEST(SdlText, OneEmojiIsTheFacesOwnBitmapWithStraightAlpha) {
  sdl::FontLibrary& lib = sdl::fonts();
  if (!lib.has_emoji()) GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
  for (const char* none : {"", "a", "\xF0\x9F\x8D\x8E\xF0\x9F\x8D\x8C", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"})
    EXPECT_EQ(lib.emoji_bitmap(none), nullptr) << none;
  // Mean colour, premultiplied, of the pixels whose alpha lies in [lo, hi].
  auto mean = [](SDL_Surface* s, int lo, int hi, bool premultiply) {
    std::vector<double> sum(4, 0);
    int n = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint8 c[4];
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c[0], &c[1], &c[2], &c[3]);
        if (c[3] < lo || c[3] > hi) continue;
        for (int k = 0; k < 4; ++k) sum[size_t(k)] += k < 3 && premultiply ? c[k] * c[3] / 255.0 : c[k];
        ++n;
      }
    for (double& v : sum) v /= std::max(n, 1);
    return sum;
  };
  for (const char* apple : {"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x8E\xEF\xB8\x8F"}) {
    SDL_Surface* direct = lib.emoji_bitmap(apple);
    TTF_Font* font = lib.font(sdl::FontLibrary::emoji_face, 109);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, apple, {255, 255, 255, 255});
    SDL_Surface* text = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(drawn);
    ASSERT_TRUE(direct && text);
    EXPECT_EQ(direct->w, text->w);
    EXPECT_NEAR(direct->h, text->h, 2);
    // The inside, and the edges, where colours left premultiplied are darker.
    for (auto [lo, hi] : {std::pair{250, 255}, {16, 200}}) {
      std::vector<double> a = mean(direct, lo, hi, true), b = mean(text, lo, hi, false);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[k], b[k], 3) << "channel " << k << ", alpha " << lo << " to " << hi;
    }
    SDL_FreeSurface(direct);
    SDL_FreeSurface(text);
  }
}

DT_REGISTER(resources::register_picture("texture/test_sdl_apple", [] { return Picture{.emoji = "\xF0\x9F\x8D\x8E"}; }));

// An emoji picture is made as large as it is first drawn, up to the face's own bitmap
// (drawn larger later, it is made again at the bitmap's size, once), and made ahead the
// same way; its middle keeps its colour.
TEST_F(SdlDrawTest, EmojiPicturesAreMadeAtTheSizeTheyAreDrawn) {
  if (!sdl::fonts().has_emoji()) GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
  SDL_Surface* own = sdl::fonts().emoji_bitmap("\xF0\x9F\x8D\x8E");
  ASSERT_NE(own, nullptr);
  const int side = std::max(own->w, own->h);
  SDL_FreeSurface(own);
  sdl::PictureCache& pictures = canvas.painter()->pictures();
  pictures.clear();
  EXPECT_EQ(pictures.get("texture/test_sdl_apple", 40.2f, 40.2f).w, 41);
  EXPECT_EQ(pictures.get("texture/test_sdl_apple", 41, 41).w, 41);  // no smaller, kept
  EXPECT_EQ(pictures.get("texture/test_sdl_apple", 80, 80).w, side);  // larger: made again, at its own size
  EXPECT_EQ(pictures.get("texture/test_sdl_apple", 50, 50).w, side);  // and kept
  pictures.clear();
  EXPECT_EQ(pictures.get("texture/test_sdl_apple", float(side) * 3, float(side) * 3).w, side);  // at most its own

  DrawList list;
  add_quad(list, "texture/test_sdl_apple", {360, 640}, 30, 0, {1, 1, 1, 1});
  sdl::PictureWarmer warmer(list, 1.0f);
  sdl::MadePictures made = warmer.take();
  ASSERT_EQ(made.count("texture/test_sdl_apple"), 1u);
  EXPECT_EQ(made["texture/test_sdl_apple"].surface->w, 60);
  pictures.clear();
  pictures.adopt(std::move(made));
  SDL_Surface* s = draw(list);
  const Rgb middle = pixel(s, 360, 630);  // the apple's red body
  EXPECT_GT(middle.r, 150);
  EXPECT_LT(middle.g, 100);
}

struct LetterboxCase {
  int w, h;
  float window_x, window_y;
  Vec2 reference;
};

TEST(SdlLetterbox, WindowPointsMapBackToReferencePixels) {
  const LetterboxCase cases[] = {
      {720, 1280, 0, 0, {0, 1280}},          // same size: only y flips
      {720, 1280, 360, 1280, {360, 0}},
      {1440, 2560, 720, 640, {360, 960}},    // high-DPI double size
      {1000, 1280, 140, 1280, {0, 0}},       // wide window: bars left and right
      {1000, 1280, 860, 0, {720, 1280}},
      {720, 640, 180, 320, {0, 640}},        // half height: scale 0.5, bars at the sides
      {360, 1280, 180, 640, {360, 640}},     // narrow window: bars above and below
      {360, 1280, 0, 320, {0, 1280}},
  };
  for (const LetterboxCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    sdl::Letterbox lb = sdl::letterbox(c.w, c.h);
    Vec2 r = lb.to_reference(c.window_x, c.window_y);
    EXPECT_NEAR(r.x, c.reference.x, 1e-3);
    EXPECT_NEAR(r.y, c.reference.y, 1e-3);
    SDL_FPoint back = lb.to_output(r);
    EXPECT_NEAR(back.x, c.window_x, 1e-3);
    EXPECT_NEAR(back.y, c.window_y, 1e-3);
  }
  // A point on a black bar lies outside the reference screen and hits nothing.
  EXPECT_LT(sdl::letterbox(1000, 1280).to_reference(50, 600).x, 0);
}

}  // namespace
}  // namespace dt
#endif
