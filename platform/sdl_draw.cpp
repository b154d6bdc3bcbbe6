#include "platform/sdl_draw.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/resources.h"
#include "platform/sdl_common.h"
#include "platform/sdl_text.h"

namespace dt::sdl {
namespace {

constexpr size_t kTextCacheEntries = 512;
// Bytes are counted as width * height * 4, so this limit holds 12582912 caption pixels; whichever
// of the two limits is passed first evicts the entries used longest ago.
constexpr size_t kTextCacheBytes = 48u << 20;
constexpr size_t kPreparedEntries = 2048;
constexpr size_t kPreparedBytes = 96u << 20;

// Compared as bytes, since that is what SDL receives: a difference too small to change a byte must
// not push a quad onto the slower triangle path.
bool same_color(const Color& a, const Color& b) {
  return to_byte(a.r) == to_byte(b.r) && to_byte(a.g) == to_byte(b.g) &&
         to_byte(a.b) == to_byte(b.b) && to_byte(a.a) == to_byte(b.a);
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  // Every empty result takes this one form, so callers can test w and h alone.
  if (!SDL_IntersectRect(&a, &b, &r)) r = {0, 0, 0, 0};
  return r;
}

// How far past its bounds an item's pixels may reach: SDL's software renderer cuts a
// copy's position and size down to whole pixels and rounds a turned copy's box outward.
constexpr int kReach = 1;
// Where only the changed part is drawn: at most this many rectangles, and no more than
// this share of the screen (beyond it the whole is drawn).
constexpr size_t kMostRegions = 8;
constexpr double kMostDamage = 0.7;

SDL_Rect grown(const SDL_Rect& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

double area_of(const SDL_Rect& r) { return double(r.w) * r.h; }

// Merges the rectangles into at most `most` that do not overlap and cover them all,
// adding as little area as it can: overlapping ones become one, then the pair whose union
// adds least, until few enough are left (many are first gathered into a few dozen groups,
// each taking the next rectangle where it grows least).
void merge_rects(std::vector<SDL_Rect>& rects, size_t most) {
  auto join_overlapping = [&] {
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
          if (SDL_HasIntersection(&rects[i], &rects[j])) {
            rects[i] = united(rects[i], rects[j]);
            rects[j] = rects.back();
            rects.pop_back();
            joined = true;
            j = i;  // look again from the grown one
          }
    }
  };
  join_overlapping();
  constexpr size_t kGroups = 32;
  if (rects.size() > kGroups) {
    std::vector<SDL_Rect> groups(rects.begin(), rects.begin() + kGroups);
    for (size_t i = kGroups; i < rects.size(); ++i) {
      size_t best = 0;
      double least = 1e300;
      for (size_t g = 0; g < groups.size(); ++g) {
        const double added = area_of(united(groups[g], rects[i])) - area_of(groups[g]);
        if (added < least) least = added, best = g;
      }
      groups[best] = united(groups[best], rects[i]);
    }
    rects.swap(groups);
    join_overlapping();
  }
  while (rects.size() > most) {
    size_t bi = 0, bj = 1;
    double least = 1e300;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const double added = area_of(united(rects[i], rects[j])) - area_of(rects[i]) - area_of(rects[j]);
        if (added < least) least = added, bi = i, bj = j;
      }
    rects[bi] = united(rects[bi], rects[bj]);
    rects[bj] = rects.back();
    rects.pop_back();
    join_overlapping();
  }
}

// The pixels a copy onto `dst` turned `angle` degrees about its centre may touch, within
// `clip`: the turned rectangle's box, out to whole pixels and one more.
SDL_Rect turned_box(const SDL_FRect& dst, double angle, const SDL_Rect& clip) {
  const double rad = angle * M_PI / 180, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const double bw = dst.w * c + dst.h * s, bh = dst.w * s + dst.h * c;
  const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0;
  const int x0 = int(std::floor(cx - bw / 2)) - 1, y0 = int(std::floor(cy - bh / 2)) - 1;
  const int x1 = int(std::ceil(cx + bw / 2)) + 1, y1 = int(std::ceil(cy + bh / 2)) + 1;
  return intersect({x0, y0, x1 - x0, y1 - y0}, clip);
}

// Whether the rectangles together cover `area`: every cell of the grid their edges make
// inside it lies in one of them. Many rectangles are not worth the check.
bool covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& area) {
  // Sixteen rectangles give at most 34 edges an axis, so 33 * 33 = 1089 cells to test against each
  // of them. A false answer is harmless: callers then draw something that could have been skipped.
  if (rects.empty() || rects.size() > 16) return false;
  std::vector<int> xs{area.x, area.x + area.w}, ys{area.y, area.y + area.h};
  for (const SDL_Rect& r : rects) {
    // Edges outside the area are moved onto its border, where the duplicates fall out below, so
    // the grid does not reach past the area.
    xs.push_back(std::clamp(r.x, area.x, area.x + area.w));
    xs.push_back(std::clamp(r.x + r.w, area.x, area.x + area.w));
    ys.push_back(std::clamp(r.y, area.y, area.y + area.h));
    ys.push_back(std::clamp(r.y + r.h, area.y, area.y + area.h));
  }
  for (auto* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      // No rectangle edge runs through the inside of a cell, so one pixel answers for all of it.
      // For an area 0 to 10 and rectangles 0 to 4 and 4 to 10, the pixels tested along x are 0 and
      // 4.
      const int x = xs[i], y = ys[j];  // the cell's top-left pixel
      if (std::none_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
            return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          }))
        return false;
    }
  return true;
}

// Cuts triangle `t` to the rectangle `r` (Sutherland-Hodgman, positions, colours and
// picture coordinates interpolated alike) and appends the pieces as a fan. SDL's software
// rasteriser reads pictures out of bounds for triangles reaching far past its output.
void clip_triangle(const SDL_Vertex t[3], const SDL_Rect& r, std::vector<SDL_Vertex>& out) {
  std::vector<SDL_Vertex> poly(t, t + 3), next;
  auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float k) {
    auto mix = [k](float x, float y) { return x + (y - x) * k; };
    auto byte = [&](Uint8 x, Uint8 y) { return Uint8(std::clamp(std::lround(mix(x, y)), 0L, 255L)); };
    return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                      {byte(a.color.r, b.color.r), byte(a.color.g, b.color.g), byte(a.color.b, b.color.b),
                       byte(a.color.a, b.color.a)},
                      {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
  };
  // Left, top, right, bottom: even numbers test x and odd ones y, and the first two keep what is
  // greater than the edge.
  const float edges[4] = {float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h)};
  for (int e = 0; e < 4 && !poly.empty(); ++e) {
    auto inside_by = [&](const SDL_Vertex& v) {  // >= 0 inside this edge
      const float c = e % 2 == 0 ? v.position.x : v.position.y;
      return e < 2 ? c - edges[e] : edges[e] - c;
    };
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const SDL_Vertex& a = poly[i];
      const SDL_Vertex& b = poly[(i + 1) % poly.size()];
      const float da = inside_by(a), db = inside_by(b);
      if (da >= 0) next.push_back(a);
      // The edge is crossed where the distance falls to 0: da = 2 and db = -6 give 2 / 8, a
      // quarter of the way from a to b. The signs differ here, so the divisor is not 0.
      if ((da >= 0) != (db >= 0)) next.push_back(lerp(a, b, da / (da - db)));
    }
    poly.swap(next);
  }
  // The cut polygon stays convex, so a fan from its first corner fills it. Four cuts add at most
  // one corner each: up to 7 corners, 5 triangles. With fewer than three corners left nothing is
  // appended.
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    out.push_back(poly[0]);
    out.push_back(poly[i]);
    out.push_back(poly[i + 1]);
  }
}

