// The shared objects of the arcade scenes, their particle effects and colour materials.
#include "frame/arcade_kit.h"

#include "content/mirror_text.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "frame/arcade_controller.h"
#include "frame/title_card.h"
#include "helpers/scene_helpers.h"
#include "shell/c_text.h"
#include "shell/pause_panel.h"

namespace dt {

namespace {

// A dark strip behind a caption that shows and fades with it, so white captions read on
// any play field.
class CaptionBacking : public Behaviour<CaptionBacking> {
 public:
  // The caption to follow. add_info_layer links it after both objects exist, because the strip is
  // created first; until it is set, or once the caption is gone, the strip stays invisible.
  Ref<Text> caption;
  float alpha = 0.5f;
  void update() override {
    auto* img = object().get<Image>();
    bool on = caption && caption->object().active_in_hierarchy() && !caption->text.empty();
    // The strip takes half of the caption's opacity: a caption faded to 0.6 gives 0.3. A caption
    // alpha above 1 is capped, so the strip never gets darker than `alpha`. An empty or inactive
    // caption gives 0, which leaves no bare strip on the field.
    img->color.a = on ? alpha * std::min(1.0f, caption->color.a) : 0;
  }
};

// Builds the panel and puts the match controller on it. build_arcade_kit calls this first, because
// its later steps need `kit.controller` and the controller is meant to start before the game's own
// objects.
void add_pause_panel(Scene& scene, ArcadeKit& kit) {
  const bool ko = is_korean(scene.engine());
  // Order 100 keeps the panel above the other kit canvases: the divider at 9, the captions at 10
  // and the next buttons at 20.
  GameObject& canvas = add_canvas(scene, {.name = "canvas_pause", .panel = Panel::screen, .order = 100});
  GameObject& menu = add_image(scene, {.name = "p_menu", .parent = &canvas, .pos = {360, 640},
                                       .size = {720, 1280}, .picture = "texture/white",
                                       .color = {0.05f, 0.07f, 0.12f, 0.82f}});
  menu.add<c_text>();
  kit.controller = &menu.add<c_button_inGame>();
  // The button handlers find the controller again: copies of the scene keep no pointers.
  Scene* sp = &scene;
  add_pause_sides(scene, menu, {.resume_name = "b_cancel",
                                .resume_caption = ko ? "취소" : "Cancel",
                                .menu_caption = ko ? "확인" : "OK",
                                .on_resume = [sp] { if (auto* c = find_arcade_controller(*sp)) c->F_press_cancel(); },
                                .on_menu = [sp] { if (auto* c = find_arcade_controller(*sp)) c->F_press_menu(); },
                                .dim = false});
}

// Both cameras use the same height, depth and angles. With the default offset of 2000, player 1's
// camera stands at x 2000 when player 0's is at 0; with an offset of 0 both look at the same field
// from the same point.
void add_cameras(Scene& scene, const ArcadeKitDesc& d, ArcadeKit& kit) {
  for (int p = 0; p < 2; ++p) {
    GameObject& o = scene.create("cam" + std::to_string(p));
    o.set_position(d.cam_pos + Vec3{p * d.field_offset, 0, 0});
    // Only the roll differs. Turning the view by 180 degrees makes the upper half read upright for
    // the player sitting at the opposite edge.
    o.set_euler({d.cam_euler.x, d.cam_euler.y, d.cam_euler.z + (p == 1 ? 180.0f : 0.0f)});
    auto& cam = o.add<Camera>();
    cam.fov = d.fov;
    cam.viewport_rect = p == 0 ? ClipRect{0, 0, 1, 0.5f} : ClipRect{0, 0.5f, 1, 0.5f};
    cam.background = d.background;
    cam.depth = p;
    kit.cams[p] = &o;
  }
}

// The verdict corner of each half: the end picture on the left, the next button on its
// right, both above the band at the bottom where the games put their play buttons, so a
// late press meant for the game never lands on a next button.
constexpr Vec2 kEndPos{190, 290};
// As a centre with the size below, this covers x 365 to 665 and y 213 to 337. The top of
// add_arcade_button_row's buttons is at y 202, so there are 11 pixels between them; a change to
// either place or size has to keep that gap.
constexpr Vec2 kNextPos{515, 275};
constexpr Vec2 kNextSize{300, 124};

// The captions, end pictures and strips do not take presses, or they would swallow touches meant
// for the game's buttons on the canvases below them.
void add_info_layer(Scene& scene) {
  // Above the game's widgets: explanation / verdict captions and the end pictures.
  for (int p = 0; p < 2; ++p) {
    const std::string n = std::to_string(p);
    GameObject& c = add_canvas(scene, {.name = "canvas_info" + n, .panel = p == 0 ? Panel::lower : Panel::upper,
                                       .order = 10});
    add_image(scene, {.name = "i_end" + n, .parent = &c, .pos = kEndPos, .size = {240, 240},
                      .picture = "texture/lose", .raycast_target = false});
    // Starts fully transparent; CaptionBacking sets the alpha each frame from the caption. It is
    // 20 pixels wider and 10 taller than the caption's box, so the text keeps a small margin.
    GameObject& back = add_image(scene, {.name = "t_exp_back" + n, .parent = &c, .pos = {360, 440},
                                         .size = {700, 120}, .picture = "texture/ui_panel",
                                         .color = {1, 1, 1, 0}, .raycast_target = false});
    GameObject& t = add_text(scene, {.name = "t_exp" + n, .parent = &c, .pos = {360, 440}, .size = {680, 110},
                                     .text = "", .font_size = 44});
    back.add<CaptionBacking>().caption = t.get<Text>();
  }
  // The divider belongs to neither half: it lies on the whole-screen canvas, centred on y 640
  // where the two 640-pixel halves meet.
  GameObject& mid = add_canvas(scene, {.name = "canvas_divider", .panel = Panel::screen, .order = 9});
  add_image(scene, {.name = "divider", .parent = &mid, .pos = {360, 640}, .size = {720, 6},
                    .picture = "texture/white", .color = {1, 1, 1, 0.85f}, .raycast_target = false});
}

void add_next_buttons(Scene& scene) {
  const bool ko = is_korean(scene.engine());
  GameObject& g = scene.create("g_nextgame");
  Scene* sp = &scene;
  for (int p = 0; p < 2; ++p) {
    const std::string n = std::to_string(p);
    GameObject& c = add_canvas(scene, {.name = "canvas_next" + n, .panel = p == 0 ? Panel::lower : Panel::upper,
                                       .order = 20});
    // Both canvases hang under "g_nextgame", so one switch on that object shows or hides the two
    // buttons together.
    c.set_parent(&g, false);
    add_button(scene, {.name = "b_nextgame" + n, .parent = &c, .pos = kNextPos, .size = kNextSize,
                       .color = kPlayerColour[p], .caption = ko ? " 다음 게임 " : " NEXT GAME ",
                       .caption_size = 40, .caption_color = {1, 1, 1, 1},
                       .on_press = [sp] { if (auto* ctl = find_arcade_controller(*sp)) ctl->F_press_next(); }});
  }
}

}  // namespace

// The order matters: the panel step sets `kit.controller`, which the sound loop at the end
// dereferences without a test. Games add their widgets to `panels` only after this returns.
ArcadeKit build_arcade_kit(Scene& scene, const ArcadeKitDesc& desc) {
  ArcadeKit kit;
  add_pause_panel(scene, kit);
  add_cameras(scene, desc, kit);
  for (int p = 0; p < 2; ++p) {
    kit.panels[p] = &add_canvas(scene, {.name = "canvas" + std::to_string(p),
                                        .panel = p == 0 ? Panel::lower : Panel::upper});
  }
  add_info_layer(scene);
  add_next_buttons(scene);
  Scene* s = &scene;
  // The card between the explanation box and the answer buttons, clear of both.
  add_title_cards(scene, {360, 292}, [s] {
    // The controller is looked up at each call and not captured, for the same reason as in the
    // button handlers. The test holds during the explanation, while `phase` is still empty, and
    // also when no controller is found.
    c_button_inGame* c = find_arcade_controller(*s);
    return !c || c->phase.empty();
  }, 0.7f);
  for (int i = 0; i < 3; ++i) {
    GameObject& a = scene.create("as" + std::to_string(i));
    // The order of this list is the order in which F_sound takes the sources in turn.
    kit.controller->audios.push_back(&a.add<AudioSource>());
  }
  return kit;
}

// The fill hangs from an anchor at the bar's left end, because scaling an object shrinks it
// towards its own origin. The anchor is at x 20 and the fill's centre is 340 to its right, so at
// scale 1 it covers 20 to 700 and at scale 0.5 it covers 20 to 360. Scale the returned anchor, not
// the fill, or the bar would shrink towards its middle.
GameObject& add_arcade_time_bar(Scene& scene, GameObject* panel, const std::string& name) {
  add_image(scene, {.name = name + "_back", .parent = panel, .pos = {360, 612}, .size = {680, 26},
                    .picture = "texture/bar", .color = {0, 0, 0, 0.45f}, .raycast_target = false});
  GameObject& anchor = scene.create(name, panel);
  anchor.set_local_position({20, 612, 0});
  add_image(scene, {.name = "fill", .parent = &anchor, .pos = {340, 0}, .size = {680, 22},
                    .picture = "texture/bar", .color = {1, 0.82f, 0.2f, 1}, .raycast_target = false});
  return anchor;
}

GameObject& add_arcade_timer(Scene& scene, GameObject* panel, const std::string& name, float clip_seconds) {
  GameObject& bar = add_arcade_time_bar(scene, panel, name);
  AnimationClip clip;
  clip.name = "time";
  clip.length = clip_seconds;
  // The curve drives the anchor's x scale, so the bar empties to the left as described above, from
  // full at 0 to nothing at `clip_seconds`.
  clip.curve(AnimProperty::scale_x, {{0, 1}, {clip_seconds, 0}});
  auto& anim = bar.add<Animator>();
  anim.states.push_back({.name = "time", .clip = std::move(clip)});
  // Left off so that the time does not run during the explanation; restart_timer can switch it on
  // when play begins.
  anim.enabled = false;
  return bar;
}

GameObject& add_arcade_mark(Scene& scene, GameObject* panel, const std::string& name, Vec2 pos, float size,
                            float clip_seconds) {
  GameObject& mark = add_image(scene, {.name = name, .parent = panel, .pos = pos, .size = {size, size},
                                       .picture = "texture/x", .active = false, .raycast_target = false});
  // The key times are fractions of the clip, so the pop keeps its shape at any length. With a clip
  // of 1 s the mark shrinks from 1.6 to 1 in the first 0.19 s, stays opaque until 0.7 s and has
  // faded out at 1 s.
  const float t = clip_seconds;
  AnimationClip clip;
  clip.name = "ox";
  clip.length = t;
  clip.curve(AnimProperty::scale_x, {{0, 1.6f}, {0.19f * t, 1}, {t, 1}})
      .curve(AnimProperty::scale_y, {{0, 1.6f}, {0.19f * t, 1}, {t, 1}})
      .curve(AnimProperty::color_a, {{0, 1}, {0.7f * t, 1}, {t, 0}});
  mark.add<Animator>().states.push_back({.name = "ox", .clip = std::move(clip)});
  return mark;
}

void add_arcade_button_row(Scene& scene, GameObject* panel, int player, const std::string& base,
                           const std::string& picture, std::span<const Color> colours,
                           std::function<void(const std::string&)> press) {
  const float size = 180, gap = 30;
  const int n = int(colours.size());
  // Centres the row on x 360. Three buttons give 360 - 2 * 210 / 2 = 150, so their centres are
  // 150, 360 and 570 and the row covers 60 to 660. Four would be 810 wide, more than the 720 of
  // the panel.
  const float left = 360 - (n - 1) * (size + gap) / 2;
  for (int i = 0; i < n; ++i) {
    // Player 1's third button gets "12", the form parse_player_digits reads. The choice has to
    // stay a single digit, so a row can have at most ten colours.
    const std::string arg = std::to_string(player) + std::to_string(i);
    // Each handler holds its own copy of `press` and `arg`, since the presses come long after this
    // function has returned.
    add_button(scene, {.name = base + arg, .parent = panel, .pos = {left + i * (size + gap), 112},
                       .size = {size, size}, .picture = picture, .color = colours[size_t(i)],
                       .on_press = [press, arg] { press(arg); }});
  }
}

void place_next_button(Scene& scene, int p, Vec2 pos, Vec2 size) {
  // The buttons must already exist, so call this after build_arcade_kit. When the button is not
  // found nothing is moved.
  if (GameObject* next = require_object(scene, "b_nextgame" + std::to_string(p))) place_button(*next, pos, size);
}

GameObject& add_arcade_score(Scene& scene, GameObject* panel, int player, const std::string& name) {
  // Anchored at its top right corner: a pulse grows it down and to the left, into the
  // player's own half, never over the middle line.
  GameObject& o = add_text(scene, {.name = name, .parent = panel, .pos = {710, 595}, .size = {140, 80}, .text = "0",
                                   .font_size = 56, .color = kPlayerColour[player]});
  // With this pivot the caption covers x 570 to 710 and y 515 to 595, just under the time bar. The
  // middle of that box is (640, 555), the default place of F_point's sparks, so the two have to
  // move together.
  o.get<Text>()->pivot = {1, 1};
  return o;
}

// ---- effects and materials ------------------------------------------------------------

DT_REGISTER(resources::register_template("particle/p_brick_exp", [](Scene& s) -> ObjectRef {
  // One burst of 36 shards, thrown upwards in a wide cone, which shrink and turn transparent as
  // they age.
  GameObject& o = s.create("p_brick_exp");
  auto& ps = o.add<ParticleSystem>();
  ps.duration = 0.1f;
  ps.burst = 36;
  ps.life_min = 0.5f;
  ps.life_max = 0.9f;
  ps.speed_min = 160;
  ps.speed_max = 420;
  ps.size_min = 10;
  ps.size_max = 24;
  ps.gravity = 60;
  ps.spread_radius = 20;
  // The negative z leans the burst towards the camera, which by default stands at z -500.
  ps.direction = {0, 1, -0.3f};
  ps.cone = 80;
  ps.spin_max = 540;
  ps.end_alpha = 0;
  ps.end_size = 0.6f;
  // Neutral shards; the games give each burst the colour of what broke.
  ps.material = Material{.name = "p_brick_exp", .color = {0.9f, 0.9f, 0.9f, 1}, .picture = "texture/arcade_shard"};
  // The last shard is gone about 1 s after the start (0.1 s of emission plus at most 0.9 s of
  // life), so 1.5 s removes the object only after the effect has ended. F_particle relies on this,
  // as it never destroys its copies.
  o.add<c_autodestroy_time>().sec = 1.5f;
  return o.ref();
}));

namespace {
// The bricks share one picture and differ only in the tint laid over it.
Material colour_material(const char* name, Color c) {
  return Material{.name = name, .color = c, .picture = "texture/arcade_brick"};
}
}  // namespace

DT_REGISTER(resources::register_material("mesh/Materials/color_red",
                                         [] { return colour_material("color_red", {0.95f, 0.26f, 0.24f, 1}); }));
DT_REGISTER(resources::register_material("mesh/Materials/color_blue",
                                         [] { return colour_material("color_blue", {0.2f, 0.5f, 1, 1}); }));
DT_REGISTER(resources::register_material("mesh/Materials/color_green",
                                         [] { return colour_material("color_green", {0.25f, 0.8f, 0.35f, 1}); }));
DT_REGISTER(resources::register_material("mesh/Materials/color_yellow",
                                         [] { return colour_material("color_yellow", {1, 0.85f, 0.15f, 1}); }));
DT_REGISTER(resources::register_material("mesh/Materials/color_alpha", [] {
  // Made directly and not through colour_material, which would put the brick picture on it; a
  // quarter of full opacity lets what lies behind show through.
  return Material{.name = "color_alpha", .color = {1, 1, 1, 0.25f}, .picture = ""};
}));

}  // namespace dt
