#include "engine/scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/resources.h"

namespace dt {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Sequences first: their frames may hold handles, never raw pointers past a call.
  for (auto& e : sequences_)
    if (e->top) e->top.destroy();
  sequences_.clear();
  // Children before parents is not needed: destroy flags only; delete in reverse order.
  type_cache_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));  // no components yet: the kept lists stay
  if (parent) ref.set_parent(parent, false);
  return ref;
}

void Scene::adopt(std::unique_ptr<GameObject> obj) {
  objects_.push_back(std::move(obj));
  structure_changed();
}

const std::vector<Component*>& Scene::components_of(const std::type_info& type, bool (*matches)(Component*)) const {
  TypeCache& cache = type_cache_[&type];
  cache.matches = matches;
  if (cache.generation != structure_generation_) {
    cache.components.clear();
    for (auto& o : objects_)
      for (auto& c : o->components())
        if (matches(c.get())) cache.components.push_back(c.get());
    cache.generation = structure_generation_;
  }
  return cache.components;
}

namespace {
// Kept lists run in creation order of the objects (the order of objects_): compares an
// entry's object with a creation index.
struct CreationOrder {
  bool operator()(const Component* e, uint64_t v) const { return e->object().creation_index() < v; }
  bool operator()(uint64_t v, const Component* e) const { return v < e->object().creation_index(); }
};

// An object's new component comes after its others: it goes after every entry of an
// object made no later than its own.
void insert_in_creation_order(std::vector<Component*>& list, Component* c) {
  const uint64_t at = c->object().creation_index();
  if (list.empty() || list.back()->object().creation_index() <= at)
    list.push_back(c);
  else
    list.insert(std::upper_bound(list.begin(), list.end(), at, CreationOrder{}), c);
}
}  // namespace

void Scene::component_added(Component* c) {
  ++start_changes_;
  for (auto& [type, cache] : type_cache_)
    if (cache.generation == structure_generation_ && cache.matches(c)) insert_in_creation_order(cache.components, c);
}

GameObject* Scene::instantiate(std::string_view path, Vec3 pos, Quat rot, GameObject* parent) {
  const TemplateBuilder* b = resources::template_builder(path, name_);
  if (!b) return nullptr;
  ObjectRef made = (*b)(*this);
  GameObject* obj = made.get();
  if (!obj) return nullptr;
  obj->name = std::string(resources::base_name(path));
  if (parent) obj->set_parent(parent, false);
  obj->set_position(pos);
  obj->set_rotation(rot);
  return obj;
}

GameObject* Scene::instantiate(std::string_view path) {
  const TemplateBuilder* b = resources::template_builder(path, name_);
  if (!b) return nullptr;
  GameObject* obj = (*b)(*this).get();
  if (obj) obj->name = std::string(resources::base_name(path));
  return obj;
}

namespace {
GameObject* copy_tree(Scene& scene, const GameObject& src, GameObject* parent) {
  GameObject& dst = scene.create(src.name, nullptr);
  dst.tag = src.tag;
  dst.set_active(src.active_self());
  if (parent) dst.set_parent(parent, false);
  dst.set_local_position(src.local_position());
  dst.set_local_rotation(src.local_rotation());
  dst.set_local_scale(src.local_scale());
  for (auto& c : src.components()) dst.attach(c->clone());
  for (GameObject* ch : src.children())
    if (!ch->is_destroyed()) copy_tree(scene, *ch, &dst);
  return &dst;
}
}  // namespace

GameObject* Scene::instantiate(const GameObject& original, Vec3 pos, Quat rot, GameObject* parent) {
  GameObject* obj = copy_tree(*this, original, nullptr);
  obj->set_active(original.active_self());
  if (parent) obj->set_parent(parent, false);
  obj->set_position(pos);
  obj->set_rotation(rot);
  return obj;
}

