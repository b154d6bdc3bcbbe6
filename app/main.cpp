// dueltable: the command line picks the front end (the SDL window, or the headless driver
// for a script), builds the engine and saves the settings on the way out.
#include <charconv>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/resources.h"
#include "frame/computer_play.h"
#include "platform/headless_driver.h"
#include "platform/headless_monkey.h"
#include "platform/wav_file.h"
#include "platform/link_opener.h"

#if defined(DT_WITH_SDL) && __has_include("platform/sdl_window.h")
#include "platform/sdl_window.h"
#define DT_HAVE_WINDOW 1
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DT_SANITIZED 1
#endif
#endif

namespace {

// A window's process ends at once when the window closes: the settings are saved (and
// synced) first, and the renderer, the window, the sound device and the threads making
// pictures and clips go with the process, taken down by the kernel and the display
// server together instead of one by one (about 15 ms sooner gone here), and without
// the graphics libraries' own teardown running beside a context still alive. Sanitizer
// builds end the tidy way, so that the leak check sees everything freed.
#ifdef DT_SANITIZED
constexpr bool kWindowEndsProcess = false;
#else
constexpr bool kWindowEndsProcess = true;
#endif

// --help prints this to standard output, usage_error to standard error. The defaults quoted in it
// are plain text, so a changed default has to be changed here too.
constexpr const char* kUsage =
    "usage: dueltable [options]\n"
    "  --headless          run a script without a window or sound card\n"
    "  --script FILE       the script for --headless (- reads standard input)\n"
    "  --monkey            headless: random input with the game's invariants checked\n"
    "  --events M          input events the monkey sends (default 10000)\n"
    "  --every-scene       the monkey runs M events in every scene in turn\n"
    "  --monkey-soak N     the monkey plays N five-game sequences from the menu to the result\n"
    "  --frame-ms MS       the monkey's limit of logic time per frame (default 100)\n"
    "  --seed N            seed of the random generator (and of the monkey)\n"
    "  --data-dir DIR      where the settings are kept (default: the user's data folder)\n"
    "  --mouse             the mouse path instead of the touch path\n"
    "  --scene NAME        the scene the window starts with (default: main)\n"
    "  --frames N          the window closes after N logic frames (smoke runs, start-up timing)\n"
    "  --report-frames     at the end, the window's longest frame and how many it drew\n"
    "  --export-sounds DIR writes every sound as DIR/NAME.wav (16-bit PCM) and ends\n"
    "  --soak              with --headless: computers in both seats play --sequences M\n"
    "                      five-game sequences from the menu, checking every frame\n"
    "                      (with --mouse: on the mouse path)\n"
    "  --sequences M       sequences of a soak (default 1)\n"
    "  --strength N        with --headless: the computer's strength table over N matches a game\n"
    "                      (with --scene N: that game alone; with --mouse: on the mouse path)\n"
    "  --help              this text\n";

// Filled by parse_options and only read after that. An empty script or export folder, or a zero in
// frames or strength, stands for an option that was not given, which is why the parser refuses
// empty values and numbers below 1 for them.
struct Options {
  bool headless = false;
  std::string script;
  uint32_t seed = 5489u;
  std::optional<std::string> data_dir;
  bool mouse = false;
  std::string scene = "main";
  int frames = 0;  // > 0: the window ends after that many frames
  bool report_frames = false;
  std::string export_sounds;  // non-empty: write the sounds there and end
  bool monkey = false;
  bool every_scene = false;
  dt::MonkeyOptions monkey_options;
  bool soak = false;
  int sequences = 1;
  int strength = 0;  // > 0: print the strength table over that many matches a game
};

// A whole number in [lo, hi], or nothing.
std::optional<long long> whole_number(const std::optional<std::string>& v, long long lo, long long hi) {
  long long n = 0;
  if (!v) return std::nullopt;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  // from_chars stops at the first character it cannot use, so p must have reached the end: "12x"
  // parses as 12 but is refused. An overflow or an empty string is reported through ec.
  if (ec != std::errc() || p != v->data() + v->size() || n < lo || n > hi) return std::nullopt;
  return n;
}

// Returns the status instead of exiting, so parse_options can pass it straight on; 2 is not
// negative, so main stops with it.
int usage_error(const std::string& why) {
  std::cerr << "dueltable: " << why << "\n" << kUsage;
  return 2;
}

// Fills `o`; returns -1 to go on, or the exit status to stop with.
int parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the following argument and moves i past it, so the loop does not read the value as an
    // option. It does not look at what it takes: in "--seed --mouse" the text "--mouse" becomes
    // the seed's value and fails as a number. After the last argument it returns nothing and
    // leaves i alone.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mouse") {
      o.mouse = true;
    } else if (a == "--monkey") {
      o.monkey = true;
    } else if (a == "--every-scene") {
      o.every_scene = true;
    } else if (a == "--events") {
      auto n = whole_number(value(), 1, 1'000'000'000'000LL);
      if (!n) return usage_error("--events needs a whole number of at least 1");
      o.monkey_options.events = *n;
    } else if (a == "--monkey-soak") {
      auto n = whole_number(value(), 1, 1'000'000);
      if (!n) return usage_error("--monkey-soak needs a number of sequences of at least 1");
      o.monkey = true;
      o.monkey_options.sequences = int(*n);
    } else if (a == "--frame-ms") {
      auto n = whole_number(value(), 1, 3'600'000);
      if (!n) return usage_error("--frame-ms needs a whole number of milliseconds of at least 1");
      o.monkey_options.max_frame_ms = double(*n);
    } else if (a == "--report-frames") {
      o.report_frames = true;
    } else if (a == "--frames") {
      auto v = value();
      int n = 0;
      auto [p, ec] = v ? std::from_chars(v->data(), v->data() + v->size(), n) : std::from_chars_result{};
      // Without a value the result is a default one whose ec looks like success, so !v has to come
      // first; it also keeps v->data() from being reached on an empty optional. The only upper
      // limit is that of int, whose overflow sets ec.
      if (!v || ec != std::errc() || p != v->data() + v->size() || n < 1)
        return usage_error("--frames needs a whole number of at least 1");
      o.frames = n;
    } else if (a == "--soak") {
      o.soak = true;
    } else if (a == "--sequences" || a == "--strength") {
      auto v = value();
      int n = 0;
      auto [p, ec] = v ? std::from_chars(v->data(), v->data() + v->size(), n) : std::from_chars_result{};
      if (!v || ec != std::errc() || p != v->data() + v->size() || n < 1 || n > 1000000)
        return usage_error(std::string(a) + " needs a whole number from 1 to 1000000");
      (a == "--sequences" ? o.sequences : o.strength) = n;
    } else if (a == "--export-sounds") {
      auto v = value();
      if (!v || v->empty()) return usage_error("--export-sounds needs a folder");
      o.export_sounds = *v;
    } else if (a == "--script" || a == "--seed" || a == "--data-dir" || a == "--scene") {
      auto v = value();
      if (!v || v->empty()) return usage_error(std::string(a) + " needs a value");
      if (a == "--script") {
        o.script = *v;
      } else if (a == "--data-dir") {
        o.data_dir = *v;
      } else if (a == "--scene") {
        o.scene = *v;
      } else {
        unsigned long long n = 0;
        // An unsigned target takes no minus sign, so "-1" is an error, while 4294967296 fits into
        // n and is caught by the comparison with 0xffffffff.
        auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        if (ec != std::errc() || p != v->data() + v->size() || n > 0xffffffffull)
          return usage_error("--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"");
        o.seed = uint32_t(n);
      }
    } else {
      return usage_error("unknown option \"" + std::string(a) + "\"");
    }
  }
  // The combinations are checked after the loop, so the order of the options does not matter.
  // headless is set first because the checks below rely on it.
  if (!o.script.empty() || o.monkey) o.headless = true;  // a script and the monkey only run headless
  if (o.monkey && !o.script.empty()) return usage_error("--monkey and --script do not go together");
  if (o.monkey && (o.soak || o.strength > 0)) return usage_error("--monkey does not go with --soak or --strength");
  if (o.every_scene && !o.monkey) return usage_error("--every-scene belongs to --monkey");
  if ((o.soak || o.strength > 0) && !o.headless) return usage_error("--soak and --strength run with --headless");
  // Past this check, a headless run that is not a monkey, soak or strength run has a script, so
  // run_headless need not test for an empty name.
  if (o.headless && !o.monkey && o.script.empty() && !o.soak && o.strength == 0)
    return usage_error("--headless needs --script FILE (or - for standard input)");
  return -1;
}

