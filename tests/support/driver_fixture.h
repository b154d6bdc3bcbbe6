// A small test fixture that drives a real Engine the way a player does: load a scene,
// step frames, tap screen points, press or hold buttons by name (at their screen centre),
// and read objects, settings, the log and the sounds heard.
//
//   DriverFixture d;                 // memory settings, fixed seed
//   d.settings().set_int("gamecount", 1);
//   d.load("0");
//   d.step(203);                     // frames 1..203
//   d.press("b_hit0");               // finger down and up over the button (two frames)
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt::test {

class DriverFixture {
 public:
  // Strict: a missing object a scene requires throws (programming errors fail the test).
  explicit DriverFixture(EngineOptions options = {}) : engine_(strict(options)) {}

  Engine& engine() { return engine_; }
  Settings& settings() { return engine_.settings(); }
  Scene& scene() { return *engine_.scene(); }

  // Loads a scene between frames; fails the test for an unknown name.
  void load(std::string_view name) { ASSERT_TRUE(engine_.load_scene_now(name)) << name; }

  // Steps `n` frames with no input (or with `input` in each).
  void step(int n = 1, const FrameInput& input = {}) {
    for (int i = 0; i < n; ++i) engine_.step_frame(input);
  }
  int64_t frame() const { return engine_.frame_count(); }

  // One frame in which finger `id` begins / ends at a screen point.
  void touch_down(Vec2 pt, int id = 0) { step(1, touch_input(id, TouchPhase::began, pt)); }
  void touch_up(Vec2 pt, int id = 0) { step(1, touch_input(id, TouchPhase::ended, pt)); }
  void tap(Vec2 pt, int id = 0) { touch_down(pt, id); touch_up(pt, id); }
  // One frame in which finger i begins on points[i], all at once.
  void touches_began(const std::vector<Vec2>& points) {
    FrameInput in;
    for (size_t i = 0; i < points.size(); ++i) in.touches.push_back({int(i), TouchPhase::began, points[i]});
    step(1, in);
  }
  // Where a world object shows on the screen through the main camera.
  Vec2 screen_of(const GameObject& o) { return *main_camera(scene())->world_to_screen(o.position()); }
  // One frame with the back key.
  void back() {
    FrameInput in;
    in.back = true;
    step(1, in);
  }
  // The games' pause request on either path: the back key (touch path), the right mouse
  // button (mouse path).
  void pause_request() {
    if (engine_.input().is_touch_path()) return back();
    FrameInput in;
    in.mouse_down[1] = true;
    step(1, in);
    step(1);
  }
  // A press at a screen point on either path: a finger, or the left mouse button.
  void click(Vec2 pt) {
    if (engine_.input().is_touch_path()) return tap(pt);
    FrameInput in;
    in.mouse_pos = pt;
    in.mouse_down[0] = in.mouse_held[0] = true;
    step(1, in);
    in.mouse_down[0] = in.mouse_held[0] = false;
    in.mouse_up[0] = true;
    step(1, in);
  }
  void click(std::string_view button) { click(centre_of(button)); }

  // The screen centre of a shown button; fails the test if it is missing or hidden.
  Vec2 centre_of(std::string_view name) {
    GameObject* o = engine_.scene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {-1, -1};
    Button* b = o->get<Button>();
    EXPECT_NE(b, nullptr) << name << " is not a button";
    if (!b) return {-1, -1};
    auto q = widget_quad(*b);
    EXPECT_TRUE(q && q->visible) << name << " is not shown";
    return q ? q->centre : Vec2{-1, -1};
  }
  void down(std::string_view name, int id = 0) { touch_down(centre_of(name), id); }
  void up(std::string_view name, int id = 0) { touch_up(centre_of(name), id); }
  void press(std::string_view name, int id = 0) {
    Vec2 c = centre_of(name);
    touch_down(c, id);
    touch_up(c, id);
  }

  GameObject* find(std::string_view name) { return engine_.scene()->find(name); }
  template <class T>
  T* get(std::string_view name) {
    GameObject* o = find(name);
    return o ? o->get<T>() : nullptr;
  }
  std::string text_of(std::string_view name) {
    Text* t = get<Text>(name);
    return t ? t->text : "<no text " + std::string(name) + ">";
  }
  bool shown(std::string_view name) {
    GameObject* o = find(name);
    return o && o->active_in_hierarchy();
  }

  // Sounds started since the last call, as "source/clip".
  std::vector<std::string> sounds() { return engine_.take_sounds_heard(); }
  std::vector<std::string> log() { return engine_.log().take(); }

  static FrameInput touch_input(int id, TouchPhase phase, Vec2 pt) {
    FrameInput in;
    in.touches.push_back(Touch{id, phase, pt});
    return in;
  }

 private:
  static EngineOptions strict(EngineOptions o) {
    o.strict = true;
    return o;
  }
  Engine engine_;
};

}  // namespace dt::test
