// The slow-motion run on real fighters: real time and distance while the world is slowed,
// the slow-down at an enemy and the strike's strength, and normal time given back whatever
// cuts the run short; a pause stops the fighter's unscaled clips and keeps its time scale.
#include "skill_helper_fixture.h"
#include "skills/moving_skill_helper.h"

namespace sl::test {
namespace {

// Runs a fighter through a skill that slows the world to a fifth while the fighter itself keeps
// real pace. Runner brings a fighter to the running phase in the order the tests rely on: settle,
// start the skill, start the move, change to the run. From there a run ends by its time, by an
// enemy ahead, by a stun or by removal, and the tests check the shared time scale, which would
// slow everything else if it stayed low.
class MovingSkillTest : public SkillHelperStage {
 public:
  void SetUp() override {
    SkillHelperStage::SetUp();
    auto* m = tmpl->AddComponent<MovingSkillHelper>();
    m->movingState = "Run";
    m->finishState = "Strike";
    m->attackDamage = 10;
    m->attackLength = 1.5f;
    m->maxMoveSpeed = 6;
    m->slowMoveSpeed = 1;
    m->maxTimeRunning = 0.5f;
    m->timeScaleSlow = 0.2f;
  }
  MovingSkillHelper* Helper(PlayerController* p) { return p->GetComponent<MovingSkillHelper>(); }
  Animator* Clips(PlayerController* p) { return p->GetComponent<Animator>(); }
  PlayerController* Runner(float x = 0) {
    PlayerController* p = Spawn(Side::PLAYER, x);
    Settle();
    StartSkill(p);
    Helper(p)->StartMoveSkill();
    Helper(p)->ChangeToRun();
    return p;
  }
};

TEST_F(MovingSkillTest, ARunInSlowTimeLastsItsRealTimeAndCoversItsRealDistance) {
  PlayerController* p = Runner();
  const float x = Where(p).x;
  const double gameStart = engine.time();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  engine.RunTicks(15);
  // A clip moves from the step after it starts.
  EXPECT_NEAR(Clips(p)->time(), 14 / 60.0f, 1e-3) << "the fighter animates at full pace";
  EXPECT_TRUE(Helper(p)->isMoving);
  // 15 + 16 = 31 ticks, one more than the 30 that half a real second takes.
  engine.RunTicks(16);
  EXPECT_FALSE(Helper(p)->isMoving);
  EXPECT_EQ(Anim(p), "Strike");
  // Half a second at 6 units a second is 3 units; the margin allows for one tick's step, 6 / 60 =
  // 0.1.
  EXPECT_NEAR(Where(p).x - x, 6 * 0.5f, 6.0f / 60 + 1e-3);
  // Game time advances by a fifth of real time: 31 ticks count for about 0.103 s instead of 0.517
  // s.
  EXPECT_NEAR(engine.time() - gameStart, 31 / 60.0 * 0.2, 1e-4) << "the world ran slowed";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f) << "slow until the strike";
  Helper(p)->CastSkillAttack(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Clips(p)->updateMode, AnimatorUpdateMode::GameTime);
}

TEST_F(MovingSkillTest, TheRunSlowsAtAnEnemyNotAFriendAndOnlyOneIsAStrongStrike) {
  for (int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    PlayerController* friendly = Spawn(Side::PLAYER, 1.5f);
    PlayerController* enemy = Spawn(Side::ENEMY, 4);
    PlayerController* p = Runner();
    engine.Tick();
    EXPECT_FLOAT_EQ(Helper(p)->moveSpeed, 6) << "a friend ahead does not slow the run";
    // Ends as soon as the speed drops; the limit of 30 ticks keeps a run that never slows from
    // looping forever.
    for (int i = 0; i < 30 && Helper(p)->moveSpeed == 6; ++i) engine.Tick();
    EXPECT_FLOAT_EQ(Helper(p)->moveSpeed, 1);
    EXPECT_EQ(Anim(p), "Strike");
    EXPECT_EQ(LayerOf(p), "Player");
    Helper(p)->CastSkillAttack(type);
    engine.RunTicks(2);
    EXPECT_FLOAT_EQ(friendly->health, 100);
    EXPECT_FLOAT_EQ(enemy->health, 90);
    // Of the three types only 1 knocks the enemy down; 0 and 2 take the same 10 health but leave
    // it in the light hit's clip.
    EXPECT_EQ(Anim(enemy), type == 1 ? "Die" : "Damaged");
    Remove(p);
    Remove(friendly);
    Remove(enemy);
  }
}

TEST_F(MovingSkillTest, ARunCutShortGivesNormalTimeBack) {
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "fighter removed" : "fighter stunned");
    PlayerController* p = Runner();
    engine.RunTicks(5);
    if (removed) {
      Remove(p);
    } else {
      p->GetStunForTime(3);
      // The stunned fighter's helper gets a tick to notice that its run is over before its flag
      // and clip mode are read.
      engine.Tick();
      EXPECT_FALSE(Helper(p)->isMoving);
      EXPECT_EQ(Clips(p)->updateMode, AnimatorUpdateMode::GameTime);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    if (!removed) Remove(p);
  }
}

TEST_F(MovingSkillTest, APauseStopsTheRunAndItsClipsAndKeepsTheTimeScale) {
  PlayerController* p = Runner();
  engine.RunTicks(5);
  controller->Pause();
  // The run's clips keep full pace in a slowed world, so a time scale of 0 would not by itself
  // hold them; clip time and place are compared over 30 ticks to show that both stand still.
  const float clipTime = Clips(p)->time();
  const Vec3 at = Where(p);
  engine.RunTicks(30);
  EXPECT_FLOAT_EQ(Clips(p)->time(), clipTime);
  EXPECT_FLOAT_EQ(Where(p).x, at.x);
  Helper(p)->CastSkillAttack(1);  // a late strike under the panel
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  p->GetStrongAttack(1);  // nor does a knock-down restart the game
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  controller->Resume();
  // Normal time returns, not the run's 0.2: the strike and the knock-down came under the pause,
  // and the slow-down must not outlive them.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace sl::test
