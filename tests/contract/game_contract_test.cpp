// What every game scene "0".."26" keeps, checked for each registered one on both input
// paths and in both languages. A new game joins by being registered.
//
// One run plays the scene as game 1 of a sequence: "currentgame" rises by one at start;
// input during the explanation changes no score; a pause stops the scene (nothing moves,
// no caption changes, but for what a game's rules keep going while paused: a whole scene
// that plays on, or objects it names) and the time scale is 0 until it is resumed; the
// scene reaches its
// verdict, appends exactly one outcome character and shows the next buttons (" RESULT "
// on the last game); a pause after the verdict does not carry into the scene the next
// button loads; and nothing the scene looks up is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/ui.h"
#include "shell/game_catalog.h"
#include "tests/support/contract.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

constexpr int kExplanationFrames = 150;  // well inside every scene's explanation
constexpr int kPlayFrame = 230;          // every scene is playing by then
constexpr int kVerdictLimit = 30000;     // frames allowed to reach the verdict

struct Config {
  bool touch_path;
  bool korean;
  int gamecount;  // 1: the scene is the last game; 2: a second game follows
};

std::string config_name(const Config& c) {
  return std::string(c.touch_path ? "Touch" : "Mouse") + (c.korean ? "Korean" : "English") +
         (c.gamecount == 1 ? "Last" : "First");
}

std::vector<std::string> game_scenes() {
  std::vector<std::string> out;
  for (int k = 0; k < kGameCount; ++k)
    if (Engine::scene_exists(std::to_string(k))) out.push_back(std::to_string(k));
  return out;
}

// The buttons a player could press now (not the frame's own next and pause buttons).
std::vector<Button*> play_buttons(Scene& s) {
  std::vector<Button*> out;
  for (Button* b : s.active_components<Button>()) {
    const std::string& n = b->object().name;
    if (n.starts_with("b_nextgame") || n.starts_with("b_menu") || n.starts_with("b_resume") ||
        n.starts_with("b_cancel"))
      continue;
    if (auto q = widget_quad(*b); q && q->visible) out.push_back(b);
  }
  return out;
}

// Every few frames a finger on each play button and on a few points of each half at once
// (the mouse path presses one of them per round).
void default_driver(test::DriverFixture& d, int frame) {
  if (frame % 15 != 0) return;
  std::vector<Vec2> points;
  for (Button* b : play_buttons(d.scene())) points.push_back(widget_quad(*b)->centre);
  for (float y : {320.0f, 960.0f})
    for (float x : {180.0f, 360.0f, 540.0f}) points.push_back({x, y});
  if (d.engine().input().is_touch_path()) {
    d.touches_began(points);
    FrameInput up;
    for (size_t i = 0; i < points.size(); ++i) up.touches.push_back({int(i), TouchPhase::ended, points[i]});
    d.step(1, up);
  } else {
    d.click(points[size_t(frame / 15) % points.size()]);
  }
}

// Whether the object is one the scene's rules keep moving while paused, or below one.
bool moves_while_paused(const GameObject& o, const test::PauseMovers& movers) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (movers.contains(g->name)) return true;
  return false;
}

// What a pause must hold still: where every object is and what every caption says.
std::map<std::string, std::string> snapshot(Scene& s) {
  const auto& all = test::contract_pause_movers();
  auto own = all.find(s.name());
  const test::PauseMovers none;
  const test::PauseMovers& movers = own != all.end() ? own->second : none;
  std::map<std::string, std::string> out;
  int i = 0;
  for (auto& o : s.objects()) {
    if (o->is_destroyed() || !o->active_in_hierarchy() || moves_while_paused(*o, movers)) continue;
    Vec3 p = o->position();
    std::string v = std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    if (Text* t = o->get<Text>()) v += " '" + t->text + "'";
    out[std::to_string(i++) + ":" + o->name] = v;
  }
  return out;
}

struct Box {
  float x0, y0, x1, y1;
};
Box box_of(const Widget& w) {
  auto q = *widget_quad(w);
  Box b{q.corners[0].x, q.corners[0].y, q.corners[0].x, q.corners[0].y};
  for (Vec2 c : q.corners) b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
  return b;
}
bool overlap(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Next buttons must not lie over a play button: a late press meant for the game would
// leave it.
std::vector<std::string> next_buttons_over_play(test::DriverFixture& d) {
  std::vector<std::string> out;
  for (const char* n : {"b_nextgame0", "b_nextgame1"}) {
    Button* next = d.get<Button>(n);
    if (!next || !is_shown(*next)) continue;
    for (Button* b : play_buttons(d.scene()))
      if (overlap(box_of(*next), box_of(*b))) out.push_back(std::string(n) + " over " + b->object().name);
  }
  return out;
}

std::string scores_shown(test::DriverFixture& d) {
  std::string out = d.settings().get_text("score");
  for (const char* n : {"t_score0", "t_score1"})
    if (Text* t = d.get<Text>(n)) out += "|" + t->text;
  return out;
}

std::vector<std::string> missing_lookups(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.find("missing ") != std::string::npos || line.find(" has no ") != std::string::npos ||
        line.find("no scene named") != std::string::npos)
      out.push_back(line);
  return out;
}

bool paused_panel_shown(test::DriverFixture& d) {
  GameObject* m = d.find("p_menu");
  if (!m || !m->active_in_hierarchy()) return false;
  return m->local_scale().x != 0;
}

class GameContract : public ::testing::TestWithParam<std::tuple<std::string, Config>> {};

