// Building the frame's draw list: each camera's world projected into its viewport, back
// to front, then the UI panels in draw order.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt {

namespace {

// One drawable of a camera's world, held until all are collected. Larger depth is painted first;
// order, the object's creation index, settles equal depths.
struct Sorted {
  float depth;
  uint64_t order;
  DrawItem item;
};

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Parameter cuts in [0, 1] for one axis: subdivision lines and the seams where a
// repeating texture wraps (so every piece's texture coordinates stay inside 0..1).
std::vector<float> cuts(int subdivisions, float offset, float tiling) {
  std::vector<float> c;
  // subdivisions must be at least 1, since it is the divisor. Both ends, 0 and 1, are in the list
  // from here on.
  for (int i = 0; i <= subdivisions; ++i) c.push_back(float(i) / subdivisions);
  // A zero tiling has no seams and would divide by zero below; offset 0 with tiling 1 already fits
  // 0..1. With offset 0.25 and tiling 2 the texture runs from 0.25 to 2.25, so the wraps at 1 and
  // 2 give cuts at 0.375 and 0.875.
  if (tiling != 0 && (offset != 0 || tiling != 1)) {
    float a = offset, b = offset + tiling;
    float lo = std::min(a, b), hi = std::max(a, b);
    for (float k = std::ceil(lo); k < hi && c.size() < 64; k += 1)
      c.push_back((k - a) / (b - a));
  }
  std::sort(c.begin(), c.end());
  // A seam may fall on a subdivision line or an end; merging near-equal cuts avoids sliver pieces.
  c.erase(std::unique(c.begin(), c.end(), [](float x, float y) { return std::abs(x - y) < 1e-5f; }), c.end());
  return c;
}

// A quad given by four world corners (bl, br, tr, tl) as triangles through `cam`.
// Returns false when any part lies behind the camera's near plane.
bool project_quad(const Camera& cam, const Vec3 w[4], const Material& m, Color tint, DrawItem& out, float& depth) {
  // All four corners are tested against the near and far planes before anything is written, so a
  // false return leaves out and depth as they were. emit_particles relies on this when it gathers
  // many quads in one item.
  float d[4];
  for (int i = 0; i < 4; ++i) {
    float z;
    if (!cam.world_to_screen(w[i], &z) || z < cam.near_clip || z > cam.far_clip) return false;
    d[i] = z;
  }
  depth = (d[0] + d[1] + d[2] + d[3]) / 4;
  float dmin = *std::min_element(d, d + 4), dmax = *std::max_element(d, d + 4);
  // Vertices carry no depth, so a picture on a strongly receding quad would bend along the
  // triangles' diagonal. Corner depths of 10 and 11 (ratio 1.1) keep one piece; 10 and 12 (ratio
  // 1.2) give a 6 by 6 grid, which hides the error.
  int sub = dmax / dmin > 1.15f ? 6 : 1;
  auto cu = cuts(sub, m.offset.x, m.tiling.x);
  auto cv = cuts(sub, m.offset.y, m.tiling.y);
  // Bilinear point of the quad: s runs along the bottom and top edges, t from bottom to top.
  auto at = [&](float s, float t) {
    Vec3 bottom = w[0] + (w[1] - w[0]) * s, top = w[3] + (w[2] - w[3]) * s;
    return bottom + (top - bottom) * t;
  };
  auto tex = [&](float p, float off, float til, float mid) {
    float v = off + til * p;
    // The whole number comes from the piece's middle, not from the vertex, because a vertex on a
    // seam belongs to two pieces. At 1.0 it must read 1 in the piece 0.25..1 (middle 0.625) but 0
    // in the piece 1..2 (middle 1.5).
    return v - std::floor(mid);  // inside the piece whose middle is `mid`
  };
  Color c = mul(m.color, tint);
  for (size_t i = 0; i + 1 < cu.size(); ++i)
    for (size_t j = 0; j + 1 < cv.size(); ++j) {
      float s0 = cu[i], s1 = cu[i + 1], t0 = cv[j], t1 = cv[j + 1];
      float mu = m.offset.x + m.tiling.x * (s0 + s1) / 2, mv = m.offset.y + m.tiling.y * (t0 + t1) / 2;
      DrawVertex v[4];
      float ps[4] = {s0, s1, s1, s0}, pt[4] = {t0, t0, t1, t1};
      for (int k = 0; k < 4; ++k) {
        // Dereferenced without a test: the point lies between the four corners, which have all
        // passed the check above.
        Vec2 sp = *cam.world_to_screen(at(ps[k], pt[k]));
        float u = tex(ps[k], m.offset.x, m.tiling.x, mu);
        float vv = tex(pt[k], m.offset.y, m.tiling.y, mv);
        // t rises up the quad while the picture's v is 0 at its top row, hence the flip.
        v[k] = {sp, {u, 1 - vv}, c};
      }
      for (int k : {0, 1, 2, 0, 2, 3}) out.vertices.push_back(v[k]);
    }
  return true;
}

void emit_renderer(const Camera& cam, const MeshRenderer& r, std::vector<Sorted>& out) {
  const GameObject& o = r.object();
  Vec3 h = scale(r.size, Vec3{0.5f, 0.5f, 0.5f});
  // Corners are local, in the order bl, br, tr, tl that project_quad expects. Each face becomes an
  // item with its own depth, so the near faces of a box are painted over its far ones, and a face
  // that fails to project is dropped alone.
  auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Vec3 w[4] = {o.transform_point(a), o.transform_point(b), o.transform_point(c), o.transform_point(d)};
    DrawItem item;
    item.kind = DrawItem::Kind::triangles;
    item.clip = cam.viewport_pixels();
    item.picture = r.material().picture;
    float depth;
    if (project_quad(cam, w, r.material(), {1, 1, 1, 1}, item, depth))
      out.push_back({depth, o.creation_index(), std::move(item)});
  };
  switch (r.shape) {
    case MeshRenderer::Shape::quad:
      face({-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0});
      break;
    case MeshRenderer::Shape::box:
      face({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z});  // front (-z)
      face({h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z});      // back
      face({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z});  // left
      face({h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z});      // right
      face({-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});      // top
      face({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z});  // bottom
      break;
    case MeshRenderer::Shape::billboard: {
      Vec3 s = o.lossy_scale();
      // Built from the camera's axes, so the quad faces the viewer whatever the object's rotation;
      // only its position and its x and y scale count.
      Vec3 right = cam.object().right() * (r.size.x * s.x * 0.5f);
      Vec3 up = cam.object().up() * (r.size.y * s.y * 0.5f);
      Vec3 p = o.position();
      Vec3 w[4] = {p - right - up, p + right - up, p + right + up, p - right + up};
      DrawItem item;
      item.clip = cam.viewport_pixels();
      item.picture = r.material().picture;
      float depth;
      if (project_quad(cam, w, r.material(), {1, 1, 1, 1}, item, depth))
        out.push_back({depth, o.creation_index(), std::move(item)});
      break;
    }
  }
}

