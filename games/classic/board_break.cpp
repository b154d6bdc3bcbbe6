// Board break (scene "10"): `c_10` on "Main Camera", `c_10_jump` on each fighter, the
// broken board template and the scene.
//
// Each player has a dojo of their own: player 1's at the world origin, player 2's 2000
// units further along x; each camera looks straight down (-y) at one world unit a panel
// pixel, world +z up its half (the upper camera rolled to face player 2). World z is a
// fighter's height: 0 on the floor, which shows at panel height kFloor. The fighter hops
// on the left, the stack of boards on two blocks stands to his right at the height of his
// striking hand; the act button sits under the thumb on the right.
#include "games/classic/board_break.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"
#include "frame/reward_kit.h"

namespace dt {
namespace {

constexpr float kBarStep = 0.001f;  // per bar step, two steps a frame: 500 frames of play
constexpr int kWoodFrames = 20;     // breaking sequence: a board on each even frame left

// World layout (units; panel x = world x - world origin + 360, panel y = world z + kFloor).
constexpr float kWorldOffset = 2000;
constexpr float kFloor = 90;
constexpr float kCameraHeight = 554.26f;  // 640 units fill a half's height
constexpr float kCameraFov = 60;
constexpr float kCameraZ = 320 - kFloor;
constexpr float kManX = -190;             // fighter's middle
constexpr Vec2 kManSize{260, 260};        // his picture, standing on his object's point
constexpr float kStackX = -30;
constexpr Vec2 kBoardSize{190, 11};
constexpr float kBlockHeight = 22;    // the stack's top lies at the fighter's striking hand

// Panel layout (pixels): caption along the top right, the buttons down the right, the
// verdict picture above the stack.
constexpr Vec2 kCaption{460, 535};   // clear of the fighter's raised arms at his peak
constexpr Vec2 kNext{573, 385};
constexpr Vec2 kNextSize{240, 120};
constexpr Vec2 kAct{573, 190};
constexpr Vec2 kActSize{240, 160};
constexpr Vec2 kEnd{320, 370};   // above the stack, beside the fighter
constexpr Vec2 kEndSize{110, 110};

float board_z(int i) { return kBlockHeight + (c_10::kBoards - 1 - i + 0.5f) * kBoardSize.y; }

MeshRenderer* mesh_of(GameObject& o) {
  if (auto* r = o.get<MeshRenderer>()) return r;
  for (GameObject* c : o.children())
    if (auto* r = c->get<MeshRenderer>()) return r;
  return nullptr;
}

}  // namespace

// ---- c_10_jump ----------------------------------------------------------------------------

void c_10_jump::update() {
  if (engine().time_scale() <= 0) return;
  in_frame = (in_frame + 1) % (kRestFrames + kAirFrames);
  float z = 0;
  if (in_frame >= kRestFrames) {
    float u = float(in_frame - kRestFrames) / kAirFrames;
    z = kPeak * 4 * u * (1 - u);
  }
  Vec3 at = object().position();
  object().set_position({at.x, at.y, z});
}

// ---- start step --------------------------------------------------------------------------

std::array<std::string, 3> c_10::f_exp_texts(bool korean) const {
  if (korean) return {"타이밍을 잘 맞춰서..", "최대한 많이 격파하라!!", "시작 !"};
  return {"Timed well..", "Defeat as much as possible!!", "START !"};
}

void c_10::f_setup_begin() {
  Scene& s = scene();
  as_act = require<AudioSource>(s, "as_act");
  as_gihap = require<AudioSource>(s, "as_gihap");
  g_man_break = require_object(s, "g_man_break");
  g_wood_b = "prefab/wood_b";
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    b_acts[p] = require_object(s, "b_act" + n);
    g_man_jumps[p] = require_object(s, "g_man_jump" + n);
    t_man_jumps[p] = "texture/break_man" + n;
    for (int i = 0; i < kBoards; ++i) g_woods[p][i] = require_object(s, "wood" + n + "_" + std::to_string(i));
  }
}

