// The stored record of a sequence of games, in one place: the menu writes the list, each
// game scene raises "currentgame" as it starts and appends its outcome to "score", and
// the next buttons walk to the following game or the result screen.
//
//   "gamecount"        how many games the players picked (1 to 5)
//   "game0".."game4"   the picked game indices in order (-1 for an empty slot)
//   "currentgame"      0 while the menu loads the first game; each game's start adds one,
//                      so inside game k (1-based) it reads k
//   "score"            one outcome character per finished game: '0' lower player won,
//                      '1' upper player won, '2' draw
//   "unlock"           game codes unlocked by special results, comma-separated
//
// Counts saturate at the integer limit instead of wrapping.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace dt {

// Who won one game.
enum class Outcome { lower, upper, draw };

// The outcome of two totals: more wins, equal totals draw.
Outcome outcome_of(std::array<int, 2> scores);
// '0', '1' or '2'.
char outcome_char(Outcome o);
// The winner's player index, or -1 for a draw.
int winner_of(Outcome o);

namespace record {

// The menu starts a sequence: every slot cleared, then "gamecount", the games and their
// names written, "currentgame" 0 and "score" empty. `games` and `names` have the same
// length, 1 to kSlotCount.
void start_sequence(Settings& st, const std::vector<int>& games, const std::vector<std::string>& names);

// A game scene starts: "currentgame" + 1 (saturating).
void enter_game(Settings& st);
// "score" += the outcome's character.
void append_outcome(Settings& st, Outcome o);
// True when the current game is the last of the sequence (its next buttons read " RESULT ").
bool is_last_game(const Settings& st);
// The scene the next buttons load: "result" after the last game, else the next game's scene.
std::string next_scene(const Settings& st);
// "unlock" += code (comma-separated).
void append_unlock(Settings& st, std::string_view code);

}  // namespace record
}  // namespace dt
