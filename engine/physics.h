// A small physics step: gravity, drag, kinematic bodies, one-off forces, triggers.
//
// Bodies move in fixed steps of 0.02 s of scaled time (none while paused). A force added
// with add_force() acts for one step (v += F / mass * step), as a default-mode force does.
// After the steps of a frame every trigger collider is checked against every other
// collider (moved by physics or by code); a pair that starts to overlap calls
// on_trigger_enter once on the components of both objects. There are no rebounds.
#pragma once

#include "engine/object.h"

namespace dt {

inline constexpr float kPhysicsStep = 0.02f;

class RigidBody : public Behaviour<RigidBody> {
 public:
  Vec3 velocity;
  float mass = 1;
  float drag = 0;
  bool use_gravity = true;
  bool is_kinematic = false;
  void add_force(Vec3 f) { pending_force_ += f; }
  void integrate(Vec3 gravity, float dt);  // engine

 private:
  Vec3 pending_force_;
};

// Engine: frame step 6. `accumulator` carries unspent scaled time between frames.
void step_physics(Scene& scene, float scaled_dt, double& accumulator);

}  // namespace dt
