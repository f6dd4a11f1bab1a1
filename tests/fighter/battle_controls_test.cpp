// The controls and HUD inside the battle scene: the ready announcement opens the buttons,
// the bars and the verdict sign start as they should, and a recorded touch session plays
// a short fight.
#include "fighter/hud_bars.h"
#include "fighter/input_controller.h"
#include "fighter/result_text.h"
#include "fighter/skill_control_group.h"
#include "match/battle_harness.h"
#include "platform/input_file.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "skills/catalogue/teleport_script.h"

namespace sl::test {
namespace {

using FighterState = PlayerController::type_state;

class BattleControlsTest : public BattleHarness {
 protected:
  InputController* Controls() { return InputController::instance.get(); }
  template <class Bar>
  float BarValue() {
    return Bar::instance->slider->Value();
  }
};

TEST_F(BattleControlsTest, TheReadyAnnouncementOpensTheButtonsAndTheHudStartsFull) {
  Solo(0, 1);
  ASSERT_NE(Controls(), nullptr);
  EXPECT_EQ(Controls()->player.get(), Player(0));
  EXPECT_TRUE(Shown("Canvas/Hud/ReadyText"));
  EXPECT_FALSE(Shown("Canvas/Hud/ResultTextControler/ResultSign"));
  EXPECT_FLOAT_EQ(BarValue<PlayerHealthBar>(), 1);
  EXPECT_FLOAT_EQ(BarValue<PlayerDefendBar>(), 0.9f);
  for (auto& overlay : SkillControlGroup::instance->overlayBtn)
    EXPECT_GT(overlay->fillAmount, 0.95f);  // every skill starts recovering

  Seconds(1.4);
  EXPECT_FALSE(Controls()->hasStart);
  EXPECT_FALSE(Enemy(0)->GetComponent<AI>()->enabled());
  Seconds(0.2);
  EXPECT_TRUE(Controls()->hasStart);
  EXPECT_TRUE(Enemy(0)->GetComponent<AI>()->enabled());
  EXPECT_FALSE(Shown("Canvas/Hud/ReadyText"));

  ResultTextControler::instance->ShowInfoText(TypeText::TYPE_DEFEND);
  EXPECT_TRUE(Shown("Canvas/Hud/ResultTextControler/ResultSign"));
  Player(0)->GetLightAttack(30);
  EXPECT_FLOAT_EQ(BarValue<PlayerHealthBar>(), 0.7f);
}

TEST_F(BattleControlsTest, TheTrainingMatchHidesTheGuardButton) {
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  EXPECT_FALSE(Shown("Canvas/Controls/Defend"));
  EXPECT_TRUE(Shown("Canvas/Controls/Attack"));
}

TEST_F(BattleControlsTest, ARecordedTouchSessionPlaysAShortFight) {
  InputRecording rec;
  std::string error;
  ASSERT_TRUE(LoadInputFile(STRIKELINE_TEST_DIR "/fighter/data/short_fight.input", rec, error))
      << error;
  // Training: the opponent stands still, so the recording alone decides the bout.
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  PlayerController* me = Player(0);
  PlayerController* foe = Enemy(0);
  ASSERT_NE(me, nullptr);
  const float start = me->gameObject()->transform.position().x;
  const float range = me->GetComponent<TeleportScript>()->maxRange;
  engine->input().Play(rec);
  struct Check {
    int tick;
    FighterState state;
  };
  const Check checks[] = {{25, FighterState::TELEPORTING}, {45, FighterState::IDLE},
                          {55, FighterState::IDLE},        {120, FighterState::MOVING},
                          {145, FighterState::IDLE},       {160, FighterState::ATTACKING},
                          {300, FighterState::IDLE}};
  int tick = 0;
  for (const Check& c : checks) {
    Ticks(c.tick - tick);
    tick = c.tick;
    EXPECT_EQ(me->currentState, c.state) << "tick " << tick;
    if (tick == 45) {
      EXPECT_NEAR(me->gameObject()->transform.position().x, start + range, 1e-3);
    }
  }
  EXPECT_NEAR(me->gameObject()->transform.position().x, start + range + 2, 0.1);
  EXPECT_LT(foe->health, PlayerSpawner::kTrainingHealth);
  EXPECT_LT(BarValue<EnemyHealthBar>(), 1);
  Ticks(25);
  EXPECT_FALSE(engine->input().playing());  // the recording has ended
}

}  // namespace
}  // namespace sl::test
