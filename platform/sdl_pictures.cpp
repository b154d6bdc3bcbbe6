#include "platform/sdl_pictures.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <unordered_set>

#include "engine/resources.h"
#include "platform/sdl_common.h"
#include "platform/sdl_text.h"

namespace dt::sdl {
namespace {

// Limits growth, not the picture's own size: one 300 wide stops at factor 4 (1200), because 8
// would need 2400, while one already wider than this is still rasterised at factor 1.
constexpr int kMaxTextureSide = 2048;

// Whether every pixel of the surface is fully opaque.
bool all_opaque(SDL_Surface* s) {
  if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
  // The loop reads whole 32-bit pixels without locking. For other surfaces "not opaque" is the
  // cautious answer: the picture is merely drawn with blending.
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

// The surface stays the caller's to free; a null one gives a null texture.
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
  // The stream reads svg's bytes in place, so the string has to outlive the load. The loader
  // leaves the stream open, hence the close below.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (s && (s->w <= 0 || s->h <= 0)) SDL_FreeSurface(s), s = nullptr;
  return s;
}

// The power-of-two factor (up to 8) at which a picture of base_w x base_h is drawn
// want_w x want_h pixels big without blurring, from `factor` up.
int factor_for(int factor, int base_w, int base_h, float want_w, float want_h) {
  // The side that needs more decides: 100 x 200 drawn at 250 x 250 needs max(2.5, 1.25) = 2.5, so
  // the factor goes 1, 2, 4.
  const float need = std::max(want_w / float(base_w), want_h / float(base_h));
  while (factor < need && factor < 8 && std::max(base_w, base_h) * factor * 2 <= kMaxTextureSide) factor *= 2;
  return factor;
}

// The factor a picture is first rasterised at: its own size unless drawn clearly larger.
int first_factor(int base_w, int base_h, float want_w, float want_h) {
  // Up to 5% of stretching is accepted: a picture 100 wide stays at factor 1 when drawn at 104,
  // and goes to 2 at 106.
  const bool bigger = want_w > base_w * 1.05f || want_h > base_h * 1.05f;
  return bigger ? factor_for(1, base_w, base_h, want_w, want_h) : 1;
}

// One emoji picture on a square surface (emoji bitmaps are a little wider than high, and
// a square quad must not stretch them), `want` pixels across where that is smaller than the
// face's own bitmap (0: the bitmap's size); null after one warning. `full` says whether it
// is at the bitmap's own size.
SDL_Surface* emoji_surface(const std::string& path, float want, bool& full) {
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
      return nullptr;
    }
    s = TTF_RenderUTF8_Blended(font, pic.emoji.c_str(), SDL_Color{255, 255, 255, 255});
  }
  if (!s) {
    warn_once("emoji:" + path, "picture " + path + " does not render (" +
                                   std::string(TTF_GetError()) + "); drawn as a plain quad");
    return nullptr;
  }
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
  // Smaller for the size it is drawn at, filtered as the renderer would sample the large
  // one, so an emoji drawn small holds no more pixels than it shows.
  const int across = want > 0 ? std::max(1, int(std::ceil(want))) : s->w;
  full = across >= s->w;
  if (!full) {
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, across, across, 32, SDL_PIXELFORMAT_ARGB8888);
    if (small && SDL_SoftStretchLinear(s, nullptr, small, nullptr) == 0) {
      SDL_FreeSurface(s);
      return small;
    }
    if (small) SDL_FreeSurface(small);
    full = true;
  }
  return s;
}
}  // namespace

