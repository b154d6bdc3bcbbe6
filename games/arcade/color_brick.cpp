// Game 20, colour brick breaking: each player breaks the front brick of their column of
// ten by pressing the button of its colour; a wrong colour locks the player out until the
// fist's punch has run to its end. A shared clock of 1667 steps of 0.01 s decides.
#include <array>
#include <string>
#include <vector>

#include "frame/arcade_kit.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/arcade_controller.h"
#include "shell/c_text.h"

namespace dt {

namespace {
constexpr int kBricks = 10;
// The bar starts at 1, and 1 / 0.0006 is 1666.7, so step 1667 empties it, after about 16.7 s of
// waits.
constexpr float kClockStep = 0.0006f;   // bar length lost per 0.01 s wait
// A brick is 52 deep along z, as build_field sizes it, so 10 units stay open between neighbours.
constexpr float kBrickGap = 62;         // world units between bricks along z
// The front brick's near face is then at 40 - 26 = 14, while the burst is placed at z 0.
constexpr float kFrontZ = 40;           // the front brick stands just behind the burst point
const char* const kColorPaths[] = {"mesh/Materials/color_red", "mesh/Materials/color_blue",
                                   "mesh/Materials/color_green", "mesh/Materials/color_yellow"};
// The fields stand 2000 apart, equal to the field_offset given to the kit, and field 0 shares the
// camera's x of -110; move these together.
constexpr float kFieldX[2] = {-110, 1890};
}  // namespace

// Runs the round on the scene that build_scene_20 makes, which must fill m_colors, g_fists,
// t_times and te_score before start() runs. Presses come in through F_press_button while E_play
// runs the clock beside them. cbg->phase links the two: presses count while it is "play", and
// E_play sets it to "end".
class c_20 : public Behaviour<c_20> {
 public:
  // One place in a column. The mesh stays where it is; in_type, mat and the mesh's own material
  // describe its colour and must change together.
  struct c_20_brick {
    ObjectRef mesh;
    Material mat;
    int in_type = 0;
    void F_set_mat(const std::vector<Material>& mats, Random& random) {
      // The drawn index is used at once, so mats must hold at least one material.
      in_type = random.range(0, int(mats.size()));
      mat = mats[in_type];
      mesh->get<MeshRenderer>()->material() = mat;
    }
  };

  Ref<c_button_inGame> cbg;
  // The index here is also a brick's in_type and the choice in a button's argument, so the order
  // must be the same for all three.
  std::vector<Material> m_colors;
  std::array<ObjectRef, 2> g_fists;
  std::array<ObjectRef, 2> t_times;
  std::array<Ref<Text>, 2> te_score;
  std::array<int, 2> in_score{0, 0};
  std::array<std::array<c_20_brick, kBricks>, 2> bricks;
  float fl_score_scale_value = 3;
  // "wrong" locks that player's buttons while E_wrong runs; the other player goes on.
  std::array<std::string, 2> phase{"play", "play"};

  void start() override {
    cbg = find_arcade_controller(scene());
    std::vector<std::string> st = {"By pressing the button of the same color..", "Break the bricks!!", "START !"};
    if (is_korean(engine())) st = {"같은색의 버튼을 눌러서..", "벽돌을 격파하라!!", "시작 !"};
    for (int p = 0; p < 2; ++p) {
      // These lookups depend on the names build_field gives: "g_0" or "g_1", then "bricks", then
      // "0" to "9" from front to back.
      GameObject* column = scene().find("g_" + std::to_string(p))->find_child("bricks");
      for (int i = 0; i < kBricks; ++i) {
        bricks[p][i].mesh = column->find_child(std::to_string(i));
        bricks[p][i].F_set_mat(m_colors, engine().random());
      }
    }
    start_sequence(*cbg, cbg->E_start_exp(st));
    // Started at once, but E_play holds the clock until cbg->phase is no longer empty.
    start_sequence(*this, E_play());
  }

  void update() override {
    settle_score_pulse(te_score, fl_score_scale_value, engine().delta_time());
  }

