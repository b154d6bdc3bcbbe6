// Drawing a DrawList with an SDL_Renderer: the one drawing path of the window and of
// offscreen screenshots.
//
// The 720 x 1280 reference screen (bottom-left origin) is mapped into the renderer's
// output through a Letterbox: uniform scale, centred, black bars around it. Items are
// drawn back to front, each clipped to its clip rectangle:
//   - fill: the clip rectangle in one colour;
//   - triangles: quads that are rectangles with an axis-aligned picture mapping and one
//     colour (nearly every sprite, card, button and particle) go through
//     SDL_RenderCopyEx, which is many times faster than SDL_RenderGeometry on the
//     software renderer; anything else through SDL_RenderGeometry;
//   - text: rasterised at the output's pixel size (crisp on high-DPI windows), cached by
//     text, size, colour, wrap width and alignment in a bounded cache, turned about its
//     centre.
// Before drawing, the Painter plans the frame: items that later opaque ones cover (opaque
// fills, opaque pictures in upright rectangles) are left out, the clear colour is painted
// only when opaque items do not cover the whole screen, and opaque items are drawn without
// blending; the same pixels, fewer of them and cheaper (llvmpipe, the software renderer).
// On the software renderer, scaled or quarter-turned copies are slow (a stretch and a
// rotation per copy, every frame), so the Painter keeps each picture prepared at the size
// and quarter turn it is drawn at (bounded cache) and copies those unscaled.
// SDL's software renderer draws into a surface (a window's framebuffer, or one given) that
// keeps its pixels from frame to frame: there the Painter keeps the list it drew and the
// view, and draws the next list only where the two differ (the damaged region: where items
// appeared, went, moved or changed), clipped to a few rectangles, with every item that
// meets them in list order; the pixels a full redraw would give. A renderer that keeps
// nothing across a present (OpenGL, GLES) is always drawn whole, as is the first frame and
// any frame after the output may have been lost (forget_output()), a new view, a clear
// colour or a picture texture made again.
// A Painter belongs to one renderer and must end before it.
#pragma once

#include <SDL.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl_pictures.h"
#include "platform/sdl_text.h"

namespace dt::sdl {

// Where the reference screen sits in an output of out_w x out_h (window points or
// pixels: the mapping is the same in either unit).
struct Letterbox {
  float scale = 1;
  float x = 0, y = 0;  // output position of the reference screen's top-left corner
  int out_w = kScreenWidth, out_h = kScreenHeight;

  SDL_FPoint to_output(Vec2 ref) const {
    return {x + ref.x * scale, y + (float(kScreenHeight) - ref.y) * scale};
  }
  // An output point (top-left origin) as a reference point (bottom-left origin). Points
  // on the black bars map outside 0..720 x 0..1280 and hit nothing.
  Vec2 to_reference(float ox, float oy) const {
    return {(ox - x) / scale, float(kScreenHeight) - (oy - y) / scale};
  }
  // The reference rectangle (bottom-left origin) in output pixels, rounded to whole ones.
  SDL_Rect to_output_rect(const ClipRect& r) const;
};

// The letterbox of the reference screen in an output of w x h.
Letterbox letterbox(int w, int h);

// What one Painter::draw() sent to the renderer.
struct DrawStats {
  int items = 0;             // items that reached the renderer
  int calls = 0;             // draw calls: fills, copies, triangle lists
  int texture_switches = 0;  // calls whose texture is not the one before's (a fill has none)
  int uploads = 0;           // textures made during the frame (captions, pictures)
  double pixels = 0;         // output pixels covered, each overlap counted again
  double blended = 0;        // of those, the ones drawn with blending
  int regions = 0;           // rectangles redrawn when only the changed part was drawn
                             // (0: the whole output, or nothing at all for an equal list)
  bool partial = false;      // only the changed part was drawn
};

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws the list through `view` over the whole output: black bars, the clear colour
  // where no opaque fill (a camera's background) covers the screen, then the items from
  // the last opaque full-screen fill on; every pixel is written at least once.
  // On a renderer whose output keeps its pixels (keeps_output()), only the part that
  // differs from the last draw is drawn (nothing for an equal list).
  void draw(const DrawList& list, const Letterbox& view);
  // Whether the output keeps what was drawn until the next draw (SDL's software renderer),
  // so that only the changed part needs drawing.
  bool keeps_output() const { return keeps_output_; }
  // The output may have lost what was drawn (a window exposed, restored or resized, a
  // render target reset): the next draw draws everything.
  void forget_output() { kept_valid_ = false; }
  // Off: every draw draws everything, even where the output keeps its pixels.
  void set_partial(bool on) {
    partial_on_ = on;
    kept_valid_ = false;
  }

  PictureCache& pictures() { return pictures_; }
  // Captions rasterised ahead (PictureWarmer), each taken up by the first draw of its
  // caption instead of rasterising it; drop_made() frees what is left of them and of the
  // pictures made ahead (the window calls it once a frame is drawn).
  void adopt_captions(MadeCaptions made);
  void drop_made();
  // The last draw()'s figures.
  const DrawStats& stats() const { return stats_; }
  size_t text_cache_size() const { return text_lru_.size(); }
  // Call when the output scale changes a lot: pictures and texts are rasterised again.
  void clear_caches();

 private:
  struct TextEntry {
    std::string key;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  struct PreparedKey {
    SDL_Texture* source;
    int sx, sy, sw, sh, w, h, quarter, flip;
    friend bool operator==(const PreparedKey&, const PreparedKey&) = default;
  };
  struct PreparedHash {
    size_t operator()(const PreparedKey& k) const;
  };
  struct Prepared {
    PreparedKey key;
    SDL_Texture* texture = nullptr;
  };

