#include "platform/sdl_common.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace dt::sdl {
namespace {

std::mutex& sink_mutex() {
  static std::mutex m;
  return m;
}
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}

thread_local HeldWarnings* held = nullptr;

// SDL keeps the main thread's error text in thread-local storage that only a thread's
// end frees; free it at exit so leak checkers see a clean exit. Made before main, this
// ends after every cache of the front end.
struct ThreadStorageCleanup {
  ~ThreadStorageCleanup() { SDL_TLSCleanup(); }
} thread_storage_cleanup;

}  // namespace

void set_warning_sink(std::function<void(const std::string&)> s) {
  std::lock_guard lock(sink_mutex());
  sink() = std::move(s);
}

HeldWarnings::HeldWarnings() { held = this; }
HeldWarnings::~HeldWarnings() { held = nullptr; }

void warn(const std::string& line) {
  if (held) {
    held->lines.push_back(line);
    return;
  }
  std::lock_guard lock(sink_mutex());
  if (sink())
    sink()(line);
  else
    std::fprintf(stderr, "dueltable: warning: %s\n", line.c_str());
}

void warn_once(const std::string& key, const std::string& line) {
  static std::mutex m;
  static std::set<std::string> said;
  {
    std::lock_guard lock(m);
    if (!said.insert(key).second) return;
  }
  warn(line);
}

}  // namespace dt::sdl
