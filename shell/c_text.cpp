/*
 * Holds the interface texts in both languages. c_text::f_start() copies one set of captions into
 * the fields, while f_text() picks a notice at each call; both ask is_korean(), so the "lang"
 * setting alone decides. After that setting changes, f_start() must run again or the fields keep
 * the old language.
 */
#include "shell/c_text.h"

#include "engine/engine.h"

namespace dt {

// Any other value, an empty one included, counts as English.
bool is_korean(Engine& engine) { return engine.settings().get_text("lang") == "Korean"; }

// Both branches assign the same fourteen fields, so switching languages leaves no caption behind.
void c_text::f_start() {
  if (is_korean(engine())) {
    ok = "확인";
    cancel = "취소";
    quit = "종료 하기";
    returnmenu = "메뉴로 돌아가기";
    needheart = "하트가 더 필요합니다.";
    appeva = " 게임평가하기 ";
    chargeheart = " 하트충전 ";
    maintitle = " 듀얼 테이블 ";
    notice = "공지사항";
    returnmainmenu = "메인메뉴로 돌아가시겠습니까?";
    victory = "승리!!";
    defeat = "패배..";
    draw = "무승부..";
    other = " 다른게임 ";
  } else {
    ok = "OK";
    cancel = "Cancel";
    quit = "Quit?";
    returnmenu = "Return Menu";
    needheart = "Need More Heard";
    appeva = "APP Evaluation";
    chargeheart = "Charge Heart";
    maintitle = " Duel Table ";
    notice = "Notice";
    returnmainmenu = "Return To Main Menu?";
    victory = "You Win!!";
    defeat = "You Lose..";
    draw = "Draw..";
    other = " Other Games ";
  }
}

// An unknown key yields a visible word rather than an empty text.
std::string c_text::f_text(const std::string& st) const {
  bool korean = is_korean(engine());
  if (st == "notice0")
    return korean ? "2인이 플레이하는 게임으로 화면 아래는 플레이어1, 화면 위는 플레이어2가 조작합니다. "
                    "하트하나당 5가지 게임을 골라서 하실수 있습니다. 하트가 없으면 충전하기 버튼으로 충전해 주세요."
                  : "This is a game played by two players. Player 1 is operated below the screen and Player 2 is "
                    "operated above the screen. You can choose 5 games per HEART. If you don't have a HEART, "
                    "charge it using the Recharge button.";
  if (st == "notice_heart")
    return korean ? "하트충전이 잘 안될때는 충전버튼을 계속 눌러주세요."
                  : "If the heart does not charge well, keep pressing the charge button.";
  if (st == "no_heart")
    return korean ? "하트충전을 먼저 해주세요. 하트충전은 개발자에게 큰힘이 됩니다."
                  : "Please recharge the heart first. Heart charging is a great power for developers.";
  return "NOMATCH";
}

}  // namespace dt
