// Mole catching (scene "1"): `c_1` on "Main Camera", `c_1_mole` on each mole, the eight
// mole templates, the star effect and the scene.
//
// The lawn lies in the world's x/z plane, seen from straight above by one camera that
// fills the screen (z above 0 is the upper player's half). Each hole marker turns its
// local z axis up, so a mole's local depth is its height in the hole: the template's
// clip lifts it from -10 to 0, holds, and lets it sink below -10, where it leaves. The
// upper player's markers are turned half round, so their moles face player 2.
#include "games/classic/mole_catching.h"

#include <algorithm>
#include <tuple>

#include "frame/classic_kit.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "helpers/scene_helpers.h"

namespace dt {
namespace {

// World layout (units; the camera shows 0.6 screen pixels per unit on the lawn).
constexpr float kCameraHeight = 1848;
constexpr float kCameraFov = 60;
constexpr float kColumns[4] = {-450, -150, 150, 450};
constexpr float kRows[4] = {-690, -290, 290, 690};  // rows 0, 1 lower half; 2, 3 upper
constexpr float kMoleSize = 220;      // the mole picture when fully up
constexpr float kMoleCut = 40;        // its lower edge lies this far in front of the hole's middle
constexpr float kMinTarget = 150;     // the touch box never gets lower than this (90 px)
constexpr float kHoleW = 250, kHoleH = 125;
constexpr float kGoneDepth = -10;     // below this local depth a mole has sunk away

// How long each kind stays up (seconds of its clip): the hatted ones are quicker.
constexpr float kStay[c_1::kKinds] = {1.3f, 1.1f, 0.7f, 1.0f, 1.2f, 0.9f, 0.8f, 1.0f};

}  // namespace

// ---- c_1_mole ---------------------------------------------------------------------------

void c_1_mole::start() {
  // The clip's first key, set already here: the clip samples only after the frame steps,
  // and the mole must not show fully out of its hole for that one frame.
  Vec3 p = object().local_position();
  object().set_local_position({p.x, p.y, kGoneDepth});
}

void c_1_mole::update() {
  GameObject& self = object();
  float z = self.local_position().z;
  if (z < kGoneDepth) {
    if (GameObject* cam = scene().find("Main Camera"))
      if (auto* game = cam->get<c_1>()) game->bo_moles[size_t(in_index)] = false;
    self.destroy();
    return;
  }
  // How far the mole is out of its hole, 0 to 1: the picture shows its top part only, so
  // it rises from behind the hole's front lip instead of growing.
  float out = std::clamp((z - kGoneDepth) / -kGoneDepth, 0.0f, 1.0f);
  float shown = kMoleSize * out;
  if (GameObject* body = self.find_child("body")) {
    if (auto* r = body->get<MeshRenderer>()) {
      r->visible = out > 0.01f;
      r->material().tiling = {1, std::max(out, 0.01f)};
      r->material().offset = {0, 1 - std::max(out, 0.01f)};
    }
    body->set_local_scale({1, std::max(out, 0.01f), 1});
    // In the mole's frame the player's "up the screen" is local -y.
    body->set_local_position({0, kMoleCut - shown / 2, 0});
  }
  if (auto* c = self.get<Collider>()) {
    // A mole still all inside its hole cannot be seen, so it cannot be hit either.
    c->enabled = out > 0.01f;
    float h = std::max(shown, kMinTarget);
    c->center = {0, kMoleCut - h / 2, 0};
    c->size = {kMoleSize * 0.85f, h, 60};
  }
}

// ---- c_1 --------------------------------------------------------------------------------

void c_1::f_setup_begin() {
  for (int k = 0; k < kKinds; ++k) ga_moles[size_t(k)] = "prefab/mole" + std::to_string(k);
  for (int i = 0; i < kHoles; ++i) {
    std::string n = std::to_string(i);
    ga_moleaxs[size_t(i)] = scene().find("moleax" + n);
    ga_moleps[size_t(i)] = scene().find("molep" + n);
    bo_moles[size_t(i)] = false;
  }
}

void c_1::f_setup_end() {
  for (int k = 0; k < 4; ++k)
    if (GameObject* o = scene().find("as_hit" + std::to_string(k))) as_hit[size_t(k)] = o->get<AudioSource>();
  ga_star = "particle/p_star";
}

void c_1::f_play_step() {
  for (int i = 0; i < kHoles; ++i)
    if (!bo_moles[size_t(i)]) f_create_mole(i);
}

void c_1::f_create_mole(int i) {
  Random& rnd = engine().random();
  if (rnd.range(0, 40) != 1) return;
  int k = rnd.range(0, kKinds);
  GameObject* ax = ga_moleaxs[size_t(i)].get();
  GameObject* mole = scene().instantiate(ga_moles[size_t(k)], ax->position(), ax->rotation(), ax);
  if (!mole) return;
  if (auto* m = mole->get<c_1_mole>()) m->in_index = i;
  bo_moles[size_t(i)] = true;
}

void c_1::f_touch(const RayHit& hit) {
  if (hit.object && hit.object->tag == "my_0") f_hit_mole(*hit.object);
}

void c_1::f_hit_mole(GameObject& o) {
  auto* m = o.get<c_1_mole>();
  if (!m) return;
  int i = m->in_index;
  bo_moles[size_t(i)] = false;
  f_score(ga_moleaxs[size_t(i)]->position().z > 0 ? 1 : 0);
  GameObject* fx_point = ga_moleps[size_t(i)].get();
  scene().instantiate(ga_star, fx_point->position(), Quat::identity());  // the effect's own rotation
  o.destroy();
  int s = engine().random().range(0, 4);
  if (as_hit[size_t(s)]) as_hit[size_t(s)]->play();
}

// ---- templates ------------------------------------------------------------------------------

namespace {

ObjectRef build_mole(Scene& s, int k) {
  GameObject& mole = s.create("mole" + std::to_string(k));
  mole.tag = "my_0";
  mole.add<c_1_mole>();
  Collider& col = mole.add<Collider>();
  col.size = {kMoleSize * 0.85f, kMinTarget, 60};
  col.center = {0, kMoleCut - kMinTarget / 2, 0};
  col.enabled = false;  // until it shows above the hole's lip
  Animation& anim = mole.add<Animation>();
  float stay = kStay[k];
  AnimationClip pop;
  pop.name = "pop";
  pop.length = 0.2f + stay + 0.3f;
  pop.curve(AnimProperty::pos_z, {{0, kGoneDepth}, {0.2f, 0}, {0.2f + stay, 0}, {pop.length, -12}});
  anim.clips.push_back(pop);
  anim.default_clip = "pop";

  GameObject& body = s.create("body", &mole);
  body.set_local_euler({180, 0, 0});  // picture upright for the hole's player
  body.set_local_position({0, kMoleCut, 0});
  body.set_local_scale({1, 0.01f, 1});
  MeshRenderer& r = body.add<MeshRenderer>();
  r.size = {kMoleSize, kMoleSize, 1};
  r.material().picture = "texture/mole" + std::to_string(k);
  r.visible = false;
  return mole.ref();
}

ObjectRef build_star(Scene& s) {
  GameObject& fx = s.create("p_star");
  ParticleSystem& ps = fx.add<ParticleSystem>();
  ps.burst = 10;
  ps.duration = 0.1f;
  ps.life_min = 0.35f;
  ps.life_max = 0.55f;
  ps.speed_min = 250;
  ps.speed_max = 500;
  ps.size_min = 50;
  ps.size_max = 80;
  ps.end_size = 0.4f;
  ps.spin_max = 360;
  ps.direction = {0, 1, 0};
  ps.cone = 180;
  ps.material.picture = "texture/mole_star";
  fx.add<c_autodestroy>().max = 45;
  return fx.ref();
}

// ---- scene -------------------------------------------------------------------------------

void build_scene_1(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.24f, 0.13f, 0.05f, 1}});  // dark brown reads on the lawn
  // Scores between the two middle columns of holes, clear of the moles.
  for (int p = 0; p < 2; ++p) {
    kit.t_score[p]->set_local_position({360, 560, 0});
    kit.t_scorefx[p]->set_local_position({360, 560, 0});
  }

  GameObject& cam_obj = add_table_camera(s, kCameraHeight, kCameraFov, {0.43f, 0.71f, 0.30f, 1});

  GameObject& lawn = s.create("lawn");
  lawn.set_position({0, -40, 0});
  lawn.set_euler({90, 0, 0});
  MeshRenderer& lr = lawn.add<MeshRenderer>();
  lr.size = {1240, 2160, 1};
  lr.material().picture = "texture/mole_lawn";
  lr.material().tiling = {2, 3.5f};

  for (int i = 0; i < c_1::kHoles; ++i) {
    int row = i / 4, col = i % 4;
    bool upper = row >= 2;
    std::string n = std::to_string(i);
    GameObject& ax = s.create("moleax" + n);
    ax.set_position({kColumns[col], 0, kRows[row]});
    ax.set_euler({-90, upper ? 180.0f : 0.0f, 0});  // local z up; moles face the hole's player
    for (auto [name, depth, picture] : {std::tuple{"hole", -20.0f, "texture/mole_hole"},
                                        std::tuple{"lip", 6.0f, "texture/mole_lip"}}) {
      GameObject& g = s.create(name, &ax);
      g.set_local_position({0, 0, depth});
      g.set_local_euler({180, 0, 0});
      MeshRenderer& r = g.add<MeshRenderer>();
      r.size = {kHoleW, kHoleH, 1};
      r.material().picture = picture;
    }
    GameObject& fx = s.create("molep" + n);
    float toward = upper ? -1.0f : 1.0f;  // up the screen for the hole's player
    fx.set_position({kColumns[col], 30, kRows[row] + toward * 100});
  }

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  for (int k = 0; k < 4; ++k) s.create("as_hit" + std::to_string(k)).add<AudioSource>().clip = "wav/mole_hit" + std::to_string(k);

  cam_obj.add<c_1>();
}

}  // namespace

DT_REGISTER(for (int k = 0; k < c_1::kKinds; ++k) resources::register_template(
                "prefab/mole" + std::to_string(k), [k](Scene& s) { return build_mole(s, k); }));
DT_REGISTER(resources::register_template("particle/p_star", build_star));
DT_REGISTER(resources::register_scene("1", build_scene_1));

}  // namespace dt
