// Pointer events to FrameInput for front ends that get one event per finger with a key of
// their own (the browser's pointer ids).
//
// A finger gets the lowest free id while it is down. It is reported in every frame it
// lasts: began in its first frame, moved or stationary after, ended (or cancelled) in the
// frame it lifts; one that begins and lifts between two frames begins in one frame and
// ends in the next. Events after take_frame() belong to the next frame.
#pragma once

#include <string>
#include <vector>

#include "engine/input.h"

namespace dt {

class FingerFrames {
 public:
  void press(long key, Vec2 pos);
  void move(long key, Vec2 pos);
  void lift(long key, Vec2 pos, bool cancelled = false);
  void back() { pending_.back = true; }
  void type(const std::string& utf8) { pending_.typed += utf8; }
  FrameInput take_frame();
  size_t down() const { return fingers_.size(); }

 private:
  struct Finger {
    long key = 0;
    int id = 0;
    Vec2 pos;
    bool began = true, moved = false, lifted = false, cancelled = false;
  };
  Finger* find(long key);

  std::vector<Finger> fingers_;
  FrameInput pending_;
};

}  // namespace dt
