// Pictures and sounds of the menu, the result screen and the promotion screens: the game
// tiles, tile and slot frames, the heart, the heart ring, celebration bits and the
// closing fanfare. Names start with "sh_" except the two the menu's rules name.
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "shell/game_catalog.h"

namespace dt {
namespace {

using synth::Tone;
using synth::Wave;

Picture svg_picture(int w, int h, const std::string& body) {
  return Picture{.svg = svg::doc(w, h, body), .width = w, .height = h};
}

// Every game's tile picture: the object that says what the game is.
struct TileRegistrar {
  TileRegistrar() {
    for (int k = 0; k < kGameCount; ++k) {
      std::string emoji(game_info(k)->emoji);
      resources::register_picture(tile_picture(k), [emoji] { return Picture{.emoji = emoji}; });
    }
  }
} tile_registrar;

// A tile's frame: a rounded card, white so the Image colour tints it.
DT_REGISTER(resources::register_picture("texture/sh_tile", [] {
  return svg_picture(128, 144, svg::rect(4, 6, 120, 134, 20, "#000000", "none", 0, "opacity=\"0.18\"") +
                                   svg::rect(4, 2, 120, 134, 20, "white", "#d6dbe6", 3));
}));

// The frame an empty tile shows in the scene.
DT_REGISTER(resources::register_picture("texture/sh_frame_01", [] {
  return svg_picture(128, 128, svg::rect(8, 8, 112, 112, 18, "none", "#9aa3b5", 6,
                                         "stroke-dasharray=\"14 10\""));
}));

// The see-through picture of an emptied tile and of an empty slot: only a faint outline.
DT_REGISTER(resources::register_picture("texture/alpha1", [] {
  return svg_picture(128, 128, svg::rect(10, 10, 108, 108, 18, "none", "#ffffff", 4,
                                         "stroke-opacity=\"0.22\" stroke-dasharray=\"10 10\""));
}));

// A slot's frame: a thick rounded ring, tinted white (empty) or blue (chosen).
DT_REGISTER(resources::register_picture("texture/sh_slot", [] {
  return svg_picture(128, 128, svg::rect(6, 6, 116, 116, 22, "#ffffff", "none", 0, "fill-opacity=\"0.16\"") +
                                   svg::rect(6, 6, 116, 116, 22, "none", "#ffffff", 8));
}));

DT_REGISTER(resources::register_picture("texture/sh_heart", [] {
  return svg_picture(128, 128,
                     svg::path("M64 112 C 20 80 6 56 14 36 C 22 16 50 12 64 34 C 78 12 106 16 114 36 "
                               "C 122 56 108 80 64 112 Z",
                               "#ef4565", "#9b1b35", 5) +
                         svg::ellipse(40, 40, 12, 8, "#ffffff", "none", 0, "opacity=\"0.55\""));
}));

// The ring that spreads from the heart when the count changes.
DT_REGISTER(resources::register_picture("texture/sh_ring", [] {
  return svg_picture(128, 128, svg::circle(64, 64, 54, "none", "#ffd4dc", 10));
}));

// A plain rounded panel and a rounded button of our own (white, tinted by the Image). The
// panel is drawn in nine pieces: its picture is the four corners of a 256-pixel panel (a
// 4-pixel clear margin and a 28-pixel radius) round an 8-pixel middle that stretches.
DT_REGISTER(resources::register_sliced_picture("texture/sh_panel", {.width = 72, .height = 72, .border = 32, .margin = 4, .design = 256},
                                               [] { return svg_picture(72, 72, svg::rect(4, 4, 64, 64, 28, "#ffffff")); }));
DT_REGISTER(resources::register_picture("texture/sh_button", [] {
  return svg_picture(256, 128, svg::rect(4, 8, 248, 116, 40, "#000000", "none", 0, "opacity=\"0.22\"") +
                                   svg::rect(4, 2, 248, 116, 40, "#ffffff"));
}));

// Celebration bits.
DT_REGISTER(resources::register_picture("texture/sh_star", [] {
  return svg_picture(64, 64,
                     svg::path("M32 2 L40 24 L62 24 L44 38 L51 61 L32 47 L13 61 L20 38 L2 24 L24 24 Z",
                               "#ffffff"));
}));
DT_REGISTER(resources::register_picture("texture/sh_confetti", [] {
  return svg_picture(32, 32, svg::rect(4, 10, 24, 12, 3, "#ffffff"));
}));

ParticleSystem& add_burst(Scene& scene, GameObject& root, const char* name, Color c, const char* picture,
                          int burst, float size) {
  GameObject& o = scene.create(name, &root);
  auto& ps = o.add<ParticleSystem>();
  ps.duration = 0.2f;
  ps.burst = burst;
  ps.life_min = 1.0f;
  ps.life_max = 1.8f;
  ps.speed_min = 2.5f;
  ps.speed_max = 5.5f;
  ps.size_min = size * 0.7f;
  ps.size_max = size;
  ps.gravity = 0.35f;
  ps.cone = 70;
  ps.spin_max = 360;
  ps.start_color = c;
  ps.end_alpha = 0;
  ps.material.picture = picture;
  return ps;
}

// Confetti in both players' colours, gold and green, shooting up from the point.
DT_REGISTER(resources::register_template("prefab/sh_fest01", [](Scene& s) -> ObjectRef {
  GameObject& root = s.create("sh_fest01");
  add_burst(s, root, "blue", {0.35f, 0.6f, 1, 1}, "texture/sh_confetti", 24, 0.22f);
  add_burst(s, root, "red", {1, 0.42f, 0.42f, 1}, "texture/sh_confetti", 24, 0.22f);
  add_burst(s, root, "gold", {1, 0.84f, 0.3f, 1}, "texture/sh_confetti", 24, 0.22f);
  add_burst(s, root, "green", {0.45f, 0.9f, 0.5f, 1}, "texture/sh_confetti", 18, 0.22f);
  return root.ref();
}));

// A burst of gold stars all round the point.
DT_REGISTER(resources::register_template("prefab/sh_fest02", [](Scene& s) -> ObjectRef {
  GameObject& root = s.create("sh_fest02");
  ParticleSystem& stars = add_burst(s, root, "stars", {1, 0.86f, 0.25f, 1}, "texture/sh_star", 36, 0.45f);
  stars.cone = 180;
  stars.gravity = 0.1f;
  stars.end_size = 0.4f;
  ParticleSystem& sparks = add_burst(s, root, "sparks", {1, 1, 1, 1}, "texture/sh_star", 20, 0.2f);
  sparks.cone = 180;
  sparks.speed_max = 7;
  return root.ref();
}));

// A bright rising arpeggio: hearts were added.
DT_REGISTER(resources::register_clip("wav/sh_heart_plus", [] {
  return synth::make({
      Tone{.start = 0.00f, .length = 0.12f, .freq = 659, .volume = 0.8f, .wave = Wave::triangle},
      Tone{.start = 0.08f, .length = 0.12f, .freq = 784, .volume = 0.8f, .wave = Wave::triangle},
      Tone{.start = 0.16f, .length = 0.30f, .freq = 1047, .volume = 0.9f, .wave = Wave::triangle,
           .release = 0.2f},
  });
}));

// The soft click of every shell button: a short wooden tap, rounded off at once.
DT_REGISTER(resources::register_clip("wav/sh_click", [] {
  return synth::make_at({
      Tone{.length = 0.006f, .freq = 1, .volume = 0.25f, .wave = Wave::noise, .attack = 0.0005f, .release = 0.005f},
      Tone{.length = 0.05f, .freq = 1800, .freq_end = 1100, .volume = 0.7f, .wave = Wave::sine, .attack = 0.0008f,
           .release = 0.045f},
      Tone{.length = 0.04f, .freq = 900, .freq_end = 600, .volume = 0.4f, .wave = Wave::triangle, .attack = 0.001f,
           .release = 0.035f},
  }, 0.7f);
}));

// The closing fanfare of the result screen.
DT_REGISTER(resources::register_clip("wav/sh_fanfare", [] {
  return synth::make({
      Tone{.start = 0.00f, .length = 0.16f, .freq = 523, .volume = 0.7f, .wave = Wave::square},
      Tone{.start = 0.16f, .length = 0.16f, .freq = 659, .volume = 0.7f, .wave = Wave::square},
      Tone{.start = 0.32f, .length = 0.16f, .freq = 784, .volume = 0.7f, .wave = Wave::square},
      Tone{.start = 0.48f, .length = 0.70f, .freq = 1047, .volume = 0.8f, .wave = Wave::square,
           .release = 0.4f},
      Tone{.start = 0.48f, .length = 0.70f, .freq = 523, .volume = 0.5f, .wave = Wave::triangle,
           .release = 0.4f},
  });
}));

}  // namespace
}  // namespace dt
