// Particle systems: short bursts and streams of small pictures that fade out.
//
// Particles live in world space, move with their speed and gravity and are drawn as
// camera-facing quads of the renderer material's picture and colour. They advance with
// scaled time at frame step 8. A system that does not loop stops emitting after
// `duration` and is finished when its last particle is gone. A system holds at most
// kMaxParticles live particles; emission beyond that is dropped.
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/resources.h"

namespace dt {

inline constexpr int kMaxParticles = 4000;

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  struct Particle {
    Vec3 pos, vel;
    float age = 0, life = 1, size = 1, spin = 0, angle = 0;
    float start_size = 1;  // `size` runs from this to start_size * end_size
    Color color;
  };
  // Settings.
  float duration = 1;
  bool looping = false;
  bool play_on_start = true;
  int burst = 20;           // particles emitted at once when playing starts
  float rate = 0;           // particles per second while emitting
  float life_min = 0.5f, life_max = 1;
  float speed_min = 1, speed_max = 3;
  float size_min = 0.2f, size_max = 0.4f;
  float gravity = 0;        // times the scene's gravity
  float spread_radius = 0;  // start positions inside this sphere
  Vec3 direction{0, 1, 0};  // main direction; `cone` degrees around it (180 = all round)
  float cone = 180;
  float spin_max = 0;       // degrees per second
  Color start_color{1, 1, 1, 1};
  float end_alpha = 0;      // alpha at the end of a particle's life (times start alpha)
  float end_size = 1;       // size at the end of life (times start size)
  Material material;        // the renderer's material: picture and colour

  void play();
  void stop();  // stops emitting; live particles finish
  bool is_emitting() const { return emitting_; }
  bool is_alive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  void start() override;
  void advance(float dt);  // engine: frame step 8

 private:
  void emit(int n);
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float time_ = 0, carry_ = 0;
};

void step_particles(Scene& scene, float dt);

}  // namespace dt
