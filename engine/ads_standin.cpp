// The desktop stand-in for the rewarded-video service: no network, no third party.
//
// show() asks for a video; the next update() either reports a failure (not initialised,
// or switched off by the setting "ads_disabled" = 1) or puts a full-screen rewarded screen
// of our own into the current scene: the canvas "p_ad" above every other canvas, a
// countdown caption "t_ad_count" (and its turned copy "t_ad_count_up" for the upper
// player), a progress strip and a skip button for each player ("b_ad_skip",
// "b_ad_skip_up"). The
// screen swallows every touch while it is up. When the countdown runs out the result is
// finished, a press on skip gives skipped; either way the screen is removed before the
// listener hears the result. The countdown runs in real frames, so a paused game (time
// scale 0) does not hold it. A scene load abandons a showing screen without a report: the
// listener that asked for it belonged to the old scene.
#include <array>
#include <string>

#include "engine/ads.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace dt {
namespace {

constexpr int kSeconds = 5;
constexpr int kFramesPerSecond = 60;
constexpr int kCanvasOrder = 100000;  // above every scene canvas

class StandInAds : public AdService {
 public:
  void initialize(const std::string& game_id, bool test_mode) override {
    game_id_ = game_id;
    test_mode_ = test_mode;
    initialized_ = true;
    ready_pending_ = true;
  }
  bool is_initialized() const override { return initialized_; }
  void set_listener(AdListener l) override { listener_ = std::move(l); }
  bool is_showing() const override { return state_ != State::idle; }

  void show(const AdShowOptions& options) override {
    if (state_ != State::idle) return;  // one screen at a time
    placement_ = options.placement;
    state_ = State::requested;
  }

  void update(Engine& engine) override {
    if (ready_pending_) {
      ready_pending_ = false;
      if (listener_.on_ready) listener_.on_ready(AdShowOptions{}.placement);
    }
    switch (state_) {
      case State::idle:
        return;
      case State::requested:
        open(engine);
        return;
      case State::showing:
        tick();
        return;
    }
  }

  void scene_changed() override {
    state_ = State::idle;
    screen_.reset();
    counts_ = {};
    bar_ = {};
    skip_pressed_ = false;
  }

 private:
  enum class State { idle, requested, showing };

  void open(Engine& engine) {
    std::string why;
    if (!initialized_) why = "the advertising service is not initialised";
    else if (engine.settings().get_int("ads_disabled") == 1) why = "advertisements are switched off (ads_disabled)";
    else if (!engine.scene()) why = "there is no scene to show the advertisement in";
    if (!why.empty()) {
      state_ = State::idle;
      engine.log().warn("rewarded video failed: " + why);
      if (listener_.on_error) listener_.on_error(why);
      report(AdResult::failed);
      return;
    }
    build(*engine.scene());
    frames_left_ = kSeconds * kFramesPerSecond;
    skip_pressed_ = false;
    state_ = State::showing;
    show_count();
    if (listener_.on_started) listener_.on_started(placement_);
  }

