// The menu as the players use it: first and later starts, hearts, the rewarded video,
// choosing and removing games, Start and the sequence record it writes, the language
// switch and the test keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ads.h"
#include "shell/main_menu.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Drives the "main" scene through a DriverFixture: a test stores settings, loads the scene,
// presses objects by name, then reads back settings, captions, visible objects, log lines and
// sounds. Settings outlive a scene load within one fixture, so loading "main" again acts as a
// later start, and cases that need a fresh store build a fixture of their own. Values that shape
// the opening screen, such as the language and the heart count, have to be stored before the load.
// Names ending in "_up" are the copies on player 2's half.
const std::string kNotice0Eng =
    "This is a game played by two players. Player 1 is operated below the screen and Player 2 is "
    "operated above the screen. You can choose 5 games per HEART. If you don't have a HEART, "
    "charge it using the Recharge button.";

class Menu : public ::testing::Test {
 protected:
  // A later start with a chosen language: no notice, no language panel in the way.
  void open(int hearts = 5, const std::string& lang = "eng") {
    // "ok" is the mark a first start leaves behind; with it the notice stays away and the heart
    // count is not set to five. A language that is not empty keeps the language panel closed.
    d.settings().set_text("start", "ok");
    d.settings().set_text("lang", lang);
    d.settings().set_int("heart", hearts);
    open_as_is();
  }
  void open_as_is() {
    d.load("main");
    d.step();
  }
  // Looked up anew on each call, because a load replaces the scene and its objects. "main" must be
  // the loaded scene, since the result is dereferenced without a check.
  c_main& menu() { return *d.get<c_main>("Main Camera"); }
  void type(const std::string& s) {
    FrameInput in;
    in.typed = s;
    d.step(1, in);
  }
  // Presses the tiles one after another, so the order of the arguments becomes the order of play,
  // and a game given twice is chosen twice.
  void choose(std::initializer_list<int> games) {
    for (int g : games) d.press("gamef" + std::to_string(g));
  }
  // The whole line has to match; a part of it is not enough.
  bool has_log_line(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  test::DriverFixture d;
};

TEST_F(Menu, FirstStartShowsTheNoticeAndGivesFiveHeartsOnceInTheStoredLanguage) {
  struct Case {
    std::string lang;
    bool korean;
  };
  // Only "Korean" gives the Korean notice: an empty value and the unknown "english" both fall back
  // to English. The empty one alone also opens the language panel.
  for (const Case& c : {Case{"", false}, Case{"english", false}, Case{"Korean", true}}) {
    SCOPED_TRACE("lang=" + c.lang);
    test::DriverFixture fresh;
    fresh.settings().set_text("lang", c.lang);
    fresh.load("main");
    fresh.step();
    EXPECT_TRUE(fresh.shown("p_notice"));
    std::string notice = fresh.text_of("t_notice_content");
    EXPECT_EQ(notice == kNotice0Eng, !c.korean) << notice;
    EXPECT_EQ(fresh.settings().get_int("heart"), 5);
    EXPECT_EQ(fresh.text_of("t_heart"), "X5");
    EXPECT_EQ(fresh.settings().get_text("start"), "ok");
    EXPECT_EQ(fresh.shown("g_setting"), c.lang.empty());

    // The second start shows no notice and keeps the count.
    fresh.settings().set_int("heart", 3);
    // The first load stored "start" as "ok", so this one must leave the 3 alone; giving hearts
    // again would show X5.
    fresh.load("main");
    fresh.step();
    EXPECT_FALSE(fresh.shown("p_notice"));
    EXPECT_EQ(fresh.text_of("t_heart"), "X3");
  }
}

TEST_F(Menu, StartWithOneHeartSpendsItAndLoadsTheFirstGame) {
  open(1);
  choose({3});
  d.press("b_start");
  EXPECT_EQ(d.settings().get_int("heart"), 0);
  EXPECT_EQ(d.settings().get_int("game0"), 3);
  // The expected scene depends on which game scenes are registered, so the test holds with or
  // without scene "3".
  EXPECT_EQ(d.settings().get_int("currentgame"), 0);
  // A game scene that is not built yet sends the players back to the menu with a warning.
  EXPECT_EQ(d.scene().name(), Engine::scene_exists("3") ? "3" : "main");
}

// Once a press asks for a scene load, nothing else of that frame acts on the menu: fingers
// lifting off Start together, or off Start and a promotion button, spend one heart.
TEST_F(Menu, PressesInTheFrameThatLeavesTheMenuDoNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> buttons;
    const char* scene;
  };
  // The order of the buttons decides: the first press to ask for a load wins. With the promotion
  // first, "othergame" loads, the hearts stay at 5 and no play is counted.
  for (const Case& c : {Case{"three fingers on Start", {"b_start", "b_start", "b_start"}, "0"},
                        Case{"Start and a promotion", {"b_start", "b_promo"}, "0"},
                        Case{"a promotion and Start", {"b_promo", "b_start"}, "othergame"}}) {
    SCOPED_TRACE(c.name);
    test::DriverFixture f;
    f.settings().set_text("start", "ok");
    f.settings().set_text("lang", "eng");
    f.settings().set_int("heart", 5);
    f.load("main");
    f.step();
    f.press("gamef0");
    int plays = f.settings().get_int("playtime");
    FrameInput down, up;
    // Each entry becomes a finger with its own id. All go down in one frame and lift in the next,
    // so the presses compete within a single frame.
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      Vec2 at = f.centre_of(c.buttons[i]);
      down.touches.push_back({int(i), TouchPhase::began, at});
      up.touches.push_back({int(i), TouchPhase::ended, at});
    }
    f.step(1, down);
    f.step(1, up);
    EXPECT_EQ(f.scene().name(), c.scene);
    bool started = std::string(c.scene) == "0";
    // Three fingers on Start still cost one heart, 5 - 1 = 4, and add one to playtime.
    EXPECT_EQ(f.settings().get_int("heart"), started ? 4 : 5);
    EXPECT_EQ(f.settings().get_int("playtime"), plays + (started ? 1 : 0));
  }
}

