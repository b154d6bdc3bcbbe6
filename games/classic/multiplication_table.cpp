// Multiplication table (scene "14"): `c_14` on "Main Camera", and the scene: a chalkboard
// on each half with the question "a × b", the lamp that burns down while a question is
// open, the info caption and three answer buttons per player.
//
// A question's state lives in the pictures' colours: a lamp's alpha is the time left, and
// a player may answer while their buttons' red channel is exactly 1. Colours are not
// clamped: "O" and "X" start at alpha 1.5, so they stay on for about 30 frames.
#include "games/classic/multiplication_table.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"

namespace dt {
namespace {

constexpr float kInfoFade = 0.05f;    // info caption alpha lost per frame
constexpr float kLampFade = 0.01f;    // lamp alpha lost per frame: a question lasts ~100
constexpr Color kLocked{0.4f, 0.1f, 0.1f, 1};
constexpr Color kLive{1, 1, 1, 1};
constexpr Color kLampOff{1, 1, 1, 0};
constexpr Color kShown{1, 1, 1, 1};
constexpr Color kWrong{1, 0.2f, 0.2f, 1.5f};
constexpr Color kRight{1, 1, 1, 1.5f};

}  // namespace

// ---- set-up ---------------------------------------------------------------------------

std::array<std::string, 3> c_14::f_exp_texts(bool korean) const {
  if (korean) return {"구구단 맞추기..", "정답을 빠르게 눌러라!!", "시작 !"};
  return {"Multiplication table..", "Quickly press the correct answer!!", "START !"};
}

void c_14::f_setup_begin() {
  Scene& s = scene();
  as_act = require<AudioSource>(s, "as_act");
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    b_lightons[p] = require<Button>(s, "b" + n);
    t_infos[p] = require<Text>(s, "t_info" + n);
    t_vas[p] = require<Text>(s, "t_va" + n);
    t_vbs[p] = require<Text>(s, "t_vb" + n);
    for (int i = 0; i < 3; ++i) b_examples[p][i] = require<Button>(s, "b_a" + n + std::to_string(i));
  }
}

void c_14::f_setup_player(int p) {
  in_scores[p] = 0;
  t_infos[p]->color = {1, 1, 1, 0};
  lamp(p).color = kLampOff;
}

Image& c_14::lamp(int p) const { return *b_lightons[p]->object().get<Image>(); }
Image& c_14::answer(int p, int i) const { return *b_examples[p][i]->object().get<Image>(); }

// ---- frame step -----------------------------------------------------------------------

void c_14::update() {
  f_input();  // back pauses; touches reach nothing here
  // Only the explanation waits for a pause: the play below runs on while paused.
  if (!bo_pause && bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_bar_step(p);
      f_info_step(p);
      f_lamp_step(p);
    }
    f_end_test();
    for (int p = 0; p < 2; ++p) f_fade_scorefx(p);
  }
  f_step_endtimer();
}

void c_14::f_info_step(int p) {
  Text& info = *t_infos[p];
  if (info.color.a > 0) info.color = info.color.with_alpha(info.color.a - kInfoFade);
  else f_count(p);
}

void c_14::f_lamp_step(int p) {
  if (!bo_light) return;
  Image& l = lamp(p);
  if (l.color.a > 0) l.color = kLampOff.with_alpha(l.color.a - kLampFade);
  else if (bo_light) f_restart(kNobody);
}

void c_14::f_count(int i) {
  if (bo_light) return;
  Text& info = *t_infos[i];
  if (info.text == "O" || info.text == "X") {
    info.text = "3";
  } else if (info.text == "3") {
    info.text = "2";
  } else if (info.text == "2") {
    info.text = "1";
  } else if (info.text == "1") {
    info.text = "";
    f_light();
  }
  info.color = kShown;
}

// ---- questions ------------------------------------------------------------------------

void c_14::f_light() {
  Random& rnd = engine().random();
  bo_light = true;
  int a = rnd.range(1, 10);
  int b = rnd.range(1, 10);
  in_correct = a * b;
  for (int p = 0; p < 2; ++p) {
    lamp(p).color = kShown;
    t_vas[p]->text = std::to_string(a);
    t_vbs[p]->text = std::to_string(b);
    for (int i = 0; i < 3; ++i) answer(p, i).color = kLive;
  }
  // The right option in a random slot; of the other two, the lower slot a little below
  // it and the higher slot a little above.
  int c = rnd.range(0, 3);
  int r1 = rnd.range(1, 3);
  int r2 = rnd.range(1, 3);
  in_exs[c] = in_correct;
  int lower = c == 0 ? 1 : 0;
  int higher = c == 2 ? 1 : 2;
  in_exs[lower] = in_correct - r1;
  in_exs[higher] = in_correct + r2;
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 3; ++i) b_examples[p][i]->set_caption(std::to_string(in_exs[i]));
}

