#include "shell/sequence_record.h"

#include <limits>

#include "engine/resources.h"
#include "shell/game_catalog.h"

namespace dt {

Outcome outcome_of(std::array<int, 2> scores) {
  if (scores[0] > scores[1]) return Outcome::lower;
  if (scores[0] < scores[1]) return Outcome::upper;
  return Outcome::draw;
}

char outcome_char(Outcome o) {
  switch (o) {
    case Outcome::lower: return '0';
    case Outcome::upper: return '1';
    case Outcome::draw: break;
  }
  return '2';
}

int winner_of(Outcome o) { return o == Outcome::draw ? -1 : o == Outcome::upper ? 1 : 0; }

// The kinds the stored keys of the game always hold: a settings file that holds one as the
// other kind is damaged (it would read as 0 or as empty text).
DT_REGISTER(
    for (const char* key : {"heart", "playtime", "gamecount", "currentgame", "0score", "1score", "2score"})
        Settings::declare_kind(key, Settings::Kind::integer);
    for (const char* key : {"lang", "score", "unlock", "start", "cpu0", "cpu1"})
        Settings::declare_kind(key, Settings::Kind::text);
    for (int i = 0; i < kSlotCount; ++i) {
      Settings::declare_kind("game" + std::to_string(i), Settings::Kind::integer);
      Settings::declare_kind("gamename" + std::to_string(i), Settings::Kind::text);
    });

namespace record {

void start_sequence(Settings& st, const std::vector<int>& games, const std::vector<std::string>& names) {
  for (int i = 0; i < kSlotCount; ++i) st.set_int("game" + std::to_string(i), -1);
  for (int i = 0; i < kSlotCount; ++i) st.set_text("gamename" + std::to_string(i), "");
  st.set_int("gamecount", int(games.size()));
  st.set_int("currentgame", -1);
  for (size_t i = 0; i < games.size() && i < size_t(kSlotCount); ++i) {
    st.set_int("game" + std::to_string(i), games[i]);
    st.set_text("gamename" + std::to_string(i), i < names.size() ? names[i] : std::string());
  }
  st.set_int("currentgame", 0);
  st.set_text("score", "");
}

void enter_game(Settings& st) {
  int c = st.get_int("currentgame");
  if (c < std::numeric_limits<int>::max()) ++c;
  st.set_int("currentgame", c);
}

void append_outcome(Settings& st, Outcome o) { st.set_text("score", st.get_text("score") + outcome_char(o)); }

bool is_last_game(const Settings& st) { return st.get_int("currentgame") == st.get_int("gamecount"); }

std::string next_scene(const Settings& st) {
  int c = st.get_int("currentgame");
  // A damaged record (a count past the five slots) ends the sequence rather than loading
  // whatever an absent slot reads as.
  if (c >= st.get_int("gamecount") || c < 0 || c >= kSlotCount) return "result";
  return std::to_string(st.get_int("game" + std::to_string(c)));
}

void append_unlock(Settings& st, std::string_view code) {
  std::string list = st.get_text("unlock");
  st.set_text("unlock", list.empty() ? std::string(code) : list + "," + std::string(code));
}

}  // namespace record
}  // namespace dt
