// Guarding and the defend energy the player's fighter spends on it and on teleports, the
// defend bar, and the dodge detector with its random roll and cooldown.
#include <functional>

#include "controls_fixture.h"
#include "fighter/player_defend_detector.h"
#include "skills/skill_object.h"

namespace sl::test {
namespace {

// Runs fighters against a clock of 60 ticks per second and follows their defend energy, which
// refills by one unit per second up to a capacity of 5. Guarding drains it over time, while
// teleports and blocked hits take fixed amounts. The HUD is built before any fighter is spawned,
// and its bar is compared with the energy stored in the fighter. The detector tests build on the
// same stage and add a missile, a dodge clip and a cooldown, so their tick counts follow from
// those durations.
class DefendTest : public ControlsStage {
 protected:
  void SetUp() override {
    ControlsStage::SetUp();
    AddHud();
  }
  // The bar runs from 0.35 when empty to 0.9 when full: 0.35 + 0.55 * energy / capacity. It is
  // read through the bar's static instance, so the HUD must exist first.
  float DefendBar() const { return BarValue<PlayerDefendBar>(); }
};

TEST_F(DefendTest, GuardingEmptiesTheBarToItsFloorAndStandingFillsIt) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  EXPECT_FLOAT_EQ(DefendBar(), 0.9f);  // full energy
  // At one unit per second, 1.5 units last 90 ticks: the guard still stands after 89 and has
  // dropped after 91.
  p->currentTimeDefend = 1.5f;
  p->ChangeToDefend();
  engine.RunTicks(89);
  EXPECT_EQ(p->currentState, State::DEFEND);
  engine.RunTicks(2);
  EXPECT_EQ(p->currentState, State::IDLE);
  EXPECT_NEAR(DefendBar(), 0.35f, 0.01f);
  // 300 ticks bring back 5 units, enough to fill the energy from empty, and the little regained
  // earlier must not push it past the capacity.
  engine.RunTicks(300);
  EXPECT_NEAR(p->currentTimeDefend, 5, 1e-4);  // capped at the capacity
  EXPECT_FLOAT_EQ(DefendBar(), 0.9f);
}

TEST_F(DefendTest, ATeleportCostsTwoAndAHalfAndNeedsMoreThanThat) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  struct Case {
    float energy;
    bool teleports;
  };
  // The last two rows sit on either side of the limit: exactly 2.5 is refused, as the energy must
  // exceed the cost.
  for (Case c : {Case{5, true}, Case{2.6f, true}, Case{2.5f, false}}) {
    SCOPED_TRACE(c.energy);
    p->currentTimeDefend = c.energy;
    const float x = p->gameObject()->transform.position().x;
    p->ChangeToTeleport();
    float before = p->currentTimeDefend;
    // Stops at the tick in which the step happens, leaving in "before" the energy just ahead of
    // it. With 5 units the refill is cut off at 5, so 2.5 must remain. A refused teleport uses up
    // all 20 ticks.
    for (int t = 0; t < 20 && !p->isTeleporting_fix; ++t) {
      before = p->currentTimeDefend;
      engine.Tick();
    }
    if (c.teleports) {
      EXPECT_EQ(p->currentState, State::TELEPORTING);
      EXPECT_TRUE(p->isTeleporting_fix);
      // Paid once, after that tick's refill.
      EXPECT_NEAR(p->currentTimeDefend, std::min(before + 1 / 60.0f, 5.0f) - 2.5f, 1e-4);
      EXPECT_NEAR(p->gameObject()->transform.position().x, x + 3, 1e-4);
      engine.RunTicks(10);
      EXPECT_EQ(p->currentState, State::IDLE);  // the clip ends the teleport
      EXPECT_FALSE(p->isTeleporting_fix);
      // Returns to x = 0 so that the steps of 3 do not add up; the height is kept.
      p->gameObject()->transform.SetPosition({0, p->gameObject()->transform.position().y, 0});
    } else {
      EXPECT_EQ(p->currentState, State::IDLE);
      EXPECT_FLOAT_EQ(p->gameObject()->transform.position().x, x);
    }
  }
}

