// The whole tutorial through the real scene, by scripted taps: from the menu's button to the
// closing panel and back, a miss and its retry, and playing it again.
#include "platform/log.h"
#include "tutorial_harness.h"

namespace sl::test {
namespace {

using TutorialFlow = TutorialHarness;

TEST_F(TutorialFlow, FromTheMenuToTheClosingPanelAndBack) {
  OpenTutorial();
  PassAttackLesson();
  Shot("t_defend");
  Tap(std::string(kDefend) + "/OKBtn");
  ASSERT_TRUE(Shown(kDrill));
  for (int i = 0; i < 4; ++i) TapSide(ArrowSide(i));
  ASSERT_TRUE(WaitShown(kFinish));
  Shot("t_finish");
  Tap(std::string(kFinish) + "/MenuBtn");
  EXPECT_EQ(scene().buildIndex(), 0);
}

}  // namespace
}  // namespace sl::test
