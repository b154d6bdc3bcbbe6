// Card matching (scene "3"): `c_3` on "Main Camera" and the scene.
//
// The table lies in the world's x/z plane, seen from straight above by one camera that
// fills the screen (z above 0 is the upper player's half). The upper player's places are
// the lower player's turned half round about the table's middle, so both players see the
// same arrangement from their own side.
#include "games/classic/card_matching.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "games/classic/card_art.h"
#include "frame/classic_kit.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "games/classic/card_record.h"
#include "games/classic/random_order.h"

namespace dt {
namespace {

// World layout (units; the camera shows 1.5 screen pixels per unit on the table).
constexpr float kCameraHeight = 739;
constexpr int kColumns = 5;
constexpr float kColumnPitch = 88;
constexpr float kFirstRow = -133;  // the row nearest the middle line
constexpr float kRowPitch = 80;

constexpr Color kWhite{1, 1, 1, 1};

// Every renderer of the card gets `c` on its first and second material.
void tint(GameObject& card, Color c) {
  for (MeshRenderer* r : card.get_all_in_children<MeshRenderer>())
    for (size_t k = 0; k < r->materials.size() && k < 2; ++k) r->materials[k].color = c;
}

// "row,column" read back as two 16-bit integers; false for a name of another form.
bool parse_place(const std::string& name, int& a, int& b) {
  size_t comma = name.find(',');
  if (comma == std::string::npos) return false;
  int16_t x = 0, y = 0;
  const char* s = name.data();
  auto r1 = std::from_chars(s, s + comma, x);
  auto r2 = std::from_chars(s + comma + 1, s + name.size(), y);
  if (r1.ec != std::errc{} || r1.ptr != s + comma || r2.ec != std::errc{} || r2.ptr != s + name.size()) return false;
  a = x;
  b = y;
  return true;
}

}  // namespace

// ---- set-up -----------------------------------------------------------------------------

void c_3::f_setup_begin() {
  g_card01 = "prefab/card01";
  g_rect = "particle/p_rect";
  a_open = card_art::kOpenClip;
  a_close = card_art::kCloseClip;
  if (GameObject* o = scene().find("as_correct")) as_correct = o->get<AudioSource>();
  if (GameObject* o = scene().find("as_flip")) as_flip = o->get<AudioSource>();
}

void c_3::f_setup_player(int p) {
  for (int i = 0; i < kCards; ++i)
    g_points[size_t(p)][size_t(i)] = scene().find("g_point" + std::to_string(p) + std::to_string(i));
  g_presseds[size_t(p)] = {};
}

std::array<std::string, 3> c_3::f_exp_texts(bool korean) const {
  if (korean) return {"카드를 뒤집어서..", "같은 카드 맞추기 !!", "시작 !"};
  return {"Turn the card over..", "Match the same card !!", "START !"};
}

// ---- dealing ----------------------------------------------------------------------------

std::vector<int> c_3::f_random_no_overlap(int n) { return random_no_overlap(engine().random(), n); }

void c_3::f_createcard() {
  std::vector<int> deal = f_random_no_overlap(kCards);
  for (int& v : deal) v %= kPictures;
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < kCards; ++i) {
      GameObject* place = g_points[size_t(p)][size_t(i)].get();
      GameObject* card = place ? scene().instantiate(g_card01, place->position(), place->rotation()) : nullptr;
      if (!card) continue;
      g_cards[size_t(p)][size_t(i)] = card;
      a_anis[size_t(p)][size_t(i)] = card->get_in_children<Animation>();
      if (auto* mesh = card->get_in_children<MeshRenderer>())
        mesh->material().picture = "texture/card01_" + std::to_string(deal[size_t(i)]);
      if (auto* rec = card->get<c_3_card>()) {
        rec->n = deal[size_t(i)];
        rec->x = p;
        rec->y = i;
      }
      card->name = std::to_string(p) + "," + std::to_string(i);
    }
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < kCards; ++i) f_animate(p, i, a_close, -1, false);
}