// One quad of six vertices that SDL_RenderCopyEx can draw: a rectangle in output space
// with one colour and a picture mapped along its edges.
struct QuadFit {
  // The rectangle before turning: its width runs along the picture's u axis, and the angle turns
  // it about its centre.
  SDL_FRect dst;
  double angle = 0;  // degrees, clockwise on screen (SDL's sense)
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  // Stored in rising order; a mirrored picture shows in angle and flip, not in u0 > u1.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

bool near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

// Finds the turned, perhaps mirrored rectangle that two triangles form, measured in output pixels.
// False means that the vertices must be drawn as triangles; out is written only after the last
// test has passed.
bool fit_quad(const DrawVertex* v, bool textured, const Letterbox& view, QuadFit& out) {
  // A copy takes one colour for the whole texture, so a gradient cannot be drawn that way.
  for (int i = 1; i < 6; ++i)
    if (!same_color(v[i].color, v[0].color)) return false;
  auto same = [&](const DrawVertex& a, const DrawVertex& b) {
    return near(a.pos.x, b.pos.x, 1e-3f) && near(a.pos.y, b.pos.y, 1e-3f) &&
           (!textured || (near(a.uv.x, b.uv.x, 1e-5f) && near(a.uv.y, b.uv.y, 1e-5f)));
  };
  // The two vertices both triangles share form the diagonal.
  int shared_a[2], shared_b[2], n = 0, lone_a = -1;
  for (int i = 0; i < 3; ++i) {
    int match = -1;
    for (int j = 3; j < 6; ++j)
      if (same(v[i], v[j])) match = j;
    if (match >= 0 && n < 2) {
      shared_a[n] = i;
      shared_b[n++] = match;
    } else {
      lone_a = i;
    }
  }
  if (n != 2 || lone_a < 0 || shared_b[0] == shared_b[1]) return false;
  // The indices of the second triangle add up to 12, so taking off the two shared ones leaves the
  // lone one. Corners A B C, A C D share indices 0 with 3 and 2 with 4, and the lone ones are 1
  // and 12 - 3 - 4 = 5.
  int lone_b = 3 + 4 + 5 - shared_b[0] - shared_b[1];
  const DrawVertex& a = v[lone_a];
  const DrawVertex& b = v[lone_b];
  const DrawVertex& s1 = v[shared_a[0]];
  const DrawVertex& s2 = v[shared_a[1]];
  SDL_FPoint pa = view.to_output(a.pos), pb = view.to_output(b.pos);
  SDL_FPoint p1 = view.to_output(s1.pos), p2 = view.to_output(s2.pos);
  // A parallelogram with a right angle, in output space.
  if (!near(pa.x + pb.x, p1.x + p2.x, 0.05f) || !near(pa.y + pb.y, p1.y + p2.y, 0.05f))
    return false;
  // Both edges start at the lone corner a and end at the shared corners, so they are the two sides
  // that meet there.
  float e1x = p1.x - pa.x, e1y = p1.y - pa.y, e2x = p2.x - pa.x, e2y = p2.y - pa.y;
  float l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
  if (l1 < 1e-3f || l2 < 1e-3f) return false;
  // Dividing by both lengths would give the cosine of the corner, so the limit of 0.001 (about
  // 0.06 degrees off square) is the same for small and large quads.
  if (std::fabs(e1x * e2x + e1y * e2y) > 1e-3f * l1 * l2) return false;

  // Which edge runs along u and which along v, and in which sense.
  float ux = e1x, uy = e1y, vx = e2x, vy = e2y, w = l1, h = l2;
  if (textured) {
    if (!near(a.uv.x + b.uv.x, s1.uv.x + s2.uv.x, 1e-4f) ||
        !near(a.uv.y + b.uv.y, s1.uv.y + s2.uv.y, 1e-4f))
      return false;
    float du1 = s1.uv.x - a.uv.x, dv1 = s1.uv.y - a.uv.y;
    float du2 = s2.uv.x - a.uv.x, dv2 = s2.uv.y - a.uv.y;
    constexpr float eps = 1e-5f;
    // Edge 1 runs along u and edge 2 along v. An edge on which its coordinate falls is reversed,
    // so that both vectors point towards rising u and v.
    if (std::fabs(dv1) < eps && std::fabs(du2) < eps && std::fabs(du1) > eps && std::fabs(dv2) > eps) {
      if (du1 < 0) ux = -ux, uy = -uy;
      if (dv2 < 0) vx = -vx, vy = -vy;
    } else if (std::fabs(du1) < eps && std::fabs(dv2) < eps && std::fabs(dv1) > eps &&
               std::fabs(du2) > eps) {
      // The picture lies the other way round: edge 2 runs along u and edge 1 along v, so the
      // lengths swap too.
      ux = du2 < 0 ? -e2x : e2x, uy = du2 < 0 ? -e2y : e2y;
      vx = dv1 < 0 ? -e1x : e1x, vy = dv1 < 0 ? -e1y : e1y;
      w = l2, h = l1;
    } else {
      return false;
    }
    float umin = std::min({a.uv.x, b.uv.x, s1.uv.x}), umax = std::max({a.uv.x, b.uv.x, s1.uv.x});
    float vmin = std::min({a.uv.y, b.uv.y, s1.uv.y}), vmax = std::max({a.uv.y, b.uv.y, s1.uv.y});
    // A range outside 0..1 repeats the picture, which a single copy cannot do.
    if (umin < -1e-4f || vmin < -1e-4f || umax > 1 + 1e-4f || vmax > 1 + 1e-4f) return false;
    out.u0 = umin, out.u1 = umax, out.v0 = vmin, out.v1 = vmax;
  }
  // Output y grows downwards, so the angle of the u axis comes out clockwise: u pointing straight
  // down, (0, 5), gives 90.
  double theta = std::atan2(double(uy), double(ux)) * 180.0 / M_PI;
  double rad = theta * M_PI / 180.0;
  // Without a flip the picture's v axis points along (-sin, cos) after turning.
  bool flip_v = (-std::sin(rad) * vx + std::cos(rad) * vy) < 0;
  // With u = (-5, 0) and v = (0, 3) theta is 180 and the test above gives -3, so the quad becomes
  // an unturned copy mirrored sideways.
  if (flip_v && std::fabs(std::fabs(theta) - 180.0) < 1e-3) {
    theta = 0;  // turned half round and mirrored top to bottom = mirrored side to side
    out.flip = SDL_FLIP_HORIZONTAL;
  } else {
    out.flip = flip_v ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  }
  // Rounding residue is made an exact 0, because the callers compare the angle with 0 to choose
  // the plain copy or fill.
  if (std::fabs(theta) < 1e-3) theta = 0;
  out.angle = theta;
  float cx = (pa.x + pb.x) * 0.5f, cy = (pa.y + pb.y) * 0.5f;
  out.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
  return true;
}

// The texture rectangle of uv u0..u1, v0..v1, when it lands on whole texels.
bool source_rect(const QuadFit& q, int tw, int th, SDL_Rect& r) {
  // In a picture 256 texels wide, u from 0.25 to 0.5 is texels 64 to 128 and passes. An end at 0.3
  // falls on 76.8 and fails, as SDL's source rectangle holds whole numbers.
  float x0 = q.u0 * tw, x1 = q.u1 * tw, y0 = q.v0 * th, y1 = q.v1 * th;
  auto whole = [](float f) { return std::fabs(f - std::round(f)) < 0.02f; };
  if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1)) return false;
  r = {int(std::round(x0)), int(std::round(y0)), int(std::round(x1 - x0)), int(std::round(y1 - y0))};
  return r.w > 0 && r.h > 0;
}