TEST_F(Menu, EveryButtonClicksSoftly) {
  open(5);
  // Reads off what was heard before the presses, so the count of 2 below is one click for each
  // press.
  d.sounds();
  d.press("gamef0");
  d.press("b_setting");
  auto heard = d.sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "as_click/sh_click"), 2);
}

TEST_F(Menu, StartWithoutHeartsShowsTheNoticeAndChangesNothing) {
  // A negative count must be refused like zero; it is shown as it stands, "X-3".
  for (int hearts : {0, -3}) {
    SCOPED_TRACE(hearts);
    open(hearts);
    // Markers that writing a record would overwrite: one chosen game would make gamecount 1 and
    // score empty.
    d.settings().set_int("gamecount", 2);
    d.settings().set_text("score", "01");
    EXPECT_EQ(d.text_of("t_heart"), "X" + std::to_string(hearts));
    choose({1});
    d.press("b_start");
    EXPECT_TRUE(d.shown("g_notice_heart"));
    for (const char* copy : {"t_notice_heart", "t_notice_heart_up"})
      EXPECT_EQ(d.text_of(copy), "Please recharge the heart first. Heart charging is a great power for developers.")
          << copy;
    EXPECT_EQ(d.settings().get_int("heart"), hearts);
    EXPECT_EQ(d.settings().get_int("gamecount"), 2);
    EXPECT_EQ(d.settings().get_text("score"), "01");
    EXPECT_EQ(d.scene().name(), "main");
  }
}

// An empty choice is refused before hearts are touched: both stay, and no advertisement opens.
TEST_F(Menu, StartWithNothingChosenDoesNothing) {
  open(2);
  d.press("b_start");
  EXPECT_EQ(d.settings().get_int("heart"), 2);
  EXPECT_EQ(d.scene().name(), "main");
  EXPECT_FALSE(d.shown("p_ad"));
}

TEST_F(Menu, FiveGameRecordIsWrittenExactlyOverAnOldOne) {
  open(4, "Korean");
  // An old record that no menu wrote: too long, pointing nowhere, odd names.
  d.settings().set_int("gamecount", 9);
  d.settings().set_int("currentgame", 7);
  d.settings().set_int("game3", 99);
  d.settings().set_text("gamename4", "\x01\xff");
  d.settings().set_text("score", "0000000");
  d.settings().set_int("playtime", 6);
  // Game 4 appears twice on purpose: choosing by hand allows repeats, and each takes a slot of its
  // own.
  choose({4, 0, 26, 4, 13});
  choose({7});  // a sixth is ignored
  // Checked before Start, because that press may leave the menu and its component behind.
  EXPECT_EQ(menu().selected(), (std::vector<int>{4, 0, 26, 4, 13}));
  d.press("b_start");
  const int games[] = {4, 0, 26, 4, 13};
  // Names are stored in the language in use at Start, here Korean, and line up with the numbers in
  // games.
  const char* names[] = {"마구뒤집기", "샤프심빼기", "낚시", "마구뒤집기", "점프사진"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d.settings().get_int("game" + std::to_string(i)), games[i]);
    EXPECT_EQ(d.settings().get_text("gamename" + std::to_string(i)), names[i]);
  }
  EXPECT_EQ(d.settings().get_int("gamecount"), 5);
  EXPECT_EQ(d.settings().get_text("score"), "");
  // playtime goes on from the old record, 6 + 1 = 7, whereas gamecount and score start afresh.
  EXPECT_EQ(d.settings().get_int("playtime"), 7);
  EXPECT_EQ(d.settings().get_int("heart"), 3);
}

