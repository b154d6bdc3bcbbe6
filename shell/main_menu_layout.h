// Names shared by the menu's controller (main_menu.cpp) and the scene that builds it
// (main_menu_scene.cpp): the numbered object names both look up, and the captions of our
// own buttons that the text table does not hold.
#pragma once

#include <string>

namespace dt::menu_layout {

struct Caption {
  const char* eng;
  const char* kor;
};
inline constexpr Caption kStartCaption{"START", "시작"};
inline constexpr Caption kRandomCaption{"Random", "랜덤"};
inline constexpr Caption kAboutCaption{"About", "소개"};
inline constexpr Caption kLinksCaption{"Links", "링크"};
inline constexpr Caption kLanguageTitle{"Language · 언어", "Language · 언어"};
inline constexpr Caption kChosenNone{"Choose up to five games", "게임을 다섯 개까지 고르세요"};

// "gamef" + 3 -> "gamef3": tiles, slots and the stored sequence record are numbered so.
inline std::string num_key(const char* base, int i) { return base + std::to_string(i); }

}  // namespace dt::menu_layout
