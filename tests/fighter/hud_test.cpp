// The match HUD from its data: bars on their sliders, health labels, the verdict sign and
// the ready announcement that starts the match.
#include "controls_fixture.h"
#include "fighter/result_text.h"
#include "match/ready_text_script.h"
#include "platform/ui/text.h"

namespace sl::test {
namespace {

// Builds a stage with a player, an enemy, the health watcher, the controls and the HUD, then
// checks what the HUD shows. Fighters are hit or the HUD's shared instances are called directly,
// and the results are read from the child objects found by path. Bars and labels are checked at
// once, while the sign and the ready text need ticks because their clips hide them.
class HudTest : public ControlsStage {
 protected:
  void SetUp() override {
    ControlsStage::SetUp();
    SpawnSolo();
    AddWatcher();
    AddControls();
    AddHud();
  }
  Image* Sign() const {
    return hud->FindChild("ResultTextControler/ResultSign")->GetComponent<Image>();
  }
};

TEST_F(HudTest, HealthBarsShowEachSidesShareAndNeverGoBelowEmpty) {
  Settle();
  EXPECT_FLOAT_EQ(BarValue<PlayerHealthBar>(), 1);
  EXPECT_FLOAT_EQ(BarValue<EnemyHealthBar>(), 1);
  auto* fill = hud->FindChild("EnemyHealthBar/Fill")->GetComponent<RectTransform>();
  // No tick runs between a blow and its check, so the bar has to follow the hit itself: 75 of 100
  // gives 0.75.
  enemy->GetLightAttack(25);
  EXPECT_FLOAT_EQ(BarValue<EnemyHealthBar>(), 0.75f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
  // The blow far exceeds the 75 health left, yet the bar must stop at 0, and the other side's bar
  // must not move.
  enemy->GetStrongAttack(500);
  EXPECT_FLOAT_EQ(BarValue<EnemyHealthBar>(), 0);
  EXPECT_FLOAT_EQ(BarValue<PlayerHealthBar>(), 1);
  player->GetLightAttack(40);
  EXPECT_FLOAT_EQ(BarValue<PlayerHealthBar>(), 0.6f);
}

TEST_F(HudTest, HealthLabelsUseShortNumbers) {
  struct Case {
    float health, max;
    const char* text;
  };
  // Whole numbers lose their decimal point, fractions keep their digits, and 10000 is written out
  // without an exponent.
  for (Case c : {Case{85.5f, 100, "85.5/100"}, Case{100, 100, "100/100"}, Case{0, 250, "0/250"},
                 Case{33.25f, 10000, "33.25/10000"}})
    EXPECT_EQ(HealthText(c.health, c.max), c.text);
  PlayerHealthBar::instance->SetPlayerHealthTxt(85.5f, 100);
  EnemyHealthBar::instance->SetEnemyHealthTxt(7, 10);
  EXPECT_EQ(hud->FindChild("PlayerHealthBar/Label")->GetComponent<Text>()->text, "85.5/100");
  EXPECT_EQ(hud->FindChild("EnemyHealthBar/Label")->GetComponent<Text>()->text, "7/10");
}

TEST_F(HudTest, TheVerdictSignFlashesThePictureOfItsCode) {
  // The codes are pinned to their numbers because the picture list below is indexed by them.
  EXPECT_EQ(TypeText::TYPE_MISS, 0);
  EXPECT_EQ(TypeText::TYPE_ATTACK, 1);
  EXPECT_EQ(TypeText::TYPE_DEFEND, 2);
  EXPECT_EQ(TypeText::TYPE_SUCCESS, 3);
  EXPECT_EQ(TypeText::TYPE_FAIL, 4);
  Settle();
  GameObject* sign = hud->FindChild("ResultTextControler/ResultSign");
  ASSERT_FALSE(sign->activeSelf());
  const char* pictures[] = {"verdict_miss", "verdict_attack", "verdict_defend", "verdict_success",
                            "verdict_fail"};
  // The codes come out of numeric order, so a picture can't be right merely by following the
  // previous one. Success comes last, and the unknown code below relies on that.
  for (int code : {TypeText::TYPE_DEFEND, TypeText::TYPE_MISS, TypeText::TYPE_FAIL,
                   TypeText::TYPE_ATTACK, TypeText::TYPE_SUCCESS}) {
    SCOPED_TRACE(code);
    ResultTextControler::instance->ShowInfoText(code);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_EQ(Sign()->sprite, pictures[code]);
    engine.RunTicks(49);  // its clip hides it after 0.8 s
    EXPECT_FALSE(sign->activeSelf());
  }
  ResultTextControler::instance->ShowInfoText(7);  // no picture: the last one stays
  EXPECT_EQ(Sign()->sprite, "verdict_success");
}

TEST_F(HudTest, TheReadyAnnouncementStartsTheMatchWhenItHasPlayed) {
  auto* ai = enemy->GetComponent<AI>();
  hud->FindChild("ReadyText")->SetActive(true);  // as the spawner shows it
  // The announcement lasts about 1.5 s: after 89 ticks the match is still closed to buttons and
  // AI, and after 91 it is open.
  engine.RunTicks(89);
  EXPECT_FALSE(input->hasStart);
  EXPECT_FALSE(ai->enabled());
  input->MoveRight();
  EXPECT_EQ(player->currentState, State::IDLE);
  engine.RunTicks(2);
  EXPECT_TRUE(input->hasStart);
  EXPECT_TRUE(ai->enabled());
  EXPECT_FALSE(hud->FindChild("ReadyText")->activeSelf());
  input->MoveRight();
  EXPECT_EQ(player->currentState, State::MOVING);
}

}  // namespace
}  // namespace sl::test
