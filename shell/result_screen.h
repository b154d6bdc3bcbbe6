// The result scene "result": the table of the sequence just played, one line per game on
// each player's side, growing into view one line after another, then the overall verdict
// with a celebration on the winner's side and the closing sound. A tap after the verdict
// (or the back request at any time) opens the pause panel.
//
// `c_result` sits on "Main Camera". It reads the stored "score" (one outcome code per
// game) and "gamename"+k; it writes nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_text.h"

namespace dt {

class c_result : public Behaviour<c_result> {
 public:
  std::string st_title = "result";
  std::string g_fest01 = "prefab/sh_fest01";
  std::string g_fest02 = "prefab/sh_fest02";
  std::string s_win = "texture/win";
  std::string s_lose = "texture/lose";

  void start() override;
  void update() override;
  void f_resume();
  void f_returnmenu();

  int winner() const { return in_win; }
  bool ended() const { return bo_end; }
  bool paused() const { return bo_pause; }

 private:
  void f_pause();
  void f_games();
  void f_end();
  void f_fest(int n, int m);

  Ref<c_text> ctext;
  ObjectRef p_menu;
  std::array<std::array<ObjectRef, 3>, 2> g_festpoints;
  std::array<Ref<Image>, 2> i_ends;
  bool bo_end = false;
  bool bo_pause = false;
  float in_half = 0;
  std::array<std::array<Ref<Text>, 5>, 2> t_games;
  std::array<Ref<Text>, 2> t_lasts;
  std::array<bool, 5> bo_games{};
  int in_win = 0;
  std::array<int, 2> in_wins{0, 0};  // games won by each player, for the tally
  Ref<AudioSource> as_last;
};

// The characters of a stored text as the result table reads them: one entry per UTF-8
// character (a stray byte is a character of its own).
std::vector<std::string> split_characters(const std::string& s);
// A stored display name made safe to show: control characters become blanks, broken
// UTF-8 becomes U+FFFD, and it is cut to `max_chars` characters.
std::string printable_name(const std::string& s, size_t max_chars = 24);

}  // namespace dt
