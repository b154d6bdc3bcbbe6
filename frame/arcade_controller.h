// The arcade match controller: what the seven arcade games (scenes "20" to "26") share.
//
// It sits on the pause panel "p_menu" beside the scene's interface text table. When its
// scene starts it advances "currentgame", hides the panel (scale 0) and the next buttons,
// and finds the cameras "cam0"/"cam1", the captions "t_exp0"/"t_exp1" and the end
// pictures "i_end0"/"i_end1"; then `bo_start` is true. The games find it on "p_menu" and
// call it: they start `E_start_exp` with their three captions, wait for `phase` to leave
// the empty text, play, and at the end set `phase` to "end" and call `F_result` once with
// the two totals. It never calls a game.
//
// Timed steps run in scaled game time (nothing ends while paused): each explanation
// caption lasts 40 waits of 0.04 s, a camera shake n waits of 0.01 s.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_text.h"
#include "shell/sequence_record.h"

namespace dt {

class c_button_inGame : public Behaviour<c_button_inGame> {
 public:
  std::array<Ref<Camera>, 2> g_cams;
  float fl_camfov = 60;
  std::array<Ref<Text>, 2> t_exps;
  std::array<Ref<Image>, 2> i_ends;
  ObjectRef g_nextgame;
  std::string phase;  // "", "play", "end"
  bool bo_start = false;
  int audio_n = 0;
  Ref<c_text> ct;
  // Set in the scene.
  std::string s_win = "texture/win";
  std::string s_lose = "texture/lose";
  std::vector<Ref<AudioSource>> audios;

  void start() override;
  void update() override;

  void F_press_cancel();
  void F_press_menu();
  void F_press_next();
  // A copy of "particle/" + nm at `pos`, its scale times `scl`; never destroyed by us.
  GameObject* F_particle(const std::string& nm, Vec3 pos, float scl);
  // Plays "wav/" + nm on the next of the three sources (a fourth cuts the oldest).
  void F_sound(const std::string& nm);
  // Declares the verdict from the two totals and appends the outcome code to "score".
  void F_result(std::array<int, 2> score);
  // The verdict for an outcome decided the game's own way: next buttons (" RESULT " on
  // the last game), captions, end pictures, "wow" or "draw01", the outcome appended.
  void F_declare(Outcome o);
  // Player p gained a point: sparks burst on that player's half, from `at` (panel pixels;
  // by default where the kit's score caption sits).
  void F_point(int p, Vec2 at = {640, 555});

  Sequence E_start_exp(std::vector<std::string> st);
  Sequence E_cam_shake(int p, int n);

 private:
  void F_pause();
};

// The controller of the current scene (on "p_menu"), or null.
c_button_inGame* find_arcade_controller(Scene& scene);

// Helpers the arcade games share.
// A play button's argument "P-C" (games 20 and 21) as a player index 0 or 1 and a choice
// index 0 .. choices-1; nullopt for anything else.
struct PlayerChoice {
  int player;
  int choice;
};
std::optional<PlayerChoice> parse_player_choice(std::string_view st, int choices);
// A play button's argument of games 22 to 26: two digits, the player index 0 or 1 and a
// choice index 0 .. choices-1 ("14": player 1, choice 4); nullopt for anything else.
std::optional<PlayerChoice> parse_player_digits(std::string_view st, int choices);
// Moves `o` straight towards `target` by at most `step` world units; true once it is there.
bool step_towards(GameObject& o, Vec3 target, float step);
// Switches the animation player (Animator) of a timer, mark or countdown on or off.
void set_animation_on(GameObject& o, bool on);
// A timer started over: its bar full (scale 1), switched off and on (its animation starts
// from the beginning), and its animation switched on or left off.
void restart_timer(GameObject& timer, bool on);
// A score caption shows `score` and pulses from `scale`.
void pulse_score(Text& caption, int score, float scale);
// A mark restarted: switched off and on (its animation starts over), showing `picture`,
// its animation switched on.
void pop_mark(Image& mark, const std::string& picture);
// An answer window of two players is still open: both can still answer, or one has
// missed and the other can still answer.
bool answer_open(const std::array<std::string, 2>& phase, const std::string& open, const std::string& out);
// Score captions pulse by growing; each frame they settle back towards scale 1.
void settle_score_pulse(const std::array<Ref<Text>, 2>& captions, float rate, float dt);

}  // namespace dt
