// Game 25, frog on lotus leaves: a path of 100 red, blue and yellow leaves zigzags away
// from both players. Pressing the colour of the leaf ahead makes the player's frog jump
// onto it for a point; another colour bumps the frog and blocks the player until the
// mark's animation has run. A time bar played at half speed decides.
#include <array>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/arcade_controller.h"
#include "frame/arcade_kit.h"
#include "shell/c_text.h"

namespace dt {

namespace {
constexpr int kLeaves = 100;
constexpr float kLeafStepZ = 190;     // each leaf lies this much further than the one before
constexpr float kLeafX = 80;          // the path swings between x = +80 and x = -80
constexpr float kSpotX = 32;          // the frogs' landing spots either side of a leaf's centre
constexpr float kSpotY = 36;          // a frog's centre above the leaf
constexpr float kLeafSize = 140;
constexpr float kFrogSize = 80;
constexpr float kTimerLength = 30;    // seconds of timer clip; played at half speed: 60 s
constexpr float kMarkLength = 0.8f;   // seconds a wrong colour blocks
const Color kLeafColours[3] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0.9215686f, 0.0156863f, 1}};
const Color kLastLeafColour{0.45f, 0.8f, 0.4f, 1};  // the green leaf beyond the path
const char* const kFrogPictures[2] = {"texture/frog_sit", "texture/frog_jump"};

// One step of a straight move at `step` units, landing exactly on the target.
Vec3 move_towards(Vec3 from, Vec3 to, float step) {
  const float d = distance(from, to);
  return d <= step ? to : from + (to - from) * (step / d);
}
}  // namespace

class c_25 : public Behaviour<c_25> {
 public:
  ObjectRef g_frogstep;
  std::array<ObjectRef, 2> t_cams;
  std::array<ObjectRef, 2> frogs;
  std::array<ObjectRef, 2> g_ox;
  std::array<ObjectRef, 2> t_times;
  std::array<std::string, 2> tx_frogs{kFrogPictures[0], kFrogPictures[1]};
  std::vector<ObjectRef> t_steps;
  std::vector<int> in_steps;
  float fl_cam_z = 0;
  Ref<c_button_inGame> cbg;
  std::array<int, 2> in_score{0, 0};
  std::array<std::string, 2> phase{"ready", "ready"};
  std::array<int, 2> steps{0, 0};
  float fl_v = 1000;
  float fl_score_scale_value = 4;
  std::array<Ref<Text>, 2> te_score;

  void start() override {
    cbg = find_arcade_controller(scene());
    fl_cam_z = t_cams[0]->position().z;
    F_make_frogstep();
    start_sequence(*this, IE_play());
  }

  void update() override {
    const std::string& typed = engine().input().typed();
    if (typed == "w") {
      engine().log().info(std::to_string(engine().random().range(0, 3)));
    } else if (typed == "e") {
      frog_renderer(0).material().picture = tx_frogs[1];
    }
    for (int p = 0; p < 2; ++p) {
      Vec3 c = t_cams[p]->position();
      t_cams[p]->set_position({c.x, c.y, fl_cam_z + frogs[p]->position().z});
    }
    settle_score_pulse(te_score, fl_score_scale_value, engine().delta_time());
  }

  void F_press_button(const std::string& st) {
    if (st.size() != 2) return;
    const int p = st[0] - '0';
    if (p < 0 || p > 1 || phase[p] != "touchable") return;
    const int c = st[1] - '0';
    const int next = steps[p] + 1;
    if (next >= int(in_steps.size())) return;  // on the last leaf: nowhere left to jump
    if (c == in_steps[next]) {
      cbg->F_sound("frog" + std::to_string(p));
      start_sequence(*this, IE_move(p));
    } else {
      cbg->F_sound("fx_wall");
      start_sequence(*this, IE_wrong(p));
    }
  }

  void F_make_frogstep() {
    GameObject* leaf = g_frogstep.get();
    Random& rnd = engine().random();
    for (int i = 0; i < kLeaves; ++i) {
      const int k = rnd.range(0, 3);
      leaf->name = "step_" + std::to_string(i);
      in_steps.push_back(k);
      t_steps.push_back(leaf);
      leaf->get<MeshRenderer>()->material().color = kLeafColours[k];
      const Vec3 at = leaf->position();
      leaf = scene().instantiate(*g_frogstep, {-at.x, at.y, at.z + kLeafStepZ}, g_frogstep->rotation());
    }
    // The copy made after the last leaf stays as the green leaf the path ends on.
    leaf->name = "step_end";
    leaf->get<MeshRenderer>()->material().color = kLastLeafColour;
  }

 private:
  MeshRenderer& frog_renderer(int p) { return *frogs[p]->get<MeshRenderer>(); }

