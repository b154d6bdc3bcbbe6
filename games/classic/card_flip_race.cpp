// Card flip race (scene "4"): `c_4` on "Main Camera" and the scene.
//
// The table lies in the world's x/z plane under one camera that fills the screen (z above
// 0 is the upper player's half). Each grid is laid out from its corner place in steps of
// 50 units: eight rows of nine. The camera frames the grids as large as the halves allow
// (a 70 px cell per card), so each player's score and time bar share the strip between
// the grid and the middle line.
#include "games/classic/card_flip_race.h"

#include <cstdlib>

#include "games/classic/card_art.h"
#include "frame/classic_kit.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "games/classic/card_record.h"

namespace dt {
namespace {

constexpr float kCameraHeight = 792;  // 1.4 screen pixels per unit on the table
constexpr float kStep = 50;           // card pitch
constexpr float kLimitZ = 450, kLimitX = 250;
constexpr Vec3 kCorner{-200, 0, -60};  // the lower grid's first card; the upper one's is turned half round
constexpr float kBarLeft = 112, kBarRight = 696;  // panel x of the shortened time bar

constexpr const char* kNeutral = "sh_frame_02";
constexpr const char* kColour[2] = {"card_flip0", "card_flip1"};

MeshRenderer* face_of(GameObject& card) { return card.get_in_children<MeshRenderer>(); }

}  // namespace

// ---- set-up -----------------------------------------------------------------------------

void c_4::f_setup_begin() {
  g_card02 = "prefab/card02";
  g_rect = "particle/p_rect_1time";
  if (GameObject* o = scene().find("as_hit")) as_hit = o->get<AudioSource>();
  for (int p = 0; p < 2; ++p) g_points[size_t(p)] = scene().find("g_point" + std::to_string(p));
}

std::array<std::string, 3> c_4::f_exp_texts(bool korean) const {
  if (korean) return {"마구 눌러서..", "자기 카드로 바꿔라 !!", "시작 !"};
  return {"Push quickly..", "Change it to your card. !!", "START !"};
}

// ---- layout -----------------------------------------------------------------------------

void c_4::f_createcard() {
  if (GameObject* g = g_points[0].get()) {
    Vec3 c = g->position();
    int n = 0;
    for (float z = c.z; z > -kLimitZ; z -= kStep)
      for (float x = c.x; x < kLimitX; x += kStep) n = f_createcard2(0, n, x, z);
  }
  if (GameObject* g = g_points[1].get()) {
    Vec3 c = g->position();
    int n = 0;
    for (float z = c.z; z < kLimitZ; z += kStep)
      for (float x = c.x; x > -kLimitX; x -= kStep) n = f_createcard2(1, n, x, z);
  }
}

int c_4::f_createcard2(int p, int n, float x, float z) {
  if (n >= kCards) {  // the corner place lies outside the layout the grid is made for
    engine().log().warn("card flip race: grid " + std::to_string(p) + " has room for more than 72 cards");
    return n + 1;
  }
  GameObject* card = scene().instantiate(g_card02, {x, 0, z}, g_points[size_t(p)]->rotation());
  if (!card) return n + 1;
  g_cards[size_t(p)][size_t(n)] = card;
  if (auto* rec = card->get<c_3_card>()) rec->n = n;
  return n + 1;
}

// ---- play -------------------------------------------------------------------------------

void c_4::f_touchstart(float x, float y) {
  if (bo_exp || bo_end) return;
  c_basetouch::f_touchstart(x, y);
}

void c_4::f_touch(const RayHit& hit) {
  GameObject* card = hit.object;
  auto* rec = card ? card->get<c_3_card>() : nullptr;
  if (!rec) return;
  f_presscard(card->position().z > 0 ? 1 : 0, rec->n);
}

void c_4::f_presscard(int p, int n) {
  if (n < 0 || n >= kCards) return;
  GameObject* card = g_cards[size_t(p)][size_t(n)].get();
  MeshRenderer* face = card ? face_of(*card) : nullptr;
  if (!face) return;
  std::string s(resources::base_name(face->material().picture));
  if (s == kColour[p]) return;  // already this player's
  f_score(p, 1);
  if (s != kNeutral) f_score(std::abs(p - 1), -1);
  for (auto& row : g_cards)
    if (GameObject* twin = row[size_t(n)].get()) {
      if (MeshRenderer* f = face_of(*twin)) f->material().picture = "texture/card_flip" + std::to_string(p);
      if (auto* anim = twin->get<Animation>()) anim->play(card_art::kSnapClip);
    }
  if (GameObject* fx = scene().instantiate(g_rect)) fx->set_position(card->position());  // keeps its own rotation
}

void c_4::f_score(int n, int a) {
  int& score = in_scores[size_t(n)];
  score += a;
  if (score < 0) score = 0;
  std::string s = std::to_string(score);
  if (t_scores[n]) t_scores[n]->text = s;
  if (Text* fx = t_scorefxs[n].get()) {
    fx->text = s;
    fx->color = {1, 0.5f, 0, 1};
  }
  if (as_hit) as_hit->play();
}

void c_4::f_on_verdict(Outcome /*o*/) {
  // The table dims under the verdict pictures and captions; the cards stay as they lie.
  if (GameObject* veil = scene().find(card_art::kVeil)) veil->set_active(true);
}

// ---- scene ------------------------------------------------------------------------------

namespace {

void build_scene_4(Scene& s) {
  ClassicKit kit = build_classic_kit(s);
  // The strip between the grid and the middle line (panel y 591 to 640): the score at
  // its left, the time bar after it. The score effect flashes over the score.
  for (int p = 0; p < 2; ++p) {
    for (ObjectRef t : {kit.t_score[p], kit.t_scorefx[p]}) {
      t->set_position({60, 613, 0});
      Text* text = t->get<Text>();
      text->size = {90, 54};
      text->font_size = 50;
    }
    GameObject* track = s.find("i_timetrack" + std::to_string(p));
    for (GameObject* bar : {track, kit.i_time[p].get()}) {
      if (!bar) continue;
      Image* image = bar->get<Image>();
      image->size = {kBarRight - kBarLeft, 18};
      bar->set_position({image->pivot.x == 0 ? kBarLeft : (kBarLeft + kBarRight) / 2, 614, 0});
    }
  }

  GameObject& cam_obj = card_art::add_table(s, kCameraHeight, {640, 1100});

  s.create("g_point0").set_position(kCorner);
  GameObject& upper = s.create("g_point1");
  upper.set_position({-kCorner.x, 0, -kCorner.z});
  upper.set_euler({0, 180, 0});

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_hit").add<AudioSource>().clip = "wav/card_snap";

  cam_obj.add<c_4>();
}

}  // namespace

DT_REGISTER(resources::register_scene("4", build_scene_4));

}  // namespace dt
