// Health taken off by a combo's in-between blows, in a headless battle: it never leaves a
// fighter at 0 or below out of the combo's reach (a combo cut short before its last kick, a
// shielded opponent), the health bars hear of it at once, and the next hit still knocks out
// and ends the match.
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "match/health_watcher.h"
#include "platform/animator.h"

namespace sl::test {
namespace {

class ComboHealth : public BattleHarness {
 protected:
  void Face(int caster, int opponent) {
    Solo(caster, opponent);
    Seconds(2.5);
    ASSERT_EQ(State(), GameState::Playing);
    me = Player(0), them = Enemy(0);
    ASSERT_TRUE(me && them);
    for (PlayerController* p : {me, them})
      for (const auto& c : p->gameObject()->components())
        if (c->GetClass().name == "AI" || c->GetClass().name == "DefendAI") c->SetEnabled(false);
    me->gameObject()->transform.SetPosition({-2, 0.9f, 0});
    them->gameObject()->transform.SetPosition({1, 0.9f, 0});
    me->ForceChangeDirection("right");
    them->ForceChangeDirection("left");
    me->ChangeToIdle(), them->ChangeToIdle();
    Seconds(0.5);
    for (auto& s : me->skillStatus) s->canUseSkill = true;
  }
  float EnemyBar() { return HealthWatcher::instance->currentEnemiesHealth; }

  PlayerController *me = nullptr, *them = nullptr;
};

TEST_F(ComboHealth, CorvelsComboCutShortBeforeItsLastKickLeavesTheOpponentKillable) {
  Face(1, 3);
  them->health = 12;  // the launch (5) and the three in-between kicks (15) take more than that
  me->UseSkill(2);
  Animator* anim = me->animator.get();
  for (int i = 0; i < 120 && !anim->IsInState("Skill2Finish"); ++i) Ticks(1);
  ASSERT_TRUE(anim->IsInState("Skill2Finish"));
  Seconds(0.37);  // past the in-between kicks, before the last
  EXPECT_FLOAT_EQ(them->health, 1);
  EXPECT_FLOAT_EQ(EnemyBar(), 1) << "the bar shows it";
  me->GetStunForTime(0.3f);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(them->health, 1);
  them->GetLightAttack(3);
  Seconds(2);
  EXPECT_EQ(State(), GameState::GameOver) << "the knock-out ends the match";
}

TEST_F(ComboHealth, BrennicsKickOnAShieldedOpponentNeverTakesItsLastPoint) {
  Face(0, 2);
  them->health = 5;
  them->unShockable = true;
  me->UseSkill(2);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(them->health, 1);
  EXPECT_FLOAT_EQ(EnemyBar(), 1);
  Seconds(1);
  EXPECT_EQ(me->currentState, PlayerController::type_state::IDLE) << "the skill ended";
  them->unShockable = false;
  them->GetLightAttack(3);
  Seconds(2);
  EXPECT_EQ(State(), GameState::GameOver);
}

}  // namespace
}  // namespace sl::test
