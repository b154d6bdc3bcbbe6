// Settings of the menu shell that are not part of the sequence record: the addresses the
// menu and the promotion screens open and the advertising service's game identifier.
// Each is a stored text; an absent or empty one falls back to the default below, so a
// build never carries an address anywhere else.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace dt::shell_setting {

struct Entry {
  std::string_view key;
  std::string_view fallback;
};

inline constexpr Entry kAdsGameId{"ad_game_id", "dueltable-desktop-test"};
inline constexpr Entry kStoreLink{"link_store", "market://details?id=org.dueltable.app"};
inline constexpr Entry kOtherGamesLink{"link_other", "https://dueltable.example/games"};
inline constexpr Entry kHomeLink{"link_home", "https://dueltable.example/"};
inline constexpr Entry kReleaseNotesLink{"link_release_notes", "https://dueltable.example/releases"};
inline constexpr Entry kHelpLink{"link_help", "https://dueltable.example/help"};
inline constexpr Entry kFeedbackLink{"link_feedback", "https://dueltable.example/feedback"};

inline std::string read(Engine& engine, const Entry& e) {
  std::string v = engine.settings().get_text(e.key);
  return v.empty() ? std::string(e.fallback) : v;
}

}  // namespace dt::shell_setting
