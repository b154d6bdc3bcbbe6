// The computer player: a seat the menu gave to the computer plays its game through the
// same input a finger gives, on its own half of the screen.
//
// Every scene, when it starts, reads the stored seats (shell/seats.h). For each seat held by
// the computer, and a policy registered under the scene's name, the scene gains a
// `Computer` on the object "computer0" / "computer1". Each frame (frame step 4, after the
// game's own steps) the computer looks at what its half shows and queues touches; they
// reach the engine as the next frame's input (Engine::set_input_hook), with finger ids of
// kComputerFinger and up, so the game sees them the way it sees a person's finger, one
// frame after what was drawn. A point off the computer's own half is never touched.
//
// A policy holds only what is particular to its game and lives beside the game
// (games/.../<name>_policy.cpp):
//
//   class PencilPolicy : public Policy {
//     void think(Computer& c) override {
//       if (c.busy()) return;
//       if (auto b = c.button(c.mine_name("b_hit"))) c.tap(*b, c.pace());
//     }
//   };
//   DT_REGISTER(register_policy<PencilPolicy>("0"));
//
// The kit: see (buttons, world objects and captions as shown on the computer's half), wait
// (a human reaction drawn from the engine's seeded generator: hard about 0.25 s, easy about
// 0.6 s; mistakes by level), tap, hold, drag, and remember (a policy keeps what it has seen
// itself; `forgets()` says when an easy computer has lost it). Nothing in the kit reads a
// game's controller or hidden state.
//
// When both seats are computers, a computer presses its next button a little after it
// shows, so two computers play a whole sequence. The menu's demo (30 s without a touch)
// plays one random game between two computers in a scratch session of the settings
// (Settings::begin_scratch): a "demo" caption shows on both halves, any touch of a person
// ends it, and the settings, hearts and record come back as they were.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "shell/seats.h"

namespace dt {

class Computer;
class Scene;

class Policy {
 public:
  virtual ~Policy() = default;
  // Called once a frame while the game is not paused.
  virtual void think(Computer& c) = 0;
  // On the mouse path the game reads the mouse, not fingers, for something this policy
  // does (a drag, a tap anywhere). There the computer's finger reaches the game as the
  // one mouse pointer when nobody sits at the table (both seats computers: the demo, a
  // soak), the two computers taking turns with it. Beside a person the mouse is the
  // person's: the computer's fingers stay fingers, which buttons still take.
  virtual bool reads_mouse() const { return false; }
};

using PolicyMaker = std::function<std::unique_ptr<Policy>()>;
bool register_policy(std::string scene, PolicyMaker make);
template <class P>
bool register_policy(std::string scene) {
  return register_policy(std::move(scene), [] { return std::make_unique<P>(); });
}
bool has_policy(std::string_view scene);
std::vector<std::string> policy_scenes();

// One computer finger event, as the scene's log keeps it (tests and the soak check them).
struct ComputerTouch {
  int player;
  int64_t frame;  // the frame that reads it
  Touch touch;
};

// The shared part of a scene's computers: the fingers queued for the next frame and the
// log of every event they gave. Lives on the object "computers".
class ComputerDesk : public Behaviour<ComputerDesk> {
 public:
  std::vector<Touch> outbox;
  std::vector<ComputerTouch> log;
  bool demo = false;
  std::array<bool, 2> via_pointer{false, false};  // the player's finger reaches the game as the mouse
  int pointer_owner = -1;                         // the player whose finger holds the mouse now
  int64_t pointer_free_from = 0;                  // the first frame another finger may take it
  int64_t verdict_frames = 0;  // demo: frames since a next button showed
  void update() override;
};

// The scene's desk, or null when no computer and no demo runs in it.
ComputerDesk* computer_desk(Scene& scene);

class Computer : public Behaviour<Computer> {
 public:
  int player = 0;
  Seat seat = Seat::hard;
  std::shared_ptr<Policy> policy;
  Ref<ComputerDesk> desk;

  void update() override;

