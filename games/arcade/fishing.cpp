// Game 26, fishing: three rods of different colours hang their lines into the pond and
// both players watch them. A rod gets a bite at random; the first player to press that
// rod's colour catches the fish. A press on a rod without a bite is a miss: the player is
// blocked until the mark's animation has run, and an idle rod is pulled up empty. A time
// bar played at 0.3 times its speed decides.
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
constexpr int kRods = 3;
constexpr int kFishKinds = 6;
constexpr float kTimerLength = 18;   // seconds of timer clip; at 0.3 times its speed: 60 s
constexpr float kMarkLength = 0.8f;  // seconds a miss blocks
constexpr double kBiteClock = 0.75;  // real seconds between bite draws
const Color kRodColours[kRods] = {{1, 0.55f, 0.1f, 1}, {0.2f, 0.75f, 0.3f, 1}, {0.65f, 0.4f, 0.9f, 1}};
}  // namespace

// On each rod: its animations report back through F_rod_act (the pull-up ends with 0).
class c_26_rod : public Behaviour<c_26_rod> {
 public:
  void F_rod_act(int n) { object().get<Animator>()->set_integer("act", n); }
  bool on_message(std::string_view method, std::string_view arg) override {
    if (method != "F_rod_act") return false;
    F_rod_act(arg.empty() ? 0 : arg[0] - '0');
    return true;
  }
};

class c_26 : public Behaviour<c_26> {
 public:
  std::array<ObjectRef, 2> g_ox;
  std::array<ObjectRef, kFishKinds> g_fishs;
  std::array<std::string, 2> s_ox{"texture/x", "texture/o"};
  std::array<ObjectRef, 2> t_times;
  Ref<c_button_inGame> cbg;
  std::array<int, 2> in_score{0, 0};
  std::array<std::string, 2> phase{"ready", "ready"};
  std::array<Ref<Text>, 2> te_score;
  std::array<Ref<Animator>, kRods> rods;

  void start() override { start_sequence(*this, IE_play()); }

  void update() override {
    const std::string& typed = engine().input().typed();
    if (typed == "w") {
      engine().log().info(std::to_string(engine().random().range(0, kFishKinds)));
    } else if (typed == "e") {
      rods[0]->set_integer("act", 1);
    } else if (typed == "1" || typed == "2" || typed == "3") {
      engine().log().info(std::to_string(rods[size_t(typed[0] - '1')]->get_integer("act")));
    }
  }

  void F_press_button(const std::string& st) {
    if (st.size() != 2) return;
    const int p = st[0] - '0';
    if (p < 0 || p > 1 || phase[p] != "touchable") return;
    const int r = st[1] - '0';
    if (r < 0 || r >= kRods) return;
    g_ox[p]->set_active(false);
    g_ox[p]->set_active(true);
    Animator& rod = *rods[r];
    const int a = rod.get_integer("act");
    if (a >= 2) {
      cbg->F_sound("correct02");
      g_ox[p]->get<Image>()->picture = s_ox[1];
      in_score[p] += 1;
      cbg->F_point(p);
      te_score[p]->text = std::to_string(in_score[p]);
      te_score[p]->object().set_active(false);
      te_score[p]->object().set_active(true);
      GameObject* point = rod.object().find_child("Bone001/Bone002/Bone003/fishpoint");
      const GameObject& kind = *g_fishs[size_t(engine().random().range(0, kFishKinds))];
      GameObject* fish = scene().instantiate(kind, point->position(), kind.rotation());
      fish->set_parent(point);
      fish->set_local_scale({40, 40, 40});
      fish->set_active(true);
      rod.set_integer("act", 1);
    } else {
      cbg->F_sound("error");
      g_ox[p]->get<Image>()->picture = s_ox[0];
      start_sequence(*this, IE_show_ox_x(p));
      if (a == 0) rod.set_integer("act", 1);
    }
  }

 private:
  Sequence IE_show_ox_x(int p) {
    phase[p] = "untouchable";
    while (g_ox[p]->get<Animator>()->normalized_time() < 1) co_await next_frame();
    phase[p] = "touchable";
    g_ox[p]->set_active(false);
  }

  Sequence IE_play() {
    while (!cbg->bo_start) co_await next_frame();
    std::vector<std::string> st = {"When a bite comes, press the button", "of the same color as the fishing rod!",
                                   "START !"};
    if (is_korean(engine())) st = {"입질이 올때 낚시대와 같은", "색의 버튼을 누르자!", "시작 !"};
    start_sequence(*cbg, cbg->E_start_exp(st));
    while (cbg->phase != "play") co_await next_frame();
    for (int p = 0; p < 2; ++p) {
      auto* timer = t_times[p]->get<Animator>();
      timer->speed = 0.3f;
      timer->enabled = true;
      phase[p] = "touchable";
    }
    Random& rnd = engine().random();
    for (;;) {
      if (t_times[0]->get<Animator>()->normalized_time() >= 1) {
        cbg->phase = "end";
        cbg->F_sound("whistle_long");
        phase = {"end", "end"};
        cbg->F_result(in_score);
        co_return;
      }
      for (auto& rod : rods)
        if (rod->get_integer("act") == 0 && rnd.range(0, 5) == 0) rod->set_integer("act", rnd.range(0, 2) == 0 ? 2 : 3);
      co_await real_seconds(kBiteClock);
    }
  }
};

