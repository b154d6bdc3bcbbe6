// Whole games and sequences played by computers in both seats, through the real scenes:
// one match of one game (the strength table, the tests), and the soak, which plays
// five-game sequences from the menu to the result screen and checks the invariants of a
// healthy run every frame.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "frame/computer.h"
#include "shell/sequence_record.h"

namespace dt {

class Engine;

struct MatchResult {
  std::optional<Outcome> outcome;      // none: no verdict within the frame limit
  int64_t frames = 0;
  std::vector<ComputerTouch> touches;  // every finger event the computers gave
};

// Plays `scene` as a one-game sequence with the given seats (Seat::person sits idle) until
// its verdict or `frame_limit` frames.
MatchResult play_match(Engine& engine, const std::string& scene, Seat lower, Seat upper,
                       int frame_limit = 20000);

struct SoakOptions {
  uint32_t seed = 1;
  int sequences = 1;
  bool touch_path = true;  // false: the mouse path (the players' own taps are clicks)
};

// Plays `sequences` five-game sequences, computers in both seats (the seats' strengths
// change from sequence to sequence), hearts refilled. Returns 0, or 1 after printing the
// first broken invariant to `err` as "soak: seed S sequence Q game G frame F: what".
// A short summary goes to `out`.
int run_soak(const SoakOptions& options, std::ostream& out, std::ostream& err);

// The strength table: for each game with a policy, the hard computer's wins against an idle
// seat and against an easy computer over `matches` seeded matches (seats alternating), as
// Markdown rows. A non-empty `only` plays that game alone; `touch_path` false plays on the
// mouse path.
void print_strength_table(int matches, std::ostream& out, const std::string& only = {}, bool touch_path = true);

}  // namespace dt
