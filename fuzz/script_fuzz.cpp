// libFuzzer target: the headless driver's script reader. Any bytes as a script: the driver
// never crashes, hangs or throws, and it ends with 0 (ran to its end) or 2 (a bad line,
// said on the error stream as "line N: ...").
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/headless_driver.h"

namespace {

// A small scene with what the commands reach: a camera, a canvas with buttons (one of them
// held by a child path), a caption and a world object.
void build_fuzz_scene(dt::Scene& s) {
  dt::GameObject& cam = s.create("Main Camera");
  cam.set_position({0, 0, -10});
  cam.add<dt::Camera>();
  dt::GameObject& canvas = dt::add_canvas(s, {.name = "canvas"});
  dt::add_button(s, {.name = "b_a", .parent = &canvas, .pos = {360, 200}, .caption = "A", .on_press = [] {}});
  dt::add_button(s, {.name = "b_load", .parent = &canvas, .pos = {360, 900}, .caption = "B",
                     .on_press = [&s] { s.engine().load_scene("fuzz"); }});
  dt::add_text(s, {.name = "t_caption", .parent = &canvas, .pos = {360, 640}, .text = "caption"});
  dt::GameObject& thing = s.create("thing");
  thing.tag = "Player";
  s.create("child", &thing);
}
[[maybe_unused]] const bool kRegistered = dt::resources::register_scene("fuzz", build_fuzz_scene);

// Frames a script asks for, roughly; long runs are left out (a day of frames is a valid
// script, only a slow one).
bool asks_for_few_frames(std::string_view text) {
  double frames = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    std::istringstream words(line);
    std::string cmd, arg;
    words >> cmd >> arg;
    if (cmd == "frames" || cmd == "seconds") {
      char* stop = nullptr;
      double n = std::strtod(arg.c_str(), &stop);
      if (!(n >= 0)) n = 0;  // not a number: a bad line, no frames
      frames += cmd == "seconds" ? n * 60 : n;
    } else {
      frames += 2;  // taps and presses take two frames
    }
    if (frames > 3000) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!asks_for_few_frames(text)) return 0;
  dt::Engine engine;
  std::istringstream script{std::string(text)};
  std::ostringstream out, err;
  const int status = dt::run_script(engine, script, out, err);
  if (status != 0 && status != 2) std::abort();
  if (status == 2 && err.str().rfind("line ", 0) != 0) std::abort();
  return 0;
}