// The area the triangles cover, overlaps counted again.
double triangle_area(const SDL_Vertex* v, size_t n) {
  double a = 0;
  for (size_t i = 0; i + 2 < n; i += 3) {
    const double ax = v[i + 1].position.x - v[i].position.x, ay = v[i + 1].position.y - v[i].position.y;
    const double bx = v[i + 2].position.x - v[i].position.x, by = v[i + 2].position.y - v[i].position.y;
    // Half the cross product of two sides; the absolute value makes the winding irrelevant.
    a += std::fabs(ax * by - ay * bx) / 2;
  }
  return a;
}

}  // namespace

// The y axis of the game points up and that of the output down, so the top-left corner comes from
// y + h. Edges are rounded, not sizes: 10.4 to 20.6 becomes 10 to 21, and two rectangles that
// share an edge still meet without gap or overlap.
SDL_Rect Letterbox::to_output_rect(const ClipRect& r) const {
  SDL_FPoint tl = to_output({r.x, r.y + r.h});
  SDL_FPoint br = to_output({r.x + r.w, r.y});
  int x0 = int(std::lround(tl.x)), y0 = int(std::lround(tl.y));
  int x1 = int(std::lround(br.x)), y1 = int(std::lround(br.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Letterbox letterbox(int w, int h) {
  Letterbox lb;
  lb.out_w = std::max(1, w);
  lb.out_h = std::max(1, h);
  // The smaller ratio keeps the whole screen visible, and the space left over on the other axis is
  // split evenly by the offsets below. Sizes of 0 were raised to 1, so the scale stays above 0.
  lb.scale = std::min(float(lb.out_w) / kScreenWidth, float(lb.out_h) / kScreenHeight);
  lb.x = (lb.out_w - kScreenWidth * lb.scale) * 0.5f;
  lb.y = (lb.out_h - kScreenHeight * lb.scale) * 0.5f;
  return lb;
}

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    // SDL's software renderer draws into a surface (the window's framebuffer, or the one
    // it was made for), which holds its pixels until drawn over; a GPU renderer's frame is
    // gone after a swap.
    keeps_output_ = (info.flags & SDL_RENDERER_SOFTWARE) && info.name && std::string(info.name) == "software";
  }
}

size_t Painter::PreparedHash::operator()(const PreparedKey& k) const {
  size_t h = std::hash<const void*>()(k.source);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.quarter, k.flip}) h = h * 1000003u ^ size_t(v);
  return h;
}

// A null source forgets everything. Keys hold the source's address, so this must accompany the
// destruction of a source: a new texture at the same address would otherwise find the old one's
// pixels.
void Painter::forget_prepared(SDL_Texture* source) {
  for (auto it = prepared_lru_.begin(); it != prepared_lru_.end();) {
    if (source && it->key.source != source) {
      ++it;
      continue;
    }
    prepared_bytes_ -= size_t(it->key.w) * size_t(it->key.h) * 4;
    if (it->texture) SDL_DestroyTexture(it->texture);
    // The index is erased through the list entry's own key, so this comes before the entry goes.
    prepared_index_.erase(it->key);
    it = prepared_lru_.erase(it);
  }
}

// Returns a copy of the picture already scaled, turned and mirrored, made on first use. Colour and
// alpha are not part of the key: copy() sets them on the result each time, so one texture serves a
// picture that fades. Null when no texture could be made; the caller then draws directly.
SDL_Texture* Painter::prepared(const PreparedKey& key, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& box) {
  auto found = prepared_index_.find(key);
  if (found != prepared_index_.end()) {
    prepared_lru_.splice(prepared_lru_.begin(), prepared_lru_, found->second);
    return found->second->texture;
  }
  SDL_Texture* p = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!p) return nullptr;
  // The picture copied exactly (no blending) at its drawn size and quarter turn.
  SDL_BlendMode blend;
  Uint8 r, g, b, a;
  SDL_GetTextureBlendMode(t, &blend);
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_GetTextureAlphaMod(t, &a);
  // The source's tint, alpha and blending are set aside for this one copy, so that the stored
  // pixels keep their own colour and alpha. Left on, they would be applied here and once more when
  // the result is drawn.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_SetRenderTarget(renderer_, p);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Transparent black, so that any pixel the copy below does not reach stays invisible.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The box has the size before turning and is centred on the target. For a target of 20 by 40 and
  // a box of 40 by 20 it starts at (-10, 10); a quarter turn about its centre (10, 20) then fills
  // the target exactly.
  const SDL_FRect inner{(key.w - box.w) * 0.5f, (key.h - box.h) * 0.5f, box.w, box.h};
  SDL_RenderCopyExF(renderer_, t, &src, &inner, key.quarter * 90.0, nullptr, SDL_RendererFlip(key.flip));
  // The caller is in the middle of an item, so the renderer's target, blending and clip are put
  // back as that item needs them.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, clip_.w > 0 ? &clip_ : nullptr);
  SDL_SetTextureBlendMode(t, blend);
  SDL_SetTextureColorMod(t, r, g, b);
  SDL_SetTextureAlphaMod(t, a);
  SDL_SetTextureBlendMode(p, SDL_BLENDMODE_BLEND);

  ++stats_.uploads;
  prepared_lru_.push_front(Prepared{key, p});
  // The index keeps list iterators, which stay valid while other entries are added, removed or
  // moved to the front.
  prepared_index_[key] = prepared_lru_.begin();
  prepared_bytes_ += size_t(key.w) * size_t(key.h) * 4;
  // Evicts from the back, the longest unused. The last entry stays even when it alone exceeds the
  // byte limit, because it is the one about to be returned.
  while (prepared_lru_.size() > 1 && (prepared_lru_.size() > kPreparedEntries || prepared_bytes_ > kPreparedBytes)) {
    Prepared& old = prepared_lru_.back();
    prepared_bytes_ -= size_t(old.key.w) * size_t(old.key.h) * 4;
    SDL_DestroyTexture(old.texture);
    prepared_index_.erase(old.key);
    prepared_lru_.pop_back();
  }
  return p;
}

