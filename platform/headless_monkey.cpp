/*
 * Plays the engine with input drawn from a seeded generator and stops at the first rule it finds
 * broken. Each pass through the loop ages the fingers already down, adds new gestures, steps the
 * engine once, then compares settings and scene with a snapshot taken just before the step. Input
 * and resulting state go into one running hash, so two runs can be compared by a single number.
 * With a sequence count set, the same loop steers itself through menu, games and result screen,
 * and in the menu compares object counts and heap use with earlier visits. Failures are recorded
 * in the report, which ends the loop and is later turned into text with a command line for replay.
 */
#include "platform/headless_monkey.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/ads.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace dt {

namespace {

constexpr float kScreenW = 720, kScreenH = 1280;
// Callers of add_finger() keep to this limit; add_finger() itself does not test it.
constexpr int kMaxFingers = 5;

// A small generator of our own, so a seed means the same run with every standard library.
class MonkeyRandom {
 public:
  // The shift and the set low bit give each 32-bit seed a starting state of its own: 0 becomes 1
  // and 1 becomes 3 before the XOR.
  explicit MonkeyRandom(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) << 1 | 1)) {}
  // SplitMix64: the state moves on by an odd constant, so it passes through all 2^64 values before
  // repeating, and the shifts and multiplications scramble a copy of it.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // An empty range yields 0 without drawing, so the generator does not advance.
  int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }  // both included
  // The top 53 bits fill a double's mantissa exactly, which keeps the result in [0, 1).
  double unit() { return double(next() >> 11) / double(1ull << 53); }
  bool chance(double p) { return unit() < p; }
  // Narrowing to float can round a value just under 1 up to 1, so `hi` itself may come out.
  float real(float lo, float hi) { return lo + (hi - lo) * float(unit()); }

 private:
  uint64_t state_;
};

