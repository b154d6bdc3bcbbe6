// Fruit cards' look and sound: sixteen fruits, the card template with its white plate,
// the gold-framed target displays, the picnic cloth and the point chime.
//
// A card is a root object (scale 4 on every axis when fully shown, box collider,
// `c_3_card`) with two flat children: the "plate", a white card, and the "face" just
// above it, which shows the fruit or the card back. The game turns a card by growing its
// x scale from 0, so both children squash and grow with it.
#include "games/classic/fruit_art.h"

#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "games/classic/card_record.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

constexpr float kCardScale = 4;     // full x and z scale of a card
constexpr float kPlateSize = 22.5f; // local units: 90 on the table
constexpr float kFaceSize = 19.5f;
constexpr float kDisplaySize = 118; // target display's fruit, world units
constexpr float kDisplayFrame = 158;

// Sixteen fruits that differ in shape and colour at a glance.
constexpr const char* kFruits[16] = {
    "🍎", "🍌", "🍇", "🍓", "🍉", "🍍", "🍋", "🍒",
    "🍑", "🥝", "🍐", "🍊", "🥥", "🫐", "🍅", "🥭",
};

// ---- pictures ---------------------------------------------------------------------

std::string plate() {
  // A white card with a soft shadow under its lower edge.
  return svg::doc(128, 128, svg::rect(6, 10, 118, 116, 18, "#000000", "none", 0, "fill-opacity=\"0.22\"") +
                                svg::rect(4, 4, 120, 118, 18, "#ffffff", "#d7ccc8", 4));
}

std::string target_frame() {
  // A gold frame with a pale inside and four small stars at its corners.
  std::string b = svg::linear_gradient("g", {{0, "#ffe082"}, {1, "#f9a825"}});
  b += svg::rect(8, 12, 240, 240, 40, "#000000", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::rect(4, 4, 240, 240, 40, "url(#g)", "#c17900", 6);
  b += svg::rect(26, 26, 196, 196, 28, "#fffdf5", "#e0a800", 4);
  for (auto [x, y] : {std::pair{18, 18}, {230, 18}, {18, 230}, {230, 230}})
    b += svg::path("M " + svg::num(x) + " " + svg::num(y - 10) + " L " + svg::num(x + 3) + " " + svg::num(y - 3) +
                       " L " + svg::num(x + 10) + " " + svg::num(y) + " L " + svg::num(x + 3) + " " +
                       svg::num(y + 3) + " L " + svg::num(x) + " " + svg::num(y + 10) + " L " + svg::num(x - 3) +
                       " " + svg::num(y + 3) + " L " + svg::num(x - 10) + " " + svg::num(y) + " L " +
                       svg::num(x - 3) + " " + svg::num(y - 3) + " Z",
                   "#ffffff");
  return svg::doc(248, 256, b);
}

std::string cloth() {
  // A soft red and white picnic cloth: pale squares, light bands, darker crossings.
  std::string b = svg::rect(0, 0, 256, 256, 0, "#fff8ef");
  for (int i = 0; i < 4; ++i) {
    b += svg::rect(i * 64, 0, 32, 256, 0, "#ef9a9a", "none", 0, "fill-opacity=\"0.4\"");
    b += svg::rect(0, i * 64, 256, 32, 0, "#ef9a9a", "none", 0, "fill-opacity=\"0.4\"");
  }
  return svg::doc(256, 256, b);
}

// ---- objects ----------------------------------------------------------------------

GameObject& flat(Scene& s, GameObject* parent, const char* name, float lift, float size, std::string picture) {
  GameObject& q = s.create(name, parent);
  q.set_local_position({0, lift, 0});
  q.set_local_euler({90, 0, 0});
  auto& mr = q.add<MeshRenderer>();
  mr.size = {size, size, 1};
  mr.materials = {Material{.picture = std::move(picture)}};
  return q;
}

ObjectRef card03(Scene& s) {
  GameObject& card = s.create("card03");
  card.set_local_scale({kCardScale, kCardScale, kCardScale});
  auto& col = card.add<Collider>();
  col.size = {kPlateSize, 1, kPlateSize};
  card.add<c_3_card>();
  flat(s, &card, "plate", 0, kPlateSize, "texture/8_plate");
  flat(s, &card, fruit_art::kFace, 0.3f, kFaceSize, "texture/sh_frame_02");
  return card.ref();
}

// ---- sounds -----------------------------------------------------------------------

AudioClip point_chime() {
  // A right fruit: a soft pop and three bright rising notes.
  return synth::make({
      Tone{.length = 0.03f, .freq = 420, .freq_end = 900, .volume = 0.5f, .wave = Wave::triangle, .attack = 0.001f,
           .release = 0.02f},
      Tone{.start = 0.03f, .length = 0.1f, .freq = 1047, .volume = 0.45f, .attack = 0.002f, .release = 0.07f},
      Tone{.start = 0.1f, .length = 0.1f, .freq = 1319, .volume = 0.45f, .attack = 0.002f, .release = 0.07f},
      Tone{.start = 0.17f, .length = 0.32f, .freq = 1568, .volume = 0.5f, .attack = 0.002f, .release = 0.26f},
      Tone{.start = 0.17f, .length = 0.28f, .freq = 3136, .volume = 0.1f, .attack = 0.002f, .release = 0.22f},
  });
}

}  // namespace

void fruit_art::add_target_display(Scene& s, int p, float lower_z) {
  GameObject& rule = s.create("g_rule" + std::to_string(p));
  rule.set_position({0, 0, p == 0 ? lower_z : -lower_z});
  if (p == 1) rule.set_euler({0, 180, 0});
  flat(s, &rule, "frame", 0, kDisplayFrame, "texture/8_target");
  flat(s, &rule, kFace, 0.5f, kDisplaySize, "texture/fruit0");
  rule.set_active(false);
}

DT_REGISTER(for (int i = 0; i < 16; ++i) resources::register_picture(
    "texture/fruit" + std::to_string(i), [i] { return Picture{.emoji = kFruits[i]}; }));
DT_REGISTER(resources::register_picture("texture/8_plate", [] { return svg::picture(plate(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/8_target", [] { return svg::picture(target_frame(), 248, 256); }));
DT_REGISTER(resources::register_picture("texture/8_cloth", [] { return svg::picture(cloth(), 256, 256); }));
DT_REGISTER(resources::register_template("prefab/card03", card03));
DT_REGISTER(resources::register_clip("wav/8_act", point_chime));

}  // namespace dt
