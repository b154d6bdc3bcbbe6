// Fruit cards (scene "8"): `c_8` on "Main Camera" and the scene.
//
// The table lies in the world's x/z plane, seen from straight above by one camera that
// fills the screen at one screen pixel per world unit (z above 0 is the upper player's
// half). Each grid is laid out from its corner place in rows of 100 units; the upper
// corner is the lower one turned half round about the table's middle, so both players
// see the same arrangement from their own side. Each player's target display lies
// between their grid and their edge of the table.
#include "games/classic/fruit_cards.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "frame/classic_kit.h"
#include "frame/title_card.h"
#include "games/classic/card_art.h"
#include "games/classic/card_record.h"
#include "games/classic/fruit_art.h"
#include "games/classic/random_order.h"

namespace dt {
namespace {

constexpr float kTurnStep = 0.4f;  // x scale gained per frame while a card turns
constexpr int kTargetFrames = 100; // a new target every 100 play frames
constexpr float kMarkFade = 0.02f;
constexpr Color kMarkColour{1, 0.5f, 0, 1};

// Scene layout. The camera shows one screen pixel per world unit on the table, so a
// panel point (x, y) of the lower half lies over world (x - 360, 0, y - 640).
constexpr float kCameraHeight = 1108.5f;
constexpr float kStripY = 100;        // panel height of the strip under the grid
constexpr float kStripMarkX = 600;
constexpr float kTitleX = 165, kTitleScale = 0.58f;  // the title card in the explanation
constexpr float kExpX = 500;                          // the explanation caption beside it

// The picture of a card or a target display: the main picture of its face's first material.
Material* face_material(GameObject* o) {
  if (!o) return nullptr;
  GameObject* face = o->find_child(fruit_art::kFace);
  MeshRenderer* r = face ? face->get<MeshRenderer>() : o->get<MeshRenderer>();
  return r && !r->materials.empty() ? &r->material() : nullptr;
}

}  // namespace

// ---- set-up -----------------------------------------------------------------------------

std::array<std::string, 3> c_8::f_exp_texts(bool korean) const {
  if (korean) return {"카드를 기억하고..", "같은 카드를 선택하라!!", "시작 !"};
  return {"Remeber the cards..", "Choose the same card!!", "START !"};
}

std::vector<int> c_8::f_random_no_overlap(int n) { return random_no_overlap(engine().random(), n); }

void c_8::f_setup_begin() {
  Scene& s = scene();
  in_rules.clear();
  g_card03 = "prefab/card03";
  g_rect = "particle/p_rect_1time";
  t_cardback = "texture/sh_frame_02";
  as_act = require<AudioSource>(s, "as_act");
  as_flip = require<AudioSource>(s, "as_flip");
  in_fruitindexs = f_random_no_overlap(kCards);
  for (int i = 0; i < kCards; ++i) {
    t_fruittexs[size_t(i)] = "texture/fruit" + std::to_string(in_fruitindexs[size_t(i)]);
    t_fruittexs_origin[size_t(i)] = "texture/fruit" + std::to_string(i);
  }
  for (int p = 0; p < 2; ++p) {
    std::string n = std::to_string(p);
    t_oxs[p] = require<Text>(s, "t_ox" + n);
    g_points[p] = require_object(s, "g_point" + n);
    g_rules[p] = require_object(s, "g_rule" + n);
  }
  f_createcard();
}

void c_8::f_setup_player(int p) {
  if (Text* ox = t_oxs[p].get()) ox->color = kMarkColour.with_alpha(0);
  in_cardsels[size_t(p)] = -1;
  for (int i = 0; i < kCards; ++i) {
    if (Material* m = face_material(g_cards[size_t(p)][size_t(i)].get())) m->picture = t_fruittexs[size_t(i)];
    bo_cardflips[size_t(p)][size_t(i)] = false;
  }
}

// ---- layout -----------------------------------------------------------------------------

void c_8::f_createcard() {
  if (GameObject* g = g_points[0].get()) {
    Vec3 c = g->position();
    int n = 0;
    for (float z = c.z; z > -450; z -= 100)
      for (float x = c.x; x < 200; x += 100) n = f_createcard2(0, n, x, z);
  }
  if (GameObject* g = g_points[1].get()) {
    Vec3 c = g->position();
    int n = 0;
    for (float z = c.z; z < 450; z += 100)
      for (float x = c.x; x > -200; x -= 100) n = f_createcard2(1, n, x, z);
  }
}

int c_8::f_createcard2(int p, int n, float x, float z) {
  // A corner place that gives more than sixteen places leaves the rest empty.
  if (n < 0 || n >= kCards) return n + 1;
  GameObject* card = scene().instantiate(g_card03, {x, 0, z}, g_points[p]->rotation());
  if (!card) return n + 1;
  g_cards[size_t(p)][size_t(n)] = card;
  card->name = std::to_string(p) + "," + std::to_string(n);
  if (auto* rec = card->get<c_3_card>()) rec->n = n;
  return n + 1;
}

void c_8::f_cardback(int p, int i) {
  if (Material* m = face_material(g_cards[size_t(p)][size_t(i)].get())) m->picture = t_cardback;
}

void c_8::f_play_begins() {
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < kCards; ++i) f_cardback(p, i);
  for (auto& rule : g_rules)
    if (GameObject* g = rule.get()) g->set_active(true);
  // The faded caption moves to the strip's middle, where the verdict will show.
  for (auto& t : t_exp)
    if (t) t->object().set_local_position({360, kStripY, 0});
}

