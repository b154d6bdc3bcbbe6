/*
 * Builds short-lived picture objects on a player's canvas and lets two small behaviours animate
 * them. pop_point and celebrate find the canvas by walking up from the caption "t_exp"+p, and
 * leave a half alone when either is missing. burst and rain_confetti give a piece its speed, pull
 * and life once; from then on c_flying_piece moves it and destroys it, so no pointer to it is
 * kept. c_spring_in scales the banner and the winner's picture.
 */
#include "frame/reward_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/mirror_text.h"
#include "content/palette.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui.h"

namespace dt {
namespace {

constexpr float kTrophySize = 260;
constexpr float kBannerHeight = 104;
constexpr Color kGold{1, 0.84f, 0.25f, 1};
constexpr Color kConfetti[5] = {{1, 0.84f, 0.25f, 1}, {0.35f, 0.8f, 0.45f, 1}, {0.3f, 0.62f, 1, 1},
                                {1, 0.45f, 0.55f, 1}, {0.75f, 0.5f, 1, 1}};

// Presentation draws come from a generator of their own, seeded by the frame, so the
// game's own draws are never shifted by a celebration.
Random presentation_random(Scene& scene, int salt) {
  // The same frame and salt give the same numbers. pop_point salts with 0 or 1 and the confetti
  // with 20 or 21, which keeps their patterns apart; frame 10 with salt 1 gives the seed 79190 +
  // 104729 + 17 = 183936.
  return Random(uint32_t(scene.engine().frame_count() * 7919 + salt * 104729 + 17));
}

GameObject* caption_of(Scene& scene, int p) { return scene.find("t_exp" + std::to_string(p)); }

// Pieces are not raycast targets, so one flying over a button doesn't take its press.
GameObject& piece(Scene& scene, GameObject* canvas, const std::string& name, Vec2 at, Vec2 size,
                  const std::string& picture, Color colour) {
  return add_image(scene, {.name = name, .parent = canvas, .pos = at, .size = size, .picture = picture,
                           .color = colour, .raycast_target = false});
}

// The canvas a caption lies on, and the caption's place in that canvas's pixels.
GameObject* canvas_holding(GameObject& o) {
  for (GameObject* g = &o; g; g = g->parent())
    if (g->get<Canvas>()) return g;
  return nullptr;
}

void burst(Scene& scene, GameObject* canvas, Vec2 at, Color colour, int count, float speed, Random& rnd) {
  for (int i = 0; i < count; ++i) {
    // A spark strays at most 0.6 of its own slice of the circle, so no two share an angle. With
    // count 8, i = 2 and a draw of 0.3, the angle is 2.3 * 45 = 103.5 degrees.
    float a = (float(i) + rnd.range(0.0f, 0.6f)) * 6.2831853f / float(count);
    float v = speed * rnd.range(0.6f, 1.0f);
    float s = rnd.range(18.0f, 30.0f);
    GameObject& g = piece(scene, canvas, "fx_spark", at, {s, s}, "texture/ui_round", colour);
    auto& f = g.add<c_flying_piece>();
    f.velocity = {std::cos(a) * v, std::sin(a) * v};
    f.gravity = 300;
    f.life = rnd.range(0.45f, 0.7f);
    f.grow = -1.2f;
  }
}

void rain_confetti(Scene& scene, GameObject* canvas, int p, Vec2 at) {
  Random rnd = presentation_random(scene, 20 + p);
  for (int i = 0; i < 3; ++i) burst(scene, canvas, {120.0f + 240.0f * float(i), at.y}, kGold, 8, 380, rnd);
  for (int i = 0; i < 48; ++i) {
    Vec2 from{rnd.range(10.0f, 710.0f), rnd.range(600.0f, 760.0f)};
    Vec2 size{rnd.range(14.0f, 22.0f), rnd.range(22.0f, 34.0f)};
    GameObject& g = piece(scene, canvas, "fx_confetti", from, size, "texture/white", kConfetti[i % 5]);
    auto& f = g.add<c_flying_piece>();
    f.velocity = {rnd.range(-90.0f, 90.0f), rnd.range(-220.0f, -60.0f)};
    f.gravity = 120;
    f.spin = rnd.range(-360.0f, 360.0f);
    f.life = rnd.range(2.2f, 3.6f);
  }
}

}  // namespace

void c_flying_piece::update() {
  float dt = engine().delta_time();
  // A pause gives a zero step, so age and place stand still.
  if (dt <= 0) return;
  age_ += dt;
  GameObject& o = object();
  if (age_ >= life) {
    o.destroy();
    return;
  }
  velocity.y -= gravity * dt;
  Vec3 p = o.local_position();
  o.set_local_position({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  if (spin != 0) o.set_local_euler({0, 0, o.local_euler().z + spin * dt});
  if (grow != 0) {
    float s = std::max(0.05f, o.local_scale().x + grow * dt);
    o.set_local_scale({s, s, 1});
  }
  if (auto* img = o.get<Image>()) {
    // A piece is opaque for two thirds of its life, then fades: with life 0.6 the fade starts at
    // 0.4 s. The alpha is overwritten, so a translucent starting colour isn't kept.
    float left = 1 - age_ / life;
    img->color.a = std::min(1.0f, left * 3);
  }
}

void c_spring_in::update() {
  float dt = engine().delta_time();
  if (dt <= 0 || age_ >= seconds) return;
  // Clamping the age makes the last step land on t = 1, where the scale is exactly target; after
  // that the test above leaves it alone. A seconds of 0 also stops there, before the division.
  age_ = std::min(seconds, age_ + dt);
  float t = age_ / seconds;
  // An overshooting ease: 0 -> 1.12 -> 1.
  float s = 1 + 2.2f * std::pow(t - 1, 3.0f) + 1.2f * std::pow(t - 1, 2.0f);
  s *= target;
  object().set_local_scale({s, s, 1});
}

void pop_point(Scene& scene, int p, Vec2 at) {
  GameObject* caption = caption_of(scene, p);
  GameObject* canvas = caption ? canvas_holding(*caption) : nullptr;
  if (!canvas) return;
  Random rnd = presentation_random(scene, p);
  // Both rings draw from one generator, so the slower gold ring gets its own angles.
  burst(scene, canvas, at, kPlayerColour[p], 12, 420, rnd);
  burst(scene, canvas, at, kGold, 6, 260, rnd);
}

void celebrate(Scene& scene, Outcome o) {
  int winner = winner_of(o);
  for (int p = 0; p < 2; ++p) {
    GameObject* caption = caption_of(scene, p);
    GameObject* canvas = caption ? canvas_holding(*caption) : nullptr;
    if (!canvas) continue;
    bool wins = p == winner;
    bool draw = o == Outcome::draw;
    if (!wins && !draw) continue;
    Vec3 c = caption->position() - canvas->position();
    Vec2 at{c.x, c.y};
    Color band = draw ? Color{0.35f, 0.38f, 0.5f, 0.92f} : kPlayerColour[p].with_alpha(0.95f);
    // The banner carries its own copy of the verdict caption, drawn over the plain one.
    GameObject& banner = piece(scene, canvas, "fx_banner" + std::to_string(p), {360, at.y}, {720, kBannerHeight},
                               "texture/white", band);
    banner.add<c_spring_in>().seconds = 0.3f;
    // Children are placed from the banner's centre: 104 / 2 - 3 = 49 lays a 6 px strip flush with
    // the edge.
    piece(scene, &banner, "fx_banner_edge", {0, kBannerHeight / 2 - 3}, {720, 6}, "texture/white", draw ? Color{1, 1, 1, 0.5f} : kGold);
    piece(scene, &banner, "fx_banner_edge", {0, 3 - kBannerHeight / 2}, {720, 6}, "texture/white", draw ? Color{1, 1, 1, 0.5f} : kGold);
    Text* plain = caption->get<Text>();
    // Subtracting 360 turns the caption's place on the canvas into an offset from the banner's
    // centre; x = 400 becomes 40.
    add_text(scene, {.name = "fx_banner_text", .parent = &banner, .pos = {at.x - 360, 0}, .size = {700, 96},
                     .text = plain ? plain->text : "", .font_size = draw ? 48.0f : 56.0f,
                     .color = draw ? Color{1, 1, 1, 1} : Color{1, 0.97f, 0.85f, 1}})
        .add<c_mirror_text>()
        .source = caption->ref();
    if (!draw) {
      // The winner's picture springs up to trophy size where the game put it; confetti
      // falls over the whole half.
      if (Image* end = scene.find("i_end" + std::to_string(p)) ? scene.find("i_end" + std::to_string(p))->get<Image>() : nullptr) {
        // The larger side grows to 260 px but is never shrunk: 130 px gives target 2, 400 px gives
        // 1. A picture without a size is skipped, which avoids dividing by zero.
        float size = std::max(end->size.x, end->size.y);
        if (size > 0) end->object().add<c_spring_in>().target = std::max(1.0f, kTrophySize / size);
        // Raised after the banner is made and before the confetti, so the picture covers the
        // banner and the confetti falls over both.
        if (end->object().parent() == canvas) end->object().set_as_last_sibling();
      }
      rain_confetti(scene, canvas, p, at);
    }
    // The next button, when it shares the canvas, stays on top of all of it.
    if (GameObject* next = scene.find("b_nextgame" + std::to_string(p)))
      if (next->parent() == canvas) next->set_as_last_sibling();
  }
}

}  // namespace dt