TEST_F(DefendTest, TheFixedCostsCanDriveEnergyBelowZeroAndTheRefillBringsItBack) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  PlayerController* foe = Spawn(Side::ENEMY, 1, true);
  Settle();
  p->currentTimeDefend = 2.6f;
  p->ChangeToTeleport();
  engine.RunTicks(10);
  p->ChangeToIdle();
  p->ChangeToDefend();
  // The guard flag is set by hand so that the hit counts as blocked without a tick first, which
  // would change the energy fixed on the next line.
  p->isDefend = true;
  p->currentTimeDefend = 0.1f;
  foe->currentAtkDamage = 10;
  p->GetLightAttack(10);
  // A blocked light hit costs a flat 0.2 with no stop at zero: 0.1 - 0.2 = -0.1. The guard halves
  // the damage, so 10 takes 5 health.
  EXPECT_NEAR(p->currentTimeDefend, -0.1f, 1e-4);
  EXPECT_FLOAT_EQ(p->health, 95);
  engine.Tick();
  EXPECT_EQ(p->currentState, State::IDLE);
  // The bar shows the debt: below its floor of 0.35 until the refill pays it back.
  ASSERT_LT(p->currentTimeDefend, 0);
  // At -0.1 of 5 units the bar would stand at 0.35 - 0.011 = 0.339.
  EXPECT_NEAR(DefendBar(), 0.35f + 0.55f * p->currentTimeDefend / p->maxTimeDefend, 1e-5f);
  EXPECT_LT(DefendBar(), 0.35f);
  // 12 ticks give back 0.2 units, more than the debt of about 0.1.
  engine.RunTicks(12);
  EXPECT_GT(p->currentTimeDefend, 0);
  EXPECT_NEAR(DefendBar(), 0.35f + 0.55f * p->currentTimeDefend / p->maxTimeDefend, 1e-5f);
  EXPECT_GT(DefendBar(), 0.35f);
}

TEST_F(DefendTest, AGuardInterruptedByAHitLeavesNoGuardFlag) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  // The unary plus turns each lambda into a plain function pointer. Without it the two have
  // different types and the list cannot be deduced.
  for (auto hit : {+[](PlayerController& q) { q.GetStunForTime(0.3f); },
                   +[](PlayerController& q) { q.GetStrongAttack(5, 100, 100); }}) {
    p->ChangeToDefend();
    engine.Tick();
    ASSERT_TRUE(p->isDefend);
    hit(*p);
    engine.Tick();
    EXPECT_EQ(p->currentState, State::STUN);
    EXPECT_FALSE(p->isDefend);
    // Long enough for both the stun and the knock-down to end; the flag must not return with the
    // idle state.
    engine.RunTicks(90);
    EXPECT_EQ(p->currentState, State::IDLE);
    EXPECT_FALSE(p->isDefend);
  }
}