// Draws one rectangle of a texture whose tint, alpha and blend mode the caller has set. On the
// software renderer quarter turns and scaled copies go through prepared(), so that the costly
// scaling and turning is done once; other angles and other renderers draw directly.
void Painter::copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_RendererFlip flip) {
  const double q = angle / 90.0;
  long quarter = std::lround(q);
  if (!software_ || std::fabs(q - double(quarter)) > 1e-4) {
    count(t, clipped_area(dst, angle));
    if (angle == 0 && flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, t, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, flip);
    return;
  }
  if (pictures_.generation() != picture_generation_) {
    forget_prepared(nullptr);  // a picture texture was replaced: its address may come back
    picture_generation_ = pictures_.generation();
  }
  // The remainder keeps the sign in C++, so 4 is added: -90 degrees is quarter -1 and becomes 3,
  // the same turn as 270, and both share one prepared texture.
  quarter = ((quarter % 4) + 4) % 4;
  const bool across = quarter % 2 == 1;
  // A turn by an odd quarter swaps the sides on screen: 40 by 20 turned by 90 degrees takes up 20
  // by 40. At least one pixel is kept, so that thin pictures do not vanish.
  const int w = std::max(1, int(std::lround(across ? dst.h : dst.w)));
  const int h = std::max(1, int(std::lround(across ? dst.w : dst.h)));
  const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
  const SDL_Rect out{int(std::lround(cx - w * 0.5f)), int(std::lround(cy - h * 0.5f)), w, h};
  const SDL_FRect outf{float(out.x), float(out.y), float(out.w), float(out.h)};
  // Already texel for pixel, so a prepared copy would only cost memory.
  if (quarter == 0 && flip == SDL_FLIP_NONE && w == src.w && h == src.h) {
    count(t, clipped_area(outf, 0));
    SDL_RenderCopy(renderer_, t, &src, &out);
    return;
  }
  const PreparedKey key{t, src.x, src.y, src.w, src.h, w, h, int(quarter), int(flip)};
  // Swapped back to the size before turning, as prepared() does the turn itself.
  const SDL_FRect box{0, 0, across ? float(h) : float(w), across ? float(w) : float(h)};
  SDL_Texture* p = prepared(key, t, src, box);
  if (!p) {
    count(t, clipped_area(dst, angle));
    SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, flip);
    return;
  }
  // The prepared texture holds bare pixels and may last have been drawn in another colour, so this
  // use's tint, alpha and blend mode are carried over from the source.
  Uint8 r, g, b, a;
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_GetTextureAlphaMod(t, &a);
  SDL_SetTextureColorMod(p, r, g, b);
  SDL_SetTextureAlphaMod(p, a);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t, &mode);
  SDL_SetTextureBlendMode(p, mode);
  count(p, clipped_area(outf, 0));
  SDL_RenderCopy(renderer_, p, nullptr, &out);
}

Painter::~Painter() { clear_caches(); }

void Painter::set_scale_mode(SDL_Texture* t, SDL_ScaleMode mode) {
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(t, &now) == 0 && now == mode) return;
  // SDL's GL renderer sets the filter (and binds the texture) at once, while the draws
  // before wait in its queue: they are sent first, so each keeps the filter it was
  // drawn with, and the draw of `t` that follows binds it again whatever SDL thought
  // bound.
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(t, mode);
}

SDL_Rect Painter::item_bounds(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip) const {
  if (item.kind != DrawItem::Kind::triangles) return clip;  // a caption: anywhere in its clip
  const size_t n = item.vertices.size() - item.vertices.size() % 3;
  if (n == 0) return {0, 0, 0, 0};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    const SDL_FPoint p = view.to_output(item.vertices[i].pos);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  x0 = std::max(x0, -1e6f), y0 = std::max(y0, -1e6f), x1 = std::min(x1, 1e6f), y1 = std::min(y1, 1e6f);
  // One pixel is added on each side: 10.3 to 20.2 gives x = 9 and width 21 - 10 + 2 = 13, so 9 to
  // 22. Bounds that are too large merely miss a chance to skip the item, while too small ones
  // could hide a visible edge.
  const SDL_Rect r{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1) - std::floor(x0)) + 2,
                   int(std::ceil(y1) - std::floor(y0)) + 2};
  return intersect(r, clip);
}

// The pixels this item is sure to overwrite completely. draw() skips what lies beneath them, so in
// doubt the answer must be smaller or empty.
SDL_Rect Painter::opaque_cover(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip) const {
  const SDL_Rect none{0, 0, 0, 0};
  if (item.kind == DrawItem::Kind::fill) return to_sdl(item.color).a == 255 ? clip : none;
  if (item.kind != DrawItem::Kind::triangles || item.vertices.size() != 6) return none;
  if (!item.picture.empty()) {
    auto it = opaque_pictures_.find(item.picture);
    // Opacity is learnt when a picture is drawn, in draw_triangles(). Until then it counts as
    // see-through and hides nothing.
    if (it == opaque_pictures_.end() || !it->second) return none;
  }
  QuadFit f;
  // Coverage depends on shape and alpha alone, so the picture coordinates are left untested.
  if (to_sdl(item.vertices[0].color).a != 255 || !fit_quad(item.vertices.data(), false, view, f)) return none;
  const double q = f.angle / 90.0;
  const long quarter = std::lround(q);
  if (std::fabs(q - double(quarter)) > 1e-4) return none;
  const bool across = quarter % 2 != 0;
  const float w = across ? f.dst.h : f.dst.w, h = across ? f.dst.w : f.dst.h;
  const float cx = f.dst.x + f.dst.w * 0.5f, cy = f.dst.y + f.dst.h * 0.5f;
  // The pixels whose centres lie inside: an edge on a pixel boundary is exact for every
  // renderer, elsewhere one pixel less.
  auto low = [](float e) {
    // An edge at 10.0 gives 10, one at 10.3 gives ceil(9.8) + 1 = 11, and one at 10.7 gives 12. On
    // the far side 20.3 gives ceil(19.8) - 1 = 19, so the cover shrinks inwards from both sides.
    return std::fabs(e - std::round(e)) < 0.01f ? int(std::round(e)) : int(std::ceil(e - 0.5f)) + 1;
  };
  auto high = [](float e) {
    return std::fabs(e - std::round(e)) < 0.01f ? int(std::round(e)) : int(std::ceil(e - 0.5f)) - 1;
  };
  const int x0 = low(cx - w * 0.5f), x1 = high(cx + w * 0.5f), y0 = low(cy - h * 0.5f), y1 = high(cy + h * 0.5f);
  if (x1 <= x0 || y1 <= y0) return none;
  return intersect({x0, y0, x1 - x0, y1 - y0}, clip);
}

