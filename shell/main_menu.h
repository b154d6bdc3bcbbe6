// The menu scene "main": game tiles, the five slots, hearts, the rewarded advertisement,
// the language panel, the first-start notice and the ways out (Start, links, promotion
// screens).
//
// `c_main` sits on "Main Camera"; `c_gamebutton` on every tile frame "gamef"+k and
// `c_gamelistbutton` on every slot frame "gamelistf"+k. The selected list lives only in
// the scene; Start writes the sequence record to the settings and loads the first game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_text.h"
#include "shell/game_catalog.h"

namespace dt {

class c_main : public Behaviour<c_main> {
  // Fields in the order the menu's notes list them; those the scene sets are public.
  std::string id;  // the advertising service's game identifier, read from its setting
  AdShowOptions so;

 public:
  Ref<Text> t_title;
  Ref<Button> b_evalu, b_charge;
  Ref<Text> heartnum;

 private:
  std::string nametogo;

 public:
  ObjectRef img_circle;

 private:
  Ref<c_text> ctext;
  std::vector<int> in_gamelist;
  std::array<Ref<Image>, kSlotCount> im_gamelist, im_gamelistf;
  std::array<Ref<Image>, kTileCount> im_game, im_gamef;
  ObjectRef g_notice;

 public:
  std::string sp_alpha = "texture/alpha1";

 private:
  Ref<Image> im_info;
  Ref<Text> tx_info;
  Ref<Button> bu_info;
  int in_sel = -1;
  int in_games = 0;
  Ref<AudioSource> as_heart_plus;
  ObjectRef g_setting;
  bool bo_setting = false;

 public:
  ObjectRef g_notice_heart;

  void start() override;
  void update() override;

  // Button handlers.
  void f_press_game(int in_index);
  void f_press_gamelist(int in_index);
  void f_press_random();
  void f_press_start();
  void press_ads1();
  void f_press_evaluation();
  void f_press_other();
  void f_press_info();
  void f_press_eng() { f_lang("eng"); }
  void f_press_kor() { f_lang("Korean"); }
  void f_press_setting();
  void F_press_showhide(GameObject* o);
  void f_press_promotion(const std::string& scene_name);
  // "b_cpu0" / "b_cpu1": the player's seat goes person -> easy -> hard -> person.
  void f_press_seat(int player);

  const std::vector<int>& selected() const { return in_gamelist; }
  int real_tiles() const { return in_games; }

 private:
  void f_heart(int n);
  void f_notice_heart(const std::string& key);
  void f_lang(const std::string& st);
  void f_info(bool p);
  void f_redraw();
  void f_captions();
  void f_show_heart();
  void on_ad_finished(AdResult result);
};

class c_gamebutton : public Behaviour<c_gamebutton> {
 public:
  int in_index = -1;
  std::string st_gamename;      // Korean display name
  std::string st_gamename_eng;  // English display name
  void f_press_button();
};

class c_gamelistbutton : public Behaviour<c_gamelistbutton> {
 public:
  int in_index = 0;
  void f_press_button();
};

// Replays a short appearance each time its object is switched on: the widgets on it and
// below it hold for `hold_seconds`, then fade out over `fade_seconds` while the object
// grows by `grow` times its size. Counts real frames, so it also plays while paused.
class c_replay : public Behaviour<c_replay> {
 public:
  float hold_seconds = 0;
  float fade_seconds = 0.5f;
  float grow = 0;
  void on_enable() override { t_ = 0; }
  void update() override;
  float elapsed() const { return t_; }

 private:
  void apply(float alpha, float scale);
  std::vector<std::pair<Ref<Widget>, float>> base_alpha_;
  bool captured_ = false;
  float t_ = 0;
};

}  // namespace dt