int run_headless(dt::Engine& engine, const Options& o) {
  // Screenshots draw offscreen; keep SDL from looking for a display or a sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The last argument, 0, keeps a driver that is already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  dt::DriverHooks hooks;
#ifdef DT_HAVE_WINDOW
  hooks.screenshot = [](const dt::DrawList& list, const std::string& path, std::string* err) {
    return dt::save_screenshot(list, path, err);
  };
#endif
  if (o.script == "-") return dt::run_script(engine, std::cin, std::cout, std::cerr, hooks);
  std::error_code ec;
  // Opening a folder as a stream can succeed on Linux and fail only on reading, so folders are
  // turned away first. With ec the test does not throw; a missing path gives false and is reported
  // by the open below.
  if (std::filesystem::is_directory(o.script, ec)) {
    std::cerr << "dueltable: the script " << o.script << " is a folder, not a file\n";
    return 2;
  }
  std::ifstream file(o.script);
  if (!file) {
    std::cerr << "dueltable: cannot read script " << o.script << "\n";
    return 2;
  }
  return dt::run_script(engine, file, std::cout, std::cerr, hooks);
}

// The monkey on a fresh engine per start scene; settings in memory unless --data-dir.
int run_monkeys(const Options& o) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<std::string> scenes{o.scene};
  if (o.every_scene) scenes = dt::resources::scene_names();
  int status = 0;
  for (const std::string& name : scenes) {
    dt::EngineOptions eo;
    if (o.data_dir) eo.data_dir = *o.data_dir;
    eo.seed = o.seed;
    eo.touch_path = !o.mouse;
    dt::Engine engine(eo);
    // A copy for each scene, since the seed and the scene name are filled in here. Each scene gets
    // the same seed that a single run with --scene would get.
    dt::MonkeyOptions mo = o.monkey_options;
    mo.seed = o.seed;
    mo.scene = name;
    const dt::MonkeyReport r = dt::run_monkey(engine, mo);
    (r.ok ? std::cout : std::cerr) << dt::describe(r, mo) << std::endl;
    // A failed run does not end the loop: the remaining scenes are still played, and status stays
    // 1 once it has been set.
    if (!r.ok) status = 1;
    if (!engine.settings().save()) {
      std::cerr << "dueltable: the settings could not be saved\n";
      status = 1;
    }
  }
  return status;
}