void c_10::f_setup_player(int p) {
  in_breaks[p] = -1;
  in_breakns[p] = 0;
  in_wood_times[p] = 0;
  b_acts[p]->set_active(false);
}

// ---- frame step --------------------------------------------------------------------------

void c_10::update() {
  f_input();
  if (bo_pause) return;
  if (bo_exp) f_step_exp();  // the third caption gone: f_start(), and play runs now
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_bar_step(p);
      f_man_ani(p);
      f_break_wood(p);
    }
    f_end_test();
  }
  f_step_endtimer();
}

// ---- play --------------------------------------------------------------------------------

void c_10::f_start() {
  bo_exp = false;
  for (auto& b : b_acts) b->set_active(true);
}

float c_10::fl_bar_step() const { return kBarStep; }

int c_10::f_breaks_at(float z) { return std::max(0, int(40 - z) / 4); }

void c_10::f_press_act(int p) {
  GameObject* man = g_man_jumps[p].get();
  if (!man || bo_end) return;
  as_gihap->play();
  Vec3 at = man->position();
  if (GameObject* strike = scene().instantiate(*g_man_break, at, man->rotation())) {
    strike->name = "g_man_break" + std::to_string(p);
    strike->set_active(true);
  }
  man->destroy();
  g_man_jumps[p].reset();
  in_wood_times[p] = kWoodFrames;
  in_breaks[p] = f_breaks_at(at.z);
}

void c_10::f_man_ani(int i) {
  GameObject* man = g_man_jumps[i].get();
  if (!man) return;
  if (MeshRenderer* r = mesh_of(*man)) r->material().picture = t_man_jumps[man->position().z < 100 ? 1 : 0];
}

void c_10::f_break_wood(int i) {
  if (in_wood_times[i] <= 0) return;
  if (in_wood_times[i] % 2 == 0 && in_breaks[i] > 0 && in_breakns[i] < in_breaks[i]) {
    if (GameObject* board = g_woods[i][size_t(in_breakns[i])].get()) {
      scene().instantiate(g_wood_b, board->position(), board->rotation());
      board->destroy();
      // Sparks in the player's colour fly from where the board snapped.
      pop_point(scene(), i, {kStackX + 360, board_z(in_breakns[i]) + kFloor});
    }
    ++in_breakns[i];
    as_act->play();
  }
  --in_wood_times[i];
}

void c_10::f_end() { f_declare(outcome_of(in_breaks)); }

// ---- the broken board --------------------------------------------------------------------

