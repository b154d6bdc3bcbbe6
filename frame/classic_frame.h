// The classic match frame: what the twenty classic games share.
//
// `c_basetouch` (touch variant) runs one classic game scene from the explanation to the
// next buttons: three explanation captions fade out one after another (play begins in
// frame 204), the time bar shrinks two steps a frame, both players score, the verdict is
// declared once when the bar is empty, the outcome code is appended to stored "score",
// and 100 frames later the next buttons lead on. The pause panel "p_menu" stops the
// frame's own counting (captions, bar, end timer) and sets the time scale to 0.
// Everything counts in drawn frames, never in seconds.
//
// A game derives from it (`class c_0 : public Behaviour<c_0, c_basetouch>`) and keeps
// only what makes it different, through the hooks below. The scene must hold the objects
// that frame/classic_kit.h builds (build the kit before adding the controller, so
// "ctext" fills its texts first).
//
// The frame's steps are building blocks. The default `update()` runs them in the usual
// order; a game whose rules change the order writes its own short `update()` from them:
//
//   void update() override {          // the default
//     f_input();                      // back -> pause; touches -> f_touchstart (every phase)
//     if (bo_pause) return;
//     if (bo_exp && !bo_end) f_step_exp();
//     if (!bo_exp && !bo_end) f_time_bar();   // bars, end test, f_play_step()
//     for (int p = 0; p < 2; ++p) { f_player_step(p); f_fade_scorefx(p); }
//     f_step_endtimer();
//     f_frame_end();
//   }
//
// Start step (start()):
//   1. stored "currentgame" + 1            (c_baseui: not here)
//   2. in_half, ctext
//   3. f_setup_begin()                     the game's finds and loads before the per-player finds
//   4. per-player finds of the frame objects; "as_wow" if the scene has one
//   5. for p = 0, 1: score effect caption p transparent, next button p and verdict
//      picture p hidden, then f_setup_player(p)
//   6. "p_menu" found and hidden
//   7. st_exps := f_exp_texts(korean); f_exp(0)
//   8. f_setup_end()                       the game's remaining set-up
// Steps:
//   f_step_exp()      explanation fade; in the frame the third caption is found faded out,
//                     bo_exp := false and f_play_begins() (play starts in that same frame)
//   f_time_bar()      hook; default: for p = 0, 1: f_bar_step(p) (fl_x -= fl_bar_step(),
//                     bar p drawn) then f_after_bar_step(p); f_end_test(); f_play_step()
//   f_end_test()      fl_x < 0 and not ended: bo_end := true, f_end()
//   f_end()           hook for who won; default f_declare(outcome_of(in_scores))
//   f_declare(o)      the verdict: captions, pictures, "as_wow" on a non-draw, captions
//                     opaque, f_record_outcome(o) (stored "score"), in_endtimer := 100,
//                     f_on_verdict(o), then f_unlock(): when f_unlock_holds(),
//                     st_unlock_code() is appended to stored "unlock"
//   f_fade_scorefx(p) score effect p fades by 0.02
//   f_step_endtimer() end timer; the next buttons appear when it reaches 0
// f_touch(hit) is the game's reaction to a ray-cast hit (default: nothing).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_text.h"
#include "shell/sequence_record.h"

namespace dt {

class c_basetouch : public Behaviour<c_basetouch> {
 public:
  // Frame fields, in the frame's order.
  std::string st_title = "Classic";  // set by the game; nothing shows it
  Ref<c_text> ctext;
  ObjectRef p_menu;
  std::array<Ref<Text>, 2> t_exp;        // explanation captions, later the verdict captions
  std::array<Ref<Text>, 2> t_scores;
  std::array<Ref<Text>, 2> t_scorefxs;
  std::array<Ref<Button>, 2> b_nextgames;
  std::array<int, 2> in_scores{0, 0};
  std::array<std::string, 3> st_exps;
  std::array<Ref<Image>, 2> i_times;     // time bar halves
  std::array<Ref<Image>, 2> i_ends;      // verdict pictures
  int in_exp_num = 0;
  bool bo_exp = true;
  float fl_x = 1;                        // remaining time, the bars' width
  bool bo_end = false;
  int in_endtimer = 0;                   // frames until the next buttons appear
  bool bo_pause = false;
  std::string s_win = "texture/win";     // verdict pictures (set by the scene)
  std::string s_lose = "texture/lose";
  float in_half = 0;                     // half the screen height; nothing reads it
  Ref<AudioSource> as_wow;               // optional: played on a non-draw verdict

  void start() override;
  void update() override;

  // Handlers bound to the scene's buttons.
  void f_resume();      // "b_resume"
  void f_returnmenu();  // "b_menu"
  virtual void f_press_next();  // "b_nextgame0", "b_nextgame1"

  // Who leads on the current scores.
  Outcome outcome() const { return outcome_of(in_scores); }

 protected:
  // Building blocks, for the games' own frame steps (see the header comment).
  virtual void f_input();
  void f_input_back_only();   // input of games that read no touches: back -> f_pause()
  void f_step_exp();
  virtual void f_time_bar();
  void f_bar_step(int p);     // one bar step: fl_x -= fl_bar_step(), bar p drawn
  void f_end_test();          // fl_x < 0: bo_end := true and f_end()
  virtual void f_end();       // who won (once; bo_end is set by the caller)
  void f_declare(Outcome o);  // the verdict for that outcome
  void f_fade_scorefx(int p);
  void f_step_endtimer();

  // Frame operations.
  virtual void f_exp(int n);  // both captions show st_exps[n] at alpha 1
  void f_score(int n) { f_add_score(n, 1); }  // player n scores
  // Player n gains a points (a may be negative): captions show it, a gain pops a reward.
  void f_add_score(int n, int a);
  void f_show_score(int n);   // captions show in_scores[n], the score effect lit (no pop)
  void f_pause();
  virtual void f_touchstart(float x, float y);  // ray cast; a hit goes to f_touch
  void f_unlock();

  // Hooks (see the header comment for where each runs).
  virtual void f_setup_begin() {}
  virtual void f_setup_player(int /*p*/) {}
  virtual void f_setup_end() {}
  virtual std::array<std::string, 3> f_exp_texts(bool korean) const;
  virtual void f_play_begins() {}
  virtual float fl_bar_step() const { return 0.0005f; }
  virtual void f_after_bar_step(int /*p*/) {}
  virtual void f_play_step() {}
  virtual void f_player_step(int /*p*/) {}
  virtual void f_frame_end() {}
  virtual void f_touch(const RayHit& hit);
  virtual void f_on_verdict(Outcome /*o*/) {}
  virtual bool f_unlock_holds() const { return false; }
  virtual std::string_view st_unlock_code() const { return {}; }

  // Variant points (the button variant changes these; games normally leave them).
  virtual void f_enter_scene();                            // stored "currentgame" + 1
  virtual void f_record_outcome(Outcome o);                // stored "score" += its code
  virtual bool f_is_last_game() const;                     // next buttons read " RESULT "
  virtual bool f_verdict_sound() const { return true; }    // "as_wow" on a non-draw
  // Fixed caption colour of the explanation and verdict (red, green, blue), or none to
  // keep each caption's own colour.
  std::optional<Color> caption_rgb_;

 private:
  void f_show_next_buttons();
};

// The classic controller of a scene (the first one found), or null. For button handlers
// that the kit binds before the controller exists.
c_basetouch* classic_controller(Scene& scene);

}  // namespace dt
