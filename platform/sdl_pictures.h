// Picture textures for one SDL renderer, cached by resource path.
//
// SVG pictures are rasterised through SDL_image's built-in nanosvg at their own size,
// or at 2, 4 or 8 times that when they are drawn bigger (the texture grows, never
// shrinks, so a picture drawn large stays crisp): its first rasterising is at the factor
// it is first drawn at. With set_background_rasterise(true) (the window), a picture that
// grows while shown is rasterised larger on a thread of its own and drawn from its
// current texture until then, so a picture springing up does not stall a frame;
// screenshots rasterise at once. Emoji pictures are rendered once through the colour
// emoji face and scaled when drawn. PictureWarmer makes a first screen's pictures on a
// thread of its own before a renderer exists (the window starts it while the renderer
// starts), and adopt() takes them up as if rasterised here. A picture that is missing
// (the registry already warned) or does not rasterise (one warning here) has no texture
// and is drawn as a plain-colour quad. Textures live until clear() or the cache's end;
// the cache must end before its renderer.
#pragma once

#include <SDL.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl_text.h"

namespace dt::sdl {

// The size, in output pixels at `scale` per reference pixel, that a triangles item with a
// picture is drawn at (both sides: the picture is rasterised for the larger), allowing
// for items that show only part of it.
float picture_want(const DrawItem& item, float scale);

// Pictures made before a renderer exists: SVG rasterised for the size the item is drawn
// at, emoji from the emoji face, as surfaces.
struct MadePicture {
  SDL_Surface* surface = nullptr;
  int factor = 0;  // SVG: rasterised at its own size times this; emoji: 1 at the face's
                   // own bitmap size, 0 smaller (for the size it is drawn at)
};
using MadePictures = std::unordered_map<std::string, MadePicture>;
// Captions made before a renderer exists, by the key the painter keeps them under
// (caption_raster); the surfaces are owned by whoever holds the map.
using MadeCaptions = std::unordered_map<std::string, SDL_Surface*>;

// Makes, on an SDL thread of its own, the pictures a draw list shows (items not faded
// out or outside their clip), drawn at `scale` output pixels per reference pixel, after
// looking up the fonts (fonts()): its emoji, its captions (not faded out), then its SVG
// pictures. The thread that takes helps with the SVG pictures not yet begun (where the
// renderer started first, it would only wait). Warnings wait for take(), so they reach
// the sink from the thread that takes. The fonts are the thread's until take(): nothing
// else may draw text meanwhile.
class PictureWarmer {
 public:
  PictureWarmer(const DrawList& list, float scale);
  ~PictureWarmer();  // waits; frees what was not taken
  PictureWarmer(const PictureWarmer&) = delete;
  PictureWarmer& operator=(const PictureWarmer&) = delete;
  // Waits for the thread and hands over what it made; the caller owns the surfaces.
  MadePictures take();
  // After take(): the captions made; the caller owns the surfaces.
  MadeCaptions take_captions() { return std::move(captions_); }

 private:
  void run();
  void make(const std::string& path, float want);  // into made_
  void make_svgs();  // those not begun yet, on whichever thread calls it
  std::vector<std::pair<std::string, float>> jobs_;  // path, size drawn at
  std::vector<size_t> svg_jobs_;                     // those of jobs_ that are SVG
  std::atomic<size_t> next_svg_{0};                  // of svg_jobs_, the next to begin
  std::mutex made_mutex_;
  std::vector<std::pair<DrawItem, CaptionRaster>> caption_jobs_;
  MadePictures made_;
  MadeCaptions captions_;
  std::vector<std::string> held_;  // the thread's warnings
  SDL_Thread* thread_ = nullptr;
};

class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PictureCache() { clear(); }
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  // null: draw plain colour
    int w = 0, h = 0;                // texture size in pixels
    int base_w = 0, base_h = 0;      // the picture's own size
    int factor = 0;                  // rasterised at base * factor (SVG); emoji as MadePicture
    bool svg = false;
    bool emoji = false;
    bool opaque = false;             // every pixel fully opaque (may be drawn unblended)
    std::future<SDL_Surface*> larger;  // being rasterised at `larger_factor`
    int larger_factor = 0;
    unsigned replaced = 0;           // how often its texture was replaced by a new one
  };

  // The picture at `path`, rasterised for being drawn `want_w` x `want_h` pixels big.
  // Valid until the next call.
  const Entry& get(std::string_view path, float want_w = 0, float want_h = 0);
  // Whether get(path, want_w, want_h) would replace the texture it handed out before
  // (rasterised larger now, or taken from a larger one made in the background).
  bool would_replace(const std::string& path, float want_w, float want_h) const;
  // A 1 x 1 white texture for plain-colour quads.
  SDL_Texture* white();
  void clear();
  // Pictures made ahead (PictureWarmer); each is taken up on its first get() when it is
  // at least as large as that get() asks for, and freed otherwise. drop_made() frees the
  // ones not taken up (the window calls it once a frame is drawn).
  void adopt(MadePictures made);
  void drop_made();
  // Rasterises side by side, on threads of their own, the SVG pictures of `wanted` (path,
  // size drawn at) the cache does not hold yet, for get() to take up as adopt()'s: a frame
  // showing several new pictures (a deal of cards) waits for the slowest, not their sum.
  void make_side_by_side(const std::vector<std::pair<std::string, float>>& wanted);
  void set_background_rasterise(bool on) { background_ = on; }
  size_t size() const { return entries_.size(); }
  // Moves on whenever a texture handed out before is destroyed.
  unsigned generation() const { return generation_; }
  // How often the picture at `path` had its texture replaced (0 when not held).
  unsigned replaced(const std::string& path) const;
  // Whether the next get(path) takes up a larger texture made in the background: the
  // texture is then replaced once, at that get().
  bool takes_larger(const std::string& path) const;

 private:
  // The factor an SVG picture is rasterised at again for being drawn want_w x want_h big
  // (0: it stays as it is).
  static int svg_regrowth(const Entry& e, float want_w, float want_h);
  static bool emoji_regrows(const Entry& e, float want);
  bool rasterise_svg(const std::string& path, Entry& e, int factor);
  void make_emoji(const std::string& path, Entry& e, float want);
  void grow_emoji(const std::string& path, Entry& e, float want);
  void take_surface(Entry& e, SDL_Surface* s, int factor);
  bool take_made(const std::string& path, Entry& e, int factor);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  MadePictures made_;
  SDL_Texture* white_ = nullptr;
  unsigned generation_ = 0;
  bool background_ = false;
};

}  // namespace dt::sdl
