/*
 * Looks up pictures, sounds, materials, templates and scenes by name, running the builder function
 * registered under each. A picture or clip is built at most once and then served by reference from
 * a cache, a material is built afresh for each request, and templates and scenes are handed back
 * as builders for the caller to run. Clips can also be queued ahead for a worker thread; a lookup
 * that arrives first builds the clip itself, and one that arrives midway waits. The clip tables
 * are shared under one mutex, while the other maps are used without a lock.
 */
#include "engine/resources.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace dt::resources {

namespace {

// A clip of the cache: built once, by whoever comes first (the worker or a reader).
struct ClipSlot {
  // Moves only forward, and only under the mutex. Whoever changes queued to building owns the
  // build, which is what keeps a clip from being built twice.
  enum class State { queued, building, ready } state = State::queued;
  AudioClip clip;
};

// Builds queued clips on a thread of its own, one at a time, while the frames go on.
// The slots and the queue are shared under `mutex`; a slot's clip is written only by the
// one that set it building, and read by others only once it is ready.
struct ClipWorker {
  std::mutex mutex;
  std::condition_variable ready;  // a slot became ready
  std::condition_variable work;   // the queue grew, or the worker is to end
  std::map<std::string, std::unique_ptr<ClipSlot>, std::less<>> slots;  // stable addresses
  std::deque<std::string> queue;
  std::thread thread;
  // Set for the worker's builds only; a reader building a clip in its own call leaves it false.
  bool busy = false;  // the worker is inside a build
  bool held = false;  // begins nothing until let go (hold_prepared_clips)
  bool ending = false;
};

struct Registry {
  // A build already running is finished first, since the thread is joined. The join also has to
  // come before the members go, because the worker still reads the builders and slots.
  ~Registry() {
    {
      std::lock_guard lock(clips.mutex);
      clips.ending = true;
      clips.queue.clear();
    }
    clips.work.notify_all();
    if (clips.thread.joinable()) clips.thread.join();
  }
  std::map<std::string, PictureBuilder, std::less<>> picture_builders;
  std::map<std::string, ClipBuilder, std::less<>> clip_builders;
  std::map<std::string, MaterialBuilder, std::less<>> material_builders;
  std::map<std::string, TemplateBuilder, std::less<>> templates;
  std::map<std::string, SceneBuilder, std::less<>> scenes;
  std::vector<SceneBuilder> scene_setups;
  std::map<std::string, Picture, std::less<>> pictures;
  std::map<std::string, PictureSlice, std::less<>> slices;
  ClipWorker clips;
  // Keys of the form "kind:path", so a missing resource is reported once however often it is asked
  // for.
  std::set<std::string, std::less<>> warned;
  std::vector<std::string> refused;
  std::function<void(const std::string&)> sink;
};

// Built on first use, so registrations running before main find it ready whatever order the source
// files are initialised in.
Registry& registry() {
  static Registry r;
  return r;
}

void warn_missing(std::string_view kind, std::string_view path) {
  Registry& r = registry();
  std::string key = std::string(kind) + ":" + std::string(path);
  if (!r.warned.insert(key).second) return;
  std::string line = "missing " + std::string(kind) + " \"" + std::string(path) + "\"";
  if (r.sink) r.sink(line);
}

// The first registration of a name holds; a second is refused and remembered (said on
// standard error at once, as this runs before main, and checked by the tests).
template <class Map, class Builder>
bool add_once(Map& map, std::string_view kind, std::string path, Builder b) {
  if (map.contains(path)) {
    std::string line = "refused a second registration of " + std::string(kind) + " \"" + path + "\"";
    std::fprintf(stderr, "dueltable: %s\n", line.c_str());
    registry().refused.push_back(std::move(line));
    return false;
  }
  // The path is moved from only here, after the refusal message above has had its use of it.
  map.emplace(std::move(path), std::move(b));
  return true;
}

}  // namespace

bool register_picture(std::string path, PictureBuilder b) { return add_once(registry().picture_builders, "picture", std::move(path), std::move(b)); }
bool register_sliced_picture(std::string path, PictureSlice slice, PictureBuilder b) {
  // The path is copied here because the slice needs it afterwards. A refused registration returns
  // before the slice is stored, so the first picture keeps its own slice settings.
  if (!register_picture(path, std::move(b))) return false;
  registry().slices.emplace(std::move(path), slice);
  return true;
}
bool register_clip(std::string path, ClipBuilder b) {
  Registry& r = registry();
  // The worker looks up builders under this same mutex, so the map must not change beneath it.
  std::lock_guard lock(r.clips.mutex);
  return add_once(r.clip_builders, "clip", std::move(path), std::move(b));
}
bool register_material(std::string path, MaterialBuilder b) { return add_once(registry().material_builders, "material", std::move(path), std::move(b)); }
bool register_template(std::string path, TemplateBuilder b) { return add_once(registry().templates, "template", std::move(path), std::move(b)); }
bool register_scene(std::string name, SceneBuilder b) { return add_once(registry().scenes, "scene", std::move(name), std::move(b)); }
void register_scene_setup(SceneBuilder b) { registry().scene_setups.push_back(std::move(b)); }
const std::vector<SceneBuilder>& scene_setups() { return registry().scene_setups; }
const std::vector<std::string>& refused_registrations() { return registry().refused; }