namespace {
// The output pixels across the whole picture that vertices [begin, end) ask for.
float want_of(const std::vector<DrawVertex>& vertices, size_t begin, size_t end, float scale) {
  float minx = 1e30f, maxx = -1e30f, miny = 1e30f, maxy = -1e30f;
  float umin = 1, umax = 0, vmin = 1, vmax = 0;
  for (size_t i = begin; i < end; ++i) {
    const DrawVertex& v = vertices[i];
    minx = std::min(minx, v.pos.x), maxx = std::max(maxx, v.pos.x);
    miny = std::min(miny, v.pos.y), maxy = std::max(maxy, v.pos.y);
    umin = std::min(umin, v.uv.x), umax = std::max(umax, v.uv.x);
    vmin = std::min(vmin, v.uv.y), vmax = std::max(vmax, v.uv.y);
  }
  if (end <= begin) return 0;
  const float su = std::max(umax - umin, 0.05f), sv = std::max(vmax - vmin, 0.05f);
  return std::max(maxx - minx, maxy - miny) * scale / std::max(su, sv);
}
}  // namespace

float picture_want(const DrawItem& item, float scale) {
  const size_t n = item.vertices.size() - item.vertices.size() % 3;
  if (!resources::picture_slice(item.picture)) return want_of(item.vertices, 0, n, scale);
  // Drawn in pieces: the middle and the edges are stretched on purpose, the corners keep
  // the picture's shape, so the corners' triangles (the smallest ask) say the size.
  float want = 0;
  for (size_t i = 0; i < n; i += 3) {
    const float w = want_of(item.vertices, i, i + 3, scale);
    if (w > 0 && (want == 0 || w < want)) want = w;
  }
  return want;
}

PictureWarmer::PictureWarmer(const DrawList& list, float scale) {
  std::unordered_map<std::string, size_t> job_of;
  std::unordered_set<std::string> caption_keys;
  for (const DrawItem& item : list.items) {
    if (CaptionRaster r; item.kind == DrawItem::Kind::text && caption_raster(item, scale, r)) {
      if (caption_keys.insert(r.key).second) caption_jobs_.emplace_back(item, std::move(r));
      continue;
    }
    if (item.kind != DrawItem::Kind::triangles || item.picture.empty() || item.vertices.size() < 3) continue;
    if (!resources::has_picture(item.picture)) continue;  // the cache warns about it, once
    // As the painter: nothing for items faded out or wholly outside their clip.
    bool shows = false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const DrawVertex& v : item.vertices) {
      shows = shows || to_sdl(v.color).a > 0;
      x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x), y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
    }
    const ClipRect& c = item.clip;
    if (!shows || x1 < c.x || y1 < c.y || x0 > c.x + c.w || y0 > c.y + c.h) continue;
    const float want = picture_want(item, scale);
    auto [it, fresh] = job_of.emplace(item.picture, jobs_.size());
    if (fresh) jobs_.emplace_back(item.picture, want);
    else jobs_[it->second].second = std::max(jobs_[it->second].second, want);
  }
  for (size_t i = 0; i < jobs_.size(); ++i)
    if (!resources::picture(jobs_[i].first).svg.empty()) svg_jobs_.push_back(i);
  thread_ = SDL_CreateThread(
      [](void* self) {
        static_cast<PictureWarmer*>(self)->run();
        return 0;
      },
      "pictures", this);
  if (!thread_) run();  // no thread: here and now
}

PictureWarmer::~PictureWarmer() {
  for (auto& [path, m] : take())
    if (m.surface) SDL_FreeSurface(m.surface);
  for (auto& [key, surface] : take_captions()) SDL_FreeSurface(surface);
}

void PictureWarmer::make(const std::string& path, float want) {
  const Picture& pic = resources::picture(path);
  MadePicture m;
  if (!pic.svg.empty()) {
    const int bw = std::max(1, pic.width), bh = std::max(1, pic.height);
    m.factor = first_factor(bw, bh, want, want);
    m.surface = rasterise(pic.svg, bw * m.factor, bh * m.factor);
  } else if (!pic.emoji.empty()) {
    bool full = true;
    m.surface = emoji_surface(path, want, full);
    m.factor = full ? 1 : 0;
  }
  if (!m.surface) return;  // failures are not kept: the painter tries again and says why
  std::lock_guard<std::mutex> lock(made_mutex_);
  made_.emplace(path, m);
}