  // Seeing. Names: mine_name("b_hit") is "b_hit0" for the lower player, "b_hit1" above.
  std::string mine_name(std::string_view base) const { return std::string(base) + std::to_string(player); }
  bool hard() const { return seat == Seat::hard; }
  // The engine runs the mouse path (a desktop's mouse instead of fingers).
  bool mouse_path() const;
  // This computer's finger reaches the game as the mouse pointer (see Policy::reads_mouse).
  bool via_pointer() const;
  // On this computer's half of the screen (a little clear of the middle line).
  bool mine(Vec2 screen) const;
  // The screen centre of a button that is shown and can be pressed, on this half.
  std::optional<Vec2> button(std::string_view name) const;
  // The screen centre of a shown widget (button, picture, caption) on this half.
  std::optional<Vec2> widget(std::string_view name) const;
  // Where a world object shows through the scene's main camera, if on this half.
  std::optional<Vec2> seen(const GameObject& o) const;
  std::optional<Vec2> seen(std::string_view name) const;
  // Where a shown world object lies on the screen, on either half (a play field both
  // players look at, like the cups in the middle of the table).
  std::optional<Vec2> screen_of(const GameObject& o) const;
  // The text a shown caption (or a shown button's caption) reads; empty when hidden.
  std::string caption(std::string_view name) const;
  // The colour a shown picture is drawn with.
  std::optional<Color> colour(std::string_view name) const;
  // Of the shown buttons named `names`, the index of the one whose colour is nearest
  // `wanted` (-1 if none shows).
  int nearest_colour(const std::vector<std::string>& names, Color wanted) const;
  // Presses the button of `names` nearest in colour to `wanted` (another one on a slip);
  // false when none shows.
  bool press_colour(const std::vector<std::string>& names, Color wanted, float hard_slip, float easy_slip, int delay);
  // A point of this player's panel (the upper one is turned) on the screen.
  Vec2 from_panel(Vec2 panel_point) const;
  // How much of this player's time bar still shows (1 full, 0 run out; 1 without a bar).
  float time_left() const;
  // True while the game stands still for a pause.
  bool paused() const;

  // Waiting.
  int64_t now() const;
  bool busy() const { return !steps_.empty() || finger_down_; }
  // A human reaction in frames: hard about 0.25 s, easy about 0.6 s.
  int reaction();
  // The gap between presses of a person pressing fast: hard about 9 per second, easy 5.
  int pace();
  // A mistake this time: probability hard_p for a hard computer, easy_p for an easy one.
  bool slip(float hard_p = 0.04f, float easy_p = 0.25f);
  // An easy computer forgets something it saw now and then.
  bool forgets() { return slip(0.0f, 0.3f); }
  int draw(int lo, int hi);        // lo <= n < hi
  float draw(float lo, float hi);  // lo <= x <= hi
  void wait(int frames);

  // Acting. `delay` frames from now (or from the end of what is queued); -1 is a reaction.
  // Points off this half are refused (false).
  bool tap(Vec2 pt, int delay = -1);
  bool press(std::string_view button_name, int delay = -1);  // tap a shown button
  bool hold(Vec2 pt, int frames, int delay = -1);
  // A tap on a world object that may move: the eye follows it, so the finger goes down
  // where the object shows when the reaction is over (nothing if it is gone by then).
  // `aim` is the finger's error in pixels.
  bool tap_on(const GameObject& o, int delay = -1, Vec2 aim = {});
  bool drag(Vec2 from, Vec2 to, int frames, int delay = -1);
  // A finger that stays down until lift(): for a hold whose end the policy watches for.
  bool put_down(Vec2 pt, int delay = -1);
  void lift(int delay = 0);
  bool holding() const { return finger_down_ && steps_.empty(); }
  // Drops what is queued and lifts the finger.
  void release();

 private:
  struct Step {
    int64_t frame;
    TouchPhase phase;
    Vec2 pos;
    ObjectRef target;  // a began step: where this object shows then, plus pos as the aim
  };
  int64_t start_frame(int delay);
  void emit(TouchPhase phase, Vec2 pos);
  bool next_button();  // true once this player's next button shows

  std::deque<Step> steps_;
  bool finger_down_ = false;
  Vec2 finger_pos_;
  int64_t next_at_ = -1;  // both seats computers: when to press the next button
};

// A whole number or a decimal a caption shows, read in full ("12", "-3", "0.5").
std::optional<float> read_number(const std::string& text);

namespace demo {
// Frames of the menu without a person's input before the demo starts (30 s).
inline constexpr int kIdleFrames = 30 * 60;
// Frames after the verdict before the demo goes back to the menu.
inline constexpr int kAfterVerdictFrames = 4 * 60;
}  // namespace demo

}  // namespace dt
