// A scene: the objects of one screen, in creation order, and their timed sequences.
//
// The Engine owns the current scene and replaces it on a scene load; leaving a scene
// destroys its objects (handles read null) and ends its sequences. Objects are found by
// name with active objects first (then inactive ones), so a controller can reach a panel
// that starts hidden. Destroy requests are carried out at the engine's fixed step.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"

namespace dt {

struct SequenceEntry {
  Component* owner = nullptr;
  ObjectRef owner_object;
  Sequence::Handle top;
  Sequence::promise_type* leaf = nullptr;  // the innermost running sequence
  SequenceId id = 0;
  bool done = false;
  bool running = false;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // A new object, active, at the origin, under `parent` (local values).
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // A copy of the template at `path` ("prefab/x"), named after the path's last part, at
  // world position `pos` and rotation `rot`. Null (and one warning) when no such template.
  GameObject* instantiate(std::string_view path, Vec3 pos, Quat rot, GameObject* parent = nullptr);
  GameObject* instantiate(std::string_view path);  // at the template's own place
  // A copy of a live object with its tag, components, materials and children.
  GameObject* instantiate(const GameObject& original, Vec3 pos, Quat rot, GameObject* parent = nullptr);

  // Name or "parent/child" path; active objects first. Skips destroyed objects.
  GameObject* find(std::string_view name_or_path) const;
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;  // active only
  std::vector<GameObject*> find_all(std::string_view name) const;          // active only
  int count_active(std::string_view name) const;
  int count_active_with_tag(std::string_view tag) const;

  // Every live object in creation order (valid for this call).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Components of type T on objects active in the hierarchy, in creation order.
  template <class T>
  std::vector<T*> active_components() const {
    std::vector<T*> out;
    active_components(out);
    return out;
  }
  // The same into a list of the caller's (emptied first), to keep its room.
  template <class T>
  void active_components(std::vector<T*>& out) const {
    const std::vector<Component*>& all =
        components_of(typeid(T), [](Component* c) { return component_as<T>(c) != nullptr; });
    out.clear();
    out.reserve(all.size());
    for (Component* c : all) {
      const GameObject& o = c->object();
      if (!o.is_destroyed() && o.active_in_hierarchy()) out.push_back(static_cast<T*>(c));
    }
  }
  // Something was added or removed: cached component lists are rebuilt on next use.
  void structure_changed() { ++structure_generation_; }
  // A component was attached: it joins the kept lists where a rebuild would put it.
  void component_added(Component* c);
  void object_destroyed(GameObject& obj) { doomed_.push_back(&obj); }
  // An object was switched on or off or given another parent.
  void activity_changed() { ++start_changes_; }

  // Engine side -----------------------------------------------------------
  void run_start_steps();
  void run_frame_steps();
  void resume_sequences();
  void remove_destroyed();
  SequenceId add_sequence(Component& owner, Sequence seq);
  void stop_sequence(Component& owner, SequenceId id);
  void stop_sequences(Component& owner);
  bool is_sequence_running(Component& owner, SequenceId id) const;
  uint64_t next_creation_index() { return ++creation_counter_; }
  void adopt(std::unique_ptr<GameObject> obj);

 private:
  GameObject* find_in(std::string_view name, bool active) const;
  // Keyed by the type_info's address: a type seen under two addresses only gets two lists.
  const std::vector<Component*>& components_of(const std::type_info& type, bool (*matches)(Component*)) const;
  struct Updating {};  // the key of the list of components whose class may have a frame step
  void drop_finished_sequences();

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<SequenceEntry>> sequences_;
  SequenceId next_sequence_id_ = 1;
  uint64_t creation_counter_ = 0;
  struct TypeCache {
    uint64_t generation = 0;
    bool (*matches)(Component*) = nullptr;
    std::vector<Component*> components;
  };
  mutable std::unordered_map<const std::type_info*, TypeCache> type_cache_;
  uint64_t structure_generation_ = 1;
  std::vector<GameObject*> doomed_;  // destroyed since the last removal
  std::vector<Component*> stepping_;  // the frame steps' own copy of the updating list
  // What the start steps may skip: see run_start_steps().
  uint64_t start_changes_ = 1, start_changes_seen_ = 0;
  std::vector<Component*> waiting_switched_off_;
};

// Objects a scene must contain. A missing one is a programming error: its name and the
// scene's are logged as a warning, and in strict engines (tests) MissingObject is thrown;
// otherwise null comes back. Use plain find() for objects that may rightly be absent.
struct MissingObject : std::runtime_error {
  using std::runtime_error::runtime_error;
};
GameObject* require_object(Scene& scene, std::string_view name);
// The component T of a required object (its absence is the same error).
template <class T>
T* require(Scene& scene, std::string_view name);

void report_missing_component(Scene& scene, std::string_view name, std::string_view type);

template <class T>
T* require(Scene& scene, std::string_view name) {
  GameObject* o = require_object(scene, name);
  if (!o) return nullptr;
  if (T* c = o->get<T>()) return c;
  report_missing_component(scene, name, typeid(T).name());
  return nullptr;
}

}  // namespace dt