// ---- frame step -------------------------------------------------------------------------

void c_8::update() {
  f_input();  // every touch that began is cast, also while paused
  if (bo_pause) return;
  if (bo_exp && !bo_end) f_step_exp();
  if (!bo_exp && !bo_end) {
    for (int p = 0; p < 2; ++p) {
      f_bar_step(p);
      f_cardstep(p);
    }
    f_end_test();
    // The target changes in the end frame too.
    if (in_n % kTargetFrames == 0) {
      f_showrule();
      in_cardsels = {-1, -1};
    }
    ++in_n;
  }
  for (int p = 0; p < 2; ++p) {
    f_fade_scorefx(p);
    f_fade_ox(p);
  }
  f_step_endtimer();
}

void c_8::f_cardstep(int p) {
  for (int i = 0; i < kCards; ++i) {
    GameObject* card = g_cards[size_t(p)][size_t(i)].get();
    if (!card) continue;
    Vec3 s = card->local_scale();
    if (s.x < s.z) {
      if (Material* m = face_material(card))
        m->picture = bo_cardflips[size_t(p)][size_t(i)] ? t_fruittexs[size_t(i)] : t_cardback;
      card->set_local_scale({s.x + kTurnStep, s.y, s.z});
    } else if (bo_cardflips[size_t(p)][size_t(i)]) {
      f_checksame(p, i);
    }
  }
}

void c_8::f_fade_ox(int p) {
  Text* ox = t_oxs[p].get();
  if (ox && ox->color.a > 0) ox->color = kMarkColour.with_alpha(ox->color.a - kMarkFade);
}

// ---- play -------------------------------------------------------------------------------

void c_8::f_touch(const RayHit& hit) {
  GameObject* card = hit.object;
  auto* rec = card ? card->get<c_3_card>() : nullptr;
  if (!rec) return;
  f_presscard(card->position().z > 0 ? 1 : 0, rec->n);
}

void c_8::f_presscard(int p, int n) {
  if (bo_exp || bo_end || p < 0 || p > 1 || n < 0 || n >= kCards) return;
  int twin = std::abs(p - 1);
  GameObject* card = g_cards[size_t(p)][size_t(n)].get();
  if (!card || bo_cardflips[size_t(p)][size_t(n)] || in_cardsels[size_t(p)] != -1) return;
  if (GameObject* fx = scene().instantiate(g_rect)) fx->set_position(card->position());  // keeps its own rotation
  Vec3 s = card->local_scale();
  for (int q : {p, twin})
    if (GameObject* c = g_cards[size_t(q)][size_t(n)].get()) c->set_local_scale({0, s.y, s.z});
  bo_cardflips[size_t(p)][size_t(n)] = true;
  bo_cardflips[size_t(twin)][size_t(n)] = true;
  in_cardsels[size_t(p)] = in_fruitindexs[size_t(n)];
  if (as_flip) as_flip->play();
}

