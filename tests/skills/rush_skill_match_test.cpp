// A real fighter's rush skill in a headless battle: Vaskor's second skill, from the game's own
// data, runs at the opponent, stops within the staff's reach and strikes twice, the second
// blow knocking it down; then the fighter returns to rest.
#include <cstdlib>

#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/rush_attack.h"

namespace sl::test {
namespace {

class RushSkillMatch : public BattleHarness {
 protected:
  // STRIKELINE_PICTURES=dir keeps pictures of the rush for a person to look at.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("STRIKELINE_PICTURES");
    if (!dir) return;
    SoftwareCanvas canvas(1280, 720);
    PaintFrame(*engine, canvas);
    std::string error;
    EXPECT_TRUE(WritePng(canvas, std::string(dir) + "/" + name + ".png", error)) << error;
  }
};

TEST_F(RushSkillMatch, VaskorsRushReachesTheOpponentAndStrikesTwice) {
  Solo(3, 0);
  PlayerController* vaskor = Player(0);
  PlayerController* enemy = Enemy(0);
  ASSERT_EQ(NameOf(vaskor), "Vaskor");
  ASSERT_NE(enemy, nullptr);
  Seconds(0.5);
  const Vec3 at = vaskor->gameObject()->transform.position();
  vaskor->ForceChangeDirection("right");
  enemy->gameObject()->transform.SetPosition({at.x + 5, at.y, 0});
  const float health = enemy->health;
  vaskor->skillStatus[1]->canUseSkill = true;
  vaskor->UseSkill(2);
  Seconds(0.2);
  EXPECT_TRUE(vaskor->GetComponent<RushAttack>()->isMoving);
  Shot("rush_running");
  Seconds(0.35);
  Shot("rush_strike");
  Seconds(0.85);
  const float gap =
      enemy->gameObject()->transform.position().x - vaskor->gameObject()->transform.position().x;
  EXPECT_GT(gap, 0);
  EXPECT_FLOAT_EQ(enemy->health, health - 24) << "two blows of 12";
  EXPECT_TRUE(enemy->unGetDamageWhileLying) << "knocked down by the second blow";
  Seconds(1);
  EXPECT_EQ(vaskor->currentState, PlayerController::type_state::IDLE);
}

}  // namespace
}  // namespace sl::test