void emit_particles(const Camera& cam, const ParticleSystem& ps, std::vector<Sorted>& out) {
  if (ps.particles().empty()) return;
  // The whole system shares one item and so one place in the depth order; its particles are
  // painted in list order, not sorted among themselves.
  DrawItem item;
  item.clip = cam.viewport_pixels();
  item.picture = ps.material.picture;
  Vec3 right = cam.object().right(), up = cam.object().up();
  Vec3 s = ps.object().lossy_scale();
  // Particles stay square under uneven scaling: the largest axis wins, regardless of sign. A scale
  // of (1, -3, 2) gives 3.
  float k = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  float depth_sum = 0;
  int n = 0;
  for (const auto& p : ps.particles()) {
    float half = p.size * k * 0.5f;
    float a = p.angle * std::numbers::pi_v<float> / 180;
    // Turns the camera's axes within the view plane; at 90 degrees r2 is up and u2 is minus right.
    Vec3 r2 = right * std::cos(a) + up * std::sin(a), u2 = up * std::cos(a) - right * std::sin(a);
    Vec3 w[4] = {p.pos - r2 * half - u2 * half, p.pos + r2 * half - u2 * half, p.pos + r2 * half + u2 * half,
                 p.pos - r2 * half + u2 * half};
    Material m = ps.material;
    // Each particle shows the picture once, whatever offset and tiling the material has.
    m.offset = {0, 0};
    m.tiling = {1, 1};
    float depth;
    if (project_quad(cam, w, m, p.color, item, depth)) {
      depth_sum += depth;
      ++n;
    }
  }
  // Placed at the mean depth of the particles that projected. With none there is neither a mean
  // nor anything to draw.
  if (n) out.push_back({depth_sum / n, ps.object().creation_index(), std::move(item)});
}