const Picture& picture(std::string_view path) {
  // A miss is not cached: a picture registered later under this path is found by the next call.
  static const Picture empty;
  Registry& r = registry();
  if (auto it = r.pictures.find(path); it != r.pictures.end()) return it->second;
  auto b = r.picture_builders.find(path);
  if (b == r.picture_builders.end()) {
    warn_missing("picture", path);
    return empty;
  }
  Picture p = b->second();
  if (p.name.empty()) p.name = std::string(base_name(path));
  // Map nodes do not move, so references given out earlier stay valid as more pictures are added.
  return r.pictures.emplace(std::string(path), std::move(p)).first->second;
}

namespace {

AudioClip build_clip(const ClipBuilder& b, std::string_view path) {
  AudioClip c = b();
  if (c.name.empty()) c.name = std::string(base_name(path));
  return c;
}

// Builds the slot's clip (set building by the caller, with `lock` held) and wakes the
// readers waiting for it.
void build_slot(ClipWorker& w, std::unique_lock<std::mutex>& lock, ClipSlot& slot, const ClipBuilder& b,
                std::string_view path) {
  // The builder runs unlocked, so other threads can queue and look up clips meanwhile, and a
  // builder may itself ask for a different clip. The building state keeps everyone else off this
  // slot.
  lock.unlock();
  AudioClip c = build_clip(b, path);
  lock.lock();
  slot.clip = std::move(c);
  slot.state = ClipSlot::State::ready;
  w.ready.notify_all();
}

void work_on_clips(Registry& r) {
  ClipWorker& w = r.clips;
  std::unique_lock lock(w.mutex);
  for (;;) {
    // Ending is tested before held, so a hold cannot keep the worker from shutting down.
    w.work.wait(lock, [&] { return w.ending || (!w.held && !w.queue.empty()); });
    if (w.ending) return;
    std::string path = std::move(w.queue.front());
    w.queue.pop_front();
    ClipSlot& slot = *w.slots.at(path);
    if (slot.state != ClipSlot::State::queued) continue;  // a reader took it
    slot.state = ClipSlot::State::building;
    ClipBuilder b = r.clip_builders.at(path);  // a copy: registration may go on meanwhile
    w.busy = true;
    build_slot(w, lock, slot, b, path);
    // The lock has been held since the slot became ready, so no waiter sees the clip ready with
    // busy still set.
    w.busy = false;
    w.ready.notify_all();
  }
}

}  // namespace

const AudioClip& clip(std::string_view path) {
  static const AudioClip empty;
  Registry& r = registry();
  ClipWorker& w = r.clips;
  std::unique_lock lock(w.mutex);
  auto it = w.slots.find(path);
  if (it != w.slots.end()) {
    ClipSlot& slot = *it->second;
    if (slot.state == ClipSlot::State::building)
      w.ready.wait(lock, [&] { return slot.state == ClipSlot::State::ready; });
    if (slot.state == ClipSlot::State::ready) return slot.clip;
    // Queued and not begun: built here, the worker passes it by.
    slot.state = ClipSlot::State::building;
    // Needs no check for a missing builder: slots are made only for registered paths, and builders
    // are never removed.
    ClipBuilder b = r.clip_builders.find(path)->second;
    build_slot(w, lock, slot, b, path);
    return slot.clip;
  }
  auto b = r.clip_builders.find(path);
  if (b == r.clip_builders.end()) {
    // Released first so that the warning sink runs without the clip mutex, which is not recursive.
    lock.unlock();
    warn_missing("sound", path);
    return empty;
  }
  // The slot is entered as building before the lock is let go, so a second reader of this path
  // waits for it.
  ClipSlot& slot = *w.slots.emplace(std::string(path), std::make_unique<ClipSlot>()).first->second;
  slot.state = ClipSlot::State::building;
  ClipBuilder copy = b->second;
  build_slot(w, lock, slot, copy, path);
  return slot.clip;
}

