// The resource registry: everything loaded by path.
//
// Paths follow the scenes' folders: "prefab/" and "particle/" object templates,
// "texture/" pictures, "wav/" sound clips, "mesh/Materials/" materials, and scene names.
// Content files register builders at static-initialisation time with the DT_REGISTER_*
// macros below (content is linked as an object library so every registrar runs).
// Lookups of a missing path log one warning per path and return an empty stand-in.
// Pictures and clips are built lazily on first use and cached for the process. Clips may
// also be built ahead on a worker thread (prepare_clips); clip() and the other clip
// lookups may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace dt {

class Scene;
class GameObject;
class ObjectRef;

// A picture: SVG text that we wrote, or one emoji drawn by the system's colour emoji font.
struct Picture {
  std::string name;   // resource name without its folder ("card01_3")
  std::string svg;    // full SVG document; width/height attributes give its pixel size
  std::string emoji;  // used when svg is empty
  int width = 128, height = 128;
  bool empty() const { return svg.empty() && emoji.empty(); }
};

// How a UI picture drawn in nine pieces is cut: a band of `border` picture pixels on each
// side of a picture `width` x `height` big, the outer `margin` of them the picture's clear
// edge. The picture stands for a square one of `design` pixels: drawn w x h, its corners
// are as on that square scaled to the shorter side, as large across as high, and its
// shape's straight sides lie where that square stretched to w x h had them (the clear
// margin's excess is left undrawn); the edges between stretch along themselves and the
// middle both ways. A rounded panel drawn wide so keeps round corners, and its picture
// holds little more than the corners.
struct PictureSlice {
  int width = 0, height = 0;
  int border = 0;
  int margin = 0;
  int design = 0;
};

// A sound clip: mono signed 16-bit samples at kClipRate.
inline constexpr int kClipRate = 44100;
struct AudioClip {
  std::string name;  // without folder ("wow")
  std::vector<int16_t> samples;
  float seconds() const { return float(samples.size()) / kClipRate; }
  bool empty() const { return samples.empty(); }
};

// A material: colour, main picture and texture offset/tiling. Objects hold their own
// copy, so changing one object's material changes no other object.
struct Material {
  std::string name;     // without folder ("color_red"), may be empty
  Color color{1, 1, 1, 1};
  std::string picture;  // resource path "texture/..." or empty
  Vec2 offset{0, 0};
  Vec2 tiling{1, 1};
};

using PictureBuilder = std::function<Picture()>;
using ClipBuilder = std::function<AudioClip()>;
using MaterialBuilder = std::function<Material()>;
// Builds an object template's object into `scene` (at the origin, identity rotation)
// and returns it; the registry's instantiate() places it.
using TemplateBuilder = std::function<ObjectRef(Scene&)>;
// Fills an empty scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

namespace resources {

// Each name registers once: a second registration of the same name is refused (false),
// said on standard error and listed by refused_registrations().
bool register_picture(std::string path, PictureBuilder b);
// A picture that UI images draw in nine pieces (the builder's picture is slice.width x
// slice.height big).
bool register_sliced_picture(std::string path, PictureSlice slice, PictureBuilder b);
bool register_clip(std::string path, ClipBuilder b);
bool register_material(std::string path, MaterialBuilder b);
bool register_template(std::string path, TemplateBuilder b);
bool register_scene(std::string name, SceneBuilder b);
// A step run after every scene's builder, in registration order (for what every scene
// gains the same way, such as the computer players of the stored seats).
void register_scene_setup(SceneBuilder b);
const std::vector<SceneBuilder>& scene_setups();
const std::vector<std::string>& refused_registrations();

// Lookups. Missing: a warning in the engine log (once per path) and an empty result.
const Picture& picture(std::string_view path);          // empty Picture if missing
const AudioClip& clip(std::string_view path);           // empty clip if missing
// Builds these clips on a worker thread, in this order and before those asked for
// earlier and not yet begun; missing and already built or queued paths are passed by.
// clip() of a queued clip builds it at once; of one being built, waits for it. The same
// samples either way: a builder draws on nothing shared.
void prepare_clips(const std::vector<std::string>& paths);
bool clip_ready(std::string_view path);                 // built (ahead or on demand)
// While held, the worker begins no queued clip (one it is building it finishes; clip()
// still builds at once what it is asked for). The window holds it until its first frame
// is shown: built meanwhile, the clips would slow that frame and raise its memory peak.
void hold_prepared_clips(bool hold);
// Drops the clips queued and not begun, and waits for the one being built (before the
// program's statics, which builders may use, end).
void cancel_prepared_clips();
Material material(std::string_view path);               // white material if missing
// A template a scene makes its own: registered as scene_template_path("16", "particle/x"),
// it is what "particle/x" means inside scene "16" (other scenes keep the common one), so
// two games may each have their own template under a name both their rules give.
std::string scene_template_path(std::string_view scene, std::string_view path);
// The scene's own template of that path if it has one, else the common one; null if missing.
const TemplateBuilder* template_builder(std::string_view path, std::string_view scene = {});
const SceneBuilder* scene_builder(std::string_view name);        // null if missing
bool has_picture(std::string_view path);
// How the picture is cut when a UI image draws it; null for a picture drawn whole. Known
// from registration on, without building the picture (safe on any thread once the
// registrations are done).
const PictureSlice* picture_slice(std::string_view path);
bool has_clip(std::string_view path);
std::vector<std::string> scene_names();
std::vector<std::string> picture_paths();
std::vector<std::string> clip_paths();

// Where warnings about missing resources go (the engine installs its log here).
void set_warning_sink(std::function<void(const std::string&)> sink);

// The last part of a path: "prefab/roach01" -> "roach01".
std::string_view base_name(std::string_view path);

}  // namespace resources

namespace detail {
struct Registrar {
  template <class F>
  explicit Registrar(F&& f) { f(); }
};
}  // namespace detail

#define DT_CONCAT_INNER(a, b) a##b
#define DT_CONCAT(a, b) DT_CONCAT_INNER(a, b)
// DT_REGISTER(resources::register_picture("texture/x", [] { ... }));
#define DT_REGISTER(...) \
  static ::dt::detail::Registrar DT_CONCAT(dt_registrar_, __LINE__)([] { __VA_ARGS__; })

}  // namespace dt
