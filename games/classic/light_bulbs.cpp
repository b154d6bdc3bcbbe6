// Light bulbs (scene "11"): `c_11` on "cam0", `c_11_button` on each bulb, and the scene.
//
// Each half, from the player's edge: the board with its 28 sockets in four rows of seven
// (the bulb buttons lie over them and are shown only while lit), then the strip with the
// score, the info caption and, after the verdict, the next button. The explanation and
// verdict captions and the verdict picture lie over the board.
#include "games/classic/light_bulbs.h"

#include <charconv>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"

namespace dt {
namespace {

constexpr float kInfoFade = 0.05f;   // info caption alpha lost per frame: a step of ~20 frames
constexpr float kBulbFade = 0.02f;   // lit bulb alpha lost per frame: a turn of ~50 frames
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMissed{1, 0.2f, 0.2f, 1};
constexpr float kStripY = 535;   // panel height of the strip between the board and the bar
constexpr float kVerdictY = 110; // the verdict caption, over the board

}  // namespace

// ---- bulbs ------------------------------------------------------------------------------

void c_11_button::start() {
  g_cam = scene().find("cam0");
  const std::string& n = object().name;  // "b", the player digit, the bulb index
  if (n.size() >= 3) {
    x = int16_t(n[1] - '0');
    std::from_chars(n.data() + 2, n.data() + n.size(), y);
  }
}

void c_11_button::f_press() {
  if (GameObject* cam = g_cam.get())
    if (c_11* game = cam->get<c_11>()) game->f_restart(x);
}

// ---- set-up -----------------------------------------------------------------------------

std::array<std::string, 3> c_11::f_exp_texts(bool korean) const {
  if (korean) return {"전구가 켜진다...", "잽싸게 눌러서 전구를 끄자!!", "시작 !"};
  return {"The light bulb turns on..", "Let's turn off the light bulb by pressing it quickly!!", "START !"};
}

void c_11::f_setup_begin() {
  Scene& s = scene();
  as_act = require<AudioSource>(s, "as_act");
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    t_infos[p] = require<Text>(s, "t_info" + n);
    for (int i = 0; i < kBulbs; ++i) b_lights[p][size_t(i)] = require<Button>(s, "b" + n + std::to_string(i));
  }
}

void c_11::f_setup_player(int p) {
  in_scores[size_t(p)] = 0;
  if (Text* t = t_infos[p].get()) t->color = kWhite.with_alpha(0);
  for (auto& b : b_lights[size_t(p)])
    if (b) b->object().set_active(false);
  b_lightons[p].reset();
}

// ---- frame step -------------------------------------------------------------------------

void c_11::update() {
  f_input();
  // Only the explanation waits for a pause; play and the end timer go on under the panel.
  if (!bo_pause && bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_bar_step(p);
      Text* info = t_infos[p].get();
      if (info && info->color.a > 0) info->color = info->color.with_alpha(info->color.a - kInfoFade);
      else f_count(p);
      f_bulb_step(p);
    }
    f_end_test();
    for (int p = 0; p < 2; ++p) f_fade_scorefx(p);
  }
  f_step_endtimer();
}

void c_11::f_bulb_step(int p) {
  if (!bo_light) return;
  Button* bulb = b_lightons[p].get();
  Image* pic = bulb ? bulb->object().get<Image>() : nullptr;
  if (pic && pic->color.a > 0) pic->color = kWhite.with_alpha(pic->color.a - kBulbFade);
  else if (bo_light) f_restart(2);
}

void c_11::f_count(int i) {
  if (bo_light) return;
  Text* info = t_infos[i].get();
  if (!info) return;
  std::string& t = info->text;
  if (t == "O" || t == "X") t = "3";
  else if (t == "3") t = "2";
  else if (t == "2") t = "1";
  else if (t == "1") {
    t.clear();
    f_light();
  }
  info->color = kWhite;
}

void c_11::f_light() {
  bo_light = true;
  int a = engine().random().range(0, kBulbs);
  for (int p = 0; p < 2; ++p) {
    b_lightons[p] = b_lights[size_t(p)][size_t(a)];
    if (Button* b = b_lightons[p].get()) {
      b->object().set_active(true);
      if (Image* pic = b->object().get<Image>()) pic->color = kWhite;
    }
  }
  if (as_act) as_act->play();
}

void c_11::f_restart(int p) {
  bo_light = false;
  for (int q = 0; q < 2; ++q) {
    if (Button* b = b_lightons[q].get()) b->object().set_active(false);
    if (Text* t = t_infos[q].get()) {
      t->text = "X";
      t->color = kMissed;
    }
  }
  if (p == 0 || p == 1) {
    if (Text* t = t_infos[p].get()) {
      t->text = "O";
      t->color = kWhite;
    }
    f_score(p, 1);
  }
}

void c_11::f_score(int n, int a) {
  f_add_score(n, a);
  if (in_scores[size_t(n)] < 0) {  // a score never goes below 0
    in_scores[size_t(n)] = 0;
    f_show_score(n);
  }
}

