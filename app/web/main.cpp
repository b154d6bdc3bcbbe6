// dueltable in the browser: the page's address picks the game (no parameters) or the
// headless driver (`?script=` with the URL-encoded script, `&seed=N`), whose answers go
// into the element #driver-out and whose end shows in the title ("driver: done", or
// "driver: line N: message" on a bad line).
#include <charconv>
#include <memory>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "platform/headless_driver.h"
#include "platform/key_value_settings.h"
#include "platform/link_opener.h"
#include "platform/web_front.h"

namespace {

std::unique_ptr<dt::Engine> engine;  // lives as long as the page
dt::web::WebHooks hooks;

uint32_t seed_from_address() {
  const std::optional<std::string> s = dt::web::query_parameter("seed");
  uint32_t seed = 5489u;
  if (s) {
    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), seed);
    if (ec != std::errc() || p != s->data() + s->size()) seed = 5489u;
  }
  return seed;
}

int run_driver(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = dt::run_script(*engine, in, out, err);
  dt::web::set_element_text("driver-out", out.str());
  std::string bad = err.str();
  if (const size_t nl = bad.find('\n'); nl != std::string::npos) bad.resize(nl);
  dt::web::set_title(status == 0 ? "driver: done" : "driver: " + bad);
  if (!engine->settings().save()) std::fprintf(stderr, "dueltable: the settings could not be saved\n");
  if (engine->scene()) dt::web::show_frame(engine->build_draw_list());
  return status;
}

}  // namespace

int main() {
  dt::EngineOptions eo;
  eo.seed = seed_from_address();
  eo.echo_log = true;  // the log goes to the browser's console
  eo.settings_backend = [] {
    return std::make_unique<dt::KeyValueSettings>(std::make_shared<dt::web::LocalStorage>(), dt::web::kSettingsKey);
  };
  engine = std::make_unique<dt::Engine>(eo);

  if (const std::optional<std::string> script = dt::web::query_parameter("script")) return run_driver(*script);

  engine->set_link_opener([](const std::string& url) {
    if (!dt::is_openable_link(url)) {
      engine->log().warn("link refused (only http, https, market and mailto addresses open): " + url);
      return false;
    }
    return dt::web::open_in_new_tab(url);
  });
  if (!engine->load_scene_now("main")) return 2;
  hooks = dt::web::WebHooks{
      .step = [](const dt::FrameInput& in) { engine->step_frame(in); },
      .draw = []() -> const dt::DrawList& { return engine->build_draw_list(); },
      .sounds = [] { return engine->take_sound_events(); },
      .playing = [] { return engine->scene() && engine->scene()->name() != "main"; },
  };
  dt::web::run_web(hooks);
  return 0;
}
