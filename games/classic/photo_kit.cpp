// The photo games' overlay and cameras, and their pictures: the viewfinder marks, the
// photo border and the round shutter button (white, tinted by the button's colour).
#include "games/classic/photo_kit.h"

#include <string>

#include "content/svg.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/classic_kit.h"

namespace dt {
namespace {

constexpr Vec2 kShutterPos{606, 112};   // panel pixels: bottom right, clear of the next button
constexpr Vec2 kShutterSize{156, 156};

std::string finder() {
  // Corner brackets and a small cross with a ring at the middle of the view.
  std::string b;
  const char* c = "#ffffff";
  const char* op = "stroke-opacity=\"0.7\"";
  b += svg::path("M 40 120 L 40 60 L 100 60 M 620 60 L 680 60 L 680 120 M 680 520 L 680 580 L 620 580 "
                 "M 100 580 L 40 580 L 40 520",
                 "none", c, 6, op);
  b += svg::path("M 340 320 L 380 320 M 360 300 L 360 340", "none", c, 4, op);
  b += svg::circle(360, 320, 46, "none", c, 3, "stroke-opacity=\"0.45\"");
  return svg::doc(720, 640, b);
}

std::string photo() {
  // A white photo border laid round the view once the picture is taken.
  std::string b = svg::path("M 0 0 L 720 0 L 720 640 L 0 640 Z M 30 56 L 30 584 L 690 584 L 690 56 Z",
                            "#fbfaf5", "none", 0, "fill-rule=\"evenodd\"");
  b += svg::rect(30, 56, 660, 528, 0, "none", "#c9c3b3", 3);
  return svg::doc(720, 640, b);
}

std::string shutter() {
  // A round shutter button with a camera on it.
  std::string b;
  b += svg::circle(128, 134, 116, "#000000", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::circle(128, 126, 116, "#ffffff", "#bdbdbd", 6);
  b += svg::circle(128, 126, 96, "#e6e6e6");
  b += svg::rect(58, 92, 140, 92, 16, "#2e2e38");
  b += svg::rect(92, 78, 44, 20, 6, "#2e2e38");
  b += svg::circle(128, 138, 34, "#ffffff", "#2e2e38", 4);
  b += svg::circle(128, 138, 20, "#6b7280");
  b += svg::circle(120, 130, 6, "#ffffff");
  b += svg::circle(178, 108, 7, "#f5b342");
  return svg::doc(256, 256, b);
}

}  // namespace

namespace photo_kit {

GameObject& add_overlay(Scene& s, int p, const std::string& shutter_name, std::function<void()> on_press) {
  std::string n = std::to_string(p);
  GameObject& canvas = add_canvas(s, {.name = "canvas_finder" + n,
                                      .panel = p == 0 ? Panel::lower : Panel::upper, .order = -1});
  add_image(s, {.name = "i_finder" + n, .parent = &canvas, .pos = {360, 320}, .size = {720, 640},
                .picture = "texture/photo_finder", .raycast_target = false});
  add_image(s, {.name = "i_photo" + n, .parent = &canvas, .pos = {360, 320}, .size = {720, 640},
                .picture = "texture/photo_frame", .raycast_target = false})
      .set_active(false);
  return add_button(s, {.name = shutter_name, .parent = &canvas, .pos = kShutterPos, .size = kShutterSize,
                        .picture = "texture/photo_shutter", .color = kPlayerColour[p],
                        .on_press = std::move(on_press)});
}

void show_frame(Scene& s, int p) {
  if (GameObject* frame = s.find("i_photo" + std::to_string(p))) frame->set_active(true);
}

void add_cameras(Scene& s, Vec3 at, Vec3 euler, float fov, Color background) {
  for (int p = 0; p < 2; ++p) {
    GameObject& o = s.create("cam" + std::to_string(p));
    o.set_position(at);
    o.set_euler(p == 0 ? euler : euler + Vec3{0, 0, 180});
    Camera& cam = o.add<Camera>();
    cam.fov = fov;
    cam.viewport_rect = p == 0 ? ClipRect{0, 0, 1, 0.5f} : ClipRect{0, 0.5f, 1, 0.5f};
    cam.depth = p;
    cam.background = background;
  }
}

}  // namespace photo_kit

DT_REGISTER(resources::register_picture("texture/photo_finder", [] { return svg::picture(finder(), 720, 640); }));
DT_REGISTER(resources::register_picture("texture/photo_frame", [] { return svg::picture(photo(), 720, 640); }));
DT_REGISTER(resources::register_picture("texture/photo_shutter", [] { return svg::picture(shutter(), 256, 256); }));

}  // namespace dt
