/*
 * Runs a text script against the engine, one command a line, and prints what the commands ask for.
 * run_script splits each line into a Line and hands it to one Driver, whose run picks the command.
 * Commands that touch, click or type queue their input in pending_, and advance gives it to the
 * engine with the next frame, adding the fingers and buttons still held. Queued input therefore
 * has no effect until a command steps a frame. A bad line throws BadLine, which ends the script
 * with a message and the result 2.
 */
#include "platform/headless_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace dt {

// Rounds to four decimals and cuts trailing zeros: 1.5 prints as "1.5" and 2 as "2". A tiny
// negative such as -0.00001 comes out of snprintf as "-0.0000", is cut to "-0" and ends as "0", so
// the sign of a rounded zero never shows in the output.
std::string format_number(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  if (auto dot = s.find('.'); dot != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// Keeps a printed text on one line and its closing quote unmistakable: a quote or backslash gets a
// backslash in front, and a line break becomes a backslash and an n.
std::string escape_text(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Thrown by a command for a bad line; caught by run_script, never crosses a frame.
struct BadLine {
  std::string message;
};

// A piece of the line with its offsets in raw, end being one past the last character. rest and
// raw_after cut from raw by these offsets, so blanks inside a name or text survive.
struct Token {
  std::string_view text;
  size_t begin = 0, end = 0;
};

// The carriage return counts as blank because getline leaves it at the end of a line that closes
// with CR LF.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// One script line split into blank-separated tokens up to its comment.
struct Line {
  std::string_view raw;
  size_t comment = 0;  // where the comment starts (raw.size() if none)
  std::vector<Token> tokens;

  // raw and the tokens are views into the caller's string, which must outlive the Line and stay
  // unchanged.
  explicit Line(std::string_view s) : raw(s), comment(s.size()) {
    // A '#' inside a word is part of it: "box#1" is one token, while "box #1" is the token "box"
    // and a comment.
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] == '#' && (i == 0 || is_blank(s[i - 1]))) {
        comment = i;
        break;
      }
    size_t i = 0;
    while (i < comment) {
      while (i < comment && is_blank(raw[i])) ++i;
      if (i >= comment) break;
      size_t b = i;
      while (i < comment && !is_blank(raw[i])) ++i;
      tokens.push_back({raw.substr(b, i - b), b, i});
    }
  }

  size_t size() const { return tokens.size(); }
  // Token 0 is the command, so the first argument is k = 1; what names the missing argument in the
  // message.
  std::string_view arg(size_t k, const char* what) const {
    if (k >= tokens.size()) throw BadLine{std::string("missing ") + what};
    return tokens[k].text;
  }
  void expect_at_most(size_t n) const {
    if (tokens.size() > n)
      throw BadLine{"unexpected argument \"" + std::string(tokens[n].text) + "\""};
  }
  // Tokens k.. up to the comment, blanks at both ends trimmed (object names, keys).
  std::string rest(size_t k, const char* what) const {
    if (k >= tokens.size()) throw BadLine{std::string("missing ") + what};
    // One cut from the first to the last token, not a join: "press Big  Button # note" gives "Big
    // Button" with both inner blanks.
    return std::string(raw.substr(tokens[k].begin, tokens.back().end - tokens[k].begin));
  }
  // Everything after token k, comments included, leading blanks skipped (free text).
  std::string raw_after(size_t k) const {
    // Reads from raw and does not stop at the comment. Token k must exist, so callers check that
    // first.
    size_t i = tokens[k].end;
    while (i < raw.size() && is_blank(raw[i])) ++i;
    // Only carriage returns are cut from the end; trailing spaces belong to the text.
    std::string s(raw.substr(i));
    while (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
  }
};

double parse_real(std::string_view s, const char* what) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it can't use, so "3px" is caught by comparing p with
  // the end. It also accepts "inf" and "nan", which isfinite turns away before they can reach a
  // position or a frame count.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
    throw BadLine{std::string(what) + " is not a number: \"" + std::string(s) + "\""};
  return v;
}

// A day of frames: the longest run one line may ask for.
constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
// The longest line a script may have.
constexpr size_t kMaxLineBytes = 64 * 1024;

long long parse_integer(std::string_view s, const char* what, long long lo, long long hi) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size())
    throw BadLine{std::string(what) + " is not a whole number: \"" + std::string(s) + "\""};
  // Both bounds are allowed values.
  if (v < lo || v > hi)
    throw BadLine{std::string(what) + " out of range: " + std::string(s)};
  return v;
}

