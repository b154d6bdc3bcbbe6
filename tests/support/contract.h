// The contract every game scene keeps (tests/contract/game_contract_test.cpp), and the
// hook a game's own test file uses when its scene needs particular input to end:
//
//   DT_CONTRACT_DRIVER("2", [](test::DriverFixture& d, int frame) {
//     if (frame == 300) d.press("b_stop0");
//   });
//
// A scene whose rules keep its play running while the pause panel is open says so with
//   DT_CONTRACT_PLAYS_WHILE_PAUSED("14");
// the suite then still checks the panel and the stopped clock, but not that nothing on
// the screen changed during the pause. A scene whose rules let a tap score during the
// explanation says so with
//   DT_CONTRACT_SCORES_IN_EXPLANATION("17");
// and the suite leaves out the check that the explanation ignores input.
//
// The driver is called before each frame the contract suite steps while it plays the
// scene to its verdict; it may give input itself (each input steps frames). Scenes
// without one get the default driver: every few frames a finger on every shown play
// button and on a few points of each half at once.
//
// A game whose rules keep some objects moving while its pause panel is open names them
// (object names; their children move with them), and the pause check leaves them out:
//
//   DT_CONTRACT_MOVES_WHILE_PAUSED("18", {"shooter_0"});
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/resources.h"
#include "tests/support/driver_fixture.h"

namespace dt::test {

using ContractDriver = std::function<void(DriverFixture&, int frame)>;

inline std::map<std::string, ContractDriver, std::less<>>& contract_drivers() {
  static std::map<std::string, ContractDriver, std::less<>> drivers;
  return drivers;
}
inline bool register_contract_driver(std::string scene, ContractDriver driver) {
  return contract_drivers().emplace(std::move(scene), std::move(driver)).second;
}

inline std::set<std::string, std::less<>>& contract_plays_while_paused() {
  static std::set<std::string, std::less<>> scenes;
  return scenes;
}
inline bool register_plays_while_paused(std::string scene) {
  return contract_plays_while_paused().insert(std::move(scene)).second;
}

inline std::set<std::string, std::less<>>& contract_scores_in_explanation() {
  static std::set<std::string, std::less<>> scenes;
  return scenes;
}
inline bool register_scores_in_explanation(std::string scene) {
  return contract_scores_in_explanation().insert(std::move(scene)).second;
}

using PauseMovers = std::set<std::string, std::less<>>;

inline std::map<std::string, PauseMovers, std::less<>>& contract_pause_movers() {
  static std::map<std::string, PauseMovers, std::less<>> movers;
  return movers;
}
inline bool register_pause_movers(std::string scene, PauseMovers names) {
  return contract_pause_movers().emplace(std::move(scene), std::move(names)).second;
}

}  // namespace dt::test

#define DT_CONTRACT_DRIVER(scene, ...) \
  static const bool DT_CONCAT(dt_contract_driver_, __LINE__) = ::dt::test::register_contract_driver(scene, __VA_ARGS__)
#define DT_CONTRACT_PLAYS_WHILE_PAUSED(scene) \
  static const bool DT_CONCAT(dt_contract_paused_, __LINE__) = ::dt::test::register_plays_while_paused(scene)
#define DT_CONTRACT_SCORES_IN_EXPLANATION(scene) \
  static const bool DT_CONCAT(dt_contract_explanation_, __LINE__) = ::dt::test::register_scores_in_explanation(scene)

#define DT_CONTRACT_MOVES_WHILE_PAUSED(scene, ...) \
  static const bool DT_CONCAT(dt_contract_movers_, __LINE__) = ::dt::test::register_pause_movers(scene, __VA_ARGS__)
