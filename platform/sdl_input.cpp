/*
 * Gathers the SDL events between two logic frames and turns them into one FrameInput. handle()
 * maps positions to reference pixels and writes to two places: pending_ takes mouse buttons,
 * pointer position, typed text and back, while press(), move() and lift() keep one entry per touch
 * in fingers_. take_frame() hands out pending_, adds a Touch for each entry and drops those it
 * reported as ended. Mouse and finger positions both depend on the size last given to
 * set_window().
 */
#include "platform/sdl_input.h"

#include <algorithm>

namespace dt::sdl {

// Skips lifted fingers, so one that comes down again before its end is reported gets an entry of
// its own. Device and finger ids are ignored for the mouse.
InputCollector::Finger* InputCollector::find(bool is_mouse, SDL_TouchID device, SDL_FingerID finger) {
  for (Finger& f : fingers_)
    if (!f.lifted && f.is_mouse == is_mouse && (is_mouse || (f.device == device && f.finger == finger)))
      return &f;
  return nullptr;
}

// An id stays taken until take_frame() has reported its touch ended: with 0 and 2 in fingers_ the
// next press gets 1, even when 0 is already lifted.
int InputCollector::free_id() const {
  for (int id = 0;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
      return id;
}

void InputCollector::press(bool is_mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 pos) {
  if (find(is_mouse, device, finger)) return;  // already down
  Finger f;
  f.device = device, f.finger = finger, f.is_mouse = is_mouse;
  f.id = free_id();
  f.pos = pos;
  fingers_.push_back(f);
}

void InputCollector::move(bool is_mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 pos) {
  if (Finger* f = find(is_mouse, device, finger)) {
    if (!(f->pos == pos)) f->moved = true;
    f->pos = pos;
  }
}

void InputCollector::lift(bool is_mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 pos) {
  if (Finger* f = find(is_mouse, device, finger)) {
    f->pos = pos;
    f->lifted = true;
  }
}

void InputCollector::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // made up from a finger
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
      if (b < 0) break;
      Vec2 pos = view_.to_reference(float(e.button.x), float(e.button.y));
      pending_.mouse_pos = pos;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        pending_.mouse_down[b] = true;
        held_[b] = true;
        if (b == 0) press(true, 0, 0, pos);
      } else {
        pending_.mouse_up[b] = true;
        held_[b] = false;
        if (b == 0) lift(true, 0, 0, pos);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 pos = view_.to_reference(float(e.motion.x), float(e.motion.y));
      pending_.mouse_pos = pos;
      move(true, 0, 0, pos);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse
      // SDL gives finger positions as fractions of the window: 0.5 in a window 360 wide becomes
      // 180, the unit view_ was made for.
      Vec2 pos = view_.to_reference(e.tfinger.x * float(win_w_), e.tfinger.y * float(win_h_));
      if (e.type == SDL_FINGERDOWN) press(false, e.tfinger.touchId, e.tfinger.fingerId, pos);
      else if (e.type == SDL_FINGERMOTION) move(false, e.tfinger.touchId, e.tfinger.fingerId, pos);
      else lift(false, e.tfinger.touchId, e.tfinger.fingerId, pos);
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        pending_.back = true;
      break;
    case SDL_TEXTINPUT:
      pending_.typed += e.text.text;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Buttons released outside the window never come back: lift what is down.
        for (Finger& f : fingers_)
          if (f.is_mouse) f.lifted = true;
        for (int b = 0; b < 2; ++b)
          if (held_[b]) pending_.mouse_up[b] = true, held_[b] = false;
      }
      break;
    default:
      break;
  }
}

FrameInput InputCollector::take_frame() {
  FrameInput out = std::move(pending_);
  pending_ = FrameInput{};
  // The pointer stays put when no mouse event arrives, so its position is carried into the emptied
  // input.
  pending_.mouse_pos = out.mouse_pos;
  for (int b = 0; b < 2; ++b) out.mouse_held[b] = held_[b];
  // A reused id is appended behind older ones: with 1 still down, a new 0 stands after it until
  // sorted.
  std::sort(fingers_.begin(), fingers_.end(), [](const Finger& a, const Finger& b) { return a.id < b.id; });
  for (Finger& f : fingers_) {
    // Lifted is tested before moved, so a finger that did both is reported ended, at its last
    // position.
    TouchPhase phase = f.began     ? TouchPhase::began
                       : f.lifted  ? TouchPhase::ended
                       : f.moved   ? TouchPhase::moved
                                   : TouchPhase::stationary;
    out.touches.push_back(Touch{f.id, phase, f.pos});
    f.began = false;
    f.moved = false;
    f.gone = phase == TouchPhase::ended;
  }
  // A touch that began and lifted within one frame was reported began now; it ends in
  // the next frame.
  std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
  return out;
}

// A lifted finger still counts until its end is reported.
size_t InputCollector::touches_down() const { return fingers_.size(); }

}  // namespace dt::sdl
