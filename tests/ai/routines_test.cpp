// The timed routines: how long each waits and what it decides, with the draws coming from
// the seeded generator; the turn-around count; hits cancelling the pending decisions.
#include <functional>
#include <map>

#include "ai_fixture.h"

namespace sl::test {
namespace {

class RoutineTest : public AiStage {
 protected:
  // A steered opponent whose first frame has run, facing a known target far ahead.
  void SetUpDuel(float targetX = 6) {
    auto d = Duel(0, false, targetX);
    fighter = d.fighter, ai = d.ai, target = d.target;
    target->GetComponent<FindTarget>()->SetEnabled(false);
    engine.Tick();
    ai->enemy = Ref<PlayerController>(target);
    Rest();
  }
  // Back to the starting place at rest, so that trials do not wander.
  void Rest() {
    fighter->ChangeToIdle();
    fighter->gameObject()->transform.SetPosition({0, 0.8f, 0});
    fighter->ForceChangeDirection("right");
  }
  // Runs a routine `trials` times from behaviour `from` and counts what it chose.
  template <class Make>
  std::map<Behaviour, int> Tally(int trials, Behaviour from, Make make) {
    std::map<Behaviour, int> seen;
    for (int i = 0; i < trials; ++i) {
      ai->current_behaviour = from;
      ai->StartRoutine(make());
      EXPECT_NE(TicksUntilLeaves(ai, from, 5), -1);
      ++seen[ai->current_behaviour];
      ai->StopAllRoutines();
      Rest();
    }
    return seen;
  }

  PlayerController* fighter = nullptr;
  AI* ai = nullptr;
  PlayerController* target = nullptr;
};

// Within four standard deviations of a binomial count: wrong odds fail, right ones never do
// (the draws are seeded, so a pass is a pass for good).
void ExpectShare(int count, int trials, double p, const char* what) {
  double sd = std::sqrt(trials * p * (1 - p));
  EXPECT_NEAR(count, trials * p, 4 * sd + 1) << what;
}

TEST_F(RoutineTest, IdleWaitLastsTheCooldownHalvedWhenASkillIsReady) {
  for (bool skill : {false, true}) {
    SCOPED_TRACE(skill ? "skill ready" : "no skill");
    SetUpDuel();
    Ready(fighter, 2, skill);
    ai->ChangeToIdle();
    engine.Tick();  // the first idle frame starts the wait
    EXPECT_FALSE(ai->firstTimeIdle);
    EXPECT_EQ(fighter->currentState, State::CHARGE);
    EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::IDLE), skill ? 30 : 60);
    Destroy(fighter->gameObject());
    Destroy(target->gameObject());
    engine.Tick();
  }
}

TEST_F(RoutineTest, IdleWaitChoosesByItsOdds) {
  SetUpDuel();
  const int n = 600;
  auto none = Tally(n, Behaviour::IDLE, [&] { return ai->ChangeBehaviour(0); });
  ExpectShare(none[Behaviour::RUN_AWAY], n, 1.0 / 3, "run away, no skill");
  ExpectShare(none[Behaviour::SIMPLE_ATTACK], n, 2.0 / 3, "attack, no skill");
  EXPECT_EQ(none[Behaviour::SKILL_ATTACK], 0);

  Ready(fighter, 1);
  auto ready = Tally(n, Behaviour::IDLE, [&] { return ai->ChangeBehaviour(0); });
  ExpectShare(ready[Behaviour::SKILL_ATTACK], n, 0.5 + 0.5 / 3, "skill");  // 0.5 then 1 in 3
  ExpectShare(ready[Behaviour::RUN_AWAY], n, 0.5 / 3, "run away");
  ExpectShare(ready[Behaviour::SIMPLE_ATTACK], n, 0.5 / 3, "attack");
}

