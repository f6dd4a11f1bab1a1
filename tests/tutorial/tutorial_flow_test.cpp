// The whole tutorial through the real scene, by scripted taps as a player gives them: from
// the menu's button to the closing panel and back, a miss and its retry, playing it again,
// the pause, and the guided drill that cannot be failed.
#include "ai/ai.h"
#include "platform/log.h"
#include "sound/sound_manager.h"
#include "tutorial_harness.h"

namespace sl::test {
namespace {

using TutorialFlow = TutorialHarness;
using State = PlayerController::type_state;

int CountLog(const std::string& fragment) {
  int n = 0;
  for (const std::string& line : Log::Recent()) n += line.find(fragment) != std::string::npos;
  return n;
}

TEST_F(TutorialFlow, FromTheMenuToTheClosingPanelAndBack) {
  // A team match was the last played: the tutorial still places one fighter, the last pick.
  OpenTutorial({{"mode", 2}, {"playerIndex", 3}, {"enemyIndex", 1}});
  ASSERT_NE(fighter(), nullptr);
  EXPECT_EQ(fighter()->gameObject()->name, "Vaskor");
  EXPECT_EQ(scene().FindObjectsOfType<PlayerController>().size(), 2u) << "one fighter a side";
  ASSERT_NE(opponent(), nullptr);
  EXPECT_EQ(opponent()->gameObject()->name, "Corvel");
  EXPECT_FALSE(opponent()->aiController->enabled()) << "the opponent only stands";

  // The instructions come a moment after the start, not at once.
  const double start = engine->time();
  EXPECT_FALSE(Shown(kAttack));
  ASSERT_TRUE(WaitShown(kAttack));
  EXPECT_NEAR(engine->time() - start, 1.0, 0.05);

  PassAttackLesson();
  EXPECT_TRUE(Log::Contains("GOod"));
  EXPECT_TRUE(Shown("Canvas/StillArrowBar"));
  EXPECT_FALSE(Shown("KiBar")) << "the finished bar makes way for the arrows";

  // The guided drill by finger: each tap on the half the arrow asks for.
  Touch(std::string(kDefend) + "/OKBtn");
  ASSERT_TRUE(Shown(kDrill));
  EXPECT_FALSE(Shown("Canvas/StillArrowBar"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Shown(ArrowSide(i) == "right" ? "Canvas/Drill/RightHand" : "Canvas/Drill/LeftHand"))
        << "the hand shows the side of arrow " << i;
    TapSide(ArrowSide(i));
  }
  EXPECT_EQ(opponent()->currentState, State::ATTACKING) << "the opponent strikes at the end";
  EXPECT_FALSE(Shown("Canvas/Drill/LeftHand") || Shown("Canvas/Drill/RightHand"));
  const double done = engine->time();
  ASSERT_TRUE(WaitShown(kFinish));
  EXPECT_NEAR(engine->time() - done, 1.5, 0.05);
  EXPECT_FALSE(Shown(kDrill)) << "the finished row has closed";

  Touch(std::string(kFinish) + "/MenuBtn");
  EXPECT_EQ(scene().buildIndex(), 0);
  EXPECT_TRUE(Shown("Canvas/BtnGroup1/PlayBtn"));
}

TEST_F(TutorialFlow, AMissShowsItsTextAndTheRetryNeedsNoSecondReadyAnnouncement) {
  OpenTutorial();
  ASSERT_TRUE(WaitShown(std::string(kAttack) + "/OKBtn"));
  const std::string firstText = TextOf(std::string(kAttack) + "/Info");
  Key("Return");  // Enter works the OK button
  ASSERT_FALSE(Shown(kAttack));
  ASSERT_TRUE(WaitShown("Canvas/KiReady")) << "the ready announcement";
  ASSERT_TRUE(TickUntil([&] { return bar()->canClick && MarkerOffTarget(); }));
  // A click below the bar, well away from the gold.
  Click(640, 200);
  EXPECT_FALSE(bar()->canClick);
  EXPECT_EQ(marker()->GetComponent<MovingPart>()->moveSpeed, 0) << "the marker froze";
  EXPECT_TRUE(Log::Contains("Try again"));
  ASSERT_TRUE(WaitShown(kAttack));
  EXPECT_EQ(TextOf(std::string(kAttack) + "/Info"), attackPanel()->txtMiss);
  EXPECT_NE(attackPanel()->txtMiss, firstText);
  EXPECT_EQ(attackPanel()->state, HowToAttackPanel::STATE_ATTACK_MISS);

  const float targetBefore = target()->transform.position().x;
  Tap(std::string(kAttack) + "/OKBtn");
  EXPECT_NE(target()->transform.position().x, targetBefore) << "a new place for the target";
  EXPECT_TRUE(bar()->canClick) << "armed at once";
  EXPECT_NE(marker()->GetComponent<MovingPart>()->moveSpeed, 0) << "and sliding again";
  for (int i = 0; i < 120; ++i) {
    ASSERT_FALSE(Shown("Canvas/KiReady")) << "no second ready announcement";
    if (MarkerOnTarget()) break;
    Ticks(1);
  }
  ASSERT_TRUE(TickUntil([&] { return MarkerOnTarget(); }));
  Finger(640, 200);
  EXPECT_TRUE(Log::Contains("GOod"));
  EXPECT_TRUE(WaitShown(kNext));
}

TEST_F(TutorialFlow, TheClosingPanelPlaysItAgainFromTheStart) {
  OpenTutorial();
  PassAttackLesson();
  Tap(std::string(kDefend) + "/OKBtn");
  for (int i = 0; i < 4; ++i) Key(ArrowSide(i) == "right" ? "Right" : "Left");
  ASSERT_TRUE(WaitShown(kFinish));
  Tap(std::string(kFinish) + "/AgainBtn");
  EXPECT_EQ(scene().buildIndex(), kTutorialSceneIndex);
  EXPECT_FALSE(Shown(kFinish));
  EXPECT_TRUE(Shown("KiBar"));
  PassAttackLesson();  // the same lessons, from the start
}

// The guided drill cannot be failed: no countdown, wrong taps do nothing, and presses that
// are not drill taps (the middle of the screen, a HUD button, a pause) are let by.
TEST_F(TutorialFlow, TheGuidedDrillOnlyAdvancesOnTheRightSide) {
  OpenTutorial();
  PassAttackLesson();
  Tap(std::string(kDefend) + "/OKBtn");
  auto* d = drill();
  ASSERT_NE(d, nullptr);
  Ticks(60 * 10);
  EXPECT_TRUE(d->running()) << "ten seconds later it still waits";
  const std::string wrong = ArrowSide(0) == "right" ? "left" : "right";
  TapSide(wrong);
  Key(wrong == "right" ? "Right" : "Left");
  Finger(640, 300);  // exactly the middle
  EXPECT_EQ(d->currentStep, 0);
  EXPECT_EQ(CountLog("Guided drill ended"), 0);
  // A press on a HUD button on the arrow's own side is the button's, not a drill tap.
  const bool left = ArrowSide(0) == "left";
  TouchWidget(left ? "Canvas/PauseBtn" : "Canvas/HelpBtn");
  EXPECT_TRUE(Shown(left ? "Canvas/PausePanel" : "Canvas/HelpPanel"));
  EXPECT_EQ(d->currentStep, 0);
  TapSide(ArrowSide(0));  // while paused or reading the help
  Key(left ? "Left" : "Right");
  EXPECT_EQ(d->currentStep, 0);
  Tap(left ? "Canvas/PausePanel/ResumeBtn" : "Canvas/HelpPanel/CloseBtn");
  TapSide(ArrowSide(0));
  EXPECT_EQ(d->currentStep, 1);
}

TEST_F(TutorialFlow, TheBackKeyPausesAndTheReplayKeyDoesNothing) {
  OpenTutorial();
  ASSERT_TRUE(WaitShown(kAttack));
  Key("R");
  Ticks(1);
  EXPECT_EQ(scene().buildIndex(), kTutorialSceneIndex);
  EXPECT_TRUE(Shown(kAttack)) << "no reload";
  Key("Escape");
  ASSERT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(engine->timeScale(), 0);
  Key("Return");  // OK is held back behind the pause
  EXPECT_TRUE(Shown(kAttack));
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(engine->timeScale(), 1);
  Key("Escape");
  Tap("Canvas/PausePanel/QuitBtn");
  EXPECT_EQ(scene().buildIndex(), 0);
  EXPECT_EQ(engine->timeScale(), 1);
}

// What the lessons reach may be missing from the scene: they go on without it.
TEST_F(TutorialFlow, WithoutSoundsVerdictSignOrOpponentTheLessonsStillRun) {
  OpenTutorial();
  Destroy(Find("Canvas/Hud"));
  Destroy(opponent()->gameObject());
  if (GameObject* s = SoundManager::Instance ? SoundManager::Instance->gameObject() : nullptr)
    Destroy(s);
  Ticks(1);
  PassAttackLesson();
  Tap(std::string(kDefend) + "/OKBtn");
  for (int i = 0; i < 4; ++i) TapSide(ArrowSide(i));
  EXPECT_TRUE(WaitShown(kFinish));
}

}  // namespace
}  // namespace sl::test
