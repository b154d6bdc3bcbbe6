/*
 * Drives an Engine one step_frame at a time and learns how a game went from the settings, where
 * verdicts gather as characters of "score". play_match stores a one-game sequence there and steps
 * with empty input, since the computers supply their own touches; print_strength_table repeats it
 * on freshly seeded engines and counts wins. run_soak keeps one engine, enters through the menu
 * with its own taps, and checks settings, clock and touch log as the scenes go by.
 */
#include "frame/computer_play.h"

#include <chrono>
#include <ostream>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "shell/game_catalog.h"

namespace dt {

namespace {

// A missing object, one without a Button, and a disabled or hidden button all give nullopt, so
// callers need one test.
std::optional<Vec2> shown_button(Scene& s, std::string_view name) {
  GameObject* o = s.find(name);
  Button* b = o ? o->get<Button>() : nullptr;
  if (!b || !b->interactable || !is_shown(*b)) return std::nullopt;
  return widget_quad(*b)->centre;
}

// A person's finger going down (or up) at `pt`, or the left mouse button on the mouse path.
void person_point(Engine& e, FrameInput& in, TouchPhase phase, Vec2 pt) {
  if (e.input().is_touch_path()) {
    in.touches.push_back({0, phase, pt});
    return;
  }
  in.mouse_pos = pt;
  (phase == TouchPhase::began ? in.mouse_down : in.mouse_up)[0] = true;
  in.mouse_held[0] = phase == TouchPhase::began;
}

// Down and up go in separate frames, so a tap moves the game on by two frames. The scene may have
// changed by the time it returns, so a Scene pointer taken before must be fetched again.
void tap(Engine& e, Vec2 pt) {
  for (TouchPhase phase : {TouchPhase::began, TouchPhase::ended}) {
    FrameInput in;
    person_point(e, in, phase, pt);
    e.step_frame(in);
  }
}

void collect(Engine& e, std::vector<ComputerTouch>& log) {
  if (!e.scene()) return;
  if (ComputerDesk* d = computer_desk(*e.scene())) {
    log.insert(log.end(), d->log.begin(), d->log.end());
    d->log.clear();
  }
}

std::vector<std::string> games_with_policies() {
  std::vector<std::string> out;
  for (int k = 0; k < kGameCount; ++k) {
    std::string name = std::to_string(k);
    if (Engine::scene_exists(name) && has_policy(name)) out.push_back(name);
  }
  return out;
}

}  // namespace

MatchResult play_match(Engine& e, const std::string& scene, Seat lower, Seat upper, int frame_limit) {
  // The seats are stored before the load because the scene reads them when it starts.
  Settings& st = e.settings();
  set_seat(st, 0, lower);
  set_seat(st, 1, upper);
  st.set_int("gamecount", 1);
  st.set_int("game0", std::stoi(scene));
  st.set_int("currentgame", 0);
  // An empty score lets the loop take the first character to appear as this match's verdict.
  st.set_text("score", "");
  MatchResult r;
  if (!e.load_scene_now(scene)) return r;
  for (r.frames = 0; r.frames < frame_limit; ++r.frames) {
    e.step_frame({});
    // Collected before the verdict test, so touches logged in the deciding frame are kept.
    collect(e, r.touches);
    std::string score = st.get_text("score");
    if (!score.empty()) {
      // A character other than '0' or '1' counts as a draw. The break skips ++r.frames, so a
      // verdict in the first step leaves frames at 0.
      r.outcome = score[0] == '0' ? Outcome::lower : score[0] == '1' ? Outcome::upper : Outcome::draw;
      break;
    }
  }
  return r;
}

void print_strength_table(int matches, std::ostream& out, const std::string& only, bool touch_path) {
  out << "| game | hard vs idle | hard vs easy | draws vs easy |\n|---|---|---|---|\n";
  for (const std::string& scene : games_with_policies()) {
    if (!only.empty() && scene != only) continue;
    int idle_wins = 0, easy_wins = 0, draws = 0;
    for (int m = 0; m < matches; ++m) {
      // Even matches put the hard computer below, odd ones above; with m = 3 it takes seat 1 and a
      // win is Outcome::upper.
      int hard_seat = m % 2;
      auto seats = [&](Seat other) { return hard_seat == 0 ? std::pair{Seat::hard, other} : std::pair{other, Seat::hard}; };
      Outcome win = hard_seat == 0 ? Outcome::lower : Outcome::upper;
      {
        Engine e(EngineOptions{.seed = uint32_t(1000 + m), .touch_path = touch_path});
        auto [a, b] = seats(Seat::person);
        // A match without a verdict has an empty outcome, which equals neither a win nor a draw,
        // so it shows only in the number of matches.
        if (play_match(e, scene, a, b).outcome == win) ++idle_wins;
      }
      {
        Engine e(EngineOptions{.seed = uint32_t(2000 + m), .touch_path = touch_path});
        auto [a, b] = seats(Seat::easy);
        auto o = play_match(e, scene, a, b).outcome;
        if (o == win) ++easy_wins;
        if (o == Outcome::draw) ++draws;
      }
    }
    const GameInfo* info = game_info(std::stoi(scene));
    out << "| " << scene << " " << (info ? info->name_eng : "") << " | " << idle_wins << "/" << matches << " | "
        << easy_wins << "/" << matches << " | " << draws << " |\n";
  }
}

int run_soak(const SoakOptions& o, std::ostream& out, std::ostream& err) {
  Engine e(EngineOptions{.seed = o.seed, .touch_path = o.touch_path});
  Settings& st = e.settings();
  st.set_text("start", "ok");  // no first-start notice or language panel over the menu
  int64_t frames = 0;
  int sequence = 0;
  std::string game = "main";
  auto fail = [&](const std::string& what) {
    err << "soak: seed " << o.seed << " sequence " << sequence << " game " << game << " frame " << e.frame_count()
        << ": " << what << "\n";
    return 1;
  };
  constexpr int64_t kSceneLimit = 60 * 60 * 4;  // no scene of a healthy sequence takes four minutes
  constexpr size_t kObjectLimit = 20000;
  constexpr double kFrameLimitMs = 100;
  const Seat kSeats[] = {Seat::hard, Seat::easy};
  for (sequence = 0; sequence < o.sequences; ++sequence) {
    st.set_text("lang", sequence % 3 == 2 ? "Korean" : "eng");
    if (!e.load_scene_now("main")) return fail("no menu");
    game = "main";
    if (st.get_int("heart") <= 0) st.set_int("heart", 5);
    // The two seats change strength at different rates, so four sequences cover the four pairings:
    // hard/hard, easy/hard, hard/easy, easy/easy, lower seat first.
    set_seat(st, 0, kSeats[sequence % 2]);
    set_seat(st, 1, kSeats[(sequence / 2) % 2]);
    e.step_frame({});
    // The players let the menu pick five games.
    if (auto random = shown_button(*e.scene(), "b_random")) tap(e, *random);
    auto start = shown_button(*e.scene(), "b_start");
    if (!start) return fail("no Start button on the menu");
    int hearts = st.get_int("heart");
    tap(e, *start);
    if (st.get_int("heart") != hearts - 1)
      return fail("Start did not spend exactly one heart (" + std::to_string(hearts) + " -> " + std::to_string(st.get_int("heart")) + ", scene " + e.scene()->name() + ")");
    int gamecount = st.get_int("gamecount");
    int64_t scene_frames = 0;
    std::string scene_name;
    int result_step = 0;
    while (true) {
      Scene* s = e.scene();
      if (!s) return fail("no scene");
      if (s->name() != scene_name) {
        scene_name = s->name();
        scene_frames = 0;
        // The result screen keeps the last game's name, so a failure there still says which game
        // led to it.
        if (scene_name != "result" && scene_name != "main") game = scene_name;
      }
      if (scene_name == "main") break;
      if (++scene_frames > kSceneLimit) return fail("no progress in scene " + scene_name);
      FrameInput in;
      if (scene_name == "result") {
        // The players leave the result screen the way people do: a tap, then Menu.
        if (scene_frames == 600) person_point(e, in, TouchPhase::began, {360, 320});
        if (scene_frames == 602) person_point(e, in, TouchPhase::ended, {360, 320});
        // The first look for b_menu comes at scene frame 630, then every tenth frame until the
        // button shows. The tap steps the engine itself, so continue skips the ordinary step and
        // its checks, and the scene is fetched anew.
        if (scene_frames > 620 && ++result_step % 10 == 0) {
          if (auto b = shown_button(*s, "b_menu")) {
            tap(e, *b);
            continue;
          }
        }
      }
      int before_hearts = st.get_int("heart");
      auto t0 = std::chrono::steady_clock::now();
      e.step_frame(in);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      ++frames;
      bool loaded = !e.scene() || e.scene()->name() != scene_name;
      // The invariants of a healthy run.
      if (st.get_int("heart") < 0) return fail("hearts below zero");
      if (st.get_int("heart") != before_hearts) return fail("hearts changed during play");
      if (int(st.get_text("score").size()) > gamecount) return fail("more outcomes than games");
      int current = st.get_int("currentgame");
      // currentgame may equal gamecount, one past the last index, once the last game is done.
      if (current < 0 || current > gamecount) return fail("currentgame " + std::to_string(current) + " outside the sequence");
      if (e.time_scale() == 0) {
        GameObject* panel = e.scene() ? e.scene()->find("p_menu") : nullptr;
        if (!panel || !panel->active_in_hierarchy()) return fail("time stands still without a pause panel");
      }
      if (e.scene() && e.scene()->objects().size() > kObjectLimit) return fail("too many live objects");
      // A frame that changes the scene, and the first one in a new scene, are exempt from the time
      // limit, so loading isn't counted as slow game logic.
      if (!loaded && scene_frames > 1 && ms > kFrameLimitMs)
        return fail("a frame took " + std::to_string(int(ms)) + " ms of logic");
      if (e.scene())
        if (ComputerDesk* d = computer_desk(*e.scene())) {
          for (const ComputerTouch& t : d->log) {
            bool lower = t.touch.pos.y < 640;
            if (lower != (t.player == 0)) return fail("a computer touched the other half");
          }
          d->log.clear();
        }
    }
    // During play the score only has to stay within gamecount; back at the menu it needs one
    // character per game, so a game left without a verdict is caught here.
    if (int(st.get_text("score").size()) != gamecount) return fail("the sequence ended without every outcome");
  }
  out << "soak: seed " << o.seed << (o.touch_path ? "" : " (mouse path)") << ": " << o.sequences << " sequences, " << frames << " frames, no invariant broken\n";
  return 0;
}

}  // namespace dt
