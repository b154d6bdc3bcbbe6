#include "frame/button_frame.h"

#include <limits>

#include "frame/classic_kit.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace dt {

namespace {
constexpr int kSequenceGames = 5;  // the button variant always walks five games
}

c_baseui::c_baseui() { caption_rgb_ = Color{0.6f, 0.8f, 1, 1}; }

std::array<std::string, 3> c_baseui::f_exp_texts(bool korean) const {
  if (korean) return {"버튼을 빨리 눌러서 !", "샤프심을 빼내라 !", "시작 !"};
  return {"Quickly press the button !", "Get the sharp pencil lead !", "START !"};
}

void c_baseui::f_input() {
  // Back pauses as in the touch variant. A touch (only the first finger, only as it
  // begins) is never ray cast, and after the verdict it does nothing: declaring the
  // verdict again would count the same game twice in the outcome counters.
  f_input_back_only();
}

void c_baseui::f_record_outcome(Outcome o) {
  Settings& st = engine().settings();
  std::string key = std::string(1, outcome_char(o)) + "score";
  int n = st.get_int(key);
  st.set_int(key, n < std::numeric_limits<int>::max() ? n + 1 : n);
}

bool c_baseui::f_is_last_game() const {
  return engine().settings().get_int("currentgame") == kSequenceGames;
}

void c_baseui::f_press_next() {
  if (bo_next_pressed_) return;
  bo_next_pressed_ = true;
  Settings& st = engine().settings();
  engine().set_time_scale(1);
  record::enter_game(st);
  int c = st.get_int("currentgame");
  if (c >= kSequenceGames) {
    engine().load_scene("result");
    return;
  }
  engine().load_scene(std::to_string(st.get_int("game" + std::to_string(c))));
}

}  // namespace dt

// ---- a scene of its own -----------------------------------------------------------------
// No game is built on the button variant; "baseui_test" runs it bare on a night-blue
// backdrop so its captions, verdict and routing can be seen and driven.

namespace dt {
namespace {

void build_baseui_test(Scene& s) {
  build_classic_kit(s, {.backdrop = "texture/white", .backdrop_colour = {0.1f, 0.13f, 0.24f, 1}});
  s.create("Main Camera").add<c_baseui>();
}

DT_REGISTER(resources::register_scene("baseui_test", build_baseui_test));

}  // namespace
}  // namespace dt
