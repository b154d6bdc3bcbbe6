// The two promotion screens: "othergame" (four entries) and "ui_othergame" (six entries).
// There are no other games of ours yet, so both point at this project's own pages; every
// address is a setting (shell/shell_settings.h). Each press opens its page through the
// engine's link opener. The back key (and on the newer screen the right mouse button too,
// on the mouse path) returns to "main"; a small back button does the same for a finger.
#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "shell/button_click.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_text.h"
#include "shell/shell_settings.h"

namespace dt {

namespace {

// Builds two link screens from one set of bilingual entries. Each builder puts a behaviour on the
// camera, then creates buttons and texts under fixed names; when the behaviour starts, it finds
// those objects by name and writes the text for the stored language. A press goes from the
// button's callback to a method of the behaviour, and from there to open(), which looks up the
// address. The object names and the order of the entries tie builder and behaviour together, so a
// change on one side needs the same change on the other.
struct Entry {
  // Points at the key and fallback of a setting, not at an address; the address is looked up at
  // the press.
  const shell_setting::Entry* link;
  const char* title_eng;
  const char* title_kor;
  const char* list_eng;  // what the page holds, one numbered line each
  const char* list_kor;
};

const Entry kHome{&shell_setting::kHomeLink, "Duel Table home page", "듀얼 테이블 홈페이지",
                  "1. Short games for two\n2. Which games are ready\n3. Two players, one screen",
                  "1. 두 사람의 짧은 게임\n2. 준비된 게임\n3. 한 화면에서 두 사람"};
const Entry kNotes{&shell_setting::kReleaseNotesLink, "Release notes", "새 소식",
                   "1. What is new\n2. Known problems", "1. 새로 바뀐 점\n2. 알려진 문제"};
const Entry kHelp{&shell_setting::kHelpLink, "How to play", "게임 방법",
                  "1. Choosing games\n2. Hearts\n3. The result table", "1. 게임 고르기\n2. 하트\n3. 결과표"};
const Entry kFeedback{&shell_setting::kFeedbackLink, "Feedback", "의견 보내기",
                      "1. Report a problem\n2. Suggest a game", "1. 문제 알리기\n2. 게임 제안하기"};
// The lists of this entry and the next stay empty because only "othergame" shows lists, and it
// uses neither of them.
const Entry kStore{&shell_setting::kStoreLink, "Rate Duel Table", "듀얼 테이블 평가하기", "", ""};
const Entry kMore{&shell_setting::kOtherGamesLink, "More from us", "다른 게임", "", ""};

// Reads the setting anew on each press, so a changed address works without rebuilding the scene;
// an absent or empty one gives the entry's fallback.
void open(Engine& e, const Entry& entry) { e.open_link(shell_setting::read(e, *entry.link)); }

GameObject& add_camera(Scene& s, Color background) {
  GameObject& o = s.create("Main Camera");
  o.add<Camera>().background = background;
  return o;
}

// The callback needs no behaviour, only the scene, which it holds by reference: the scene must
// outlive the button.
void add_back_button(Scene& s, GameObject& canvas) {
  add_button(s, {.name = "b_back", .parent = &canvas, .pos = {110, 84}, .size = {170, 120},
                 .picture = "texture/sh_button", .color = {0.85f, 0.88f, 0.95f, 1}, .caption = "◀",
                 .caption_size = 48, .on_press = [&s] { s.engine().load_scene("main"); }});
}

}  // namespace

// ---------------------------------------------------------------------------
// "othergame"

class c_othergame : public Behaviour<c_othergame> {
 public:
  void start() override {
    // The builder has already written the English texts, so only Korean needs work here.
    if (!is_korean(engine())) return;
    // The numbers are name suffixes, not positions, and 2 is not used: 3 puts the kHelp texts into
    // "gametext_3" and "b_game_3". They must match the rows in build_othergame; a name that is not
    // found is skipped silently.
    const std::array<std::pair<int, const Entry*>, 4> texts{{{0, &kHome}, {1, &kNotes}, {3, &kHelp}, {4, &kFeedback}}};
    for (auto& [n, entry] : texts) {
      std::string number = std::to_string(n);
      if (GameObject* o = scene().find("gametext_" + number)) o->get<Text>()->text = entry->list_kor;
      // The entry's title above its list reads in the same language.
      if (GameObject* b = scene().find("b_game_" + number)) b->get<Button>()->set_caption(entry->title_kor);
    }
    if (GameObject* h = scene().find("t_heading")) h->get<Text>()->text = " 듀얼 테이블 ";
  }
  void update() override {
    if (engine().input().back_key()) engine().load_scene("main");
  }
  // The suffixes of these four follow the button numbers, so f_press_3 belongs to the third
  // button.
  void f_press_0() { open(engine(), kHome); }
  void f_press_1() { open(engine(), kNotes); }
  void f_press_3() { open(engine(), kHelp); }
  void f_press_4() { open(engine(), kFeedback); }
};

namespace {

void build_othergame(Scene& s) {
  GameObject& cam = add_camera(s, {0.12f, 0.16f, 0.24f, 1});
  c_othergame& c = cam.add<c_othergame>();
  // The button callbacks hold this Ref instead of a plain pointer, and test it at each press, so a
  // press after the behaviour is gone does nothing.
  Ref<c_othergame> ref(&c);
  GameObject& ui = add_canvas(s, {.name = "c_othergame", .panel = Panel::screen});
  add_text(s, {.name = "t_heading", .parent = &ui, .pos = {360, 1190}, .size = {660, 70}, .text = " Duel Table ",
               .font_size = 52, .color = {1, 0.92f, 0.6f, 1}});
  struct Row {
    int number;
    const Entry* entry;
    void (c_othergame::*press)();
  };
  const Row rows[] = {{0, &kHome, &c_othergame::f_press_0},
                      {1, &kNotes, &c_othergame::f_press_1},
                      {3, &kHelp, &c_othergame::f_press_3},
                      {4, &kFeedback, &c_othergame::f_press_4}};
  // Centres run 1010, 790, 570, 350: a step of 220 under buttons 200 high leaves gaps of 20. The
  // last button ends at 250, above the back button's top edge at 144.
  float y = 1010;
  for (const Row& row : rows) {
    std::string n = std::to_string(row.number);
    // Copied out because the callback outlives `rows`, which ends with this function.
    auto press = row.press;
    add_button(s, {.name = "b_game_" + n, .parent = &ui, .pos = {360, y}, .size = {660, 200},
                   .picture = "texture/sh_panel", .color = {0.22f, 0.27f, 0.42f, 1}, .caption = row.entry->title_eng,
                   .caption_size = 36, .caption_color = {1, 1, 1, 1}, .on_press = [ref, press] {
                     if (c_othergame* p = ref.get()) (p->*press)();
                   }});
    // The button's own caption moves up and gets a lower box, making room for the list: it covers
    // 37 to 87 above the button's centre, the list -82 to 38, both inside the half height of 100.
    GameObject* cap = s.find("b_game_" + n)->find_child("text");
    cap->set_local_position({0, 62, 0});
    cap->get<Text>()->size = {620, 50};
    // The page's content under its title; shown as it is in English, replaced in Korean.
    add_text(s, {.name = "gametext_" + n, .parent = s.find("b_game_" + n), .pos = {0, -22},
                                    .size = {620, 120}, .text = row.entry->list_eng, .font_size = 28,
                                    .color = {0.85f, 0.9f, 1, 1}});
    y -= 220;
  }
  add_back_button(s, ui);
  add_button_clicks(s);
}

}  // namespace

DT_REGISTER(resources::register_scene("othergame", build_othergame));

// ---------------------------------------------------------------------------
// "ui_othergame"

class c_ui_othergame : public Behaviour<c_ui_othergame> {
 public:
  // The index is shared with `presses` and `icons` in build_ui_othergame and with the "t_game_"
  // names: 4 is kStore, f_press_store, the star and "t_game_4". Reorder all of them together, or a
  // title will open another entry's page.
  static constexpr std::array<const Entry*, 6> kEntries{&kHome, &kNotes, &kHelp, &kFeedback, &kStore, &kMore};

