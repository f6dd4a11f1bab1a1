// The HUD's skill readout for keys and a gamepad, through the real battle: shown while the
// touch buttons are faded, counting down the lead fighter's skills, and saying "NOT READY"
// for a moment when a key asks for a skill still recovering.
#include <gtest/gtest.h>

#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/ui/canvas_group.h"

namespace sl::test {
namespace {

class SkillReadoutTest : public BattleHarness {
 protected:
  float Alpha() {
    return scene().Find("Canvas/Hud/SkillReadout")->GetComponent<CanvasGroup>()->alpha;
  }
};

TEST_F(SkillReadoutTest, KeysShowTheSlotsAndARefusedPressSaysSo) {
  StartBattle({{"mode", 1}, {"playerIndex", 0}, {"enemyIndex", 1}, {"playedByTouch", 1}});
  Seconds(2);  // the match has started; the second and third skills still recover
  EXPECT_EQ(Alpha(), 0) << "hidden while the touch buttons show";
  Key("D");
  Ticks(2);  // the readout draws what the tick's fighter and buttons made of the key
  EXPECT_EQ(Alpha(), 1) << "keys fade the buttons and show the slots";
  EXPECT_EQ(TextAt("Canvas/Hud/SkillReadout/NotReady"), "NOT READY");
  EXPECT_NE(Player(0)->currentState, PlayerController::type_state::SKILL)
      << "a refused press never starts the skill";
  const SkillStatus* slot = Player(0)->skillStatus[1].get();
  ASSERT_FALSE(slot->canUseSkill);
  EXPECT_EQ(TextAt("Canvas/Hud/SkillReadout/Slot2/Label"),
            "D " + std::to_string(static_cast<int>(std::ceil(slot->cooldown))));
  Seconds(1);
  EXPECT_EQ(TextAt("Canvas/Hud/SkillReadout/NotReady"), "") << "the cue is short";
  // Once ready, the slot shows its key alone.
  while (!Player(0)->skillStatus[1]->canUseSkill) Ticks(10);
  Ticks(1);
  EXPECT_EQ(TextAt("Canvas/Hud/SkillReadout/Slot2/Label"), "D");
}

}  // namespace
}  // namespace sl::test
