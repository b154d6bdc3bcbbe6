// The headless driver: runs the engine from a script, one command a line, with no window
// and no sound card, at exactly 60 frames per simulated second.
//
// No scene runs until the first `load`; before it only `set`, `del`, `get` and `key` are
// accepted. Queued input (touch, mouse, down, up, key, back) belongs to the next frame
// the script advances; fingers held across frames are reported as stationary in the
// frames between. `#` at the start of a line or after a blank starts a comment, except in
// the free text of `set KEY text VALUE` and `key TEXT`, which take the rest of the line
// as it is. Commands that take an object NAME take the rest of the line ("Main Camera"),
// and a path "parent/child" reaches a child through its ancestors.
//
// Answers go to `out`. A bad line (unknown command, missing or non-numeric argument,
// unknown object where one is needed, unknown scene, a scene command before the first
// load, a screenshot that cannot be made) writes "line N: message" to `err` and stops
// the script with status 2. A button that cannot be pressed is not a bad line: the
// driver prints "press NAME: not pressable" and goes on.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/draw_list.h"

namespace dt {

class Engine;

struct DriverHooks {
  // Draws `list` offscreen and saves it as a PNG file at `path`; false and a reason in
  // *err when that fails. Empty when the program was built without the SDL front end.
  std::function<bool(const DrawList& list, const std::string& path, std::string* err)> screenshot;
};

// Runs every line of `script` against `engine`. Returns 0 when the script ran to its end,
// 2 when it stopped at a bad line.
int run_script(Engine& engine, std::istream& script, std::ostream& out, std::ostream& err,
               const DriverHooks& hooks = {});

// Numbers as the driver prints them: at most 4 decimals, trailing zeros dropped, never
// "-0" (1, 0.5, -1.85).
std::string format_number(double v);
// Text inside double quotes: `"` and `\` get a backslash, a newline becomes \n.
std::string escape_text(std::string_view s);

}  // namespace dt
