// Scene objects, their transforms and components, and weak handles to them.
//
// A Scene owns its GameObjects; a GameObject owns its Components. Code that keeps an
// object or component past the current call keeps an ObjectRef or a Ref<T>: a slot index
// plus generation that reads null once the object is destroyed (destroy is deferred to
// the end of the frame, see Engine::step_frame). Raw pointers are valid for one call.
//
// Transforms: local position, rotation (quaternion) and scale relative to the parent;
// world values are computed through the parents (scale is the "lossy" product, as
// rotated non-uniform parents cannot be represented exactly).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math.h"

namespace dt {

class GameObject;
class Component;
class Scene;
class Engine;
class Collider;

// Weak handle to a GameObject.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* obj);  // NOLINT: implicit from a live object (or null)
  GameObject* get() const;           // null once destroyed
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { index_ = generation_ = 0; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

 private:
  uint32_t index_ = 0, generation_ = 0;  // generation 0 is the null handle
};

namespace detail {
// Process-wide slot table behind ObjectRef: the object in each slot and the slot's
// generation, which moves on when the object goes. Slot 0 is never used.
struct RefSlot {
  GameObject* obj = nullptr;
  uint32_t generation = 1;
};
inline std::vector<RefSlot>& ref_slots() {
  static std::vector<RefSlot> slots(1);
  return slots;
}
}  // namespace detail

inline GameObject* ObjectRef::get() const {
  if (generation_ == 0) return nullptr;
  const std::vector<detail::RefSlot>& slots = detail::ref_slots();
  if (index_ >= slots.size()) return nullptr;
  const detail::RefSlot& s = slots[index_];
  return s.generation == generation_ ? s.obj : nullptr;
}

// Weak handle to a component: valid while its object lives.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT: implicit from a live component (or null)
  T* get() const { return owner_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { owner_.reset(); ptr_ = nullptr; }
  ObjectRef object() const { return owner_; }

 private:
  ObjectRef owner_;
  T* ptr_ = nullptr;
};

// Base of everything attached to an object: controllers, games' small components and
// the engine's own parts. start() runs once, in the first frame in which the object is
// active, before that frame's button events; update() once per frame afterwards.
class Component {
 public:
  virtual ~Component();
  virtual void start() {}
  // The engine's own does nothing, and marks its class as one the frame steps may skip
  // (so an override never calls it).
  virtual void update();
  virtual void on_enable() {}   // the object became active in the hierarchy
  virtual void on_disable() {}  // the object became inactive in the hierarchy
  virtual void on_trigger_enter(Collider& /*other*/) {}
  // An animation event calling `method` by name; return true if handled.
  virtual bool on_message(std::string_view /*method*/, std::string_view /*arg*/) { return false; }
  virtual std::unique_ptr<Component> clone() const = 0;

  GameObject& object() const { return *owner_; }
  Scene& scene() const;
  Engine& engine() const;
  bool is_started() const { return started_; }
  bool enabled = true;

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;

 private:
  friend class GameObject;
  friend class Scene;
  template <class T>
  friend T* component_as(Component* c);
  GameObject* owner_ = nullptr;
  uint32_t class_number_ = 0;  // of its own class, given when attached; 0 before
  bool started_ = false;
};

namespace detail {
// A small number (from 1) for each class of component ever attached.
uint32_t class_number(const std::type_info& cls);
template <class T>
uint32_t class_number_of() {
  static const uint32_t number = class_number(typeid(T));
  return number;
}
// By class number: true once a component of that class ran the engine's own (empty)
// update(), so the frame steps may skip the class.
inline std::vector<bool> classes_without_update;
inline bool class_may_update(uint32_t number) {
  return number >= classes_without_update.size() || !classes_without_update[number];
}
// Per type T, by class number: whether that class is (derived from) T; -1 not asked yet.
template <class T>
inline std::vector<int8_t> class_is_a;
}  // namespace detail

// dynamic_cast<T*>(c) for an attached component, asked once per class and then looked up.
template <class T>
T* component_as(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);
  } else {
    const uint32_t n = c->class_number_;
    std::vector<int8_t>& known = detail::class_is_a<T>;
    if (n != 0 && n < known.size() && known[n] >= 0) return known[n] ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    if (n != 0) {
      if (n >= known.size()) known.resize(n + 1, -1);
      known[n] = t != nullptr;
    }
    return t;
  }
}