namespace {

// A flat picture lying in the world's x/z plane, facing the camera above it; `lift`
// towards the camera (nearer draws on top).
GameObject& add_flat(Scene& s, GameObject* parent, const std::string& name, const std::string& picture,
                     Vec3 at, Vec2 size) {
  GameObject& o = s.create(name, parent);
  o.set_local_position(at);
  o.set_local_euler({90, 0, 0});
  MeshRenderer& r = o.add<MeshRenderer>();
  r.size = {size.x, size.y, 1};
  r.material().picture = picture;
  return o;
}

// Two halves snapped in the middle, sagging at the break. The copy takes the whole board's
// rotation, which already lays it flat, so the halves lie in its own x/y plane.
ObjectRef build_wood_b(Scene& s) {
  GameObject& wood = s.create("wood_b");
  float half = kBoardSize.x / 2;
  for (int side = 0; side < 2; ++side) {
    GameObject& o = s.create(side ? "wood_b_right" : "wood_b_left", &wood);
    o.set_local_position({(side ? 1 : -1) * (half / 2 + 3), -2, 0});
    o.set_local_euler({0, 0, side ? -9.f : 9.f});
    MeshRenderer& r = o.add<MeshRenderer>();
    r.size = {half, kBoardSize.y, 1};
    r.material().picture = side ? "texture/10_board_half_r" : "texture/10_board_half_l";
  }
  return &wood;
}

DT_REGISTER(resources::register_template("prefab/wood_b", build_wood_b));

// ---- scene -------------------------------------------------------------------------------

void build_world(Scene& s, int p) {
  std::string n = std::to_string(p);
  float ox = p * kWorldOffset;
  GameObject& cam_obj = s.create(p == 0 ? "Main Camera" : "cam1");
  cam_obj.set_position({ox, kCameraHeight, kCameraZ});
  cam_obj.set_euler({90, 0, p == 0 ? 0.f : 180.f});
  Camera& cam = cam_obj.add<Camera>();
  cam.fov = kCameraFov;
  cam.viewport_rect = p == 0 ? ClipRect{0, 0, 1, 0.5f} : ClipRect{0, 0.5f, 1, 0.5f};
  cam.depth = float(p);
  cam.background = {0.93f, 0.86f, 0.72f, 1};

  // A little below the floor's plane and a little larger, so it still fills the half.
  add_flat(s, nullptr, "dojo" + n, "texture/10_dojo", {ox, -4, kCameraZ}, {728, 648});
  for (float bx : {kStackX - 62, kStackX + 62})
    add_flat(s, nullptr, "block" + n, "texture/10_block", {ox + bx, -1, kBlockHeight / 2}, {50, kBlockHeight});
  for (int i = 0; i < c_10::kBoards; ++i)
    add_flat(s, nullptr, "wood" + n + "_" + std::to_string(i), "texture/10_board", {ox + kStackX, 0, board_z(i)}, kBoardSize);

  GameObject& man = s.create("g_man_jump" + n);
  man.set_position({ox + kManX, 2, 0});
  add_flat(s, &man, "mesh", "texture/break_man1", {0, 0, kManSize.y / 2}, kManSize);
  man.add<c_10_jump>();
}

void build_scene_10(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.24f, 0.13f, 0.06f, 1}, .scores = false});
  bool korean = s.engine().settings().get_text("lang") == "Korean";
  for (int p = 0; p < 2; ++p) {
    kit.t_exp[p]->set_local_position({kCaption.x, kCaption.y, 0});
    Text& t = *kit.t_exp[p]->get<Text>();
    t.size = {420, 110};
    t.font_size = 36;
    kit.i_end[p]->set_local_position({kEnd.x, kEnd.y, 0});
    kit.i_end[p]->get<Image>()->size = kEndSize;
    place_next_button(kit, p, kNext, kNextSize, 36);
  }
  for (int p = 0; p < 2; ++p) build_world(s, p);
  // The title card where the strike button will come (it shows once play begins): the
  // fighter and his stack stay in view.
  place_title_cards(s, {kAct.x - 7, kAct.y}, 0.62f);

  // The striking fighter: a template in the scene, copied where a fighter strikes.
  GameObject& strike = s.create("g_man_break");
  add_flat(s, &strike, "mesh", "texture/10_man_break", {0, 0, kManSize.y / 2}, kManSize);
  strike.set_active(false);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/10_crack";
  s.create("as_gihap").add<AudioSource>().clip = "wav/10_gihap";

  c_10& game = s.find("Main Camera")->add<c_10>();
  Ref<c_10> ref(&game);
  for (int p = 0; p < 2; ++p) {
    add_button(s, {.name = "b_act" + std::to_string(p), .parent = kit.canvases[p].get(), .pos = kAct,
                   .size = kActSize, .color = kPlayerColour[p], .caption = korean ? "격파!" : "BREAK!",
                   .caption_size = 48, .caption_color = {1, 1, 1, 1},
                   // The strike lands as the finger does.
                   .on_down = calls(ref, p == 0 ? &c_10::f_press_actr0 : &c_10::f_press_act1)});
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("10", build_scene_10));

}  // namespace dt