TEST_F(Menu, AShorterSequenceClearsThePositionsPastIt) {
  open(3);
  choose({1, 2, 3});
  d.press("b_start");
  // Brings the menu back with the first record still stored, so position 2 holds game 3 until the
  // next Start.
  open(3);
  choose({5, 6});
  d.press("b_start");
  EXPECT_EQ(d.settings().get_int("gamecount"), 2);
  EXPECT_EQ(d.settings().get_text("gamename1"), "Cup Shuffle");
  // Positions 2 to 4 must read -1 with an empty name; otherwise game 3 would linger at position 2
  // behind a sequence of two.
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(d.settings().get_int("game" + std::to_string(i)), -1);
    EXPECT_EQ(d.settings().get_text("gamename" + std::to_string(i)), "");
  }
}

TEST_F(Menu, RemovingTheThirdSlotOfABALeavesBA) {
  open();
  choose({1, 2, 1});
  // Slots count from 0, so this is the third, holding game 1. The first entry with that game goes,
  // not the pressed position: {1, 2, 1} becomes {2, 1}, where removal by position would leave {1,
  // 2}.
  d.press("gamelistf2");
  EXPECT_EQ(menu().selected(), (std::vector<int>{2, 1}));
  // The slots follow: two lit, the rest empty.
  for (int k = 0; k < 5; ++k) {
    Image* frame = d.get<Image>("gamelistf" + std::to_string(k));
    // A lit frame is told by its colour: full blue with little red. Slots 0 and 1 must be lit, 2
    // to 4 not.
    EXPECT_EQ(frame->color.b == 1 && frame->color.r < 0.5f, k < 2) << k;
  }
  EXPECT_EQ(d.get<Image>("gamelist0")->picture, d.get<Image>("game2")->picture);
  EXPECT_EQ(d.get<Image>("gamelist2")->picture, "texture/alpha1");
  // Player 2's copy of the slots follows too.
  EXPECT_EQ(d.get<Image>("i_pick_up0")->picture, d.get<Image>("game2")->picture);
  EXPECT_EQ(d.get<Image>("i_pick_up1")->picture, d.get<Image>("game1")->picture);
  EXPECT_EQ(d.get<Image>("i_pick_up2")->picture, "texture/alpha1");
  // An empty slot, an empty tile and an index no tile carries take no press.
  d.press("gamelistf4");
  // The two indices just outside the range are passed straight to the handler, as no tile can send
  // them. Both must leave the list alone.
  menu().f_press_game(-1);
  menu().f_press_game(kTileCount);
  d.step();
  EXPECT_EQ(menu().selected(), (std::vector<int>{2, 1}));
  EXPECT_FALSE(d.get<Button>("gamef30")->interactable);
  // Games are numbered 0 to 26; tiles past those, such as 30, are there but cannot be pressed.
  EXPECT_EQ(menu().real_tiles(), 27);
}

TEST_F(Menu, RandomPickGivesFiveDifferentRealGames) {
  open();
  // The pick is random, so one good draw proves little. Each round must also replace the last
  // list: adding to it would break the size or the distinctness check.
  for (int round = 0; round < 30; ++round) {
    menu().f_press_random();
    const std::vector<int>& list = menu().selected();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), 5u);
    for (int g : list) EXPECT_TRUE(g >= 0 && g < 27) << g;
  }
  // The rounds above call the handler directly; this press checks that the button leads to it.
  d.press("b_random");
  EXPECT_EQ(menu().selected().size(), 5u);
}