  // Writes both languages, since the builder leaves the titles and the heading without text.
  void start() override {
    bool korean = is_korean(engine());
    for (size_t i = 0; i < kEntries.size(); ++i)
      if (GameObject* o = scene().find("t_game_" + std::to_string(i)))
        o->get<Text>()->text = korean ? kEntries[i]->title_kor : kEntries[i]->title_eng;
    if (GameObject* t = scene().find("title"))
      t->get<Text>()->text = korean ? "자세히 보시려면 터치하세요" : "Touch to learn more";
  }
  void update() override {
    Input& in = engine().input();
    bool right = !in.is_touch_path() && in.mouse_pressed(MouseButton::right);
    // One condition for both inputs, so pressing them in the same frame asks for the scene once.
    if (in.back_key() || right) engine().load_scene("main");
  }
  void f_press_home() { open(engine(), kHome); }
  void f_press_notes() { open(engine(), kNotes); }
  void f_press_help() { open(engine(), kHelp); }
  void f_press_feedback() { open(engine(), kFeedback); }
  void f_press_store() { open(engine(), kStore); }
  void f_press_more() { open(engine(), kMore); }
};

namespace {

void build_ui_othergame(Scene& s) {
  GameObject& cam = add_camera(s, {0.1f, 0.12f, 0.2f, 1});
  c_ui_othergame& c = cam.add<c_ui_othergame>();
  Ref<c_ui_othergame> ref(&c);
  GameObject& ui = add_canvas(s, {.name = "c_ui_othergame", .panel = Panel::screen});
  add_text(s, {.name = "title", .parent = &ui, .pos = {360, 1190}, .size = {660, 70}, .font_size = 44,
               .color = {1, 0.92f, 0.6f, 1}});
  using Press = void (c_ui_othergame::*)();
  const std::array<Press, 6> presses{&c_ui_othergame::f_press_home,     &c_ui_othergame::f_press_notes,
                                     &c_ui_othergame::f_press_help,     &c_ui_othergame::f_press_feedback,
                                     &c_ui_othergame::f_press_store,    &c_ui_othergame::f_press_more};
  const std::array<const char*, 6> icons{"🏠", "📰", "❓", "✉️", "⭐", "🎮"};
  for (int i = 0; i < 6; ++i) {
    // Even indices go left, odd ones right. Buttons 300 wide cover 40 to 340 and 380 to 680.
    float x = i % 2 == 0 ? 190.0f : 530.0f;
    // The integer division must come before the conversion, so that both buttons of a pair share a
    // row: 2 and 3 both give 1 and y 660. Dividing as float would put 3 at 510.
    float y = 960 - float(i / 2) * 300;
    std::string n = std::to_string(i);
    Press press = presses[size_t(i)];
    // The caption holds only the icon; the title is a separate child text, so start() can replace
    // it and leave the icon alone.
    GameObject& b = add_button(s, {.name = "b_game_" + n, .parent = &ui, .pos = {x, y}, .size = {300, 260},
                                   .picture = "texture/sh_panel", .color = {0.24f, 0.29f, 0.46f, 1},
                                   .caption = icons[size_t(i)], .caption_size = 80, .on_press = [ref, press] {
                                     if (c_ui_othergame* p = ref.get()) (p->*press)();
                                   }});
    // Lifts the icon clear of the title, whose box covers -115 to -25 from the button's centre.
    b.find_child("text")->set_local_position({0, 40, 0});
    add_text(s, {.name = "t_game_" + n, .parent = &b, .pos = {0, -70}, .size = {280, 90}, .font_size = 30});
  }
  add_back_button(s, ui);
  add_button_clicks(s);
}

}  // namespace

DT_REGISTER(resources::register_scene("ui_othergame", build_ui_othergame));

}  // namespace dt