int run_windowed(dt::Engine& engine, const Options& o) {
#ifndef DT_HAVE_WINDOW
  (void)engine;
  (void)o;
  std::cerr << "dueltable: this build has no window; use --headless --script FILE\n";
  return 2;
#else
  engine.log().set_echo(true);
#if defined(__GLIBC__)
  // Before any thread starts: every thread (pictures made ahead, clips, the renderer's)
  // allocates from one arena, so what one frees another reuses: about 1.6 MB less at the
  // first frame's peak, no slower to draw here. The mmap threshold stays glibc's own:
  // held at 128 KB, every large block (a picture, a texture's pixels) was mapped afresh
  // and faulted in page by page, about 10 ms more to start, for no less memory.
  mallopt(M_ARENA_MAX, 1);
#endif
  engine.set_link_opener([&engine](const std::string& url) {
    return dt::open_link_without_shell(url, [&engine](const std::string& w) { engine.log().warn(w); });
  });
  // The clips are built ahead once the first frame is shown (the first play of a clip
  // before that builds it at once).
  dt::resources::hold_prepared_clips(true);
  if (!engine.load_scene_now(o.scene)) {
    std::cerr << "dueltable: unknown scene \"" << o.scene << "\"; starting with the menu\n";
    if (!engine.load_scene_now("main")) return 2;
  }
  dt::WindowHooks hooks{
      .step = [&engine](const dt::FrameInput& in) { engine.step_frame(in); },
      .draw = [&engine]() -> const dt::DrawList& { return engine.build_draw_list(); },
      .sounds = [&engine] { return engine.take_sound_events(); },
      .quit_requested = [&engine] { return engine.quit_requested(); },
      .on_close = [&engine] { engine.settings().save(); },
      .warn = [&engine](const std::string& w) { engine.log().warn(w); },
      .info = [&engine](const std::string& line) { engine.log().info(line); },
      .shown = [] { dt::resources::hold_prepared_clips(false); },
  };
  return dt::run_window(hooks, dt::WindowOptions{.max_frames = o.frames,
                                                  .report_frames = o.report_frames,
                                                  .leave_to_process_end = kWindowEndsProcess});
#endif
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int status = parse_options(argc, argv, o); status >= 0) return status;
  if (!o.export_sounds.empty()) {
    std::string error;
    int n = dt::export_sounds(o.export_sounds, error);
    std::cout << "dueltable: wrote " << n << " sounds to " << o.export_sounds << "\n";
    if (!error.empty()) std::cerr << "dueltable: " << error << "\n";
    return error.empty() ? 0 : 1;
  }

  if (o.monkey) return run_monkeys(o);
  if (o.soak || o.strength > 0) {
    // Played on settings kept in memory: a soak never touches the player's stored record.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (o.strength > 0) {
      dt::print_strength_table(o.strength, std::cout, o.scene == "main" ? std::string() : o.scene, !o.mouse);
      return 0;
    }
    return dt::run_soak({.seed = o.seed, .sequences = o.sequences, .touch_path = !o.mouse}, std::cout, std::cerr);
  }

  dt::EngineOptions eo;
  eo.data_dir = o.data_dir ? std::filesystem::path(*o.data_dir) : dt::Settings::default_directory();
  eo.seed = o.seed;
  eo.touch_path = !o.mouse;
  eo.prepare_clips = !o.headless;  // the window: no clip is built inside a frame
  dt::Engine engine(eo);

  // Headless runs install no opener: links are only logged.
  int status = o.headless ? run_headless(engine, o) : run_windowed(engine, o);
  if (!engine.settings().save()) {
    std::cerr << "dueltable: the settings could not be saved\n";
    status = status == 0 ? 1 : status;
  }
  if (!o.headless && kWindowEndsProcess) {
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
