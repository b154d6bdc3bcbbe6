#include "shell/result_screen.h"


#include <algorithm>
#include <string>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "shell/button_click.h"
#include "shell/pause_panel.h"

namespace dt {

namespace {

constexpr int kLines = 5;
constexpr float kGrowth = 0.05f;  // of a bar's width per frame
constexpr Color kWinColour{1, 0.86f, 0.35f, 1};
constexpr Color kLoseColour{0.7f, 0.75f, 0.85f, 1};
constexpr Color kDrawColour{1, 1, 1, 1};
// Distance of the celebration camera from the plane of the festival points.
constexpr float kCameraDepth = 10;

std::string key2(const char* base, int p, int k) { return base + std::to_string(p) + std::to_string(k); }
std::string key1(const char* base, int p) { return base + std::to_string(p); }

// Length in bytes of the UTF-8 sequence starting at s[i], or 0 when it is broken.
size_t utf8_length(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::vector<std::string> split_characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = utf8_length(s, i);
    if (n == 0) n = 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string printable_name(const std::string& s, size_t max_chars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < s.size() && chars < max_chars;) {
    size_t n = utf8_length(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      i += 1;
    } else if (n == 1 && (static_cast<unsigned char>(s[i]) < 0x20 || s[i] == 0x7F)) {
      out += ' ';
      i += 1;
    } else {
      out += s.substr(i, n);
      i += n;
    }
    ++chars;
  }
  return out;
}

void c_result::start() {
  Scene& s = scene();
  // 1.
  in_half = kScreenHeight / 2.0f;
  ctext = s.find("ctext")->get<c_text>();
  as_last = s.find("as_last")->get<AudioSource>();
  // 2.
  for (int p = 0; p < 2; ++p) {
    i_ends[p] = s.find(key1("i_end", p))->get<Image>();
    t_lasts[p] = s.find(key1("t_last", p))->get<Text>();
    for (int k = 0; k < kLines; ++k) t_games[p][k] = s.find(key2("t_game", p, k))->get<Text>();
    for (int k = 0; k < 3; ++k) g_festpoints[p][k] = s.find(key2("g_festpoint", p, k));
  }
  // 3.
  for (int p = 0; p < 2; ++p) {
    i_ends[p]->object().set_active(false);
    t_lasts[p]->object().set_active(false);
    for (int k = 0; k < kLines; ++k) {
      t_games[p][k]->object().set_local_scale({0, 1, 1});
      t_games[p][k]->text.clear();
    }
  }
  // 4.
  f_games();
  for (int p = 0; p < 2; ++p)  // lines past the record show no underline either
    for (int k = 0; k < kLines; ++k)
      if (GameObject* u = s.find(key2("i_line", p, k))) u->set_active(!t_games[p][k]->text.empty());
  // 5.
  p_menu = s.find("p_menu");
  p_menu->set_active(false);
  // 6.
  bo_games[0] = true;
  // The headings and the hint of each side, in the stored language.
  bool korean = is_korean(engine());
  for (int p = 0; p < 2; ++p) {
    if (GameObject* h = s.find(key1("t_head", p))) h->get<Text>()->text = korean ? "결과" : "RESULT";
    if (GameObject* h = s.find(key1("t_hint", p)))
      h->get<Text>()->text = korean ? "화면을 터치하세요" : "Tap the screen";
  }
}

void c_result::update() {
  // 1. Input: the back request at any time; a tap once the verdict stands.
  Input& in = engine().input();
  if (in.back_request()) f_pause();
  if (in.is_touch_path()) {
    if (!in.touches().empty() && in.touches()[0].phase == TouchPhase::began && bo_end) f_pause();
  } else if (in.mouse_pressed(MouseButton::left) && bo_end) {
    f_pause();
  }
  // 2.
  if (bo_end) return;
  // 3. The bars grow one after another, also while the panel is open.
  for (int k = 0; k < kLines; ++k) {
    if (!bo_games[k]) continue;
    for (int p = 0; p < 2; ++p) {
      GameObject& bar = t_games[p][k]->object();
      float w = bar.local_scale().x;
      bar.set_local_scale({w + kGrowth, 1, 1});
      if (w > 1 && bo_games[k]) {
        bo_games[k] = false;
        if (k < kLines - 1) bo_games[k + 1] = true;
        else f_end();
      }
    }
  }
}

void c_result::f_games() {
  // Every character of the record counts; any character but "1" and "2" is shown like
  // "0" and counts for nobody unless it is "0". The table has five lines a side, so a
  // record that no menu wrote, longer than five, shows its first five only.
  std::vector<std::string> games = split_characters(engine().settings().get_text("score"));
  int wins[2] = {0, 0};
  for (const std::string& g : games) {
    if (g == "0") ++wins[0];
    else if (g == "1") ++wins[1];
  }
  in_wins = {wins[0], wins[1]};
  if (wins[0] < wins[1]) in_win = 1;
  else if (wins[0] == wins[1]) in_win = 2;
  for (size_t k = 0; k < games.size() && k < size_t(kLines); ++k) {
    std::string name = printable_name(engine().settings().get_text("gamename" + std::to_string(k)));
    Text& low = *t_games[0][k];
    Text& up = *t_games[1][k];
    if (games[k] == "1") {
      up.text = name + " : " + ctext->victory;
      low.text = name + " : " + ctext->defeat;
      up.color = kWinColour;
      low.color = kLoseColour;
    } else if (games[k] == "2") {
      low.text = up.text = name + " : " + ctext->draw;
      low.color = up.color = kDrawColour;
    } else {
      low.text = name + " : " + ctext->victory;
      up.text = name + " : " + ctext->defeat;
      low.color = kWinColour;
      up.color = kLoseColour;
    }
  }
}

void c_result::f_end() {
  bo_end = true;
  int w = in_win == 1 ? 1 : 0;
  int l = 1 - w;
  for (int p = 0; p < 2; ++p) {
    i_ends[p]->picture = s_win;
    t_lasts[p]->text = ctext->draw;
  }
  if (in_win <= 1) {
    i_ends[l]->picture = s_lose;
    t_lasts[w]->text = ctext->victory;
    t_lasts[l]->text = ctext->defeat;
  }
  for (int p = 0; p < 2; ++p) {
    // The winner's caption in gold, the loser's plain; a draw leaves both white.
    t_lasts[p]->color = in_win == 2 ? kDrawColour : p == w ? kWinColour : kLoseColour;
    // The tally, each player's own games first.
    if (GameObject* tally = scene().find(key1("t_tally", p))) {
      tally->get<Text>()->text = std::to_string(in_wins[size_t(p)]) + " : " + std::to_string(in_wins[size_t(1 - p)]);
      tally->set_active(true);
    }
    i_ends[p]->object().set_active(true);
    t_lasts[p]->object().set_active(true);
    if (GameObject* hint = scene().find(key1("t_hint", p))) hint->set_active(true);
  }
  f_fest(w, l);
}

void c_result::f_fest(int n, int /*m*/) {
  Scene& s = scene();
  auto copy_at = [&](const std::string& path, int k) {
    if (GameObject* point = g_festpoints[n][k].get()) s.instantiate(path, point->position(), point->rotation());
  };
  copy_at(g_fest02, 0);
  copy_at(g_fest01, 1);
  copy_at(g_fest01, 2);
  if (as_last) as_last->play();
}

void c_result::f_pause() {
  engine().set_time_scale(0);
  bo_pause = true;
  p_menu->set_active(true);
  for (const char* name : {"t_menu_title", "t_menu_title1"})
    if (GameObject* t = scene().find(name)) t->get<Text>()->text = ctext->returnmainmenu;
}

void c_result::f_resume() {
  engine().set_time_scale(1);
  bo_pause = false;
  p_menu->set_active(false);
}

void c_result::f_returnmenu() {
  engine().set_time_scale(1);
  engine().load_scene("main");
}

// ---------------------------------------------------------------------------
// The scene

namespace {

constexpr float kLineFont = 34;
constexpr float kLineRoom = 672;  // pixels a result line may cover, 24 px from each edge

// A generous guess of a caption's width in font sizes: the widest Latin letters (M, W, m,
// w) a full square, other capitals 0.8, the rest 0.6, any other character (Hangul, signs)
// a full square.
float width_in_font_sizes(const std::string& s) {
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w') w += 1;
    else if (c < 0x80) w += (c >= 'A' && c <= 'Z') ? 0.8f : 0.6f;
    else if ((c & 0xC0) != 0x80) w += 1;  // the first byte of a longer character
  }
  return w;
}

// A caption is drawn at its font size whatever its width scale, so a result line shows
// its growth by its letters growing with its width scale up to their full size (the
// underline below it stretches with the scale by itself). A line too long for the screen
// (a stored name no menu wrote) is drawn smaller so that it stays whole.
class c_result_line : public Behaviour<c_result_line> {
 public:
  void update() override {
    Text& t = *object().get<Text>();
    float full = std::min(kLineFont, kLineRoom / std::max(1.0f, width_in_font_sizes(t.text)));
    t.font_size = full * std::clamp(object().local_scale().x, 0.0f, 1.0f);
  }
};

// The world point under a point of a player's panel, on the plane the camera sees at
// depth kCameraDepth (60 degrees vertical field: 640 px per tan(30°) * depth units).
Vec3 world_under(int p, Vec2 panel_point) {
  Vec2 sp = panel_to_screen(p == 0 ? Panel::lower : Panel::upper, panel_point);
  float units_per_px = 2 * kCameraDepth * 0.57735027f / kScreenHeight;
  return {(sp.x - kScreenWidth / 2.0f) * units_per_px, (sp.y - kScreenHeight / 2.0f) * units_per_px, 0};
}

void build_result(Scene& s) {
  GameObject& ct = s.create("ctext");
  ct.add<c_text>();
  GameObject& cam_obj = s.create("Main Camera");
  auto& cam = cam_obj.add<Camera>();
  cam.fov = 60;
  cam.background = {0.1f, 0.11f, 0.19f, 1};
  cam_obj.set_position({0, 0, -kCameraDepth});
  c_result& r = cam_obj.add<c_result>();
  s.create("as_last").add<AudioSource>().clip = "wav/sh_fanfare";

  GameObject& mid = add_canvas(s, {.name = "c_middle", .panel = Panel::screen});
  add_image(s, {.name = "i_divider", .parent = &mid, .pos = {360, 640}, .size = {720, 4},
                .color = {1, 1, 1, 0.3f}, .raycast_target = false});

  for (int p = 0; p < 2; ++p) {
    Color side = p == 0 ? Color{0.35f, 0.6f, 1, 1} : Color{1, 0.45f, 0.45f, 1};
    GameObject& c = add_canvas(s, {.name = key1("c_side", p), .panel = p == 0 ? Panel::lower : Panel::upper});
    add_image(s, {.name = key1("i_edge", p), .parent = &c, .pos = {360, 6}, .size = {720, 12}, .color = side,
                  .raycast_target = false});
    add_text(s, {.name = key1("t_head", p), .parent = &c, .pos = {360, 600}, .size = {600, 50},
                 .font_size = 34, .color = side});
    add_image(s, {.name = key1("i_end", p), .parent = &c, .pos = {150, 500}, .size = {170, 170},
                  .raycast_target = false});
    add_text(s, {.name = key1("t_last", p), .parent = &c, .pos = {450, 520}, .size = {440, 90}, .font_size = 60,
                 .color = {1, 0.92f, 0.6f, 1}});
    add_text(s, {.name = key1("t_tally", p), .parent = &c, .pos = {450, 445}, .size = {300, 70}, .font_size = 54,
                 .color = side, .active = false});
    // A line's caption box is far wider than the screen, so it never wraps while the line
    // grows; the underline below it shows the growth.
    for (int k = 0; k < kLines; ++k) {
      GameObject& line = add_text(s, {.name = key2("t_game", p, k), .parent = &c,
                                      .pos = {360, 370 - 60.0f * float(k)}, .size = {8000, 54}, .font_size = kLineFont});
      line.add<c_result_line>();
      add_image(s, {.name = key2("i_line", p, k), .parent = &line, .pos = {0, -27}, .size = {640, 4},
                    .color = {side.r, side.g, side.b, 0.55f}, .raycast_target = false});
    }
    add_text(s, {.name = key1("t_hint", p), .parent = &c, .pos = {360, 50}, .size = {600, 44}, .font_size = 28,
                 .color = {1, 1, 1, 0.6f}, .active = false});
    // Festival points around the verdict picture.
    Vec2 points[3] = {{150, 500}, {70, 420}, {640, 420}};
    for (int k = 0; k < 3; ++k) {
      GameObject& fp = s.create(key2("g_festpoint", p, k));
      fp.set_position(world_under(p, points[k]));
      if (p == 1) fp.set_euler({0, 0, 180});
    }
  }

  // Pause panel: a dimmed screen and one half for each player.
  GameObject& p_menu = s.create("p_menu");
  GameObject& on_top = add_canvas(s, {.name = "c_menu", .panel = Panel::screen, .order = 50});
  p_menu.set_parent(&on_top, false);
  Ref<c_result> ref(&r);
  add_pause_sides(s, p_menu, {.on_resume = calls(ref, &c_result::f_resume),
                              .on_menu = calls(ref, &c_result::f_returnmenu)});
  add_button_clicks(s);
}

}  // namespace

DT_REGISTER(resources::register_scene("result", build_result));

}  // namespace dt
