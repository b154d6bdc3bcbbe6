/*
 * Assembles the shared UI of a classic scene and returns references to its parts.
 * build_classic_kit makes the canvases first, then runs build_player for each player and
 * build_menu once, and these fill the same ClassicKit. Buttons are bound through on_controller,
 * which stores a scene pointer and a member function and looks for the controller at the press.
 * The functions after it are independent helpers for a game's own layout: place_next_button
 * adjusts a finished kit, the others create cameras and flat pictures.
 */
#include "frame/classic_kit.h"

#include "content/mirror_text.h"

#include "engine/engine.h"
#include "engine/world.h"
#include "frame/classic_frame.h"
#include "frame/title_card.h"
#include "shell/c_text.h"
#include "shell/pause_panel.h"

namespace dt {
namespace {

using namespace kit_layout;

constexpr Color kTrack{0.08f, 0.1f, 0.16f, 0.45f};
constexpr Color kDivider{1, 1, 1, 0.85f};
constexpr Color kDim{0, 0, 0, 0.45f};
constexpr Color kMenuText{1, 1, 1, 1};

// A press handler that reaches the scene's classic controller when pressed.
std::function<void()> on_controller(Scene& scene, void (c_basetouch::*handler)()) {
  // The handler keeps a plain pointer, so it must not run after the scene is gone. A press that
  // finds no controller does nothing.
  Scene* s = &scene;
  return [s, handler] {
    if (c_basetouch* c = classic_controller(*s)) (c->*handler)();
  };
}

void build_player(Scene& scene, const ClassicKitDesc& d, ClassicKit& kit, int p, bool korean) {
  // Both players' objects share their names apart from this suffix; the computer player's lookups,
  // such as "b_nextgame" or "i_time" plus the player, depend on it.
  std::string n = std::to_string(p);
  GameObject* canvas = kit.canvases[p].get();
  if (!d.backdrop.empty())
    add_image(scene, {.name = "i_backdrop" + n, .parent = canvas, .pos = {360, 320}, .size = {720, 640},
                      .picture = d.backdrop, .color = d.backdrop_colour, .raycast_target = false});
  // Centred at 360 with width 660, the track covers x 30 to 690. The bar's left pivot is placed at
  // that same 30, so a full bar covers the track exactly.
  add_image(scene, {.name = "i_timetrack" + n, .parent = canvas, .pos = kBar, .size = kBarSize,
                    .picture = "texture/bar", .color = kTrack, .raycast_target = false});
  // Anchored at its left end, so the bar shrinks towards it as time runs out.
  kit.i_time[p] = &add_image(scene, {.name = "i_time" + n, .parent = canvas,
                                     .pos = {kBar.x - kBarSize.x / 2, kBar.y}, .size = kBarSize,
                                     .picture = "texture/bar", .color = {1, 1, 0.25f, 1},
                                     .raycast_target = false, .pivot = {0, 0.5f}});
  // The caption is created even when scores are off, so kit.t_score refers to an object in either
  // case.
  kit.t_score[p] = &add_text(scene, {.name = "t_score" + n, .parent = canvas, .pos = kScore, .size = {120, 80},
                                     .text = d.scores ? "0" : "", .font_size = 60,
                                     .color = kPlayerColour[p]});
  kit.t_scorefx[p] = &add_text(scene, {.name = "t_scorefx" + n, .parent = canvas, .pos = kScoreFx,
                                       .size = {140, 90}, .text = "", .font_size = 76,
                                       .color = {1, 0.5f, 0, 0}});
  kit.i_end[p] = &add_image(scene, {.name = "i_end" + n, .parent = canvas, .pos = kEnd, .size = kEndSize,
                                    .picture = "texture/win", .raycast_target = false});
  kit.t_exp[p] = &add_text(scene, {.name = "t_exp" + n, .parent = canvas, .pos = kExp, .size = {672, 120},
                                   .text = "", .font_size = 44, .color = d.exp_colour});
  // A game's own caption replaces both languages, so such a game must choose the language itself.
  std::string caption = d.next_caption.empty() ? (korean ? " 다음 게임 " : " NEXT ") : d.next_caption;
  kit.b_nextgame[p] = &add_button(scene, {.name = "b_nextgame" + n, .parent = canvas, .pos = kNext,
                                          .size = kNextSize, .color = kPlayerColour[p],
                                          .caption = caption, .caption_size = 44,
                                          .caption_color = {1, 1, 1, 1},
                                          .on_press = on_controller(scene, &c_basetouch::f_press_next)});
}

void build_menu(Scene& scene, ClassicKit& kit) {
  // Order 20 lies above "canvas_screen" at 10 and the players' canvases at 0.
  GameObject& canvas = add_canvas(scene, {.name = "canvas_menu", .panel = Panel::screen, .order = 20});
  GameObject& menu = scene.create("p_menu", &canvas);
  kit.p_menu = &menu;
  // The dim layer does not catch touches: the players' own buttons stay pressable.
  add_pause_sides(scene, menu, {.on_resume = on_controller(scene, &c_basetouch::f_resume),
                                .on_menu = on_controller(scene, &c_basetouch::f_returnmenu),
                                .dim_catches_touches = false});
}

}  // namespace

ClassicKit build_classic_kit(Scene& scene, const ClassicKitDesc& desc) {
  ClassicKit kit;
  bool korean = is_korean(scene.engine());
  GameObject& ctext = scene.create("ctext");
  ctext.add<c_text>();
  kit.ctext = &ctext;
  kit.canvases[0] = &add_canvas(scene, {.name = "canvas0", .panel = Panel::lower, .order = 0});
  kit.canvases[1] = &add_canvas(scene, {.name = "canvas1", .panel = Panel::upper, .order = 0});
  // build_player uses its canvas without a null test, so both canvases must already be in the kit
  // here.
  for (int p = 0; p < 2; ++p) build_player(scene, desc, kit, p, korean);
  GameObject& screen = add_canvas(scene, {.name = "canvas_screen", .panel = Panel::screen, .order = 10});
  kit.screen_canvas = &screen;
  // With a centre at y 640 and a height of 6, the line covers y 637 to 643, half of it on each
  // side.
  add_image(scene, {.name = "i_divider", .parent = &screen, .pos = {360, 640}, .size = {720, 6},
                    .picture = "texture/white", .color = kDivider, .raycast_target = false});
  build_menu(scene, kit);
  Scene* s = &scene;
  // The condition holds while no controller is found or the explanation is still running, and
  // turns false once bo_exp is cleared.
  add_title_cards(scene, {360, 250}, [s] {
    c_basetouch* c = classic_controller(*s);
    return !c || c->bo_exp;
  });
  return kit;
}

void place_next_button(const ClassicKit& kit, int p, Vec2 pos, Vec2 size, float caption_size) {
  GameObject* o = kit.b_nextgame[p].get();
  if (!o) return;
  place_button(*o, pos, size);
  if (Button* b = o->get<Button>()) {
    if (Text* t = b->caption()) {
      // The caption box is a little narrower than the button: a width of 320 gives 294.4.
      t->size = {size.x * 0.92f, size.y};
      if (caption_size > 0) t->font_size = caption_size;
    }
  }
}

GameObject& add_table_camera(Scene& scene, float height, float fov, Color background) {
  GameObject& o = scene.create("Main Camera");
  o.set_position({0, height, 0});
  o.set_euler({90, 0, 0});
  Camera& cam = o.add<Camera>();
  cam.fov = fov;
  cam.background = background;
  return o;
}

GameObject& add_half_camera(Scene& scene, int p, Vec3 pos, Vec3 euler, float fov, Color background) {
  GameObject& o = scene.create("cam" + std::to_string(p));
  o.set_position(pos);
  // The half turn is added to the caller's roll, so for player 2 a roll of 10 becomes 190.
  o.set_euler({euler.x, euler.y, euler.z + (p == 1 ? 180.0f : 0.0f)});
  Camera& cam = o.add<Camera>();
  cam.fov = fov;
  // The rectangle is in fractions of the screen: y 0 to 0.5 for player 1, 0.5 to 1 for player 2.
  cam.viewport_rect = p == 0 ? ClipRect{0, 0, 1, 0.5f} : ClipRect{0, 0.5f, 1, 0.5f};
  cam.depth = p;
  cam.background = background;
  return o;
}

GameObject& add_flat_picture(Scene& scene, GameObject* parent, const std::string& name, Vec3 local, Vec3 euler,
                             Vec2 size, const std::string& picture) {
  GameObject& o = scene.create(name, parent);
  o.set_local_position(local);
  o.set_local_euler(euler);
  MeshRenderer& r = o.add<MeshRenderer>();
  r.size = {size.x, size.y, 1};
  r.material().picture = picture;
  return o;
}

}  // namespace dt