TEST_P(GameContract, KeepsTheSequenceRecordAndThePause) {
  const auto& [scene, cfg] = GetParam();
  test::DriverFixture d(EngineOptions{.seed = 11, .touch_path = cfg.touch_path});
  Settings& st = d.settings();
  if (cfg.korean) st.set_text("lang", "Korean");
  st.set_int("gamecount", cfg.gamecount);
  st.set_int("game0", std::stoi(scene));
  st.set_int("game1", std::stoi(scene));
  st.set_int("currentgame", 0);
  st.set_text("score", "");
  d.load(scene);
  d.step();
  EXPECT_EQ(st.get_int("currentgame"), 1) << "the scene's start raises the current game by one";

  // The explanation ignores input.
  const std::string before = scores_shown(d);
  while (d.frame() < kExplanationFrames) default_driver(d, int(d.frame()) + 15 - int(d.frame()) % 15);
  if (!test::contract_scores_in_explanation().contains(scene)) {
    EXPECT_EQ(scores_shown(d), before) << "input during the explanation changed a score";
  }

  // A pause holds the scene still.
  d.step(int(kPlayFrame - d.frame()));
  d.pause_request();
  EXPECT_EQ(d.engine().time_scale(), 0) << "a pause stops the scene's clock";
  auto still = snapshot(d.scene());
  d.step(120);
  if (!test::contract_plays_while_paused().contains(scene)) {
    EXPECT_EQ(snapshot(d.scene()), still) << "something moved or changed while paused";
  }
  for (const char* resume : {"b_resume", "b_cancel"})
    if (d.shown(resume)) d.click(resume);
  EXPECT_EQ(d.engine().time_scale(), 1) << "resuming restarts the clock";

  // Played to the verdict: exactly one outcome character, then the next buttons.
  const auto& drivers = test::contract_drivers();
  auto own = drivers.find(scene);
  int guard = 0;
  while (!d.shown("b_nextgame0") && guard++ < kVerdictLimit && d.scene().name() == scene) {
    if (own != drivers.end()) own->second(d, int(d.frame()));
    else default_driver(d, int(d.frame()));
    if (!d.shown("b_nextgame0")) d.step();
  }
  ASSERT_EQ(d.scene().name(), scene) << "the scene was left before its verdict";
  ASSERT_TRUE(d.shown("b_nextgame0")) << "no next buttons after " << kVerdictLimit << " frames";
  ASSERT_TRUE(d.shown("b_nextgame1"));
  EXPECT_EQ(next_buttons_over_play(d), std::vector<std::string>{});
  const std::string code = st.get_text("score");
  ASSERT_EQ(code.size(), 1u) << "one outcome per game, got \"" << code << "\"";
  EXPECT_NE(std::string("012").find(code), std::string::npos) << code;
  d.step(200);
  EXPECT_EQ(st.get_text("score"), code) << "the outcome was appended again after the verdict";

  Button* next = d.get<Button>("b_nextgame0");
  ASSERT_NE(next, nullptr);
  Text* caption = next->caption();
  ASSERT_NE(caption, nullptr);
  if (cfg.gamecount == 1) EXPECT_EQ(caption->text, " RESULT ");
  else EXPECT_NE(caption->text, " RESULT ");

  // A pause asked for after the verdict does not carry into the next scene.
  d.pause_request();
  if (!paused_panel_shown(d)) ADD_FAILURE() << "no pause panel after the verdict";
  Vec2 next_at = d.centre_of("b_nextgame0");
  if (d.engine().ui().button_at(d.scene(), next_at) != d.get<Button>("b_nextgame0")) {
    // The panel lies over the next button here: resume first.
    for (const char* resume : {"b_resume", "b_cancel"})
      if (d.shown(resume)) d.click(resume);
  }
  d.click(next_at);
  EXPECT_EQ(d.scene().name(), cfg.gamecount == 1 ? std::string("result") : scene);
  EXPECT_EQ(d.engine().time_scale(), 1) << "the scene a next button loads starts unpaused";
  if (cfg.gamecount == 2) {
    d.step();
    EXPECT_EQ(st.get_int("currentgame"), 2);
  }
  EXPECT_EQ(missing_lookups(d.engine().log().all()), std::vector<std::string>{});
}

const Config kConfigs[] = {
    {true, false, 2},
    {true, true, 1},
    {false, false, 1},
    {false, true, 2},
};

INSTANTIATE_TEST_SUITE_P(EveryGame, GameContract,
                         ::testing::Combine(::testing::ValuesIn(game_scenes()), ::testing::ValuesIn(kConfigs)),
                         [](const auto& info) {
                           return "Scene" + std::get<0>(info.param) + "_" + config_name(std::get<1>(info.param));
                         });

TEST(Registry, EveryNameIsRegisteredOnce) {
  std::vector<std::string> refused;
  for (const std::string& line : resources::refused_registrations())
    if (line.find("contract_test_once") == std::string::npos) refused.push_back(line);
  EXPECT_EQ(refused, std::vector<std::string>{});
}

TEST(Registry, RefusesASecondRegistrationOfAName) {
  const std::string path = "texture/contract_test_once";
  EXPECT_TRUE(resources::register_picture(path, [] { return Picture{}; }));
  size_t refused = resources::refused_registrations().size();
  EXPECT_FALSE(resources::register_picture(path, [] { return Picture{}; }));
  ASSERT_EQ(resources::refused_registrations().size(), refused + 1);
  EXPECT_NE(resources::refused_registrations().back().find(path), std::string::npos);
}

}  // namespace
}  // namespace dt
