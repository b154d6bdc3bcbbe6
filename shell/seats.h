// Who sits in each player's seat: a person, or the computer at one of two strengths.
//
// Stored as the texts "cpu0" (the lower player) and "cpu1" (the upper player): "off",
// "easy" or "hard"; absent or anything else reads as "off". Every scene reads the seats
// when it starts, so a sequence keeps them from game to game. The menu's "b_cpu0" and
// "b_cpu1" cycle them.
#pragma once

#include <string>
#include <string_view>

#include "engine/settings.h"

namespace dt {

enum class Seat { person, easy, hard };

inline std::string seat_key(int player) { return player == 1 ? "cpu1" : "cpu0"; }

inline Seat seat_of(const Settings& s, int player) {
  std::string v = s.get_text(seat_key(player));
  if (v == "easy") return Seat::easy;
  if (v == "hard") return Seat::hard;
  return Seat::person;
}

inline std::string_view seat_text(Seat seat) {
  switch (seat) {
    case Seat::easy: return "easy";
    case Seat::hard: return "hard";
    case Seat::person: break;
  }
  return "off";
}

inline void set_seat(Settings& s, int player, Seat seat) { s.set_text(seat_key(player), std::string(seat_text(seat))); }

// person -> easy -> hard -> person.
inline Seat next_seat(Seat seat) {
  return seat == Seat::person ? Seat::easy : seat == Seat::easy ? Seat::hard : Seat::person;
}

// The seat button's caption.
inline std::string_view seat_caption(Seat seat, bool korean) {
  switch (seat) {
    case Seat::easy: return korean ? "컴퓨터: 쉬움" : "Computer: easy";
    case Seat::hard: return korean ? "컴퓨터: 어려움" : "Computer: hard";
    case Seat::person: break;
  }
  return korean ? "사람" : "Person";
}

}  // namespace dt