  // Copies src of `t` onto `dst` turned `angle` degrees clockwise about dst's centre.
  void copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_RendererFlip flip);
  SDL_Texture* prepared(const PreparedKey& key, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& box);
  void forget_prepared(SDL_Texture* source);
  void draw_triangles(const DrawItem& item, const Letterbox& view);
  void draw_geometry(const DrawItem& item, const Letterbox& view, SDL_Texture* tex, bool opaque);
  void draw_text(const DrawItem& item, const Letterbox& view, size_t index);
  // Where a caption's texture goes: its rectangle before turning and the turn (degrees,
  // clockwise); null when it draws nothing.
  const TextEntry* place_caption(const DrawItem& item, const Letterbox& view, SDL_FRect& dst, double& angle);
  // The output pixels a caption may touch, within its clip.
  SDL_Rect caption_bounds(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip);
  // One item drawn inside `clip` (its own clip, or part of it).
  void draw_item(const DrawList& list, size_t index, const Letterbox& view, const SDL_Rect& clip);
  // Whether this list may be drawn only where it differs from the kept one, and where:
  // fills damage_ with a few rectangles (none: nothing changed). False: draw it all.
  bool find_damage(const DrawList& list, const Letterbox& view, const SDL_Rect& screen, size_t first);
  // Sets how `t` is filtered from its next draw on; call just before drawing it.
  void set_scale_mode(SDL_Texture* t, SDL_ScaleMode mode);
  const TextEntry* text_texture(const DrawItem& item, const CaptionRaster& r);
  void drop_made_captions();

  // One item's output pixels: inside its clip, the rectangle it may touch and the one it
  // surely covers with opaque pixels (empty when not known).
  struct ItemPlan {
    SDL_Rect clip{0, 0, 0, 0}, bounds{0, 0, 0, 0}, cover{0, 0, 0, 0};
    bool hidden = false;  // later opaque items cover all of it
  };
  SDL_Rect item_bounds(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip) const;
  // Whether anything of the item shows in `clip` (not faded out, not wholly outside).
  static bool shows_in(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip);
  // The pictures first shown in this frame, made side by side before drawing.
  void make_new_pictures(const DrawList& list, const Letterbox& view, size_t first);
  SDL_Rect opaque_cover(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip) const;
    // Counts one draw call of `px` output pixels with texture `t` (null: a plain fill).
  void count(SDL_Texture* t, double px);
  double clipped_area(const SDL_FRect& r, double angle) const;

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  DrawStats stats_;
  std::vector<ItemPlan> plan_;
  std::vector<SDL_Rect> rects_;
  // Pictures known to draw fully opaque (or as plain colour), from frames before.
  std::unordered_map<std::string, bool> opaque_pictures_;
  SDL_Texture* last_texture_ = nullptr;
  std::list<TextEntry> text_lru_;  // most recently used first
  std::unordered_map<std::string, std::list<TextEntry>::iterator> text_index_;
  size_t text_bytes_ = 0;
  MadeCaptions made_captions_;
  CaptionRaster caption_;  // kept: its key's storage is reused from caption to caption
  std::vector<SDL_Vertex> vertices_, clipped_, counted_;
  bool software_ = false;
  SDL_Rect clip_{0, 0, 0, 0};       // where the item being drawn may draw
  SDL_Rect item_clip_{0, 0, 0, 0};  // that item's own clip (clip_ is a part of it when
                                    // only the changed part is drawn)
  // What the output holds, where it keeps its pixels: the list last drawn, its plan (with
  // each caption's bounds as drawn), the view and the picture textures' generation.
  bool keeps_output_ = false;
  bool partial_on_ = true;
  bool kept_valid_ = false;
  DrawList kept_;
  std::vector<ItemPlan> kept_plan_;
  Letterbox kept_view_;
  unsigned kept_generation_ = 0;
  // The pictures this draw replaces the texture of (made larger in the background), each
  // with how often it had been replaced before: their items are damaged wherever they are.
  std::vector<std::pair<std::string, unsigned>> replacing_;
  std::vector<SDL_Rect> damage_;
  std::vector<char> old_matched_;
  std::vector<size_t> partner_;
  std::list<Prepared> prepared_lru_;
  std::unordered_map<PreparedKey, std::list<Prepared>::iterator, PreparedHash> prepared_index_;
  size_t prepared_bytes_ = 0;
  unsigned picture_generation_ = 0;
};

// A software renderer drawing into its own surface; needs no display and no SDL_Init.
class OffscreenCanvas {
 public:
  explicit OffscreenCanvas(int w = kScreenWidth, int h = kScreenHeight);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  bool ok() const { return painter_ != nullptr; }
  const std::string& error() const { return error_; }
  // Draws the list (through `view`, or letterboxed to the surface); the surface holds the
  // frame afterwards.
  void draw(const DrawList& list);
  void draw(const DrawList& list, const Letterbox& view);
  SDL_Surface* surface() const { return surface_; }
  Painter* painter() const { return painter_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::string error_;
};

// Draws the list at 720 x 1280 with the software renderer and saves it as PNG. Needs no
// display and no SDL_Init; the pictures stay cached for the next screenshot.
bool save_screenshot(const DrawList& list, const std::string& png_path, std::string* error);

}  // namespace dt::sdl
