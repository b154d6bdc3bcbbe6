// What a front end draws and plays for one frame.
//
// The engine projects every camera's world and lays out both UI panels itself, so a
// front end only rasterises flat items in order: first item at the back. Coordinates are
// pixels of the 720 x 1280 reference screen with the origin at the BOTTOM-LEFT (y up); a
// front end flips y and scales to its window. Pictures are named by resource path
// ("texture/card01_3") and looked up in the resource registry (engine/resources.h).
// The list is rebuilt by Engine::build_draw_list() and valid until the next call.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace dt {

inline constexpr int kScreenWidth = 720;
inline constexpr int kScreenHeight = 1280;

struct ClipRect {
  float x = 0, y = 0, w = kScreenWidth, h = kScreenHeight;  // bottom-left origin
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct DrawVertex {
  Vec2 pos;    // reference pixels, bottom-left origin
  Vec2 uv;     // 0..1 across the picture, v = 0 at the picture's TOP row
  Color color; // multiplies the picture; alpha may exceed 1 (clamp when drawing)
  friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

enum class TextAlign { centre, left, right };

struct DrawItem {
  enum class Kind { fill, triangles, text };
  Kind kind = Kind::triangles;
  ClipRect clip;  // draw only inside this rectangle (a camera viewport or the screen)

  // fill: the clip rectangle filled with `color` (a camera's background).
  // triangles: three vertices per triangle; `picture` empty draws plain colour.
  std::string picture;
  std::vector<DrawVertex> vertices;

  // text: one caption, `size_px` high, centred on `centre` inside a box of `box` pixels
  // (wrapped to the box width), turned by `angle_deg` counter-clockwise about `centre`.
  std::string text;
  Vec2 centre;
  Vec2 box;
  float size_px = 32;
  float angle_deg = 0;
  TextAlign align = TextAlign::centre;
  Color color;
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// Equal lists draw the same pixels (a front end may keep the last frame on screen).
struct DrawList {
  Color clear{0, 0, 0, 1};
  std::vector<DrawItem> items;
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

// A sound started or stopped during a frame, in order. `source_id` names one engine sound
// source; a new `play` on the same source cuts what it played before.
struct SoundEvent {
  enum class Kind { play, stop };
  Kind kind = Kind::play;
  unsigned source_id = 0;
  std::string source_name;  // the source's object name ("as_wow")
  std::string clip;         // clip name without its folder ("wow")
  float volume = 1;
  bool loop = false;
};

}  // namespace dt