// Call it just before the drawing call, once the blend mode is set, because the mode decides
// whether the pixels count as blended. A null texture stands for a plain fill, and changing to or
// from one counts as a switch.
void Painter::count(SDL_Texture* t, double px) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (t) SDL_GetTextureBlendMode(t, &mode);
  else SDL_GetRenderDrawBlendMode(renderer_, &mode);
  ++stats_.calls;
  if (t != last_texture_) ++stats_.texture_switches;
  last_texture_ = t;
  stats_.pixels += px;
  if (mode != SDL_BLENDMODE_NONE) stats_.blended += px;
}

// The pixels of `r` turned `angle` degrees about its centre that fall inside the clip:
// exact unturned, else its area as far as its bounds meet the clip.
double Painter::clipped_area(const SDL_FRect& r, double angle) const {
  const double rad = angle * M_PI / 180, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  // Width and height of the upright box round the turned rectangle: 40 by 20 at 90 degrees gives
  // 20 by 40.
  const double bw = r.w * c + r.h * s, bh = r.w * s + r.h * c;
  const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
  const double w = std::min(cx + bw / 2, double(clip_.x + clip_.w)) - std::max(cx - bw / 2, double(clip_.x));
  const double h = std::min(cy + bh / 2, double(clip_.y + clip_.h)) - std::max(cy - bh / 2, double(clip_.y));
  if (w <= 0 || h <= 0) return 0;
  // The box is larger than a slanted rectangle: 10 by 10 at 45 degrees has a box of about 200
  // pixels but covers 100, so its own area is the upper limit.
  return std::min(w * h, double(r.w) * r.h);
}

void Painter::adopt_captions(MadeCaptions made) {
  drop_made_captions();
  made_captions_ = std::move(made);
}

void Painter::drop_made_captions() {
  for (auto& [key, surface] : made_captions_) SDL_FreeSurface(surface);
  made_captions_.clear();
}

void Painter::drop_made() {
  pictures_.drop_made();
  drop_made_captions();
}

void Painter::clear_caches() {
  drop_made();
  pictures_.clear();
  for (TextEntry& e : text_lru_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  text_lru_.clear();
  text_index_.clear();
  text_bytes_ = 0;
  forget_prepared(nullptr);
  kept_valid_ = false;  // pictures and captions are made again, maybe not as before
}

void Painter::draw(const DrawList& list, const Letterbox& view) {
  stats_ = {};
  last_texture_ = nullptr;
  const size_t pictures_before = pictures_.size();
  const unsigned generation_before = pictures_.generation();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Rect screen = view.to_output_rect(ClipRect{});
  // Every pixel once: the bars black, the screen in the clear colour unless opaque items
  // (an opaque fill, or an opaque picture in an upright rectangle) cover all of it, and
  // no item that later opaque ones hide.
  const size_t n = list.items.size();
  plan_.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    ItemPlan& p = plan_[i];
    p.clip = intersect(view.to_output_rect(list.items[i].clip), screen);
    if (p.clip.w <= 0 || p.clip.h <= 0) continue;
    p.bounds = item_bounds(list.items[i], view, p.clip);
    p.cover = opaque_cover(list.items[i], view, p.clip);
  }
  size_t first = 0;
  for (size_t i = n; i-- > 0;)
    if (SDL_RectEquals(&plan_[i].cover, &screen)) {
      first = i;
      break;
    }
  for (size_t i = 0; i < first; ++i) plan_[i].hidden = true;  // under a whole-screen cover
  std::vector<SDL_Rect>& later = rects_;
  later.clear();
  for (size_t i = n; i-- > first;) {
    ItemPlan& p = plan_[i];
    if (p.bounds.w <= 0 || p.bounds.h <= 0) continue;
    p.hidden = covers(later, p.bounds);
    if (!p.hidden && p.cover.w > 0 && p.cover.h > 0) later.push_back(p.cover);
  }
  make_new_pictures(list, view, first);
  const SDL_Color clear = to_sdl(list.clear);
  if (find_damage(list, view, screen, first)) {
    // Only where the list differs from the one on the output: each rectangle as a full
    // redraw would leave it (the clear colour unless covered, then every item meeting it).
    stats_.partial = !damage_.empty();
    for (const SDL_Rect& r : damage_) {
      ++stats_.regions;
      clip_ = item_clip_ = r;
      SDL_RenderSetClipRect(renderer_, &r);
      if (!covers(later, r)) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        count(nullptr, double(r.w) * r.h);
        SDL_RenderFillRect(renderer_, &r);
      }
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // what items are drawn with
      for (size_t i = first; i < n; ++i) {
        const ItemPlan& p = plan_[i];
        if (p.hidden || p.clip.w <= 0 || p.clip.h <= 0) continue;
        const SDL_Rect reach = grown(p.bounds, kReach);
        const SDL_Rect part = intersect(p.clip, r);
        if (part.w <= 0 || part.h <= 0 || !SDL_HasIntersection(&reach, &r)) continue;
        draw_item(list, i, view, part);
      }
    }
  } else {
    // Every pixel an opaque item writes at last: what an item drew before it there is gone.
    const bool needs_clear = !covers(later, screen);
    const bool bars = screen.x > 0 || screen.y > 0 || screen.x + screen.w < view.out_w || screen.y + screen.h < view.out_h;
    if (!bars) {
      if (needs_clear) {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        count(nullptr, double(view.out_w) * view.out_h);
        SDL_RenderClear(renderer_);
      }
    } else {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      const SDL_Rect around[4] = {{0, 0, view.out_w, screen.y},
                                  {0, screen.y + screen.h, view.out_w, view.out_h - screen.y - screen.h},
                                  {0, screen.y, screen.x, screen.h},
                                  {screen.x + screen.w, screen.y, view.out_w - screen.x - screen.w, screen.h}};
      for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) count(nullptr, double(r.w) * r.h), SDL_RenderFillRect(renderer_, &r);
      if (needs_clear) {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        count(nullptr, double(screen.w) * screen.h);
        SDL_RenderFillRect(renderer_, &screen);
      }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < n; ++i) {
      const SDL_Rect clip = plan_[i].clip;
      if (clip.w <= 0 || clip.h <= 0 || plan_[i].hidden) continue;
      draw_item(list, i, view, clip);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = item_clip_ = {0, 0, 0, 0};
  stats_.uploads += int(pictures_.size() - std::min(pictures_.size(), pictures_before)) +
                    int(pictures_.generation() - generation_before);
  if (keeps_output_ && partial_on_) {
    // What the output now holds. A texture replaced from this draw's start on may show in
    // items this draw did not reach: the next draw then draws everything, unless every
    // replacement was one the damage foresaw (and so drew each of its items).
    kept_ = list;
    kept_plan_.swap(plan_);
    kept_view_ = view;
    unsigned foreseen = 0;
    bool once = true;
    for (const auto& [picture, before] : replacing_) {
      const unsigned times = pictures_.replaced(picture) - before;
      foreseen += times;
      once = once && times <= 1;
    }
    kept_generation_ = once && pictures_.generation() - generation_before == foreseen ? pictures_.generation()
                                                                                       : generation_before;
    replacing_.clear();
    kept_valid_ = true;
  }
}

