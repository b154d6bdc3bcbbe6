/*
 * Projects points between world and screen, works out collider bounds, finds the nearest collider
 * along a ray, and tracks what sound sources are playing. The two camera directions use the same
 * field of view and viewport, so screen_ray passes through the points that world_to_screen maps to
 * its pixel. Ray casts test the box or sphere itself, not the kept bounds. Sound sources only push
 * play and stop events tagged with their id to the engine, and judge from its real time whether a
 * clip is still running.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/scene.h"

namespace dt {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
}

ClipRect Camera::viewport_pixels() const {
  return {viewport_rect.x * kScreenWidth, viewport_rect.y * kScreenHeight, viewport_rect.w * kScreenWidth,
          viewport_rect.h * kScreenHeight};
}

// Edges are included, so a point on the border between two viewports belongs to both.
bool Camera::viewport_contains(Vec2 p) const {
  ClipRect v = viewport_pixels();
  return p.x >= v.x && p.x <= v.x + v.w && p.y >= v.y && p.y <= v.y + v.h;
}

// At a given depth, half the viewport height covers depth * tan(fov / 2) world units. With fov 90,
// a viewport 1280 high and depth 10 this is 640 / 10 = 64 pixels per unit. A depth of zero or less
// gives 0.
float Camera::pixels_per_unit(float depth) const {
  ClipRect v = viewport_pixels();
  float t = std::tan(fov * 0.5f * kDeg);
  return depth > 0 ? v.h * 0.5f / (depth * t) : 0;
}

std::optional<Vec2> Camera::world_to_screen(Vec3 world, float* depth_out) const {
  const GameObject& o = object();
  Vec3 c = o.rotation().inverse() * (world - o.position());
  // Written before the test below, so the caller gets the depth even when no point is returned.
  if (depth_out) *depth_out = c.z;
  if (c.z <= 1e-6f) return std::nullopt;
  ClipRect v = viewport_pixels();
  float t = std::tan(fov * 0.5f * kDeg);
  float aspect = v.w / v.h;
  // Both run from -1 to 1 across the viewport. Values beyond that are still returned, so a result
  // does not mean that the point is inside the viewport; viewport_contains tells that.
  float nx = c.x / (c.z * t * aspect), ny = c.y / (c.z * t);
  return Vec2{v.x + (nx + 1) * 0.5f * v.w, v.y + (ny + 1) * 0.5f * v.h};
}

Ray Camera::screen_ray(Vec2 p) const {
  const GameObject& o = object();
  ClipRect v = viewport_pixels();
  float t = std::tan(fov * 0.5f * kDeg);
  float aspect = v.w / v.h;
  // Undoes the last step of world_to_screen: the viewport's centre gives (0, 0) and so a ray
  // straight along the view axis.
  float nx = (p.x - v.x) / v.w * 2 - 1, ny = (p.y - v.y) / v.h * 2 - 1;
  Vec3 dir_cam{nx * t * aspect, ny * t, 1};
  return {o.position(), normalized(o.rotation() * dir_cam)};
}

// The shape fields are public and change without notice, so each is compared with its kept copy,
// while the stamp stands for the object's transform. A new field that affects the bounds must join
// both the comparison and the copy.
void Collider::world_bounds(Vec3& lo, Vec3& hi) const {
  const uint64_t stamp = object().world_stamp();
  if (stamp != kept_.stamp || shape != kept_.shape || !(center == kept_.center) || !(size == kept_.size) ||
      radius != kept_.radius) {
    work_out_bounds(kept_.lo, kept_.hi);
    kept_.stamp = stamp, kept_.shape = shape, kept_.center = center, kept_.size = size, kept_.radius = radius;
  }
  lo = kept_.lo, hi = kept_.hi;
}

void Collider::work_out_bounds(Vec3& lo, Vec3& hi) const {
  const GameObject& o = object();
  if (shape == Shape::sphere) {
    const Vec3 s = o.lossy_scale();
    const Quat q = o.rotation();
    // The largest axis keeps the shape a sphere under uneven scale: radius 0.5 with scale (1, 2,
    // 3) gives 1.5.
    float r = radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // A centre at the origin stays at the object's position (turning and scaling a zero
    // offset gives zero while both are finite).
    const bool finite = std::isfinite(q.x + q.y + q.z + q.w + s.x + s.y + s.z);
    Vec3 c = center == Vec3{} && finite ? o.position() : o.transform_point(center);
    lo = c - Vec3{r, r, r};
    hi = c + Vec3{r, r, r};
    return;
  }
  // Starts inside out, so that the first corner replaces both limits.
  lo = {1e30f, 1e30f, 1e30f};
  hi = {-1e30f, -1e30f, -1e30f};
  const Vec3 p = o.position(), s = o.lossy_scale();
  const Quat r = o.rotation();
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the side on each axis: i = 5 is binary 101 and takes +x, -y, +z.
    Vec3 l{center.x + size.x * ((i & 1) ? 0.5f : -0.5f), center.y + size.y * ((i & 2) ? 0.5f : -0.5f),
           center.z + size.z * ((i & 4) ? 0.5f : -0.5f)};
    Vec3 w = p + r * scale(s, l);  // transform_point(l)
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
}

namespace {
// Ray against a box in the collider's local space; returns the world distance.
std::optional<float> hit_box(const Collider& c, const Ray& ray) {
  const GameObject& o = c.object();
  Vec3 s = o.lossy_scale();
  // The scale goes into the half extents and not into the ray, so distances along the ray stay in
  // world units. A mirrored scale is made positive.
  Vec3 ext{std::abs(c.size.x * s.x) * 0.5f, std::abs(c.size.y * s.y) * 0.5f, std::abs(c.size.z * s.z) * 0.5f};
  Vec3 centre = o.transform_point(c.center);
  Quat inv = o.rotation().inverse();
  Vec3 org = inv * (ray.origin - centre);
  Vec3 dir = inv * ray.direction;
  // The ray is inside the box between its latest entry (tmin) and its earliest exit (tmax) over
  // the three pairs of faces. On one axis, half extent 1 and origin -5 moving at +1 give entry 4
  // and exit 6.
  float tmin = -1e30f, tmax = 1e30f;
  const float* po = &org.x;
  const float* pd = &dir.x;
  const float* pe = &ext.x;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a pair of faces never crosses them, so it misses unless it starts between
    // them; this also avoids dividing by nearly zero.
    if (std::abs(pd[i]) < 1e-9f) {
      if (po[i] < -pe[i] || po[i] > pe[i]) return std::nullopt;
      continue;
    }
    float t1 = (-pe[i] - po[i]) / pd[i], t2 = (pe[i] - po[i]) / pd[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  // The box lies wholly behind the origin. An origin inside the box gives distance 0 below.
  if (tmax < 0) return std::nullopt;
  return tmin >= 0 ? tmin : 0.0f;
}

std::optional<float> hit_sphere(const Collider& c, const Ray& ray) {
  const GameObject& o = c.object();
  Vec3 s = o.lossy_scale();
  float r = c.radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  Vec3 centre = o.transform_point(c.center);
  Vec3 m = ray.origin - centre;
  // Solves for the distance at which the ray meets the surface, which relies on a unit direction.
  // From 5 units away, aimed at the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, t =
  // 4.
  float b = dot(m, ray.direction);
  float cc = dot(m, m) - r * r;
  // The origin is outside and the ray points away from the centre.
  if (cc > 0 && b > 0) return std::nullopt;
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  return t < 0 ? 0.0f : t;
}
}  // namespace

std::optional<RayHit> raycast(const Scene& scene, const Ray& ray, float max_distance) {
  std::optional<RayHit> best;
  for (Collider* c : scene.active_components<Collider>()) {
    if (!c->enabled) continue;
    auto t = c->shape == Collider::Shape::box ? hit_box(*c, ray) : hit_sphere(*c, ray);
    if (!t || *t > max_distance) continue;
    // The strict comparison keeps the earlier collider in the list when two are equally near.
    if (!best || *t < best->distance)
      best = RayHit{&c->object(), c, ray.origin + ray.direction * *t, *t};
  }
  return best;
}

Camera* main_camera(const Scene& scene) {
  if (GameObject* o = scene.find("Main Camera"))
    if (auto* c = o->get<Camera>()) return c;
  // Also reached when the named object exists but carries no camera.
  auto cams = scene.active_components<Camera>();
  return cams.empty() ? nullptr : cams.front();
}

// Sound sources ----------------------------------------------------------------

namespace {
unsigned next_source_id() {
  static unsigned n = 0;
  return ++n;
}
}  // namespace

AudioSource::AudioSource() : id_(next_source_id()) {}
// A copy gets its own id and starts as not playing, so events for one source are not taken for the
// other's.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o), clip(o.clip), volume(o.volume), loop(o.loop), play_on_start(o.play_on_start),
      id_(next_source_id()) {}

void AudioSource::start() {
  if (play_on_start) play();
}

// An empty clip returns before any state changes, so whatever was playing stays recorded as
// playing.
void AudioSource::play() {
  if (clip.empty()) return;
  const AudioClip& c = resources::clip(clip);
  if (c.empty()) return;
  Engine& e = engine();
  started_at_ = e.real_time();
  length_ = c.seconds();
  e.push_sound({SoundEvent::Kind::play, id_, object().name, c.name, volume, loop});
}

void AudioSource::stop() {
  // A negative start time means not playing, so a repeated stop sends nothing. A clip that ran out
  // by itself still sends one, as its start time remains set.
  if (started_at_ < 0) return;
  started_at_ = -1;
  engine().push_sound({SoundEvent::Kind::stop, id_, object().name, "", volume, false});
}

bool AudioSource::is_playing() const {
  if (started_at_ < 0) return false;
  // A looping source counts as playing until stop() is called.
  return loop || engine().real_time() - started_at_ < length_;
}

}  // namespace dt