// The dodge: a "Dodge" clip that changes the tag and starts the return.
class DetectorTest : public DefendTest {
 protected:
  void SetUp() override {
    DefendTest::SetUp();
    // The shared controller is const, so the dodge clip goes into a copy. Everything is put on the
    // template before the spawn, because the fighter is created from it.
    auto clips = std::make_shared<AnimatorController>(*ClipsWithTeleportStep());
    clips->clips.push_back(ClipBuilder("Dodge", 0.3f)
                               .Event(0, "ChangeTag")
                               .RoutineEvent(0.3f, "ReturnIdleAfterTeleport")
                               .Build());
    tmpl->GetComponent<Animator>()->SetController(clips);
    auto* d = tmpl->AddComponent<PlayerDefendDetector>();
    d->defendSkillName = "Dodge";
    // Added to the 0.3 s clip, this brings the return about 0.5 s, or 30 ticks, after the dodge
    // begins.
    d->teleportDefendDelayTime = 0.2f;
    d->rayLength = 4;
    d->percentUseSpecial = 0.5f;
    player = Spawn(Side::PLAYER, 0);
    detector = player->GetComponent<PlayerDefendDetector>();
    Settle();
  }
  GameObject* Missile(const std::string& tag, float x, bool withSkillObject, bool ofEnemy) {
    GameObject* o = engine.CreateObject("Missile");
    o->tag = tag;
    // Placed at the fighter's own height so that the ray can meet it.
    o->transform.SetPosition({x, player->gameObject()->transform.position().y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {0.3f, 0.3f};
    box->isTrigger = true;
    if (withSkillObject) o->AddComponent<SkillObject>()->isSkillOfEnemy = ofEnemy;
    return o;
  }
  PlayerDefendDetector* detector = nullptr;
};

TEST_F(DetectorTest, OnlyOpponentSkillsAheadOnTheWorldsRightAreSeen) {
  struct Case {
    const char* name;
    std::string tag;
    float x;
    bool skillObject, ofEnemy, seen;
  };
  // The box is 0.3 wide, so at x = 4.5 its near edge is at 4.35, past the ray's length of 4.
  for (Case c : {Case{"enemy skill tag", "SkillEnemy", 2, false, false, true},
                 Case{"enemy projectile", "Skill", 2, true, true, true},
                 Case{"own side's projectile", "Skill", 2, true, false, false},
                 Case{"skill tag without a projectile", "Skill", 2, false, false, false},
                 Case{"behind the fighter", "SkillEnemy", -2, false, false, false},
                 Case{"beyond the ray", "SkillEnemy", 4.5f, false, false, false},
                 Case{"untagged", "Untagged", 2, true, true, false}}) {
    SCOPED_TRACE(c.name);
    // The expected result is the same for both facings: the ray points to the world's right
    // whichever way the fighter looks.
    for (bool faceLeft : {false, true}) {
      player->ForceChangeDirection(faceLeft ? "left" : "right");
      GameObject* m = Missile(c.tag, c.x, c.skillObject, c.ofEnemy);
      engine.Tick();
      // Holds even though the roll succeeds only half the time, since hasTouch marks the roll and
      // not its success.
      EXPECT_EQ(detector->hasTouch, c.seen);
      Destroy(m);
      engine.RunTicks(200);  // cooldown over, dodge finished
      // A cooldown still running would hide the next missile, so the test stops here instead of
      // misreporting later rows.
      ASSERT_FALSE(detector->hasTouch);
    }
  }
}

TEST_F(DetectorTest, EveryRollSpendsTheCooldownAndASuccessDodgesOverTheStateMachine) {
  GameObject* m = Missile("SkillEnemy", 2, false, false);
  struct Roll {
    int tick;
    bool dodged;
  };
  std::vector<Roll> rolls;
  bool was = false;
  // Thirty seconds with a roll every 180 ticks give about ten rolls, so at least nine are asked
  // for.
  for (int t = 0; t < 60 * 30; ++t) {
    engine.Tick();
    // Only the change from false to true counts as a roll, and the clip is read in that same tick
    // to tell whether it succeeded.
    if (detector->hasTouch && !was) rolls.push_back({t, Anim(player) == "Dodge"});
    was = detector->hasTouch;
    EXPECT_EQ(player->currentState, State::IDLE);
  }
  ASSERT_GE(rolls.size(), 9u);
  int dodges = 0, misses = 0;
  for (std::size_t i = 0; i < rolls.size(); ++i) {
    if (i > 0) {
      EXPECT_NEAR(rolls[i].tick - rolls[i - 1].tick, 180, 1);  // one per 3 s
    }
    (rolls[i].dodged ? dodges : misses)++;
  }
  EXPECT_GT(dodges, 0);
  EXPECT_GT(misses, 0);  // a failed roll still waited out the cooldown
  Destroy(m);
}

// Attacks, skills and teleports end by their clips: a dodge over one would leave the fighter
// in that state for good. The dodge waits (no roll spent) until the fighter is back at rest.
TEST_F(DetectorTest, NoDodgeCutsAClipThatEndsItsState) {
  struct Case {
    const char* name;
    std::function<void(PlayerController&)> start;
    State state;
  } cases[] = {
      {"standing", [](PlayerController&) {}, State::IDLE},
      {"attacking", [](PlayerController& p) { p.Attack(); }, State::ATTACKING},
      {"in a skill",
       [](PlayerController& p) {
         p.skillStatus[0]->canUseSkill = true;
         p.UseSkill(1);
       },
       State::SKILL},
      {"teleporting", [](PlayerController& p) { p.ChangeToTeleport(); }, State::TELEPORTING},
  };
  // With certain success, a missing dodge can only mean that the detector held back.
  detector->percentUseSpecial = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(*player);
    ASSERT_EQ(player->currentState, c.state);
    GameObject* m = Missile("SkillEnemy", 2, false, false);
    engine.Tick();
    const bool atRest = c.state == State::IDLE;
    EXPECT_EQ(Anim(player) == "Dodge", atRest);
    // hasTouch must stay false while the dodge waits, which shows that no cooldown was spent.
    EXPECT_EQ(detector->hasTouch, atRest);
    engine.RunTicks(90);  // the clip's own end came
    EXPECT_EQ(player->currentState, State::IDLE);
    Destroy(m);
    engine.RunTicks(200);  // cooldown over, dodge finished
    // Refilled so that the teleport row always has more than the 2.5 units it needs.
    player->currentTimeDefend = player->maxTimeDefend;
  }
}

// The return to "Idle" comes a while after the dodge: a skill begun meanwhile keeps its clip,
// which alone ends the skill.
TEST_F(DetectorTest, TheDodgesReturnLeavesASkillBegunMeanwhile) {
  detector->percentUseSpecial = 1;
  GameObject* m = Missile("SkillEnemy", 2, false, false);
  engine.Tick();
  ASSERT_EQ(Anim(player), "Dodge");
  Destroy(m);
  // This is tick 22 of the dodge: past its 18-tick clip, but before the return at about 30. The
  // skill starts in that gap.
  engine.RunTicks(21);  // the clip is over, its return still waits
  player->skillStatus[0]->canUseSkill = true;
  player->UseSkill(1);
  ASSERT_EQ(player->currentState, State::SKILL);
  // Tick 42 is past the return, which must restore the tag but leave the skill's clip playing.
  engine.RunTicks(20);  // past the return
  EXPECT_EQ(Anim(player), "Skill1");
  EXPECT_EQ(player->gameObject()->tag, "Player");
  engine.RunTicks(60);
  EXPECT_EQ(player->currentState, State::IDLE);
}

TEST_F(DetectorTest, TheDodgeHidesTheFighterFromPlayerSeekersThenReturns) {
  detector->percentUseSpecial = 1;
  GameObject* m = Missile("SkillEnemy", 2, false, false);
  engine.Tick();
  EXPECT_EQ(Anim(player), "Dodge");
  EXPECT_EQ(player->gameObject()->tag, "Teleporting");
  Destroy(m);
  // 29 ticks in, just short of the return at about 30; the four ticks after the next check carry
  // the fighter past it.
  engine.RunTicks(18 + 10);  // the clip, then part of the delay
  EXPECT_EQ(player->gameObject()->tag, "Teleporting");
  engine.RunTicks(4);
  EXPECT_EQ(player->gameObject()->tag, "Player");
  EXPECT_EQ(Anim(player), "Idle");
  EXPECT_EQ(player->currentState, State::IDLE);
}

}  // namespace
}  // namespace sl::test
