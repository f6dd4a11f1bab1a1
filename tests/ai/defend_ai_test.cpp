// The guard: its opening return to idle, the arming roll at each wake-up, what counts as a
// threat ahead, and the return to idle a fixed time after a guard.
#include "ai_fixture.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

// Works on one computer-side fighter at x = 0 facing right, so a positive x is ahead of it and a
// negative one behind. SetUpGuard builds it, Stand brings it back to a state it can guard from,
// and SkillObject supplies a threat without a living caster.
class DefendAITest : public AiStage {
 protected:
  // A steered opponent whose first frame has run, its guard armed, standing idle.
  void SetUpGuard(float timeDefend = 1) {
    // Set on the template before Spawn, so that the new fighter already has it when its opening
    // return is timed in the first frame.
    tmpl->GetComponent<DefendAI>()->timeDefend = timeDefend;
    fighter = Spawn(Side::ENEMY, 0);
    fighter->GetComponent<FindTarget>()->SetEnabled(false);  // keep facing right
    Settle();
    ai = Steer(fighter);
    guard = fighter->GetComponent<DefendAI>();
    engine.Tick();
    ai->current_behaviour = Behaviour::DAMAGED;  // no step of its own to interfere
    // A chance of 1 makes the roll in ResetCanDefend certain, whatever the seed.
    guard->percentDefend = 1;
    guard->ResetCanDefend();  // armed as a lucky wake-up arms it
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(guard->canDefend);
  }
  void Stand() {
    fighter->ChangeToIdle();
    fighter->ForceChangeDirection("right");
  }
  // A 0.5 by 0.5 trigger box on the Skill layer; skillType carries the side that cast it, which
  // decides whether the guard reacts.
  GameObject* SkillObject(float x, Side side) {
    GameObject* o = engine.CreateObject("Blast");
    o->SetLayer(NameToLayer("Skill"));
    o->transform.SetPosition({x, 0.8f, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {0.5f, 0.5f};
    box->SetIsTrigger(true);
    o->AddComponent<SkillObjectMaregal>()->skillType = side;
    return o;
  }
  // Set again by each SetUpGuard, and not valid between destroying the fighter and the next call.
  PlayerController* fighter = nullptr;
  AI* ai = nullptr;
  DefendAI* guard = nullptr;
};

TEST_F(DefendAITest, OpeningReturnPutsEveryOpponentIdle) {
  tmpl->GetComponent<DefendAI>()->timeDefend = 0.5f;
  PlayerController* a = Spawn(Side::ENEMY, -3);
  PlayerController* b = Spawn(Side::ENEMY, 3);
  AI* aiA = Steer(a);
  AI* aiB = Steer(b);
  engine.Tick();
  EXPECT_EQ(aiA->current_behaviour, Behaviour::SIMPLE_ATTACK);
  // 0.5 s is 30 ticks at 60 a second. The count starts in tick 1, so tick 30 still shows the
  // attack and tick 31 the idle.
  engine.RunTicks(29);
  EXPECT_EQ(aiA->current_behaviour, Behaviour::SIMPLE_ATTACK);
  engine.Tick();
  for (AI* ai : {aiA, aiB}) {
    EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
    EXPECT_TRUE(ai->firstTimeIdle);
  }
  engine.Tick();
  EXPECT_FALSE(aiA->firstTimeIdle);  // the idle wait, and with it the cycle, began
}

TEST_F(DefendAITest, ThreatsAhead) {
  enum class Thing { OpponentInSkill, OpponentWalking, OpponentAttacking, EnemySkill, OwnSkill };
  struct Case {
    const char* name;
    Thing thing;
    float x;
    bool guards;
  } cases[] = {
      {"opponent in its skill", Thing::OpponentInSkill, 2, true},
      {"opponent walking", Thing::OpponentWalking, 2, false},
      {"opponent attacking", Thing::OpponentAttacking, 2, false},
      {"opponent in its skill beyond reach", Thing::OpponentInSkill, 4, false},
      {"opponent in its skill behind", Thing::OpponentInSkill, -2, false},
      {"opposing skill object, caster behind", Thing::EnemySkill, 2, true},
      {"own side's skill object", Thing::OwnSkill, 2, false},
  };
  // A return 1000 s away cannot fall inside the loop and turn the behaviour to IDLE.
  SetUpGuard(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* thing = nullptr;
    if (c.thing == Thing::EnemySkill || c.thing == Thing::OwnSkill) {
      PlayerController* caster = Spawn(Side::PLAYER, -3);
      caster->GetComponent<FindTarget>()->SetEnabled(false);
      // The fighter is on the ENEMY side, so a PLAYER object opposes it and an ENEMY one is its
      // own.
      thing = SkillObject(c.x, c.thing == Thing::EnemySkill ? Side::PLAYER : Side::ENEMY);
      engine.Tick();
      Destroy(caster->gameObject());
    } else {
      PlayerController* p = Spawn(Side::PLAYER, c.x);
      p->GetComponent<FindTarget>()->SetEnabled(false);
      Settle(40);
      if (c.thing == Thing::OpponentInSkill) {
        Ready(p, 1);
        p->UseSkill(1);
      } else if (c.thing == Thing::OpponentWalking) {
        p->ChangeToMoveRight();
      } else {
        p->Attack();
      }
      thing = p->gameObject();
    }
    // The set-up ticks above may already have triggered or spent the guard, so stance and arming
    // are renewed just before the one tick that is judged.
    Stand();
    guard->canDefend = true;
    engine.Tick();
    EXPECT_EQ(fighter->currentState, c.guards ? State::DEFEND : State::IDLE);
    // Without a guard the behaviour stays at the DAMAGED set beforehand.
    EXPECT_EQ(ai->current_behaviour, c.guards ? Behaviour::DEFEND : Behaviour::DAMAGED);
    EXPECT_EQ(guard->canDefend, !c.guards);
    Destroy(thing);
    ai->current_behaviour = Behaviour::DAMAGED;
    engine.Tick();
  }
}

TEST_F(DefendAITest, GuardEndsInIdleAfterTimeDefend) {
  SetUpGuard(1);
  Stand();
  SkillObject(2, Side::PLAYER);
  engine.Tick();
  ASSERT_EQ(ai->current_behaviour, Behaviour::DEFEND);
  EXPECT_FLOAT_EQ(ai->viewLength, ai->defendViewLength);
  // 1 s gives 60 ticks, plus the one frame before the count begins.
  EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::DEFEND), 61);  // the return starts a frame later
  EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
  EXPECT_EQ(fighter->currentState, State::IDLE);
  EXPECT_FALSE(guard->canDefend);  // unarmed until the next lucky wake-up
}

