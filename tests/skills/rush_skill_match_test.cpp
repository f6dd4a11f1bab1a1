// A real fighter's rush skill in a headless battle: Vaskor's third skill, from the game's own
// data, runs at the opponent, stops within the staff's reach and lands one blow that knocks it
// down; then the fighter returns to rest.
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "skills/catalogue/vulpex_fast_atk.h"

namespace sl::test {
namespace {

class RushSkillMatch : public BattleHarness {};

TEST_F(RushSkillMatch, VaskorsRushReachesTheOpponentAndKnocksItDown) {
  Solo(3, 0);
  PlayerController* vaskor = Player(0);
  PlayerController* enemy = Enemy(0);
  ASSERT_EQ(NameOf(vaskor), "Vaskor");
  ASSERT_NE(enemy, nullptr);
  Seconds(0.5);
  const Vec3 at = vaskor->gameObject()->transform.position();
  vaskor->ForceChangeDirection("right");
  enemy->gameObject()->transform.SetPosition({at.x + 6, at.y, 0});
  const float health = enemy->health;
  vaskor->skillStatus[2]->canUseSkill = true;
  vaskor->UseSkill(3);
  Seconds(0.2);
  EXPECT_TRUE(vaskor->GetComponent<VulpexFastAtk>()->isMoving);
  Seconds(0.8);
  const float gap =
      enemy->gameObject()->transform.position().x - vaskor->gameObject()->transform.position().x;
  EXPECT_GT(gap, 0);
  EXPECT_FLOAT_EQ(enemy->health, health - 24) << "one blow of 24";
  EXPECT_TRUE(enemy->unGetDamageWhileLying) << "knocked down by the blow";
  Seconds(1);
  EXPECT_EQ(vaskor->currentState, PlayerController::type_state::IDLE);
}

}  // namespace
}  // namespace sl::test