GameObject* Scene::find_in(std::string_view name, bool active) const {
  for (auto& o : objects_)
    if (!o->is_destroyed() && o->name == name && o->active_in_hierarchy() == active) return o.get();
  return nullptr;
}

GameObject* Scene::find(std::string_view path) const {
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    if (GameObject* o = find_in(path, true)) return o;
    return find_in(path, false);
  }
  std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
  for (int pass = 0; pass < 2; ++pass)
    for (auto& o : objects_) {
      if (o->is_destroyed() || o->name != head || o->active_in_hierarchy() != (pass == 0)) continue;
      if (GameObject* g = o->find_child(rest)) return g;
    }
  return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
  GameObject* inactive = nullptr;
  for (auto& o : objects_) {
    if (o->is_destroyed() || o->tag != tag) continue;
    if (o->active_in_hierarchy()) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->is_destroyed() && o->tag == tag && o->active_in_hierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::find_all(std::string_view name) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->is_destroyed() && o->name == name && o->active_in_hierarchy()) out.push_back(o.get());
  return out;
}

int Scene::count_active(std::string_view name) const { return int(find_all(name).size()); }
int Scene::count_active_with_tag(std::string_view tag) const { return int(find_all_with_tag(tag).size()); }

void Scene::run_start_steps() {
  // After a whole pass the only components still waiting on active objects are switched
  // off ones; until something is attached, switched on or off or re-parented, or one of
  // those is switched on, another pass would start nothing.
  if (start_changes_ == start_changes_seen_ &&
      std::none_of(waiting_switched_off_.begin(), waiting_switched_off_.end(),
                   [](const Component* c) { return c->enabled; }))
    return;
  start_changes_seen_ = start_changes_;
  waiting_switched_off_.clear();
  // Objects created by a start step start in the next frame (the list grows behind us).
  size_t n = objects_.size();
  for (size_t i = 0; i < n && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->all_started_ || o->is_destroyed() || !o->active_in_hierarchy()) continue;
    bool all = true;
    for (size_t k = 0; k < o->components().size(); ++k) {
      Component* c = o->components()[k].get();
      if (c->started_) continue;
      if (!c->enabled) {
        all = false;
        waiting_switched_off_.push_back(c);
        continue;
      }
      c->started_ = true;
      c->start();
      if (engine_->pending_load_) {  // a start step asked for another scene
        ++start_changes_;
        return;
      }
    }
    // A component added to it meanwhile clears the mark again.
    if (all) o->all_started_ = true;
  }
}

void Scene::run_frame_steps() {
  // Only components that started can step, so those attached meanwhile wait for the next
  // frame: the list as it is now serves the whole pass. An object switched off or
  // destroyed by a step is checked at each of its components. Classes found to have no
  // frame step of their own leave the list for good.
  components_of(typeid(Updating), [](Component* c) { return detail::class_may_update(c->class_number_); });
  std::vector<Component*>& updating = type_cache_[&typeid(Updating)].components;
  std::erase_if(updating, [](const Component* c) { return !detail::class_may_update(c->class_number_); });
  stepping_ = updating;
  for (Component* c : stepping_) {
    const GameObject& o = c->object();
    if (!c->started_ || !c->enabled || o.is_destroyed() || !o.active_in_hierarchy()) continue;
    c->update();
    if (engine_->leaving_scene()) break;  // nothing acts on a scene being left
  }
  stepping_.clear();
}