void c_3::f_animate(int x, int y, const std::string& ac, int player, bool touch) {
  if (x < 0 || x > 1 || y < 0 || y >= kCards) return;
  GameObject* card = g_cards[size_t(x)][size_t(y)].get();
  if (!card) return;
  Animation* anim = card->get_in_children<Animation>();
  a_anis[size_t(x)][size_t(y)] = anim;
  if (anim) anim->play(ac);
  tint(*card, player < 0 ? kWhite : kPlayerTint[player == 0 ? 0 : 1]);
  if (auto* rec = card->get<c_3_card>()) rec->touch = touch;
}

// ---- play -------------------------------------------------------------------------------

void c_3::f_touchstart(float x, float y) {
  if (bo_exp || bo_end) return;
  c_basetouch::f_touchstart(x, y);
}

void c_3::f_touch(const RayHit& hit) {
  GameObject* card = hit.object;
  auto* rec = card ? card->get<c_3_card>() : nullptr;
  if (!rec || rec->touch) return;
  int p = card->position().z > 0 ? 1 : 0;
  auto& pressed = g_presseds[size_t(p)];
  if (pressed[1]) return;  // two cards already wait for their test
  int a = 0, b = 0;
  if (!parse_place(card->name, a, b)) return;
  f_animate(a, b, a_open, p, true);
  f_animate(std::abs(a - 1), b, a_open, p, true);
  if (!pressed[0]) pressed[0] = card;
  else pressed[1] = card;
  if (as_flip) as_flip->play();
}

void c_3::f_play_step() {
  for (int p = 0; p < 2; ++p) {
    GameObject* second = g_presseds[size_t(p)][1].get();
    if (!second) continue;
    auto* rec = second->get<c_3_card>();
    Animation* anim = rec ? a_anis[size_t(rec->x)][size_t(rec->y)].get() : nullptr;
    if (!anim || !anim->is_playing()) f_matchcard(p);
  }
}

void c_3::f_matchcard(int i) {
  auto& pressed = g_presseds[size_t(i)];
  GameObject* cards[2] = {pressed[0].get(), pressed[1].get()};
  if (cards[0] && cards[1]) {
    auto* r0 = cards[0]->get<c_3_card>();
    auto* r1 = cards[1]->get<c_3_card>();
    if (r0->n == r1->n) {
      f_score(i);
      for (auto* r : {r0, r1}) {
        int x = r->x, y = r->y, twin = std::abs(x - 1);
        for (int row : {x, twin})
          if (GameObject* place = g_points[size_t(row)][size_t(y)].get())
            if (GameObject* fx = scene().instantiate(g_rect)) fx->set_position(place->position());  // keeps its own rotation
        for (int row : {x, twin})
          if (GameObject* c = g_cards[size_t(row)][size_t(y)].get()) c->destroy();
      }
    } else {
      for (auto* r : {r0, r1}) {
        f_animate(r->x, r->y, a_close, -1, false);
        f_animate(std::abs(r->x - 1), r->y, a_close, -1, false);
      }
    }
  }
  pressed = {};
}

void c_3::f_score(int n) {
  c_basetouch::f_score(n);
  if (as_correct) as_correct->play();
}

void c_3::f_on_verdict(Outcome /*o*/) {
  // The table dims under the verdict pictures and captions; the cards stay as they lie.
  if (GameObject* veil = scene().find(card_art::kVeil)) veil->set_active(true);
}

// ---- scene ------------------------------------------------------------------------------

namespace {

void build_scene_3(Scene& s) {
  build_classic_kit(s);

  GameObject& cam_obj = card_art::add_table(s, kCameraHeight, {560, 960});

  // Place i of the lower set: column i % 5 from the player's left, row i / 5 from the
  // middle line towards the player. The upper set is the same turned half round.
  for (int i = 0; i < c_3::kCards; ++i) {
    float x = (i % kColumns - (kColumns - 1) / 2.0f) * kColumnPitch;
    float z = kFirstRow - float(i / kColumns) * kRowPitch;
    GameObject& lower = s.create("g_point0" + std::to_string(i));
    lower.set_position({x, 0, z});
    GameObject& upper = s.create("g_point1" + std::to_string(i));
    upper.set_position({-x, 0, -z});
    upper.set_euler({0, 180, 0});
  }

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("as_correct").add<AudioSource>().clip = "wav/card_pair";
  s.create("as_flip").add<AudioSource>().clip = "wav/swish";

  cam_obj.add<c_3>();
}

}  // namespace

DT_REGISTER(resources::register_scene("3", build_scene_3));

}  // namespace dt
