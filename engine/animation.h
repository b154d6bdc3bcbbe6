// Keyframed animation: clips, a simple clip player and a state machine.
//
// A clip animates properties of its object or of a child reached by a path ("" is the
// object itself, "a/b" a descendant): local position, local Euler angles, local scale,
// the colour of its Image, Text or MeshRenderer's first material, and its active flag.
// Keys are interpolated linearly (the active flag steps). Events call a public method by
// name on the animated object's components (Component::on_message) when playback passes
// their time. Playback advances with scaled time at frame step 7, so it stands still while
// paused. Switching an object off and on again restarts its players from their defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"

namespace dt {

enum class AnimProperty {
  pos_x, pos_y, pos_z, rot_x, rot_y, rot_z, scale_x, scale_y, scale_z,
  color_r, color_g, color_b, color_a, active,
};

struct AnimKey {
  float time;
  float value;
};

struct AnimCurve {
  std::string path;  // "" = the animated object
  AnimProperty property;
  std::vector<AnimKey> keys;
};

struct AnimEvent {
  float time;
  std::string method;
  std::string arg;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;
  // Convenience for builders: a curve of (time, value) pairs.
  AnimationClip& curve(AnimProperty p, std::vector<AnimKey> keys, std::string path = "");
  AnimationClip& event(float time, std::string method, std::string arg = "");
};

// Applies clip at time t (seconds, clamped or wrapped by the caller) to `root`.
void sample_clip(const AnimationClip& clip, float t, GameObject& root);
// Calls the events with time in (from, to] (from < 0 includes time 0).
void fire_clip_events(const AnimationClip& clip, float from, float to, GameObject& root);

// The clip player: play a clip by name, ask whether it is playing.
class Animation : public Behaviour<Animation> {
 public:
  std::vector<AnimationClip> clips;
  std::string default_clip;       // played when the object starts or is switched on
  bool play_automatically = true;
  float speed = 1;

  bool play(std::string_view name);  // restarts from 0; false if no such clip
  void stop();
  bool is_playing() const { return playing_ >= 0; }
  bool is_playing(std::string_view name) const;
  float time() const { return time_; }
  void start() override;
  void on_enable() override;
  void advance(float dt);  // engine: frame step 7

 private:
  int find(std::string_view name) const;
  int playing_ = -1;
  float time_ = 0;
  bool fresh_ = false;  // no advance since play(): events at the start time still due
};

// The state machine: states playing clips, integer parameters, transitions.
class Animator : public Behaviour<Animator> {
 public:
  struct State {
    std::string name;
    AnimationClip clip;
    float speed = 1;
  };
  enum class Op { equals, not_equals, greater, less };
  struct Condition {
    std::string param;
    Op op = Op::equals;
    int value = 0;
  };
  struct Transition {
    std::string from;  // empty: from any state (other than `to`)
    std::string to;
    std::vector<Condition> conditions;
    float exit_time = -1;  // >= 0: only once normalised time reaches it
  };

  std::vector<State> states;  // the first is the default state
  std::vector<Transition> transitions;
  float speed = 1;

  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name) const;
  void play(std::string_view state, float normalized_time = 0);
  const std::string& state_name() const;
  bool is_state(std::string_view name) const { return state_name() == name; }
  // Time in the current state divided by its clip's length. It goes past 1: a looping
  // clip counts its loops, one that does not loop keeps counting after its end.
  float normalized_time() const;
  void start() override;
  void on_enable() override;
  void advance(float dt);  // engine: frame step 7

 private:
  int find(std::string_view name) const;
  void enter(int state, float normalized);
  std::vector<std::pair<std::string, int>> params_;
  int current_ = -1;
  double time_ = 0;  // seconds in the current state, not wrapped
  bool fresh_ = false;
};

// Engine: frame step 7 for every active player of the scene.
void step_animations(Scene& scene, float dt);

}  // namespace dt
