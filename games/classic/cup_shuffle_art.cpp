// Pictures of the cup game: the green felt table, a brass cup upside down seen from
// above, the white ball, the ring that marks where the ball was shown, a soft shadow and
// the two players' pick buttons. The verdict sound is the shared "wav/wow".
#include <cmath>
#include <string>

#include "content/svg.h"
#include "engine/resources.h"

namespace dt {
namespace {

std::string radial(const std::string& id, const std::string& stops, double cx = 0.5, double cy = 0.5,
                   double r = 0.5) {
  return "<defs><radialGradient id=\"" + id + "\" cx=\"" + svg::num(cx) + "\" cy=\"" + svg::num(cy) +
         "\" r=\"" + svg::num(r) + "\">" + stops + "</radialGradient></defs>";
}

std::string stop(double offset, const std::string& colour, double opacity = 1) {
  return "<stop offset=\"" + svg::num(offset) + "\" stop-color=\"" + colour + "\" stop-opacity=\"" +
         svg::num(opacity) + "\"/>";
}

// The felt covers 1100 x 1800 table units at half a pixel each; the screen shows the
// middle 900 x 1600. A worn ring marks where the cups turn.
std::string felt() {
  std::string b;
  b += radial("felt", stop(0, "#1f8a56") + stop(0.7, "#17744a") + stop(1, "#0f5535"), 0.5, 0.5, 0.75);
  b += svg::rect(0, 0, 550, 900, 0, "url(#felt)");
  for (int i = 0; i < 260; ++i) {
    // A fixed scatter of lighter and darker fibres.
    double x = std::fmod(i * 97.31, 550.0), y = std::fmod(i * 57.77 + (i % 7) * 31.0, 900.0);
    double a = (i % 13) * 0.48;
    b += svg::line(x, y, x + 6 * std::cos(a), y + 6 * std::sin(a), i % 2 ? "#2a9a64" : "#0e5a37", 1.4);
  }
  b += svg::circle(275, 450, 168, "none", "#2fa56c", 5, "stroke-opacity=\"0.45\"");
  b += svg::circle(275, 450, 178, "none", "#0c4d30", 2, "stroke-opacity=\"0.5\"");
  b += svg::rect(0, 448, 550, 4, 0, "#ffffff", "none", 0, "fill-opacity=\"0.75\"");
  b += svg::rect(60, 58, 430, 784, 26, "none", "#e4c56a", 3, "stroke-opacity=\"0.55\" stroke-dasharray=\"14 10\"");
  return svg::doc(550, 900, b);
}

// An upturned brass cup from straight above: the wide rim, the sloping side lit from the
// upper left, and the small flat base on top with a raised ring.
std::string cup() {
  std::string b;
  b += radial("side", stop(0, "#fff6d0") + stop(0.4, "#f3c95a") + stop(0.8, "#d39a32") + stop(1, "#9a6718"),
              0.4, 0.38, 0.62);
  b += radial("base", stop(0, "#fff8da") + stop(0.6, "#f0c95c") + stop(1, "#c8902a"), 0.4, 0.36, 0.7);
  b += svg::circle(128, 128, 122, "#b07a22", "#6e4610", 4);
  b += svg::circle(128, 128, 112, "url(#side)");
  for (int i = 0; i < 12; ++i) {
    double a = i * 3.14159 / 6;
    b += svg::path("M " + svg::num(128 + 70 * std::cos(a)) + " " + svg::num(128 + 70 * std::sin(a)) + " L " +
                       svg::num(128 + 108 * std::cos(a)) + " " + svg::num(128 + 108 * std::sin(a)),
                   "none", "#a06a1a", 2, "stroke-opacity=\"0.35\"");
  }
  b += svg::circle(128, 128, 68, "#b98324", "#7a4f10", 3);
  b += svg::circle(128, 128, 60, "url(#base)");
  b += svg::circle(128, 128, 44, "none", "#c48d2c", 4);
  b += svg::path("M 62 84 C 78 58 108 44 136 44", "none", "#ffffff", 7, "stroke-opacity=\"0.55\"");
  b += svg::ellipse(106, 104, 16, 9, "#ffffff", "none", 0, "fill-opacity=\"0.6\" transform=\"rotate(-35 106 104)\"");
  return svg::doc(256, 256, b);
}

std::string ball() {
  std::string b;
  b += radial("ball", stop(0, "#ffffff") + stop(0.8, "#ffffff") + stop(1, "#dde2ea"), 0.38, 0.34, 0.7);
  b += svg::circle(64, 64, 58, "url(#ball)", "#8d96a3", 3);
  b += svg::ellipse(46, 40, 14, 9, "#ffffff", "none", 0, "transform=\"rotate(-35 46 40)\"");
  return svg::doc(128, 128, b);
}

std::string circle_marker() {
  std::string b;
  b += svg::circle(128, 128, 112, "#fff2a8", "none", 0, "fill-opacity=\"0.18\"");
  b += svg::circle(128, 128, 112, "none", "#ffe066", 10, "stroke-dasharray=\"26 16\"");
  b += svg::circle(128, 128, 96, "none", "#fff6c4", 3, "stroke-opacity=\"0.7\"");
  return svg::doc(256, 256, b);
}

std::string shadow() {
  return svg::doc(128, 128,
                  radial("sh", stop(0, "#000000", 0.45) + stop(0.7, "#000000", 0.25) + stop(1, "#000000", 0)) +
                      svg::circle(64, 64, 64, "url(#sh)"));
}

// A white key with a rim in the player's colour; the caption (the arrow) sits on top.
std::string pick(const std::string& rim, const std::string& dark) {
  std::string b;
  b += svg::rect(8, 14, 224, 146, 30, "#000000", "none", 0, "fill-opacity=\"0.25\"");
  b += svg::rect(6, 6, 228, 144, 30, dark);
  b += svg::rect(6, 4, 228, 136, 30, rim);
  b += svg::rect(18, 14, 204, 114, 22, "#ffffff");
  b += svg::rect(26, 20, 188, 34, 16, "#eef3ff", "none", 0, "fill-opacity=\"0.9\"");
  return svg::doc(240, 164, b);
}

DT_REGISTER(resources::register_picture("texture/6_felt", [] { return svg::picture(felt(), 550, 900); }));
DT_REGISTER(resources::register_picture("texture/6_cup", [] { return svg::picture(cup(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/6_ball", [] { return svg::picture(ball(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/6_circle", [] { return svg::picture(circle_marker(), 256, 256); }));
DT_REGISTER(resources::register_picture("texture/6_shadow", [] { return svg::picture(shadow(), 128, 128); }));
DT_REGISTER(resources::register_picture("texture/6_pick0", [] { return svg::picture(pick("#3b82f5", "#1d4ed8"), 240, 164); }));
DT_REGISTER(resources::register_picture("texture/6_pick1", [] { return svg::picture(pick("#f04d4d", "#b91c1c"), 240, 164); }));

}  // namespace
}  // namespace dt
