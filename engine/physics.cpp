#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace dt {

namespace {

// Scaled time a little short of a whole step still counts as one (1/60 s frames do not
// add up to 0.02 s exactly in floating point).
constexpr double kStepEpsilon = 1e-6;

// A trigger pair that overlapped at the last check. The handles tell a pair of a dead
// object (or of an earlier scene at the same address) from a live one: a handle to a
// destroyed object never reads live again, so such pairs are dropped, never matched.
struct Contact {
  ObjectRef a_obj, b_obj;
  const Collider* a = nullptr;
  const Collider* b = nullptr;
  bool seen = false;
};

// Overlapping pairs per scene, kept between frames.
std::unordered_map<const Scene*, std::vector<Contact>>& contacts() {
  static std::unordered_map<const Scene*, std::vector<Contact>> m;
  return m;
}

struct Bounds {
  const Collider* c;
  GameObject* obj;
  Vec3 lo, hi;
};

bool overlaps(const Bounds& a, const Bounds& b) {
  if (a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z ||
      b.lo.z > a.hi.z)
    return false;
  bool sa = a.c->shape == Collider::Shape::sphere, sb = b.c->shape == Collider::Shape::sphere;
  if (!sa && !sb) return true;
  // A sphere's world bounds are a cube around it: centre and radius come back out of them.
  auto centre = [](const Bounds& x) { return (x.lo + x.hi) * 0.5f; };
  auto radius = [](const Bounds& x) { return (x.hi.x - x.lo.x) * 0.5f; };
  if (sa && sb) {
    float r = radius(a) + radius(b);
    Vec3 d = centre(a) - centre(b);
    return dot(d, d) <= r * r;
  }
  const Bounds& s = sa ? a : b;
  const Bounds& box = sa ? b : a;
  Vec3 c = centre(s);
  Vec3 near{std::clamp(c.x, box.lo.x, box.hi.x), std::clamp(c.y, box.lo.y, box.hi.y),
            std::clamp(c.z, box.lo.z, box.hi.z)};
  Vec3 d = c - near;
  float r = radius(s);
  return dot(d, d) <= r * r;
}

// Broad phase: the pairs (i < j, at least one a trigger) whose x extents meet, by sort
// and sweep, in the order a loop over all pairs meets them (that order decides who hears
// first). Bounds with a NaN in x order with nothing and are paired with everyone, as the
// all-pairs check would find them overlapping.
// The lists of one check, kept between frames so a frame allocates nothing.
struct Scratch {
  std::vector<Bounds> all;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  std::vector<uint32_t> sorted, loose, open;
  std::vector<Collider*> colliders;
  std::vector<RigidBody*> bodies;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

void candidate_pairs(const std::vector<Bounds>& all, std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  pairs.clear();
  std::vector<uint32_t>& sorted = scratch().sorted;
  std::vector<uint32_t>& loose = scratch().loose;
  sorted.clear(), loose.clear();
  for (uint32_t i = 0; i < all.size(); ++i)
    (std::isnan(all[i].lo.x) || std::isnan(all[i].hi.x) ? loose : sorted).push_back(i);
  std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) { return all[a].lo.x < all[b].lo.x; });
  auto add = [&](uint32_t a, uint32_t b) {
    if (all[a].c->is_trigger || all[b].c->is_trigger) pairs.emplace_back(std::min(a, b), std::max(a, b));
  };
  std::vector<uint32_t>& open = scratch().open;  // started left of the current box and not yet ended
  open.clear();
  for (uint32_t k : sorted) {
    const float lo = all[k].lo.x;
    std::erase_if(open, [&](uint32_t o) { return all[o].hi.x < lo; });
    for (uint32_t o : open) add(o, k);
    open.push_back(k);
  }
  for (uint32_t k : loose)
    for (uint32_t o = 0; o < all.size(); ++o)
      if (o != k) add(o, k);
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// One object is the other or one of its parents.
bool same_chain(const GameObject* a, const GameObject* b) {
  for (const GameObject* o = a; o; o = o->parent())
    if (o == b) return true;
  for (const GameObject* o = b; o; o = o->parent())
    if (o == a) return true;
  return false;
}

bool usable(const GameObject* o) { return o && !o->is_destroyed() && o->active_in_hierarchy(); }

// Calls on_trigger_enter(other) on every component of `obj`. A handler may add
// components: walk by index and re-read the size.
void notify(GameObject& obj, Collider& other) {
  ObjectRef ref = obj.ref();
  for (size_t i = 0; ref && i < obj.components().size(); ++i) obj.components()[i]->on_trigger_enter(other);
}

void check_triggers(Scene& scene) {
  std::vector<Bounds>& all = scratch().all;
  all.clear();
  std::vector<Collider*>& colliders = scratch().colliders;
  scene.active_components(colliders);
  // Without a trigger no pair can report: the bounds are not needed (pairs known from
  // before end below all the same).
  if (std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->enabled && c->is_trigger; }))
    for (Collider* c : colliders) {
      if (!c->enabled) continue;
      Bounds b{c, &c->object(), {}, {}};
      c->world_bounds(b.lo, b.hi);
      all.push_back(b);
    }
  auto& map = contacts();
  // Scenes that died leave only dead handles behind: forget them.
  for (auto it = map.begin(); it != map.end();) {
    if (it->first != &scene &&
        std::none_of(it->second.begin(), it->second.end(), [](const Contact& k) { return k.a_obj && k.b_obj; }))
      it = map.erase(it);
    else
      ++it;
  }
  std::vector<Contact>& known = map[&scene];
  for (Contact& k : known) k.seen = false;

  std::vector<Contact> entered;
  candidate_pairs(all, scratch().pairs);
  for (auto [i, j] : scratch().pairs) {
    const Bounds& a = all[i];
    const Bounds& b = all[j];
    if (same_chain(a.obj, b.obj) || !overlaps(a, b)) continue;
    ObjectRef ra = a.obj->ref(), rb = b.obj->ref();
    auto it = std::find_if(known.begin(), known.end(), [&](const Contact& k) {
      return (k.a == a.c && k.b == b.c && k.a_obj == ra && k.b_obj == rb) ||
             (k.a == b.c && k.b == a.c && k.a_obj == rb && k.b_obj == ra);
    });
    if (it != known.end()) {
      it->seen = true;
    } else {
      entered.push_back({ra, rb, a.c, b.c, true});
    }
  }
  // Pairs apart now (or of dead objects) end; the new ones are kept before anyone is told,
  // so a handler that moves things starts nothing twice.
  std::erase_if(known, [](const Contact& k) { return !k.seen || !k.a_obj || !k.b_obj; });
  known.insert(known.end(), entered.begin(), entered.end());

  for (const Contact& k : entered) {
    // An earlier handler may have switched an object off or destroyed it.
    GameObject* ao = k.a_obj.get();
    GameObject* bo = k.b_obj.get();
    if (!usable(ao) || !usable(bo)) continue;
    Collider& ca = const_cast<Collider&>(*k.a);
    Collider& cb = const_cast<Collider&>(*k.b);
    // The trigger's object hears first; when both are triggers, the earlier one.
    if (ca.is_trigger || !cb.is_trigger) {
      notify(*ao, cb);
      if (usable(bo)) notify(*bo, ca);
    } else {
      notify(*bo, ca);
      if (usable(ao)) notify(*ao, cb);
    }
  }
}

}  // namespace

void RigidBody::integrate(Vec3 gravity, float dt) {
  if (is_kinematic) {
    pending_force_ = {};
    return;
  }
  if (use_gravity) velocity += gravity * dt;
  if (mass > 0) velocity += pending_force_ / mass * dt;
  pending_force_ = {};
  velocity = velocity * std::max(0.0f, 1 - drag * dt);
  GameObject& o = object();
  o.set_position(o.position() + velocity * dt);
}

void step_physics(Scene& scene, float scaled_dt, double& accumulator) {
  if (scaled_dt > 0) accumulator += scaled_dt;
  if (accumulator + kStepEpsilon >= kPhysicsStep) {
    std::vector<RigidBody*>& bodies = scratch().bodies;
    scene.active_components(bodies);
    Vec3 g = scene.engine().gravity;
    while (accumulator + kStepEpsilon >= kPhysicsStep) {
      accumulator -= kPhysicsStep;
      for (RigidBody* b : bodies)
        if (b->enabled) b->integrate(g, kPhysicsStep);
    }
    if (accumulator < 0) accumulator = 0;
  }
  check_triggers(scene);
}

}  // namespace dt
