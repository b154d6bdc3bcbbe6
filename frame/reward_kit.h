// What a point and a verdict give back to the players, for both frames and every game.
//
// pop_point(): sparks in the scorer's colour burst from a point of that player's half.
// celebrate(): on the winner's half a banner in the winner's colour carries the verdict
// caption, a trophy of 280 px springs up and confetti rains; the loser's caption stays
// plain; a draw gives both halves a quieter banner. Everything it makes lives on the
// canvas of the verdict caption "t_exp"+p, moves in scaled time (a pause holds it still)
// and removes itself. It draws no numbers from the engine's random generator, so no
// game's draws shift.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"
#include "shell/sequence_record.h"

namespace dt {

// Sparks on player p's half, bursting from `at` (panel pixels of that half).
void pop_point(Scene& scene, int p, Vec2 at);
// The verdict celebration for outcome `o`, around the captions "t_exp0" / "t_exp1".
void celebrate(Scene& scene, Outcome o);

// A flying piece of a celebration: moves, spins, falls and fades in scaled time, then
// removes its object.
class c_flying_piece : public Behaviour<c_flying_piece> {
 public:
  Vec2 velocity;         // panel pixels a second
  float gravity = 0;     // panel pixels a second squared, downwards on the player's half
  float spin = 0;        // degrees a second
  float life = 1;        // seconds
  float grow = 0;        // scale gained a second
  void update() override;

 private:
  float age_ = 0;
};

// Springs a widget from nothing to its size, with a little overshoot, in scaled time.
class c_spring_in : public Behaviour<c_spring_in> {
 public:
  float seconds = 0.45f;
  float target = 1;
  void update() override;

 private:
  float age_ = 0;
};

}  // namespace dt