void Painter::draw_item(const DrawList& list, size_t index, const Letterbox& view, const SDL_Rect& clip) {
  const DrawItem& item = list.items[index];
  clip_ = clip;
  item_clip_ = plan_[index].clip;
  SDL_RenderSetClipRect(renderer_, &clip);
  ++stats_.items;
  switch (item.kind) {
    case DrawItem::Kind::fill: {
      SDL_Color c = to_sdl(item.color);
      if (c.a == 0) break;
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // the same pixels, cheaper
      count(nullptr, double(clip.w) * clip.h);
      SDL_RenderFillRect(renderer_, &clip);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    }
    case DrawItem::Kind::triangles:
      draw_triangles(item, view);
      break;
    case DrawItem::Kind::text:
      draw_text(item, view, index);
      break;
  }
}

bool Painter::find_damage(const DrawList& list, const Letterbox& view, const SDL_Rect& screen, size_t first) {
  damage_.clear();
  replacing_.clear();
  if (!keeps_output_ || !partial_on_ || !kept_valid_) return false;
  if (view.scale != kept_view_.scale || view.x != kept_view_.x || view.y != kept_view_.y ||
      view.out_w != kept_view_.out_w || view.out_h != kept_view_.out_h)
    return false;
  if (!same_color(list.clear, kept_.clear) || pictures_.generation() != kept_generation_) return false;
  const std::vector<DrawItem>& now = list.items;
  const std::vector<DrawItem>& old = kept_.items;
  // A picture this draw gives a new texture shows anew in every item of it: each is
  // damaged below, matched or not.
  auto shows_picture = [&](size_t i) {
    const DrawItem& item = now[i];
    const ItemPlan& p = plan_[i];
    return item.kind == DrawItem::Kind::triangles && !item.picture.empty() && !p.hidden && p.clip.w > 0 &&
           p.clip.h > 0 && shows_in(item, view, p.clip);
  };
  auto is_replacing = [&](const std::string& picture) {
    return std::any_of(replacing_.begin(), replacing_.end(), [&](const auto& r) { return r.first == picture; });
  };
  for (size_t i = first; i < now.size(); ++i) {
    if (!shows_picture(i) || is_replacing(now[i].picture)) continue;
    const float want = picture_want(now[i], view.scale);
    if (!pictures_.would_replace(now[i].picture, want, want)) continue;
    // Made again here at the size one item asks for (perhaps twice, for two sizes), the
    // texture would change part way through the list: drawn whole.
    if (!pictures_.takes_larger(now[i].picture)) return false;
    replacing_.emplace_back(now[i].picture, pictures_.replaced(now[i].picture));
  }

  // The items both lists hold in the same order (equal items, so equal pixels); every
  // other item damages the pixels it may touch, in the list it is in. A pixel outside them
  // all is then drawn by the same items in the same order from its last opaque cover on.
  constexpr size_t none = size_t(-1);
  old_matched_.assign(old.size(), 0);
  partner_.assign(now.size(), none);  // the old item each new one is
  auto pair = [&](size_t i, size_t j) { old_matched_[i] = 1, partner_[j] = i; };
  size_t a = 0;
  while (a < old.size() && a < now.size() && old[a] == now[a]) pair(a, a), ++a;
  size_t old_end = old.size(), new_end = now.size();
  while (old_end > a && new_end > a && old[old_end - 1] == now[new_end - 1]) pair(--old_end, --new_end);
  // Between them, each item is looked for a little way on in the old list.
  constexpr size_t kLookAhead = 48;
  for (size_t i = a, j = a; j < new_end; ++j)
    for (size_t k = i; k < std::min(old_end, i + kLookAhead); ++k)
      if (old[k] == now[j]) {
        pair(k, j);
        i = k + 1;
        break;
      }
  std::vector<SDL_Rect>& rects = damage_;
  auto damaged = [&](const SDL_Rect& bounds) {
    const SDL_Rect r = intersect(grown(bounds, kReach), screen);
    if (r.w > 0 && r.h > 0) rects.push_back(r);
  };
  for (size_t i = 0; i < old.size(); ++i)
    if (!old_matched_[i] && !kept_plan_[i].hidden && kept_plan_[i].clip.w > 0) damaged(kept_plan_[i].bounds);
  // Matched captions keep the bounds they were drawn with; others are placed now.
  for (size_t j = 0; j < now.size(); ++j) {
    ItemPlan& p = plan_[j];
    if (!replacing_.empty() && shows_picture(j) && is_replacing(now[j].picture)) {
      damaged(p.bounds);
      continue;
    }
    if (partner_[j] != none) {
      if (now[j].kind == DrawItem::Kind::text) p.bounds = kept_plan_[partner_[j]].bounds;
      continue;
    }
    if (p.hidden || p.clip.w <= 0 || p.clip.h <= 0) continue;
    if (now[j].kind == DrawItem::Kind::text) p.bounds = caption_bounds(now[j], view, p.clip);
    damaged(p.bounds);
  }
  merge_rects(rects, kMostRegions);
  double area = 0;
  for (const SDL_Rect& r : rects) area += double(r.w) * r.h;
  // Most of the screen: drawn whole, as a frame with no kept output.
  return area <= kMostDamage * double(screen.w) * screen.h;
}

// Collects the pictures the drawing loop is about to ask for and has them made in one call. It
// skips the same items as that loop, so that nothing is rasterised for an item that will not be
// drawn.
void Painter::make_new_pictures(const DrawList& list, const Letterbox& view, size_t first) {
  std::vector<std::pair<std::string, float>> wanted;
  for (size_t i = first; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    const ItemPlan& p = plan_[i];
    if (item.kind != DrawItem::Kind::triangles || item.picture.empty() || p.hidden || p.clip.w <= 0 ||
        p.clip.h <= 0 || !shows_in(item, view, p.clip))
      continue;
    // The first drawn item of a picture decides its size, as in draw_triangles().
    if (std::none_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == item.picture; }))
      wanted.emplace_back(item.picture, picture_want(item, view.scale));
  }
  pictures_.make_side_by_side(wanted);
}

