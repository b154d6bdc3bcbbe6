// Spot the difference (scene "17"): `c_17` on "g_game"; per player a play area "p_"+p on
// that player's panel holding the wrong-tap board "b_wrong"+p, the red "X" "t_x" and the
// twenty pictures "d_"+k (tagged "my_0"). A picture is its pair of images side by side,
// the difference buttons "b_diff"+p+i over the right-hand image with twins "b_twin"+p+i
// over the left one (a difference may be tapped on either image), and its six markers
// "t_"+h+i (h = 0 left image, 1 right image).
#include "games/classic/spot_difference.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"
#include "games/classic/spot_difference_art.h"

namespace dt {
namespace {

constexpr float kPictureStep = 0.001f;  // the picture timer, per bar step (twice a frame)
constexpr int kClosingFrames = 50;      // a picture with all three found stays this long
constexpr float kXFade = 0.02f;
constexpr Color kX{0.8f, 0, 0, 1};

std::string marker_name(int h, int d) { return "t_" + std::to_string(h) + std::to_string(d); }

}  // namespace

// ---- set-up ----------------------------------------------------------------------------

std::array<std::string, 3> c_17::f_exp_texts(bool korean) const {
  if (korean) return {"틀린 그림 맞추기!", "그림당 틀린곳은 3곳", "시작 !"};
  return {"Match wrong parts in the picture!", "There are 3 wrong parts per picture", "START !"};
}

void c_17::f_setup_begin() {
  Scene& s = scene();
  as_act = require<AudioSource>(s, "as_act");
  as_miss = require<AudioSource>(s, "as_miss");
  in_indexs.fill(0);
  int count = int(s.find_all_with_tag("my_0").size());
  int n = count / 2;
  for (int p = 0; p < 2; ++p) {
    std::string area = "p_" + std::to_string(p);
    i_time_ds[p] = require<Image>(s, "i_time_d" + std::to_string(p));
    g_ds[p].clear();
    if (count > 1)
      for (int k = 0; k < n; ++k) {
        GameObject* d = require_object(s, area + "/d_" + std::to_string(k));
        d->set_active(false);
        for (int h = 0; h < 2; ++h)
          for (int i = 0; i < 3; ++i) d->find_child(marker_name(h, i))->get<Text>()->text.clear();
        g_ds[p].push_back(d);
      }
    t_xs[p] = require<Text>(s, area + "/t_x");
  }
}

void c_17::f_setup_player(int p) {
  in_scores[p] = 0;
  t_xs[p]->color = kX.with_alpha(0);
  t_xs[p]->object().set_active(false);
}

void c_17::f_play_begins() {
  std::vector<int> order = f_random_no_overlap(kOrder);
  std::copy(order.begin(), order.end(), in_indexs.begin());
  f_start();
}

std::vector<int> c_17::f_random_no_overlap(int n) {
  std::vector<int> out(size_t(n), -1);
  Random& rnd = engine().random();
  for (int& slot : out) {
    int v;
    do v = rnd.range(0, n);
    while (std::find(out.begin(), out.end(), v) != out.end());
    slot = v;
  }
  return out;
}

// ---- frame step ------------------------------------------------------------------------

// A pause holds only the explanation: the bars, the picture timer, the closing delay and
// the end timer go on, so a picture may change while the game is paused.
void c_17::update() {
  f_input();
  if (!bo_pause && bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_fade_scorefx(p);
      f_bar_step(p);
      fl_dx -= kPictureStep;
      f_picture_bar(p);
      f_fade_x(p);
    }
    f_end_test();
    if (fl_dx < 0) f_start();
    if (in_correctn >= 1 && in_correct == 3) {
      --in_correctn;
      if (in_correctn == 0) f_start();
    }
  }
  f_step_endtimer();
}

void c_17::f_picture_bar(int p) {
  // Once all twenty pictures have closed the bar stays empty.
  float x = bo_open ? fl_dx : 0;
  i_time_ds[p]->object().set_local_scale({x, 1, 1});
  i_time_ds[p]->color = {1, x, x * 0.25f, 1};
}