  // st is "player-choice" as build_scene_20 writes it: "1-2" is player 1 pressing colour 2. A
  // press is dropped outside play, when it can't be parsed, or while that player is locked.
  void F_press_button(const std::string& st) {
    if (cbg->phase != "play") return;
    auto press = parse_player_choice(st, int(m_colors.size()));
    if (!press || phase[press->player] != "play") return;
    const int p = press->player, c = press->choice;
    // Switching the fist off and on restarts its punch from the beginning.
    g_fists[p]->set_active(false);
    g_fists[p]->set_active(true);
    // Index 0 is always the front brick. A wrong colour leaves the column and the score untouched.
    if (c != bricks[p][0].in_type) {
      start_sequence(*this, E_wrong(p));
      return;
    }
    cbg->F_sound("glass" + std::to_string(engine().random().range(0, 4)));
    GameObject* fx = cbg->F_particle("p_brick_exp", {kFieldX[p], 0, 0}, 1);
    if (fx && c < int(m_colors.size()))
      if (auto* ps = fx->get_in_children<ParticleSystem>()) ps->material = m_colors[c];
    start_sequence(*cbg, cbg->E_cam_shake(p, 15));
    auto& col = bricks[p];
    // Colours move forward, not meshes: types 2, 0, 3 become 0, 3 and so on. Going front to back
    // reads each brick before it is overwritten.
    for (int i = 0; i + 1 < kBricks; ++i) {
      col[i].mesh->get<MeshRenderer>()->material() = col[i + 1].mesh->get<MeshRenderer>()->material();
      col[i].in_type = col[i + 1].in_type;
      col[i].mat = col[i + 1].mat;
    }
    // The last brick has no successor to copy, so it draws a new colour and the column stays ten
    // long.
    col[kBricks - 1].F_set_mat(m_colors, engine().random());
    in_score[p] += 1;
    te_score[p]->text = std::to_string(in_score[p]);
    te_score[p]->object().set_local_scale({2, 2, 2});
  }

 private:
  Sequence E_play() {
    while (cbg->phase.empty()) co_await seconds(0.01);
    float v = 1;
    for (auto& t : t_times) t->set_local_scale({v, 1, 1});
    co_await seconds(0.01);
    for (;;) {
      v -= kClockStep;
      // Tested before the bars are scaled, so they are never given a zero or negative length.
      if (!(v > 0)) {
        // Leaving "play" makes F_press_button refuse further presses.
        cbg->phase = "end";
        cbg->F_result(in_score);
        co_return;
      }
      for (auto& t : t_times) t->set_local_scale({v, 1, 1});
      co_await seconds(0.01);
    }
  }

