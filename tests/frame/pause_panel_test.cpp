// The one pause panel: either player's buttons resume or leave, in a classic and an
// arcade scene, and the upper player's side is turned to face them.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui.h"
#include "tests/support/driver_fixture.h"

namespace dt {
namespace {

struct PauseCase {
  const char* scene;
  const char* resume;  // the upper player's resume button
  const char* menu;
};

class PausePanel : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PausePanel, TheUpperPlayersButtonsResumeAndLeave) {
  const PauseCase& c = GetParam();
  test::DriverFixture d;
  d.settings().set_int("gamecount", 1);
  d.load(c.scene);
  d.step(240);
  d.back();
  ASSERT_EQ(d.engine().time_scale(), 0);
  // The upper side reads upside down on the screen: its resume button lies above the
  // middle, the lower player's below it.
  EXPECT_GT(d.centre_of(c.resume).y, 640);
  std::string lower_resume(c.resume, std::string(c.resume).size() - 1);
  EXPECT_LT(d.centre_of(lower_resume).y, 640);
  d.press(c.resume);
  EXPECT_EQ(d.engine().time_scale(), 1);
  EXPECT_FALSE(is_shown(*d.get<Button>(c.resume)));
  d.back();
  d.press(c.menu);
  EXPECT_EQ(d.scene().name(), "main");
  d.step();
  EXPECT_EQ(d.engine().time_scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(ClassicAndArcade, PausePanel,
                         ::testing::Values(PauseCase{"0", "b_resume1", "b_menu1"},
                                           PauseCase{"20", "b_cancel1", "b_menu1"}),
                         [](const auto& info) { return std::string("Scene") + info.param.scene; });

}  // namespace
}  // namespace dt