void prepare_clips(const std::vector<std::string>& paths) {
  Registry& r = registry();
  ClipWorker& w = r.clips;
  {
    std::lock_guard lock(w.mutex);
    if (w.ending) return;
    // The newest request goes first, in its own order: the scene just loaded plays soonest.
    size_t at = 0;
    for (const std::string& p : paths) {
      // Skipped without a warning; an actual lookup reports it.
      if (!r.clip_builders.contains(p)) continue;
      if (auto s = w.slots.find(p); s != w.slots.end()) {
        if (s->second->state != ClipSlot::State::queued) continue;
        auto old = std::find(w.queue.begin(), w.queue.end(), p);  // moves up to `at`
        // A position below `at` means this same request already placed the path, so a repeated
        // name is ignored.
        if (old == w.queue.end() || size_t(old - w.queue.begin()) < at) continue;
        w.queue.erase(old);
      } else {
        w.slots.emplace(p, std::make_unique<ClipSlot>());
      }
      // With x, y queued and a, y, b requested: a goes to 0, y moves from 2 to 1, b goes to 2,
      // leaving a, y, b, x.
      w.queue.insert(w.queue.begin() + std::ptrdiff_t(at++), p);
    }
    if (w.queue.empty()) return;
    // The thread starts with the first clip to prepare and then serves all later requests.
    if (!w.thread.joinable()) w.thread = std::thread(work_on_clips, std::ref(r));
  }
  w.work.notify_one();
}

// Holds back only the worker's next build; one under way continues, and lookups still build what
// they need.
void hold_prepared_clips(bool hold) {
  ClipWorker& w = registry().clips;
  {
    std::lock_guard lock(w.mutex);
    w.held = hold;
  }
  w.work.notify_all();
}

void cancel_prepared_clips() {
  ClipWorker& w = registry().clips;
  std::unique_lock lock(w.mutex);
  w.queue.clear();  // their slots stay queued: a lookup builds them
  // Waiting releases the mutex, which the worker needs to finish its current build.
  w.ready.wait(lock, [&] { return !w.busy; });
}

// Neither builds nor waits for a build: queued, building and unknown clips all give false.
bool clip_ready(std::string_view path) {
  ClipWorker& w = registry().clips;
  std::lock_guard lock(w.mutex);
  auto it = w.slots.find(path);
  return it != w.slots.end() && it->second->state == ClipSlot::State::ready;
}

Material material(std::string_view path) {
  Registry& r = registry();
  auto b = r.material_builders.find(path);
  if (b == r.material_builders.end()) {
    warn_missing("material", path);
    Material m;
    m.name = std::string(base_name(path));
    return m;
  }
  Material m = b->second();
  if (m.name.empty()) m.name = std::string(base_name(path));
  return m;
}

// Scene "arena" and path "cards/ace" give the key "arena|cards/ace".
std::string scene_template_path(std::string_view scene, std::string_view path) {
  return std::string(scene) + "|" + std::string(path);
}

// A template registered for the scene wins over the shared one of the same path. The warning comes
// only when both are absent, or when the shared one is and no scene was given.
const TemplateBuilder* template_builder(std::string_view path, std::string_view scene) {
  Registry& r = registry();
  if (!scene.empty())
    if (auto own = r.templates.find(scene_template_path(scene, path)); own != r.templates.end()) return &own->second;
  auto it = r.templates.find(path);
  if (it == r.templates.end()) {
    warn_missing("template", path);
    return nullptr;
  }
  return &it->second;
}

// An unknown scene gives null without a warning.
const SceneBuilder* scene_builder(std::string_view name) {
  Registry& r = registry();
  auto it = r.scenes.find(name);
  return it == r.scenes.end() ? nullptr : &it->second;
}

bool has_picture(std::string_view path) { return registry().picture_builders.count(path) > 0; }
const PictureSlice* picture_slice(std::string_view path) {
  const auto& slices = registry().slices;
  if (slices.empty()) return nullptr;
  auto it = slices.find(path);
  return it == slices.end() ? nullptr : &it->second;
}
bool has_clip(std::string_view path) {
  Registry& r = registry();
  std::lock_guard lock(r.clips.mutex);
  return r.clip_builders.count(path) > 0;
}

namespace {
// Names come out sorted, as the maps are ordered by key.
template <class M>
std::vector<std::string> keys(const M& m) {
  std::vector<std::string> out;
  for (auto& [k, v] : m) out.push_back(k);
  return out;
}
}  // namespace

std::vector<std::string> scene_names() { return keys(registry().scenes); }
std::vector<std::string> picture_paths() { return keys(registry().picture_builders); }
std::vector<std::string> clip_paths() {
  Registry& r = registry();
  std::lock_guard lock(r.clips.mutex);
  return keys(r.clip_builders);
}

void set_warning_sink(std::function<void(const std::string&)> sink) { registry().sink = std::move(sink); }

// "cards/ace" gives "ace", a path without a slash comes back whole, and one ending in a slash
// gives an empty name. The result points into the argument's characters, so it must not outlive
// them.
std::string_view base_name(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace dt::resources
