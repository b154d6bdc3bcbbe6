// Cockroach catching (scene "5"): `c_5` on "Main Camera", the cockroach template, the
// catch effect and the scene.
//
// The floor lies in the world's x/z plane, seen from straight above by one camera that
// fills the screen (z above 0 is the upper player's half). A cockroach's head points
// along its own -z: every play frame it steps along its own axes by the camera's up
// vector times -5 or -6 (the camera looks down, so its up is the world's +z) and now and
// then turns about the camera's forward vector (the world's vertical), which makes the
// jerky crawl.
#include "games/classic/cockroach_catching.h"

#include <algorithm>
#include <cmath>

#include "frame/classic_kit.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "helpers/scene_helpers.h"

namespace dt {
namespace {

constexpr float kCameraHeight = 1848;  // 0.6 screen pixels per unit on the floor
constexpr float kCameraFov = 60;
constexpr float kRoachSize = 150;      // picture, head to tail with legs (90 px)
constexpr float kRoachTarget = 180;    // touch ball's width (108 px)

}  // namespace

void c_5::f_setup_begin() {
  g_roach = "prefab/roach01";
  g_particle = "particle/p_point";
  if (GameObject* o = scene().find("as_hit")) as_hit = o->get<AudioSource>();
  for (int i = 0; i < kSpots; ++i) g_points[size_t(i)] = scene().find("g_point" + std::to_string(i));
  g_roachs.clear();
  for (int p = 0; p < 2; ++p)
    if (GameObject* o = scene().find("i_expplate" + std::to_string(p))) i_expplates[size_t(p)] = o->get<Image>();
}

void c_5::f_frame_end() {
  // The plate under a caption shows as much as the caption does.
  for (int p = 0; p < 2; ++p)
    if (i_expplates[size_t(p)] && t_exp[size_t(p)])
      i_expplates[size_t(p)]->color.a = std::clamp(t_exp[size_t(p)]->color.a, 0.0f, 1.0f) * 0.9f;
}

std::array<std::string, 3> c_5::f_exp_texts(bool korean) const {
  if (korean) return {"바퀴벌레 소굴이다 !", "많이 잡으면 승리 !", "시작 !"};
  return {"Roach World !", "Catch many Roach !", "START !"};
}

void c_5::f_play_step() {
  for (int i = 0; i < kSpots; ++i) f_createroach(i);
  f_moveroach();
}

void c_5::f_createroach(int i) {
  if (engine().random().range(0, 120) != 1) return;
  GameObject* spot = g_points[size_t(i)].get();
  if (GameObject* r = scene().instantiate(g_roach, spot->position(), spot->rotation())) g_roachs.push_back(r);
}

void c_5::f_moveroach() {
  Random& rnd = engine().random();
  Vec3 f = object().forward(), u = object().up();
  std::vector<ObjectRef> out;
  for (const ObjectRef& ref : g_roachs) {
    GameObject* r = ref.get();
    if (!r) continue;
    Vec3 p = r->position();
    if (-kFieldZ < p.z && p.z < kFieldZ && -kFieldX < p.x && p.x < kFieldX) {
      if (rnd.range(0, 10) == 1) r->rotate_self(f * float(rnd.range(-20, 20)));
      r->translate_self(u * -float(rnd.range(5, 7)));
    } else {
      out.push_back(ref);
    }
  }
  for (const ObjectRef& ref : out) std::erase(g_roachs, ref);
  for (const ObjectRef& ref : out)
    if (ref) ref->destroy();
}

void c_5::f_touch(const RayHit& hit) {
  if (!hit.object) return;
  f_pressroach(hit.object->position().z > 0 ? 1 : 0, *hit.object);
}

void c_5::f_pressroach(int p, GameObject& sel) {
  std::erase(g_roachs, ObjectRef(&sel));
  sel.destroy();
  scene().instantiate(g_particle, sel.position(), Quat::identity());  // the effect's own rotation
  f_score(p);
  if (as_hit) as_hit->play();
}

// ---- templates ------------------------------------------------------------------------------

namespace {

ObjectRef build_roach(Scene& s) {
  GameObject& roach = s.create("roach01");
  // A ball, not a box: where the touch boxes of a crowd overlap, the ray meets first the
  // cockroach whose middle lies nearest the finger.
  Collider& col = roach.add<Collider>();
  col.shape = Collider::Shape::sphere;
  col.radius = kRoachTarget / 2;
  GameObject& body = s.create("body", &roach);
  body.set_local_euler({90, 180, 0});  // flat on the floor, the picture's head along -z
  body.set_local_position({0, 2, 0});
  MeshRenderer& r = body.add<MeshRenderer>();
  r.size = {kRoachSize, kRoachSize, 1};
  r.material().picture = "texture/roach01";
  return roach.ref();
}

ObjectRef build_point(Scene& s) {
  // A squash mark that fades where the cockroach was, and a few drops flying off.
  GameObject& fx = s.create("p_point");
  ParticleSystem& drops = fx.add<ParticleSystem>();
  drops.burst = 8;
  drops.duration = 0.1f;
  drops.life_min = 0.25f;
  drops.life_max = 0.45f;
  drops.speed_min = 200;
  drops.speed_max = 420;
  drops.size_min = 18;
  drops.size_max = 34;
  drops.start_color = {0.48f, 0.29f, 0.13f, 1};
  drops.material.picture = "texture/ui_round";
  GameObject& mark = s.create("mark", &fx);
  ParticleSystem& squash = mark.add<ParticleSystem>();
  squash.burst = 1;
  squash.duration = 0.1f;
  squash.life_min = squash.life_max = 0.7f;
  squash.speed_min = squash.speed_max = 0;
  squash.size_min = squash.size_max = 170;
  squash.end_size = 1.1f;
  squash.material.picture = "texture/roach_squash";
  fx.add<c_autodestroy>().max = 50;
  return fx.ref();
}

// ---- scene -------------------------------------------------------------------------------

void build_scene_5(Scene& s) {
  build_classic_kit(s, {.exp_colour = {0.30f, 0.14f, 0.04f, 1}});  // dark brown reads on the tiles

  // The background is the skirting beyond the floor.
  GameObject& cam_obj = add_table_camera(s, kCameraHeight, kCameraFov, {0.36f, 0.24f, 0.16f, 1});

  GameObject& floor = s.create("floor");
  floor.set_position({0, -10, 0});
  floor.set_euler({90, 0, 0});
  MeshRenderer& fr = floor.add<MeshRenderer>();
  // The tiles run on beyond the field to every edge of the screen (no bare bands for
  // cockroaches to walk onto).
  fr.size = {4 * c_5::kFieldX, 4 * c_5::kFieldZ, 1};
  fr.material().picture = "texture/roach_floor";
  fr.material().tiling = {5, 6.66f};

  // Spawn spots just inside the floor's edges, each heading into the room with a slight
  // slant, alternating left and right: 10 along each end, 12 along each side.
  int i = 0;
  auto spot = [&](float x, float z, float heading) {
    GameObject& g = s.create("g_point" + std::to_string(i));
    g.set_position({x, 0, z});
    g.set_euler({0, heading + (i % 2 ? 18.0f : -18.0f), 0});  // own -z is the heading
    ++i;
  };
  for (int k = 0; k < 10; ++k) spot(-540 + 120.0f * k, -720, 180);  // lower end, heading up
  for (int k = 0; k < 10; ++k) spot(540 - 120.0f * k, 720, 0);      // upper end, heading down
  for (int k = 0; k < 12; ++k) spot(-525, -660 + 120.0f * k, 270);  // left side, heading right
  for (int k = 0; k < 12; ++k) spot(525, 660 - 120.0f * k, 90);     // right side, heading left

  // Cream plates under each player's explanation caption (fading with it) and score, on
  // canvases drawn below the kit's, so the captions read over a floor full of cockroaches.
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    GameObject& plates = add_canvas(s, {.name = "canvas_plates" + n, .panel = p ? Panel::upper : Panel::lower, .order = -1});
    add_image(s, {.name = "i_expplate" + n, .parent = &plates, .pos = kit_layout::kExp, .size = {600, 84},
                  .picture = "texture/roach_plate", .color = {1, 1, 1, 0.9f}, .raycast_target = false});
    add_image(s, {.name = "i_scoreplate" + n, .parent = &plates, .pos = kit_layout::kScore, .size = {112, 84},
                  .picture = "texture/roach_plate_small", .color = {1, 1, 1, 0.9f}, .raycast_target = false});
  }

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_hit").add<AudioSource>().clip = "wav/roach_splat";

  cam_obj.add<c_5>();
}

}  // namespace

DT_REGISTER(resources::register_template("prefab/roach01", build_roach));
DT_REGISTER(resources::register_template("particle/p_point", build_point));
DT_REGISTER(resources::register_scene("5", build_scene_5));

}  // namespace dt
