// Small things the SDL front end's modules share: the warning sink and colour clamping.
//
// Warnings of the front end (a picture that does not rasterise, no sound device) go to
// one sink: stderr by default, the engine's log when the app installs it. warn_once()
// says a thing once per key for the whole process. A worker thread may hold its warnings
// (HeldWarnings) for the thread that waits for it to pass on, so the sink only ever hears
// the window's thread.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace dt::sdl {

void set_warning_sink(std::function<void(const std::string&)> sink);
void warn(const std::string& line);
void warn_once(const std::string& key, const std::string& line);

// While one lives, the warnings of its thread are kept in it instead of reaching the sink.
class HeldWarnings {
 public:
  HeldWarnings();
  ~HeldWarnings();
  HeldWarnings(const HeldWarnings&) = delete;
  HeldWarnings& operator=(const HeldWarnings&) = delete;
  std::vector<std::string> lines;
};

// A colour channel clamped to 0..1 and scaled to a byte (colours are stored unclamped).
inline Uint8 to_byte(float c) {
  if (!(c > 0)) return 0;  // also NaN
  if (c >= 1) return 255;
  return Uint8(c * 255.0f + 0.5f);
}
inline SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

}  // namespace dt::sdl
