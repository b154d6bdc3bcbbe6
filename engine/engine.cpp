#include "engine/engine.h"

#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt {

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  log_.set_echo(options_.echo_log);
  input_.set_touch_path(options_.touch_path);
  resources::set_warning_sink([this](const std::string& line) { log_.warn(line); });
  auto warn = [this](const std::string& line) { log_.warn(line); };
  if (options_.settings_backend) {
    settings_ = std::make_unique<Settings>(options_.settings_backend(), warn);
    settings_->load();
  } else if (options_.data_dir.empty()) {
    settings_ = std::make_unique<Settings>();
  } else {
    settings_ = std::make_unique<Settings>(options_.data_dir / "settings.txt", warn);
    settings_->load();
  }
  ui_ = std::make_unique<UiSystem>();
}

Engine::~Engine() {
  if (options_.prepare_clips) resources::cancel_prepared_clips();
  scene_.reset();
  resources::set_warning_sink({});
}

AdService& Engine::ads() {
  if (!ads_) ads_ = make_stand_in_ads();
  return *ads_;
}

void Engine::set_ads(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }

UiSystem& Engine::ui() { return *ui_; }

bool Engine::scene_exists(std::string_view name) { return resources::scene_builder(name) != nullptr; }

bool Engine::load_scene_now(std::string_view name) {
  const SceneBuilder* builder = resources::scene_builder(name);
  if (!builder) {
    log_.warn("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pending_load_.reset();
  scene_.reset();  // the old scene's objects and sequences end here
  ui_->reset();
  if (ads_) ads_->scene_changed();
  gravity = {0, -9.81f, 0};
  physics_accumulator_ = 0;
  input_hook_ = {};
  scene_ = std::make_unique<Scene>(*this, std::string(name));
  ++scene_loads_;
  (*builder)(*scene_);
  for (const SceneBuilder& setup : resources::scene_setups()) setup(*scene_);
  if (options_.prepare_clips) prepare_scene_clips();
  return true;
}

void Engine::prepare_scene_clips() {
  std::vector<std::string> paths;
  for (const auto& o : scene_->objects())
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<const AudioSource*>(c.get()); s && !s->clip.empty()) paths.push_back(s->clip);
  // Clips a game names only when it plays them come after.
  std::vector<std::string> rest = resources::clip_paths();
  paths.insert(paths.end(), rest.begin(), rest.end());
  resources::prepare_clips(paths);
}

bool Engine::leaving_scene() const { return pending_load_.has_value(); }

void Engine::load_scene(std::string_view name) {
  if (!scene_exists(name)) {
    log_.warn("no scene named \"" + std::string(name) + "\"; going to the menu");
    pending_load_ = "main";
    return;
  }
  pending_load_ = std::string(name);
}

void Engine::apply_pending_load() {
  if (!pending_load_) return;
  std::string name = *pending_load_;
  pending_load_.reset();
  if (!load_scene_now(name) && name != "main") load_scene_now("main");
}

void Engine::step_frame(const FrameInput& frame_input) {
  // 1. Input and time of this frame.
  ++frame_;
  if (input_hook_) {
    FrameInput in = frame_input;
    InputHook hook = input_hook_;  // the hook may ask for a load, which clears it
    hook(in);
    input_.set_frame(std::move(in));
  } else {
    input_.set_frame(frame_input);
  }
  time_ += kFrameSeconds * time_scale_;
  real_time_ += kFrameSeconds;
  if (scene_) {
    Scene& scene = *scene_;
    // 2. Start steps of objects new since the last frame.
    scene.run_start_steps();
    // 3. Button events in finger order.
    if (!pending_load_) ui_->dispatch(scene, input_);
    // 4. Frame steps in creation order.
    if (!pending_load_) scene.run_frame_steps();
    if (ads_) ads_->update(*this);
    // 5. Timed sequences whose wait is over.
    if (!pending_load_) scene.resume_sequences();
    // 6. Physics and trigger contacts.
    if (!pending_load_) step_physics(scene, delta_time(), physics_accumulator_);
    // 7. Animations and their events.
    if (!pending_load_) step_animations(scene, delta_time());
    // 8. Particles.
    if (!pending_load_) step_particles(scene, delta_time());
    // 9. Deferred destroys.
    scene.remove_destroyed();
  }
  // 10. A requested scene load.
  apply_pending_load();
  // 11. Settings written at the end of every frame that changed them.
  if (settings_->is_dirty()) settings_->save();
}

void Engine::push_sound(SoundEvent e) {
  // Nobody may be taking them (a script that never asks): keep the newest only.
  constexpr size_t kKeep = 4096;
  if (sounds_heard_.size() >= kKeep) sounds_heard_.erase(sounds_heard_.begin(), sounds_heard_.begin() + kKeep / 2);
  if (sound_events_.size() >= kKeep) sound_events_.erase(sound_events_.begin(), sound_events_.begin() + kKeep / 2);
  if (e.kind == SoundEvent::Kind::play) sounds_heard_.push_back(e.source_name + "/" + e.clip);
  sound_events_.push_back(std::move(e));
}

std::vector<SoundEvent> Engine::take_sound_events() {
  std::vector<SoundEvent> out;
  out.swap(sound_events_);
  return out;
}

std::vector<std::string> Engine::take_sounds_heard() {
  std::vector<std::string> out;
  out.swap(sounds_heard_);
  return out;
}

void Engine::open_link(const std::string& url) {
  log_.info("open link: " + url);
  if (opener_ && !opener_(url)) log_.warn("could not open " + url);
}

}  // namespace dt