void Scene::remove_destroyed() {
  // Sequences of destroyed objects end first.
  for (auto& e : sequences_)
    if (!e->done && (!e->owner_object || e->owner_object->is_destroyed())) e->done = true;
  drop_finished_sequences();
  if (doomed_.empty()) return;
  // A child put under an object after its destroy() goes with it (it would be left
  // pointing at a freed parent otherwise).
  for (size_t i = 0; i < doomed_.size(); ++i) {
    const GameObject* o = doomed_[i];
    for (GameObject* ch : o->children())
      if (!ch->is_destroyed()) ch->destroy();
  }
  // Off their live parents, in creation order.
  std::sort(doomed_.begin(), doomed_.end(),
            [](const GameObject* a, const GameObject* b) { return a->creation_index() < b->creation_index(); });
  for (size_t i = 0; i < doomed_.size(); ++i) {
    GameObject* o = doomed_[i];
    if (o->parent() && !o->parent()->is_destroyed()) o->set_parent(nullptr, true);
  }
  // Detach destroyed children lists so no live object points at a deleted one. The list
  // runs in creation order: nothing before the earliest destroyed object moves.
  std::vector<std::unique_ptr<GameObject>> dead;
  const uint64_t earliest =
      (*std::min_element(doomed_.begin(), doomed_.end(), [](const GameObject* a, const GameObject* b) {
        return a->creation_index() < b->creation_index();
      }))->creation_index();
  size_t kept = size_t(std::lower_bound(objects_.begin(), objects_.end(), earliest,
                                        [](const auto& o, uint64_t v) { return o->creation_index() < v; }) -
                       objects_.begin());
  for (size_t i = kept; i < objects_.size(); ++i) {
    if (objects_[i]->is_destroyed())
      dead.push_back(std::move(objects_[i]));
    else
      objects_[kept++] = std::move(objects_[i]);
  }
  objects_.resize(kept);
  // The kept lists lose the components of the dead and keep their order.
  for (auto& [type, cache] : type_cache_) {
    if (cache.generation != structure_generation_) continue;
    std::vector<Component*>& list = cache.components;
    for (const auto& o : dead) {
      auto [from, to] = std::equal_range(list.begin(), list.end(), o->creation_index(), CreationOrder{});
      list.erase(from, to);
    }
  }
  doomed_.clear();
  ++start_changes_;  // the switched-off components kept by the start steps may be among them
  dead.clear();
}

SequenceId Scene::add_sequence(Component& owner, Sequence seq) {
  auto entry = std::make_unique<SequenceEntry>();
  entry->owner = &owner;
  entry->owner_object = owner.object().ref();
  entry->top = seq.release();
  entry->id = next_sequence_id_++;
  if (!entry->top) return 0;
  entry->top.promise().entry = entry.get();
  entry->leaf = &entry->top.promise();
  SequenceEntry* e = entry.get();
  sequences_.push_back(std::move(entry));
  e->running = true;
  e->top.resume();
  e->running = false;
  if (e->top.done()) e->done = true;
  return e->id;
}

void Scene::stop_sequence(Component& owner, SequenceId id) {
  for (auto& e : sequences_)
    if (e->owner == &owner && e->id == id) e->done = true;
}

void Scene::stop_sequences(Component& owner) {
  for (auto& e : sequences_)
    if (e->owner == &owner) e->done = true;
}

bool Scene::is_sequence_running(Component& owner, SequenceId id) const {
  for (auto& e : sequences_)
    if (e->owner == &owner && e->id == id) return !e->done;
  return false;
}

namespace {
// Waits are written in single precision (seconds(0.1f), seconds(4.05f)): a float that
// names a whole number of frames may lie a little above it, by up to half a float step
// (about 2.4e-7 at 4 s). The slack grows with the wait so such a wait still ends on its
// frame, and stays far below a frame (1/60 s) for any wait a game could ask for.
bool enough(double elapsed, double target) { return elapsed + 1e-6 * (1 + target) >= target; }

bool wait_is_over(WaitState& w, Engine& engine) {
  int64_t frame = engine.frame_count();
  if (frame <= w.since_frame) return false;
  switch (w.kind) {
    case WaitState::Kind::none:
    case WaitState::Kind::frame:
      return true;
    case WaitState::Kind::scaled:
      w.elapsed += kFrameSeconds * engine.time_scale();
      return engine.time_scale() > 0 && enough(w.elapsed, w.target);
    case WaitState::Kind::real:
      w.elapsed += kFrameSeconds;
      return enough(w.elapsed, w.target);
    case WaitState::Kind::condition:
      return !w.condition || w.condition();
    case WaitState::Kind::child:
      return false;  // resumed by the child when it ends
  }
  return false;
}
}  // namespace