void c_8::f_checksame(int p, int n) {
  if (in_rules.empty()) return;
  int target = in_rules.back();
  int twin = std::abs(p - 1);
  if (in_fruitindexs[size_t(n)] != target) {
    // Wrong fruit: both copies turn back; the pick stays used.
    Vec3 s = g_cards[size_t(p)][size_t(n)]->local_scale();
    for (int q : {p, twin}) {
      bo_cardflips[size_t(q)][size_t(n)] = false;
      if (GameObject* c = g_cards[size_t(q)][size_t(n)].get()) c->set_local_scale({0, s.y, s.z});
    }
    return;
  }
  // The point goes to the upper player when their current pick is the target, else to
  // the lower player, whoever turned this card.
  f_score(in_cardsels[1] == target ? 1 : 0, 1);
  for (int q : {p, twin}) {
    if (GameObject* c = g_cards[size_t(q)][size_t(n)].get()) c->destroy();
    g_cards[size_t(q)][size_t(n)].reset();
  }
}

void c_8::f_showrule() {
  Random& rnd = engine().random();
  int t;
  do t = rnd.range(0, kCards);
  while (std::find(in_rules.begin(), in_rules.end(), t) != in_rules.end());
  in_rules.push_back(t);
  for (auto& rule : g_rules)
    if (Material* m = face_material(rule.get())) m->picture = t_fruittexs_origin[size_t(t)];
}

void c_8::f_score(int n, int a) {
  f_add_score(n, a);
  if (in_scores[size_t(n)] < 0) {  // a score never goes below 0
    in_scores[size_t(n)] = 0;
    f_show_score(n);
  }
  for (int q = 0; q < 2; ++q)
    if (Text* ox = t_oxs[q].get()) {
      ox->text = q == n ? "O" : "X";
      ox->color = kMarkColour;
    }
  if (as_act) as_act->play();
}

void c_8::f_on_verdict(Outcome /*o*/) {
  // The table dims under the verdict, so its captions turn white; the target displays
  // go, the cards stay as they lie.
  if (GameObject* veil = scene().find(card_art::kVeil)) veil->set_active(true);
  for (auto& t : t_exp)
    if (t) t->color = {1, 1, 1, 1};
  for (auto& rule : g_rules)
    if (GameObject* g = rule.get()) g->set_active(false);
}

// ---- scene ------------------------------------------------------------------------------

namespace {

void build_scene_8(Scene& s) {
  ClassicKit kit = build_classic_kit(s, {.exp_colour = {0.36f, 0.16f, 0.1f, 1}});
  // The game's title card sits small at the strip's left: the grid must stay in view to be
  // remembered.
  place_title_cards(s, {kTitleX, kStripY}, kTitleScale);
  // Each half from the player's edge: the target display and the mark in the strip under
  // the grid; the explanation and verdict caption there too (no target is shown yet in
  // the explanation, and the displays go at the verdict). The verdict picture and the
  // next button lie over the dimmed grid.
  for (int p = 0; p < 2; ++p) {
    // The score beside the grid's top left (the verdict banner will lie over the strip).
    kit.t_scorefx[p]->set_local_position({kit_layout::kScore.x, kit_layout::kScore.y - 85, 0});
    // In the explanation the caption sits at the strip's right (the title card at its left).
    kit.t_exp[p]->set_local_position({kExpX, kStripY, 0});
    if (Text* t = kit.t_exp[p]->get<Text>()) {
      t->size = {380, 150};
      t->font_size = 40;
    }
    kit.i_end[p]->set_local_position({360, 455, 0});
    kit.b_nextgame[p]->set_local_position({360, 270, 0});
    add_text(s, {.name = "t_ox" + std::to_string(p), .parent = kit.canvases[p].get(),
                 .pos = {kStripMarkX, kStripY}, .size = {150, 150}, .text = "", .font_size = 130,
                 .color = {1, 0.5f, 0, 0}});
  }

  GameObject& cam_obj = card_art::add_table(s, kCameraHeight, {760, 1320});
  if (GameObject* table = s.find("table")) table->get<MeshRenderer>()->material().picture = "texture/8_cloth";

  // The corner places: sixteen cards each, the lower grid at z <= 0, the upper at z > 0.
  GameObject& lower = s.create("g_point0");
  lower.set_position({-150, 0, -100});
  GameObject& upper = s.create("g_point1");
  upper.set_position({150, 0, 100});
  upper.set_euler({0, 180, 0});
  for (int p = 0; p < 2; ++p) fruit_art::add_target_display(s, p, kStripY - 640);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_act").add<AudioSource>().clip = "wav/8_act";
  s.create("as_flip").add<AudioSource>().clip = "wav/swish";

  cam_obj.add<c_8>();
}

}  // namespace

DT_REGISTER(resources::register_scene("8", build_scene_8));

}  // namespace dt
