/*
 * Finds where widgets lie on the screen and which button a point hits, turns finger, mouse and
 * typed input into button callbacks, and builds canvases, texts, images and buttons as scene
 * objects. Hit testing takes the list from widgets_in_draw_order backwards and tests each widget's
 * quad, which exists only when the widget's object or an ancestor carries a canvas. UiSystem
 * remembers in pressed_ which finger went down on which button, so that a later frame can match
 * the lift to it. Callbacks may destroy buttons or ask for another scene, so dispatch holds
 * buttons by Ref and checks again after running one.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/scene.h"

namespace dt {

namespace {

// Measures where the turned local x axis points in the x/y plane, so the result lies within
// -180..180. A half turn about x gives 0, while one about y gives a half turn, because the axis
// then points left.
float roll_degrees(const GameObject& o) {
  // Rotation about z as the screen shows it.
  Vec3 r = o.rotation() * Vec3{1, 0, 0};
  return std::atan2(r.y, r.x) * 180.0f / std::numbers::pi_v<float>;
}

// Lists a parent before its children, depth first, so children come out on top. An inactive or
// destroyed object cuts off its whole subtree; disabled widgets stay in the list and are left to
// is_shown.
void collect_widgets(const GameObject& o, std::vector<Widget*>& out) {
  if (o.is_destroyed() || !o.active_self()) return;
  for (auto& c : o.components())
    if (auto* w = component_as<Widget>(c.get())) out.push_back(w);
  for (GameObject* ch : o.children()) collect_widgets(*ch, out);
}
}  // namespace

Text* Button::caption() const { return object().get_in_children<Text>(); }

void Button::set_caption(const std::string& s) {
  if (Text* t = caption()) t->text = s;
}

// The search starts at the object itself and the nearest canvas wins, so a nested canvas decides
// the panel of the widgets below it.
Canvas* canvas_of(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->get<Canvas>()) return c;
  return nullptr;
}

Vec2 panel_to_screen(Panel p, Vec2 pt) {
  switch (p) {
    case Panel::screen:
    case Panel::lower:
      return pt;
    case Panel::upper:
      // A half turn about the screen centre: on the 720 x 1280 screen, (100, 50) becomes (620,
      // 1230).
      return {kScreenWidth - pt.x, kScreenHeight - pt.y};
  }
  return pt;
}

// The mapping is its own inverse, since 720 - (720 - x) is x again, so one function serves both
// directions.
Vec2 screen_to_panel(Panel p, Vec2 pt) { return panel_to_screen(p, pt); }

std::optional<WidgetQuad> widget_quad(const Widget& w) {
  const GameObject& o = w.object();
  Canvas* canvas = canvas_of(o);
  if (!canvas) return std::nullopt;
  Vec3 p = o.position();
  Vec3 s = o.lossy_scale();
  float width = w.size.x * s.x, height = w.size.y * s.y;
  // The pivot splits the size around the object's position: width 200 with pivot 0.25 runs from
  // -50 to 150. A negative scale swaps the two ends, which mirrors the corners.
  float x0 = -w.pivot.x * width, x1 = (1 - w.pivot.x) * width;
  float y0 = -w.pivot.y * height, y1 = (1 - w.pivot.y) * height;
  float a = roll_degrees(o);
  // The corners turned in 3D and laid flat on the panel: a turn about z rolls the widget,
  // a half turn about x or y shows it mirrored.
  Quat rot = o.rotation();
  auto corner = [&](float x, float y) {
    Vec3 r = rot * Vec3{x, y, 0};
    Vec2 local{p.x + r.x, p.y + r.y};
    return panel_to_screen(canvas->panel, local);
  };
  WidgetQuad q;
  q.corners[0] = corner(x0, y0);
  q.corners[1] = corner(x1, y0);
  q.corners[2] = corner(x1, y1);
  q.corners[3] = corner(x0, y1);
  // The midpoint of a diagonal, which differs from the object's own position unless the pivot is
  // in the middle.
  q.centre = (q.corners[0] + q.corners[2]) * 0.5f;
  // The upper panel's half turn is not part of the object's rotation, so it is added here. The sum
  // is not wrapped: a roll of 90 gives 270.
  q.angle_deg = a + (canvas->panel == Panel::upper ? 180.0f : 0.0f);
  q.visible = width != 0 && height != 0;
  return q;
}

bool is_shown(const Widget& w) {
  const GameObject& o = w.object();
  if (o.is_destroyed() || !o.active_in_hierarchy() || !w.enabled) return false;
  auto q = widget_quad(w);
  return q && q->visible;
}

std::vector<Widget*> widgets_in_draw_order(const Scene& scene) {
  // Outermost canvases in creation order, each object's first one.
  std::vector<Canvas*> canvases = scene.active_components<Canvas>();
  // A nested canvas is dropped because the walk from the outer one already reaches its widgets;
  // keeping it would list them twice.
  std::erase_if(canvases, [](Canvas* c) {
    const GameObject& o = c->object();
    return o.get<Canvas>() != c || (o.parent() && canvas_of(*o.parent()));
  });
  // The sort must be stable so that canvases of equal order keep their creation order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->order < b->order; });
  std::vector<Widget*> out;
  for (Canvas* c : canvases) collect_widgets(c->object(), out);
  return out;
}

namespace {
// The cross product tells on which side of each edge the point lies, and the point is inside when
// all non-zero signs agree. For the edge (0,0) to (10,0) and the point (5,5) it is 50, so
// positive. Zero means the point is on the edge's line and is skipped, so the border counts as
// inside. Mirrored widgets reverse the winding, hence no fixed sign.
bool inside(const WidgetQuad& q, Vec2 pt) {
  // Point in a convex quad (either winding).
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
    float cr = (b.x - a.x) * (pt.y - a.y) - (b.y - a.y) * (pt.x - a.x);
    int s = cr > 0 ? 1 : (cr < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// Accepts null, so the result of button_at can be passed straight in.
bool can_press(Button* b) {
  return b && b->interactable && is_shown(*b) && b->object().active_in_hierarchy();
}
}  // namespace

// The button found is returned even when it is not interactable, so a disabled button still covers
// what lies beneath it; dispatch leaves that decision to can_press.
Button* UiSystem::button_at(Scene& scene, Vec2 pt) const {
  auto widgets = widgets_in_draw_order(scene);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    Widget* w = *it;
    if (!w->raycast_target || !is_shown(*w)) continue;
    auto q = widget_quad(*w);
    if (!q || !inside(*q, pt)) continue;
    // The nearest button on this object or its parents takes the event.
    for (GameObject* o = &w->object(); o; o = o->parent())
      if (auto* b = o->get<Button>()) return b;
    return nullptr;  // blocked by a picture that is not a button
  }
  return nullptr;
}

void UiSystem::dispatch(Scene& scene, const Input& input) {
  std::vector<Touch> events = input.touches();
  // On the mouse path the left button is the one pointer.
  // The computer's fingers count on both paths.
  if (!input.is_touch_path()) {
    std::erase_if(events, [](const Touch& t) { return !is_computer_finger(t.id); });
    if (input.mouse_pressed(MouseButton::left))
      events.insert(events.begin(), Touch{-1, TouchPhase::began, input.mouse_position()});
    // With a press and a release in the same frame the release goes to index 1, behind the press
    // at index 0, so a quick click still arrives as down, then up.
    if (input.mouse_released(MouseButton::left))
      events.insert(events.begin() + (input.mouse_pressed(MouseButton::left) ? 1 : 0),
                    Touch{-1, TouchPhase::ended, input.mouse_position()});
  }
  // Once a handler asks for a scene load, nothing else of this frame acts on the scene.
  auto leaving = [&] { return scene.engine().leaving_scene(); };
  for (const Touch& t : events) {
    if (leaving()) return;
    if (t.phase == TouchPhase::began) {
      Button* b = button_at(scene, t.pos);
      // Clears a leftover entry for this finger, even if the new touch hits nothing, so a finger
      // holds at most one button.
      std::erase_if(pressed_, [&](const Pressed& p) { return p.finger == t.id; });
      if (!can_press(b)) continue;
      pressed_.push_back({t.id, Ref<Button>(b)});
      if (b->on_down) b->on_down();
    } else if (t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled) {
      auto it = std::find_if(pressed_.begin(), pressed_.end(),
                             [&](const Pressed& p) { return p.finger == t.id; });
      if (it == pressed_.end()) continue;
      // The handle is copied and the entry erased before any callback runs, so a callback that
      // changes pressed_ cannot upset the iterator.
      Ref<Button> held = it->button;
      pressed_.erase(it);
      Button* b = held.get();
      if (!b || b->object().is_destroyed()) continue;
      // The up event also comes for a cancelled touch or a lift elsewhere, and does not ask
      // whether the button is still interactable.
      if (b->on_up && b->object().active_in_hierarchy()) b->on_up();
      if (leaving()) return;
      // Read again because on_up may have destroyed the button.
      b = held.get();
      // A press needs a real lift with the same button still topmost under the point; dragging off
      // it gives only the up event.
      if (t.phase == TouchPhase::ended && can_press(b) && button_at(scene, t.pos) == b && b->on_press)
        b->on_press();
    }
  }
  // Typed shortcuts.
  const std::string& typed = input.typed();
  if (!typed.empty()) {
    for (Button* b : scene.active_components<Button>()) {
      if (leaving()) return;
      // The shortcut may be any part of the typed text, so typing "ab" presses both "a" and "b".
      // Position plays no part: a covered button answers too, without down or up events.
      if (!b->shortcut.empty() && typed.find(b->shortcut) != std::string::npos && can_press(b) && b->on_press)
        b->on_press();
    }
  }
}

// Builders -------------------------------------------------------------------

GameObject& add_canvas(Scene& scene, const CanvasDesc& d) {
  GameObject& o = scene.create(d.name);
  auto& c = o.add<Canvas>();
  c.panel = d.panel;
  c.order = d.order;
  return o;
}

namespace {
// The position is local to the parent, so nested objects are placed relative to it.
GameObject& place(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, float angle, bool active) {
  GameObject& o = scene.create(name, parent);
  o.set_local_position({pos.x, pos.y, 0});
  if (angle != 0) o.set_local_euler({0, 0, angle});
  o.set_active(active);
  return o;
}
}  // namespace

// The raycast target stays off, as the Text constructor sets it, so touches pass through a caption
// to what is behind.
GameObject& add_text(Scene& scene, const TextDesc& d) {
  GameObject& o = place(scene, d.name, d.parent, d.pos, d.angle, d.active);
  auto& t = o.add<Text>();
  t.size = d.size;
  t.text = d.text;
  t.font_size = d.font_size;
  t.color = d.color;
  t.align = d.align;
  return o;
}

GameObject& add_image(Scene& scene, const ImageDesc& d) {
  GameObject& o = place(scene, d.name, d.parent, d.pos, d.angle, d.active);
  auto& i = o.add<Image>();
  i.size = d.size;
  i.picture = d.picture;
  i.color = d.color;
  i.raycast_target = d.raycast_target;
  i.pivot = d.pivot;
  return o;
}

// Both sizes change together because the image catches the touch, while can_press needs the
// button's own quad to be non-zero. The caption keeps its size.
void place_button(GameObject& button, Vec2 pos, Vec2 size) {
  button.set_local_position({pos.x, pos.y, 0});
  if (Image* i = button.get<Image>()) i->size = size;
  if (Button* b = button.get<Button>()) b->size = size;
}

GameObject& add_button(Scene& scene, const ButtonDesc& d) {
  GameObject& o = place(scene, d.name, d.parent, d.pos, d.angle, d.active);
  auto& img = o.add<Image>();
  img.size = d.size;
  img.picture = d.picture;
  img.color = d.color;
  auto& b = o.add<Button>();
  b.size = d.size;
  b.raycast_target = false;  // the image is the target
  b.interactable = d.interactable;
  b.on_press = d.on_press;
  b.on_down = d.on_down;
  b.on_up = d.on_up;
  b.shortcut = d.shortcut;
  GameObject& cap = scene.create("text", &o);
  auto& t = cap.add<Text>();
  // Leaves a margin at the sides: a button 300 wide gets a caption box of 276, 12 free on each
  // side.
  t.size = {d.size.x * 0.92f, d.size.y};
  t.text = d.caption;
  t.font_size = d.caption_size;
  t.color = d.caption_color;
  return o;
}

}  // namespace dt
