#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt {

namespace {

constexpr int kPropertyCount = int(AnimProperty::active) + 1;
// A clip sped up far past its length fires at most this many loops of events per advance.
constexpr int kMaxLoopsPerAdvance = 64;

// Linear between keys, the end values outside them. Keys are in rising time.
float evaluate(const std::vector<AnimKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& b = keys[i];
    if (t > b.time) continue;
    const AnimKey& a = keys[i - 1];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((t - a.time) / span);
  }
  return keys.back().value;
}

// The value of the last key at or before t (the first key's before it).
float evaluate_step(const std::vector<AnimKey>& keys, float t) {
  float v = keys.front().value;
  for (const AnimKey& k : keys) {
    if (k.time > t) break;
    v = k.value;
  }
  return v;
}

// What one sample writes to one object; applied in one go so that several angle curves on
// the same object are set together rather than read back through the quaternion.
struct Pose {
  GameObject* target = nullptr;
  float value[kPropertyCount] = {};
  bool set[kPropertyCount] = {};
};

void set_color(GameObject& o, const Pose& p) {
  auto apply = [&](Color& c) {
    if (p.set[int(AnimProperty::color_r)]) c.r = p.value[int(AnimProperty::color_r)];
    if (p.set[int(AnimProperty::color_g)]) c.g = p.value[int(AnimProperty::color_g)];
    if (p.set[int(AnimProperty::color_b)]) c.b = p.value[int(AnimProperty::color_b)];
    if (p.set[int(AnimProperty::color_a)]) c.a = p.value[int(AnimProperty::color_a)];
  };
  if (auto* img = o.get<Image>()) {
    apply(img->color);
  } else if (auto* txt = o.get<Text>()) {
    apply(txt->color);
  } else if (auto* mr = o.get<MeshRenderer>(); mr && !mr->materials.empty()) {
    apply(mr->material().color);
  }
}

void apply_pose(const Pose& p) {
  GameObject& o = *p.target;
  auto any = [&](AnimProperty first, AnimProperty last) {
    for (int i = int(first); i <= int(last); ++i)
      if (p.set[i]) return true;
    return false;
  };
  auto merge = [&](Vec3 v, AnimProperty first) {
    int i = int(first);
    if (p.set[i]) v.x = p.value[i];
    if (p.set[i + 1]) v.y = p.value[i + 1];
    if (p.set[i + 2]) v.z = p.value[i + 2];
    return v;
  };
  if (any(AnimProperty::pos_x, AnimProperty::pos_z))
    o.set_local_position(merge(o.local_position(), AnimProperty::pos_x));
  if (any(AnimProperty::rot_x, AnimProperty::rot_z))
    o.set_local_euler(merge(o.local_euler(), AnimProperty::rot_x));
  if (any(AnimProperty::scale_x, AnimProperty::scale_z))
    o.set_local_scale(merge(o.local_scale(), AnimProperty::scale_x));
  if (any(AnimProperty::color_r, AnimProperty::color_a)) set_color(o, p);
  if (p.set[int(AnimProperty::active)]) o.set_active(p.value[int(AnimProperty::active)] >= 0.5f);
}

