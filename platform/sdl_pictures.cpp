#include "platform/sdl_pictures.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/resources.h"
#include "platform/sdl_common.h"
#include "platform/sdl_text.h"

namespace dt::sdl {
namespace {

constexpr int kMaxTextureSide = 2048;

// Whether every pixel of the surface is fully opaque.
bool all_opaque(SDL_Surface* s) {
  if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

SDL_Texture* make_texture(SDL_Renderer* r, SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

}  // namespace

namespace {
// nanosvg keeps no state between calls: this runs on any thread.
SDL_Surface* rasterise(const std::string& svg, int w, int h) {
  // SDL_image 2.6 leaks nanosvg's image when a document holds no <svg> element: keep
  // such text away from it.
  if (svg.find("<svg") == std::string::npos) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (s && (s->w <= 0 || s->h <= 0)) SDL_FreeSurface(s), s = nullptr;
  return s;
}

// The power-of-two factor (up to 8) at which a picture of base_w x base_h is drawn
// want_w x want_h pixels big without blurring, from `factor` up.
int factor_for(int factor, int base_w, int base_h, float want_w, float want_h) {
  const float need = std::max(want_w / float(base_w), want_h / float(base_h));
  while (factor < need && factor < 8 && std::max(base_w, base_h) * factor * 2 <= kMaxTextureSide) factor *= 2;
  return factor;
}
}  // namespace

const PictureCache::Entry& PictureCache::get(std::string_view path, float want_w, float want_h) {
  auto it = entries_.find(std::string(path));
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(path), Entry{}).first;
    const Picture& pic = resources::picture(path);  // a missing path warns in the registry
    Entry& e = it->second;
    e.base_w = std::max(1, pic.width);
    e.base_h = std::max(1, pic.height);
    if (!pic.svg.empty()) {
      e.svg = true;
      const bool bigger = want_w > e.base_w * 1.05f || want_h > e.base_h * 1.05f;
      const int factor = bigger ? factor_for(1, e.base_w, e.base_h, want_w, want_h) : 1;
      if (!rasterise_svg(it->first, e, factor) && factor > 1) rasterise_svg(it->first, e, 1);
    } else if (!pic.emoji.empty()) {
      render_emoji(it->first, e);
    }
    return e;
  }
  Entry& e = it->second;
  if (e.larger.valid() && e.larger.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    take_surface(e, e.larger.get(), e.larger_factor);
  // Drawn bigger than rasterised: rasterise again at the next power-of-two factor.
  if (e.svg && e.texture && !e.larger.valid() && (want_w > e.w * 1.05f || want_h > e.h * 1.05f)) {
    const int factor = factor_for(e.factor, e.base_w, e.base_h, want_w, want_h);
    if (factor > e.factor && background_) {
      e.larger = std::async(std::launch::async, rasterise, resources::picture(path).svg, e.base_w * factor,
                            e.base_h * factor);
      e.larger_factor = factor;
    } else if (factor > e.factor) {
      rasterise_svg(it->first, e, factor);
    }
  }
  return e;
}

bool PictureCache::rasterise_svg(const std::string& path, Entry& e, int factor) {
  SDL_Surface* s = rasterise(resources::picture(path).svg, e.base_w * factor, e.base_h * factor);
  if (!s) {
    if (!e.texture && factor == 1)
      warn_once("svg:" + path, "picture " + path + " is not an SVG document SDL_image can draw; "
                               "drawn as a plain quad");
    return false;
  }
  take_surface(e, s, factor);
  return true;
}

void PictureCache::take_surface(Entry& e, SDL_Surface* s, int factor) {
  if (!s) return;
  SDL_Texture* t = make_texture(renderer_, s);
  if (t) {
    if (e.texture) SDL_DestroyTexture(e.texture), ++generation_;
    e.texture = t;
    e.w = s->w;
    e.h = s->h;
    e.factor = factor;
    e.opaque = all_opaque(s);
  }
  SDL_FreeSurface(s);
}

void PictureCache::render_emoji(const std::string& path, Entry& e) {
  const Picture& pic = resources::picture(path);
  FontLibrary& lib = fonts();
  SDL_Surface* s = lib.emoji_bitmap(pic.emoji);
  if (!s) {  // a sequence of code points, or no colour bitmap: through the text path
    size_t i = 0;
    char32_t first = next_code_point(pic.emoji, i);
    TTF_Font* font = lib.font(lib.face_for(first), 109);
    if (!font || !TTF_GlyphIsProvided32(font, Uint32(first))) {
      warn_once("emoji:" + path, "picture " + path + ": no font draws its emoji (install "
                                 "fonts-noto-color-emoji); drawn as a plain quad");
      return;
    }
    s = TTF_RenderUTF8_Blended(font, pic.emoji.c_str(), SDL_Color{255, 255, 255, 255});
  }
  if (!s) {
    warn_once("emoji:" + path, "picture " + path + " does not render (" +
                                   std::string(TTF_GetError()) + "); drawn as a plain quad");
    return;
  }
  // Emoji bitmaps are a little wider than high: centre them on a square so a square
  // quad does not stretch them.
  const int side = std::max(s->w, s->h);
  SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (square) {
    SDL_FillRect(square, nullptr, 0);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst{(side - s->w) / 2, (side - s->h) / 2, s->w, s->h};
    SDL_BlitSurface(s, nullptr, square, &dst);
    SDL_FreeSurface(s);
    s = square;
  }
  e.texture = make_texture(renderer_, s);
  e.w = s->w;
  e.h = s->h;
  SDL_FreeSurface(s);
}

SDL_Texture* PictureCache::white() {
  if (!white_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
      white_ = make_texture(renderer_, s);
      SDL_FreeSurface(s);
    }
  }
  return white_;
}

void PictureCache::clear() {
  for (auto& [path, e] : entries_) {
    if (e.larger.valid())
      if (SDL_Surface* s = e.larger.get()) SDL_FreeSurface(s);
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  ++generation_;
}

}  // namespace dt::sdl