TEST_F(Menu, ChangingTheLanguageUpdatesEveryCaptionAtOnce) {
  d.load("main");  // a first start: panel and notice open
  d.step();
  // Choosing a language stores it and closes the panel, while the notice stays open and has to
  // change its text in place.
  d.press("b_kor");
  EXPECT_EQ(d.settings().get_text("lang"), "Korean");
  EXPECT_FALSE(d.shown("g_setting"));
  EXPECT_EQ(d.text_of("t_setting"), "한  글");
  EXPECT_EQ(d.text_of("t_title"), " 듀얼 테이블 ");
  EXPECT_EQ(d.get<Button>("b_est")->caption()->text, " 게임평가하기 ");
  EXPECT_EQ(d.get<Button>("b_chanrge")->caption()->text, " 하트충전 ");
  EXPECT_EQ(d.get<Button>("b_other")->caption()->text, " 다른게임 ");
  EXPECT_EQ(d.text_of("t_notice_title"), "공지사항");
  EXPECT_TRUE(d.text_of("t_notice_content").starts_with("2인이 플레이하는")) << d.text_of("t_notice_content");
  EXPECT_EQ(d.find("gamef0")->find_child("t_name")->get<Text>()->text, "샤프심빼기");

  // The notice keeps the menu behind it until it is closed; player 2 closes it and
  // chooses on their own half, and the closed notice still follows the language.
  d.press("b_notice_close_up");
  EXPECT_FALSE(d.shown("p_notice"));
  d.press("b_setting");
  EXPECT_TRUE(d.shown("g_setting"));
  d.press("b_eng_up");
  EXPECT_EQ(d.settings().get_text("lang"), "eng");
  EXPECT_FALSE(d.shown("g_setting"));
  EXPECT_EQ(d.text_of("t_setting"), "English");
  EXPECT_EQ(d.text_of("t_title"), " Duel Table ");
  EXPECT_EQ(d.text_of("t_notice_content"), kNotice0Eng);
  EXPECT_EQ(d.text_of("t_notice_content_up"), kNotice0Eng);
  EXPECT_EQ(d.text_of("t_notice_title_up"), "Notice");
}

TEST_F(Menu, WKeyThenReentryIsAFirstStartAgain) {
  open(2);
  type("w");
  EXPECT_TRUE(has_log_line(d.log(), "리셋한다."));
  EXPECT_EQ(d.settings().get_text("start"), "");
  EXPECT_EQ(d.settings().get_text("lang"), "");
  // open() would store "start" and "lang" again and undo the reset, so the scene is loaded as the
  // settings stand. The stored 2 hearts then give way to the 5 of a first start.
  open_as_is();
  EXPECT_TRUE(d.shown("p_notice"));
  EXPECT_TRUE(d.shown("g_setting"));
  EXPECT_EQ(d.text_of("t_heart"), "X5");
}

// The rewarded video's three endings, the last on top of a count the "q" key set to 0.
TEST_F(Menu, RewardedVideoEndings) {
  struct Case {
    const char* what;
    bool disabled;
    bool skip;
    int hearts_after;
    bool warned;
  };
  for (const Case& c : {Case{"finished", false, false, 5, false}, Case{"skipped", false, true, 0, false},
                        Case{"failed", true, false, 0, true}}) {
    SCOPED_TRACE(c.what);
    // Starting from 7 keeps the display apart from the stored count: "q" stores 0 but leaves X7 on
    // screen, so X5 later can only come from the reward.
    open(7);
    // Written in each case, not just the failing one, because the cases share one fixture and its
    // settings.
    d.settings().set_int("ads_disabled", c.disabled ? 1 : 0);
    type("q");
    EXPECT_TRUE(has_log_line(d.log(), "하트를 0으로 만든다."));
    EXPECT_EQ(d.settings().get_int("heart"), 0);
    d.press("b_chanrge");
    EXPECT_EQ(d.text_of("t_notice_heart"), "If the heart does not charge well, keep pressing the charge button.");
    // Drops the sounds of the presses so far, before the heart sound is counted.
    d.sounds();
    if (!c.disabled) {
      ASSERT_TRUE(d.shown("p_ad"));
      EXPECT_EQ(d.text_of("t_ad_count"), "5");
      // A second request while one shows does not stack another screen.
      menu().press_ads1();
      d.step();
      EXPECT_EQ(d.scene().count_active("p_ad"), 1);
      if (c.skip) d.press("b_ad_skip");
      else d.step(5 * 60);
      // One more frame after the video ends or is skipped, before the screen and the hearts are
      // checked.
      d.step();
      EXPECT_FALSE(d.shown("p_ad"));
    }
    EXPECT_EQ(d.settings().get_int("heart"), c.hearts_after);
    EXPECT_EQ(d.text_of("t_heart"), c.hearts_after == 5 ? "X5" : "X7");  // "q" leaves the display
    EXPECT_EQ(d.shown("img_circle"), c.hearts_after == 5);  // the ring replays on a change only
    std::vector<std::string> log = d.log();
    EXPECT_EQ(has_log_line(log, "The ad did not finish due to an error."), c.warned);
    std::vector<std::string> heard = d.sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "as_heart_plus/sh_heart_plus"), c.hearts_after == 5 ? 1 : 0);
  }
}

