/*
 * Keeps a list of fingers that press, move and lift change between frames, and take_frame turns
 * that list into one touch per finger. A lifted finger stays listed until its end has been
 * reported, and only then is it dropped and its id free again.
 */
#include "platform/finger_frames.h"

#include <algorithm>

namespace dt {

FingerFrames::Finger* FingerFrames::find(long key) {
  for (Finger& f : fingers_)
    if (f.key == key && !f.lifted) return &f;
  return nullptr;
}

void FingerFrames::press(long key, Vec2 pos) {
  if (find(key)) return;  // already down
  // With ids 0 and 2 in the list this gives 1; a lifted finger still listed keeps its id taken.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  fingers_.push_back(Finger{.key = key, .id = id, .pos = pos});
}

void FingerFrames::move(long key, Vec2 pos) {
  if (Finger* f = find(key)) {
    if (!(f->pos == pos)) f->moved = true;
    f->pos = pos;
  }
}

void FingerFrames::lift(long key, Vec2 pos, bool cancelled) {
  if (Finger* f = find(key)) {
    f->pos = pos;
    f->lifted = true;
    f->cancelled = cancelled;
  }
}

FrameInput FingerFrames::take_frame() {
  FrameInput out = std::move(pending_);
  pending_ = FrameInput{};
  std::sort(fingers_.begin(), fingers_.end(), [](const Finger& a, const Finger& b) { return a.id < b.id; });
  std::vector<Finger> kept;
  for (Finger& f : fingers_) {
    // began comes before lifted, so a finger pressed and lifted between two calls is kept now and
    // ends on the next.
    TouchPhase phase = f.began     ? TouchPhase::began
                       : f.lifted  ? (f.cancelled ? TouchPhase::cancelled : TouchPhase::ended)
                       : f.moved   ? TouchPhase::moved
                                   : TouchPhase::stationary;
    out.touches.push_back(Touch{f.id, phase, f.pos});
    f.began = f.moved = false;
    if (phase != TouchPhase::ended && phase != TouchPhase::cancelled) kept.push_back(f);
  }
  fingers_ = std::move(kept);
  if (!out.touches.empty()) out.mouse_pos = out.touches.front().pos;
  return out;
}

}  // namespace dt
