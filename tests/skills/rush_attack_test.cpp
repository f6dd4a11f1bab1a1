// The rush: held at the stage's edge until its time is up, attacking at once with an enemy
// already in reach, stopped by a stun that keeps the time run or by leaving the skill, and the
// strength of its hits.
#include "skills/rush_attack.h"

#include "fighter/skill_helper.h"
#include "skill_helper_fixture.h"
#include "skills/skill_object_maregal.h"
#include "skills/util_skill_helper.h"

namespace sl::test {
namespace {

// Spawned fighters take their components from the fixture's template, so the rush is set up once
// on `tmpl` before a test spawns anybody. The numbers keep the sums easy: a full run is one
// second, or 60 ticks, and covers 0.1 a tick at speed 6.
class RushAttackTest : public SkillHelperStage {
 public:
  void SetUp() override {
    SkillHelperStage::SetUp();
    tmpl->AddComponent<UtilSkillHelper>();
    auto* rush = tmpl->AddComponent<RushAttack>();
    rush->atkDamage = 10;
    rush->atkLength = 1.5f;
    rush->moveSpeed = 6;
    rush->atkStateName = "RushAtk";
    rush->MAX_TIME_MOVING = 1;
    rush->hitXForce = 100;
    rush->hitYForce = 300;
    // The run's accompanying piece.
    GameObject* dust = engine.templates().CreateObject("RushDust");
    dust->AddComponent<SkillObjectMaregal>();
    auto* summoner = tmpl->GetComponent<SkillHelper>();
    summoner->objects = {Ref<GameObject>(dust)};
    summoner->transforms = {Ref<GameObject>(tmpl)};
  }
  RushAttack* Rush(PlayerController* p) { return p->GetComponent<RushAttack>(); }
  PlayerController* Rusher(float x, bool faceLeft = false) {
    PlayerController* p = Spawn(Side::ENEMY, x, faceLeft);
    Settle();
    // Starts the skill but not the run: a test calls ChangeToMove itself, so it can first place
    // others and let them settle.
    StartSkill(p);
    return p;
  }
};

TEST_F(RushAttackTest, AtTheStageEdgeTheRushIsHeldAndRunsUntilItsTimeIsUp) {
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "left edge" : "right edge");
    PlayerController* p = Rusher(left ? -7.5f : 7.5f, left);
    Rush(p)->ChangeToMove();
    // From 7.5 half a second of running would end at 10.5, well past the edge, so the position
    // proves the clamp while isMoving proves that being held does not end the run.
    engine.RunTicks(30);
    EXPECT_FLOAT_EQ(Where(p).x, left ? kMinX : kMaxX);
    EXPECT_TRUE(Rush(p)->isMoving);
    // Tick 61 in total, one past the 60 of MAX_TIME_MOVING, so rounding in the summed frame times
    // cannot decide the result.
    engine.RunTicks(31);
    EXPECT_FALSE(Rush(p)->isMoving);
    EXPECT_EQ(Anim(p), "RushAtk");
    EXPECT_FLOAT_EQ(Rush(p)->currentTimeMoving, 0);
    Remove(p);
  }
}

TEST_F(RushAttackTest, AnEnemyAlreadyInReachIsAttackedInTheFirstFrame) {
  PlayerController* p = Rusher(0);
  Spawn(Side::PLAYER, 1.2f);
  Settle(1);
  const float x = Where(p).x;
  Rush(p)->ChangeToMove();
  engine.Tick();
  EXPECT_FALSE(Rush(p)->isMoving);
  EXPECT_EQ(Anim(p), "RushAtk");
  // The frame that finds the enemy still takes its step of 6 / 60 = 0.1 before the run ends; the
  // gap of 1.2 was inside the reach of 1.5 from the start.
  EXPECT_NEAR(Where(p).x, x + 6.0f / 60, 1e-4);
}

