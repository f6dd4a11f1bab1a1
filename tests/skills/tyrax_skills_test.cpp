// Tyrax's skills on real fighters and the game's own pieces: the charge that catches, carries
// and slams (either facing), and lets go whatever cuts it short; the death ball that charges,
// splits, blasts or bursts against a skill, and fizzles with its caster; the slowed volley
// of bomblets that hurt ordinary fighters of the other side and stop homing once their
// caster has left the fight.
#include "caster_stage_fixture.h"
#include "skills/catalogue/namorr_multi_bomb.h"
#include "skills/catalogue/tyrax_rush_atk.h"
#include "skills/catalogue/tyraxa_death_ball.h"
#include "skills/mini_bomb.h"
#include "skills/util_skill_helper.h"

namespace sl::test {
namespace {

// Sets up a fighter template with a rushing grab and a bomb volley, then steps each skill by
// calling its methods in the order a cast would and ticking the engine in between. Pair gives the
// grab tests a caster already in its skill with an opponent a chosen gap ahead. The death ball and
// the bomblets are followed as scene objects, counted by name, since they live apart from the
// fighter who threw them. Several tests cut the skill short by a stun, a knock-out or removal and
// check what is undone: the held victim, the ball or the global time scale.
class TyraxSkills : public CasterStage {
 protected:
  void SetUp() override {
    CasterStage::SetUp();
    tmpl->AddComponent<UtilSkillHelper>();
    auto* rush = tmpl->AddComponent<TyraxRushAtk>();
    // Dealt twice in a full grab, once at the catch and once at the slam, which is why the charge
    // test expects 10 and then 20 off the victim's health.
    rush->atkDamage = 10;
    rush->atkLength = 1.5f;
    rush->moveSpeed = 6;
    rush->MAX_TIME_MOVING = 2;
    rush->atkStateName = "Grab";
    rush->finishState = "Lift";
    rush->liftingSpeedX = 2;
    rush->liftingSpeedY = 3;
    // FindTemplate hands out a const pointer while the Ref holds a mutable one, hence the cast.
    // The object is the shared template itself, so tests must not change it through this Ref.
    rush->explosionEffect =
        Ref<GameObject>(const_cast<GameObject*>(engine.FindTemplate("GroundExplosion")));
    GameObject* hand = tmpl->AddChild("Hand");
    hand->transform.SetLocalPosition({0.6f, 0.3f, 0});
    auto* volley = tmpl->AddComponent<NamorrMultiBomb>();
    volley->miniBomb =
        Ref<GameObject>(const_cast<GameObject*>(engine.FindTemplate("TyraxBomblet")));
    volley->miniBombTransform = Ref<GameObject>(hand);
    volley->timescale = 0.35f;
    volley->skillCenterTime = 1;
  }
  void TearDown() override {
    // The volley slows the global clock to 0.35, and a test that stops early could leave it so.
    Time::SetTimeScale(1);
    CasterStage::TearDown();
  }
  static TyraxRushAtk* Rush(PlayerController* p) { return p->GetComponent<TyraxRushAtk>(); }
  // A caster in its skill and an opponent `gap` ahead of it, facing it.
  std::pair<PlayerController*, PlayerController*> Pair(Side casterSide, bool faceLeft, float gap) {
    // Both places are mirrored by the facing. With a gap of 4, a caster facing right stands at -2
    // and the victim at 2; facing left they stand at 2 and -2.
    const float dir = faceLeft ? -1 : 1;
    PlayerController* caster = Spawn(casterSide, -dir * 2, faceLeft);
    PlayerController* victim = Spawn(casterSide == Side::PLAYER ? Side::ENEMY : Side::PLAYER,
                                     -dir * 2 + dir * gap, !faceLeft);
    Settle();
    StartSkill(caster);
    return {caster, victim};
  }
};

TEST_F(TyraxSkills, TheChargeCatchesCarriesForwardAndSlamsWhicheverWayHeFaces) {
  for (bool faceLeft : {false, true}) {
    SCOPED_TRACE(faceLeft ? "facing left" : "facing right");
    auto [tyrax, victim] = Pair(Side::PLAYER, faceLeft, 4);
    const float dir = faceLeft ? -1 : 1;
    const float health = victim->health;
    Rush(tyrax)->ChangeToMove();
    // At speed 6 the whole gap of 4 takes 40 ticks at most. The cap of 90 ticks is 1.5 seconds,
    // under MAX_TIME_MOVING, so running out of charge time cannot be what ends the loop.
    for (int i = 0; i < 90 && Anim(tyrax) != "Grab"; ++i) engine.Tick();
    ASSERT_EQ(Anim(tyrax), "Grab") << "never reached the opponent";
    Rush(tyrax)->CastFirstAtk();
    EXPECT_EQ(Anim(tyrax), "Lift");
    EXPECT_EQ(Rush(tyrax)->caught(), victim);
    EXPECT_TRUE(victim->IsStun());
    EXPECT_FLOAT_EQ(victim->health, health - 10);
    EXPECT_EQ(Body(victim), RigidbodyType2D::Static);
    const Vec3 from = Where(victim);
    // The test sets the flag itself to begin the lift. Half a second at 2 across and 3 up gives
    // the 1.0 and 1.5 expected below, with the sideways part following the facing.
    Rush(tyrax)->isLiftingEnemy = true;
    engine.RunTicks(30);
    EXPECT_NEAR(Where(victim).x - from.x, dir * 1.0f, 0.02f) << "carried along his facing";
    EXPECT_NEAR(Where(victim).y - from.y, 1.5f, 0.02f);
    Rush(tyrax)->CastFinishAttack();
    EXPECT_EQ(Count("GroundExplosion"), 1) << "the slam's blast";
    EXPECT_EQ(Body(victim), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(victim->health, health - 20);
    EXPECT_TRUE(Lying(victim));
    Remove(tyrax->gameObject());
    Remove(victim->gameObject());
  }
}

TEST_F(TyraxSkills, AGrabAtNobodyReturnsToIdleWithoutTheFinish) {
  // A gap of 6 is far beyond atkLength of 1.5, and no charge is made, so the grab must come up
  // empty.
  auto [tyrax, victim] = Pair(Side::ENEMY, false, 6);
  Rush(tyrax)->CastFirstAtk();
  EXPECT_NE(Anim(tyrax), "Lift");
  EXPECT_EQ(Rush(tyrax)->caught(), nullptr);
  engine.RunTicks(30);
  EXPECT_EQ(tyrax->currentState, State::IDLE);
  EXPECT_FLOAT_EQ(victim->health, victim->maxHealth > 0 ? victim->maxHealth : 100);
}

// Whatever ends his skill while he holds somebody, the victim falls free and gets up.
TEST_F(TyraxSkills, CutShortWhileHoldingTheVictimIsLetGo) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*cut)(PlayerController*);
  };
  const Case cases[] = {
      {"stunned", [](PlayerController* p) { p->GetStunForTime(0.3f); }},
      {"knocked out", [](PlayerController* p) { p->GetStrongAttack(1000); }},
      {"taken off the stage", [](PlayerController* p) { Destroy(p->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Within the grab length of 1.5, so the catch works at once without a charge.
    auto [caster, victim] = Pair(Side::PLAYER, false, 1.2f);
    // One of the cuts destroys the caster, so the clean-up asks this Ref whether he still exists
    // before touching him.
    Ref<PlayerController> tyrax(caster);
    Rush(caster)->CastFirstAtk();
    Rush(caster)->isLiftingEnemy = true;
    // Ten ticks at 3 a second raise the victim by about 0.5, which leaves it some height to fall
    // from once it is let go.
    engine.RunTicks(10);
    ASSERT_EQ(Body(victim), RigidbodyType2D::Static);
    c.cut(caster);
    engine.Tick();
    EXPECT_EQ(Body(victim), RigidbodyType2D::Dynamic);
    const float y = Where(victim).y;
    engine.RunTicks(60);
    EXPECT_LT(Where(victim).y, y) << "it falls";
    EXPECT_NE(victim->currentState, State::STUN) << "free within a second";
    if (tyrax) Destroy(tyrax->gameObject());
    Remove(victim->gameObject());
  }
}

TEST_F(TyraxSkills, TheDeathBallChargesThenFliesSplitsAndBlastsOnlyTheOpponent) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    SCOPED_TRACE(side == Side::PLAYER ? "player's" : "opponent's");
    const Side other = side == Side::PLAYER ? Side::ENEMY : Side::PLAYER;
    PlayerController* tyrax = Spawn(side, -6);
    // Stands on the ball's path from -5 to the victim at 2, so the ball has to pass through
    // without harming this fighter.
    PlayerController* mate = Spawn(side, -2);
    PlayerController* victim = Spawn(other, 2, true);
    Settle();
    StartSkill(tyrax);
    GameObject* ball = CastBy("TyraxaDeathBall", tyrax, {-5, 1});
    engine.RunTicks(20);
    EXPECT_NEAR(ball->transform.position().x, -5, 1e-4) << "still charging";
    const float health = victim->health, mateHealth = mate->health;
    // Stops at the first loss of health, or after two seconds if there is none. Checking right
    // away keeps later hits, such as those of the shards, out of the exact 24.
    for (int i = 0; i < 120 && victim->health == health; ++i) engine.Tick();
    EXPECT_FLOAT_EQ(victim->health, health - 24);
    EXPECT_TRUE(Lying(victim));
    EXPECT_FLOAT_EQ(mate->health, mateHealth) << "the friend it flew through";
    EXPECT_EQ(Count("TyraxaDeathBall"), 0);
    int shards = 0;
    for (auto* s : engine.activeScene().FindObjectsOfType<SkillObjectMaregal>())
      if (s->gameObject()->name == "TyraxaShard") {
        ++shards;
        EXPECT_EQ(s->skillType, side) << "shards fight for the ball's side";
      }
    EXPECT_EQ(shards, 2) << "split in two on the way";
    for (PlayerController* p : {tyrax, mate, victim}) Destroy(p->gameObject());
    engine.RunTicks(100);  // the shards go
  }
}

TEST_F(TyraxSkills, TheDeathBallBurstsAgainstAHostileSkillAndHurtsNobody) {
  PlayerController* tyrax = Spawn(Side::PLAYER, -6);
  PlayerController* victim = Spawn(Side::ENEMY, 6, true);
  Settle();
  StartSkill(tyrax);
  GameObject* ball = CastBy("TyraxaDeathBall", tyrax, {-1, 1});
  // Skips the charge so that the ball is in flight when the orb reaches it.
  ball->GetComponent<TyraxaDeathBall>()->ChangeToMove();
  // Thrown at the ball's height and facing it from 2 away, so they meet between -1 and 1. The
  // fighters at -6 and 6 stand well clear of that.
  GameObject* orb = Cast("EnergyBall", Side::ENEMY, {1, 1}, true);
  auto* energy = orb->GetComponent<SkillObjectMaregal>();
  engine.RunTicks(15);
  EXPECT_EQ(Count("TyraxaDeathBall"), 0);
  EXPECT_TRUE(energy->isExplosing);
  EXPECT_FLOAT_EQ(victim->health, victim->maxHealth);
  EXPECT_FLOAT_EQ(tyrax->health, tyrax->maxHealth);
}

TEST_F(TyraxSkills, AChargingBallFizzlesWhenHisSkillIsCutShort) {
  PlayerController* tyrax = Spawn(Side::PLAYER, -6);
  Settle();
  StartSkill(tyrax);
  CastBy("TyraxaDeathBall", tyrax, {-5, 1});
  // The ball is still charging after 20 ticks in the flight test, so five ticks are well inside
  // the charge.
  engine.RunTicks(5);
  tyrax->GetStunForTime(0.3f);
  engine.RunTicks(2);
  EXPECT_EQ(Count("TyraxaDeathBall"), 0);
  // A cut charge must end without the split, or the shards would fight on for a skill that was
  // stopped.
  EXPECT_EQ(Count("TyraxaShard"), 0);
}

TEST_F(TyraxSkills, TheVolleySlowsTheGameThenPlaysFinalOrGivesTheSpeedBackWhenCut) {
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "stunned mid-volley" : "to the end");
    PlayerController* tyrax = Spawn(Side::PLAYER, 0);
    Settle();
    StartSkill(tyrax);
    auto* volley = tyrax->GetComponent<NamorrMultiBomb>();
    volley->SumonMiniBomb();
    volley->SumonMiniBomb();
    EXPECT_EQ(Count("TyraxBomblet"), 2);
    volley->FinishSkillMultiBomb();
    // The slowdown is tied to this call, which comes after the bombs have been thrown.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.35f);
    if (cut) {
      // A third of the one second set as skillCenterTime. The 60 ticks after the stun then run
      // past that second, so a countdown left running would show itself by playing Final.
      engine.RunTicks(20);
      tyrax->GetStunForTime(0.3f);
      engine.Tick();
      EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "full speed at once";
      engine.RunTicks(60);
      EXPECT_NE(Anim(tyrax), "Final");
    } else {
      // The wait is counted in real time: 57 ticks fall short of the 60 in a second and the next 5
      // go past it. Counted in slowed time it would last about 171 ticks, as 60 / 0.35, and the
      // checks below would fail.
      engine.RunTicks(57);  // just under a second of real time
      EXPECT_FLOAT_EQ(Time::timeScale(), 0.35f);
      EXPECT_NE(Anim(tyrax), "Final");
      engine.RunTicks(5);
      EXPECT_FLOAT_EQ(Time::timeScale(), 1);
      EXPECT_EQ(Anim(tyrax), "Final");
    }
    Remove(tyrax->gameObject());
    // Gives the thrown bomblets time to go, since the next pass expects to count exactly two.
    engine.RunTicks(200);
  }
}