// CRTP helper that gives a component its clone().
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  // Objects alive in every scene of the process (templates being built included).
  static size_t live_count();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  ObjectRef ref() const { return ObjectRef(this); }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  // Activity. active_in_hierarchy(): this object and all its parents are switched on;
  // kept until it or a parent is switched or given another parent.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const {
    if (!activity_known_) work_out_activity();
    return active_in_hierarchy_;
  }
  void set_active(bool on);
  bool is_destroyed() const { return destroyed_; }
  void destroy();  // deferred to the end of the frame; takes the children with it

  // Local transform.
  Vec3 local_position() const { return local_pos_; }
  void set_local_position(Vec3 p) { local_pos_ = p, world_moved(); }
  Quat local_rotation() const { return local_rot_; }
  void set_local_rotation(Quat q) { local_rot_ = q, world_moved(); }
  Vec3 local_euler() const { return local_rot_.to_euler(); }
  void set_local_euler(Vec3 deg) { local_rot_ = Quat::euler(deg), world_moved(); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s, world_moved(); }

  // World transform, kept from the last time it was asked for until this object or a
  // parent moves. `world_stamp()` changes whenever it is worked out again, so a value
  // derived from it (a collider's bounds) can be kept while the stamp stays.
  Vec3 position() const { return world().pos; }
  void set_position(Vec3 p);
  Quat rotation() const { return world().rot; }
  void set_rotation(Quat q);
  Vec3 euler() const { return rotation().to_euler(); }
  void set_euler(Vec3 deg) { set_rotation(Quat::euler(deg)); }
  Vec3 lossy_scale() const { return world().scale; }
  uint64_t world_stamp() const { return world().stamp; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 transform_point(Vec3 local) const;          // local point -> world
  Vec3 inverse_transform_point(Vec3 world) const;  // world point -> local
  // Moves along its own axes (turned by its rotation, not scaled) or the world's.
  void translate_self(Vec3 d) { set_position(position() + rotation() * d); }
  void translate_world(Vec3 d) { set_position(position() + d); }
  // Turns about its own axes (composed on the right) or the world's.
  void rotate_self(Vec3 euler_deg) { local_rot_ = local_rot_ * Quat::euler(euler_deg), world_moved(); }
  void rotate_world(Vec3 euler_deg) { set_rotation(Quat::euler(euler_deg) * rotation()); }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  // keep_world: keep the world position/rotation/scale (as re-parenting usually does);
  // otherwise keep the local values.
  void set_parent(GameObject* p, bool keep_world = true);
  // Moves this object after its siblings: on a canvas it then draws over them.
  void set_as_last_sibling();
  const std::vector<GameObject*>& children() const { return children_; }
  // A direct child by name, or a path "a/b/c" through children (active ones first).
  GameObject* find_child(std::string_view name_or_path) const;
  GameObject* find_descendant(std::string_view name) const;  // depth-first, active first

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), detail::class_number_of<T>());
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = component_as<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* get_in_children() const {  // self first, then descendants depth-first
    if (T* t = get<T>()) return t;
    for (GameObject* ch : children_)
      if (T* t = ch->get_in_children<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all_in_children() const {
    std::vector<T*> out;
    collect<T>(out);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void attach(std::unique_ptr<Component> c);
  void attach(std::unique_ptr<Component> c, uint32_t class_number);  // of c's own class

  uint64_t creation_index() const { return creation_index_; }

 private:
  friend class Scene;
  friend class ObjectRef;
  template <class T>
  void collect(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = component_as<T>(c.get())) out.push_back(t);
    for (GameObject* ch : children_) ch->collect<T>(out);
  }
  void notify_activity(bool was_active);
  void work_out_activity() const;
  // As with the world transform, a kept activity implies a kept one in the parent.
  void activity_changed();
  struct World {
    Vec3 pos;
    Quat rot;
    Vec3 scale{1, 1, 1};
    uint64_t stamp = 0;
  };
  const World& world() const {
    if (!world_valid_) work_out_world();
    return world_;
  }
  void work_out_world() const;
  // A parent is worked out before its children, so an object whose world is stale has
  // only stale children below it.
  void world_moved() {
    if (world_valid_) mark_world_stale();
  }
  void mark_world_stale();

  Scene* scene_;
  bool active_ = true;
  bool destroyed_ = false;
  Vec3 local_pos_;
  Quat local_rot_;
  Vec3 local_scale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  mutable World world_;
  mutable bool world_valid_ = false;
  mutable bool active_in_hierarchy_ = false;
  mutable bool activity_known_ = false;
  bool all_started_ = false;  // no component waits for its start step
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t creation_index_ = 0;
  uint32_t slot_ = 0;  // in the table behind ObjectRef
};

template <class T>
Ref<T>::Ref(T* c) : owner_(c ? &static_cast<Component*>(c)->object() : nullptr), ptr_(c) {}

}  // namespace dt