void emit_world_text(const Camera& cam, const Text& t, std::vector<Sorted>& out) {
  const GameObject& o = t.object();
  float depth;
  auto p = cam.world_to_screen(o.position(), &depth);
  // Only the centre point decides whether the text is drawn.
  if (!p || depth < cam.near_clip) return;
  auto up = cam.world_to_screen(o.position() + o.up() * 0.1f);
  // A second point slightly along the object's right axis gives the slope of the baseline on the
  // screen; if it cannot be projected the text stays level.
  auto right = cam.world_to_screen(o.position() + o.right() * 0.1f);
  float angle = 0;
  if (right) angle = std::atan2(right->y - p->y, right->x - p->x) * 180 / std::numbers::pi_v<float>;
  (void)up;
  float ppu = cam.pixels_per_unit(depth);
  Vec3 s = o.lossy_scale();
  DrawItem item;
  item.kind = DrawItem::Kind::text;
  item.clip = cam.viewport_pixels();
  item.text = t.text;
  item.centre = *p;
  // Font and box sizes are in world units here, turned into pixels at this depth: font size 0.5 at
  // 80 pixels per unit and scale 1 is 40 pixels.
  item.size_px = t.font_size * ppu * std::abs(s.y);
  item.box = {t.size.x * ppu * std::abs(s.x), t.size.y * ppu * std::abs(s.y)};
  item.angle_deg = angle;
  item.align = t.align;
  item.color = t.color;
  if (item.size_px >= 1) out.push_back({depth, o.creation_index(), std::move(item)});
}

// An image's quad (bl, br, tr, tl) in nine pieces cut as `slice` says: the corners as
// large across as high on the screen, so they keep the picture's shape however the quad
// is stretched. The pieces are drawn inside the quad by as much as the clear margin
// stretched with it outgrows the margin at the corners' scale, so that the shape's
// straight sides lie where the whole picture stretched to the quad had them.
void emit_sliced(const Vec2 q[4], const PictureSlice& slice, Color c, DrawItem& item) {
  auto length = [](Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); };
  // The lower bound keeps the divisions below defined for a quad collapsed to nothing.
  const float w = std::max(length(q[1] - q[0]), 1e-6f), h = std::max(length(q[3] - q[0]), 1e-6f);
  const float design = float(std::max(1, slice.design));
  const float margin = float(std::clamp(slice.margin, 0, slice.border));
  // Taking the shorter side means neither side's stretch falls below k, so the insets below do not
  // go negative.
  const float k = std::min(w, h) / design;  // screen pixels per picture pixel, corners
  const float band = float(slice.border) * k;
  // Example: design 100, border 30, margin 10 on a 300 by 100 quad. k is 1, and the inset across
  // is 10 * (3 - 1) = 20 pixels, none upwards. With the 10 pixel margin in the corner the shape
  // starts at 30, as in the picture stretched three times.
  const float in_x = std::min(0.5f, margin * (w / design - k) / w), in_y = std::min(0.5f, margin * (h / design - k) / h);
  // Capped at the middle, so on a small quad opposite corners meet instead of crossing.
  const float cx = std::min(0.5f, in_x + band / w), cy = std::min(0.5f, in_y + band / h);
  const float bu = float(slice.border) / float(std::max(1, slice.width));
  const float bv = float(slice.border) / float(std::max(1, slice.height));
  const float s[4] = {in_x, cx, 1 - cx, 1 - in_x}, t[4] = {in_y, cy, 1 - cy, 1 - in_y};
  const float u[4] = {0, bu, 1 - bu, 1}, v[4] = {1, 1 - bv, bv, 0};  // v = 0 is the picture's top row
  auto at = [&](int i, int j) -> DrawVertex {
    const Vec2 bottom = q[0] + (q[1] - q[0]) * s[i], top = q[3] + (q[2] - q[3]) * s[i];
    return {bottom + (top - bottom) * t[j], {u[i], v[j]}, c};
  };
  // Nine pieces of two triangles, three vertices each.
  item.vertices.reserve(54);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const DrawVertex piece[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      for (int k6 : {0, 1, 2, 0, 2, 3}) item.vertices.push_back(piece[k6]);
    }
}

}  // namespace