std::string vec3_text(Vec3 v) {
  return "(" + format_number(v.x) + "," + format_number(v.y) + "," + format_number(v.z) + ")";
}

std::string color_text(Color c) {
  return "(" + format_number(c.r) + "," + format_number(c.g) + "," + format_number(c.b) + "," +
         format_number(c.a) + ")";
}

// The picture an object shows itself: its image's, else its renderer's first material's.
std::string own_picture(const GameObject& obj) {
  if (auto* img = obj.get<Image>(); img && !img->picture.empty()) return img->picture;
  if (auto* mr = obj.get<MeshRenderer>(); mr && !mr->materials.empty() && !mr->material().picture.empty())
    return mr->material().picture;
  return {};
}

// Searches depth first in child order, so an object without a picture of its own shows the first
// one found below it. Whether a child is active plays no part.
std::string picture_of(const GameObject& obj) {
  if (std::string p = own_picture(obj); !p.empty()) return p;
  for (const GameObject* ch : obj.children())
    if (std::string p = picture_of(*ch); !p.empty()) return p;
  return {};
}

class Driver {
 public:
  // Keeps references to the engine, the output and the hooks, so all three must outlive the
  // driver.
  Driver(Engine& engine, std::ostream& out, const DriverHooks& hooks)
      : engine_(engine), out_(out), hooks_(hooks) {}

  void run(const Line& l) {
    if (l.size() == 0) return;
    const std::string_view cmd = l.tokens[0].text;
    if (cmd == "load") return load(l);
    if (cmd == "set") return set(l);
    // The comma with void() drops whatever remove gives back, which lets a void function return on
    // this line.
    if (cmd == "del") return engine_.settings().remove(l.rest(1, "key")), void();
    if (cmd == "get") return get(l);
    if (cmd == "key") return key(l);
    // The commands above work without a scene; those below need one. The name is checked before
    // the scene, so a misspelt command is reported as unknown even when nothing is loaded.
    if (!is_known(cmd)) throw BadLine{"unknown command \"" + std::string(cmd) + "\""};
    if (!engine_.scene()) throw BadLine{std::string(cmd) + ": no scene loaded yet (load NAME first)"};

    if (cmd == "frames") {
      l.expect_at_most(2);
      advance(parse_integer(l.arg(1, "frame count"), "frame count", 0, kMaxFrames));
    } else if (cmd == "seconds") {
      l.expect_at_most(2);
      double t = parse_real(l.arg(1, "seconds"), "seconds");
      if (t < 0) throw BadLine{"seconds must not be negative"};
      // Checked before the cast below, so the frame count stays within a day and fits the integer.
      if (!(t <= double(kMaxFrames) / 60)) throw BadLine{"seconds out of range (at most a day)"};
      // Sixty frames make a second, and a part of a frame counts as a whole one: 0.5 gives 30, and
      // 0.01 gives 0.6, so 1. The small subtraction keeps a product that rounding pushed just
      // above a whole number from costing an extra frame.
      advance((long long)std::ceil(t * 60 - 1e-9));
    } else if (cmd == "tap") {
      l.expect_at_most(3);
      tap(point(l, 1));
    } else if (cmd == "touch") {
      touch(l);
    } else if (cmd == "mouse") {
      mouse(l);
    } else if (cmd == "press") {
      press(l.rest(1, "object name"));
    } else if (cmd == "down") {
      down(l.rest(1, "object name"));
    } else if (cmd == "up") {
      up(l.rest(1, "object name"));
    } else if (cmd == "back") {
      l.expect_at_most(1);
      pending_.back = true;
    } else if (cmd == "print") {
      print(l.rest(1, "object name"));
    } else if (cmd == "screen") {
      std::string name = l.rest(1, "object name");
      // screen_point has already printed the reason when it returns null, so there is no else
      // branch here or in tap-object.
      if (auto p = screen_point(name, "screen")) out_ << name << " at " << format_number(p->x) << " " << format_number(p->y) << "\n";
    } else if (cmd == "tap-object") {
      std::string name = l.rest(1, "object name");
      if (auto p = screen_point(name, "tap-object")) tap(*p);
    } else if (cmd == "scene") {
      l.expect_at_most(1);
      out_ << "scene = " << engine_.scene()->name() << "\n";
    } else if (cmd == "timescale") {
      l.expect_at_most(1);
      out_ << "timescale = " << format_number(engine_.time_scale()) << "\n";
    } else if (cmd == "count") {
      count(l.rest(1, "object name"));
    } else if (cmd == "sounds") {
      l.expect_at_most(1);
      out_ << "sounds:";
      for (const std::string& s : engine_.take_sounds_heard()) out_ << " " << s;
      out_ << "\n";
    } else if (cmd == "log") {
      l.expect_at_most(1);
      for (const std::string& s : engine_.log().take()) out_ << "log: " << s << "\n";
    } else if (cmd == "screenshot") {
      screenshot(l.rest(1, "file name"));
    }
  }

