/*
 * Joins the C++ engine to the page: the EM_JS functions carry draw calls, sounds, storage and page
 * queries out to JavaScript, and the exported dt_web_* functions bring input back in. One Front,
 * reached through front(), holds the input collector, the ids already sent and the clock. In each
 * browser callback Front::loop() runs the logic steps that are due, sending sounds after each,
 * then draws once and updates the wake lock. run_web() sets the hooks and the clock before it
 * registers that loop.
 */
#include "platform/web_front.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/resources.h"
#include "platform/finger_frames.h"

// ---- The page side (platform/web/web_front.js holds Module.dtWeb) ---------------------------

EM_JS(void, dtw_begin, (float r, float g, float b, float a), { Module.dtWeb.begin(r, g, b, a); });
EM_JS(void, dtw_fill, (float x, float y, float w, float h, float r, float g, float b, float a),
      { Module.dtWeb.fill(x, y, w, h, r, g, b, a); });
// Pointers arrive as byte addresses, so >> 2 turns one into an index of HEAPF32: address 1024 with
// 3 vertices covers floats 256 to 279. The subarray is a view of the program's memory, not a copy,
// so it shows these vertices only as long as the caller keeps them.
EM_JS(void, dtw_triangles, (float x, float y, float w, float h, int picture, const float* vertices, int count), {
  Module.dtWeb.triangles(x, y, w, h, picture, HEAPF32.subarray(vertices >> 2, (vertices >> 2) + count * 8), count);
});
EM_JS(void, dtw_text, (float x, float y, float w, float h, const char* text, float cx, float cy, float bw,
                       float bh, float size, float angle, int align, float r, float g, float b, float a), {
  Module.dtWeb.text(x, y, w, h, UTF8ToString(text), cx, cy, bw, bh, size, angle, align, r, g, b, a);
});
EM_JS(void, dtw_end, (), { Module.dtWeb.end(); });
EM_JS(void, dtw_define_picture, (int id, const char* svg, const char* emoji, int w, int h), {
  Module.dtWeb.definePicture(id, UTF8ToString(svg), UTF8ToString(emoji), w, h);
});
EM_JS(void, dtw_define_clip, (int id, const short* samples, int count, int rate), {
  Module.dtWeb.defineClip(id, HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(void, dtw_sound, (int play, int source, int clip, float volume, int loop), {
  Module.dtWeb.sound(play, source, clip, volume, loop);
});
EM_JS(void, dtw_wake_lock, (int on), { Module.dtWeb.wakeLock(on); });
// Returns 0 for a missing key or when storage throws; an empty stored value still comes back as a
// one-byte string, so the two stay distinct. The caller must free the result.
EM_JS(char*, dtw_storage_get, (const char* key), {
  var v = null;
  try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { v = null; }
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
// Success is 0 here; a string is the name of the exception, such as QuotaExceededError, and the
// caller must free it.
EM_JS(char*, dtw_storage_put, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    var m = String(e && e.name ? e.name : e), n = lengthBytesUTF8(m) + 1, p = _malloc(n);
    stringToUTF8(m, p, n);
    return p;
  }
});
EM_JS(void, dtw_storage_remove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
EM_JS(char*, dtw_query, (const char* name), {
  var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(void, dtw_set_title, (const char* t), { document.title = UTF8ToString(t); });
EM_JS(void, dtw_set_element_text, (const char* id, const char* t), {
  var e = document.getElementById(UTF8ToString(id));
  if (e) e.textContent = UTF8ToString(t);
});
EM_JS(int, dtw_open, (const char* url), {
  // With "noopener" the browser hands back no window even when it opened one.
  var w = window.open(UTF8ToString(url), "_blank");
  if (!w) return 0;
  try { w.opener = null; } catch (e) {}
  return 1;
});
// Milliseconds from a clock that never runs backwards, so changing the system time cannot disturb
// the step count.
EM_JS(double, dtw_now, (), { return performance.now(); });

namespace dt::web {
namespace {

// Takes over a string the page side made with _malloc: it is copied and then freed, so p must not
// be used afterwards.
std::optional<std::string> take_js_string(char* p) {
  if (!p) return std::nullopt;
  std::string s(p);
  std::free(p);
  return s;
}

struct Front {
  const WebHooks* hooks = nullptr;
  FingerFrames input;
  std::unordered_map<std::string, int> pictures, clips;  // sent to the page, by name
  double last_ms = 0, acc = 0;
  bool awake = false;

  int picture_id(const std::string& path) {
    // The new id is worked out before the insertion, so the first one is 1; draw() needs 0 to mean
    // no picture. The definition is sent once, so a later change under the same path would not
    // reach the page.
    auto [it, fresh] = pictures.try_emplace(path, int(pictures.size()) + 1);
    if (fresh) {
      const Picture& p = resources::picture(path);
      dtw_define_picture(it->second, p.svg.c_str(), p.emoji.c_str(), p.width, p.height);
    }
    return it->second;
  }
  int clip_id(const std::string& name) {
    auto [it, fresh] = clips.try_emplace(name, int(clips.size()) + 1);
    if (fresh) {
      const AudioClip& c = resources::clip("wav/" + name);
      dtw_define_clip(it->second, c.samples.data(), int(c.samples.size()), kClipRate);
    }
    return it->second;
  }

  void draw(const DrawList& list) {
    static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "the page reads 8 floats a vertex");
    dtw_begin(list.clear.r, list.clear.g, list.clear.b, list.clear.a);
    for (const DrawItem& item : list.items) {
      const ClipRect& c = item.clip;
      switch (item.kind) {
        case DrawItem::Kind::fill:
          dtw_fill(c.x, c.y, c.w, c.h, item.color.r, item.color.g, item.color.b, item.color.a);
          break;
        case DrawItem::Kind::triangles: {
          // Sends whole triangles only: 7 vertices become 6, and 2 become none.
          const int n = int(item.vertices.size() - item.vertices.size() % 3);
          if (n == 0) break;
          const int picture = item.picture.empty() ? 0 : picture_id(item.picture);
          dtw_triangles(c.x, c.y, c.w, c.h, picture, reinterpret_cast<const float*>(item.vertices.data()), n);
          break;
        }
        case DrawItem::Kind::text:
          // Written as a negation so that a NaN size is skipped too.
          if (item.text.empty() || !(item.size_px > 0)) break;
          dtw_text(c.x, c.y, c.w, c.h, item.text.c_str(), item.centre.x, item.centre.y, item.box.x, item.box.y,
                   item.size_px, item.angle_deg, int(item.align), item.color.r, item.color.g, item.color.b,
                   item.color.a);
          break;
      }
    }
    dtw_end();
  }

  void play(const std::vector<SoundEvent>& events) {
    for (const SoundEvent& e : events) {
      if (e.kind == SoundEvent::Kind::stop) {
        dtw_sound(0, int(e.source_id), 0, 0, 0);
      } else if (resources::clip("wav/" + e.clip).empty()) {
        continue;  // the registry warned
      } else {
        dtw_sound(1, int(e.source_id), clip_id(e.clip), e.volume, e.loop ? 1 : 0);
      }
    }
  }

  void loop() {
    const double now = dtw_now();
    acc += (now - last_ms) / 1000.0;
    last_ms = now;
    constexpr double frame = 1.0 / 60.0;
    int steps = 0;
    // A 30 Hz display gives about two steps per call, a 120 Hz one a step every second call; what
    // is left in acc carries over.
    while (acc >= frame && steps < kMaxCatchUpFrames) {
      hooks->step(input.take_frame());
      if (hooks->sounds) play(hooks->sounds());
      acc -= frame;
      ++steps;
    }
    // After a 0.1 s gap, four steps leave about 0.033 s, more than a frame, so it is dropped; a
    // remainder of a frame or less is kept.
    if (steps == kMaxCatchUpFrames && acc > frame) acc = 0;  // a stall: drop the backlog
    draw(hooks->draw());
    const bool playing = hooks->playing && hooks->playing();
    if (playing != awake) dtw_wake_lock(playing ? 1 : 0), awake = playing;
  }
};

Front& front() {
  static Front f;
  return f;
}

}  // namespace

void run_web(const WebHooks& hooks) {
  Front& f = front();
  f.hooks = &hooks;
  f.last_ms = dtw_now();
  f.acc = 1.0 / 60.0;  // the first frame steps at once
  // A rate of 0 ties the callback to the browser's requestAnimationFrame, and false lets this
  // function return, so the caller's frame ends while f.hooks is still in use.
  emscripten_set_main_loop([] { front().loop(); }, 0, false);
}

void show_frame(const DrawList& list) {
  // Static, because the captureless lambda below reads it long after `list` may be gone.
  static DrawList kept;
  kept = list;
  front().draw(kept);
  // Pictures arrive from the browser's rasteriser a little later: draw again each frame.
  emscripten_set_main_loop([] { front().draw(kept); }, 0, false);
}

std::optional<std::string> LocalStorage::get(const std::string& key) const {
  return take_js_string(dtw_storage_get(key.c_str()));
}

bool LocalStorage::put(const std::string& key, const std::string& value, std::string& error) {
  if (std::optional<std::string> why = take_js_string(dtw_storage_put(key.c_str(), value.c_str()))) {
    error = "the browser refused to store it (" + *why + ")";
    return false;
  }
  return true;
}

void LocalStorage::remove(const std::string& key) { dtw_storage_remove(key.c_str()); }

std::optional<std::string> query_parameter(const std::string& name) { return take_js_string(dtw_query(name.c_str())); }
void set_title(const std::string& title) { dtw_set_title(title.c_str()); }
void set_element_text(const std::string& id, const std::string& text) { dtw_set_element_text(id.c_str(), text.c_str()); }
bool open_in_new_tab(const std::string& url) { return dtw_open(url.c_str()) != 0; }

}  // namespace dt::web

// ---- Input from the page (pointer ids, reference pixels) ----------------------------------

extern "C" {
// Events arrive between loop calls and gather in front().input until the next step collects them
// with take_frame(). Any kind other than 0, 1 or 2 also lifts the finger, but with the extra true
// flag.
EMSCRIPTEN_KEEPALIVE void dt_web_pointer(int kind, int key, float x, float y) {
  dt::FingerFrames& in = dt::web::front().input;
  const dt::Vec2 pos{x, y};
  switch (kind) {
    case 0: in.press(key, pos); break;
    case 1: in.move(key, pos); break;
    case 2: in.lift(key, pos); break;
    default: in.lift(key, pos, true); break;
  }
}
EMSCRIPTEN_KEEPALIVE void dt_web_back() { dt::web::front().input.back(); }
EMSCRIPTEN_KEEPALIVE void dt_web_typed(const char* utf8) { dt::web::front().input.type(utf8); }
}
