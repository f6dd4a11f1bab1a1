// The cub's two charges: the head-first one that strikes, bounces back off the enemy and plays
// its own finish, and the rolling one whose strike always resets its run time; both are held
// at the stage's edge.
#include "skill_helper_fixture.h"
#include "skills/catalogue/kid_gumra_rush_attack.h"
#include "skills/catalogue/nguoi_soi_final_rush_attack.h"
#include "skills/util_skill_helper.h"

namespace sl::test {
namespace {

class KidGumraRushTest : public SkillHelperStage {
 public:
  void SetUp() override {
    SkillHelperStage::SetUp();
    tmpl->AddComponent<UtilSkillHelper>();
    auto* butt = tmpl->AddComponent<KidGumraRushAttack>();
    butt->atkDamage = 18;
    butt->atkLength = 1.2f;
    butt->moveSpeed = 6;
    butt->MAX_TIME_MOVING = 1;
    butt->hitXForce = 100;
    butt->hitYForce = 300;
    butt->loopName = "Run";
    butt->finishName = "Finish";
    butt->xBackForce = 200;
    butt->yBackForce = 100;
    auto* roll = tmpl->AddComponent<NguoiSoiFinalRushAttack>();
    roll->atkDamage = 8;
    roll->atkLength = 1.2f;
    roll->moveSpeed = 6;
    roll->MAX_TIME_MOVING = 1;
    roll->atkStateName = "RushAtk";
  }
  static KidGumraRushAttack* Butt(PlayerController* p) {
    return p->GetComponent<KidGumraRushAttack>();
  }
  static NguoiSoiFinalRushAttack* Roll(PlayerController* p) {
    return p->GetComponent<NguoiSoiFinalRushAttack>();
  }
  PlayerController* Rusher(Side side, float x, bool faceLeft) {
    PlayerController* p = Spawn(side, x, faceLeft);
    Settle();
    StartSkill(p);
    return p;
  }
};

// Either side, either facing: an enemy already in reach takes the strong butt in the first
// frame, the cub bounces away from it and plays its finish.
TEST_F(KidGumraRushTest, AnEnemyInReachAtOnceIsButtedAndTheCubBouncesBack) {
  struct Case {
    Side side;
    bool faceLeft;
  };
  for (Case c : {Case{Side::PLAYER, false}, Case{Side::PLAYER, true}, Case{Side::ENEMY, false},
                 Case{Side::ENEMY, true}}) {
    SCOPED_TRACE(std::string(c.side == Side::PLAYER ? "player" : "enemy") +
                 (c.faceLeft ? " facing left" : " facing right"));
    const float dir = c.faceLeft ? -1 : 1;
    PlayerController* p = Rusher(c.side, 0, c.faceLeft);
    PlayerController* friendly = Spawn(c.side, 0.5f * dir);
    PlayerController* enemy =
        Spawn(c.side == Side::PLAYER ? Side::ENEMY : Side::PLAYER, 1.2f * dir, !c.faceLeft);
    Settle(1);
    Butt(p)->ChangeToMove();
    EXPECT_EQ(Anim(p), "Run");
    engine.Tick();
    EXPECT_FALSE(Butt(p)->isMoving);
    EXPECT_FLOAT_EQ(Butt(p)->currentTimeMoving, 0);
    EXPECT_EQ(Anim(p), "Finish");
    engine.RunTicks(2);
    EXPECT_FLOAT_EQ(enemy->health, 82);
    EXPECT_EQ(Anim(enemy), "Die") << "a strong hit knocks down";
    EXPECT_FLOAT_EQ(friendly->health, 100);
    const Vec2 v = p->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_LT(v.x * dir, 0) << "bounced away from the enemy";
    EXPECT_GT(v.y, 0);
    for (PlayerController* q : {p, friendly, enemy}) Remove(q);
  }
}

TEST_F(KidGumraRushTest, TheButtStopsAtTheStageEdgeAndFinishesWhenItsTimeIsUp) {
  PlayerController* p = Rusher(Side::PLAYER, 7.5f, false);
  Butt(p)->ChangeToMove();
  engine.RunTicks(30);
  EXPECT_FLOAT_EQ(Where(p).x, kMaxX) << "not held at the edge";
  EXPECT_EQ(Anim(p), "Run");
  engine.RunTicks(31);
  EXPECT_FALSE(Butt(p)->isMoving);
  EXPECT_EQ(Anim(p), "Finish");
}

// Whatever ends its skill (a stun, a knock-out) ends the run with it; a stun keeps the time.
TEST_F(KidGumraRushTest, TheButtStopsWithItsSkill) {
  PlayerController* p = Rusher(Side::ENEMY, 0, false);
  Butt(p)->ChangeToMove();
  engine.RunTicks(20);
  p->GetStunForTime(5);
  engine.Tick();
  EXPECT_FALSE(Butt(p)->isMoving);
  EXPECT_EQ(Anim(p), "Damaged") << "no finish over the stun";
  EXPECT_NEAR(Butt(p)->currentTimeMoving, 20.0f / 60, 1e-4);
  const float x = Where(p).x;
  engine.RunTicks(10);
  EXPECT_NEAR(Where(p).x, x, 0.05f);
}

// The roll's own switch is a data field (the clip's flag); the butt's is not, so a flag on
// one never starts the other.
TEST_F(KidGumraRushTest, OnlyTheRollsSwitchIsAField) {
  EXPECT_NE(NguoiSoiFinalRushAttack::StaticClass().FindField("isMoving"), nullptr);
  EXPECT_EQ(KidGumraRushAttack::StaticClass().FindField("isMoving"), nullptr);
}

TEST_F(KidGumraRushTest, TheRollIsHeldAtTheStageEdgeUntilItsTimeIsUp) {
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "left edge" : "right edge");
    PlayerController* p = Rusher(Side::PLAYER, left ? -7.5f : 7.5f, left);
    Roll(p)->isMoving = true;
    engine.RunTicks(30);
    EXPECT_FLOAT_EQ(Where(p).x, left ? kMinX : kMaxX);
    EXPECT_TRUE(Roll(p)->isMoving);
    engine.RunTicks(31);
    EXPECT_FALSE(Roll(p)->isMoving);
    EXPECT_EQ(Anim(p), "RushAtk");
    Remove(p);
  }
}

TEST_F(KidGumraRushTest, TheRollsStrikeResetsTheRunTimeEvenWithNobodyInReach) {
  PlayerController* p = Rusher(Side::PLAYER, 0, false);
  Roll(p)->isMoving = true;
  engine.RunTicks(20);
  Roll(p)->isMoving = false;
  ASSERT_GT(Roll(p)->currentTimeMoving, 0);
  Roll(p)->CastNguoiSoiRushAttack(1);
  EXPECT_FLOAT_EQ(Roll(p)->currentTimeMoving, 0);
  // With an enemy in reach: 1 knocks down, anything else is light.
  for (int arg : {0, 1, 2}) {
    SCOPED_TRACE(arg);
    PlayerController* enemy = Spawn(Side::ENEMY, Where(p).x + 1, true);
    Settle(1);
    Roll(p)->CastNguoiSoiRushAttack(arg);
    engine.RunTicks(2);
    EXPECT_FLOAT_EQ(enemy->health, 92);
    EXPECT_EQ(Anim(enemy), arg == 1 ? "Die" : "Damaged");
    Remove(enemy);
  }
}

}  // namespace
}  // namespace sl::test