TEST_F(DefendAITest, ThreatWhileBusyWaitsUntilTheFighterCanGuard) {
  SetUpGuard(1000);
  SkillObject(2, Side::PLAYER);
  fighter->ChangeToMoveLeft();
  engine.RunTicks(3);
  EXPECT_EQ(fighter->currentState, State::MOVING);
  EXPECT_TRUE(guard->canDefend);
  // Faces the object at x = 2 again. Nothing rearms the guard here, so the DEFEND below uses the
  // arming kept through the walk.
  Stand();
  engine.Tick();
  EXPECT_EQ(fighter->currentState, State::DEFEND);
}

TEST_F(DefendAITest, WakeUpArmsTheGuardByPercentDefend) {
  // Only 0 and 1 are tried, as their rolls have a certain result.
  for (float percent : {0.0f, 1.0f}) {
    SCOPED_TRACE(percent);
    SetUpGuard(1000);
    guard->canDefend = false;
    guard->percentDefend = percent;
    for (int hit = 0; hit < 5; ++hit) {
      fighter->GetLightAttack(1);
      // 0.4 s is 24 ticks, so 30 leave room for the wake-up.
      engine.RunTicks(30);  // stunDelay 0.4 s, then the wake-up
      EXPECT_EQ(guard->canDefend, percent == 1.0f);
      // Cleared after each hit, so that a true value can only come from the next wake-up's own
      // roll.
      guard->canDefend = false;
    }
    Destroy(fighter->gameObject());
    engine.Tick();
  }
}

TEST_F(DefendAITest, PlayerSideFightersNeverGuard) {
  PlayerController* mate = Spawn(Side::PLAYER, 0);
  engine.Tick();
  EXPECT_FALSE(mate->GetComponent<DefendAI>()->enabled());
}

}  // namespace
}  // namespace sl::test
