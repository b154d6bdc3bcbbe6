// Game 22, hamburger stacking: the rules of c_22 and its scene.
#include "games/arcade/hamburger.h"

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "frame/arcade_kit.h"
#include "shell/c_text.h"

namespace dt {

namespace {
constexpr float kAnswerSeconds = 16;  // the time bar's run: room for the twelve of the last burger
// Half the view angle is 20 degrees, and 879.2 * tan(20) is 320, so at z = 0 the view reaches 320
// units up and down from the centre. The drop height of 300 lies just inside that.
constexpr float kCamDistance = 879.2f;  // at fov 40 one world unit is one pixel of the half screen
// Player 1's field stands this far to the right of player 0's. The kitchens are 800 wide, so they
// span -400 to 400 and 1600 to 2400 and stay apart.
constexpr float kFieldOffset = 2000;
constexpr float kPlateY = -170;          // landing height of the bottom bun
constexpr float kSampleX = -170, kSolveX = 170;  // from each player's own view: left, right
constexpr float kPattyWidth = 180;

// Per ingredient: picture height, how far the picture reaches below its landing point
// (cheese drips, lettuce frills) and where the next one lands on top of it.
struct PattyShape {
  float height, below, up;
};
// Indexed by ingredient number; the heights match the boxes the pictures are drawn in. Landing
// heights add up through `up`: the bottom bun lands at -170, the next piece at -170 + 38 = -132,
// and one on a beef patty there at -105. Even ten beef patties put the top bun at 138, well under
// the drop height of 300.
constexpr PattyShape kShapes[c_22::kIngredients] = {
    {46, 0, 38},   // 0 bottom bun
    {34, 2, 27},   // 1 beef patty
    {30, 14, 10},  // 2 cheese
    {28, 8, 14},   // 3 lettuce
    {22, 2, 18},   // 4 tomato
    {22, 4, 14},   // 5 bacon
    {84, 6, 76},   // 6 top bun
};

bool at(const GameObject& o, Vec3 p) { return distance(o.position(), p) < 1e-4f; }
}  // namespace

// The scene builder must have filled im_ox and the other references by now. The game itself runs
// in IE_play, which idles until the menu sets bo_start.
void c_22::start() {
  cbg = require<c_button_inGame>(scene(), "p_menu");
  for (auto& m : im_ox) m->object().set_active(false);
  for (auto& l : l_solves) l.clear();
  start_sequence(*this, IE_play());
}

void c_22::update() {
  if (engine().input().typed() == "w") engine().log().info(std::to_string(engine().random().range(1, 6)));
  settle_score_pulse(te_score, fl_score_scale_value, engine().delta_time());
}

// The upper bound of range is left out, so the middles are 1 to 5 and may repeat. Stage 0 gives a
// burger of five pieces: 0, three middles, then 6.
void c_22::F_set_pattys(int stage) {
  l_pattys.assign(1, 0);
  for (int i = 0; i < in_stages[stage]; ++i) l_pattys.push_back(engine().random().range(1, 6));
  l_pattys.push_back(kTop);
}

// Unreadable text and presses outside "pressable" are dropped, which keeps a player to one falling
// piece at a time.
void c_22::F_press_button(const std::string& st) {
  auto press = parse_player_digits(st, kIngredients);
  if (!press || phase[press->player] != "pressable") return;
  const int p = press->player, n = press->choice;
  GameObject* tr = copy_patty(n, {v_solves[p].x, kDropY, v_solves[p].z});
  // The landing point goes in by value, so this fall keeps its target even when v_solves changes
  // later.
  start_sequence(*this, IE_move_patty(p, n, tr, v_solves[p]));
}

void c_22::F_score(int p) {
  // Leaving "patty_move" and "pressable" shuts both players out, and a piece the loser still has
  // in the air will land without reopening presses.
  phase = {"correct", "correct"};
  in_score[p] += 1;
  pulse_score(*te_score[p], in_score[p], 5);
  cbg->F_point(p);
}

// Clears both fields for the next stage. l_trs holds the landed pieces of samples and answers
// alike; the templates are not in it and survive.
void c_22::F_ready() {
  for (ObjectRef& o : l_trs)
    if (o) o->destroy();
  l_trs.clear();
  for (int p = 0; p < 2; ++p) {
    im_ox[p]->object().set_active(false);
    restart_timer(*t_times[p], false);
  }
}

void c_22::set_timer(int p, bool on) { set_animation_on(*t_times[p], on); }

void c_22::show_mark(int p, int picture) {
  im_ox[p]->picture = sp_ox[picture];
  im_ox[p]->object().set_active(true);
}

GameObject* c_22::copy_patty(int n, Vec3 at_pos) {
  GameObject* o = scene().instantiate(*t_pattys[n], at_pos, Quat::identity());
  o->set_active(true);
  return o;
}

// Drops one piece on a player's burger, then judges the burger or moves the landing point up. The
// piece is held by reference because it can be destroyed between frames, so it is tested again
// after each wait.
Sequence c_22::IE_move_patty(int p, int n, ObjectRef tr, Vec3 v_target) {
  phase[p] = "patty_move";
  while (tr && !at(*tr, v_target)) {
    step_towards(*tr, v_target, fl_v * 1.5f * engine().delta_time());
    co_await next_frame();
  }
  if (!tr) co_return;
  cbg->F_sound("tick1");
  tr->set_position(v_target);
  // Recorded before the phase test, so a late piece is still cleared away by F_ready. The longest
  // fall, 470 units at 1500 a second, takes about 0.3 seconds, well within the two-second pause
  // before that.
  l_solves[p].push_back(n);
  l_trs.push_back(tr);
  // The answer window may have closed while this one fell (time over, or the other
  // player's burger won the stage): then it only lands, and opens no further presses.
  if (phase[p] != "patty_move") co_return;
  if (n == kTop) {
    // The burger is judged when the top bun lands, on length, kinds and order together. With a
    // sample of 0 1 3 2 6, an early top bun giving 0 1 6 is wrong.
    if (l_solves[p] == l_pattys) {
      cbg->F_sound("correct02");
      show_mark(p, 0);
      // Ends the answer window in IE_play, which then calls F_score. The phase stays "patty_move"
      // until then, so the winner cannot press again.
      in_correct = p;
      set_timer(0, false);
      set_timer(1, false);
    } else {
      cbg->F_sound("error");
      show_mark(p, 1);
      phase[p] = "wrong";
    }
    co_return;
  }
  Vec3 up = tr->find_child("up")->position();
  // Each landing brings the next piece one unit nearer the camera, which sits at negative z. After
  // two pieces the third gets z = -2, so dripping cheese hangs in front of what lies below it.
  v_solves[p] = {up.x, up.y, -float(l_solves[p].size())};
  phase[p] = "pressable";
}

// Runs the whole game: waits for the menu, shows the instructions, then for each stage stacks the
// samples, opens the answer window, settles the result and clears up. Presses act through phase
// and in_correct, which this sequence watches.
Sequence c_22::IE_play() {
  while (!cbg->bo_start) co_await next_frame();
  std::vector<std::string> st = {"Let's make a hamburger", "by stacking the ingredients in order!", "START !"};
  if (is_korean(engine())) st = {"햄버거 재료를 순서대로", "쌓아서 햄버거를 만들자!", "시작 !"};
  start_sequence(*cbg, cbg->E_start_exp(st));
  while (cbg->phase != "play") co_await next_frame();

  for (int stage = 0; stage < int(in_stages.size()); ++stage) {
    F_set_pattys(stage);
    std::array<Vec3, 2> land{t_point_samples[0]->position(), t_point_samples[1]->position()};
    for (size_t i = 0; i < l_pattys.size(); ++i) {
      std::array<ObjectRef, 2> copies;
      for (int p = 0; p < 2; ++p) copies[p] = copy_patty(l_pattys[i], {land[p].x, kDropY, land[p].z});
      // Watching field 0 is enough: both copies fall from the same height to the same height with
      // the same step, so they arrive together.
      while (copies[0] && copies[1] && !at(*copies[0], land[0])) {
        for (int p = 0; p < 2; ++p) step_towards(*copies[p], land[p], fl_v * engine().delta_time());
        co_await next_frame();
      }
      cbg->F_sound("tick1");
      for (int p = 0; p < 2; ++p) {
        copies[p]->set_position({land[p].x, land[p].y, -float(i)});
        // Read after the piece is set in place, because "up" is its child and moves with it.
        land[p] = copies[p]->find_child("up")->position();
        l_trs.push_back(copies[p]);
      }
    }

    for (int p = 0; p < 2; ++p) {
      l_solves[p].clear();
      phase[p] = "pressable";
      v_solves[p] = t_point_solves[p]->position();
      set_timer(p, true);
    }
    in_correct = -1;
    // Bar 0 stands for both, since the two were started together. One wrong burger leaves the
    // window open for the other player; two close it early.
    auto running = [&] {
      auto* a = t_times[0]->get<Animator>();
      return a->normalized_time() < 1 && in_correct == -1 && !(phase[0] == "wrong" && phase[1] == "wrong");
    };
    while (running()) co_await next_frame();

    if (in_correct == -1) {
      // Closes presses for both before the pause, and keeps a piece still in the air from being
      // judged.
      phase = {"wrong", "wrong"};
      for (int p = 0; p < 2; ++p) {
        show_mark(p, 1);
        cbg->F_sound("error");
      }
    } else {
      F_score(in_correct);
    }
    co_await seconds(2);
    F_ready();
  }
  cbg->phase = "end";
  cbg->F_result(in_score);
}

// ---- the scene ---------------------------------------------------------------------

namespace {

// The root's position is the landing point, so the picture is shifted to suit: cheese is raised by
// 30 / 2 - 14 = 1 and spans -14 to 16. Copies are moved by the root and stacked by "up". The
// computer player also relies on this shape: it takes the kind from the last digit of the picture
// name and the height from the root.
GameObject& build_patty_template(Scene& s, int n) {
  const PattyShape& sh = kShapes[n];
  GameObject& t = s.create("patty" + std::to_string(n));
  t.set_position({0, -4000, 0});
  GameObject& mesh = s.create("mesh", &t);
  mesh.set_local_position({0, sh.height / 2 - sh.below, 0});
  auto& r = mesh.add<MeshRenderer>();
  r.size = {kPattyWidth, sh.height, 1};
  r.material() = Material{.name = "22_patty" + std::to_string(n), .picture = "texture/22_patty" + std::to_string(n)};
  GameObject& up = s.create("up", &t);
  up.set_local_position({0, sh.up, 0});
  t.set_active(false);
  return t;
}

void build_field(Scene& s, int p, c_22& game) {
  const float x = p * kFieldOffset;
  GameObject& back = s.create("kitchen" + std::to_string(p));
  back.set_position({x, 0, 60});
  auto& br = back.add<MeshRenderer>();
  br.size = {800, 720, 1};
  br.material() = Material{.name = "22_kitchen", .picture = "texture/22_kitchen"};
  struct Place {
    const char* name;
    float dx;
    const char* picture;
  };
  const Place places[2] = {{"t_point_sample", kSampleX, "texture/22_board"}, {"t_point_solve", kSolveX, "texture/22_plate"}};
  for (int k = 0; k < 2; ++k) {
    // The computer player finds these points by name, so the names must stay in step with its
    // policy.
    GameObject& pt = s.create(places[k].name + std::to_string(p));
    pt.set_position({x + places[k].dx, kPlateY, 0});
    GameObject& plate = s.create("plate", &pt);
    // Behind the pieces at z = 0 and below, but in front of the kitchen at 60.
    plate.set_local_position({0, -6, 20});
    auto& pr = plate.add<MeshRenderer>();
    pr.size = {230, 30, 1};
    pr.material() = Material{.name = "22_plate", .color = k == 1 ? kPlayerColour[p] : Color{1, 1, 1, 1},
                             .picture = places[k].picture};
    (k == 0 ? game.t_point_samples : game.t_point_solves)[p] = &pt;
  }
}

void build_scene_22(Scene& s) {
  ArcadeKit kit = build_arcade_kit(s, {.cam_pos = {0, 0, -kCamDistance}, .cam_euler = {0, 0, 0},
                                       .field_offset = kFieldOffset, .fov = 40,
                                       .background = {0.98f, 0.92f, 0.8f, 1}});
  GameObject& host = s.create("game22");
  auto& game = host.add<c_22>();
  Ref<c_22> ref(&game);
  for (int n = 0; n < c_22::kIngredients; ++n) game.t_pattys[n] = &build_patty_template(s, n);
  for (int p = 0; p < 2; ++p) {
    build_field(s, p, game);
    GameObject* panel = kit.panels[p];
    const std::string ps = std::to_string(p);
    game.t_times[p] = &add_arcade_timer(s, panel, "t_time" + ps, kAnswerSeconds);  // runs only in an answer window
    GameObject& score = add_arcade_score(s, panel, p, "t_score" + ps);
    // The top left corner, clear of both burgers; a pulse grows into the player's own half.
    Text& caption = *score.get<Text>();
    score.set_local_position({24, 595, 0});
    caption.pivot = {0, 1};
    caption.size = {70, 80};
    game.te_score[p] = &caption;
    game.im_ox[p] = add_image(s, {.name = "i_ox" + ps, .parent = panel, .pos = {360, 340}, .size = {130, 130},
                                  .picture = "texture/o", .raycast_target = false})
                        .get<Image>();
    for (int n = 0; n < c_22::kIngredients; ++n) {
      const std::string arg = ps + std::to_string(n);
      const Vec2 pos{float(72 + 96 * n), 78};
      // The argument is player then ingredient: "13" is player 1's lettuce, taken apart again in
      // F_press_button.
      GameObject& b = add_button(s, {.name = "b_patty" + arg, .parent = panel, .pos = pos, .size = {92, 124},
                                     .picture = "texture/22_button", .color = kPlayerColour[p],
                                     .on_press = calls(ref, &c_22::F_press_button, arg)});
      const PattyShape& sh = kShapes[n];
      // Icons are drawn at twice their true height so thin slices stay readable, up to 66. Tomato
      // gets 84 * 22 / 180 * 2, about 20.5; the top bun would get 78.4 and is held to 66.
      const float w = 84, h = std::min(w * sh.height / kPattyWidth * 2.0f, 66.0f);
      add_image(s, {.name = "icon", .parent = &b, .pos = {0, 0}, .size = {w, h},
                    .picture = "texture/22_patty" + std::to_string(n), .raycast_target = false});
    }
    // Next buttons above the burgers, clear of the ingredient buttons.
    place_next_button(s, p, {360, 562}, {300, 90});
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("22", build_scene_22));

}  // namespace dt
