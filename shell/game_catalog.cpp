/*
 * Answers what the menu shows for a game index: game_info() returns the names and emoji from one
 * fixed table, and tile_picture() builds the picture's name. A row's position in the table is its
 * game index, so moving a row gives its names to another game.
 */
#include "shell/game_catalog.h"

#include <array>
#include <cstdio>

namespace dt {
namespace {

// The classic games' Korean names are the titles their scenes carry.
constexpr std::array<GameInfo, kGameCount> kGames{{
    {"Pencil Lead", "샤프심빼기", "📝"},
    {"Mole Catching", "두더지잡기", "🐹"},
    {"Stopwatch", "스탑워치", "⏱️"},
    {"Card Matching", "카드맞추기", "🃏"},
    {"Flip Frenzy", "마구뒤집기", "🎴"},
    {"Cockroach Catch", "바퀴벌레잡기", "🪳"},
    {"Cup Shuffle", "야바위", "🥤"},
    {"Ghost Photo", "유령사진", "👻"},
    {"Fruit Cards", "과일카드", "🍓"},
    {"Distance Guess", "거리측정", "📏"},
    {"Board Break", "격파", "🥋"},
    {"Quick Press", "빨리누르기", "💡"},
    {"Pull-up", "턱걸이", "💪"},
    {"Jump Photo", "점프사진", "📸"},
    {"Times Table", "99단", "🧮"},
    {"Page Flip", "책장뒤집기", "📖"},
    {"Taekwondo Kick", "태권도발차기", "🦶"},
    {"Spot the Difference", "틀린그림찾기", "🔍"},
    {"Free Throw", "농구골넣기", "🏀"},
    {"Drone Balloons", "드론풍선", "🎈"},
    {"Brick Breaking", "벽돌깨기", "🧱"},
    {"Last Picture", "마지막그림", "🖼️"},
    {"Burger Stack", "햄버거쌓기", "🍔"},
    {"Missing Number", "빈칸계산", "🔢"},
    {"Jewel Shuffle", "보석찾기", "💎"},
    {"Frog Jump", "개구리점프", "🐸"},
    {"Fishing", "낚시", "🎣"},
}};

}  // namespace

const GameInfo* game_info(int index) {
  if (index < 0 || index >= kGameCount) return nullptr;
  // Points into the constant table, so it stays valid for the program's whole run.
  return &kGames[size_t(index)];
}

std::string tile_picture(int index) {
  char buf[32];
  // Index 7 gives "texture/sh_tile_07". The index is not range-checked here, but any int fits the
  // 32 bytes.
  std::snprintf(buf, sizeof buf, "texture/sh_tile_%02d", index);
  return buf;
}

}  // namespace dt
