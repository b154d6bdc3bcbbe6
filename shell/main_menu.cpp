/*
 * Runs the menu screen, where up to five picked games gather in in_gamelist and a heart pays for
 * playing them. c_main::start() finds the scene's objects and fills them; tile and slot buttons
 * then pass their presses to the c_main on "Main Camera", and each change of the picks ends in
 * f_redraw(). Hearts, language, seats and the first-start mark live in the settings rather than in
 * members. f_press_start() spends the heart, records the sequence and loads the first game's
 * scene. c_replay stands apart: it fades and scales the widgets under its own object.
 */
#include "shell/main_menu.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/engine.h"
#include "shell/c_text.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "shell/main_menu_layout.h"
#include "shell/seats.h"
#include "shell/sequence_record.h"
#include "shell/shell_settings.h"

namespace dt {

namespace {

using namespace menu_layout;

constexpr Color kChosen{0.2f, 0.5f, 1, 1};
constexpr Color kUnchosen{1, 1, 1, 1};

std::string tr(Engine& e, Caption c) { return is_korean(e) ? c.kor : c.eng; }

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

// Counts the bytes that do not continue a character, those not of the form 10xxxxxx: "낚시" takes 6
// bytes and counts as 2.
size_t utf8_length(std::string_view s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Tests before adding because signed overflow is undefined: INT_MAX with +5 stays INT_MAX, and
// INT_MIN with -1 stays INT_MIN.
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
  // While no choice is stored this is empty, and the panel is left as the scene built it.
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
    // Later menu starts find this mark and skip the branch, so the five hearts are not given again
    // until the key is removed.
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
      // f_press_random() draws its indices from 0 up by this count, so the real tiles must come
      // first, with no empty tile between them.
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

// Typing q or w edits the settings only. After w, the next start() takes its first-start branch
// again and finds no language.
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
  // The same game may be picked more than once, and the first entry is the one f_press_start()
  // opens.
  in_gamelist.push_back(in_index);
  f_redraw();
}

void c_main::f_press_gamelist(int in_index) {
  if (in_index < 0 || size_t(in_index) >= in_gamelist.size()) return;  // an empty slot
  int game = in_gamelist[size_t(in_index)];
  // The gap closes: from 4, 9, 2 a press on slot 0 leaves 9, 2.
  in_gamelist.erase(std::find(in_gamelist.begin(), in_gamelist.end(), game));
  f_redraw();
}

void c_main::f_press_random() {
  in_gamelist.clear();
  // The scene has more than five real tiles; a smaller one gets every tile once.
  size_t want = size_t(std::min(kSlotCount, in_games));
  while (in_gamelist.size() < want) {
    // Draws again until the pick is new; `want` never exceeds in_games, so there are enough
    // different tiles for the loop to end.
    int k = engine().random().range(0, in_games);
    if (std::find(in_gamelist.begin(), in_gamelist.end(), k) == in_gamelist.end()) in_gamelist.push_back(k);
  }
  f_redraw();
}

// The order matters: the heart count is checked before one is spent, and the record is written
// before the scene changes, so it is in the settings when the game's scene starts.
void c_main::f_press_start() {
  if (in_gamelist.empty()) return;
  Settings& st = engine().settings();
  if (st.get_int("heart") <= 0) {
    f_notice_heart("no_heart");
    return;
  }
  f_heart(-1);
  bool korean = is_korean(engine());
  std::vector<std::string> names;
  for (int game : in_gamelist) {
    const c_gamebutton* gb = scene().find(num_key("gamef", game))->get<c_gamebutton>();
    names.push_back(korean ? gb->st_gamename : gb->st_gamename_eng);
  }
  record::start_sequence(st, in_gamelist, names);
  st.set_int("playtime", saturating_add(st.get_int("playtime"), 1));
  nametogo = std::to_string(in_gamelist.front());
  engine().load_scene(nametogo);  // an unknown scene warns and opens the menu again
}

// The notice appears whether or not an ad can be shown. Hearts are not added here but in
// on_ad_finished(), reached through the listener set in start().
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

void c_main::f_press_seat(int player) {
  Settings& st = engine().settings();
  set_seat(st, player, next_seat(seat_of(st, player)));
  // The caption is built from the seat read back, so it matches what is stored.
  set_button_caption(scene(), num_key("b_cpu", player),
                     std::string(seat_caption(seat_of(st, player), is_korean(engine()))));
}

void c_main::f_press_promotion(const std::string& scene_name) { engine().load_scene(scene_name); }

// Only a finished ad pays, 2 hearts becoming 7; a failed one is logged and a skipped one changes
// nothing.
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

// Spending and rewards both pass here, so the sound, the circle and the shown count follow either.
// The sum has no floor at zero, which is why f_press_start() checks the count first.
void c_main::f_heart(int n) {
  Settings& st = engine().settings();
  st.set_int("heart", saturating_add(st.get_int("heart"), n));
  if (as_heart_plus) as_heart_plus->play();
  if (img_circle) {
    // Off and on again, so a circle still active from the last change gets a fresh activation.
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

// The setting comes first because f_text(), f_start() and f_captions() all read it; f_start() must
// precede f_captions(), which copies the refreshed fields onto the screen.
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
  for (int p = 0; p < 2; ++p)
    set_button_caption(s, num_key("b_cpu", p), std::string(seat_caption(seat_of(engine().settings(), p), korean)));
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
  // The upper player's "none chosen" text depends on the language too. During start() this call
  // returns early, as the slots are not found yet, and start() redraws later itself.
  f_redraw();
}

void c_main::f_redraw() {
  for (int k = 0; k < kSlotCount; ++k) {
    if (!im_gamelistf[k]) return;  // before the start step found the slots
    // Each slot is cleared first, so one emptied by a removal loses its old picture and colour.
    im_gamelistf[k]->color = kUnchosen;
    im_gamelist[k]->picture = sp_alpha;
  }
  // j stays within the slot arrays because f_press_game() and f_press_random() both stop at
  // kSlotCount picks.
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

// Here in_index is a slot position, not a game index as it is for the tiles.
void c_gamelistbutton::f_press_button() {
  if (GameObject* cam = scene().find("Main Camera"))
    if (c_main* m = cam->get<c_main>()) m->f_press_gamelist(in_index);
}

// ---------------------------------------------------------------------------
// c_replay

void c_replay::update() {
  // The starting alphas are saved once, before the first fade, because apply() multiplies them
  // anew each frame; working from the current alpha would compound the fade.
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
  // Unscaled, so the engine's time scale does not slow or stop the fade.
  t_ += engine().unscaled_delta_time();
  float fade_t = std::max(0.0f, t_ - hold_seconds);
  // With hold_seconds 1, fade_seconds 2 and grow 0.5, a t_ of 2 gives k = 0.5: half the alpha and
  // a scale of 1.25. The test avoids dividing by zero.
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
  // With grow at 0 the scale is left alone, so one set elsewhere survives.
  if (grow != 0) object().set_local_scale({scale, scale, 1});
}

}  // namespace dt