TEST_F(RushAttackTest, AStunStopsTheRunWithoutTheAttackAndKeepsItsTime) {
  PlayerController* p = Rusher(0);
  Rush(p)->ChangeToMove();
  engine.RunTicks(20);
  p->GetStunForTime(5);
  engine.Tick();
  EXPECT_FALSE(Rush(p)->isMoving);
  EXPECT_EQ(Anim(p), "Damaged");
  EXPECT_NEAR(Rush(p)->currentTimeMoving, 20.0f / 60, 1e-4) << "kept for the next run";
  // The next run has only the rest of its time.
  p->ChangeToIdle();
  StartSkill(p);
  Rush(p)->ChangeToMove();
  // 20 of the 60 ticks are spent, so 40 remain and the 41st is a margin; a clock that had
  // restarted would still be running here.
  engine.RunTicks(41);
  EXPECT_FALSE(Rush(p)->isMoving);
  EXPECT_EQ(Anim(p), "RushAtk");
}

// Out of its skill by anything but a stun (a landing from a jump returns a fighter to rest),
// the run stops where it is and the attack never plays.
TEST_F(RushAttackTest, LeavingTheSkillWithoutAStunStopsTheRun) {
  PlayerController* p = Rusher(0);
  Rush(p)->ChangeToMove();
  engine.RunTicks(10);
  p->ChangeToIdle();
  engine.Tick();
  const float x = Where(p).x;
  engine.RunTicks(60);
  EXPECT_FALSE(Rush(p)->isMoving);
  EXPECT_NEAR(Where(p).x, x, 1e-3) << "still running at rest";
  EXPECT_NE(Anim(p), "RushAtk");
}

// A clip may fire an operation before the script's first frame: the script finds its fighter
// and strikes all the same.
TEST_F(RushAttackTest, AStrikeBeforeTheScriptsFirstFrameLands) {
  PlayerController* p = Rusher(0);
  PlayerController* enemy = Spawn(Side::PLAYER, 1.3f);
  Settle(1);
  auto* late = p->gameObject()->AddComponent<RushAttack>();
  late->atkDamage = 10;
  late->atkLength = 1.5f;
  late->CastRushAttack(0);
  EXPECT_FLOAT_EQ(enemy->health, 90);
}

TEST_F(RushAttackTest, TheRunsPieceFightsForTheRusher) {
  PlayerController* p = Rusher(0);
  Rush(p)->ChangeToMove();
  Rush(p)->ChangeToMove();  // already running: no second piece
  int pieces = 0;
  for (auto& r : engine.activeScene().roots())
    if (auto* s = r->GetComponent<SkillObjectMaregal>()) {
      ++pieces;
      EXPECT_EQ(s->skillType, Side::ENEMY);
    }
  EXPECT_EQ(pieces, 1);
}

TEST_F(RushAttackTest, OnlyOneIsAStrongHitWithKnockBack) {
  struct Case {
    int arg;
    bool strong;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.arg);
    PlayerController* p = Rusher(0);
    PlayerController* friendly = Spawn(Side::ENEMY, 0.6f);
    PlayerController* enemy = Spawn(Side::PLAYER, 1.3f);
    Settle(1);
    Rush(p)->CastRushAttack(c.arg);
    engine.RunTicks(3);
    // The friend at 0.6 stands nearer than the enemy at 1.3, both within the reach of 1.5, so its
    // full health shows that the hit goes by side and not by distance.
    EXPECT_FLOAT_EQ(friendly->health, 100) << "a friend is never struck";
    EXPECT_FLOAT_EQ(enemy->health, 90);
    EXPECT_EQ(enemy->currentState, State::STUN);
    EXPECT_EQ(Anim(enemy), c.strong ? "Die" : "Damaged");
    EXPECT_EQ(enemy->GetIntDirection(), -1) << "turned to face the rusher";
    const Vec2 v = enemy->GetComponent<Rigidbody2D>()->velocity();
    if (c.strong) {
      EXPECT_GT(v.x, 0) << "knocked away from the rusher";
      EXPECT_GT(v.y, 0);
    } else {
      EXPECT_NEAR(v.x, 0, 1e-3);
    }
    Remove(p);
    Remove(friendly);
    Remove(enemy);
  }
}

}  // namespace
}  // namespace sl::test
