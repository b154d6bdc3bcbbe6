// Input of one frame, as a front end hands it to Engine::step_frame().
//
// Points are pixels of the 720 x 1280 reference screen, origin at the bottom-left.
// The touch path (the default, as on a phone) reports fingers as touches; a mouse acts as
// finger 0 there. The mouse path reports mouse buttons instead. Both paths may carry the
// other kind of event too (a front end passes on what it gets); the helpers below pick
// what each path's rules read.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace dt {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
  int id = 0;  // finger id, stable while the finger is down
  TouchPhase phase = TouchPhase::began;
  Vec2 pos;
};

// Fingers of the computer players have ids from here up, so they never clash with a
// person's. Both paths read them: on the mouse path they are the only touches read.
inline constexpr int kComputerFinger = 1000;
inline bool is_computer_finger(int id) { return id >= kComputerFinger; }

enum class MouseButton { left = 0, right = 1 };

struct FrameInput {
  std::vector<Touch> touches;  // in finger order
  bool mouse_down[2] = {false, false};  // pressed in this frame
  bool mouse_up[2] = {false, false};    // released in this frame
  bool mouse_held[2] = {false, false};
  Vec2 mouse_pos;
  std::string typed;           // characters typed in this frame (UTF-8)
  bool back = false;           // the back key (Escape on a keyboard) in this frame
};

// The frame's input as the game rules read it. Valid during the frame it was given for.
class Input {
 public:
  const FrameInput& raw() const { return frame_; }
  bool is_touch_path() const { return touch_path_; }

  const std::vector<Touch>& touches() const { return frame_.touches; }
  bool mouse_pressed(MouseButton b) const { return frame_.mouse_down[int(b)]; }
  bool mouse_released(MouseButton b) const { return frame_.mouse_up[int(b)]; }
  bool mouse_held(MouseButton b) const { return frame_.mouse_held[int(b)]; }
  Vec2 mouse_position() const { return frame_.mouse_pos; }
  const std::string& typed() const { return frame_.typed; }
  bool back_key() const { return frame_.back; }

  // The pause request of the games: the back key on the touch path, the right mouse
  // button pressed this frame on the mouse path.
  bool back_request() const {
    return touch_path_ ? frame_.back : frame_.mouse_down[int(MouseButton::right)];
  }
  // Points where a touch began this frame (touch path, in touch order), or where the left
  // mouse button went down (mouse path), then those of the computer's fingers.
  std::vector<Vec2> began_points() const {
    std::vector<Vec2> out;
    if (!touch_path_ && frame_.mouse_down[int(MouseButton::left)]) out.push_back(frame_.mouse_pos);
    for (const Touch& t : frame_.touches)
      if (t.phase == TouchPhase::began && (touch_path_ || is_computer_finger(t.id))) out.push_back(t.pos);
    return out;
  }

  void set_frame(FrameInput f) { frame_ = std::move(f); }
  void set_touch_path(bool on) { touch_path_ = on; }

 private:
  FrameInput frame_;
  bool touch_path_ = true;
};

}  // namespace dt