void c_14::f_press(int p, int i) {
  if (!bo_light) return;
  if (answer(p, i).color.r != 1) return;  // locked out of this question
  if (in_exs[i] == in_correct) {
    f_restart(p);
    return;
  }
  for (int k = 0; k < 3; ++k) answer(p, k).color = kLocked;
}

void c_14::f_restart(int p) {
  bo_light = false;
  for (int k = 0; k < 2; ++k) {
    lamp(k).color = kLampOff;
    t_infos[k]->text = "X";
    t_infos[k]->color = kWrong;
  }
  if (p == 0 || p == 1) {
    t_infos[p]->text = "O";
    t_infos[p]->color = kRight;
    f_score(p, 1);
  }
}

void c_14::f_score(int n, int a) {
  // The frame's step adds the last point and shows the score; a score never goes below 0.
  in_scores[n] = std::max(0, in_scores[n] + a) - 1;
  c_basetouch::f_score(n);
  as_act->play();
}

// ---- scene ----------------------------------------------------------------------------

namespace {

constexpr Color kChalk{0.97f, 0.97f, 0.92f, 1};
constexpr float kTopRowY = 545;
constexpr float kQuestionX = 430, kQuestionY = 405;
constexpr float kBandY = 262;
constexpr float kAnswerY = 112;
constexpr float kAnswerX[3] = {130, 360, 590};
constexpr Vec2 kAnswerSize{200, 150};

void build_scene_14(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.backdrop = "texture/14_board", .exp_colour = {1, 0.93f, 0.55f, 1}});
  GameObject& cam = s.create("Main Camera");
  cam.add<Camera>().background = {0.16f, 0.3f, 0.24f, 1};
  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/14_act";
  c_14& game = cam.add<c_14>();
  Ref<c_14> ref(&game);
  using Handler = void (c_14::*)();
  constexpr Handler kHandlers[2][3] = {{&c_14::f_press_act00, &c_14::f_press_act01, &c_14::f_press_act02},
                                       {&c_14::f_press_act10, &c_14::f_press_act11, &c_14::f_press_act12}};

  // Each half, from the middle line out: the bar; the score, (after the verdict) the next
  // button and the lamp; the info caption beside the question, where the verdict picture
  // will spring up (the winner's trophy grows to 260 px, up to the top row, so the next
  // button keeps to the row's left, between the score and the trophy); the explanation and
  // verdict band; the answer cards, which stay on screen after the verdict.
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    GameObject* canvas = kit.canvases[p].get();
    kit.t_exp[p]->set_local_position({360, kBandY, 0});
    if (Text* t = kit.t_exp[p]->get<Text>()) t->size = {672, 100};
    kit.i_end[p]->set_local_position({kQuestionX, kQuestionY, 0});
    if (Image* i = kit.i_end[p]->get<Image>()) i->size = {150, 150};
    place_next_button(kit, p, {225, kTopRowY}, {200, 90}, 36);

    add_button(s, {.name = "b" + n, .parent = canvas, .pos = {640, kTopRowY}, .size = {100, 100},
                   .picture = "texture/14_lamp", .color = kLampOff});
    add_text(s, {.name = "t_info" + n, .parent = canvas, .pos = {112, kQuestionY}, .size = {190, 130},
                 .text = "X", .font_size = 100, .color = {1, 1, 1, 0}});
    add_text(s, {.name = "t_va" + n, .parent = canvas, .pos = {kQuestionX - 124, kQuestionY}, .size = {160, 140},
                 .text = "?", .font_size = 124, .color = kChalk});
    add_text(s, {.name = "t_times" + n, .parent = canvas, .pos = {kQuestionX, kQuestionY}, .size = {90, 140},
                 .text = "×", .font_size = 100, .color = {1, 0.85f, 0.45f, 1}});
    add_text(s, {.name = "t_vb" + n, .parent = canvas, .pos = {kQuestionX + 124, kQuestionY}, .size = {160, 140},
                 .text = "?", .font_size = 124, .color = kChalk});
    for (int i = 0; i < 3; ++i) {
      Handler h = kHandlers[p][i];
      add_button(s, {.name = "b_a" + n + std::to_string(i), .parent = canvas, .pos = {kAnswerX[i], kAnswerY},
                     .size = kAnswerSize, .picture = "texture/14_answer" + n, .color = kLive,
                     .caption = "?", .caption_size = 66, .caption_color = {0.12f, 0.14f, 0.2f, 1},
                     .on_press = [ref, h] {
                       if (c_14* c = ref.get()) (c->*h)();
                     }});
    }
    // The verdict picture is drawn over the question it springs up on.
    GameObject& end = *kit.i_end[p];
    end.set_parent(nullptr, false);
    end.set_parent(canvas, false);
  }
  // While the game explains itself the title card lies over the question marks, clear of
  // the explanation band and the answer cards.
  place_title_cards(s, {380, 425}, 0.85f);
}

DT_REGISTER(resources::register_scene("14", build_scene_14));

}  // namespace
}  // namespace dt