void c_17::f_fade_x(int p) {
  Text& x = *t_xs[p];
  if (x.color.a > 0)
    x.color = kX.with_alpha(x.color.a - kXFade);
  else
    x.object().set_active(false);
}

// ---- pictures --------------------------------------------------------------------------

void c_17::f_start() {
  in_correct = 0;
  bo_exp = false;
  if (in_d_n > 0)
    for (int p = 0; p < 2; ++p) g_ds[p][size_t(in_indexs[size_t(in_d_n - 1)])]->set_active(false);
  // The order holds twenty pictures: after the twentieth none opens, and the taps on
  // differences find nothing to mark until the time is up.
  if (in_d_n >= kOrder) {
    bo_open = false;
    return;
  }
  for (int p = 0; p < 2; ++p) {
    GameObject& d = *g_ds[p][size_t(in_indexs[size_t(in_d_n)])];
    d.set_active(true);
    for (int h = 0; h < 2; ++h)
      for (int i = 0; i < 3; ++i) t_os[p][h][i] = d.find_child(marker_name(h, i))->get<Text>();
  }
  bo_open = true;
  fl_dx = 1;
  ++in_d_n;
}

void c_17::f_press(int p, int i) {
  if (bo_end || !bo_open) return;
  if (!t_os[p][0][i]->text.empty()) return;  // found already
  for (auto& player : t_os)
    for (auto& half : player) half[i]->text = "O";
  f_score(p, 1);
  as_act->play();
  if (++in_correct == 3) in_correctn = kClosingFrames;
}

void c_17::f_press_wrong(int p) {
  t_xs[p]->object().set_active(true);
  t_xs[p]->color = kX;
  f_score(p, -1);
  as_miss->play();
}

void c_17::f_score(int n, int a) {
  // A find scores through the frame's own step (its reward pop); a penalty only shows.
  if (a == 1) {
    c_basetouch::f_score(n);
    return;
  }
  in_scores[n] += a;
  f_show_score(n);
}

// ---- scene -----------------------------------------------------------------------------