// The rewarded screen speaks the players' language, shows no internal text (the stored
// game identifier goes to the log only) and either player may skip it.
TEST_F(Menu, TheRewardedScreenFollowsTheLanguageAndEitherPlayerSkips) {
  struct Case {
    const char* lang;
    const char* skipper;
    const char* title;
  };
  for (Case c : {Case{"eng", "b_ad_skip", "Rewarded video"}, Case{"Korean", "b_ad_skip_up", "보상형 광고"}}) {
    SCOPED_TRACE(c.lang);
    test::DriverFixture f;
    f.settings().set_text("ad_game_id", "table-42");
    f.settings().set_text("start", "ok");
    f.settings().set_text("lang", c.lang);
    f.settings().set_int("heart", 1);
    f.load("main");
    f.step();
    f.log();
    f.press("b_chanrge");
    ASSERT_TRUE(f.shown("p_ad"));
    EXPECT_EQ(f.text_of("t_ad_title"), c.title);
    EXPECT_EQ(f.text_of("t_ad_title_up"), c.title);
    // Goes through the active texts of the whole scene, so the identifier would be found on either
    // player's half.
    for (Text* t : f.scene().active_components<Text>()) EXPECT_EQ(t->text.find("table-42"), std::string::npos) << t->text;
    auto log = f.log();
    EXPECT_TRUE(has_log_line(log, "rewarded video for game table-42 (test mode)"));
    // The countdown starts at 5 and a second is 60 frames; frame 61 is just past the first, so
    // both copies show 4.
    f.step(61);
    EXPECT_EQ(f.text_of("t_ad_count"), "4");
    EXPECT_EQ(f.text_of("t_ad_count_up"), "4");
    f.press(c.skipper);
    f.step();
    EXPECT_FALSE(f.shown("p_ad"));
    EXPECT_EQ(f.settings().get_int("heart"), 1) << "a skipped video gives nothing";
  }
}

TEST_F(Menu, AnAdvertisementCutShortByLeavingTheSceneReportsNothing) {
  open(1);
  d.press("b_chanrge");
  ASSERT_TRUE(d.shown("p_ad"));
  d.load("main");
  // Five frames more than the full video takes. Had the old one lived on through the load, it
  // would have finished by now and raised the hearts from 1 to 5.
  d.step(5 * 60 + 5);
  EXPECT_EQ(d.settings().get_int("heart"), 1);
  EXPECT_FALSE(d.engine().ads().is_showing());
}

TEST(StandInAds, ShowingBeforeInitialisingFails) {
  test::DriverFixture d;
  auto ads = make_stand_in_ads();
  std::vector<AdResult> results;
  ads->set_listener({.on_finished = [&](const std::string&, AdResult r) { results.push_back(r); }});
  ads->show({});
  // show() was called with no initialising before it. The listener must have heard exactly one
  // result, failed, by the end of this update.
  ads->update(d.engine());
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::failed}));
}

TEST_F(Menu, LinksOpenTheirSettingOrTheDefault) {
  open();
  // Only one of the two links is set, so the second press has to fall back to its built-in
  // address.
  d.settings().set_text("link_store", "https://example.org/rate");
  d.press("b_est");
  d.press("b_other");
  std::vector<std::string> log = d.log();
  EXPECT_TRUE(has_log_line(log, "open link: https://example.org/rate"));
  EXPECT_TRUE(has_log_line(log, "open link: https://dueltable.example/games"));
}

TEST_F(Menu, BackKeyQuits) {
  open();
  // Checked first, so that the request seen below is known to come from the back key.
  EXPECT_FALSE(d.engine().quit_requested());
  d.back();
  EXPECT_TRUE(d.engine().quit_requested());
}

}  // namespace
}  // namespace dt
