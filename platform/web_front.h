// The browser front end (WebAssembly): a full-page canvas showing the 720 x 1280 reference
// screen letterboxed and sharp at the device's pixel ratio, drawn with WebGL from the same
// draw list as the window; captions drawn by the browser's own text with its system fonts;
// pictures (SVG text) rasterised by the browser; the synthesized clips played through Web
// Audio; every finger of the touch screen and the mouse as fingers; Escape and the
// browser's back button as the back key; the settings in local storage.
//
// The page side lives in platform/web/web_front.js (prepended to the program's script)
// and platform/web/index.html. run_web() returns at once: the browser calls the loop once
// per display frame, which steps whole 1/60 s logic frames as real time passes (at most
// kMaxCatchUpFrames per call; more is dropped, so a hidden tab does not fast-forward).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "platform/key_value_settings.h"

namespace dt::web {

inline constexpr int kMaxCatchUpFrames = 4;
inline constexpr const char* kSettingsKey = "dueltable.settings";

struct WebHooks {
  std::function<void(const FrameInput&)> step;        // Engine::step_frame
  std::function<const DrawList&()> draw;              // Engine::build_draw_list
  std::function<std::vector<SoundEvent>()> sounds;    // Engine::take_sound_events
  std::function<bool()> playing;                      // a game is on screen (wake lock)
};

// Starts the loop; `hooks` must live as long as the page.
void run_web(const WebHooks& hooks);
// Draws `list` once (the driver's last frame, for a screenshot of the page).
void show_frame(const DrawList& list);

// The browser's local storage (window.localStorage).
class LocalStorage : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string& key) const override;
  bool put(const std::string& key, const std::string& value, std::string& error) override;
  void remove(const std::string& key) override;
};

// The page's address: the value of query parameter `name`, URL-decoded; nullopt without it.
std::optional<std::string> query_parameter(const std::string& name);
void set_title(const std::string& title);
// Writes `text` into the page element with id `element_id`.
void set_element_text(const std::string& element_id, const std::string& text);
// Opens `url` in a new tab; false when the browser refused (a blocked pop-up).
bool open_in_new_tab(const std::string& url);

}  // namespace dt::web