namespace {

constexpr Vec2 kPairCentre{360, 385};  // panel pixels
constexpr float kImageGap = 28;
constexpr float kTouch = 84;           // a difference's touch area
constexpr Color kMarker{0.1f, 0.8f, 0.25f, 1};

// One image of a pair, with its emoji, at panel point `centre`.
void add_image_of(Scene& s, GameObject& picture, const spot_art::Pair& pr, int h, Vec2 centre) {
  std::string n = h == 0 ? "i_left" : "i_right";
  GameObject& img = add_image(s, {.name = n, .parent = &picture, .pos = centre,
                                  .size = {spot_art::kSide, spot_art::kSide}, .picture = pr.backdrop,
                                  .raycast_target = false});
  for (size_t j = 0; j < pr.items.size(); ++j) {
    spot_art::Item it = h == 0 ? pr.items[j] : spot_art::changed(pr, int(j));
    if (it.size <= 0) continue;
    add_image(s, {.name = n + "_" + std::to_string(j), .parent = &img,
                  .pos = {it.x - spot_art::kSide / 2, it.y - spot_art::kSide / 2},  // from the image's middle
                  .size = {it.size, it.size}, .picture = spot_art::emoji_picture(it.emoji),
                  .raycast_target = false});
  }
}

// Picture k of player p: both images, the difference buttons and the markers.
void add_picture(Scene& s, GameObject& area, int p, int k, Ref<c_17> game) {
  const spot_art::Pair& pr = spot_art::pair(k);
  GameObject& picture = s.create("d_" + std::to_string(k), &area);
  picture.tag = "my_0";
  const float dx = spot_art::kSide / 2 + kImageGap / 2;
  const Vec2 centres[2] = {{kPairCentre.x - dx, kPairCentre.y}, {kPairCentre.x + dx, kPairCentre.y}};
  for (int h = 0; h < 2; ++h) add_image_of(s, picture, pr, h, centres[h]);
  for (int i = 0; i < 3; ++i) {
    const spot_art::Item& it = pr.items[size_t(pr.differences[size_t(i)].item)];
    auto press = [game, p, i] {
      if (c_17* c = game.get()) c->f_press(p, i);
    };
    for (int h = 0; h < 2; ++h) {
      Vec2 at{centres[h].x + it.x - spot_art::kSide / 2, centres[h].y + it.y - spot_art::kSide / 2};
      std::string id = std::to_string(p) + std::to_string(i);
      add_button(s, {.name = (h == 1 ? "b_diff" : "b_twin") + id, .parent = &picture, .pos = at,
                     .size = {kTouch, kTouch}, .picture = "", .color = {1, 1, 1, 0}, .on_press = press});
      add_text(s, {.name = marker_name(h, i), .parent = &picture, .pos = at, .size = {96, 96}, .text = "O",
                   .font_size = 84, .color = kMarker});
    }
  }
}

void build_scene_17(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.16f, 0.18f, 0.3f, 1}});
  for (int p = 0; p < 2; ++p) {
    // The pair fills the middle of the half; captions, score and next button share the
    // band below it; the verdict picture lies over the middle of the board.
    kit.t_exp[p]->set_local_position({360, 176, 0});
    if (Text* t = kit.t_exp[p]->get<Text>()) {
      t->size = {672, 64};
      t->font_size = 36;
    }
    kit.t_score[p]->set_local_position({84, 84, 0});
    kit.t_scorefx[p]->set_local_position({84, 84, 0});
    kit.i_end[p]->set_local_position({kPairCentre.x, kPairCentre.y, 0});
    kit.i_end[p]->get<Image>()->size = {130, 130};
    // Under the verdict banner (which covers the caption's band) and inside the edge margin.
    place_next_button(kit, p, {360, 72}, {300, 96});
  }
  // The game's title card shows on the empty board while the explanation runs.
  place_title_cards(s, {kPairCentre.x, kPairCentre.y});

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/17_found";
  s.create("as_miss").add<AudioSource>().clip = "wav/17_miss";

  GameObject& game_obj = s.create("g_game");
  Ref<c_17> game(&game_obj.add<c_17>());
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    // Drawn under the kit's captions, verdict picture and next button.
    GameObject& canvas = add_canvas(s, {.name = "canvas_spot" + n, .panel = p == 0 ? Panel::lower : Panel::upper,
                                        .order = -1});
    add_image(s, {.name = "i_desk" + n, .parent = &canvas, .pos = {360, 320}, .size = {720, 640},
                  .picture = "texture/17_desk", .raycast_target = false});
    add_image(s, {.name = "i_time_dtrack" + n, .parent = &canvas, .pos = {360, 578}, .size = {660, 12},
                  .picture = "texture/bar", .color = {0.08f, 0.1f, 0.16f, 0.35f}, .raycast_target = false});
    add_image(s, {.name = "i_time_d" + n, .parent = &canvas, .pos = {30, 578}, .size = {660, 12},
                  .picture = "texture/bar", .color = {1, 1, 0.25f, 1}, .raycast_target = false, .pivot = {0, 0.5f}});
    GameObject& area = s.create("p_" + n, &canvas);
    add_button(s, {.name = "b_wrong" + n, .parent = &area, .pos = kPairCentre, .size = {704, 352},
                   .picture = "texture/17_board", .on_press = [game, p] {
                     if (c_17* c = game.get()) p == 0 ? c->f_press_wrong0() : c->f_press_wrong1();
                   }});
    for (int k = 0; k < spot_art::kPairs; ++k) add_picture(s, area, p, k, game);
    add_text(s, {.name = "t_x", .parent = &area, .pos = kPairCentre, .size = {300, 300}, .text = "X",
                 .font_size = 260, .color = {0.8f, 0, 0, 0}});
  }
}

DT_REGISTER(resources::register_scene("17", build_scene_17));

}  // namespace
}  // namespace dt
