// The advertising service with rewarded video, as the menu uses it.
//
// initialize() with the game identifier and test mode; show() asks for a rewarded video
// and the listener hears back on the main thread: started, then finished with a result
// (finished: watched to the end; skipped; failed), or an error. The desktop stand-in
// (StandInAds) shows a full-screen "advertisement" of our own in the current scene with a
// countdown and a skip button; no network.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace dt {

class Engine;

enum class AdResult { finished, skipped, failed };

struct AdListener {
  std::function<void(const std::string& placement)> on_ready;
  std::function<void(const std::string& message)> on_error;
  std::function<void(const std::string& placement)> on_started;
  std::function<void(const std::string& placement, AdResult)> on_finished;
};

struct AdShowOptions {
  std::string placement = "rewardedVideo";
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(const std::string& game_id, bool test_mode) = 0;
  virtual bool is_initialized() const = 0;
  virtual void set_listener(AdListener listener) = 0;
  virtual bool is_showing() const = 0;
  virtual void show(const AdShowOptions& options) = 0;
  // Engine: once per frame after the frame steps (advances the stand-in's countdown).
  virtual void update(Engine&) {}
  // Engine: the scene was replaced (a showing ad is abandoned).
  virtual void scene_changed() {}
};

}  // namespace dt

namespace dt {
// The desktop stand-in the engine uses unless a front end installs another service.
std::unique_ptr<AdService> make_stand_in_ads();
}  // namespace dt
