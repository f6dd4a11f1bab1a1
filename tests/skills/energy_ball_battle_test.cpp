// A real skill end to end in a headless battle: Brennic's first skill throws an energy ball
// from the skill helper; it takes the caster's side, flies at the opponent, bursts on it and
// hurts it, and the player's own team is never touched. The opponent's ball hits the player.
// STRIKELINE_PICTURES=dir also saves the battle with the ball in flight.
#include <cstdlib>

#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

class EnergyBallBattle : public BattleHarness {
 protected:
  // The balls on the stage now.
  std::vector<SkillObjectMaregal*> Balls() {
    std::vector<SkillObjectMaregal*> out;
    for (auto& root : scene().roots())
      if (root->name == "EnergyBall")
        if (auto* s = root->GetComponent<SkillObjectMaregal>()) out.push_back(s);
    return out;
  }
  // Holds a fighter's AI and guard still, so only the skill acts.
  static void Calm(PlayerController* p) {
    for (const auto& c : p->gameObject()->components())
      if (c->GetClass().name == "AI" || c->GetClass().name == "DefendAI") c->SetEnabled(false);
  }
  static void Ready(PlayerController* p) {
    for (auto& slot : p->skillStatus) slot->canUseSkill = true, slot->cooldown = 0;
  }
};

TEST_F(EnergyBallBattle, BrennicsFirstSkillThrowsABallThatHurtsTheOpponent) {
  for (bool playerCasts : {true, false}) {
    SCOPED_TRACE(playerCasts ? "the player casts" : "the opponent casts");
    if (!playerCasts) Open(kSeed);
    Solo(playerCasts ? 0 : 1, playerCasts ? 1 : 0);
    Seconds(2.5);  // the ready announcement, then play
    ASSERT_EQ(State(), GameState::Playing);
    PlayerController* player = Player(0);
    PlayerController* enemy = Enemy(0);
    ASSERT_TRUE(player && enemy);
    Calm(player), Calm(enemy);
    PlayerController* caster = playerCasts ? player : enemy;
    PlayerController* victim = playerCasts ? enemy : player;
    ASSERT_EQ(NameOf(caster), "Brennic");
    // Face to face, four metres apart.
    const float y = caster->gameObject()->transform.position().y;
    caster->gameObject()->transform.SetPosition({-2, y, 0});
    victim->gameObject()->transform.SetPosition({2, y, 0});
    caster->ForceChangeDirection("right");
    victim->ForceChangeDirection("left");
    Ticks(2);
    Ready(caster);
    const float before = victim->health;
    caster->UseSkill(1);
    Seconds(0.3);
    const std::vector<SkillObjectMaregal*> balls = Balls();
    ASSERT_EQ(balls.size(), 1u) << "the skill helper made one ball";
    EXPECT_EQ(balls[0]->skillType, caster->currentTypeObject) << "the caster's side";
    EXPECT_GT(balls[0]->gameObject()->transform.position().x, -2) << "in front of the caster";
    if (const char* dir = std::getenv("STRIKELINE_PICTURES"); dir && playerCasts) {
      SoftwareCanvas c(1280, 720);
      PaintFrame(*engine, c);
      std::string error;
      EXPECT_TRUE(WritePng(c, std::string(dir) + "/energy_ball_battle.png", error)) << error;
    }
    Seconds(1.2);
    EXPECT_FLOAT_EQ(victim->health, before - 16) << "the burst's strong hit";
    EXPECT_FLOAT_EQ(caster->health, caster->maxHealth);
    EXPECT_TRUE(Balls().empty()) << "gone after its burst";
  }
}

}  // namespace
}  // namespace sl::test