// A quick test with the box round all vertices. False means that nothing can be seen; true may
// still be wrong for a slanted triangle that passes the clip's corner.
bool Painter::shows_in(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip) {
  const size_t n = item.vertices.size() - item.vertices.size() % 3;
  bool shows = false;
  float ox0 = 1e30f, oy0 = 1e30f, ox1 = -1e30f, oy1 = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& v = item.vertices[i];
    shows = shows || to_sdl(v.color).a > 0;
    const SDL_FPoint p = view.to_output(v.pos);
    ox0 = std::min(ox0, p.x), ox1 = std::max(ox1, p.x), oy0 = std::min(oy0, p.y), oy1 = std::max(oy1, p.y);
  }
  return shows && !(ox1 < float(clip.x) || oy1 < float(clip.y) || ox0 > float(clip.x + clip.w) ||
                    oy0 > float(clip.y + clip.h));
}

void Painter::draw_triangles(const DrawItem& item, const Letterbox& view) {
  const size_t n = item.vertices.size() - item.vertices.size() % 3;
  if (n == 0) return;
  // Nothing to see (faded out, or outside its clip): no picture is rasterised for it, so
  // a hidden copy drawn large does not make the shown ones rasterise larger.
  if (!shows_in(item, view, clip_)) return;
  SDL_Texture* tex = nullptr;
  int tw = 1, th = 1;
  if (!item.picture.empty()) {
    const float want = picture_want(item, view.scale);  // the size drawn at, to rasterise it crisply
    const PictureCache::Entry& e = pictures_.get(item.picture, want, want);
    tex = e.texture;
    tw = e.w, th = e.h;
    opaque_pictures_[item.picture] = !e.texture || e.opaque;
  }
  // An opaque picture (or plain colour) at full alpha is drawn unblended: the same pixels.
  const bool opaque = item.picture.empty() || opaque_pictures_[item.picture];
  const bool textured = tex != nullptr;
  // A picture drawn in pieces that meet (a sliced panel): each piece's rectangle is put
  // on whole output pixels, edge by edge, so that neighbours share their edges (the
  // software renderer cuts a copy's position and size down each on its own, which made
  // pieces side by side overlap or part by a pixel). The accelerated renderer fills the
  // same pixels either way.
  const bool pieces = n > 6 && resources::picture_slice(item.picture) != nullptr;
  if (n % 6 == 0) {
    // Every six vertices a rectangle with one colour: copy, do not rasterise triangles.
    std::vector<QuadFit> fits(n / 6);
    bool all = true;
    for (size_t q = 0; q < n / 6 && all; ++q) {
      all = fit_quad(&item.vertices[q * 6], textured, view, fits[q]);
      SDL_Rect src;
      if (all && textured) all = source_rect(fits[q], tw, th, src);
    }
    if (all) {
      SDL_Texture* t = textured ? tex : pictures_.white();
      for (size_t q = 0; q < fits.size(); ++q) {
        QuadFit& f = fits[q];
        SDL_Color c = to_sdl(item.vertices[q * 6].color);
        if (c.a == 0) continue;
        if (pieces) {
          const float x0 = std::round(f.dst.x), y0 = std::round(f.dst.y);
          f.dst = {x0, y0, std::round(f.dst.x + f.dst.w) - x0, std::round(f.dst.y + f.dst.h) - y0};
          if (f.dst.w <= 0 || f.dst.h <= 0) continue;
        }
        const bool unblended = opaque && c.a == 255;
        // One colour turned whole quarter turns is the same rectangle (across, for an odd
        // number of them): a fill.
        const double turns = f.angle / 90.0;
        if (!textured && std::fabs(turns - std::round(turns)) < 1e-4) {
          SDL_FRect r = f.dst;
          if (std::lround(turns) % 2 != 0)
            r = {f.dst.x + (f.dst.w - f.dst.h) * 0.5f, f.dst.y + (f.dst.h - f.dst.w) * 0.5f, f.dst.h, f.dst.w};
          SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
          if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
          count(nullptr, clipped_area(r, 0));
          SDL_RenderFillRectF(renderer_, &r);
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          continue;
        }
        if (!t) break;
        SDL_Rect src{0, 0, 1, 1};
        if (textured) source_rect(f, tw, th, src);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        if (unblended) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        copy(t, src, f.dst, f.angle, f.flip);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      }
      return;
    }
  }
  draw_geometry(item, view, tex, opaque);
}

void Painter::draw_geometry(const DrawItem& item, const Letterbox& view, SDL_Texture* tex, bool opaque) {
  const size_t n = item.vertices.size() - item.vertices.size() % 3;
  int tw = 0, th = 0;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const float umax = tw > 0 ? (float(tw) - 0.5f) / float(tw) : 1.0f;
  const float vmax = th > 0 ? (float(th) - 0.5f) / float(th) : 1.0f;
  vertices_.resize(n);
  size_t kept = 0;
  bool visible = false;
  for (size_t i = 0; i < n; i += 3) {
    SDL_Vertex* t = &vertices_[kept];
    for (size_t k = 0; k < 3; ++k) {
      const DrawVertex& v = item.vertices[i + k];
      t[k].position = view.to_output(v.pos);
      t[k].color = to_sdl(v.color);
      // Pieces of a repeating picture end on its seams, where rounding can leave a
      // coordinate a hair outside 0..1; SDL refuses the whole call for one such vertex.
      // And SDL's software rasteriser reads the texel at u * width: 1 itself would read
      // past the picture's last row, so the far edge is the last texel's centre.
      t[k].tex_coord = {std::clamp(v.uv.x, 0.0f, umax), std::clamp(v.uv.y, 0.0f, vmax)};
    }
    // A triangle thinner than a twentieth of a pixel (a picture seen edge-on in a flip)
    // covers nothing, but SDL's software rasteriser would light a whole column of it.
    const float ax = t[1].position.x - t[0].position.x, ay = t[1].position.y - t[0].position.y;
    const float bx = t[2].position.x - t[0].position.x, by = t[2].position.y - t[0].position.y;
    const float cx = bx - ax, cy = by - ay;
    const float longest = std::sqrt(std::max({ax * ax + ay * ay, bx * bx + by * by, cx * cx + cy * cy}));
    if (!(std::fabs(ax * by - ay * bx) >= 0.05f * longest)) continue;
    visible = visible || t[0].color.a > 0 || t[1].color.a > 0 || t[2].color.a > 0;
    kept += 3;
  }
  if (!visible) return;
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  // Opaque throughout: drawn unblended (the same pixels).
  const bool unblended = opaque && std::all_of(vertices_.begin(), vertices_.begin() + long(kept),
                                               [](const SDL_Vertex& v) { return v.color.a == 255; });
  struct Restore {
    SDL_Renderer* r;
    SDL_Texture* t;
    ~Restore() {
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      else SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
  } restore{renderer_, tex};
  if (unblended) {
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  }
  if (software_ && tex) {
    // Triangles reaching past the item's clip are cut to it (see clip_triangle); where
    // only part of the clip is drawn, SDL clips further, pixel by pixel, so the pixels
    // there are the whole item's.
    const SDL_Rect& c = item_clip_;
    auto cut = [](const SDL_Vertex* v, size_t n, const SDL_Rect& r, std::vector<SDL_Vertex>& out) {
      out.clear();
      for (size_t i = 0; i < n; i += 3) {
        const SDL_Vertex* t = &v[i];
        const bool outside = std::any_of(t, t + 3, [&](const SDL_Vertex& p) {
          return p.position.x < float(r.x) || p.position.y < float(r.y) || p.position.x > float(r.x + r.w) ||
                 p.position.y > float(r.y + r.h);
        });
        if (outside) clip_triangle(t, r, out);
        else out.insert(out.end(), t, t + 3);
      }
    };
    cut(vertices_.data(), kept, c, clipped_);
    if (SDL_RectEquals(&clip_, &c)) {
      count(tex, triangle_area(clipped_.data(), clipped_.size()));
    } else {
      cut(clipped_.data(), clipped_.size(), clip_, counted_);
      count(tex, triangle_area(counted_.data(), counted_.size()));
    }
    SDL_RenderGeometry(renderer_, tex, clipped_.data(), int(clipped_.size()), nullptr, 0);
    return;
  }
  count(tex, std::min(triangle_area(vertices_.data(), kept), double(clip_.w) * clip_.h));
  SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(kept), nullptr, 0);
}

