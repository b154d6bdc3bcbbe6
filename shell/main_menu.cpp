#include "shell/main_menu.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "shell/shell_settings.h"

namespace dt {

namespace {

constexpr int kRealColumns = 6;
constexpr float kTilePitchX = 112, kTilePitchY = 124;
constexpr float kTopRowY = 898;
constexpr float kSlotY = 222, kSlotPitch = 132;
constexpr float kEmptyStripY = 308, kEmptyPitch = 29;
constexpr Color kChosen{0.2f, 0.5f, 1, 1};
constexpr Color kUnchosen{1, 1, 1, 1};
constexpr Color kDark{0.1f, 0.1f, 0.15f, 1};
constexpr Color kGold{1, 0.92f, 0.6f, 1};
constexpr Color kCard{0.14f, 0.17f, 0.29f, 0.98f};
constexpr Color kBackdrop{0.02f, 0.03f, 0.07f, 0.6f};
constexpr float kHalfCentre = 320;  // from the screen's middle to the middle of either half

// Captions of our own buttons that the text table does not hold.
struct Caption {
  const char* eng;
  const char* kor;
};
constexpr Caption kStartCaption{"START", "시작"};
constexpr Caption kRandomCaption{"Random", "랜덤"};
constexpr Caption kAboutCaption{"About", "소개"};
constexpr Caption kLinksCaption{"Links", "링크"};
constexpr Caption kLanguageTitle{"Language · 언어", "Language · 언어"};
constexpr Caption kChosenNone{"Choose up to five games", "게임을 다섯 개까지 고르세요"};

std::string tr(Engine& e, Caption c) { return is_korean(e) ? c.kor : c.eng; }

std::string num_key(const char* base, int i) { return base + std::to_string(i); }

Button* button_on(GameObject* o) { return o ? o->get<Button>() : nullptr; }

void set_button_caption(Scene& s, std::string_view name, const std::string& text) {
  if (Button* b = button_on(s.find(name))) b->set_caption(text);
}

void set_text(Scene& s, std::string_view name, const std::string& text) {
  if (GameObject* o = s.find(name))
    if (Text* t = o->get<Text>()) t->text = text;
}

// A caption and its copy turned towards the upper player (name + "_up").
void set_both(Scene& s, std::string_view name, const std::string& text) {
  set_text(s, name, text);
  set_text(s, std::string(name) + "_up", text);
}

size_t utf8_length(std::string_view s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

int saturating_add(int a, int b) {
  if (b > 0 && a > INT_MAX - b) return INT_MAX;
  if (b < 0 && a < INT_MIN - b) return INT_MIN;
  return a + b;
}

}  // namespace

// ---------------------------------------------------------------------------
// c_main

void c_main::start() {
  Scene& s = scene();
  Settings& st = engine().settings();
  // 1. Language panel: closed once a language is known.
  g_setting = s.find("g_setting");
  std::string lang = st.get_text("lang");
  if (!lang.empty()) {
    g_setting->set_active(false);
    set_text(s, "t_setting", lang == "eng" ? "English" : "한  글");
    bo_setting = true;
  }
  // 2. Text table, info panel, heart sound.
  ctext = s.find("ctext")->get<c_text>();
  im_info = s.find("info")->get<Image>();
  tx_info = s.find("info_text")->get<Text>();
  bu_info = s.find("info_button")->get<Button>();
  as_heart_plus = s.find("as_heart_plus")->get<AudioSource>();
  // 3.
  engine().set_time_scale(1);
  // 4, 5. First start.
  g_notice = s.find("p_notice");
  g_notice->set_active(false);
  if (st.get_text("start").empty()) {
    st.set_text("start", "ok");
    g_notice->set_active(true);
    set_both(s, "t_notice_content", ctext->f_text("notice0"));
    st.set_int("heart", 5);
  }
  // 6.
  if (img_circle) img_circle->set_active(false);
  f_show_heart();
  // 7. The advertising service hears back through a handle: the menu may be gone by then.
  id = shell_setting::read(engine(), shell_setting::kAdsGameId);
  AdService& ads = engine().ads();
  ads.initialize(id, true);
  Ref<c_main> self(this);
  ads.set_listener(AdListener{
      .on_ready = [](const std::string&) {},
      .on_error = [](const std::string&) {},
      .on_started = [](const std::string&) {},
      .on_finished =
          [self](const std::string&, AdResult r) {
            if (c_main* m = self.get()) m->on_ad_finished(r);
          },
  });
  // 8.
  f_captions();
  // 9. Slots and tiles; empty tiles turn see-through and stop taking presses.
  in_gamelist.clear();
  in_games = 0;
  for (int k = 0; k < kTileCount; ++k) {
    if (k < kSlotCount) {
      im_gamelist[k] = s.find(num_key("gamelist", k))->get<Image>();
      im_gamelistf[k] = s.find(num_key("gamelistf", k))->get<Image>();
    }
    im_game[k] = s.find(num_key("game", k))->get<Image>();
    im_gamef[k] = s.find(num_key("gamef", k))->get<Image>();
    if (resources::base_name(im_game[k]->picture) != "sh_frame_01") {
      ++in_games;
      continue;
    }
    for (Image* img : {im_game[k].get(), im_gamef[k].get()}) {
      img->picture = "texture/alpha1";
      if (Button* b = img->object().get<Button>()) b->interactable = false;
    }
  }
  f_redraw();
  // 10.
  if (g_notice_heart) g_notice_heart->set_active(false);
  f_info(false);
}

void c_main::update() {
  Input& in = engine().input();
  if (in.typed() == "q") {
    engine().settings().set_int("heart", 0);
    engine().log().info("하트를 0으로 만든다.");
  } else if (in.typed() == "w") {
    engine().settings().remove("start");
    engine().settings().remove("lang");
    engine().log().info("리셋한다.");
  }
  if (in.back_key()) engine().quit();
}

void c_main::f_press_game(int in_index) {
  // -1 marks an empty tile; an index past the tiles comes from no tile of this scene.
  if (in_index < 0 || in_index >= kTileCount) return;
  if (in_gamelist.size() >= size_t(kSlotCount)) return;
  in_gamelist.push_back(in_index);
  f_redraw();
}

void c_main::f_press_gamelist(int in_index) {
  if (in_index < 0 || size_t(in_index) >= in_gamelist.size()) return;  // an empty slot
  int game = in_gamelist[size_t(in_index)];
  in_gamelist.erase(std::find(in_gamelist.begin(), in_gamelist.end(), game));
  f_redraw();
}

void c_main::f_press_random() {
  in_gamelist.clear();
  // The scene has more than five real tiles; a smaller one gets every tile once.
  size_t want = size_t(std::min(kSlotCount, in_games));
  while (in_gamelist.size() < want) {
    int k = engine().random().range(0, in_games);
    if (std::find(in_gamelist.begin(), in_gamelist.end(), k) == in_gamelist.end()) in_gamelist.push_back(k);
  }
  f_redraw();
}

void c_main::f_press_start() {
  if (in_gamelist.empty()) return;
  Settings& st = engine().settings();
  if (st.get_int("heart") <= 0) {
    f_notice_heart("no_heart");
    return;
  }
  f_heart(-1);
  for (int i = 0; i < kSlotCount; ++i) st.set_int(num_key("game", i), -1);
  for (int i = 0; i < kSlotCount; ++i) st.set_text(num_key("gamename", i), "");
  st.set_int("gamecount", int(in_gamelist.size()));
  st.set_int("currentgame", -1);
  bool korean = st.get_text("lang") == "Korean";
  for (size_t i = 0; i < in_gamelist.size(); ++i) {
    int game = in_gamelist[i];
    st.set_int(num_key("game", int(i)), game);
    const c_gamebutton* gb = scene().find(num_key("gamef", game))->get<c_gamebutton>();
    st.set_text(num_key("gamename", int(i)), korean ? gb->st_gamename : gb->st_gamename_eng);
  }
  st.set_int("playtime", saturating_add(st.get_int("playtime"), 1));
  nametogo = std::to_string(in_gamelist.front());
  st.set_int("currentgame", 0);
  st.set_text("score", "");
  engine().load_scene(nametogo);  // a game not built yet: a warning and the menu again
}

void c_main::press_ads1() {
  f_notice_heart("notice_heart");
  AdService& ads = engine().ads();
  if (ads.is_initialized() && !ads.is_showing()) ads.show(so);
}

void c_main::f_press_evaluation() { engine().open_link(shell_setting::read(engine(), shell_setting::kStoreLink)); }

void c_main::f_press_other() { engine().open_link(shell_setting::read(engine(), shell_setting::kOtherGamesLink)); }

void c_main::f_press_info() {
  in_sel = -1;
  f_info(false);
}

void c_main::f_press_setting() {
  if (g_setting) g_setting->set_active(true);
}

void c_main::F_press_showhide(GameObject* o) {
  if (o) o->set_active(false);
}

void c_main::f_press_promotion(const std::string& scene_name) { engine().load_scene(scene_name); }

void c_main::on_ad_finished(AdResult result) {
  switch (result) {
    case AdResult::finished:
      f_heart(+5);
      break;
    case AdResult::failed:
      engine().log().warn("The ad did not finish due to an error.");
      break;
    case AdResult::skipped:
      break;
  }
}

void c_main::f_heart(int n) {
  Settings& st = engine().settings();
  st.set_int("heart", saturating_add(st.get_int("heart"), n));
  if (as_heart_plus) as_heart_plus->play();
  if (img_circle) {
    img_circle->set_active(false);
    img_circle->set_active(true);
  }
  f_show_heart();
}

void c_main::f_show_heart() {
  std::string text = "X" + std::to_string(engine().settings().get_int("heart"));
  if (heartnum) heartnum->text = text;
  set_text(scene(), "t_heart_up", text);
}

void c_main::f_notice_heart(const std::string& key) {
  if (!g_notice_heart) return;
  set_both(scene(), "t_notice_heart", ctext->f_text(key));
  g_notice_heart->set_active(false);
  g_notice_heart->set_active(true);
}

void c_main::f_lang(const std::string& st) {
  engine().settings().set_text("lang", st);
  bo_setting = true;
  set_text(scene(), "t_setting", st == "eng" ? "English" : "한  글");
  set_both(scene(), "t_notice_content", ctext->f_text("notice0"));
  ctext->f_start();
  f_captions();
  if (g_setting) g_setting->set_active(false);
}

void c_main::f_info(bool p) {
  if (im_info) im_info->object().set_active(p);
  if (tx_info) tx_info->object().set_active(p);
  if (bu_info) bu_info->object().set_active(false);
}

void c_main::f_captions() {
  Scene& s = scene();
  set_button_caption(s, "b_est", ctext->appeva);
  set_button_caption(s, "b_chanrge", ctext->chargeheart);
  set_text(s, "t_title", ctext->maintitle);
  set_both(s, "t_notice_title", ctext->notice);
  set_button_caption(s, "b_other", ctext->other);
  // Our own captions, the upper player's strip and the tile names follow the language too.
  set_text(s, "t_title_up", ctext->maintitle);
  set_button_caption(s, "b_start", tr(engine(), kStartCaption));
  set_button_caption(s, "b_random", tr(engine(), kRandomCaption));
  set_button_caption(s, "b_promo", tr(engine(), kAboutCaption));
  set_button_caption(s, "b_promo2", tr(engine(), kLinksCaption));
  set_button_caption(s, "b_notice_close", ctext->ok);
  set_button_caption(s, "b_notice_close_up", ctext->ok);
  bool korean = is_korean(engine());
  for (int k = 0; k < kTileCount; ++k) {
    GameObject* f = s.find(num_key("gamef", k));
    if (!f) continue;
    const c_gamebutton* gb = f->get<c_gamebutton>();
    GameObject* name = f->find_child("t_name");
    Text* t = name ? name->get<Text>() : nullptr;
    if (!t) continue;
    t->text = gb ? (korean ? gb->st_gamename : gb->st_gamename_eng) : "";
    // Six Korean syllables are wider than a tile at the usual size.
    t->font_size = utf8_length(t->text) >= 6 && korean ? 16 : 18;
  }
  f_redraw();
}

void c_main::f_redraw() {
  for (int k = 0; k < kSlotCount; ++k) {
    if (!im_gamelistf[k]) return;  // before the start step found the slots
    im_gamelistf[k]->color = kUnchosen;
    im_gamelist[k]->picture = sp_alpha;
  }
  for (size_t j = 0; j < in_gamelist.size(); ++j) {
    im_gamelistf[j]->color = kChosen;
    im_gamelist[j]->picture = im_game[size_t(in_gamelist[j])]->picture;
  }
  // The upper player's copy of the slots.
  Scene& s = scene();
  bool none = in_gamelist.empty();
  set_text(s, "t_pick_up", none ? tr(engine(), kChosenNone) : "");
  for (int k = 0; k < kSlotCount; ++k) {
    GameObject* o = s.find(num_key("i_pick_up", k));
    if (!o) continue;
    o->set_active(!none);
    if (Image* img = o->get<Image>()) img->picture = im_gamelist[k]->picture;
  }
}

// ---------------------------------------------------------------------------
// Tiles and slots

void c_gamebutton::f_press_button() {
  if (GameObject* cam = scene().find("Main Camera"))
    if (c_main* m = cam->get<c_main>()) m->f_press_game(in_index);
}

void c_gamelistbutton::f_press_button() {
  if (GameObject* cam = scene().find("Main Camera"))
    if (c_main* m = cam->get<c_main>()) m->f_press_gamelist(in_index);
}

// ---------------------------------------------------------------------------
// c_replay

void c_replay::update() {
  if (!captured_) {
    captured_ = true;
    std::vector<Widget*> ws = object().get_all_in_children<Widget>();
    for (Widget* w : ws) {
      float a = 1;
      if (auto* img = dynamic_cast<Image*>(w)) a = img->color.a;
      else if (auto* t = dynamic_cast<Text*>(w)) a = t->color.a;
      base_alpha_.push_back({Ref<Widget>(w), a});
    }
  }
  t_ += engine().unscaled_delta_time();
  float fade_t = std::max(0.0f, t_ - hold_seconds);
  float k = fade_seconds > 0 ? std::min(1.0f, fade_t / fade_seconds) : 1.0f;
  apply(1 - k, 1 + grow * k);
}

void c_replay::apply(float alpha, float scale) {
  for (auto& [w, a] : base_alpha_) {
    Widget* p = w.get();
    if (!p) continue;
    if (auto* img = dynamic_cast<Image*>(p)) img->color.a = a * alpha;
    else if (auto* t = dynamic_cast<Text*>(p)) t->color.a = a * alpha;
  }
  if (grow != 0) object().set_local_scale({scale, scale, 1});
}

// ---------------------------------------------------------------------------
// The scene

namespace {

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
    t->size = {104, 48};
    t->font_size = 18;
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
  auto call = [m](auto f) {
    return [m, f] {
      if (c_main* p = m.get()) f(*p);
    };
  };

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
                                   .on_press = call([](c_main& c) { c.f_press_setting(); })});
  set.find_child("text")->name = "t_setting";
  // Link buttons and the promotion screens.
  Color soft{0.8f, 0.84f, 0.95f, 1};
  GameObject& est = add_button(s, {.name = "b_est", .parent = &ui, .pos = {105, 1000}, .size = {164, 76},
                                   .picture = "texture/sh_button", .color = soft, .caption_size = 22,
                                   .on_press = call([](c_main& c) { c.f_press_evaluation(); })});
  menu.b_evalu = est.get<Button>();
  add_button(s, {.name = "b_other", .parent = &ui, .pos = {280, 1000}, .size = {164, 76},
                 .picture = "texture/sh_button", .color = soft, .caption_size = 22,
                 .on_press = call([](c_main& c) { c.f_press_other(); })});
  add_button(s, {.name = "b_promo", .parent = &ui, .pos = {450, 1000}, .size = {150, 76},
                 .picture = "texture/sh_button", .color = soft, .caption_size = 24,
                 .on_press = call([](c_main& c) { c.f_press_promotion("othergame"); })});
  add_button(s, {.name = "b_promo2", .parent = &ui, .pos = {615, 1000}, .size = {150, 76},
                 .picture = "texture/sh_button", .color = soft, .caption_size = 24,
                 .on_press = call([](c_main& c) { c.f_press_promotion("ui_othergame"); })});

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
                 .caption_size = 36, .on_press = call([](c_main& c) { c.f_press_random(); })});
  add_button(s, {.name = "b_start", .parent = &ui, .pos = {360, 84}, .size = {210, 120},
                 .picture = "texture/sh_button", .color = {1, 0.82f, 0.3f, 1}, .caption = "START",
                 .caption_size = 44, .on_press = call([](c_main& c) { c.f_press_start(); })});
  GameObject& charge = add_button(s, {.name = "b_chanrge", .parent = &ui, .pos = {590, 84}, .size = {220, 120},
                                      .picture = "texture/sh_button", .color = {1, 0.72f, 0.78f, 1},
                                      .caption_size = 32, .on_press = call([](c_main& c) { c.press_ads1(); })});
  menu.b_charge = charge.get<Button>();

  // The info panel the menu keeps closed.
  GameObject& info_canvas = add_canvas(s, {.name = "c_info", .panel = Panel::screen, .order = 5});
  add_image(s, {.name = "info", .parent = &info_canvas, .pos = {360, 640}, .size = {600, 500},
                .picture = "texture/sh_panel", .color = {0.15f, 0.18f, 0.3f, 0.97f}});
  add_text(s, {.name = "info_text", .parent = &info_canvas, .pos = {360, 660}, .size = {540, 400}});
  add_button(s, {.name = "info_button", .parent = &info_canvas, .pos = {360, 440}, .size = {200, 120},
                 .picture = "texture/sh_button", .caption = "OK",
                 .on_press = call([](c_main& c) { c.f_press_info(); })});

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
                   .on_press = call([](c_main& c) { c.f_press_eng(); }), .angle = angle});
    add_button(s, {.name = "b_kor" + up, .parent = &panel, .pos = {sign * 140, -sign * (kHalfCentre + 60)},
                   .size = {240, 130}, .picture = "texture/sh_button", .color = {1, 0.7f, 0.7f, 1},
                   .caption = "한국어", .caption_size = 40,
                   .on_press = call([](c_main& c) { c.f_press_kor(); }), .angle = angle});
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
}

}  // namespace

DT_REGISTER(resources::register_scene("main", build_main));

}  // namespace dt
