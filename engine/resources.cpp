#include "engine/resources.h"

#include <cstdio>
#include <map>
#include <set>

namespace dt::resources {

namespace {

struct Registry {
  std::map<std::string, PictureBuilder, std::less<>> picture_builders;
  std::map<std::string, ClipBuilder, std::less<>> clip_builders;
  std::map<std::string, MaterialBuilder, std::less<>> material_builders;
  std::map<std::string, TemplateBuilder, std::less<>> templates;
  std::map<std::string, SceneBuilder, std::less<>> scenes;
  std::vector<SceneBuilder> scene_setups;
  std::map<std::string, Picture, std::less<>> pictures;
  std::map<std::string, AudioClip, std::less<>> clips;
  std::set<std::string, std::less<>> warned;
  std::vector<std::string> refused;
  std::function<void(const std::string&)> sink;
};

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
  map.emplace(std::move(path), std::move(b));
  return true;
}

}  // namespace

bool register_picture(std::string path, PictureBuilder b) { return add_once(registry().picture_builders, "picture", std::move(path), std::move(b)); }
bool register_clip(std::string path, ClipBuilder b) { return add_once(registry().clip_builders, "clip", std::move(path), std::move(b)); }
bool register_material(std::string path, MaterialBuilder b) { return add_once(registry().material_builders, "material", std::move(path), std::move(b)); }
bool register_template(std::string path, TemplateBuilder b) { return add_once(registry().templates, "template", std::move(path), std::move(b)); }
bool register_scene(std::string name, SceneBuilder b) { return add_once(registry().scenes, "scene", std::move(name), std::move(b)); }
void register_scene_setup(SceneBuilder b) { registry().scene_setups.push_back(std::move(b)); }
const std::vector<SceneBuilder>& scene_setups() { return registry().scene_setups; }
const std::vector<std::string>& refused_registrations() { return registry().refused; }

const Picture& picture(std::string_view path) {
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
  return r.pictures.emplace(std::string(path), std::move(p)).first->second;
}

const AudioClip& clip(std::string_view path) {
  static const AudioClip empty;
  Registry& r = registry();
  if (auto it = r.clips.find(path); it != r.clips.end()) return it->second;
  auto b = r.clip_builders.find(path);
  if (b == r.clip_builders.end()) {
    warn_missing("sound", path);
    return empty;
  }
  AudioClip c = b->second();
  if (c.name.empty()) c.name = std::string(base_name(path));
  return r.clips.emplace(std::string(path), std::move(c)).first->second;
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

std::string scene_template_path(std::string_view scene, std::string_view path) {
  return std::string(scene) + "|" + std::string(path);
}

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

const SceneBuilder* scene_builder(std::string_view name) {
  Registry& r = registry();
  auto it = r.scenes.find(name);
  return it == r.scenes.end() ? nullptr : &it->second;
}

bool has_picture(std::string_view path) { return registry().picture_builders.count(path) > 0; }
bool has_clip(std::string_view path) { return registry().clip_builders.count(path) > 0; }

namespace {
template <class M>
std::vector<std::string> keys(const M& m) {
  std::vector<std::string> out;
  for (auto& [k, v] : m) out.push_back(k);
  return out;
}
}  // namespace

std::vector<std::string> scene_names() { return keys(registry().scenes); }
std::vector<std::string> picture_paths() { return keys(registry().picture_builders); }
std::vector<std::string> clip_paths() { return keys(registry().clip_builders); }

void set_warning_sink(std::function<void(const std::string&)> sink) { registry().sink = std::move(sink); }

std::string_view base_name(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace dt::resources