  // Locks player p for one punch, whose animation F_press_button has just restarted, and shows the
  // reddened fist meanwhile.
  Sequence E_wrong(int p) {
    cbg->F_sound("tkd_damage");
    phase[p] = "wrong";
    auto* fist = g_fists[p]->get<MeshRenderer>();
    fist->material() = resources::material("mesh/Materials/fist02");
    if (auto* anim = g_fists[p]->get<Animator>())
      while (anim && anim->normalized_time() < 1) {
        co_await seconds(0.01);
        // The fist may have gone during the wait, so it is looked up afresh each time; null ends
        // the loop.
        anim = g_fists[p] ? g_fists[p]->get<Animator>() : nullptr;
      }
    if (g_fists[p]) g_fists[p]->get<MeshRenderer>()->material() = resources::material("mesh/Materials/fist01");
    phase[p] = "play";
  }
};

namespace {

// The fist's one punch: forward to the front brick and back.
AnimationClip punch_clip() {
  AnimationClip clip;
  clip.name = "punch";
  clip.length = 0.4f;
  // Out in 0.12 s, back in 0.28. The first and last keys equal the position and scale set in
  // build_fist, so the fist starts and ends at rest.
  clip.curve(AnimProperty::pos_z, {{0, -150}, {0.12f, -30}, {0.4f, -150}})
      .curve(AnimProperty::scale_x, {{0, 70}, {0.12f, 80}, {0.4f, 70}})
      .curve(AnimProperty::scale_y, {{0, 70}, {0.12f, 80}, {0.4f, 70}});
  return clip;
}

void build_field(Scene& s, int p) {
  const float x = kFieldX[p];
  GameObject& field = s.create("g_" + std::to_string(p));
  field.set_position({x, 0, 0});
  GameObject& floor = s.create("floor", &field);
  floor.set_local_position({0, -24, 450});
  // Lays the floor flat, its 1300 running along z from -200 to 1100. At y -24 it is 1 unit below
  // the bricks, which are 46 high and centred on 0.
  floor.set_local_euler({90, 0, 0});
  auto& fr = floor.add<MeshRenderer>();
  fr.size = {360, 1300, 1};
  fr.material() = Material{.name = "20_floor", .picture = "texture/20_floor"};
  GameObject& column = s.create("bricks", &field);
  for (int i = 0; i < kBricks; ++i) {
    GameObject& b = s.create(std::to_string(i), &column);
    b.set_local_position({0, 0, kFrontZ + i * kBrickGap});
    auto& r = b.add<MeshRenderer>();
    r.shape = MeshRenderer::Shape::box;
    r.size = {110, 46, 52};
  }
}

GameObject& build_fist(Scene& s, int p) {
  GameObject& fist = s.create("fist" + std::to_string(p));
  // The same offset for both: the upper camera's roll puts it at that player's right too.
  fist.set_position({kFieldX[p] + 52, 58, -150});
  fist.set_local_scale({70, 70, 70});
  if (p == 1) fist.set_local_euler({0, 0, 180});
  auto& r = fist.add<MeshRenderer>();
  r.material() = resources::material("mesh/Materials/fist01");
  auto& anim = fist.add<Animator>();
  anim.states.push_back({.name = "punch", .clip = punch_clip()});
  return fist;
}

void build_scene_20(Scene& s) {
  ArcadeKit kit = build_arcade_kit(s, {.cam_pos = {-110, 190, -360}, .cam_euler = {24, 0, 0},
                                       .field_offset = 2000, .fov = 40,
                                       .background = {0.93f, 0.86f, 0.74f, 1}});
  for (int p = 0; p < 2; ++p) build_field(s, p);
  std::array<GameObject*, 2> fists{&build_fist(s, 0), &build_fist(s, 1)};

  GameObject& host = s.create("game20");
  auto& game = host.add<c_20>();
  // Must come before the button loop, which takes its count and tints from m_colors.
  for (const char* path : kColorPaths) game.m_colors.push_back(resources::material(path));
  Ref<c_20> ref(&game);
  for (int p = 0; p < 2; ++p) {
    game.g_fists[p] = fists[p];
    game.t_times[p] = &add_arcade_time_bar(s, kit.panels[p], "t_time" + std::to_string(p));
    game.te_score[p] = add_arcade_score(s, kit.panels[p], p, "t_score" + std::to_string(p)).get<Text>();
    for (int c = 0; c < int(game.m_colors.size()); ++c) {
      const std::string arg = std::to_string(p) + "-" + std::to_string(c);
      Color col = game.m_colors[c].color;
      // Four colours put the centres at x 117, 279, 441 and 603; buttons 150 wide leave 12 between
      // them.
      add_button(s, {.name = "b_color" + std::to_string(p) + std::to_string(c), .parent = kit.panels[p],
                     .pos = {float(117 + 162 * c), 112}, .size = {150, 150}, .picture = "texture/arcade_gem",
                     .color = col, .on_press = calls(ref, &c_20::F_press_button, arg)});
    }
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("20", build_scene_20));

DT_REGISTER(resources::register_material("mesh/Materials/fist01", [] {
  return Material{.name = "fist01", .color = {1, 1, 1, 1}, .picture = "texture/20_fist"};
}));
// Same picture as fist01 with green and blue cut to 0.35, so E_wrong's swap turns the fist red.
DT_REGISTER(resources::register_material("mesh/Materials/fist02", [] {
  return Material{.name = "fist02", .color = {1, 0.35f, 0.35f, 1}, .picture = "texture/20_fist"};
}));

}  // namespace dt