// The bomb's own "GetDamage" reaches only a guarding opponent; its burst's box hit is what
// an ordinary fighter of the other side feels, whichever side throws it.
TEST_F(TyraxSkills, BombletsHurtOrdinaryFightersOfTheOtherSideEitherWay) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    SCOPED_TRACE(side == Side::PLAYER ? "player's" : "opponent's");
    const Side other = side == Side::PLAYER ? Side::ENEMY : Side::PLAYER;
    PlayerController* tyrax = Spawn(side, -4);
    PlayerController* victim = Spawn(other, 1, true);
    Settle();
    StartSkill(tyrax);
    const float health = victim->health;
    tyrax->GetComponent<NamorrMultiBomb>()->SumonMiniBomb();
    // Two and a half seconds to fly, hover, home in and burst; the count below also requires the
    // bomblet to be gone by then.
    engine.RunTicks(150);
    EXPECT_LT(victim->health, health);
    EXPECT_FLOAT_EQ(tyrax->health, tyrax->maxHealth);
    EXPECT_EQ(Count("TyraxBomblet"), 0);
    Remove(tyrax->gameObject());
    Remove(victim->gameObject());
  }
}

TEST_F(TyraxSkills, ABombletWhoseCasterLeftTheFightStopsHomingIn) {
  PlayerController* tyrax = Spawn(Side::PLAYER, -4);
  PlayerController* victim = Spawn(Side::ENEMY, 3, true);
  Settle();
  StartSkill(tyrax);
  tyrax->GetComponent<NamorrMultiBomb>()->SumonMiniBomb();
  GameObject* bomb = nullptr;
  // The loop keeps the last one found, which is the one bomblet thrown. A null result means that
  // the throw made nothing.
  for (auto* b : engine.activeScene().FindObjectsOfType<MiniBomb>()) bomb = b->gameObject();
  ASSERT_NE(bomb, nullptr);
  engine.Tick();
  // The bomblet must have had a target first, or standing still later would prove nothing about
  // losing its caster.
  ASSERT_TRUE(bomb->GetComponent<MiniBomb>()->hasTarget());
  Destroy(tyrax->gameObject());  // replaced: a hand-over or the next survival opponent
  engine.RunTicks(40);
  // Compared with the place ten ticks later, so a bomblet still creeping towards the victim would
  // be noticed even if its flag said otherwise.
  const Vec3 at = bomb->transform.position();
  engine.RunTicks(10);
  EXPECT_FALSE(bomb->GetComponent<MiniBomb>()->isMoving);
  EXPECT_EQ(bomb->transform.position(), at);
  EXPECT_FLOAT_EQ(victim->health, victim->maxHealth);
}

}  // namespace
}  // namespace sl::test