TEST_F(RoutineTest, RunAwayEndWaitsByHowItEndedAndAlwaysAttacks) {
  SetUpDuel();
  struct Case {
    const char* name;
    bool safe, edge, skill;
    int ticks;
  } cases[] = {
      {"safe, no skill ready", true, false, false, 120},
      {"safe, skill ready", true, false, true, 60},
      {"at the edge", false, true, false, 30},
      {"safe at the edge, skill ready", true, true, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ready(fighter, 1, c.skill);
    ai->isSafe = c.safe;
    ai->hasTouchEdgeScreen = c.edge;
    ai->current_behaviour = Behaviour::DAMAGED;  // a behaviour without a step of its own
    ai->StartRoutine(ai->ChangeBehaviourAfterRunaway());
    EXPECT_EQ(fighter->currentState, State::CHARGE);
    EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::DAMAGED), c.ticks);
    EXPECT_NE(ai->current_behaviour, Behaviour::RUN_AWAY);
    Rest();
  }
  const int n = 400;
  Ready(fighter, 1);
  ai->isSafe = ai->hasTouchEdgeScreen = true;
  ai->delayChangeBehaviourAfterRunaway = 0;
  auto seen = Tally(n, Behaviour::DAMAGED, [&] { return ai->ChangeBehaviourAfterRunaway(); });
  ExpectShare(seen[Behaviour::SKILL_ATTACK], n, 0.5, "skill");
  EXPECT_EQ(seen[Behaviour::SKILL_ATTACK] + seen[Behaviour::SIMPLE_ATTACK], n);
}

TEST_F(RoutineTest, AttackTurnAroundCountsAndForcesASkill) {
  // Each turn-around: IDLE at once, then after the pause either a skill run (facing kept) or
  // the attack run turned round. The count wraps at maxTimeChangeDirection.
  struct Step {
    Behaviour chosen;
    int count;
  };
  struct Case {
    const char* name;
    int maxTimes;
    bool skill;
    std::vector<Step> steps;
  } cases[] = {
      {"max 3, skill ready",
       3,
       true,
       {{Behaviour::SKILL_ATTACK, 1}, {Behaviour::SIMPLE_ATTACK, 2}, {Behaviour::SKILL_ATTACK, 0}}},
      {"max 3, no skill",
       3,
       false,
       {{Behaviour::SIMPLE_ATTACK, 1},
        {Behaviour::SIMPLE_ATTACK, 2},
        {Behaviour::SIMPLE_ATTACK, 0}}},
      {"max 1, no skill", 1, false, {{Behaviour::SIMPLE_ATTACK, 0}, {Behaviour::SIMPLE_ATTACK, 0}}},
      {"max 0, skill ready", 0, true, {{Behaviour::SKILL_ATTACK, 0}}},
  };
  SetUpDuel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ai->maxTimeChangeDirection = c.maxTimes;
    ai->currentTimeChangeDirection = 0;
    ai->percentUseSKillIfAvailable = 0;  // only the count decides
    Ready(fighter, 1, c.skill);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      Rest();
      fighter->Charge();
      ai->current_behaviour = Behaviour::SIMPLE_ATTACK;
      ai->hasSwitchDirectionAttack = true;
      ai->StartRoutine(ai->SwitchDirectionAttackThread());
      EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
      EXPECT_EQ(fighter->currentState, State::IDLE);
      EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::IDLE), 30);
      EXPECT_EQ(ai->current_behaviour, c.steps[i].chosen);
      EXPECT_EQ(ai->currentTimeChangeDirection, c.steps[i].count);
      EXPECT_EQ(FacesRight(fighter), c.steps[i].chosen == Behaviour::SKILL_ATTACK);
      EXPECT_FALSE(ai->hasSwitchDirectionAttack);
    }
  }
}

TEST_F(RoutineTest, SkillTurnAroundKeepsTheSlotAndTurns) {
  SetUpDuel();
  Ready(fighter, 2);
  ai->current_behaviour = Behaviour::SKILL_ATTACK;
  ai->indexUsingSkill = 2;
  ai->viewLength = 5;
  ai->isUsingSkill = true;
  ai->StartRoutine(ai->SwitchDirectionSkillThread());
  EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
  EXPECT_EQ(fighter->currentState, State::CHARGE);
  EXPECT_EQ(ai->currentTimeChangeDirection, 1);
  EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::IDLE), 30);
  EXPECT_EQ(ai->current_behaviour, Behaviour::SKILL_ATTACK);
  EXPECT_FALSE(ai->isUsingSkill);
  EXPECT_FALSE(FacesRight(fighter));
  EXPECT_EQ(ai->indexUsingSkill, 2);
  EXPECT_FLOAT_EQ(ai->viewLength, 5);
}