namespace {

// ---- the rods --------------------------------------------------------------------------
// Seen from the side: each rod rises from the bank in two segments (Bone001, Bone002) to
// its tip (Bone003), whose line hangs straight down to the hook "fishpoint" with the float
// above it. The tip's own angle undoes the segments' lean, so the line hangs plumb.

constexpr float kSeg1 = 200, kSeg2 = 170;
constexpr float kLine = 135;          // tip to hook at rest
constexpr float kFloatAbove = 50;     // the float rides this far above the hook
constexpr float kRodBaseY = -170;
constexpr float kWaterY = 90;         // the pond's surface
const float kRodTipX[kRods] = {-235, 0, 235};

struct RodPose {
  float lean;  // Bone001, degrees about z (negative leans towards +x)
  float bend;  // Bone002
  float drop;  // the hook's depth below its resting place (negative: lifted)
};

// One clip of rod poses at the given times; the tip angle and the line follow.
AnimationClip rod_clip(const std::string& name, float length, bool loop,
                       std::vector<std::pair<float, RodPose>> keys) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  std::vector<AnimKey> lean, bend, tip, hook, line_y, line_s;
  for (auto& [t, k] : keys) {
    lean.push_back({t, k.lean});
    bend.push_back({t, k.bend});
    tip.push_back({t, -(k.lean + k.bend)});
    const float len = kLine + k.drop;
    hook.push_back({t, -len});
    line_y.push_back({t, -len / 2});
    line_s.push_back({t, len / kLine});
  }
  clip.curve(AnimProperty::rot_z, lean, "Bone001")
      .curve(AnimProperty::rot_z, bend, "Bone001/Bone002")
      .curve(AnimProperty::rot_z, tip, "Bone001/Bone002/Bone003")
      .curve(AnimProperty::pos_y, hook, "Bone001/Bone002/Bone003/fishpoint")
      .curve(AnimProperty::pos_y, line_y, "Bone001/Bone002/Bone003/line")
      .curve(AnimProperty::scale_y, line_s, "Bone001/Bone002/Bone003/line");
  return clip;
}

void add_rod_states(Animator& anim) {
  const RodPose rest{-15, -12, 0};
  anim.states.push_back({.name = "idle", .clip = rod_clip("idle", 2.4f, true,
                                                          {{0, rest}, {1.2f, {-14, -11, 5}}, {2.4f, rest}})});
  // Nibbles: the float bobs under in quick jerks and the tip twitches.
  anim.states.push_back({.name = "bite2", .clip = rod_clip("bite2", 0.6f, true,
                                                           {{0, rest}, {0.1f, {-15, -20, 38}}, {0.25f, rest},
                                                            {0.35f, {-15, -17, 25}}, {0.6f, rest}})});
  // A strong pull: the float goes right under and the rod bends down hard.
  anim.states.push_back({.name = "bite3", .clip = rod_clip("bite3", 0.9f, true,
                                                           {{0, rest}, {0.2f, {-17, -30, 70}}, {0.6f, {-17, -28, 64}},
                                                            {0.9f, rest}})});
  // Struck: the rod swings up and reels the line in, then settles back.
  AnimationClip pull = rod_clip("pull", 1.3f, false,
                                {{0, rest}, {0.25f, {-6, -16, -80}}, {0.95f, {-6, -16, -80}}, {1.3f, rest}});
  pull.event(1.3f, "F_rod_act", "0");
  anim.states.push_back({.name = "pull", .clip = std::move(pull)});
  const std::pair<const char*, int> to[] = {{"idle", 0}, {"pull", 1}, {"bite2", 2}, {"bite3", 3}};
  for (auto [state, act] : to)
    anim.transitions.push_back({.to = state, .conditions = {{.param = "act", .value = act}}});
}

GameObject& quad(Scene& s, const std::string& name, GameObject* parent, Vec3 local, Vec2 size,
                 const std::string& picture, Color colour = {1, 1, 1, 1}) {
  GameObject& o = s.create(name, parent);
  o.set_local_position(local);
  auto& r = o.add<MeshRenderer>();
  r.size = {size.x, size.y, 1};
  r.material() = Material{.name = name, .color = colour, .picture = picture};
  return o;
}

