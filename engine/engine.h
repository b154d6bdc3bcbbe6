// The engine: one current scene, the fixed 60-frames-per-second loop, time, input,
// settings, random numbers, the log, sounds, links and the advertising service.
//
// step_frame() is the only place the frame counter moves; its numbered steps are the
// frame order every game relies on:
//   1. collect input
//   2. start steps of objects new since the last frame (active ones)
//   3. button events (pointer down, pointer up, press) in finger order
//   4. frame steps in creation order
//   5. resume timed sequences whose wait is over
//   6. physics steps and trigger contacts
//   7. animations and their events
//   8. particles
//   9. deferred destroys
//  10. a requested scene load takes effect
//  11. settings written if anything changed
// Drawing is separate: a front end calls build_draw_list() after a frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"

namespace dt {

class AdService;
class UiSystem;

inline constexpr double kFrameSeconds = 1.0 / 60.0;

struct EngineOptions {
  std::filesystem::path data_dir;  // empty: settings kept in memory only
  // When set, the settings live in what it makes (the browser's storage), not in data_dir.
  std::function<std::unique_ptr<SettingsBackend>()> settings_backend;
  uint32_t seed = 5489u;
  bool touch_path = true;
  bool echo_log = false;
  // A missing object that a scene requires (`require_object`) throws MissingObject
  // instead of only warning: programming errors fail loudly in tests.
  bool strict = false;
  // A scene just loaded has the clips of its sound sources (active or not), and after
  // them every other clip, built on a worker thread (resources::prepare_clips), so that
  // no first play builds one inside a frame (the window). Without it a clip is built
  // on its first play; the samples are the same. The engine's end drops what is still queued.
  bool prepare_clips = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Scenes. load_scene_now() replaces the scene at once (between frames; the driver's
  // `load`): false and a warning for an unknown name. load_scene() is a request that
  // takes effect at step 10 of the frame; an unknown name warns and loads "main".
  bool load_scene_now(std::string_view name);
  void load_scene(std::string_view name);
  Scene* scene() const { return scene_.get(); }
  // How many scenes were loaded so far (each load of the same name counts).
  int64_t scene_load_count() const { return scene_loads_; }
  static bool scene_exists(std::string_view name);

  // One logic frame of 1/60 s of real time.
  void step_frame(const FrameInput& input);

  // Time. delta_time() is this frame's scaled time (0 while paused).
  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
  float delta_time() const { return float(kFrameSeconds * time_scale_); }
  float unscaled_delta_time() const { return float(kFrameSeconds); }
  double time() const { return time_; }
  double real_time() const { return real_time_; }
  int64_t frame_count() const { return frame_; }

  Input& input() { return input_; }
  // A step that sees (and may change) each frame's input before the frame uses it: the
  // computer players add their fingers here. It belongs to the current scene: every scene
  // load clears it.
  using InputHook = std::function<void(FrameInput&)>;
  void set_input_hook(InputHook hook) { input_hook_ = std::move(hook); }
  Settings& settings() { return *settings_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  bool strict() const { return options_.strict; }
  // True once a scene load was asked for this frame: nothing may act on the scene being
  // left (button handlers, touches, frame steps check it).
  bool leaving_scene() const;
  AdService& ads();
  void set_ads(std::unique_ptr<AdService> ads);
  UiSystem& ui();

  // Physics gravity for the current scene (reset to (0, -9.81, 0) on each load).
  Vec3 gravity{0, -9.81f, 0};

  // Sounds started or stopped since the last take, for the front end and the driver.
  void push_sound(SoundEvent e);
  std::vector<SoundEvent> take_sound_events();       // front end
  std::vector<std::string> take_sounds_heard();      // driver: "source/clip"

  // Links open through the platform's opener (no shell); every link is logged.
  void open_link(const std::string& url);
  void set_link_opener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // The frame as a front end draws it (valid until the next call).
  const DrawList& build_draw_list();

 private:
  void apply_pending_load();
  void prepare_scene_clips();

  EngineOptions options_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pending_load_;
  Input input_;
  InputHook input_hook_;
  Random random_;
  Log log_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<UiSystem> ui_;
  float time_scale_ = 1;
  double time_ = 0, real_time_ = 0;
  int64_t frame_ = 0;
  int64_t scene_loads_ = 0;
  double physics_accumulator_ = 0;
  std::vector<SoundEvent> sound_events_;
  std::vector<std::string> sounds_heard_;
  std::function<bool(const std::string&)> opener_;
  bool quit_requested_ = false;
  DrawList draw_list_;

  friend class Scene;
};

}  // namespace dt