TEST_F(RoutineTest, SkillRunEndsInAPauseThenIdle) {
  SetUpDuel(2.5f);
  Ready(fighter, 1);
  ai->current_behaviour = Behaviour::SKILL_ATTACK;
  ai->indexUsingSkill = 1;
  ai->viewLength = 3;
  engine.Tick();
  ASSERT_EQ(fighter->currentState, State::SKILL);
  EXPECT_TRUE(ai->isUsingSkill);
  int ticks = TicksUntilLeaves(ai, Behaviour::SKILL_ATTACK);
  EXPECT_EQ(ticks, 30);  // the skill clip's end starts the fighter's return to idle
  EXPECT_EQ(ai->current_behaviour, Behaviour::AFTER_SKILL);
  EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::AFTER_SKILL), 30);
  EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
  EXPECT_TRUE(ai->firstTimeIdle);
  EXPECT_FALSE(ai->isUsingSkill);
  engine.Tick();
  EXPECT_FALSE(ai->firstTimeIdle);  // the idle wait began
}

TEST_F(RoutineTest, LastAttackOfTheComboTurnsIdleWhileItPlays) {
  SetUpDuel(1.3f);
  ai->ChangeToAttack();
  int attacks = 0;
  for (int t = 0; t < 120 && ai->current_behaviour == Behaviour::SIMPLE_ATTACK; ++t) {
    engine.Tick();
    if (fighter->currentState == State::ATTACKING && Anim(fighter).starts_with("Attack")) {
      attacks = Anim(fighter).back() - '0';
    }
  }
  EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
  EXPECT_EQ(attacks, 3);
  EXPECT_EQ(Anim(fighter), "Attack3");
  EXPECT_EQ(fighter->currentState, State::ATTACKING);  // the idle step's charge was refused
  EXPECT_TRUE(ai->firstTimeIdle);
}

TEST_F(RoutineTest, HitDuringTheIdleWaitStaysDamagedUntilTheWakeUp) {
  SetUpDuel();
  fighter->stunDelay = 3;  // the wake-up comes long after the idle wait would have ended
  ai->ChangeToIdle();
  engine.Tick();
  fighter->GetLightAttack(1);
  EXPECT_EQ(ai->current_behaviour, Behaviour::DAMAGED);
  EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::DAMAGED), 180);
  EXPECT_EQ(fighter->currentState, State::IDLE);
  EXPECT_NE(ai->current_behaviour, Behaviour::IDLE);  // the wake-up chose an attack or a run
}

// The fighter wakes nothing after a timed stun or a hold let go: the AI sees it free and
// goes idle, as the guard's return would put it, without the wake-up's draws.
TEST_F(RoutineTest, StunsWithoutAWakeUpEndInIdleOnceTheFighterIsFree) {
  struct Case {
    const char* name;
    std::function<void(PlayerController*)> hit, release;
    int ticks;  // until the AI leaves DAMAGED; -1: it stays
  } cases[] = {
      // The stun ends after 30 ticks; the AI sees it on its next frame.
      {"timed stun", [](PlayerController* p) { p->GetStunForTime(0.5f); }, nullptr, 31},
      {"hold", [](PlayerController* p) { p->GetStunForever(1); }, nullptr, -1},
      {"hold let go", [](PlayerController* p) { p->GetStunForever(1); },
       [](PlayerController* p) { p->ChangeToIdle(); }, 1},
  };
  SetUpDuel();
  DefendAI* guard = fighter->GetComponent<DefendAI>();
  guard->percentDefend = 1;  // a wake-up would arm the guard
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rest();
    c.hit(fighter);
    ASSERT_EQ(ai->current_behaviour, Behaviour::DAMAGED);
    if (c.release) {
      engine.RunTicks(20);
      ASSERT_EQ(ai->current_behaviour, Behaviour::DAMAGED);  // held: it waits
      c.release(fighter);
    }
    EXPECT_EQ(TicksUntilLeaves(ai, Behaviour::DAMAGED, 120), c.ticks);
    if (c.ticks == -1) {
      EXPECT_EQ(fighter->currentState, State::STUN);
      continue;
    }
    EXPECT_EQ(fighter->currentState, State::IDLE);
    EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
    EXPECT_FALSE(guard->canDefend);  // no wake-up
    EXPECT_TRUE(ai->firstTimeIdle);
  }
}