void Scene::resume_sequences() {
  size_t n = sequences_.size();
  for (size_t i = 0; i < n && i < sequences_.size(); ++i) {
    SequenceEntry* e = sequences_[i].get();
    if (e->done) continue;
    if (!e->owner_object || e->owner_object->is_destroyed()) {
      e->done = true;
      continue;
    }
    if (!wait_is_over(e->leaf->wait, *engine_)) continue;
    e->leaf->wait = {};
    e->running = true;
    Sequence::Handle::from_promise(*e->leaf).resume();
    e->running = false;
    if (e->top.done()) e->done = true;
    if (engine_->pending_load_) break;
  }
  drop_finished_sequences();
}

void Scene::drop_finished_sequences() {
  for (auto it = sequences_.begin(); it != sequences_.end();) {
    SequenceEntry* e = it->get();
    if (e->done && !e->running) {
      if (e->top) e->top.destroy();
      it = sequences_.erase(it);
    } else {
      ++it;
    }
  }
}

// Sequence plumbing ---------------------------------------------------------

namespace {
void begin_wait(Sequence::Handle h, WaitState w) {
  auto& p = h.promise();
  w.since_frame = p.entry ? p.entry->owner->engine().frame_count() : 0;
  p.wait = std::move(w);
  if (p.entry) p.entry->leaf = &p;
}
}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    auto parent = p.continuation;
    if (p.entry) p.entry->leaf = &parent.promise();
    parent.promise().wait = {};
    return parent;
  }
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  std::fprintf(stderr, "fatal: exception escaped a timed sequence\n");
  std::abort();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  auto& pp = parent.promise();
  auto& cp = h_.promise();
  cp.entry = pp.entry;
  cp.continuation = parent;
  WaitState w;
  w.kind = WaitState::Kind::child;
  pp.wait = w;
  if (pp.entry) pp.entry->leaf = &cp;
  return h_;
}

void NextFrame::await_suspend(Sequence::Handle h) noexcept {
  WaitState w;
  w.kind = WaitState::Kind::frame;
  begin_wait(h, std::move(w));
}

void WaitSeconds::await_suspend(Sequence::Handle h) noexcept {
  WaitState w;
  w.kind = real ? WaitState::Kind::real : WaitState::Kind::scaled;
  w.target = seconds;
  begin_wait(h, std::move(w));
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
  WaitState w;
  w.kind = WaitState::Kind::condition;
  w.condition = std::move(condition);
  begin_wait(h, std::move(w));
}

SequenceId start_sequence(Component& owner, Sequence seq) {
  return owner.scene().add_sequence(owner, std::move(seq));
}
void stop_sequence(Component& owner, SequenceId id) { owner.scene().stop_sequence(owner, id); }
void stop_sequences(Component& owner) { owner.scene().stop_sequences(owner); }
bool is_sequence_running(Component& owner, SequenceId id) {
  return owner.scene().is_sequence_running(owner, id);
}

}  // namespace dt

namespace dt {

GameObject* require_object(Scene& scene, std::string_view name) {
  if (GameObject* o = scene.find(name)) return o;
  std::string what = "scene \"" + scene.name() + "\" has no object \"" + std::string(name) + "\"";
  scene.engine().log().warn(what);
  if (scene.engine().strict()) throw MissingObject(what);
  return nullptr;
}

void report_missing_component(Scene& scene, std::string_view name, std::string_view type) {
  std::string what = "object \"" + std::string(name) + "\" of scene \"" + scene.name() + "\" has no " + std::string(type);
  scene.engine().log().warn(what);
  if (scene.engine().strict()) throw MissingObject(what);
}

}  // namespace dt