 private:
  static bool is_known(std::string_view c) {
    // Must match the chain in run: a command missing here is refused before its branch is reached,
    // and a name here without a branch would do nothing and report nothing.
    static const char* const kCommands[] = {
        "frames", "seconds", "tap", "touch", "mouse", "press", "down", "up", "back", "print",
        "screen", "tap-object", "scene", "timescale", "count", "sounds", "log", "screenshot"};
    return std::find(std::begin(kCommands), std::end(kCommands), c) != std::end(kCommands);
  }

  // --- scenes and settings -------------------------------------------------------------

  void load(const Line& l) {
    // Loading steps no frame and leaves the driver's own state alone: queued input and held
    // fingers carry over into the new scene.
    std::string name = l.rest(1, "scene name");
    if (!Engine::scene_exists(name) || !engine_.load_scene_now(name))
      throw BadLine{"unknown scene \"" + name + "\""};
  }

  void set(const Line& l) {
    std::string key(l.arg(1, "key"));
    std::string_view kind = l.arg(2, "value kind (int or text)");
    if (kind == "int") {
      l.expect_at_most(4);
      auto v = parse_integer(l.arg(3, "integer value"), "value", INT32_MIN, INT32_MAX);
      engine_.settings().set_int(key, int(v));
    } else if (kind == "text") {
      // Takes everything behind the kind, so "set k text a # b" stores "a # b", and nothing behind
      // it stores an empty text. That is why this branch does not limit the number of arguments.
      engine_.settings().set_text(key, l.raw_after(2));
    } else {
      throw BadLine{"set: value kind must be int or text, not \"" + std::string(kind) + "\""};
    }
  }

  void get(const Line& l) {
    std::string key = l.rest(1, "key");
    const Settings& s = engine_.settings();
    switch (s.kind(key)) {
      case Settings::Kind::absent: out_ << key << " absent\n"; break;
      case Settings::Kind::integer: out_ << key << " = " << s.get_int(key) << "\n"; break;
      case Settings::Kind::text: out_ << key << " = \"" << escape_text(s.get_text(key)) << "\"\n"; break;
    }
  }

  void key(const Line& l) {
    // Called for its check alone, which throws when there is no token to type. Several key lines
    // before a frame add up to one typed text.
    l.arg(1, "text to type");
    pending_.typed += l.raw_after(0);
  }

  // --- objects --------------------------------------------------------------------------

  GameObject& find_or_fail(const std::string& name) {
    GameObject* obj = engine_.scene()->find(name);
    if (!obj) throw BadLine{"unknown object \"" + name + "\""};
    return *obj;
  }