// Adds the events with time in (from, to], or [from, to] when `include_from`.
void collect(const AnimationClip& clip, float from, float to, bool include_from, std::vector<AnimEvent>& due) {
  size_t first = due.size();
  for (const AnimEvent& e : clip.events)
    if ((e.time > from || (include_from && e.time == from)) && e.time <= to) due.push_back(e);
  std::stable_sort(due.begin() + std::ptrdiff_t(first), due.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

// Calls the events on the root's components in order. The events are copies: a handler
// may play another clip or change the clip list meanwhile.
void dispatch(const std::vector<AnimEvent>& due, GameObject& root) {
  ObjectRef ref = root.ref();
  for (const AnimEvent& e : due) {
    // A handler may add components: walk by index and re-read the size.
    for (size_t i = 0; ref && i < root.components().size(); ++i)
      root.components()[i]->on_message(e.method, e.arg);
  }
}

// Events passed while playback went from `from` to `to` seconds (not wrapped; loops counted
// for a looping clip). `fresh`: `from` is the start of playback, its own events are due.
std::vector<AnimEvent> passed(const AnimationClip& clip, double from, double to, bool fresh) {
  std::vector<AnimEvent> due;
  if (clip.events.empty()) return due;
  double len = clip.length;
  if (!clip.loop || len <= 0) {
    float hi = float(std::min(to, std::max(len, 0.0)));
    collect(clip, float(from), hi, fresh, due);
    return due;
  }
  double first = std::floor(from / len), last = std::floor(to / len);
  double k0 = std::max(first, last - kMaxLoopsPerAdvance);
  for (double k = k0; k <= last; ++k) {
    bool is_first = k == first;
    float lo = is_first ? float(from - k * len) : 0.0f;
    float hi = k == last ? float(to - k * len) : float(len);
    collect(clip, lo, hi, is_first ? fresh : true, due);
  }
  return due;
}

// Clip time of a playback time: wrapped for a looping clip, clamped otherwise.
float clip_time(const AnimationClip& clip, double t) {
  if (clip.length <= 0) return 0;
  if (clip.loop) return float(t - std::floor(t / clip.length) * clip.length);
  return float(std::clamp(t, 0.0, double(clip.length)));
}

}  // namespace

AnimationClip& AnimationClip::curve(AnimProperty p, std::vector<AnimKey> keys, std::string path) {
  std::stable_sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  curves.push_back({std::move(path), p, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::event(float time, std::string method, std::string arg) {
  events.push_back({time, std::move(method), std::move(arg)});
  return *this;
}

void sample_clip(const AnimationClip& clip, float t, GameObject& root) {
  std::vector<Pose> poses;
  for (const AnimCurve& c : clip.curves) {
    if (c.keys.empty()) continue;
    GameObject* target = c.path.empty() ? &root : root.find_child(c.path);
    if (!target) continue;
    auto it = std::find_if(poses.begin(), poses.end(), [&](const Pose& p) { return p.target == target; });
    if (it == poses.end()) {
      poses.push_back(Pose{});
      it = poses.end() - 1;
      it->target = target;
    }
    int i = int(c.property);
    it->value[i] = c.property == AnimProperty::active ? evaluate_step(c.keys, t) : evaluate(c.keys, t);
    it->set[i] = true;
  }
  for (const Pose& p : poses) apply_pose(p);
}

void fire_clip_events(const AnimationClip& clip, float from, float to, GameObject& root) {
  std::vector<AnimEvent> due;
  collect(clip, from, to, false, due);
  dispatch(due, root);
}

// Animation ---------------------------------------------------------------

int Animation::find(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return int(i);
  return -1;
}

bool Animation::play(std::string_view name) {
  int i = find(name);
  if (i < 0) return false;
  playing_ = i;
  time_ = 0;
  fresh_ = true;
  return true;
}

void Animation::stop() {
  playing_ = -1;
  fresh_ = false;
}

bool Animation::is_playing(std::string_view name) const {
  return playing_ >= 0 && clips[size_t(playing_)].name == name;
}

void Animation::start() {
  // A clip played by another component before this one started is kept.
  if (play_automatically && !default_clip.empty() && !is_playing()) play(default_clip);
}

void Animation::on_enable() {
  // The first switch-on is the start step's; later ones replay the default from 0.
  if (is_started() && play_automatically && !default_clip.empty()) play(default_clip);
}

void Animation::advance(float dt) {
  if (playing_ < 0 || size_t(playing_) >= clips.size()) {
    playing_ = -1;
    return;
  }
  int index = playing_;
  const AnimationClip& clip = clips[size_t(index)];
  double from = time_;
  double to = from + double(dt) * speed;
  bool fresh = fresh_;
  fresh_ = false;
  bool ended = !clip.loop && to >= clip.length;
  if (ended) to = std::max(clip.length, 0.0f);
  time_ = clip_time(clip, to);
  sample_clip(clip, time_, object());
  if (ended) playing_ = -1;
  // Last: a handler may play another clip, which must not be undone here.
  std::vector<AnimEvent> due = passed(clip, from, to, fresh);
  if (!due.empty()) dispatch(due, object());
}

// Animator ----------------------------------------------------------------

int Animator::find(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

void Animator::set_integer(std::string_view name, int value) {
  for (auto& p : params_)
    if (p.first == name) {
      p.second = value;
      return;
    }
  params_.emplace_back(std::string(name), value);
}

int Animator::get_integer(std::string_view name) const {
  for (const auto& p : params_)
    if (p.first == name) return p.second;
  return 0;
}

void Animator::play(std::string_view state, float normalized_time) {
  int i = find(state);
  if (i >= 0) enter(i, normalized_time);
}

const std::string& Animator::state_name() const {
  static const std::string none;
  return current_ >= 0 && size_t(current_) < states.size() ? states[size_t(current_)].name : none;
}

float Animator::normalized_time() const {
  if (current_ < 0 || size_t(current_) >= states.size()) return 0;
  float len = states[size_t(current_)].clip.length;
  return len > 0 ? float(time_ / len) : 1.0f;
}

void Animator::enter(int state, float normalized) {
  current_ = state;
  const AnimationClip& clip = states[size_t(state)].clip;
  time_ = double(normalized) * std::max(clip.length, 0.0f);
  fresh_ = true;
  sample_clip(clip, clip_time(clip, time_), object());
}

void Animator::start() {
  // A state chosen with play() before the start step is kept.
  if (current_ < 0 && !states.empty()) enter(0, 0);
}

void Animator::on_enable() {
  if (is_started() && !states.empty()) enter(0, 0);
}

void Animator::advance(float dt) {
  if (current_ < 0 || size_t(current_) >= states.size()) return;
  int index = current_;
  double from = time_;
  double to = from + double(dt) * speed * states[size_t(index)].speed;
  bool fresh = fresh_;
  fresh_ = false;
  time_ = to;
  {
    const AnimationClip& clip = states[size_t(index)].clip;
    sample_clip(clip, clip_time(clip, to), object());
    std::vector<AnimEvent> due = passed(clip, from, to, fresh);
    if (!due.empty()) dispatch(due, object());
  }
  if (current_ < 0 || size_t(current_) >= states.size()) return;
  // Transitions: from any state first, then from the current one; the first that holds wins.
  const std::string& here = states[size_t(current_)].name;
  auto holds = [&](const Transition& t) {
    if (t.exit_time >= 0 && normalized_time() < t.exit_time) return false;
    for (const Condition& c : t.conditions) {
      int v = get_integer(c.param);
      bool ok = false;
      switch (c.op) {
        case Op::equals: ok = v == c.value; break;
        case Op::not_equals: ok = v != c.value; break;
        case Op::greater: ok = v > c.value; break;
        case Op::less: ok = v < c.value; break;
      }
      if (!ok) return false;
    }
    return true;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : transitions) {
      bool any_state = t.from.empty();
      if (pass == 0 ? !any_state || t.to == here : any_state || t.from != here) continue;
      int target = find(t.to);
      if (target < 0 || !holds(t)) continue;
      enter(target, 0);
      return;
    }
  }
}

void step_animations(Scene& scene, float dt) {
  // An event may switch objects off: those not active any more are skipped.
  for (Animation* a : scene.active_components<Animation>())
    if (a->enabled && a->object().active_in_hierarchy() && !a->object().is_destroyed()) a->advance(dt);
  for (Animator* a : scene.active_components<Animator>())
    if (a->enabled && a->object().active_in_hierarchy() && !a->object().is_destroyed()) a->advance(dt);
}

}  // namespace dt
