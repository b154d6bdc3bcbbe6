// Page flipping (scene "15"): `c_15` on "Main Camera" and the scene.
//
// The game reads fingers itself, before the pause test: on the touch path every touch of
// the frame in play (not in the explanation, not after the end), by its phase; on the
// mouse path the left button's press and release in every phase, and while it is held the
// drag follows the mouse in the play step. The half a point belongs to is the one the
// finger is in now, so a finger that crosses the middle line drags the other book from
// that player's last start x.
#include "games/classic/page_flipping.h"

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"

namespace dt {
namespace {

constexpr Vec2 kBookPos{360, 272};
constexpr Vec2 kBookSize{560, 497};  // the picture keeps room above the book for a lifted page
constexpr Vec2 kExpPos{360, 478};
constexpr Vec2 kHintPos{560, 545};
constexpr Vec2 kHintSize{150, 75};

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void c_15::f_setup_begin() {
  Scene& s = scene();
  fl_half = float(kScreenHeight / 2);
  as_act = require<AudioSource>(s, "as_act");
  for (int p = 0; p < 2; ++p) i_books[size_t(p)] = require<Image>(s, "i_book" + std::to_string(p));
  float band = float(kScreenWidth) / 1.5f / 6;
  for (int i = 0; i < kBands; ++i) {
    fl_x6s[size_t(i)] = band * float(i);
    s_books[size_t(i)] = "texture/book" + std::to_string(i);
  }
  b_scores = {false, false};
}

std::array<std::string, 3> c_15::f_exp_texts(bool korean) const {
  if (korean) return {"책장 넘기기!", "화면을 드래그해서 넘겨라!", "시작 !"};
  return {"Flipping book pages!", "Drag the screen!", "START !"};
}

// ---- frame step ---------------------------------------------------------------------------

void c_15::update() {
  f_input();
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    f_bar_step(0);
    f_bar_step(1);
    if (mouset) {
      Vec2 m = engine().input().mouse_position();
      f_touchmove(player_of(m), m.x);
    }
    f_end_test();
  }
  for (int p = 0; p < 2; ++p) f_fade_scorefx(p);
  f_step_endtimer();
}

void c_15::f_input() {
  Input& in = engine().input();
  if (in.back_request()) f_pause();
  if (in.is_touch_path()) {
    if (in.touches().empty() || bo_exp || bo_end) return;
    for (size_t n = 0; n < in.touches().size(); ++n) touch(in.touches()[n]);
    return;
  }
  if (in.mouse_pressed(MouseButton::left)) {
    mouset = true;
    touchbegan(0, in.mouse_position());
  }
  if (in.mouse_released(MouseButton::left)) {
    mouset = false;
    touchend(0, in.mouse_position());
  }
}

// ---- the drag -----------------------------------------------------------------------------

void c_15::touch(const Touch& t) {
  switch (t.phase) {
    case TouchPhase::began: touchbegan(t.id, t.pos); break;
    case TouchPhase::moved: f_touchmove(player_of(t.pos), t.pos.x); break;
    case TouchPhase::ended: touchend(t.id, t.pos); break;
    case TouchPhase::stationary:
    case TouchPhase::cancelled: break;
  }
}

void c_15::touchbegan(int /*n*/, Vec2 v) { fl_xs[size_t(player_of(v))] = v.x; }

void c_15::touchmove(int /*n*/, Vec2 v) { f_touchmove(player_of(v), v.x); }

void c_15::f_touchmove(int p, float x) {
  float d = p == 0 ? fl_xs[size_t(p)] - x : x - fl_xs[size_t(p)];
  float w = float(kScreenWidth) / 1.5f / 6;
  for (int i = 0; i < kBands; ++i) {
    float lo = fl_x6s[size_t(i)];
    if (lo < d && d < lo + w) {
      f_show_book(p, i);
      if (i == kBands - 1) b_scores[size_t(p)] = true;
      return;
    }
  }
}

void c_15::touchend(int /*n*/, Vec2 v) {
  int p = player_of(v);
  if (b_scores[size_t(p)]) f_score(p);
  b_scores[size_t(p)] = false;
  f_show_book(p, 0);
}

void c_15::f_score(int n) {
  c_basetouch::f_score(n);
  as_act->play();
}

void c_15::f_show_book(int p, int stage) { i_books[size_t(p)]->picture = s_books[size_t(stage)]; }

// ---- scene --------------------------------------------------------------------------------

namespace {

void build_scene_15(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {1, 0.97f, 0.9f, 1}});
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    kit.t_exp[p]->set_local_position({kExpPos.x, kExpPos.y, 0});
    // The score a little nearer the bar, above the winner's verdict banner.
    for (GameObject* score : {kit.t_score[p].get(), kit.t_scorefx[p].get()})
      score->set_local_position({kit_layout::kScore.x, kit_layout::kScore.y + 22, 0});
    // The desk, the book and the hint lie under the kit's captions and verdict pictures.
    GameObject& desk = add_canvas(s, {.name = "canvas_book" + n, .panel = p ? Panel::upper : Panel::lower, .order = -1});
    add_image(s, {.name = "i_desk" + n, .parent = &desk, .pos = {360, 320}, .size = {720, 640},
                  .picture = "texture/15_desk", .raycast_target = false});
    add_image(s, {.name = "i_hint" + n, .parent = &desk, .pos = kHintPos, .size = kHintSize,
                  .picture = "texture/15_hint", .color = {1, 1, 1, 0.8f}, .raycast_target = false});
    add_image(s, {.name = "i_book" + n, .parent = &desk, .pos = kBookPos, .size = kBookSize,
                  .picture = "texture/book0", .raycast_target = false});
  }
  // Nothing in the world: the camera only clears the screen behind the desks.
  GameObject& cam = s.create("Main Camera");
  cam.add<Camera>().background = {0.55f, 0.36f, 0.2f, 1};
  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/15_page";
  cam.add<c_15>();
}

}  // namespace

DT_REGISTER(resources::register_scene("15", build_scene_15));

}  // namespace dt