void PictureWarmer::make_svgs() {
  for (size_t i; (i = next_svg_.fetch_add(1)) < svg_jobs_.size();) {
    const auto& [path, want] = jobs_[svg_jobs_[i]];
    make(path, want);
  }
}

void PictureWarmer::run() {
  HeldWarnings held;
  fonts();  // the font lookup, for the first screen's emoji and captions
  for (const auto& [path, want] : jobs_)
    if (resources::picture(path).svg.empty()) make(path, want);  // the emoji: they need the fonts
  for (const auto& [item, r] : caption_jobs_)
    if (SDL_Surface* s = render_caption(item, r)) captions_.emplace(r.key, s);
  caption_jobs_.clear();
  make_svgs();  // with the thread that takes, once it does
  held_ = std::move(held.lines);
}

MadePictures PictureWarmer::take() {
  make_svgs();
  if (thread_) SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
  for (const std::string& line : held_) warn(line);
  held_.clear();
  return std::move(made_);
}

void PictureCache::adopt(MadePictures made) {
  // made_ owns its surfaces through plain pointers, so they are freed before the map is replaced.
  drop_made();
  made_ = std::move(made);
}

void PictureCache::make_side_by_side(const std::vector<std::pair<std::string, float>>& wanted) {
  struct Job {
    // Both pointers refer to data held elsewhere; they are used only within this call, which
    // collects every future before it returns.
    const std::string* path;
    const Picture* picture;
    int factor;
    std::future<SDL_Surface*> surface;
  };
  std::vector<Job> jobs;
  for (const auto& [path, want] : wanted) {
    if (entries_.count(path) || made_.count(path) || !resources::has_picture(path)) continue;
    const Picture& pic = resources::picture(path);
    if (pic.svg.empty()) continue;
    jobs.push_back({&path, &pic, first_factor(std::max(1, pic.width), std::max(1, pic.height), want, want), {}});
  }
  if (jobs.size() < 2) return;  // one is made where it is drawn, as ever
  // hardware_concurrency() may return 0, hence the minimum of 2. Ten jobs on four cores run in
  // waves of 4, 4 and 2.
  const size_t wave = std::max(2u, std::thread::hardware_concurrency());
  for (size_t begin = 0; begin < jobs.size(); begin += wave) {
    const size_t end = std::min(jobs.size(), begin + wave);
    for (size_t i = begin; i < end; ++i) {
      const Picture& pic = *jobs[i].picture;
      // std::async copies the SVG text, so each thread works on its own string.
      jobs[i].surface = std::async(std::launch::async, rasterise, pic.svg, std::max(1, pic.width) * jobs[i].factor,
                                   std::max(1, pic.height) * jobs[i].factor);
    }
    for (size_t i = begin; i < end; ++i)
      if (SDL_Surface* made = jobs[i].surface.get()) made_.emplace(*jobs[i].path, MadePicture{made, jobs[i].factor});
  }
}

void PictureCache::drop_made() {
  for (auto& [path, m] : made_)
    if (m.surface) SDL_FreeSurface(m.surface);
  made_.clear();
}