  // The screen: a card in each half, the upper one turned towards player 2, each with the
  // title, the note, the countdown and its own skip button ("b_ad_skip", "b_ad_skip_up");
  // the progress strip across the middle. Texts follow the stored language ("lang" is
  // "Korean" or anything else). The game identifier and test mode are for the log only,
  // never shown to players.
  void build(Scene& scene) {
    const bool korean = scene.engine().settings().get_text("lang") == "Korean";
    scene.engine().log().info("rewarded video for game " + game_id_ + (test_mode_ ? " (test mode)" : ""));
    GameObject& root = add_canvas(scene, {.name = "p_ad", .panel = Panel::screen, .order = kCanvasOrder});
    screen_ = root.ref();
    // The backdrop covers the whole screen and takes every touch.
    add_image(scene, {.name = "i_ad_back", .parent = &root, .pos = {360, 640}, .size = {720, 1280},
                      .color = {0.06f, 0.07f, 0.12f, 0.96f}});
    const std::string title = korean ? "보상형 광고" : "Rewarded video";
    const std::string note = korean ? "끝까지 보면 하트를 받아요." : "Watch to the end for the reward.";
    const std::string skip = korean ? "건너뛰기" : "Skip";
    for (int p = 0; p < 2; ++p) {
      const std::string up = p == 1 ? "_up" : "";
      // Card-local offsets; the upper card is the lower one turned about the screen's middle.
      auto at = [p](float dy) { return Vec2{360, p == 1 ? 1280 - (380 + dy) : 380 + dy}; };
      const float angle = p == 1 ? 180.0f : 0.0f;
      add_image(scene, {.name = "i_ad_card" + up, .parent = &root, .pos = at(0), .size = {620, 420},
                        .color = {0.16f, 0.2f, 0.34f, 1}, .angle = angle});
      add_text(scene, {.name = "t_ad_title" + up, .parent = &root, .pos = at(160), .size = {560, 64},
                       .text = title, .font_size = 46, .angle = angle});
      add_text(scene, {.name = "t_ad_note" + up, .parent = &root, .pos = at(80), .size = {560, 90},
                       .text = note, .font_size = 32, .color = {0.85f, 0.88f, 1, 1}, .angle = angle});
      GameObject& count = add_text(scene, {.name = "t_ad_count" + up, .parent = &root, .pos = at(-50),
                                           .size = {300, 130}, .font_size = 110, .color = {1, 0.85f, 0.3f, 1},
                                           .angle = angle});
      counts_[size_t(p)] = count.get<Text>();
      add_button(scene, {.name = "b_ad_skip" + up, .parent = &root, .pos = at(-150), .size = {260, 96},
                         .picture = "", .color = {0.9f, 0.9f, 0.95f, 1}, .caption = skip, .caption_size = 36,
                         .on_press = [this] { skip_pressed_ = true; }, .angle = angle});
    }
    add_image(scene, {.name = "i_ad_track", .parent = &root, .pos = {360, 640}, .size = {520, 24},
                      .color = {1, 1, 1, 0.2f}});
    GameObject& bar = add_image(scene, {.name = "i_ad_bar", .parent = &root, .pos = {360, 640},
                                        .size = {520, 24}, .color = {1, 0.85f, 0.3f, 1}});
    bar_ = bar.get<Image>();
  }

  void tick() {
    if (!screen_) {  // someone removed the screen: nothing to report to
      scene_changed();
      return;
    }
    if (skip_pressed_) return finish(AdResult::skipped);
    if (--frames_left_ <= 0) return finish(AdResult::finished);
    show_count();
  }

  void show_count() {
    int total = kSeconds * kFramesPerSecond;
    std::string seconds = std::to_string((frames_left_ + kFramesPerSecond - 1) / kFramesPerSecond);
    for (const Ref<Text>& c : counts_)
      if (Text* t = c.get()) t->text = seconds;
    if (Image* b = bar_.get()) {
      float done = float(total - frames_left_) / float(total);
      b->object().set_local_scale({done, 1, 1});
      b->object().set_local_position({360 - 260 * (1 - done), 640, 0});
    }
  }

  void finish(AdResult r) {
    if (GameObject* s = screen_.get()) s->destroy();
    screen_.reset();
    state_ = State::idle;
    report(r);
  }

  void report(AdResult r) {
    if (listener_.on_finished) listener_.on_finished(placement_, r);
  }

  std::string game_id_;
  bool test_mode_ = false;
  bool initialized_ = false;
  bool ready_pending_ = false;
  AdListener listener_;
  std::string placement_;
  State state_ = State::idle;
  ObjectRef screen_;
  std::array<Ref<Text>, 2> counts_;  // lower, upper
  Ref<Image> bar_;
  int frames_left_ = 0;
  bool skip_pressed_ = false;
};

}  // namespace

std::unique_ptr<AdService> make_stand_in_ads() { return std::make_unique<StandInAds>(); }

}  // namespace dt