  Sequence IE_move(int p) {
    phase[p] = "move";
    const Vec3 target = t_steps[size_t(steps[p] + 1)]->find_child(std::to_string(p))->position();
    frog_renderer(p).material().picture = tx_frogs[1];
    while (frogs[p]->position() != target) {
      frogs[p]->set_position(move_towards(frogs[p]->position(), target, fl_v * engine().delta_time()));
      co_await next_frame();
    }
    frog_renderer(p).material().picture = tx_frogs[0];
    phase[p] = "touchable";
    steps[p] += 1;
    in_score[p] += 1;
    cbg->F_point(p);
    te_score[p]->text = std::to_string(in_score[p]);
    te_score[p]->object().set_local_scale({5, 5, 5});
  }

  Sequence IE_wrong(int p) {
    g_ox[p]->set_active(true);
    phase[p] = "wrong";
    while (g_ox[p]->get<Animator>()->normalized_time() < 1) co_await next_frame();
    g_ox[p]->set_active(false);
    phase[p] = "touchable";
  }

  Sequence IE_play() {
    while (!cbg->bo_start) co_await next_frame();
    std::vector<std::string> st = {"Advance the frog by pressing", "the button like the lotus leaf!", "START !"};
    if (is_korean(engine())) st = {"연잎색와 같은 버튼을 눌러서", "개구리를 전진시키자!", "시작 !"};
    start_sequence(*cbg, cbg->E_start_exp(st));
    while (cbg->phase != "play") co_await next_frame();
    for (int p = 0; p < 2; ++p) {
      auto* timer = t_times[p]->get<Animator>();
      timer->speed = 0.5f;
      timer->enabled = true;
      phase[p] = "touchable";
    }
    for (;;) {
      if (t_times[0]->get<Animator>()->normalized_time() >= 1) {
        cbg->phase = "end";
        cbg->F_sound("whistle_long");
        phase = {"end", "end"};
        cbg->F_result(in_score);
        co_return;
      }
      co_await next_frame();
    }
  }
};

namespace {

GameObject& flat_quad(Scene& s, const std::string& name, GameObject* parent, float size, const std::string& picture,
                      Color colour) {
  GameObject& o = s.create(name, parent);
  o.set_local_euler({90, 0, 0});
  auto& r = o.add<MeshRenderer>();
  r.size = {size, size, 1};
  r.material() = Material{.name = name, .color = colour, .picture = picture};
  return o;
}

GameObject& build_first_leaf(Scene& s) {
  GameObject& leaf = flat_quad(s, "g_frogstep", nullptr, kLeafSize, "texture/25_leaf", {1, 1, 1, 1});
  leaf.set_position({kLeafX, 0, 0});
  // Below the leaf, a ring of ripples on the water.
  GameObject& ripple = flat_quad(s, "ripple", &leaf, kLeafSize * 1.45f, "texture/25_ripple", {1, 1, 1, 0.7f});
  ripple.set_position({kLeafX, -2, 0});
  for (int p = 0; p < 2; ++p) {
    GameObject& spot = s.create(std::to_string(p), &leaf);
    spot.set_position({kLeafX + (p == 0 ? -kSpotX : kSpotX), kSpotY, 0});
  }
  return leaf;
}

GameObject& build_frog(Scene& s, int p, Vec3 at) {
  GameObject& frog = s.create("g_frog" + std::to_string(p));
  frog.set_position(at);
  auto& r = frog.add<MeshRenderer>();
  r.shape = MeshRenderer::Shape::billboard;
  r.size = {kFrogSize, kFrogSize, 1};
  r.material() = Material{.name = "25_frog", .picture = kFrogPictures[0]};
  // A ring in the player's colour on the leaf under the frog tells the two apart.
  GameObject& ring = flat_quad(s, "ring", &frog, kFrogSize * 1.1f, "texture/25_ring", kPlayerColour[p]);
  ring.set_local_position({0, 1 - kSpotY, 0});
  return frog;
}

void build_scene_25(Scene& s) {
  ArcadeKit kit = build_arcade_kit(s, {.cam_pos = {0, 450, -500}, .cam_euler = {42, 0, 0}, .field_offset = 0,
                                       .fov = 40, .background = {0.15f, 0.48f, 0.56f, 1}});
  GameObject& leaf = build_first_leaf(s);

  GameObject& host = s.create("game25");
  auto& game = host.add<c_25>();
  Ref<c_25> ref(&game);
  game.g_frogstep = &leaf;
  for (int p = 0; p < 2; ++p) {
    const std::string n = std::to_string(p);
    GameObject* panel = kit.panels[p];
    game.t_cams[p] = kit.cams[p];
    game.frogs[p] = &build_frog(s, p, leaf.find_child(n)->position());
    game.t_times[p] = &add_arcade_timer(s, panel, "t_time" + n, kTimerLength);
    game.te_score[p] = add_arcade_score(s, panel, p, "t_score" + n).get<Text>();
    game.g_ox[p] = &add_arcade_mark(s, panel, "i_ox" + n, {360, 300}, 190, kMarkLength);
    add_arcade_button_row(s, panel, p, "b_color", "texture/25_button", kLeafColours,
                          [ref](const std::string& arg) { if (ref) ref->F_press_button(arg); });
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("25", build_scene_25));

}  // namespace dt