// Returns true once the entry has a texture; on false the caller makes the picture itself. A
// surface that is found leaves made_ either way. Emoji pass factor 0, which any made surface
// meets.
bool PictureCache::take_made(const std::string& path, Entry& e, int factor) {
  auto it = made_.find(path);
  if (it == made_.end()) return false;
  MadePicture m = it->second;
  made_.erase(it);
  if (m.factor < factor) {  // drawn larger than it was made for
    SDL_FreeSurface(m.surface);
    return false;
  }
  take_surface(e, m.surface, m.factor);
  return e.texture != nullptr;
}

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
      const int factor = first_factor(e.base_w, e.base_h, want_w, want_h);
      if (!take_made(it->first, e, factor) && !rasterise_svg(it->first, e, factor) && factor > 1)
        rasterise_svg(it->first, e, 1);
    } else if (!pic.emoji.empty()) {
      e.emoji = true;
      if (!take_made(it->first, e, 0)) make_emoji(it->first, e, std::max(want_w, want_h));
      else grow_emoji(it->first, e, std::max(want_w, want_h));
    }
    return e;
  }
  Entry& e = it->second;
  if (e.emoji) grow_emoji(it->first, e, std::max(want_w, want_h));
  if (e.larger.valid() && e.larger.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    take_surface(e, e.larger.get(), e.larger_factor);
  // Drawn bigger than rasterised: rasterise again at the next power-of-two factor.
  if (const int factor = svg_regrowth(e, want_w, want_h); factor > 0 && background_) {
    e.larger = std::async(std::launch::async, rasterise, resources::picture(path).svg, e.base_w * factor,
                          e.base_h * factor);
    e.larger_factor = factor;
  } else if (factor > 0) {
    rasterise_svg(it->first, e, factor);
  }
  return e;
}

int PictureCache::svg_regrowth(const Entry& e, float want_w, float want_h) {
  if (!e.svg || !e.texture || e.larger.valid() || !(want_w > e.w * 1.05f || want_h > e.h * 1.05f)) return 0;
  const int factor = factor_for(e.factor, e.base_w, e.base_h, want_w, want_h);
  return factor > e.factor ? factor : 0;
}

bool PictureCache::emoji_regrows(const Entry& e, float want) {
  return e.emoji && e.factor == 0 && e.texture && want > e.w * 1.05f;
}

unsigned PictureCache::replaced(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? 0 : it->second.replaced;
}

bool PictureCache::takes_larger(const std::string& path) const {
  auto it = entries_.find(path);
  return it != entries_.end() && !it->second.emoji && it->second.larger.valid() &&
         it->second.larger.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PictureCache::would_replace(const std::string& path, float want_w, float want_h) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return false;
  const Entry& e = it->second;
  if (emoji_regrows(e, std::max(want_w, want_h))) return true;
  if (e.larger.valid()) return e.larger.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  return !background_ && svg_regrowth(e, want_w, want_h) > 0;
}

void PictureCache::make_emoji(const std::string& path, Entry& e, float want) {
  bool full = true;
  if (SDL_Surface* s = emoji_surface(path, want, full)) take_surface(e, s, full ? 1 : 0);
}

void PictureCache::grow_emoji(const std::string& path, Entry& e, float want) {
  // Made smaller than its bitmap and drawn bigger than made: made again at the bitmap's
  // size (one that grows while shown is made again once, not at every step).
  if (emoji_regrows(e, want)) make_emoji(path, e, 0);
}

bool PictureCache::rasterise_svg(const std::string& path, Entry& e, int factor) {
  SDL_Surface* s = rasterise(resources::picture(path).svg, e.base_w * factor, e.base_h * factor);
  if (!s) {
    // Silent while a fallback is left: a larger try that fails leaves either the current texture
    // or a try at factor 1.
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
    if (e.texture) SDL_DestroyTexture(e.texture), ++generation_, ++e.replaced;
    e.texture = t;
    e.w = s->w;
    e.h = s->h;
    e.factor = factor;
    e.opaque = all_opaque(s);
  }
  SDL_FreeSurface(s);
}

// Made on first use and kept until clear(). White leaves a quad's own colour unchanged when the
// two are multiplied.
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
  drop_made();
  for (auto& [path, e] : entries_) {
    // Waits for a rasterising still under way, because its surface would otherwise have no owner
    // to free it.
    if (e.larger.valid())
      if (SDL_Surface* s = e.larger.get()) SDL_FreeSurface(s);
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  // Tells holders of texture pointers that those from before are gone. The cache itself can be
  // used again and refills through get() and white().
  ++generation_;
}

}  // namespace dt::sdl
