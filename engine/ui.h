// UI widgets on the players' panels: captions, images and buttons.
//
// A widget lives on an object below a Canvas object. The canvas names its panel:
//   Panel::screen  the whole 720 x 1280 screen, upright for the lower player;
//   Panel::lower   the lower half (720 x 640), upright;
//   Panel::upper   the upper half (720 x 640) turned 180 degrees: panel point (x, y) shows
//                  at screen point (720 - x, 1280 - y), so it faces the upper player.
// A widget's centre is its object's world position (x, y) in panel pixels (origin at the
// panel's bottom-left); its size is `size` times the object's world scale, turned by the
// object's rotation about z. Canvases draw in `order`, widgets in hierarchy order (later
// on top). Hit testing walks the other way: the topmost raycast target under the point
// wins, and a press goes to the nearest Button on it or its parents.
//
// Button events happen at frame step 3: pointer down when a finger goes down on the
// button, pointer up when that finger lifts (wherever it is), press when it lifts over the
// same button. Each event checks again that the button is shown and interactable.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/object.h"

namespace dt {

enum class Panel { screen, lower, upper };

class Canvas : public Behaviour<Canvas> {
 public:
  Panel panel = Panel::screen;
  int order = 0;
};

class Widget : public Component {
 public:
  Vec2 size{100, 100};
  // The point of the widget at its object's position, 0..1 from its bottom-left; a bar with
  // pivot (0, 0.5) shrinks towards its left end when scaled.
  Vec2 pivot{0.5f, 0.5f};
  bool raycast_target = true;
 protected:
  Widget() = default;
};

class Text : public Behaviour<Text, Widget> {
 public:
  Text() { raycast_target = false; }
  std::string text;
  float font_size = 32;  // pixels; in the world (no canvas): world units
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::centre;
};

class Image : public Behaviour<Image, Widget> {
 public:
  std::string picture;  // resource path "texture/..." or empty for plain colour
  Color color{1, 1, 1, 1};
};

class Button : public Behaviour<Button, Widget> {
 public:
  bool interactable = true;
  std::function<void()> on_press;
  std::function<void()> on_down;
  std::function<void()> on_up;
  std::string shortcut;  // typed text that presses it (empty: none)
  // The caption inside the button (first Text on it or below it), or null.
  Text* caption() const;
  void set_caption(const std::string& s);
};

// Geometry of widgets on the screen.
struct WidgetQuad {
  Vec2 corners[4];  // screen points: bottom-left, bottom-right, top-right, top-left
  float angle_deg;  // rotation on the screen
  Vec2 centre;  // the middle of the quad
  bool visible;
};
Canvas* canvas_of(const GameObject& obj);
std::optional<WidgetQuad> widget_quad(const Widget& w);  // null if not under a canvas
Vec2 panel_to_screen(Panel p, Vec2 pt);
Vec2 screen_to_panel(Panel p, Vec2 pt);
// Whether a widget is shown: active in the hierarchy, under a canvas, non-zero size.
bool is_shown(const Widget& w);

// A press handler (for ButtonDesc::on_press and the like) that calls `handler` on the
// component with `args` while the component lives; after it is gone the press does nothing.
//   .on_press = calls(Ref<c_20>(&game), &c_20::F_press_button, std::string("0-2"))
template <class T, class... Params, class... Args>
std::function<void()> calls(Ref<T> target, void (T::*handler)(Params...), Args... args) {
  return [target, handler, args...] {
    if (T* t = target.get()) (t->*handler)(args...);
  };
}

// Button event dispatch (engine side).
class UiSystem {
 public:
  // Frame step 3: fingers down/up and typed shortcuts against the scene's buttons.
  void dispatch(Scene& scene, const Input& input);
  // The topmost button under a screen point, or null (also for a blocked point).
  Button* button_at(Scene& scene, Vec2 screen_point) const;
  void reset() { pressed_.clear(); }

 private:
  struct Pressed { int finger; Ref<Button> button; };
  std::vector<Pressed> pressed_;
};

// Widgets in draw order (engine side).
std::vector<Widget*> widgets_in_draw_order(const Scene& scene);

// Builders for scene content -------------------------------------------------
// Zero means default; designated initialisers read like a description of the screen:
//   add_button(scene, {.name = "b_start", .parent = canvas, .pos = {360, 200},
//                      .size = {300, 120}, .caption = "START", .on_press = [] {...}});
struct CanvasDesc {
  std::string name;
  Panel panel = Panel::screen;
  int order = 0;
};
struct TextDesc {
  std::string name;
  GameObject* parent = nullptr;
  Vec2 pos;
  Vec2 size{600, 60};
  std::string text;
  float font_size = 36;
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::centre;
  float angle = 0;
  bool active = true;
};
struct ImageDesc {
  std::string name;
  GameObject* parent = nullptr;
  Vec2 pos;
  Vec2 size{100, 100};
  std::string picture;
  Color color{1, 1, 1, 1};
  float angle = 0;
  bool active = true;
  bool raycast_target = true;
  Vec2 pivot{0.5f, 0.5f};
};
struct ButtonDesc {
  std::string name;
  GameObject* parent = nullptr;
  Vec2 pos;
  Vec2 size{240, 120};
  std::string picture = "texture/ui_button";
  Color color{1, 1, 1, 1};
  std::string caption;
  float caption_size = 40;
  Color caption_color{0.1f, 0.1f, 0.15f, 1};
  std::function<void()> on_press;
  std::function<void()> on_down;
  std::function<void()> on_up;
  bool interactable = true;
  std::string shortcut;
  float angle = 0;
  bool active = true;
};
GameObject& add_canvas(Scene& scene, const CanvasDesc& d);
GameObject& add_text(Scene& scene, const TextDesc& d);
GameObject& add_image(Scene& scene, const ImageDesc& d);
// A button object carrying an Image (its picture) and a child "text" caption.
GameObject& add_button(Scene& scene, const ButtonDesc& d);
// Moves a button built by add_button to `pos` (panel pixels) and gives its picture and its
// touch area `size` together.
void place_button(GameObject& button, Vec2 pos, Vec2 size);

}  // namespace dt
