// The menu scene "main", built top to bottom: the menu's camera, the upper player's
// strip, the title and link rows, the tiles, the five slots, the bottom row, then the
// panels over them (info, first-start notice, language, heart notice). The controller
// that runs it is in main_menu.cpp.
#include "shell/main_menu.h"

#include <algorithm>
#include <string>

#include "engine/resources.h"
#include "engine/scene.h"
#include "shell/button_click.h"
#include "engine/ui.h"
#include "shell/game_catalog.h"
#include "shell/main_menu_layout.h"

namespace dt {

namespace {

using namespace menu_layout;

constexpr int kRealColumns = 6;
constexpr float kTilePitchX = 112, kTilePitchY = 124;
constexpr float kTopRowY = 898;
constexpr float kSlotY = 222, kSlotPitch = 132;
constexpr float kEmptyStripY = 308, kEmptyPitch = 29;
constexpr Color kDark{0.1f, 0.1f, 0.15f, 1};
constexpr Color kGold{1, 0.92f, 0.6f, 1};
constexpr Color kCard{0.14f, 0.17f, 0.29f, 0.98f};
constexpr Color kBackdrop{0.02f, 0.03f, 0.07f, 0.6f};
constexpr float kHalfCentre = 320;  // from the screen's middle to the middle of either half

GameObject& add_tile(Scene& s, GameObject& canvas, int k, Vec2 pos, bool small) {
  const GameInfo* info = game_info(k);
  bool arcade = k >= 20;
  Color tint = arcade ? Color{1, 0.93f, 0.82f, 1} : Color{0.88f, 0.94f, 1, 1};
  GameObject& frame = add_button(
      s, {.name = num_key("gamef", k), .parent = &canvas, .pos = pos,
          .size = small ? Vec2{26, 26} : Vec2{104, 116},
          .picture = info ? "texture/sh_tile" : "texture/sh_frame_01", .color = info ? tint : Color{1, 1, 1, 1}});
  auto& gb = frame.add<c_gamebutton>();
  gb.in_index = info ? k : -1;
  if (info) {
    gb.st_gamename = std::string(info->name_kor);
    gb.st_gamename_eng = std::string(info->name_eng);
  }
  // The picture sits on the frame, so a press on it reaches the frame's button.
  add_image(s, {.name = num_key("game", k), .parent = &frame, .pos = {0, small ? 0.0f : 25.0f},
                .size = small ? Vec2{26, 26} : Vec2{56, 56},
                .picture = info ? tile_picture(k) : "texture/sh_frame_01"});
  GameObject* cap = frame.find_child("text");
  cap->name = "t_name";
  if (Text* t = cap->get<Text>()) {
    // Inside the tile's edge; long names take two lines.
    t->size = {100, 48};
    t->font_size = 15;
    t->color = kDark;
  }
  cap->set_local_position({0, -31, 0});
  Ref<c_gamebutton> ref(&gb);
  frame.get<Button>()->on_press = [ref] {
    if (ref) ref->f_press_button();
  };
  return frame;
}

void build_main(Scene& s) {
  // The text table starts before the menu reads it.
  s.create("ctext").add<c_text>();
  GameObject& cam_obj = s.create("Main Camera");
  auto& cam = cam_obj.add<Camera>();
  cam.background = {0.11f, 0.13f, 0.22f, 1};
  cam_obj.set_position({0, 0, -10});
  c_main& menu = cam_obj.add<c_main>();
  Ref<c_main> m(&menu);

  GameObject& as = s.create("as_heart_plus");
  as.add<AudioSource>().clip = "wav/sh_heart_plus";

  // The upper player's strip, turned towards them.
  GameObject& up = add_canvas(s, {.name = "c_upper", .panel = Panel::upper});
  add_image(s, {.name = "i_up_band", .parent = &up, .pos = {360, 78}, .size = {720, 156},
                .color = {0.2f, 0.1f, 0.16f, 1}, .raycast_target = false});
  add_text(s, {.name = "t_title_up", .parent = &up, .pos = {330, 110}, .size = {460, 60},
               .text = " Duel Table ", .font_size = 42});
  add_image(s, {.name = "i_heart_up", .parent = &up, .pos = {590, 110}, .size = {46, 46},
                .picture = "texture/sh_heart", .raycast_target = false});
  add_text(s, {.name = "t_heart_up", .parent = &up, .pos = {670, 110}, .size = {90, 50}, .font_size = 34,
               .align = TextAlign::left});
  // What the players have chosen, as the slots' pictures in order from player 2's left; a
  // hint while nothing is chosen.
  add_text(s, {.name = "t_pick_up", .parent = &up, .pos = {360, 48}, .size = {672, 48}, .font_size = 32,
               .color = {1, 0.85f, 0.85f, 1}});
  for (int k = 0; k < kSlotCount; ++k)
    add_image(s, {.name = num_key("i_pick_up", k), .parent = &up, .pos = {360 + float(k - 2) * 80, 50},
                  .size = {52, 52}, .picture = "texture/alpha1", .active = false, .raycast_target = false});

  // The upper player's seat (person or computer), on their strip.
  add_button(s, {.name = "b_cpu1", .parent = &up, .pos = {110, 112}, .size = {190, 80},
                 .picture = "texture/sh_button", .color = {0.85f, 0.88f, 0.95f, 1}, .caption_size = 22,
                 .on_press = calls(m, &c_main::f_press_seat, 1)});

  // The menu itself, upright for the lower player.
  GameObject& ui = add_canvas(s, {.name = "c_menu", .panel = Panel::screen});
  add_image(s, {.name = "i_divider", .parent = &ui, .pos = {360, 1122}, .size = {720, 4},
                .color = {1, 1, 1, 0.25f}, .raycast_target = false});
  // Title row: hearts, title, language.
  GameObject& ring = add_image(s, {.name = "img_circle", .parent = &ui, .pos = {58, 1078}, .size = {70, 70},
                                   .picture = "texture/sh_ring", .raycast_target = false});
  auto& replay = ring.add<c_replay>();
  replay.fade_seconds = 0.6f;
  replay.grow = 1.2f;
  menu.img_circle = ring.ref();
  add_image(s, {.name = "i_heart", .parent = &ui, .pos = {58, 1078}, .size = {64, 64},
                .picture = "texture/sh_heart", .raycast_target = false});
  GameObject& hn = add_text(s, {.name = "t_heart", .parent = &ui, .pos = {160, 1078}, .size = {120, 56},
                                .font_size = 42, .align = TextAlign::left});
  menu.heartnum = hn.get<Text>();
  GameObject& title = add_text(s, {.name = "t_title", .parent = &ui, .pos = {380, 1078}, .size = {320, 64},
                                   .text = " Duel Table ", .font_size = 46, .color = {1, 0.92f, 0.6f, 1}});
  menu.t_title = title.get<Text>();
  GameObject& set = add_button(s, {.name = "b_setting", .parent = &ui, .pos = {638, 1078}, .size = {140, 80},
                                   .picture = "texture/sh_button", .color = {0.85f, 0.88f, 0.95f, 1},
                                   .caption = "Language", .caption_size = 26,
                                   .on_press = calls(m, &c_main::f_press_setting)});
  set.find_child("text")->name = "t_setting";
  // Link buttons and the promotion screens.
  Color soft{0.8f, 0.84f, 0.95f, 1};
  GameObject& est = add_button(s, {.name = "b_est", .parent = &ui, .pos = {105, 1000}, .size = {164, 76},
                                   .picture = "texture/sh_button", .color = soft, .caption_size = 22,
                                   .on_press = calls(m, &c_main::f_press_evaluation)});
  menu.b_evalu = est.get<Button>();
  add_button(s, {.name = "b_other", .parent = &ui, .pos = {280, 1000}, .size = {164, 76},
                 .picture = "texture/sh_button", .color = soft, .caption_size = 22,
                 .on_press = calls(m, &c_main::f_press_other)});
  add_button(s, {.name = "b_promo", .parent = &ui, .pos = {450, 1000}, .size = {150, 76},
                 .picture = "texture/sh_button", .color = soft, .caption_size = 24,
                 .on_press = calls(m, &c_main::f_press_promotion, std::string("othergame"))});
  add_button(s, {.name = "b_promo2", .parent = &ui, .pos = {615, 1000}, .size = {150, 76},
                 .picture = "texture/sh_button", .color = soft, .caption_size = 24,
                 .on_press = calls(m, &c_main::f_press_promotion, std::string("ui_othergame"))});

  // Tiles: the real games in a grid (the last row centred), the empty ones in a strip.
  for (int k = 0; k < kGameCount; ++k) {
    int row = k / kRealColumns, col = k % kRealColumns;
    int in_row = std::min(kRealColumns, kGameCount - row * kRealColumns);
    float x = 360 + (float(col) - float(in_row - 1) / 2) * kTilePitchX;
    add_tile(s, ui, k, {x, kTopRowY - float(row) * kTilePitchY}, false);
  }
  int empties = kTileCount - kGameCount;
  for (int j = 0; j < empties; ++j) {
    float x = 360 + (float(j) - float(empties - 1) / 2) * kEmptyPitch;
    add_tile(s, ui, kGameCount + j, {x, kEmptyStripY}, true);
  }

  // The lower player's seat, beside the short last row of tiles.
  add_button(s, {.name = "b_cpu0", .parent = &ui, .pos = {625, kTopRowY - 4 * kTilePitchY}, .size = {170, 100},
                 .picture = "texture/sh_button", .color = {0.85f, 0.88f, 0.95f, 1}, .caption_size = 22,
                 .on_press = calls(m, &c_main::f_press_seat, 0)});

  // The five slots.
  for (int k = 0; k < kSlotCount; ++k) {
    Vec2 pos{360 + float(k - 2) * kSlotPitch, kSlotY};
    GameObject& f = add_button(s, {.name = num_key("gamelistf", k), .parent = &ui, .pos = pos, .size = {120, 120},
                                   .picture = "texture/sh_slot"});
    auto& lb = f.add<c_gamelistbutton>();
    lb.in_index = k;
    add_image(s, {.name = num_key("gamelist", k), .parent = &f, .size = {84, 84},
                  .picture = "texture/alpha1"});
    Ref<c_gamelistbutton> ref(&lb);
    f.get<Button>()->on_press = [ref] {
      if (ref) ref->f_press_button();
    };
  }

  // Bottom row: random, start, charge.
  add_button(s, {.name = "b_random", .parent = &ui, .pos = {130, 84}, .size = {220, 120},
                 .picture = "texture/sh_button", .color = {0.75f, 0.9f, 0.8f, 1}, .caption = "Random",
                 .caption_size = 36, .on_press = calls(m, &c_main::f_press_random)});
  add_button(s, {.name = "b_start", .parent = &ui, .pos = {360, 84}, .size = {210, 120},
                 .picture = "texture/sh_button", .color = {1, 0.82f, 0.3f, 1}, .caption = "START",
                 .caption_size = 44, .on_press = calls(m, &c_main::f_press_start)});
  GameObject& charge = add_button(s, {.name = "b_chanrge", .parent = &ui, .pos = {590, 84}, .size = {220, 120},
                                      .picture = "texture/sh_button", .color = {1, 0.72f, 0.78f, 1},
                                      .caption_size = 32, .on_press = calls(m, &c_main::press_ads1)});
  menu.b_charge = charge.get<Button>();

  // The info panel the menu keeps closed.
  GameObject& info_canvas = add_canvas(s, {.name = "c_info", .panel = Panel::screen, .order = 5});
  add_image(s, {.name = "info", .parent = &info_canvas, .pos = {360, 640}, .size = {600, 500},
                .picture = "texture/sh_panel", .color = {0.15f, 0.18f, 0.3f, 0.97f}});
  add_text(s, {.name = "info_text", .parent = &info_canvas, .pos = {360, 660}, .size = {540, 400}});
  add_button(s, {.name = "info_button", .parent = &info_canvas, .pos = {360, 440}, .size = {200, 120},
                 .picture = "texture/sh_button", .caption = "OK",
                 .on_press = calls(m, &c_main::f_press_info)});

  // First-start notice: one card in each half, the upper one turned towards player 2 with
  // the same texts. The dim backdrop keeps presses off the tiles below.
  GameObject& over = add_canvas(s, {.name = "c_overlay", .panel = Panel::screen, .order = 10});
  GameObject& notice = add_image(s, {.name = "p_notice", .parent = &over, .pos = {360, 640}, .size = {720, 1280},
                                     .color = kBackdrop});
  ObjectRef notice_ref = notice.ref();
  auto close_notice = [m, notice_ref] {
    if (m) m->F_press_showhide(notice_ref.get());
  };
  for (int p = 0; p < 2; ++p) {
    const std::string up = p == 1 ? "_up" : "";
    const float sign = p == 1 ? -1.0f : 1.0f;  // the upper card mirrors the lower one about the middle
    const float angle = p == 1 ? 180.0f : 0.0f;
    add_image(s, {.name = "i_notice_card" + up, .parent = &notice, .pos = {0, -sign * kHalfCentre},
                  .size = {680, 580}, .picture = "texture/sh_panel", .color = kCard, .angle = angle});
    add_text(s, {.name = "t_notice_title" + up, .parent = &notice,
                                     .pos = {0, -sign * (kHalfCentre - 235)}, .size = {600, 64}, .text = "Notice",
                                     .font_size = 46, .color = kGold, .angle = angle});
    add_text(s, {.name = "t_notice_content" + up, .parent = &notice,
                                       .pos = {0, -sign * (kHalfCentre - 25)}, .size = {620, 330},
                                       .font_size = 32, .angle = angle});
    add_button(s, {.name = "b_notice_close" + up, .parent = &notice, .pos = {0, -sign * (kHalfCentre + 215)},
                   .size = {240, 120}, .picture = "texture/sh_button", .color = {1, 0.82f, 0.3f, 1},
                   .caption = "OK", .on_press = close_notice, .angle = angle});
  }

  // Language panel, over the notice: the notice then reads in the chosen language. Either
  // player may choose; each half has its own pair of buttons.
  GameObject& lang_canvas = add_canvas(s, {.name = "c_language", .panel = Panel::screen, .order = 20});
  GameObject& panel = add_image(s, {.name = "g_setting", .parent = &lang_canvas, .pos = {360, 640},
                                    .size = {720, 1280}, .color = kBackdrop});
  for (int p = 0; p < 2; ++p) {
    const std::string up = p == 1 ? "_up" : "";
    const float sign = p == 1 ? -1.0f : 1.0f;
    const float angle = p == 1 ? 180.0f : 0.0f;
    add_image(s, {.name = "i_language_card" + up, .parent = &panel, .pos = {0, -sign * kHalfCentre},
                  .size = {600, 400}, .picture = "texture/sh_panel", .color = {0.22f, 0.25f, 0.4f, 0.99f},
                  .angle = angle});
    add_text(s, {.name = "t_language_title" + up, .parent = &panel, .pos = {0, -sign * (kHalfCentre - 110)},
                 .size = {520, 70}, .text = kLanguageTitle.eng, .font_size = 42, .angle = angle});
    add_button(s, {.name = "b_eng" + up, .parent = &panel, .pos = {-sign * 140, -sign * (kHalfCentre + 60)},
                   .size = {240, 130}, .picture = "texture/sh_button", .color = {0.55f, 0.75f, 1, 1},
                   .caption = "English", .caption_size = 40,
                   .on_press = calls(m, &c_main::f_press_eng), .angle = angle});
    add_button(s, {.name = "b_kor" + up, .parent = &panel, .pos = {sign * 140, -sign * (kHalfCentre + 60)},
                   .size = {240, 130}, .picture = "texture/sh_button", .color = {1, 0.7f, 0.7f, 1},
                   .caption = "한국어", .caption_size = 40,
                   .on_press = calls(m, &c_main::f_press_kor), .angle = angle});
  }

  // Heart notice: a message in each half that shows for a moment and fades, replayed on
  // each use. It takes no presses.
  GameObject& hcanvas = add_canvas(s, {.name = "c_heart_notice", .panel = Panel::screen, .order = 30});
  GameObject& hn_root = s.create("g_notice_heart", &hcanvas);
  hn_root.set_local_position({360, 640, 0});
  for (int p = 0; p < 2; ++p) {
    const std::string up = p == 1 ? "_up" : "";
    const float sign = p == 1 ? -1.0f : 1.0f;
    GameObject& toast = add_image(s, {.name = "i_notice_heart" + up, .parent = &hn_root, .pos = {0, -sign * 250},
                                      .size = {660, 170}, .picture = "texture/sh_panel",
                                      .color = {0.05f, 0.05f, 0.1f, 0.9f}, .angle = p == 1 ? 180.0f : 0.0f,
                                      .raycast_target = false});
    add_text(s, {.name = "t_notice_heart" + up, .parent = &toast, .size = {620, 150},
                                    .font_size = 32, .color = {1, 0.9f, 0.9f, 1}});
  }
  auto& hreplay = hn_root.add<c_replay>();
  hreplay.hold_seconds = 2.2f;
  hreplay.fade_seconds = 0.6f;
  menu.g_notice_heart = hn_root.ref();
  add_button_clicks(s);
}

}  // namespace

DT_REGISTER(resources::register_scene("main", build_main));

}  // namespace dt
