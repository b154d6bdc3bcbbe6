// Pictures and sounds of the spot-the-difference game: twelve backdrops, one picture per
// emoji the pairs use, the board under each pair, and the sounds of a find and a miss.
//
// Every pair keeps its three differences at least 84 picture pixels apart along x or y,
// so the 84-pixel touch squares over them never overlap.
#include "games/classic/spot_difference_art.h"

#include <set>
#include <string>

#include "content/svg.h"
#include "content/synth.h"
#include "engine/resources.h"

namespace dt::spot_art {
namespace {

using C = Change;

// Built on the first call and kept until the program ends, so the references that pair() hands out
// stay valid. The registration at the end of the file and the scene builder read the same table.
const std::vector<Pair>& pairs() {
  // The number of entries must equal kPairs, since the scene asks for each k below kPairs. Within
  // an entry, a difference names its item by index and its place among the three becomes the i of
  // the buttons and markers. In the first pair {4, gone} removes the tulip at (40, 56), and {2,
  // swap} turns the sun at (262, 272) into a moon.
  static const std::vector<Pair> all = {
      {"texture/17_meadow",
       {{"🏠", 90, 130, 84}, {"🌳", 232, 140, 84}, {"🌞", 262, 272, 60}, {"🌥️", 80, 272, 58},
        {"🌷", 40, 56, 44}, {"🌻", 160, 50, 46}, {"🐕", 262, 50, 52}, {"🐦", 170, 228, 36}},
       {{{2, C::swap, "🌙"}, {4, C::gone}, {6, C::swap, "🐈"}}}},
      {"texture/17_beach",
       {{"⛱️", 62, 96, 72}, {"🦀", 170, 40, 46}, {"🐚", 282, 36, 38}, {"⛵", 222, 166, 54},
        {"🐬", 96, 160, 46}, {"🌞", 60, 270, 58}, {"🌥️", 200, 266, 52}, {"🌴", 276, 104, 70}},
       {{{1, C::gone}, {3, C::swap, "🚤"}, {5, C::grow}}}},
      {"texture/17_night",
       {{"🌙", 60, 270, 58}, {"⭐", 150, 286, 28}, {"⭐", 272, 272, 30}, {"⭐", 210, 230, 24},
        {"🦉", 262, 146, 58}, {"🌲", 70, 112, 84}, {"⛺", 166, 80, 72}, {"🔥", 246, 40, 42}},
       {{{2, C::gone}, {4, C::swap, "🦇"}, {7, C::gone}}}},
      {"texture/17_sea",
       {{"🐠", 70, 240, 52}, {"🐟", 240, 252, 48}, {"🐙", 160, 150, 66}, {"🐡", 58, 112, 46},
        {"🦀", 252, 48, 44}, {"🐚", 130, 40, 36}, {"🐢", 266, 144, 52}},
       {{{0, C::swap, "🦐"}, {6, C::gone}, {5, C::grow}}}},
      {"texture/17_room",
       {{"🛋️", 160, 78, 96}, {"🖼️", 88, 232, 62}, {"🕰️", 242, 240, 52}, {"🪴", 36, 70, 58},
        {"💡", 160, 290, 36}, {"🐈", 272, 54, 52}, {"📚", 250, 140, 42}},
       {{{1, C::gone}, {5, C::swap, "🐕"}, {2, C::grow}}}},
      {"texture/17_snow",
       {{"⛄", 160, 112, 92}, {"🌲", 48, 120, 72}, {"🌲", 272, 132, 62}, {"🌨️", 60, 262, 36},
        {"🌨️", 160, 282, 30}, {"🌨️", 262, 252, 36}, {"🐧", 262, 40, 48}},
       {{{0, C::grow}, {5, C::gone}, {6, C::swap, "🦊"}}}},
      {"texture/17_space",
       {{"🚀", 160, 170, 84}, {"🌍", 60, 262, 58}, {"🪐", 264, 256, 62}, {"🛸", 70, 90, 56},
        {"👽", 262, 78, 48}, {"⭐", 160, 48, 28}, {"⭐", 38, 180, 24}, {"⭐", 292, 168, 24}},
       {{{1, C::swap, "🌝"}, {4, C::gone}, {3, C::grow}}}},
      {"texture/17_meadow",
       {{"🌻", 50, 100, 62}, {"🌷", 128, 66, 52}, {"🌹", 210, 90, 52}, {"🌼", 282, 66, 46},
        {"🐝", 88, 222, 38}, {"🦋", 232, 230, 46}, {"🐞", 166, 156, 32}, {"🌞", 282, 286, 44}},
       {{{2, C::swap, "🌵"}, {5, C::gone}, {4, C::grow}}}},
      {"texture/17_table",
       {{"🎂", 160, 122, 96}, {"🎁", 58, 78, 58}, {"🎈", 50, 240, 52}, {"🎈", 270, 240, 52},
        {"🥤", 272, 80, 48}, {"🎉", 160, 272, 46}},
       {{{3, C::gone}, {1, C::swap, "🧸"}, {4, C::swap, "🍩"}}}},
      {"texture/17_meadow",
       {{"🏔️", 160, 196, 116}, {"🌲", 40, 128, 62}, {"🌲", 282, 128, 62}, {"🦆", 108, 56, 42},
        {"🛶", 222, 58, 54}, {"🌥️", 58, 282, 46}, {"🦅", 272, 282, 38}},
       {{{4, C::gone}, {3, C::swap, "🦢"}, {5, C::gone}}}},
      {"texture/17_desert",
       {{"🌵", 58, 112, 72}, {"🌵", 252, 100, 58}, {"🐪", 160, 88, 82}, {"🌞", 262, 270, 62},
        {"🦂", 86, 36, 38}, {"🦅", 80, 262, 42}},
       {{{1, C::gone}, {3, C::grow}, {4, C::swap, "🐍"}}}},
      {"texture/17_forest",
       {{"🍄", 58, 58, 46}, {"🍄", 232, 50, 42}, {"🦔", 148, 60, 48}, {"🌳", 60, 204, 92},
        {"🌳", 262, 212, 82}, {"🐿️", 160, 178, 46}, {"🐌", 282, 120, 32}},
       {{{1, C::swap, "🌰"}, {5, C::gone}, {3, C::swap, "🌲"}}}},
      {"texture/17_street",
       {{"🚗", 88, 58, 72}, {"🚌", 240, 70, 82}, {"🚦", 160, 152, 60}, {"🏢", 58, 232, 92},
        {"🏠", 262, 222, 72}, {"🌳", 160, 244, 58}},
       {{{0, C::swap, "🚕"}, {2, C::gone}, {4, C::swap, "🏪"}}}},
      {"texture/17_table",
       {{"🍎", 60, 242, 58}, {"🍌", 160, 252, 58}, {"🍇", 262, 242, 58}, {"🍊", 60, 142, 58},
        {"🍓", 160, 142, 52}, {"🍐", 262, 142, 58}, {"🍉", 90, 50, 62}, {"🍒", 232, 50, 52}},
       {{{4, C::swap, "🍋"}, {2, C::gone}, {6, C::grow}}}},
      {"texture/17_meadow",
       {{"🐸", 80, 80, 56}, {"🦆", 222, 90, 52}, {"🌸", 150, 36, 38}, {"🐢", 262, 36, 44},
        {"🐞", 40, 200, 32}, {"🐇", 160, 186, 60}, {"🌈", 160, 282, 78}},
       {{{6, C::gone}, {0, C::swap, "🐊"}, {5, C::grow}}}},
      {"texture/17_sky",
       {{"🎈", 60, 232, 52}, {"🎈", 150, 262, 52}, {"🎈", 252, 222, 52}, {"🪁", 262, 110, 58},
        {"🛩️", 90, 120, 58}, {"🌥️", 180, 150, 62}, {"🐦", 40, 50, 32}},
       {{{1, C::gone}, {4, C::swap, "🚁"}, {3, C::grow}}}},
      {"texture/17_meadow",
       {{"🏰", 160, 150, 122}, {"🐉", 270, 262, 62}, {"🛡️", 48, 56, 46}, {"👑", 272, 56, 46},
        {"🦄", 58, 206, 58}},
       {{{1, C::gone}, {2, C::swap, "🏹"}, {4, C::swap, "🐴"}}}},
      {"texture/17_room",
       {{"🤖", 160, 142, 102}, {"🔧", 50, 58, 42}, {"🔩", 272, 58, 38}, {"💡", 160, 290, 36},
        {"🔋", 50, 232, 42}, {"🖥️", 270, 222, 58}, {"🧲", 60, 142, 38}},
       {{{4, C::gone}, {5, C::swap, "📺"}, {1, C::swap, "🔨"}}}},
      {"texture/17_room",
       {{"📚", 58, 58, 52}, {"🎒", 160, 118, 58}, {"🍎", 272, 58, 46}, {"🌐", 262, 164, 52},
        {"🕰️", 160, 272, 42}, {"📐", 58, 182, 46}, {"🖍️", 160, 36, 38}},
       {{{2, C::gone}, {4, C::swap, "📅"}, {5, C::grow}}}},
      {"texture/17_beach",
       {{"⛵", 160, 168, 92}, {"🐙", 58, 70, 52}, {"🦜", 262, 262, 42}, {"🏝️", 272, 96, 62},
        {"💰", 168, 46, 46}, {"🐳", 58, 192, 58}, {"🌥️", 70, 282, 42}},
       {{{5, C::swap, "🦈"}, {4, C::gone}, {2, C::swap, "🦅"}}}},
  };
  return all;
}

// ---- backdrops (320 x 320) -------------------------------------------------------------

std::string land(const char* sky_top, const char* sky_bottom, const char* ground, double horizon,
                 const std::string& extra = {}) {
  // The id "s" has to match the url(#s) in the next shape. Each backdrop is a document of its own,
  // so they can all use the same id.
  std::string b = svg::linear_gradient("s", {{0, sky_top}, {1, sky_bottom}});
  b += svg::rect(0, 0, 320, 320, 0, "url(#s)");
  // SVG counts y from the top, unlike the items, so a larger horizon gives less ground. For 200
  // the edge runs from 200 on the left to 194 on the right, then closes along the bottom.
  b += svg::path("M 0 " + svg::num(horizon) + " C 100 " + svg::num(horizon - 14) + " 220 " +
                     svg::num(horizon + 10) + " 320 " + svg::num(horizon - 6) + " L 320 320 L 0 320 Z",
                 ground);
  // The extra shapes come last and so lie over both sky and ground.
  return svg::doc(320, 320, b + extra);
}

// The kind is the part of the texture name after "texture/17_". A kind that matches none of the
// tests falls through to the sky picture instead of failing, so a new backdrop needs its own
// branch as well as an entry in register_pictures.
std::string backdrop(const std::string& kind) {
  if (kind == "meadow") return land("#8fd0ff", "#dff3ff", "#7cc86a", 200);
  if (kind == "beach")
    return land("#8fd0ff", "#e6f6ff", "#2f8fd8", 130,
                svg::path("M 0 210 C 120 196 220 216 320 200 L 320 320 L 0 320 Z", "#f2d89a"));
  if (kind == "night") {
    std::string s;
    // The stars are placed by arithmetic on i, so the picture comes out the same every time. The
    // remainder keeps y between 20 and 129, above the horizon at 210: star 3 gets x 89 and y 20 +
    // 159 % 110 = 69.
    for (int i = 0; i < 14; ++i) s += svg::circle(20 + i * 23, 20 + (i * 53) % 110, 1.6, "#fff6c8");
    return land("#0b1130", "#2a3a70", "#1f3a2c", 210, s);
  }
  if (kind == "sea") {
    std::string s = svg::path("M 0 280 C 80 270 200 290 320 276 L 320 320 L 0 320 Z", "#e7cf93");
    for (int i = 0; i < 5; ++i) s += svg::circle(40 + i * 64, 60 + (i % 2) * 40, 5, "#ffffff", "none", 0, "fill-opacity=\"0.5\"");
    // With the horizon at 330 the ground edge stays between 324 and 330, below the 320-pixel
    // picture, so the gradient alone fills the water and the sand in s forms the sea bed.
    return land("#4cc3ff", "#0a5fa8", "#0a5fa8", 330, s);
  }
  if (kind == "room") {
    std::string b = svg::rect(0, 0, 320, 320, 0, "#f3e3c3");
    for (int i = 0; i < 8; ++i) b += svg::rect(i * 40 + 18, 0, 4, 220, 0, "#eadab8");
    b += svg::rect(0, 220, 320, 100, 0, "#c8925a");
    for (int i = 0; i < 4; ++i) b += svg::line(0, 240 + i * 22, 320, 240 + i * 22, "#b07a46", 2);
    // Drawn after wall and floor, this strip from 214 to 222 covers their joint at 220.
    b += svg::rect(0, 214, 320, 8, 0, "#9c6a3c");
    return svg::doc(320, 320, b);
  }
  if (kind == "snow") return land("#b9d8f2", "#eef6ff", "#ffffff", 190);
  if (kind == "space") {
    std::string b = svg::rect(0, 0, 320, 320, 0, "#0a0a22");
    // Multiplying by 97 and 61 and wrapping at 320 scatters the stars without random numbers. Each
    // third one, starting with i = 0, has radius 2 and the rest 1.2.
    for (int i = 0; i < 30; ++i) b += svg::circle((i * 97) % 320, (i * 61) % 320, (i % 3) ? 1.2 : 2, "#ffffff");
    // Centred 20 pixels above the bottom edge with radius 70, so only part of the disc is in the
    // picture. At half opacity it lets the stars behind it show through.
    b += svg::circle(250, 300, 70, "#3b2a6b", "none", 0, "fill-opacity=\"0.5\"");
    return svg::doc(320, 320, b);
  }
  if (kind == "desert")
    return land("#ffb35c", "#ffe1a8", "#e9b96a", 190,
                svg::path("M 0 250 C 90 230 200 260 320 240 L 320 320 L 0 320 Z", "#d9a456"));
  if (kind == "table") {
    std::string b = svg::rect(0, 0, 320, 320, 0, "#ffffff");
    // Eight squares of 40 pixels fill the 320-pixel side. Squares whose row and column add up to
    // an even number are tinted, the others keep the white below.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if ((r + c) % 2 == 0) b += svg::rect(c * 40, r * 40, 40, 40, 0, "#f7b2b2");
    return svg::doc(320, 320, b);
  }
  if (kind == "forest")
    return land("#3f7d4e", "#8fbf7a", "#6b4f2f", 210,
                svg::path("M 0 210 C 60 200 120 220 180 206 C 240 196 290 214 320 204", "none", "#4a3720", 6));
  if (kind == "street") {
    std::string b = land("#9fd6ff", "#e8f6ff", "#7d8794", 200);
    // Six is the length of the closing "</svg>". This relies on svg::doc ending with exactly that
    // tag and nothing after it, not even a newline; the return below puts the tag back.
    b.erase(b.size() - 6);  // reopen the document for the road marks
    b += svg::rect(0, 196, 320, 10, 0, "#c9ced6");
    for (int i = 0; i < 6; ++i) b += svg::rect(10 + i * 56, 270, 32, 8, 2, "#ffffff");
    return b + "</svg>";
  }
  // sky
  std::string s;
  // Three clouds at x 60, 160 and 260, the middle one 40 pixels lower.
  for (int i = 0; i < 3; ++i)
    s += svg::ellipse(60 + i * 100, 60 + (i % 2) * 40, 40, 14, "#ffffff", "none", 0, "fill-opacity=\"0.7\"");
  return land("#5bb8ff", "#d8f0ff", "#8ccf72", 300, s);
}

// The rim is 6 wide and centred on the rectangle's edge, so it reaches 3 pixels outwards. The
// inset of 4 keeps it inside the picture.
std::string board() {
  // The board the pair lies on: a warm card with a soft rim.
  return svg::doc(700, 350, svg::rect(4, 4, 692, 342, 28, "#fff8ea", "#d9c39a", 6));
}

std::string desk() {
  // The table the game lies on: soft blue-grey with a faint dotted pattern.
  std::string b = svg::rect(0, 0, 256, 256, 0, "#dfe7f2");
  // Odd rows are shifted by 16, half the 32-pixel spacing, which staggers the dots.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) b += svg::circle(16 + c * 32 + (r % 2) * 16, 16 + r * 32, 3, "#cfd9e8");
  return svg::doc(256, 256, b);
}

// Hexadecimal keeps the path plain ASCII. The star's UTF-8 bytes e2 ad 90 give "e2ad90". The text
// must be non-null and end in a zero byte.
std::string key_of(const char* emoji) {
  // The emoji's bytes in hexadecimal: a name that is the same for the same emoji.
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (const char* c = emoji; *c; ++c) {
    // Where char is signed, a byte such as 0xe2 is negative and its shifted value would index
    // before the start of hex. As unsigned it gives 14 and 2, so "e2".
    auto b = static_cast<unsigned char>(*c);
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// Registers a picture for each path the scene can ask for: backdrops, desk, board and emoji. The
// kinds listed here must cover each backdrop named in pairs().
bool register_pictures() {
  for (const char* kind : {"meadow", "beach", "night", "sea", "room", "snow", "space", "desert", "table",
                           "forest", "street", "sky"}) {
    std::string k = kind;
    // The name is captured by value, because the function may be called after the loop variable is
    // gone.
    resources::register_picture("texture/17_" + k, [k] { return svg::picture(backdrop(k), 320, 320); });
  }
  resources::register_picture("texture/17_desk", [] { return svg::picture(desk(), 256, 256); });
  resources::register_picture("texture/17_board", [] { return svg::picture(board(), 700, 350); });
  std::set<std::string> done;
  auto add = [&](const char* emoji) {
    std::string path = emoji_picture(emoji);
    // Emoji recur within and across pairs, as the night pair's three stars do. The insert fails
    // for a path already seen, so each is registered once.
    if (!done.insert(path).second) return;
    std::string e = emoji;
    resources::register_picture(path, [e] { return Picture{.emoji = e}; });
  };
  for (const Pair& p : pairs()) {
    for (const Item& i : p.items) add(i.emoji);
    // Only a swap brings in a second emoji. For gone and grow the pointer is null, which key_of
    // could not read.
    for (const Difference& d : p.differences)
      if (d.emoji) add(d.emoji);
  }
  return true;
}

// ---- sounds ----------------------------------------------------------------------------

using synth::Tone;
using synth::Wave;

// The second note starts at 0.08 s, before the first ends at 0.12 s, so they run together. The
// quiet third tone is an octave above the second, 3136 against 1568 Hz.
AudioClip found() {
  // A bright two-note ding, up a fifth.
  return synth::make({
      Tone{.length = 0.12f, .freq = 1047, .volume = 0.5f, .attack = 0.002f, .release = 0.1f},
      Tone{.start = 0.08f, .length = 0.3f, .freq = 1568, .volume = 0.55f, .attack = 0.002f, .release = 0.25f},
      Tone{.start = 0.08f, .length = 0.25f, .freq = 3136, .volume = 0.12f, .attack = 0.002f, .release = 0.2f},
  });
}

// The first buzz ends at 0.14 s and the second starts at 0.16 s, a short gap that separates them.
// The 110 Hz tone lasts 0.36 s, to the end of the second, and binds them.
AudioClip miss() {
  // A soft low double buzz, a falling step.
  return synth::make({
      Tone{.length = 0.14f, .freq = 220, .freq_end = 200, .volume = 0.5f, .wave = Wave::triangle, .attack = 0.004f, .release = 0.06f},
      Tone{.start = 0.16f, .length = 0.2f, .freq = 175, .freq_end = 150, .volume = 0.5f, .wave = Wave::triangle, .attack = 0.004f, .release = 0.1f},
      Tone{.length = 0.36f, .freq = 110, .volume = 0.25f, .attack = 0.004f, .release = 0.12f},
  });
}

}  // namespace

// The index is not checked: k must lie between 0 and kPairs - 1.
const Pair& pair(int k) { return pairs()[size_t(k)]; }

// Registration and the scene both form the path here, so the two agree for the same emoji bytes.
std::string emoji_picture(const char* emoji) { return "texture/17_e" + key_of(emoji); }

// Works on a copy, so the table keeps the left-hand picture. An item that no difference names
// comes back as it was. The centre never changes, which is why the buttons and markers can use the
// left-hand position on both images.
Item changed(const Pair& p, int item) {
  Item it = p.items[size_t(item)];
  for (const Difference& d : p.differences) {
    if (d.item != item) continue;
    switch (d.change) {
      // A swap must carry an emoji, since the scene turns it straight into a path. Size and place
      // stay those of the old item.
      case Change::swap: it.emoji = d.emoji; break;
      // The scene adds no image for an item of size 0.
      case Change::gone: it.size = 0; break;
      // The item grows about its centre: the beach sun goes from 58 to 87 pixels.
      case Change::grow: it.size *= 1.5f; break;
    }
  }
  return it;
}

DT_REGISTER(register_pictures());
// The two clip names must match those set on "as_act" and "as_miss" in the scene.
DT_REGISTER(resources::register_clip("wav/17_found", found));
DT_REGISTER(resources::register_clip("wav/17_miss", miss));

}  // namespace dt::spot_art
