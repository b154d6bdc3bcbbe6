// SDL events to FrameInput.
//
// InputCollector is fed every SDL event as it arrives and hands out one FrameInput per
// logic frame. A mouse's left button is finger 0 on the touch path; real fingers get the
// lowest free id and keep it while they are down. Events SDL makes up from the other
// kind (touch -> mouse, mouse -> touch) are dropped, so one tap is one touch. A touch is
// reported in every frame it lasts: began in its first frame, moved or stationary
// after, ended in the frame it lifts (one that begins and lifts between two frames
// begins in one frame and ends in the next). Escape and the Android back key are
// FrameInput::back; SDL_TEXTINPUT fills FrameInput::typed.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input.h"
#include "platform/sdl_draw.h"

namespace dt::sdl {

class InputCollector {
 public:
  // The window in the units of mouse events (points), for mapping back to reference
  // pixels; finger events are relative to it.
  void set_window(int w, int h) { view_ = letterbox(w, h); win_w_ = w, win_h_ = h; }
  void handle(const SDL_Event& e);
  // This frame's input; events after this call belong to the next frame.
  FrameInput take_frame();
  size_t touches_down() const;

 private:
  struct Finger {
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    bool is_mouse = false;
    int id = 0;
    Vec2 pos;
    bool began = true;     // not reported yet
    bool moved = false;    // since the last report
    bool lifted = false;   // ended, reported in the next frame
    bool gone = false;     // ended reported
  };
  Finger* find(bool is_mouse, SDL_TouchID device, SDL_FingerID finger);
  void press(bool is_mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 pos);
  void move(bool is_mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 pos);
  void lift(bool is_mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 pos);
  int free_id() const;

  Letterbox view_ = letterbox(kScreenWidth, kScreenHeight);
  int win_w_ = kScreenWidth, win_h_ = kScreenHeight;
  std::vector<Finger> fingers_;
  FrameInput pending_;
  bool held_[2] = {false, false};
};

}  // namespace dt::sdl
