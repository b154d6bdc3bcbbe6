/*
 * Emits particles and moves, fades, resizes and removes them over time. play() fires the burst and
 * opens the stream, which advance() feeds until the duration ends or stop() is called. Both emit
 * through emit(), whose draws come from the engine's generator, so changing their number or order
 * changes later random results.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/scene.h"

namespace dt {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Two unit vectors at right angles to unit `d`.
void basis(Vec3 d, Vec3& u, Vec3& v) {
  // Crossing `d` with a nearly parallel helper would give a vector too short to normalize well, so
  // steep directions use the x axis.
  Vec3 helper = std::abs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  u = normalized(cross(helper, d));
  v = cross(d, u);
}

}  // namespace

void ParticleSystem::play() {
  time_ = 0;
  carry_ = 0;
  emitting_ = true;
  emit(burst);
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::start() {
  if (play_on_start) play();
}

void ParticleSystem::emit(int n) {
  // Goes to zero or below when the system is full, hence the early return.
  n = std::min(n, kMaxParticles - int(particles_.size()));
  if (n <= 0) return;
  Random& rnd = engine().random();
  GameObject& o = object();
  Vec3 origin = o.position();
  Vec3 axis = normalized(o.rotation() * direction);
  if (axis == Vec3{}) axis = {0, 1, 0};
  Vec3 u, v;
  basis(axis, u, v);
  // At 180 this is -1 and directions cover the whole sphere; at 0 it is 1 and all follow the axis.
  float cos_cone = std::cos(std::clamp(cone, 0.0f, 180.0f) * kDegrees);
  particles_.reserve(particles_.size() + size_t(n));
  for (int i = 0; i < n; ++i) {
    Particle p;
    // Start point: uniform in the spread sphere.
    if (spread_radius > 0) {
      float z = rnd.range(-1.0f, 1.0f), phi = rnd.range(0.0f, 2 * std::numbers::pi_v<float>);
      float ring = std::sqrt(std::max(0.0f, 1 - z * z));
      // Volume grows with the cube of the radius, so a draw of 0.125 lands at half the radius.
      float r = spread_radius * std::cbrt(rnd.value());
      p.pos = origin + Vec3{ring * std::cos(phi), ring * std::sin(phi), z} * r;
    } else {
      p.pos = origin;
    }
    // Direction: uniform over the cap of `cone` degrees around the axis.
    float cos_t = rnd.range(cos_cone, 1.0f);
    float sin_t = std::sqrt(std::max(0.0f, 1 - cos_t * cos_t));
    float phi = rnd.range(0.0f, 2 * std::numbers::pi_v<float>);
    Vec3 dir = axis * cos_t + (u * std::cos(phi) + v * std::sin(phi)) * sin_t;
    p.vel = dir * rnd.range(speed_min, speed_max);
    p.life = rnd.range(life_min, life_max);
    p.start_size = p.size = rnd.range(size_min, size_max);
    p.spin = spin_max > 0 ? rnd.range(-spin_max, spin_max) : 0;
    p.color = start_color;
    particles_.push_back(p);
  }
}

void ParticleSystem::advance(float dt) {
  if (dt <= 0) return;
  Vec3 g = engine().gravity * gravity;
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel += g * dt;
    p.pos += p.vel * dt;
    p.angle += p.spin * dt;
    float k = p.life > 0 ? std::min(p.age / p.life, 1.0f) : 1.0f;
    p.color.a = start_color.a * (1 + (end_alpha - 1) * k);
    p.size = p.start_size * (1 + (end_size - 1) * k);
  }
  // Removal comes before emission, freeing room under the cap; new particles first move on the
  // next call.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

  if (!emitting_) return;
  float from = time_;
  time_ += dt;
  float span = dt;
  if (time_ >= duration) {
    if (looping) {
      time_ = duration > 0 ? std::fmod(time_, duration) : 0;
    } else {
      // Only the time left counts: duration 1, from 0.9 and dt 0.3 give 0.1.
      span = std::max(0.0f, duration - from);
      emitting_ = false;
    }
  }
  if (rate > 0) {
    // The fraction carries over: rate 30 at 1/60 s adds 0.5, one particle every second frame.
    carry_ += rate * span;
    // A hair of slack: sums of frame times fall just short of whole particles.
    float whole = std::floor(carry_ + 1e-4f);
    carry_ -= whole;
    emit(int(std::min(whole, float(kMaxParticles))));
  }
}

void step_particles(Scene& scene, float dt) {
  for (ParticleSystem* ps : scene.active_components<ParticleSystem>())
    if (ps->enabled) ps->advance(dt);
}

}  // namespace dt
