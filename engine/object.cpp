/*
 * Keeps scene objects in a parent-child tree, with transforms, activity and components that follow
 * it. World transforms and effective activity are cached per object and worked out from the
 * parent, so a change above marks the cached values below as stale. Weak references go through a
 * shared slot table whose generation numbers tell a slot's present object from earlier ones.
 * Destroying marks a subtree and tells the scene; the slot is freed only when the destructor runs.
 */
#include "engine/object.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/scene.h"

namespace dt {

namespace {

// The free slots of the table behind ObjectRef.
struct Pool {
  std::vector<detail::RefSlot>& slots = detail::ref_slots();
  std::vector<uint32_t> free;
  size_t live = 0;
};
Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

// A null pointer leaves the default index and generation. Otherwise the slot's current generation
// is copied, so the reference stops matching once that object is gone and the slot is reused.
ObjectRef::ObjectRef(const GameObject* obj) {
  if (!obj) return;
  index_ = obj->slot_;
  generation_ = detail::ref_slots()[index_].generation;
}

Component::~Component() = default;
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
  auto& p = pool();
  uint32_t idx;
  if (!p.free.empty()) {
    idx = p.free.back();
    p.free.pop_back();
  } else {
    idx = uint32_t(p.slots.size());
    p.slots.push_back({});
  }
  p.slots[idx].obj = this;
  slot_ = idx;
  ++p.live;
  creation_index_ = scene.next_creation_index();
}

GameObject::~GameObject() {
  auto& p = pool();
  detail::RefSlot& s = p.slots[slot_];
  s.obj = nullptr;
  // The bump makes references to the old object stale before the slot is handed out again. On
  // overflow the count skips 0 and restarts at 1.
  if (++s.generation == 0) s.generation = 1;
  p.free.push_back(slot_);
  --p.live;
}

size_t GameObject::live_count() { return pool().live; }

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::work_out_activity() const {
  active_in_hierarchy_ = active_ && (!parent_ || parent_->active_in_hierarchy());
  activity_known_ = true;
}

void GameObject::activity_changed() {
  // Stopping here is enough: a child's cached value was worked out through this object, or is
  // false because the child itself is switched off.
  if (!activity_known_) return;
  activity_known_ = false;
  for (GameObject* ch : children_) ch->activity_changed();
}

void GameObject::notify_activity(bool was_active) {
  bool now = active_in_hierarchy();
  if (now == was_active) return;
  for (auto& c : components_) {
    if (now)
      c->on_enable();
    else
      c->on_disable();
  }
  // Children switched off themselves were inactive before and stay so; the others shared this
  // object's old state, so `was_active` holds for them too.
  for (GameObject* ch : children_)
    if (ch->active_) ch->notify_activity(was_active);
}

void GameObject::set_active(bool on) {
  if (active_ == on) return;
  bool was = active_in_hierarchy();
  active_ = on;
  activity_changed();
  scene_->activity_changed();
  if (parent_ == nullptr || parent_->active_in_hierarchy()) notify_activity(was);
}

void GameObject::destroy() {
  // The flag is set before the recursion, so a repeated call tells the scene nothing twice.
  if (destroyed_) return;
  destroyed_ = true;
  scene_->object_destroyed(*this);
  for (GameObject* ch : children_) ch->destroy();
}

void GameObject::work_out_world() const {
  static uint64_t stamps = 0;
  if (!parent_) {
    world_.pos = local_pos_, world_.rot = local_rot_, world_.scale = local_scale_;
  } else {
    const World& p = parent_->world();
    // With an unrotated parent at x = 10 and scale 2, local x = 3 gives 10 + 2 * 3 = 16.
    world_.pos = p.pos + p.rot * scale(p.scale, local_pos_);
    world_.rot = p.rot * local_rot_;
    world_.scale = scale(p.scale, local_scale_);
  }
  world_.stamp = ++stamps;
  world_valid_ = true;
}

void GameObject::mark_world_stale() {
  world_valid_ = false;
  for (GameObject* ch : children_) ch->world_moved();
}

Vec3 GameObject::transform_point(Vec3 local) const {
  return position() + rotation() * scale(lossy_scale(), local);
}

Vec3 GameObject::inverse_transform_point(Vec3 world) const {
  Vec3 d = rotation().inverse() * (world - position());
  Vec3 s = lossy_scale();
  // An axis scaled to zero has no inverse, so its local coordinate becomes 0.
  auto safe = [](float v, float k) { return k != 0 ? v / k : 0.0f; };
  return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void GameObject::set_position(Vec3 p) {
  local_pos_ = parent_ ? parent_->inverse_transform_point(p) : p;
  world_moved();
}

void GameObject::set_rotation(Quat q) {
  local_rot_ = parent_ ? parent_->rotation().inverse() * q : q;
  world_moved();
}

void GameObject::set_as_last_sibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
}

void GameObject::set_parent(GameObject* p, bool keep_world) {
  if (p == parent_) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // never a child of its own descendant
  // Read the world values and activity before the link changes, since they depend on the old
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  bool was = active_in_hierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  activity_changed();
  scene_->activity_changed();
  world_moved();
  if (p) p->children_.push_back(this);
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = p ? p->lossy_scale() : Vec3{1, 1, 1};
    // World scale 4 under a parent of scale 2 becomes local 2; under a zero scale the world value
    // is kept as it is.
    auto safe = [](float v, float k) { return k != 0 ? v / k : v; };
    local_scale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    world_moved();
  }
  // Comes last, so the callbacks see the finished links and transform.
  notify_activity(was);
}