// 64-bit FNV-1a. The result depends on the order of the calls as much as on the values.
class Digest {
 public:
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
  }
  // The length follows the bytes so that neighbouring strings cannot run together: "ab" then "c"
  // hashes differently from "a" then "bc".
  void add(std::string_view s) { add(s.data(), s.size()), add_int(int64_t(s.size())); }
  void add_int(int64_t v) { add(&v, sizeof v); }
  // Hashes the bit pattern, so 0 and -0 count as different although they compare equal.
  void add_float(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    add(&bits, sizeof bits);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// Wraps the engine's advertising service and counts the videos watched to the end.
class WatchedAds : public AdService {
 public:
  // The counter is shared because the engine owns this wrapper while the monkey goes on reading
  // the count.
  WatchedAds(std::unique_ptr<AdService> inner, std::shared_ptr<int> finished)
      : inner_(std::move(inner)), finished_(std::move(finished)) {}
  void initialize(const std::string& id, bool test) override { inner_->initialize(id, test); }
  bool is_initialized() const override { return inner_->is_initialized(); }
  // Only on_finished is replaced; the rest of the listener passes through unchanged. The count
  // goes up before the game's own handler runs, and the handler may be empty.
  void set_listener(AdListener l) override {
    auto heard = l.on_finished;
    l.on_finished = [heard, finished = finished_](const std::string& placement, AdResult r) {
      if (r == AdResult::finished) ++*finished;
      if (heard) heard(placement, r);
    };
    inner_->set_listener(std::move(l));
  }
  bool is_showing() const override { return inner_->is_showing(); }
  void show(const AdShowOptions& o) override { inner_->show(o); }
  void update(Engine& e) override { inner_->update(e); }
  void scene_changed() override { inner_->scene_changed(); }

 private:
  std::unique_ptr<AdService> inner_;
  std::shared_ptr<int> finished_;
};

// Runs from different scenes with one seed take different paths.
uint32_t mixed_seed(const MonkeyOptions& o) {
  // 32-bit FNV-1a over the name. For one scene this is a fixed number, so the XOR below keeps
  // different seeds different.
  uint32_t h = 2166136261u;
  for (char c : o.scene) h = (h ^ uint8_t(c)) * 16777619u;
  return o.seed ^ h;
}

// The empty name needs its own test, since all_of is true for an empty range. "12" is a game,
// "main" and "result" are not.
bool is_game_scene(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Guards the upper end only; the callers add 1 or 5.
int saturating_add(int a, int b) {
  if (b > 0 && a > INT_MAX - b) return INT_MAX;
  return a + b;
}

// A panel can be hidden either by being inactive or by a scale of 0 on x or y, so both are tested.
bool pause_panel_shows(Scene& scene) {
  GameObject* m = scene.find("p_menu");
  if (!m || !m->active_in_hierarchy()) return false;
  Vec3 s = m->lossy_scale();
  return s.x != 0 && s.y != 0;
}

// Holds a bare pointer into the scene, so a list of these is used only while one frame's input is
// being built and is dropped before the engine steps.
struct Target {
  Button* button;
  Vec2 centre;
  Vec2 half;  // half the quad's extent on the screen
  bool pressable;
};

struct Finger {
  int id;
  Vec2 pos;
  Vec2 velocity;
  // Counted down from the frame after `began`. With 3, the finger moves or rests for two frames
  // and lifts in the third.
  int frames_left;
  bool cancel;
};

// What the checks compare across one frame.
struct Before {
  int heart, playtime;
  bool first_start;
  std::string scene;
  // Compared as a count, not by scene name, so that loading the same scene again is noticed too.
  int64_t loads;
  std::string typed;
};

class Monkey {
 public:
  Monkey(Engine& engine, const MonkeyOptions& options)
      : engine_(engine), options_(options), rng_(mixed_seed(options)), finished_ads_(std::make_shared<int>(0)) {}

  MonkeyReport run() {
    // Installed before the load, so a listener set from then on passes through the counting
    // wrapper.
    engine_.set_ads(std::make_unique<WatchedAds>(make_stand_in_ads(), finished_ads_));
    prime_record();
    report_.scene = options_.scene;
    if (!engine_.load_scene_now(options_.scene)) {
      fail("there is no scene named \"" + options_.scene + "\"");
      return report_;
    }
    note_load();
    // A soak ends when back_in_menu() says so. An event run may overshoot its target, because one
    // frame can send several events: at 99 of 100, a frame with three ends the run at 102.
    if (options_.sequences > 0) {
      while (report_.ok && !soak_done_) frame();
      if (report_.ok && report_.heap_growth > kMaxHeapGrowth)
        fail("the heap grew by " + std::to_string(report_.heap_growth) + " bytes after sequence " +
             std::to_string(report_.warm_after));
    } else {
      while (report_.ok && report_.events < options_.events) frame();
    }
    return report_;
  }

 private:
  Settings& st() { return engine_.settings(); }
  Scene& scene() { return *engine_.scene(); }

  // A scene other than the menu starts inside a sequence of five games, as if the menu had
  // started it (the result screen: at its end).
  void prime_record() {
    if (options_.sequences > 0) {  // the soak starts past the first start and the language
      st().set_text("start", "ok");
      if (st().get_text("lang").empty()) st().set_text("lang", "eng");
    }
    // The other scenes below need a record of a sequence; from the menu the run picks one by
    // playing.
    if (options_.scene == "main") return;
    std::vector<std::string> games;
    // The starting game is left out here because it is put first in `picked`, so no game appears
    // twice.
    for (const std::string& n : resources::scene_names())
      if (is_game_scene(n) && n != options_.scene) games.push_back(n);
    std::vector<int> picked;
    if (is_game_scene(options_.scene)) picked.push_back(std::stoi(options_.scene));
    // Draws without replacement. With fewer than five games in all the sequence is just shorter,
    // and the unused slots below are set to -1.
    while (picked.size() < 5 && !games.empty()) {
      size_t k = size_t(rng_.below(int(games.size())));
      picked.push_back(std::stoi(games[k]));
      games.erase(games.begin() + long(k));
    }
    const bool at_end = options_.scene == "result";
    st().set_int("gamecount", int(picked.size()));
    for (int i = 0; i < 5; ++i) st().set_int("game" + std::to_string(i), i < int(picked.size()) ? picked[size_t(i)] : -1);
    // A game raises this when it starts, hence 0 before the first one; on the result screen the
    // sequence is already through.
    st().set_int("currentgame", at_end ? int(picked.size()) : 0);
    std::string score;
    // One digit from 0 to 2 for each game, five games giving for instance "02110". check() refuses
    // a score longer than "gamecount".
    if (at_end)
      for (size_t i = 0; i < picked.size(); ++i) score += char('0' + rng_.below(3));
    st().set_text("score", score);
    if (st().get_int("heart") <= 0) st().set_int("heart", 5);
  }

  // Resets what belongs to one visit of a scene. Fingers and mouse buttons are left alone, so a
  // press can last across a load.
  void note_load() {
    ++report_.scene_loads[scene().name()];
    spent_in_this_menu_ = false;
    frames_in_scene_ = 0;
    soak_picked_.clear();
  }

  // --- input ----------------------------------------------------------------------------

  std::vector<Target> targets() {
    // Lists hidden and disabled buttons as well, since point() also aims at those; `pressable`
    // tells them apart.
    std::vector<Target> out;
    UiSystem& ui = engine_.ui();
    for (const auto& obj : scene().objects()) {
      Button* b = obj->get<Button>();
      if (!b || obj->is_destroyed()) continue;
      auto q = widget_quad(*b);
      if (!q) continue;
      // The upright box around the four corners, so a rotated quad is covered too. Corners from x
      // 100 to 300 give a half width of 100.
      float x0 = q->corners[0].x, x1 = x0, y0 = q->corners[0].y, y1 = y0;
      for (const Vec2& c : q->corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
      }
      // The hit test comes last because it is needed only when the cheaper tests pass. It rules
      // out a button whose centre is covered by another one.
      bool pressable = b->enabled && b->interactable && obj->active_in_hierarchy() && is_shown(*b) &&
                       ui.button_at(scene(), q->centre) == b;
      out.push_back({b, q->centre, {(x1 - x0) / 2, (y1 - y0) / 2}, pressable});
    }
    return out;
  }

  // When several match, one is drawn at random; when none does, the result is null and nothing is
  // drawn. The pointer leads into `ts` and lives no longer than it.
  const Target* pressable_named(const std::vector<Target>& ts, std::initializer_list<const char*> names) {
    std::vector<const Target*> found;
    for (const Target& t : ts)
      for (const char* n : names)
        if (t.pressable && t.button->object().name == n) found.push_back(&t);
    return found.empty() ? nullptr : found[size_t(rng_.below(int(found.size())))];
  }

  // The soak's players never leave a game for the menu.
  bool leaves(const Target& t) const { return options_.sequences > 0 && t.button->object().name.starts_with("b_menu"); }

  Vec2 point(const std::vector<Target>& ts) {
    // One draw decides both pool and aim: below 0.5 inside a pressable button, up to 0.65 inside
    // any button, up to 0.8 just outside any button, above that anywhere. An empty pool also falls
    // through to anywhere.
    double r = rng_.unit();
    std::vector<const Target*> pool;
    if (r < 0.5) {
      for (const Target& t : ts)
        if (t.pressable && !leaves(t)) pool.push_back(&t);
    } else if (r < 0.8) {
      for (const Target& t : ts)
        if (!leaves(t)) pool.push_back(&t);
    }
    if (!pool.empty()) {
      const Target& t = *pool[size_t(rng_.below(int(pool.size())))];
      // Staying within 0.6 of the half size keeps the point clear of the edges: centre 360 and
      // half width 100 give x from 300 to 420.
      if (r < 0.65) return {t.centre.x + t.half.x * rng_.real(-0.6f, 0.6f), t.centre.y + t.half.y * rng_.real(-0.6f, 0.6f)};
      // Just beside it.
      float dx = (t.half.x + rng_.real(2, 30)) * (rng_.chance(0.5) ? 1 : -1);
      float dy = (t.half.y + rng_.real(2, 30)) * (rng_.chance(0.5) ? 1 : -1);
      // Only one axis leaves the box, by 2 to 30 units; the other stays within the button's
      // extent.
      return rng_.chance(0.5) ? Vec2{t.centre.x + dx, t.centre.y + rng_.real(-t.half.y, t.half.y)}
                              : Vec2{t.centre.x + rng_.real(-t.half.x, t.half.x), t.centre.y + dy};
    }
    // Reaches 10 units past each edge, so touches off the screen are tried as well.
    return {rng_.real(-10, kScreenW + 10), rng_.real(-10, kScreenH + 10)};
  }

  // The lowest number not in use: with 0 and 2 down it returns 1. A number is free again in the
  // same frame its finger lifts.
  int free_finger() const {
    for (int id = 0;; ++id)
      if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) return id;
  }

  void add_finger(FrameInput& in, Vec2 pos, Vec2 velocity, int frames, bool cancel) {
    Finger f{free_finger(), pos, velocity, frames, cancel};
    fingers_.push_back(f);
    in.touches.push_back({f.id, TouchPhase::began, pos});
    ++sent_;
  }

  void type_text(FrameInput& in, const std::vector<Target>& ts) {
    static constexpr char kKeys[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Six in ten are a single key; the rest are a button's shortcut, a run of two to six keys, or
    // text outside the plain keys.
    double r = rng_.unit();
    std::string text;
    if (r < 0.6) {
      // The array's size includes the closing zero byte, hence the -1.
      text = std::string(1, kKeys[rng_.below(int(sizeof kKeys - 1))]);
    } else if (r < 0.75) {
      std::vector<std::string> shortcuts;
      for (const Target& t : ts)
        if (!t.button->shortcut.empty()) shortcuts.push_back(t.button->shortcut);
      text = shortcuts.empty() ? "q" : shortcuts[size_t(rng_.below(int(shortcuts.size())))];
    } else if (r < 0.9) {
      for (int n = rng_.between(2, 6); n > 0; --n) text += kKeys[rng_.below(int(sizeof kKeys - 1))];
    } else {
      // Multi-byte characters, blanks and a capital, which code expecting one plain byte a key
      // would trip over.
      static const char* const kOther[] = {"한", "하트", "\xF0\x9F\x8E\xAE", " ", "\t", "Q"};
      text = kOther[rng_.below(int(std::size(kOther)))];
    }
    in.typed += text;
    // However long the text, it counts as one event.
    ++sent_;
  }

  // The position is kept and used again for the release, so the mouse stays where it was pressed.
  void mouse_button(FrameInput& in, int b, bool down, Vec2 pos) {
    (down ? in.mouse_down : in.mouse_up)[b] = true;
    mouse_held_[b] = down;
    mouse_pos_ = pos;
    ++sent_;
  }

  // With all fingers in use the tap is simply dropped.
  void tap_target(FrameInput& in, const Target& t) {
    if (int(fingers_.size()) >= kMaxFingers) return;
    add_finger(in, t.centre, {}, rng_.between(1, 4), false);
  }

  FrameInput make_input() {
    // Fingers already down are dealt with first, so that those lifting make room and free their
    // ids before anything new starts.
    FrameInput in;
    // Fingers already down: move, rest, lift (a group started together lifts together).
    for (Finger& f : fingers_) {
      if (--f.frames_left <= 0) {
        in.touches.push_back({f.id, f.cancel ? TouchPhase::cancelled : TouchPhase::ended, f.pos});
        ++sent_;
        continue;
      }
      // About once in 33 frames a moving finger stops or a resting one sets off.
      if (rng_.chance(0.03)) f.velocity = f.velocity.x == 0 && f.velocity.y == 0 ? Vec2{rng_.real(-30, 30), rng_.real(-30, 30)} : Vec2{};
      if (f.velocity.x != 0 || f.velocity.y != 0) {
        f.pos = {std::clamp(f.pos.x + f.velocity.x, -5.0f, kScreenW + 5), std::clamp(f.pos.y + f.velocity.y, -5.0f, kScreenH + 5)};
        in.touches.push_back({f.id, TouchPhase::moved, f.pos});
        ++sent_;
      } else {
        // Reported to the engine, yet not counted as an event, since nothing changed.
        in.touches.push_back({f.id, TouchPhase::stationary, f.pos});
      }
    }
    // Removal waits until the loop above is done, as erasing inside it would upset the iteration.
    std::erase_if(fingers_, [](const Finger& f) { return f.frames_left <= 0; });
    if (mouse_release_in_ > 0 && --mouse_release_in_ == 0)
      for (int b = 0; b < 2; ++b)
        if (mouse_held_[b]) mouse_button(in, b, false, mouse_pos_);

    // The buttons are looked at only when a gesture needs them.
    std::optional<std::vector<Target>> ts;
    // Builds the list at most once a frame; the reference stays good until make_input() returns.
    auto buttons = [&]() -> const std::vector<Target>& {
      if (!ts) ts = targets();
      return *ts;
    };
    if (options_.sequences > 0 && soak_step(in, buttons)) return finish_input(in);
    // A pause the monkey asked for ends with one of the resume buttons.
    if (resume_in_ > 0 && --resume_in_ == 0)
      if (const Target* t = pressable_named(buttons(), {"b_resume", "b_resume1", "b_cancel", "b_cancel1"})) tap_target(in, *t);
    // Players who see a next button press it before long.
    if (fingers_.empty() && rng_.chance(1.0 / 45))
      if (const Target* t = pressable_named(buttons(), {"b_nextgame0", "b_nextgame1"})) tap_target(in, *t);

    // Paused players mostly wait for the one who paused to resume.
    if (rng_.chance(pause_panel_shows(scene()) ? 0.02 : 0.14)) gesture(in, buttons());
    return finish_input(in);
  }

  FrameInput finish_input(FrameInput& in) {
    // The sort must be stable: an id freed and taken again in one frame has two entries, and its
    // `ended` has to stay ahead of the new `began`.
    std::stable_sort(in.touches.begin(), in.touches.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
    for (int b = 0; b < 2; ++b) in.mouse_held[b] = mouse_held_[b];
    in.mouse_pos = mouse_pos_;
    // Moves the caller's input out, so the caller must return at once and not use it again.
    return std::move(in);
  }

  // The soak's own steps: in the menu five games picked and Start, in a game the next button as
  // soon as it shows (monkey input until then), on the result screen a tap and the menu
  // button. True when the step took this frame.
  template <class Buttons>
  bool soak_step(FrameInput& in, Buttons& buttons) {
    const std::string& name = scene().name();
    const bool in_menu = name == "main", at_result = name == "result";
    // The frame counter passes 1 once in each visit, so the comparison is made once per return.
    if (in_menu && frames_in_scene_ == 1) back_in_menu();
    if (in_menu || at_result) {
      // Waits for a run of quiet frames between taps: it acts on the third in the menu and on the
      // twentieth on the result screen. While a finger is down the count stands still.
      if (!fingers_.empty() || ++soak_wait_ < (in_menu ? 3 : 20)) return true;
      soak_wait_ = 0;
      if (in_menu) {
        // Five of the games that exist, tile by tile, then Start.
        std::vector<std::string> tiles;
        for (int k = 0; k < 100; ++k)
          if (Engine::scene_exists(std::to_string(k)) && !soak_picked_.count(k)) tiles.push_back("gamef" + std::to_string(k));
        // Five picks, or no tile left to pick, lead to Start.
        const std::string want = soak_picked_.size() >= 5 || tiles.empty() ? "b_start" : tiles[size_t(rng_.below(int(tiles.size())))];
        if (const Target* t = pressable_named(buttons(), {want.c_str()})) {
          tap_target(in, *t);
          // Drops the five letters of "gamef", so "gamef12" records 12. A tile that was not
          // pressable is not recorded and may be drawn again.
          if (want != "b_start") soak_picked_.insert(std::stoi(want.substr(5)));
        }
      } else if (const Target* t = pressable_named(buttons(), {"b_menu", "b_menu1"})) {
        tap_target(in, *t);
      } else {
        add_finger(in, {360, 640}, {}, 1, false);  // once the verdict stands, a tap opens the panel
      }
      return true;
    }
    if (frames_in_scene_ > kSoakGameFrames) {
      fail("the game did not end within " + std::to_string(kSoakGameFrames) + " frames");
      return true;
    }
    if (fingers_.empty())
      if (const Target* t = pressable_named(buttons(), {"b_nextgame0", "b_nextgame1"})) {
        tap_target(in, *t);
        return true;
      }
    // False hands the frame back to make_input(), which goes on with random gestures.
    return false;
  }

  // The menu after its first frame: objects as many as its own, memory after the first
  // sequence as it was.
  void back_in_menu() {
    // The first visit sets both figures and later ones must match them exactly; 0 means not taken
    // yet.
    const size_t objects = scene().objects().size(), live = GameObject::live_count();
    if (!menu_objects_) {
      menu_objects_ = objects;
      menu_live_ = live;
    } else if (objects != menu_objects_ || live != menu_live_) {
      return fail("back in the menu with " + std::to_string(objects) + " objects in the scene and " +
                  std::to_string(live) + " alive (its own: " + std::to_string(menu_objects_) + " and " +
                  std::to_string(menu_live_) + ")");
    }
    report_.menu_objects = objects;
    // Each game builds its pictures and sounds once, on its first load: memory is compared
    // from the first return after every game was played.
    bool warm = report_.sequences_finished >= 1;
    // One game not yet loaded is enough to hold the memory comparison back, so a soak too short to
    // reach every game never takes a baseline.
    for (const std::string& n : resources::scene_names())
      if (is_game_scene(n) && !report_.scene_loads.count(n)) warm = false;
    if (warm) {
      const long long heap = heap_in_use();
      if (heap_warm_ < 0) {
        heap_warm_ = heap;
        report_.warm_after = report_.sequences_finished;
      }
      // Keeps the largest growth seen, so a later drop does not hide it. The visit that sets the
      // baseline contributes 0.
      report_.heap_growth = std::max(report_.heap_growth, heap - heap_warm_);
      report_.rss_kb = resident_kb();
    }
    if (report_.sequences_finished >= options_.sequences) soak_done_ = true;
  }

  static long long heap_in_use() {
#if defined(__GLIBC__)
    struct mallinfo2 m = ::mallinfo2();
    // glibc counts large blocks it maps directly in `hblkhd`, apart from `uordblks`, so both are
    // needed for the total.
    return (long long)m.uordblks + (long long)m.hblkhd;
#else  // the browser's allocator keeps the older, int-sized figures
    struct mallinfo m = ::mallinfo();
    return (long long)m.uordblks + (long long)m.hblkhd;
#endif
  }
  static long resident_kb() {
    // The second number is the resident size in pages: 500 pages of 4096 bytes make 2000 kB. If
    // the file cannot be read the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
  }

  void gesture(FrameInput& in, const std::vector<Target>& ts) {
    const int room = kMaxFingers - int(fingers_.size());
    double r = rng_.unit();
    // Redraws into 0 to 0.5, which means a tap or a hold. This takes out the mouse as well as the
    // back key, since the right button pauses too.
    if (options_.sequences > 0 && r >= 0.90) r = 0.5 * rng_.unit();  // no pauses in the soak
    if (r < 0.40) {  // tap
      if (room > 0) add_finger(in, point(ts), {}, rng_.between(1, 6), rng_.chance(0.05));
    } else if (r < 0.52) {  // hold
      if (room > 0) add_finger(in, point(ts), {}, rng_.between(10, 90), rng_.chance(0.1));
    } else if (r < 0.67) {  // drag, half of them across the middle line
      if (room > 0) {
        Vec2 from = point(ts), v{rng_.real(-25, 25), rng_.real(-25, 25)};
        int frames = rng_.between(4, 40);
        if (rng_.chance(0.5)) {
          from.y = rng_.chance(0.5) ? rng_.real(400, 630) : rng_.real(650, 880);
          // Heads for the middle line at 640 from whichever side it starts: from 600 at 20 a frame
          // it is past the line on the third move.
          v.y = (from.y < 640 ? 1 : -1) * rng_.real(10, 40);
        }
        add_finger(in, from, v, frames, rng_.chance(0.1));
      }
    } else if (r < 0.80) {  // several fingers at once, lifted in the same frame
      // Needs room for two, or the range drawn below would be empty.
      if (room > 1) {
        int n = rng_.between(2, room);
        // Drawn once for the whole group; the shared count is what makes the fingers lift
        // together.
        int frames = rng_.between(1, 20);
        bool cancel = rng_.chance(0.1);
        for (int k = 0; k < n; ++k) add_finger(in, point(ts), {}, frames, cancel);
      }
    } else if (r < 0.90) {
      type_text(in, ts);
    } else if (r < 0.905) {
      // Back with no resume planned, unlike the last branch.
      in.back = true;
      ++sent_;
    } else if (r < 0.99) {  // a mouse button (the right one is the mouse path's pause)
      int b = rng_.chance(0.5) ? 1 : 0;
      // One button at a time, because both share a single countdown and a single position.
      if (!mouse_held_[0] && !mouse_held_[1]) {
        mouse_button(in, b, true, point(ts));
        mouse_release_in_ = rng_.between(1, 10);
      }
    } else {  // pause, and resume a little later
      in.back = true;
      ++sent_;
      resume_in_ = rng_.between(15, 90);
    }
  }

  // --- checks ---------------------------------------------------------------------------

  void fail(std::string what) {
    // Only records the failure and does not stop the frame under way; the loops in run() end when
    // they see `ok` is false.
    report_.ok = false;
    report_.violation = std::move(what);
    report_.events = sent_;
    report_.frames = engine_.frame_count();
    report_.scene = engine_.scene() ? engine_.scene()->name() : "";
  }

  void frame() {
    // The players fill hearts up again by watching advertisements; here it is quicker.
    if (scene().name() == "main" && st().get_int("heart") <= 0) st().set_int("heart", 5);
    FrameInput in = make_input();
    // Taken after the refill above, which check() would otherwise report as an unexplained change
    // of hearts.
    Before b{st().get_int("heart"), st().get_int("playtime"), st().get_text("start").empty(),
             scene().name(), engine_.scene_load_count(), in.typed};
    const int ads_before = *finished_ads_;
    digest_input(in);

    const auto t0 = std::chrono::steady_clock::now();
    // An exception becomes a recorded failure, so the report still comes out with its replay line.
    try {
      engine_.step_frame(in);
    } catch (const std::exception& e) {
      return fail(std::string("the frame threw: ") + e.what());
    } catch (...) {
      return fail("the frame threw");
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // What a front end takes every frame.
    engine_.take_sound_events();
    engine_.take_sounds_heard();
    engine_.log().take();
    report_.events = sent_;
    report_.frames = engine_.frame_count();
    report_.slowest_frame_ms = std::max(report_.slowest_frame_ms, ms);
    if (!engine_.scene()) return fail("no scene after the frame");
    // Has to come before note_load(), which clears the mark that a heart was spent; a Start may
    // spend the heart and load the next scene in one frame.
    check(b, *finished_ads_ - ads_before, ms);
    if (!report_.ok) return;
    if (engine_.scene_load_count() != b.loads) {
      // Counts arrivals at the result screen only, so loading it again from itself adds nothing.
      if (scene().name() == "result" && b.scene != "result") ++report_.sequences_finished;
      note_load();
    }
    ++frames_in_scene_;
    digest_state();
  }

  void check(const Before& b, int ads_finished, double ms) {
    const int heart = st().get_int("heart");
    if (heart < 0) return fail("hearts went negative (" + std::to_string(b.heart) + " -> " + std::to_string(heart) + ")");
    if (heart != b.heart) {
      // What this frame may have done, in the order a frame does it.
      std::set<int> may{b.heart};
      const bool in_menu = b.scene == "main";
      if (b.first_start && st().get_text("start") == "ok") may.insert(5);
      if (in_menu && b.typed == "q") may.insert(0);
      const int playtime = st().get_int("playtime");
      // A Start shows itself by "playtime" rising by one. The last test covers INT_MAX, where the
      // saturated sum equals the old value and no rise can be seen.
      const bool started = in_menu && !spent_in_this_menu_ &&
                           (playtime == saturating_add(b.playtime, 1)) && playtime != b.playtime;
      if (started)
        for (int h : std::set<int>(may)) may.insert(h - 1);
      // Loops over a copy, because values inserted into the set itself would be visited in turn
      // and raised again.
      for (int k = 0; k < ads_finished; ++k)
        for (int h : std::set<int>(may)) may.insert(saturating_add(h, 5));
      if (!may.count(heart))
        return fail("hearts changed from " + std::to_string(b.heart) + " to " + std::to_string(heart) +
                    " without a Start or a finished advertisement");
      // From here on a second heart spent in the same visit counts as a violation.
      if (started && heart < b.heart) spent_in_this_menu_ = true;
    }
    const int gamecount = st().get_int("gamecount");
    const std::string score = st().get_text("score");
    // A negative count is raised to 0 first; converted to size_t as it is, it would become huge
    // and let any score pass.
    if (score.size() > size_t(std::max(gamecount, 0)))
      return fail("\"score\" holds " + std::to_string(score.size()) + " outcomes for " + std::to_string(gamecount) +
                  " games (\"" + score + "\")");
    const int current = st().get_int("currentgame");
    // A game raises "currentgame" when it starts, in the frame after its load.
    const bool loaded_now = engine_.scene_load_count() != b.loads;
    const bool game_started = is_game_scene(scene().name()) && !loaded_now;
    // A running game must be at 1 or above; elsewhere, and in the frame of a load, 0 is fine too.
    if (current < 0 || current > gamecount || (game_started && current < 1))
      return fail("\"currentgame\" is " + std::to_string(current) + " in a sequence of " + std::to_string(gamecount) +
                  " games");
    // (A scene loaded this frame has not started yet: its start step sets the time scale.)
    if (engine_.time_scale() == 0 && !loaded_now && !pause_panel_shows(scene()))
      return fail("the time scale is 0 with no pause panel showing");
    const size_t objects = scene().objects().size();
    report_.most_objects = std::max(report_.most_objects, objects);
    if (objects > options_.max_objects)
      return fail(std::to_string(objects) + " live objects (at most " + std::to_string(options_.max_objects) + ")");
    // Measured in real time, so the same seed can pass on one machine and fail on a slower one.
    if (ms > options_.max_frame_ms) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "the frame's logic took %.1f ms (at most %.0f)", ms, options_.max_frame_ms);
      return fail(buf);
    }
  }

  void digest_input(const FrameInput& in) {
    for (const Touch& t : in.touches) {
      digest_.add_int(t.id), digest_.add_int(int(t.phase));
      digest_.add_float(t.pos.x), digest_.add_float(t.pos.y);
    }
    digest_.add(in.typed);
    // One bit for each flag, back lowest: back alone gives 1, pressing mouse button 1 alone gives
    // 4.
    digest_.add_int(in.back | in.mouse_down[0] << 1 | in.mouse_down[1] << 2 | in.mouse_up[0] << 3 | in.mouse_up[1] << 4);
  }

  // Leaves out timings and memory figures, which vary between equal runs. Adding, dropping or
  // reordering a value here changes the digest for every seed.
  void digest_state() {
    digest_.add(scene().name());
    digest_.add_int(st().get_int("heart"));
    digest_.add_int(st().get_int("currentgame"));
    digest_.add(st().get_text("score"));
    digest_.add_float(engine_.time_scale());
    digest_.add_int(int64_t(scene().objects().size()));
    report_.digest = digest_.value();
  }

  Engine& engine_;
  // Kept by reference, so the options must outlive this object.
  const MonkeyOptions& options_;
  // Every choice comes from this one generator, so an added or removed draw changes everything
  // after it for the same seed.
  MonkeyRandom rng_;
  std::shared_ptr<int> finished_ads_;
  MonkeyReport report_;
  Digest digest_;
  // Counts touches that begin, move or lift, mouse button changes, typed texts and back presses.
  long long sent_ = 0;
  std::vector<Finger> fingers_;
  bool mouse_held_[2] = {false, false};
  Vec2 mouse_pos_{360, 640};
  // Frames left until the release; 0 means none is due. `resume_in_` works the same way.
  int mouse_release_in_ = 0;
  int resume_in_ = 0;
  // A Start spends one heart per visit of the menu; the next scene load clears it.
  bool spent_in_this_menu_ = false;
  long long frames_in_scene_ = 0;
  // The soak.
  static constexpr long long kSoakGameFrames = 60LL * 60 * 10;
  static constexpr long long kMaxHeapGrowth = 1 << 20;
  bool soak_done_ = false;
  std::set<int> soak_picked_;  // tiles picked in this visit of the menu
  int soak_wait_ = 0;
  size_t menu_objects_ = 0, menu_live_ = 0;
  // -1 until the first measurement in the menu after all games were loaded.
  long long heap_warm_ = -1;
};

}  // namespace

// The engine keeps the counting ad service and the changed settings after the run.
MonkeyReport run_monkey(Engine& engine, const MonkeyOptions& options) { return Monkey(engine, options).run(); }

std::string describe(const MonkeyReport& r, const MonkeyOptions& o) {
  char head[160];
  std::snprintf(head, sizeof head, "monkey: seed %u, from \"%s\": ", o.seed, o.scene.c_str());
  if (o.sequences > 0 && r.ok) {
    char soak[200];
    std::snprintf(soak, sizeof soak,
                  "; soak: %d sequences, the menu back at %zu objects each time, heap growth %lld bytes "
                  "after sequence %d (every game played), resident %ld kB",
                  r.sequences_finished, r.menu_objects, r.heap_growth, r.warm_after, r.rss_kb);
    // The copy without sequences makes the inner call take the plain path; with the count left in,
    // it would call itself without end.
    MonkeyOptions plain = o;
    plain.sequences = 0;
    return describe(r, plain) + soak;
  }
  // The replay line for a soak names no scene or event count, since the number of sequences
  // decides its length.
  if (!r.ok)
    return std::string(head) + "event " + std::to_string(r.events) + " (frame " + std::to_string(r.frames) +
           "), scene \"" + r.scene + "\": " + r.violation + "\n  replay: dueltable --headless --seed " +
           std::to_string(o.seed) +
           (o.sequences > 0 ? " --monkey-soak " + std::to_string(o.sequences)
                            : " --monkey --events " + std::to_string(o.events) + " --scene " + o.scene);
  int loads = 0;
  // Adds up repeated loads, while the map's size gives the number of different scenes.
  for (const auto& [name, n] : r.scene_loads) loads += n;
  char body[256];
  std::snprintf(body, sizeof body,
                "%lld events in %lld frames, %d scene loads (%zu scenes), %d sequences finished, "
                "at most %zu objects, slowest frame %.1f ms, digest %016llx",
                r.events, r.frames, loads, r.scene_loads.size(), r.sequences_finished, r.most_objects,
                r.slowest_frame_ms, static_cast<unsigned long long>(r.digest));
  return std::string(head) + body;
}

}  // namespace dt
