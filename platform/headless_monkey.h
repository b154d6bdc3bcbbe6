// The monkey: seeded random input at the rate of a frantic pair of players, with the
// game's invariants checked after every frame.
//
// Input: one to five fingers at once (began, moved, stationary, ended, cancelled; a group
// of fingers lifted in the same frame), taps on buttons and just beside them (hidden and
// switched-off buttons too), drags across the middle line, the back key, both mouse
// buttons, typed text (every letter and digit, so every test key, the buttons' shortcuts
// and some Hangul), pauses followed by a resume, and scene changes through the scenes' own
// next and menu buttons. In the menu, hearts that ran out are filled up again before the
// next frame, as a player would by watching advertisements.
//
// Checked after every frame (the first broken one ends the run):
//   - the stored "heart" is never negative and changes only by a Start in the menu (-1,
//     "playtime" + 1, once per visit of the menu), a finished advertisement (+5), the
//     menu's test key "q" (to 0) or a first start (to 5);
//   - "score" never holds more characters than "gamecount";
//   - 0 <= "currentgame" <= "gamecount", and inside a game scene at least 1;
//   - the time scale is 0 only while a pause panel ("p_menu") shows;
//   - the scene holds at most `max_objects` live objects;
//   - no frame's logic takes longer than `max_frame_ms` (wall clock);
//   - no frame throws.
// The same seed, event count and start scene replay a run exactly (the frame-time check
// aside, nothing depends on the wall clock): the digest of two such runs is the same and
// a violation comes back at the same event.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace dt {

class Engine;

struct MonkeyOptions {
  uint32_t seed = 1;
  long long events = 10000;     // input events to send
  std::string scene = "main";   // where the run starts
  size_t max_objects = 20000;   // live objects one scene may hold
  double max_frame_ms = 100;    // logic time one frame may take
  // The soak: > 0 plays that many sequences from the menu (random pick, Start) through
  // every game (monkey input, no pauses, the next button once it shows) to the result
  // screen and back; `events` is then no limit. Each return to the menu must find the
  // menu's own object count (in the scene and alive in the process), a game must end
  // within ten minutes of frames, and the heap may grow by less than 1 MB from the first
  // return after every game was played once (games build their pictures and sounds on
  // their first load). Sounds and log lines are taken every frame, as a front end does.
  int sequences = 0;
};

struct MonkeyReport {
  bool ok = true;
  long long events = 0;        // sent (at a violation: the event count that brought it)
  long long frames = 0;
  std::string scene;           // at a violation: the scene it happened in
  std::string violation;       // what broke
  uint64_t digest = 0;         // of the input sent and the state seen, frame by frame
  int sequences_finished = 0;  // result screens reached from a game
  size_t most_objects = 0;
  double slowest_frame_ms = 0;
  std::map<std::string, int> scene_loads;  // scenes entered, by name
  // The soak.
  size_t menu_objects = 0;     // the menu's own object count
  int warm_after = 0;          // sequences until every game was played once
  long long heap_growth = 0;   // bytes in use, most above the first return after that
  long rss_kb = 0;             // resident memory at the last return
};

// Runs the monkey on `engine` (its settings as they are; installs a watching wrapper
// around the engine's advertising service). Loads `options.scene` first; a game scene is
// given a sequence record of five games that starts with it.
MonkeyReport run_monkey(Engine& engine, const MonkeyOptions& options);

// One line for the terminal: the figures of a clean run, or seed, event, frame, scene and
// what broke.
std::string describe(const MonkeyReport& report, const MonkeyOptions& options);

}  // namespace dt