GameObject* GameObject::find_child(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Active children are tried first, then inactive ones. A matching child without the rest of the
  // path does not end the search: a sibling of the same name is tried next.
  for (int pass = 0; pass < 2; ++pass) {
    for (GameObject* ch : children_) {
      if (ch->destroyed_ || ch->name != head) continue;
      if ((pass == 0) != ch->active_in_hierarchy()) continue;
      if (slash == std::string_view::npos) return ch;
      if (GameObject* g = ch->find_child(path.substr(slash + 1))) return g;
    }
  }
  return nullptr;
}

GameObject* GameObject::find_descendant(std::string_view n) const {
  GameObject* inactive = nullptr;
  std::vector<const GameObject*> stack{this};
  std::vector<const GameObject*> order;
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    // Pushed in reverse so the first child is popped first, which gives parent-before-child order.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    if (o != this) order.push_back(o);
  }
  for (const GameObject* o : order) {
    if (o->destroyed_ || o->name != n) continue;
    if (o->active_in_hierarchy()) return const_cast<GameObject*>(o);
    if (!inactive) inactive = const_cast<GameObject*>(o);
  }
  return inactive;
}

uint32_t detail::class_number(const std::type_info& cls) {
  static std::unordered_map<const std::type_info*, uint32_t> numbers;
  // Numbers start at 1, leaving 0 for a component that was never attached.
  auto [it, added] = numbers.try_emplace(&cls, uint32_t(numbers.size() + 1));
  return it->second;
}

// Reached when a class does not override the step, or calls the base one; the class is then
// recorded as having none.
void Component::update() {
  std::vector<bool>& without = detail::classes_without_update;
  if (class_number_ == 0) return;
  if (class_number_ >= without.size()) without.resize(class_number_ + 1, false);
  without[class_number_] = true;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // `typeid` on a reference to the object yields its dynamic class, so `c` must not be null.
  const Component& added = *c;
  const uint32_t number = detail::class_number(typeid(added));
  attach(std::move(c), number);
}

void GameObject::attach(std::unique_ptr<Component> c, uint32_t class_number) {
  c->class_number_ = class_number;
  c->owner_ = this;
  c->started_ = false;
  all_started_ = false;
  Component* added_ptr = c.get();
  components_.push_back(std::move(c));
  scene_->component_added(added_ptr);
}

}  // namespace dt