// Switching the AI off stops its routines (the player taking the fighter over); switched on
// again (the computer taking it back), it starts over at the idle wait instead of waiting
// for a decision that will never come.
TEST_F(RoutineTest, SwitchedOffAndOnAgainItStartsOverAtTheIdleWait) {
  struct Case {
    const char* name;
    std::function<void(PlayerController*, AI*)> start;
  } cases[] = {
      {"run-away end pending", [](PlayerController*, AI* ai) { ai->ChangeToRunAway(); }},
      {"turn-around pending",
       [](PlayerController* p, AI* ai) {
         p->ForceChangeDirection("left");
         ai->ChangeToAttack();
       }},
      {"pause after a skill pending",
       [](PlayerController*, AI* ai) { ai->ChangeToIdleAfterSKill(); }},
  };
  SetUpDuel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rest();
    c.start(fighter, ai);
    engine.RunTicks(2);  // the routine is under way
    ai->SetEnabled(false);
    ai->SetEnabled(true);
    EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
    EXPECT_TRUE(ai->firstTimeIdle);
    EXPECT_FALSE(ai->hasSwitchDirectionAttack);
    EXPECT_NE(TicksUntilLeaves(ai, Behaviour::IDLE, 90), -1);  // the idle wait decided
    ai->StopAllRoutines();
  }
}

TEST_F(RoutineTest, WakeUpChoosesByItsOddsAndForgetsTheSkill) {
  SetUpDuel();
  const int n = 600;
  std::map<Behaviour, int> none, ready;
  for (int i = 0; i < n; ++i) {
    ai->isUsingSkill = true;
    ai->AwakeAfterShock();
    EXPECT_FALSE(ai->isUsingSkill);
    ++none[ai->current_behaviour];
  }
  Ready(fighter, 3);
  for (int i = 0; i < n; ++i) {
    ai->AwakeAfterShock();
    ++ready[ai->current_behaviour];
  }
  ExpectShare(none[Behaviour::RUN_AWAY], n, 0.5, "run away, no skill");
  ExpectShare(none[Behaviour::SIMPLE_ATTACK], n, 0.5, "attack, no skill");
  ExpectShare(ready[Behaviour::SKILL_ATTACK], n, 0.8, "skill");
  ExpectShare(ready[Behaviour::RUN_AWAY], n, 0.1, "run away");
  ExpectShare(ready[Behaviour::SIMPLE_ATTACK], n, 0.1, "attack");
}

TEST_F(RoutineTest, SameSeedSameDecisionsAnotherSeedOthers) {
  auto run = [&](std::uint64_t seed) {
    engine.random().Seed(seed);
    std::vector<Behaviour> out;
    for (int i = 0; i < 50; ++i) {
      ai->AwakeAfterShock();
      out.push_back(ai->current_behaviour);
    }
    return out;
  };
  SetUpDuel();
  Ready(fighter, 1);
  const std::vector<Behaviour> first = run(77);
  EXPECT_EQ(run(77), first);
  // Fifty draws among three outcomes: another seed cannot give the same fifty unless the
  // decisions never read the generator.
  EXPECT_NE(run(78), first);
  EXPECT_NE(run(12345), first);
}

TEST_F(RoutineTest, SwitchingTheAiOffCancelsItsPendingDecisions) {
  SetUpDuel();
  ai->ChangeToIdle();
  engine.Tick();  // the idle wait is pending
  ai->SetEnabled(false);
  engine.RunTicks(120);
  EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);
  EXPECT_EQ(fighter->currentState, State::CHARGE);  // left as the wait's start left it
}

}  // namespace
}  // namespace sl::test
