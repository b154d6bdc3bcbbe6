// The 3D world: cameras, colliders and ray casts, mesh renderers, sound sources.
//
// Cameras look along their object's +z with +y up (turn the upper player's camera 180
// degrees about its view axis to face that player). The viewport is a rectangle of the
// screen in 0..1 units from the bottom-left. Colliders are boxes or spheres in their
// object's local space; ray casts hit the nearest one on an active object, triggers
// included. Mesh renderers draw a flat quad (local x/y plane, seen from both sides), a
// box, or a billboard that always faces the camera, with their own copies of materials.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace dt {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public Behaviour<Camera> {
 public:
  float fov = 60;  // vertical field of view, degrees
  float near_clip = 0.3f;
  float far_clip = 10000;
  ClipRect viewport_rect{0, 0, 1, 1};  // 0..1 of the screen, bottom-left origin
  int depth = 0;                       // cameras draw in rising depth
  bool clear = true;
  Color background{0.2f, 0.25f, 0.3f, 1};

  ClipRect viewport_pixels() const;
  // Screen point of a world point; nullopt behind the camera. `depth` gets the distance
  // along the view axis.
  std::optional<Vec2> world_to_screen(Vec3 world, float* depth = nullptr) const;
  Ray screen_ray(Vec2 screen_point) const;
  bool viewport_contains(Vec2 screen_point) const;
  // Pixels per world unit at a given view depth.
  float pixels_per_unit(float depth) const;
};

class Collider : public Behaviour<Collider> {
 public:
  enum class Shape { box, sphere };
  Shape shape = Shape::box;
  Vec3 center;
  Vec3 size{1, 1, 1};  // box, local units
  float radius = 0.5f; // sphere, local units (times the largest scale axis)
  bool is_trigger = false;
  // Axis-aligned world bounds; kept until the object moves or the shape changes.
  void world_bounds(Vec3& lo, Vec3& hi) const;

 private:
  void work_out_bounds(Vec3& lo, Vec3& hi) const;
  struct Kept {
    uint64_t stamp = 0;  // never a worked-out stamp
    Shape shape = Shape::box;
    Vec3 center, size;
    float radius = 0;
    Vec3 lo, hi;
  };
  mutable Kept kept_;
};

struct RayHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};
// Nearest collider hit on an active object along the ray (no distance limit by default).
std::optional<RayHit> raycast(const Scene& scene, const Ray& ray, float max_distance = 1e30f);
// The camera on "Main Camera" (the object named so, else the first camera in the scene).
Camera* main_camera(const Scene& scene);

class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  enum class Shape { quad, box, billboard };
  Shape shape = Shape::quad;
  Vec3 size{1, 1, 1};  // local units, before the object's scale
  std::vector<Material> materials{Material{}};
  bool visible = true;
  Material& material() { return materials.front(); }
  const Material& material() const { return materials.front(); }
};

// A sound source. play() starts its clip from the beginning, cutting what it played.
class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource();
  AudioSource(const AudioSource& o);
  AudioSource& operator=(const AudioSource&) = default;
  std::string clip;  // resource path "wav/..." or empty (plays nothing)
  float volume = 1;
  bool loop = false;
  bool play_on_start = false;
  void play();
  void stop();
  bool is_playing() const;
  void start() override;
  unsigned id() const { return id_; }

 private:
  unsigned id_;
  double started_at_ = -1;
  double length_ = 0;
};

}  // namespace dt
