// The common skill object on a real stage: clashes of hostile skills with one bomb sound,
// contacts with fighters, every hit operation's strength and damage with the friend never
// touched, the last hit on leaving a fighter, and leaving the screen.
#include "platform/physics.h"
#include "skills/skill_object_fixture.h"

namespace sl::test {
namespace {

class SkillObjectTest : public SkillStage {};

// Each pair is set 3 m apart at the same height, flying at each other. The mixed pair runs both
// ways round, so the outcome can't depend on which side holds the exploding skill.
TEST_F(SkillObjectTest, HostileSkillsClashWithOneBombSoundAndOnlyExplodingOnesBurst) {
  // EnergyBall bursts (it has an explosion state); PiercingWave is a plain object.
  struct Case {
    const char* name;
    const char* left;
    const char* right;
    bool sameSide;
    bool leftBursts, rightBursts;
    int bombs;
  };
  for (Case c : {Case{"explosion x explosion", "EnergyBall", "EnergyBall", false, true, true, 1},
                 Case{"explosion x plain", "EnergyBall", "PiercingWave", false, true, false, 1},
                 Case{"plain x explosion", "PiercingWave", "EnergyBall", false, false, true, 1},
                 Case{"plain x plain", "PiercingWave", "PiercingWave", false, false, false, 0},
                 Case{"same side", "EnergyBall", "EnergyBall", true, false, false, 0}}) {
    SCOPED_TRACE(c.name);
    // Heard counts everything since the last clear, so bombs of earlier cases would be added to
    // this one.
    DefaultNullAudio().ClearRecord();
    GameObject* a = Cast(c.left, Side::PLAYER, {-1.5f, 3});
    GameObject* b = Cast(c.right, c.sameSide ? Side::PLAYER : Side::ENEMY, {1.5f, 3}, true);
    // Refs turn false once their object is destroyed, so the ASSERT below stops before a removed
    // skill is read.
    Ref<SkillObjectMaregal> sa(a->GetComponent<SkillObjectMaregal>());
    Ref<SkillObjectMaregal> sb(b->GetComponent<SkillObjectMaregal>());
    engine.RunTicks(20);  // met after about 0.15 s; a burst lasts 0.45 s
    ASSERT_TRUE(sa && sb);
    EXPECT_EQ(sa->isExplosing, c.leftBursts);
    EXPECT_EQ(sb->isExplosing, c.rightBursts);
    // It began at x = 1.5, so a negative x shows that the meeting didn't stop it. A bursting one
    // is left out of this check.
    if (!c.rightBursts) {
      EXPECT_LT(b->transform.position().x, 0) << "the right one flew on past the meeting point";
    }
    EXPECT_EQ(Heard("bomb"), c.bombs);
    Destroy(a), Destroy(b);
    engine.Tick();
  }
}

// Tyrax's death ball meeting each hostile piece that can burst, made before it and after it
// (contacts reach the piece made first first): the ball bursts and is gone, the other piece
// bursts with it, and the clash is heard once.
TEST_F(SkillObjectTest, TheDeathBallBurstsInEveryClashWithOneBombSound) {
  for (const char* other : {"EnergyBall", "RubeckBall", "SerpentFang", "KidGumraStone",
                            "CogwrightPiston", "TyraxaDeathBall"}) {
    for (const bool ballFirst : {true, false}) {
      SCOPED_TRACE(std::string(other) + (ballFirst ? ", the ball made first" : ", made first"));
      DefaultNullAudio().ClearRecord();
      GameObject* a = nullptr;
      GameObject* b = nullptr;
      // Both in one place: they meet at the first contacts.
      if (ballFirst) a = Cast("TyraxaDeathBall", Side::PLAYER, {0, 3});
      b = Cast(other, Side::ENEMY, {0, 3}, true);
      if (!ballFirst) a = Cast("TyraxaDeathBall", Side::PLAYER, {0, 3});
      ASSERT_TRUE(a && b);
      Ref<GameObject> ball(a), piece(b);
      Ref<SkillObjectMaregal> pieceSkill(b->GetComponent<SkillObjectMaregal>());
      engine.RunTicks(2);
      EXPECT_FALSE(ball) << "the ball is still there";
      EXPECT_TRUE(!piece || (pieceSkill && pieceSkill->isExplosing)) << "the piece flies on";
      EXPECT_EQ(Heard("bomb"), 1);
      if (piece) Destroy(piece.get());
      if (ball) Destroy(ball.get());
      engine.Tick();
    }
  }
}

// The friend stands at 0.5, between the ball's start at -1 and the opponent at 3, so the ball has
// to pass it first.
TEST_F(SkillObjectTest, ABallTouchingAnOpponentBurstsAtItsMiddleAndHurtsOnlyThroughTheBurst) {
  PlayerController* friendly = Spawn(Side::PLAYER, 0.5f);
  PlayerController* enemy = Spawn(Side::ENEMY, 3, false);  // faces away from the ball
  Settle();
  GameObject* ball = Cast("EnergyBall", Side::PLAYER, {-1, 1});
  auto* skill = ball->GetComponent<SkillObjectMaregal>();
  // Stops on the very tick the burst begins, so the health checks below see the contact before the
  // burst has done its damage.
  for (int i = 0; i < 60 && !skill->isExplosing; ++i) engine.Tick();
  ASSERT_TRUE(skill->isExplosing) << "it passed the friend and met the opponent";
  EXPECT_EQ(friendly->health, 100) << "a friend is passed by";
  EXPECT_EQ(enemy->health, 100) << "no damage on contact, only the burst hurts";
  EXPECT_EQ(enemy->GetIntDirection(), -1) << "turned to face the ball";
  EXPECT_EQ(Heard("normal_hit"), 1);
  EXPECT_EQ(Heard("bomb"), 1) << "hasExplosionSound";
  const Vec2 middle = enemy->GetComponent<BoxCollider2D>()->bounds().center();
  EXPECT_NEAR(ball->transform.position().x, middle.x, 0.01f) << "isAlignCenter";
  EXPECT_NEAR(ball->transform.position().y, middle.y, 0.01f);
  // Half a second, enough for a burst of 0.45 s to hit and remove the ball.
  engine.RunTicks(30);
  EXPECT_EQ(enemy->health, 84) << "the burst's strong box hit";
  EXPECT_TRUE(Lying(enemy));
  EXPECT_EQ(Count("EnergyBall"), 0) << "the burst removes it";
  EXPECT_EQ(friendly->health, 100);
}

// Every hit operation, called as an animation event calls it, on a hostile fighter with a
// friend standing in the same ray and box.
TEST_F(SkillObjectTest, EachHitOperationLandsItsOwnStrengthAndNeverTouchesAFriend) {
  enum class Took { Strong, Light };
  struct Case {
    const char* op;
    int arg;
    bool lightSkill;
    Took took;
    float lost;
    bool immortal = false;
  };
  // Argument 1 asks for a strong hit and 0 for a light one. Among these rows isLightSkill weakens
  // only CastAttackByBoxCollider(1); the other operations called with 1 stay strong with it set.
  const Case cases[] = {
      {"CastAttack", 1, true, Took::Strong, 10},  // the ray ignores isLightSkill
      {"CastAttack", 0, false, Took::Light, 10},
      {"CastAttackByBoxCollider", 1, false, Took::Strong, 10},
      {"CastAttackByBoxCollider", 1, true, Took::Light, 10},
      {"CastAttackByBoxCollider", 0, false, Took::Light, 10},
      {"CastAttackByBoxColliderNoDamage", 1, true, Took::Strong, 0},
      {"CastAttackByBoxColliderNoDamage", 0, false, Took::Light, 0},
      {"CastAttackByBoxColliderCenterSkill", 1, true, Took::Strong, 10},
      {"CastAttackByBoxColliderCenterSkill", 0, false, Took::Light, 10},
      {"PupetCastAtk", 1, false, Took::Strong, 10},
      {"PupetCastAtk", 0, false, Took::Light, 0, true},  // protected now, lifted for later
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + "(" + std::to_string(c.arg) + ")" +
                 (c.lightSkill ? " light skill" : "") + (c.immortal ? " immortal" : ""));
    // The box spans x from -0.5 to 2.5 and the ray starts at x = 0, so both reach the two
    // fighters. The friend at 1.2 is nearer the ray's start than the enemy at 1.5, so a ray
    // stopped by a friend would miss.
    PlayerController* enemy = Spawn(Side::ENEMY, 1.5f, true);
    PlayerController* mate = Spawn(Side::PLAYER, 1.2f);
    Settle();
    enemy->isImmortal = c.immortal;
    GameObject* o = engine.CreateObject("Piece");
    o->SetLayer(NameToLayer("Skill"));
    o->transform.SetPosition({1, 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {3, 2};
    GameObject* ray = o->AddChild("Ray");
    ray->transform.SetLocalPosition({-1, 0.3f, 0});
    auto* s = o->AddComponent<SkillObjectMaregal>();
    s->skillType = Side::PLAYER;
    s->damage = 10;
    s->rayOrighinal = Ref<GameObject>(ray);
    s->rayLength = 4;
    s->isLightSkill = c.lightSkill;
    s->isStayWhenDissappear = true;
    engine.Tick();
    // The methods are called by name, so the result is checked: a call that reached nothing could
    // otherwise pass for a hit without damage.
    ASSERT_EQ(o->SendMessage(c.op, c.arg), 1);
    EXPECT_FLOAT_EQ(enemy->health, 100 - c.lost);
    EXPECT_EQ(Lying(enemy), c.took == Took::Strong);
    // The protected enemy is only required not to lie down; whether it staggers is left open.
    if (!c.immortal) {
      EXPECT_EQ(Staggered(enemy), c.took == Took::Light);
    }
    EXPECT_EQ(enemy->GetIntDirection(), -1) << "turned to face the skill";
    if (c.immortal) {
      EXPECT_FALSE(enemy->isImmortal) << "the puppet's hit lifts protections";
    }
    EXPECT_EQ(mate->health, 100);
    EXPECT_EQ(mate->currentState, State::IDLE);
    // Each row spawns its own fighters at the same places, so the old ones must be gone before the
    // next row.
    Destroy(o), Destroy(enemy->gameObject()), Destroy(mate->gameObject());
    engine.Tick();
  }
}

// The two damages differ so that each hit can be told apart: 100 to 95 is the light one, 95 to 86
// the last hit of 9.
TEST_F(SkillObjectTest, AWavePassingThroughLandsALightHitGoingInAndAStrongOneComingOut) {
  PlayerController* enemy = Spawn(Side::ENEMY, 2, true);
  Settle();
  Cast("PiercingWave", Side::PLAYER, {-1, 0.8f});
  // After half a second the wave must have entered the enemy but not yet left it; a longer wait
  // here would take in the second hit as well.
  engine.RunTicks(30);
  EXPECT_FLOAT_EQ(enemy->health, 95) << "light hit on entering";
  engine.RunTicks(40);
  EXPECT_FLOAT_EQ(enemy->health, 86) << "strong last hit of lastHitDamage on leaving";
  EXPECT_TRUE(Lying(enemy));
}

// The shot starts at x = 6 and covers 5 m in the 30 ticks, so one that stays should be near 11,
// well past the edge at 8.9.
TEST_F(SkillObjectTest, LeavingTheScreenRemovesAPieceUnlessItIsMadeToStay) {
  for (bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "isStayWhenDissappear" : "plain");
    GameObject* shot = Cast("MiniBlastShot", Side::PLAYER, {6, 2});
    shot->GetComponent<SkillObjectMaregal>()->isStayWhenDissappear = stays;
    // The raw pointer can't tell whether the shot still exists, so it is used again only in the
    // branch where this Ref has been checked for a stay.
    Ref<GameObject> alive(shot);
    engine.RunTicks(30);  // 10 m/s: out past 8.9 m within a third of a second
    EXPECT_EQ(static_cast<bool>(alive), stays);
    if (stays) {
      EXPECT_GT(shot->transform.position().x, 9) << "it keeps flying off screen";
      // Nothing else removes a piece made to stay, so the test does it.
      Destroy(shot);
    }
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