void c_11::f_play_begins() {
  for (int p = 0; p < 2; ++p) {
    if (GameObject* veil = scene().find("i_veil" + std::to_string(p))) veil->set_active(false);
    // The faded caption moves over the board, where the verdict will show.
    if (Text* t = t_exp[p].get()) {
      t->object().set_local_position({360, kVerdictY, 0});
      t->size = {640, 120};
    }
  }
}

void c_11::f_on_verdict(Outcome /*o*/) {
  // The boards dim under the verdict; a bulb still lit stays bright over them. The info
  // captions stop mid-count, so they make room for the next buttons.
  for (int p = 0; p < 2; ++p) {
    if (GameObject* veil = scene().find("i_veil" + std::to_string(p))) veil->set_active(true);
    if (Text* t = t_infos[p].get()) t->object().set_active(false);
  }
}

// ---- scene ------------------------------------------------------------------------------

namespace {

// Panel layout of each half.
constexpr int kColumns = 7;
constexpr float kColumnX0 = 72, kColumnPitch = 96;
constexpr float kRowY0 = 95, kRowPitch = 100;
constexpr Vec2 kBulbSize{84, 96};
constexpr Vec2 kBoard{360, 245};
constexpr Vec2 kBoardSize{700, 420};

void build_half(Scene& s, const ClassicKit& kit, int p) {
  std::string n = std::to_string(p);
  // The board has a canvas of its own under the kit's, so the explanation and verdict
  // captions and the verdict picture lie above it.
  GameObject* canvas = &add_canvas(s, {.name = "canvas_board" + n, .panel = p == 0 ? Panel::lower : Panel::upper,
                                       .order = -1});
  add_image(s, {.name = "i_wall" + n, .parent = canvas, .pos = {360, 320}, .size = {720, 640},
                .picture = "texture/11_wall", .raycast_target = false});
  kit.t_score[p]->set_local_position({70, kStripY, 0});
  kit.t_scorefx[p]->set_local_position({165, kStripY, 0});
  if (Text* t = kit.t_scorefx[p]->get<Text>()) t->size = {100, 90};
  // The explanation reads in the strip (the game's title card lies over the board); the
  // verdict over the dimmed board.
  kit.t_exp[p]->set_local_position({390, kStripY, 0});
  if (Text* t = kit.t_exp[p]->get<Text>()) {
    t->size = {560, 120};
    t->font_size = 40;
  }
  kit.i_end[p]->set_local_position({360, 320, 0});
  if (Image* i = kit.i_end[p]->get<Image>()) i->size = {180, 180};
  kit.b_nextgame[p]->set_local_position({360, kStripY, 0});
  if (Button* b = kit.b_nextgame[p]->get<Button>()) b->size = {300, 120};

  add_image(s, {.name = "i_board" + n, .parent = canvas, .pos = kBoard, .size = kBoardSize,
                .picture = "texture/11_board", .raycast_target = false});
  for (int i = 0; i < c_11::kBulbs; ++i) {
    Vec2 at{kColumnX0 + float(i % kColumns) * kColumnPitch, kRowY0 + float(i / kColumns) * kRowPitch};
    add_image(s, {.name = "i_socket" + n + "_" + std::to_string(i), .parent = canvas, .pos = at,
                  .size = kBulbSize, .picture = "texture/11_off", .raycast_target = false});
  }
  // The veil dims the board under the explanation and the verdict; the bulbs lie above it.
  add_image(s, {.name = "i_veil" + n, .parent = canvas, .pos = kBoard, .size = kBoardSize,
                .picture = "texture/white", .color = {0.02f, 0.03f, 0.08f, 0.6f}, .raycast_target = false});
  for (int i = 0; i < c_11::kBulbs; ++i) {
    Vec2 at{kColumnX0 + float(i % kColumns) * kColumnPitch, kRowY0 + float(i / kColumns) * kRowPitch};
    // Lit, the bulb shines a little past its socket.
    GameObject& bulb = add_button(s, {.name = "b" + n + std::to_string(i), .parent = canvas, .pos = at,
                                      .size = kBulbSize * 1.2f, .picture = "texture/11_on"});
    Ref<c_11_button> ref(&bulb.add<c_11_button>());
    bulb.get<Button>()->on_press = [ref] {
      if (c_11_button* b = ref.get()) b->f_press();
    };
  }
  // The first count runs 3, 2, 1 from "X".
  add_text(s, {.name = "t_info" + n, .parent = canvas, .pos = {360, kStripY}, .size = {200, 120}, .text = "X",
               .font_size = 100, .color = {1, 1, 1, 0}});
}

void build_scene_11(Scene& s) {
  ClassicKit kit = build_classic_kit(s);
  for (int p = 0; p < 2; ++p) build_half(s, kit, p);
  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/11_on";
  GameObject& cam = s.create("cam0");
  cam.add<Camera>().background = {0.06f, 0.08f, 0.16f, 1};
  cam.add<c_11>();
}

}  // namespace

DT_REGISTER(resources::register_scene("11", build_scene_11));

}  // namespace dt