  void print(const std::string& name) {
    // Does not use find_or_fail: a script may print an object to show that it is gone, so a
    // missing one gives a line of output and the script goes on.
    GameObject* obj = engine_.scene()->find(name);
    if (!obj) {
      out_ << name << " missing\n";
      return;
    }
    out_ << name << " active=" << (obj->active_in_hierarchy() ? 1 : 0)
         << " pos=" << vec3_text(obj->position()) << " scale=" << vec3_text(obj->lossy_scale());
    if (!obj->tag.empty() && obj->tag != "Untagged") out_ << " tag=" << obj->tag;
    auto* text = obj->get<Text>();
    auto* button = obj->get<Button>();
    // A button without a Text of its own prints its caption's words.
    if (!text && button) text = button->caption();
    if (text) out_ << " text=\"" << escape_text(text->text) << "\"";
    auto* image = obj->get<Image>();
    auto* renderer = obj->get<MeshRenderer>();
    // One colour is printed, from the image, else the first material, else the object's own Text.
    // The Text is looked up again because the variable text may by now be the button's caption,
    // whose colour is not this object's.
    if (image) out_ << " color=" << color_text(image->color);
    else if (renderer && !renderer->materials.empty()) out_ << " color=" << color_text(renderer->material().color);
    else if (auto* own_text = obj->get<Text>()) out_ << " color=" << color_text(own_text->color);
    if (std::string pic = picture_of(*obj); !pic.empty()) out_ << " picture=" << resources::base_name(pic);
    if (renderer && !renderer->materials.empty()) {
      Vec2 off = renderer->material().offset;
      if (off.x != 0 || off.y != 0) out_ << " offset=(" << format_number(off.x) << "," << format_number(off.y) << ")";
    }
    if (auto* cam = obj->get<Camera>()) out_ << " fov=" << format_number(cam->fov);
    if (button) out_ << " interactable=" << (button->interactable ? 1 : 0);
    out_ << "\n";
  }

  void count(const std::string& name) {
    Scene& s = *engine_.scene();
    // The prefix "tag:" is four characters long, hence substr(4); without it the argument is an
    // object name.
    int n = name.starts_with("tag:") ? s.count_active_with_tag(name.substr(4)) : s.count_active(name);
    out_ << "count " << name << " = " << n << "\n";
  }

  // Where an active object is drawn: a widget's centre, or its world position through the
  // topmost camera whose viewport shows it. Prints why not and returns null otherwise.
  std::optional<Vec2> screen_point(const std::string& name, const char* cmd) {
    Scene& s = *engine_.scene();
    GameObject* obj = nullptr;
    if (name.starts_with("tag:")) {
      auto all = s.find_all_with_tag(name.substr(4));
      if (all.empty()) throw BadLine{"no active object with tag \"" + name.substr(4) + "\""};
      // Several objects may carry the tag; the first in the scene's list stands for them.
      obj = all.front();
    } else {
      obj = &find_or_fail(name);
    }
    if (!obj->active_in_hierarchy()) {
      out_ << cmd << " " << name << ": not active\n";
      return std::nullopt;
    }
    if (Canvas* canvas = canvas_of(*obj)) {
      if (auto* w = obj->get<Widget>())
        if (auto q = widget_quad(*w)) return q->centre;
      // Reached when the object on the canvas has no widget or its widget has no quad: its
      // position then serves as a point on the panel.
      Vec3 p = obj->position();
      return panel_to_screen(canvas->panel, {p.x, p.y});
    }
    if (auto p = world_point(obj->position())) return p;
    out_ << cmd << " " << name << ": not on screen\n";
    return std::nullopt;
  }

  std::optional<Vec2> world_point(Vec3 world) {
    std::vector<Camera*> cams = engine_.scene()->active_components<Camera>();
    std::erase_if(cams, [](Camera* c) { return !c->enabled; });
    // Topmost first: higher depth draws later; among equal depths the later one.
    std::reverse(cams.begin(), cams.end());
    // The sort must be stable to keep the reversed order among equal depths. Cameras A, B, C with
    // depths 1, 0, 1 are reversed to C, B, A and sorted to C, A, B.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* cam : cams)
      if (auto p = cam->world_to_screen(world); p && cam->viewport_contains(*p)) return p;
    return std::nullopt;
  }

  // --- input ----------------------------------------------------------------------------

  Vec2 point(const Line& l, size_t k) {
    // Values in braces are evaluated from left to right, so a line lacking both numbers reports
    // the missing x first.
    return {float(parse_real(l.arg(k, "x"), "x")), float(parse_real(l.arg(k + 1, "y"), "y"))};
  }

  // Decides what tap, press, down and up send. The touch and mouse commands do not ask and queue
  // their own kind of input.
  bool touch_path() const { return engine_.input().is_touch_path(); }

  // The lowest id neither held nor queued. The queue matters for a finger whose end still waits
  // for a frame: it has left held_ already. After "down A" and "up A" with no frame between, "down
  // B" gets 1, so id 0 does not end and begin in the same frame.
  int free_finger() const {
    int id = 0;
    auto queued = [&](int f) {
      return std::any_of(pending_.touches.begin(), pending_.touches.end(), [&](const Touch& t) { return t.id == f; });
    };
    while (held_.count(id) || queued(id)) ++id;
    return id;
  }