// Rebuilds the one list the engine owns and returns a reference to it, so the contents last only
// until the next call. Without a scene it is empty, on black.
const DrawList& Engine::build_draw_list() {
  draw_list_.items.clear();
  draw_list_.clear = {0, 0, 0, 1};
  if (!scene_) return draw_list_;
  const Scene& scene = *scene_;
  auto cameras = scene.active_components<Camera>();
  // Cameras with a larger depth paint later and so on top; equal ones keep the scene's order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  auto renderers = scene.active_components<MeshRenderer>();
  auto systems = scene.active_components<ParticleSystem>();
  std::vector<Text*> world_texts;
  // Texts under a canvas are left to the widget pass at the end; the others belong to the world
  // and are drawn by each enabled camera.
  for (Text* t : scene.active_components<Text>())
    if (!canvas_of(t->object())) world_texts.push_back(t);
  for (Camera* cam : cameras) {
    if (!cam->enabled) continue;
    // The fill goes ahead of this camera's items and covers only its own viewport, hiding what
    // earlier cameras drew there.
    if (cam->clear) {
      DrawItem fill;
      fill.kind = DrawItem::Kind::fill;
      fill.clip = cam->viewport_pixels();
      fill.color = cam->background;
      draw_list_.items.push_back(std::move(fill));
    }
    // Sorted per camera, so depths seen from different cameras are never compared.
    std::vector<Sorted> sorted;
    for (MeshRenderer* r : renderers)
      if (r->visible && r->enabled) emit_renderer(*cam, *r, sorted);
    for (ParticleSystem* ps : systems) emit_particles(*cam, *ps, sorted);
    for (Text* t : world_texts)
      if (t->enabled) emit_world_text(*cam, *t, sorted);
    // Farthest first, then the older object. The stable sort keeps the faces of one box in the
    // order they were emitted when their depths match.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.order < b.order;
    });
    for (auto& s : sorted) draw_list_.items.push_back(std::move(s.item));
  }
  // Widgets follow all cameras, so the UI lies over every world view.
  for (Widget* w : widgets_in_draw_order(scene)) {
    if (!is_shown(*w)) continue;
    auto q = widget_quad(*w);
    if (auto* img = dynamic_cast<Image*>(w)) {
      Color c = img->color;
      // A button that cannot be pressed has its image dimmed, alpha included: opaque white becomes
      // 0.6 in all four channels.
      if (auto* b = img->object().get<Button>(); b && !b->interactable) c = mul(c, {0.6f, 0.6f, 0.6f, 0.6f});
      DrawItem item;
      item.kind = DrawItem::Kind::triangles;
      item.picture = img->picture;
      // Pictures without a slice are stretched whole over the quad as two triangles.
      if (const PictureSlice* slice = resources::picture_slice(img->picture)) {
        emit_sliced(q->corners, *slice, c, item);
      } else {
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k : {0, 1, 2, 0, 2, 3}) item.vertices.push_back({q->corners[k], uv[k], c});
      }
      draw_list_.items.push_back(std::move(item));
    } else if (auto* t = dynamic_cast<Text*>(w)) {
      if (t->text.empty()) continue;
      Vec3 s = t->object().lossy_scale();
      DrawItem item;
      item.kind = DrawItem::Kind::text;
      item.text = t->text;
      item.centre = q->centre;
      // Unlike world text, no pixels-per-unit factor applies here; sizes are only multiplied by
      // the object's scale, made positive so that a mirrored object keeps a valid size.
      item.box = {t->size.x * std::abs(s.x), t->size.y * std::abs(s.y)};
      item.size_px = t->font_size * std::abs(s.y);
      item.angle_deg = q->angle_deg;
      item.align = t->align;
      item.color = t->color;
      draw_list_.items.push_back(std::move(item));
    }
  }
  return draw_list_;
}

}  // namespace dt
