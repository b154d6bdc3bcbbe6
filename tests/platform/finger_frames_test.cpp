// Pointer events to frames of fingers, as the browser front end hands them to the engine.
#include "platform/finger_frames.h"

#include <gtest/gtest.h>

#include <string>

namespace dt {
namespace {

// "id:phase" for each finger of a frame, in order: b(egan) m(oved) s(tationary) e(nded) c(ancelled).
std::string phases(const FrameInput& f) {
  std::string out;
  for (const Touch& t : f.touches) {
    if (!out.empty()) out += ' ';
    out += std::to_string(t.id) + ":" + "bmsec"[int(t.phase)];
  }
  return out;
}

TEST(FingerFrames, EachFingerKeepsTheLowestFreeIdAndEveryFrameOfItsLife) {
  FingerFrames in;
  in.press(41, {10, 10});
  in.press(7, {20, 20});
  in.press(41, {99, 99});  // a second down of a finger that is down changes nothing
  EXPECT_EQ(phases(in.take_frame()), "0:b 1:b");
  EXPECT_EQ(phases(in.take_frame()), "0:s 1:s");
  in.move(7, {25, 20});
  in.lift(41, {10, 12});
  FrameInput f = in.take_frame();
  EXPECT_EQ(phases(f), "0:e 1:m");
  EXPECT_EQ(f.touches[0].pos, (Vec2{10, 12}));
  // Id 0 is free again; a finger that begins and lifts between two frames is still seen.
  in.press(3, {5, 5});
  in.lift(3, {5, 5});
  in.lift(7, {25, 20}, true);
  EXPECT_EQ(phases(in.take_frame()), "0:b 1:c");
  EXPECT_EQ(phases(in.take_frame()), "0:e");
  EXPECT_EQ(in.down(), 0u);
  EXPECT_EQ(phases(in.take_frame()), "");
}

TEST(FingerFrames, BackAndTypedKeysBelongToOneFrame) {
  FingerFrames in;
  in.back();
  in.type("a");
  in.type("한");
  FrameInput f = in.take_frame();
  EXPECT_TRUE(f.back);
  EXPECT_EQ(f.typed, "a한");
  f = in.take_frame();
  EXPECT_FALSE(f.back);
  EXPECT_EQ(f.typed, "");
}

}  // namespace
}  // namespace dt
