// The interface text table: which stored languages give Korean, the fields filled when
// its scene starts, and the notice texts read from the store at the moment of the call.
#include <gtest/gtest.h>

#include <string>

#include "shell/c_text.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

// Checks c_text on the object "ctext" in the main scene, both through its public fields and
// through f_text(key). The language must be stored before the load, because the fields are filled
// once at scene start and keep their texts until f_start() runs again, while f_text looks at the
// stored language on each call.
TEST(TextTable, OnlyKoreanSelectsKoreanTexts) {
  struct Case {
    const char* lang;
    bool korean;
  };
  // The match is exact, including case: "korean" gives English texts just as an empty or unknown
  // value does.
  for (const Case& c : {Case{"eng", false}, Case{"", false}, Case{"english", false}, Case{"korean", false},
                        Case{"Korean", true}}) {
    SCOPED_TRACE(std::string("lang=") + c.lang);
    test::DriverFixture d;
    d.settings().set_text("start", "ok");
    d.settings().set_text("lang", c.lang);
    d.load("main");
    d.step();
    const c_text& t = *d.get<c_text>("ctext");
    EXPECT_EQ(t.maintitle, c.korean ? " 듀얼 테이블 " : " Duel Table ");
    EXPECT_EQ(t.needheart, c.korean ? "하트가 더 필요합니다." : "Need More Heard");
    EXPECT_EQ(t.other, c.korean ? " 다른게임 " : " Other Games ");
    EXPECT_EQ(t.f_text("no_heart"), c.korean ? "하트충전을 먼저 해주세요. 하트충전은 개발자에게 큰힘이 됩니다."
                                             : "Please recharge the heart first. Heart charging is a great "
                                               "power for developers.");
  }
}

TEST(TextTable, NoticeTextsFollowTheStoreWhileFieldsWaitForTheNextFill) {
  test::DriverFixture d;
  d.settings().set_text("start", "ok");
  d.settings().set_text("lang", "eng");
  d.load("main");
  d.step();
  c_text& t = *d.get<c_text>("ctext");
  d.settings().set_text("lang", "Korean");
  EXPECT_EQ(t.f_text("notice_heart"), "하트충전이 잘 안될때는 충전버튼을 계속 눌러주세요.");
  // Still English although the store now says Korean: the field holds what the first fill wrote.
  EXPECT_EQ(t.victory, "You Win!!");
  t.f_start();
  EXPECT_EQ(t.victory, "승리!!");
  // Keys must match whole, so a capital letter or a trailing blank, as in "no_heart ", yields
  // NOMATCH.
  for (const char* key : {"", "notice1", "Notice0", "no_heart "}) EXPECT_EQ(t.f_text(key), "NOMATCH") << key;
}

}  // namespace
}  // namespace dt