const Painter::TextEntry* Painter::text_texture(const DrawItem& item, const CaptionRaster& r) {
  auto it = text_index_.find(r.key);
  if (it != text_index_.end()) {
    text_lru_.splice(text_lru_.begin(), text_lru_, it->second);
    return &*it->second;
  }
  std::string error;
  SDL_Surface* s = nullptr;
  if (auto made = made_captions_.find(r.key); made != made_captions_.end()) {
    s = made->second;  // rasterised ahead (PictureWarmer): only the upload is left
    made_captions_.erase(made);
  } else {
    s = render_caption(item, r, &error);
  }
  const std::string& key = r.key;
  TextEntry e;
  e.key = key;
  if (s) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    ++stats_.uploads;
    e.w = s->w, e.h = s->h;
    SDL_FreeSurface(s);
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
  } else if (error != "empty text") {
    warn_once("text:" + error, "captions are not drawn: " + error);
  }
  // Empty results are cached too, so a caption that cannot render is not retried.
  text_lru_.push_front(std::move(e));
  text_index_[key] = text_lru_.begin();
  text_bytes_ += size_t(text_lru_.front().w) * size_t(text_lru_.front().h) * 4;
  while (text_lru_.size() > 1 &&
         (text_lru_.size() > kTextCacheEntries || text_bytes_ > kTextCacheBytes)) {
    TextEntry& old = text_lru_.back();
    text_bytes_ -= size_t(old.w) * size_t(old.h) * 4;
    if (old.texture) forget_prepared(old.texture), SDL_DestroyTexture(old.texture);
    text_index_.erase(old.key);
    text_lru_.pop_back();
  }
  return &text_lru_.front();
}

const Painter::TextEntry* Painter::place_caption(const DrawItem& item, const Letterbox& view, SDL_FRect& dst,
                                                  double& angle) {
  if (!caption_raster(item, view.scale, caption_)) return nullptr;
  const TextEntry* e = text_texture(item, caption_);
  if (!e || !e->texture) return nullptr;
  SDL_FPoint centre = view.to_output(item.centre);
  const float box_w = item.box.x * view.scale;
  float x = centre.x - e->w * 0.5f;
  if (item.box.x > 0 && item.align == TextAlign::left) x = centre.x - box_w * 0.5f;
  if (item.box.x > 0 && item.align == TextAlign::right) x = centre.x + box_w * 0.5f - e->w;
  float y = centre.y - e->h * 0.5f;
  angle = -double(wrap_degrees(item.angle_deg));  // SDL turns clockwise
  const bool square = std::fmod(std::fabs(angle), 90.0) < 1e-3;
  if (square) x = std::round(x), y = std::round(y);  // whole pixels keep glyphs sharp
  // Turning about the caption's centre point = turning about the texture's own centre
  // after moving that centre round the caption's centre point.
  const double rad = angle * M_PI / 180;
  const float mx = x + e->w * 0.5f - centre.x, my = y + e->h * 0.5f - centre.y;
  const float tx = centre.x + float(mx * std::cos(rad) - my * std::sin(rad));
  const float ty = centre.y + float(mx * std::sin(rad) + my * std::cos(rad));
  dst = {tx - e->w * 0.5f, ty - e->h * 0.5f, float(e->w), float(e->h)};
  return e;
}

SDL_Rect Painter::caption_bounds(const DrawItem& item, const Letterbox& view, const SDL_Rect& clip) {
  SDL_FRect dst;
  double angle = 0;
  if (!place_caption(item, view, dst, angle)) return {0, 0, 0, 0};
  return turned_box(dst, angle, clip);
}

void Painter::draw_text(const DrawItem& item, const Letterbox& view, size_t index) {
  SDL_FRect dst;
  double angle = 0;
  const TextEntry* e = place_caption(item, view, dst, angle);
  if (!e) {
    plan_[index].bounds = {0, 0, 0, 0};  // nothing drawn
    return;
  }
  plan_[index].bounds = turned_box(dst, angle, plan_[index].clip);
  SDL_Color c = to_sdl(item.color);
  SDL_SetTextureColorMod(e->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e->texture, c.a);
  // Upright or upside down on whole pixels, each texel lands on one pixel: the nearest
  // texel is what filtering would give, and cheaper to sample.
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  const bool exact = std::fmod(std::fabs(angle), 180.0) < 1e-3 && whole(dst.x) && whole(dst.y);
  set_scale_mode(e->texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  copy(e->texture, SDL_Rect{0, 0, e->w, e->h}, dst, angle, SDL_FLIP_NONE);
}

OffscreenCanvas::OffscreenCanvas(int w, int h) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot make a surface: ") + SDL_GetError();
    // A failure leaves painter_ null, and draw() then does nothing.
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  painter_ = std::make_unique<Painter>(renderer_);
}

OffscreenCanvas::~OffscreenCanvas() {
  // The order matters: the painter frees textures that belong to the renderer, and the renderer
  // draws into the surface.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(const DrawList& list) {
  if (surface_) draw(list, letterbox(surface_->w, surface_->h));
}

void OffscreenCanvas::draw(const DrawList& list, const Letterbox& view) {
  if (!painter_) return;
  painter_->draw(list, view);
  SDL_RenderFlush(renderer_);
}

bool save_screenshot(const DrawList& list, const std::string& png_path, std::string* error) {
  // One canvas serves all calls, so pictures and captions stay cached between screenshots. Calls
  // therefore must not overlap, and a canvas that could not be made keeps failing with the same
  // error.
  static OffscreenCanvas canvas;
  if (!canvas.ok()) {
    if (error) *error = canvas.error();
    return false;
  }
  canvas.draw(list);
  if (IMG_SavePNG(canvas.surface(), png_path.c_str()) != 0) {
    if (error) *error = "cannot write " + png_path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace dt::sdl