GameObject& build_rod(Scene& s, int r) {
  GameObject& rod = s.create("rod" + std::to_string(r));
  // The base sits where the two segments at rest end on this rod's tip.
  rod.set_position({kRodTipX[r] - 129, kRodBaseY, -10});
  GameObject& b1 = s.create("Bone001", &rod);
  quad(s, "seg", &b1, {0, kSeg1 / 2, 0}, {16, kSeg1 + 8}, "texture/26_rod", kRodColours[r]);
  quad(s, "reel", &b1, {10, 40, -1}, {40, 40}, "texture/26_reel");
  GameObject& b2 = s.create("Bone002", &b1);
  b2.set_local_position({0, kSeg1, 0});
  quad(s, "seg", &b2, {0, kSeg2 / 2, 0}, {11, kSeg2 + 6}, "texture/26_rod", kRodColours[r]);
  GameObject& b3 = s.create("Bone003", &b2);
  b3.set_local_position({0, kSeg2, 0});
  // Line, float and hook lie behind the water's face, the rod in front of it.
  quad(s, "line", &b3, {0, -kLine / 2, 15}, {2.5f, kLine}, "texture/white", {0.95f, 0.95f, 0.95f, 0.9f});
  GameObject& hook = s.create("fishpoint", &b3);
  hook.set_local_position({0, -kLine, 15});
  quad(s, "float", &hook, {0, kFloatAbove, 0}, {22, 34}, "texture/26_float");
  quad(s, "hook", &hook, {0, -4, 0}, {12, 16}, "texture/26_hook");
  auto& anim = rod.add<Animator>();
  add_rod_states(anim);
  rod.add<c_26_rod>();
  return rod;
}

// A caught fish wriggles on the hook and is gone once the rod has settled.
AnimationClip fish_clip() {
  AnimationClip clip;
  clip.name = "caught";
  clip.length = 1.35f;
  clip.curve(AnimProperty::rot_z, {{0, 0}, {0.15f, 14}, {0.3f, -14}, {0.45f, 12}, {0.6f, -12}, {0.75f, 10},
                                    {0.9f, -8}, {1.05f, 0}})
      .curve(AnimProperty::active, {{0, 1}, {1.3f, 1}, {1.35f, 0}});
  return clip;
}

GameObject& build_fish_template(Scene& s, int k) {
  // Inactive; copies hang from the hook by the mouth, the body below it.
  GameObject& fish = s.create("fish" + std::to_string(k));
  fish.tag = "fish";
  quad(s, "body", &fish, {0, -1.05f, -0.1f}, {1.3f, 2.2f}, "texture/26_fish" + std::to_string(k));
  auto& anim = fish.add<Animation>();
  anim.clips.push_back(fish_clip());
  anim.default_clip = "caught";
  fish.set_position({0, -2000, 0});
  fish.set_active(false);
  return fish;
}

void build_pond(Scene& s) {
  quad(s, "sky", nullptr, {0, kWaterY + 110, 300}, {1400, 500}, "texture/26_sky");
  quad(s, "pond", nullptr, {0, kWaterY - 140, 200}, {1400, 280}, "texture/26_pond");
  // The water's face in front of lines and hooks, so what is under water shows through it.
  quad(s, "water", nullptr, {0, kWaterY - 150, 0}, {1400, 300}, "texture/26_water", {1, 1, 1, 0.55f});
  quad(s, "bank", nullptr, {0, -215, -20}, {1400, 150}, "texture/26_bank");
}

// The score caption pops large each time it is switched on again.
AnimationClip score_clip() {
  AnimationClip clip;
  clip.name = "pop";
  clip.length = 0.35f;
  clip.curve(AnimProperty::scale_x, {{0, 2.4f}, {0.35f, 1}}).curve(AnimProperty::scale_y, {{0, 2.4f}, {0.35f, 1}});
  return clip;
}

void build_scene_26(Scene& s) {
  ArcadeKit kit = build_arcade_kit(s, {.cam_pos = {0, 0, -900}, .cam_euler = {0, 0, 0}, .field_offset = 0,
                                       .fov = 40, .background = {0.55f, 0.8f, 0.95f, 1}});
  build_pond(s);
  GameObject& host = s.create("game26");
  auto& game = host.add<c_26>();
  Ref<c_26> ref(&game);
  game.cbg = kit.controller;
  for (int r = 0; r < kRods; ++r) game.rods[r] = build_rod(s, r).get<Animator>();
  for (int k = 0; k < kFishKinds; ++k) game.g_fishs[k] = &build_fish_template(s, k);
  for (int p = 0; p < 2; ++p) {
    const std::string n = std::to_string(p);
    GameObject* panel = kit.panels[p];
    game.t_times[p] = &add_arcade_timer(s, panel, "t_time" + n, kTimerLength);
    GameObject& score = add_arcade_score(s, panel, p, "t_score" + n);
    auto& pop = score.add<Animation>();
    pop.clips.push_back(score_clip());
    pop.default_clip = "pop";
    pop.play_automatically = true;
    game.te_score[p] = score.get<Text>();
    game.g_ox[p] = &add_arcade_mark(s, panel, "i_ox" + n, {360, 330}, 170, kMarkLength);
    add_arcade_button_row(s, panel, p, "b_rod", "texture/26_button", kRodColours,
                          [ref](const std::string& arg) { if (ref) ref->F_press_button(arg); });
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("26", build_scene_26));

}  // namespace dt