  // held_ changes when the touch is queued, not when the frame runs. For an ended finger it is
  // cleared at once, and the queued touch alone carries the end to the engine.
  void queue_touch(int id, TouchPhase phase, Vec2 pos) {
    pending_.touches.push_back({id, phase, pos});
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) held_.erase(id);
    else held_[id] = pos;
  }

  // Records two things: the press or release, which the next frame alone sees, and whether the
  // button is held, which advance copies into each frame until it changes.
  void queue_mouse(MouseButton b, bool is_down, Vec2 pos) {
    int i = int(b);
    (is_down ? pending_.mouse_down : pending_.mouse_up)[i] = true;
    mouse_held_[i] = is_down;
    mouse_pos_ = pos;
  }

  // A finger (on the mouse path the left button) going down or up at `pos`.
  void pointer(int finger, bool is_down, Vec2 pos) {
    if (touch_path()) queue_touch(finger, is_down ? TouchPhase::began : TouchPhase::ended, pos);
    else queue_mouse(MouseButton::left, is_down, pos);
  }

  // Going down and lifting take a frame each, so a tap always costs two frames. Input queued
  // earlier goes out with the first of them.
  void tap(Vec2 pos) {
    int finger = free_finger();
    pointer(finger, true, pos);
    advance(1);
    pointer(finger, false, pos);
    advance(1);
  }

  void touch(const Line& l) {
    l.expect_at_most(5);
    // The script picks this id itself; it shares held_ with the fingers of tap and down, which is
    // why free_finger steps around it.
    int id = int(parse_integer(l.arg(1, "touch id"), "touch id", 0, 1 << 20));
    std::string_view ph = l.arg(2, "touch phase");
    static const std::pair<const char*, TouchPhase> kPhases[] = {
        {"began", TouchPhase::began}, {"moved", TouchPhase::moved}, {"stationary", TouchPhase::stationary},
        {"ended", TouchPhase::ended}, {"cancelled", TouchPhase::cancelled}};
    auto it = std::find_if(std::begin(kPhases), std::end(kPhases), [&](auto& p) { return ph == p.first; });
    if (it == std::end(kPhases))
      throw BadLine{"touch phase must be began, moved, stationary, ended or cancelled, not \"" + std::string(ph) + "\""};
    queue_touch(id, it->second, point(l, 3));
  }

  void mouse(const Line& l) {
    l.expect_at_most(5);
    std::string_view b = l.arg(1, "mouse button");
    std::string_view dir = l.arg(2, "down or up");
    if (b != "left" && b != "right") throw BadLine{"mouse button must be left or right, not \"" + std::string(b) + "\""};
    if (dir != "down" && dir != "up") throw BadLine{"mouse: expected down or up, not \"" + std::string(dir) + "\""};
    queue_mouse(b == "left" ? MouseButton::left : MouseButton::right, dir == "down", point(l, 3));
  }

  // The centre of the button on NAME when a finger could press it there, else null.
  std::optional<Vec2> pressable_centre(const std::string& name) {
    GameObject& obj = find_or_fail(name);
    Button* b = obj.get<Button>();
    // A disabled, hidden or inactive button is no error, only not pressable; an unknown name has
    // already thrown above.
    if (!b || !b->enabled || !b->interactable || !obj.active_in_hierarchy() || !is_shown(*b)) return std::nullopt;
    auto q = widget_quad(*b);
    if (!q) return std::nullopt;
    // Something drawn over the centre (a pause panel) would take the finger instead.
    if (engine_.ui().button_at(*engine_.scene(), q->centre) != b) return std::nullopt;
    return q->centre;
  }

  void press(const std::string& name) {
    auto c = pressable_centre(name);
    if (!c) {
      out_ << "press " << name << ": not pressable\n";
      return;
    }
    tap(*c);
  }

  void down(const std::string& name) {
    // A name holds one finger at a time. A second entry would overwrite the first, and up could
    // then no longer lift that finger.
    if (held_names_.count(name)) {
      out_ << "down " << name << ": already held\n";
      return;
    }
    auto c = pressable_centre(name);
    if (!c) {
      out_ << "down " << name << ": not pressable\n";
      return;
    }
    int finger = free_finger();
    // The place is kept with the finger so that up lifts exactly where down pressed, even if the
    // button has since moved, been covered or gone.
    held_names_[name] = {finger, *c};
    pointer(finger, true, *c);
  }

  void up(const std::string& name) {
    auto it = held_names_.find(name);
    if (it == held_names_.end()) {
      // Called for its throw: a name the scene does not know ends the script, while a known object
      // that is not held gets a line of output.
      find_or_fail(name);
      out_ << "up " << name << ": not held\n";
      return;
    }
    pointer(it->second.first, false, it->second.second);
    held_names_.erase(it);
  }

  // --- frames ---------------------------------------------------------------------------

  void advance(long long n) {
    // With n = 0 nothing runs and the queued input stays for a later frame.
    for (long long i = 0; i < n; ++i) {
      FrameInput in = std::move(pending_);
      // A move leaves plain flags such as back as they were, so the fresh value is needed. Without
      // it a press queued once would be sent again in the second frame.
      pending_ = FrameInput{};
      // Reports a held finger in each frame even when the script says nothing new about it: "down
      // A" and "frames 3" give began, stationary, stationary.
      for (const auto& [id_held, pos] : held_) {
        const int id = id_held;  // a copy: clang 14 cannot capture a structured binding
        bool queued = std::any_of(in.touches.begin(), in.touches.end(), [&](const Touch& t) { return t.id == id; });
        if (!queued) in.touches.push_back({id, TouchPhase::stationary, pos});
      }
      // Stable, so that two touches queued for the same id keep the order in which the script gave
      // them.
      std::stable_sort(in.touches.begin(), in.touches.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
      for (int b = 0; b < 2; ++b) in.mouse_held[b] = mouse_held_[b];
      in.mouse_pos = mouse_pos_;
      engine_.step_frame(in);
    }
  }

  void screenshot(const std::string& file) {
    // Five characters are the least: one for the name and four for ".png". The comparison is
    // exact, so ".PNG" is refused.
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
      throw BadLine{"screenshot: the file name must end in .png"};
    if (!hooks_.screenshot)
      throw BadLine{"screenshot: this build has no SDL front end to draw with"};
    std::string why;
    // Draws the scene as it stands without stepping a frame, so input still queued does not show.
    // When the hook gives no reason, a general one is printed.
    if (!hooks_.screenshot(engine_.build_draw_list(), file, &why))
      throw BadLine{"screenshot " + file + ": " + (why.empty() ? "could not be saved" : why)};
  }

  Engine& engine_;
  std::ostream& out_;
  const DriverHooks& hooks_;
  // Input waiting for the next frame; advance empties it.
  FrameInput pending_;
  std::map<int, Vec2> held_;                                  // fingers down, by id
  std::map<std::string, std::pair<int, Vec2>> held_names_;    // `down NAME` fingers
  // Indexed by MouseButton, like the arrays in FrameInput.
  bool mouse_held_[2] = {false, false};
  // The last place the mouse was used; sent with each frame, also when no button is down.
  Vec2 mouse_pos_;
};

}  // namespace

// Returns 0 when the whole script ran and 2 at the first bad line or read error. Lines after a bad
// one do not run, but what earlier ones did and printed stays.
int run_script(Engine& engine, std::istream& script, std::ostream& out, std::ostream& err,
               const DriverHooks& hooks) {
  // One driver serves the whole script, so a finger put down on one line can be lifted many lines
  // later.
  Driver driver(engine, out, hooks);
  std::string text;
  long long number = 1;
  for (; std::getline(script, text); ++number) {
    try {
      if (text.size() > kMaxLineBytes) throw BadLine{"line too long (" + std::to_string(text.size()) + " bytes)"};
      driver.run(Line(text));
    } catch (const BadLine& bad) {
      // Flushed before the message is written, so the output of earlier lines comes first when
      // both streams end in the same place.
      out.flush();
      err << "line " << number << ": " << bad.message << "\n";
      return 2;
    }
  }
  out.flush();
  if (script.bad()) {  // a read error, not the end of the script
    // The loop has already counted past the last line it read: after three good lines number is 4,
    // the line that could not be read.
    err << "line " << number << ": the script could not be read to its end\n";
    return 2;
  }
  return 0;
}

}  // namespace dt
