// Tesval's skills on real fighters and the game's own pieces: the blink that stops short of
// the opponent (or at full reach, kept on the stage) and strikes through the box she
// carries; the beam that grows by its speed every frame at time scale 1, either way, holds
// while paused and breaks with her skill; the gate that lands, leaves a rune that hurts the
// caster's opponents and a burst of smoke, and goes.
#include "caster_stage_fixture.h"
#include "skills/catalogue/dualmar_gate.h"
#include "skills/catalogue/lisenne_teleport_skill.h"
#include "skills/catalogue/tesval_skill_object.h"
#include "skills/explosion_skill.h"
#include "skills/skill_box_helper.h"
#include "skills/skill_object_maregal_upgrade.h"

namespace sl::test {
namespace {

// Equips the fighter template with a teleport skill and a strike box, then spawns fighters from it
// and calls the skill's steps directly instead of waiting for an animation to do so. The beam and
// the gate are separate pieces thrown into the scene and found again by type or name. Most tests
// place a friend as well as an opponent within reach, so that damage is shown to depend on side
// and not on distance. The tests share the global time scale, which TearDown puts back.
class TesvalSkills : public CasterStage {
 protected:
  void SetUp() override {
    // The base goes first because the lines below build on its tmpl. Everything is added before a
    // test spawns anyone, as the spawned fighters are expected to carry these parts.
    CasterStage::SetUp();
    auto* blink = tmpl->AddComponent<LisenneTeleportSkill>();
    blink->maxTeleportPoint = 5;
    blink->deltaXBeforeEnemy = 2;
    blink->teleportPointY = 2.5f;
    blink->delayToFinish = 0.2f;
    GameObject* box = tmpl->AddChild("SkillBox");
    box->SetLayer(NameToLayer("Effect"));
    box->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* strike = box->AddComponent<SkillBoxHelper>();
    strike->characterController = Ref<PlayerController>(tmpl->GetComponent<PlayerController>());
    strike->rayOrighinal = Ref<GameObject>(box);
    strike->rayLength = 1.6f;
    // The strike test subtracts this same 15 from the victim's health, so the two numbers must
    // change together.
    strike->damage = 15;
    strike->isStayWhenDissappear = true;
    blink->skillBox = Ref<SkillBoxHelper>(strike);
  }
  void TearDown() override {
    // Done here as well as in the beam test, because a failed ASSERT leaves a test early and would
    // keep the game slowed or stopped.
    Time::SetTimeScale(1);
    CasterStage::TearDown();
  }
  static LisenneTeleportSkill* Blink(PlayerController* p) {
    return p->GetComponent<LisenneTeleportSkill>();
  }
  TesvalSkillObject* Beam() {
    auto beams = engine.activeScene().FindObjectsOfType<TesvalSkillObject>();
    // Tests using this have a single beam on the stage, so the first one found is the one meant;
    // nullptr means there is none.
    return beams.empty() ? nullptr : beams.front();
  }
};

TEST_F(TesvalSkills, TheBlinkStopsShortOfTheOpponentOrAtFullReachOnTheStage) {
  struct Case {
    const char* what;
    float x;
    bool faceLeft;
    float enemyAt;  // 99: nobody
    float expected;
  };
  // The gap of 2 comes off the end point in each case. An opponent at 4 gives 4 - 2 = 2, and one
  // at 1 gives -1, behind her start. With nobody ahead the reach of 5 gives 0 + 5 - 2 = 3.
  // Starting at kMaxX - 1 the reach is cut to kMaxX first, then the gap is taken, leaving kMaxX -
  // 2.
  const Case cases[] = {
      {"opponent ahead on the right", 0, false, 4, 2},
      {"opponent ahead on the left", 0, true, -4, -2},
      {"nobody ahead, one before the right edge", kMaxX - 1, false, 99, kMaxX - 2},
      {"nobody ahead, one before the left edge", kMinX + 1, true, 99, kMinX + 2},
      {"nobody ahead, open stage", 0, false, 99, 3},
      {"opponent closer than the gap: she steps back", 0, false, 1, -1},
      {"an opponent behind her is not looked at", 0, false, -3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerController* tesval = Spawn(Side::PLAYER, c.x, c.faceLeft);
    // An opponent to her right faces left and one to her left faces right, so it looks towards her
    // in each case. The 99 spawns nobody and leaves a null pointer, which the clean-up checks for.
    PlayerController* enemy =
        c.enemyAt != 99 ? Spawn(Side::ENEMY, c.enemyAt, c.enemyAt > c.x) : nullptr;
    Settle();
    StartSkill(tesval);
    Blink(tesval)->Teleport();
    EXPECT_NEAR(Where(tesval).x, c.expected, 1e-4);
    EXPECT_FLOAT_EQ(Where(tesval).y, 2.5f);
    EXPECT_TRUE(tesval->isJumping);
    // Ten ticks would show a drop if gravity still acted on her.
    engine.RunTicks(10);
    EXPECT_EQ(Body(tesval), RigidbodyType2D::Static) << "held at the arrival point";
    EXPECT_FLOAT_EQ(Where(tesval).y, 2.5f);
    Remove(tesval->gameObject());
    if (enemy) Remove(enemy->gameObject());
  }
}

TEST_F(TesvalSkills, CutShortInTheAirSheFallsAndLands) {
  PlayerController* tesval = Spawn(Side::ENEMY, 0);
  Settle();
  StartSkill(tesval);
  Blink(tesval)->Teleport();
  Blink(tesval)->FinishThread();
  // Five ticks are about 0.08 seconds, less than the 0.2 set as delayToFinish, so the stun arrives
  // inside that delay.
  engine.RunTicks(5);
  tesval->GetStunForTime(0.3f);
  engine.Tick();
  EXPECT_EQ(Body(tesval), RigidbodyType2D::Dynamic);
  engine.RunTicks(60);
  EXPECT_FALSE(tesval->isJumping) << "landed";
  EXPECT_EQ(tesval->currentState, State::IDLE);
}

TEST_F(TesvalSkills, TheCarriedBoxStrikesTheOpponentAheadForHerSide) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    SCOPED_TRACE(side == Side::PLAYER ? "player's" : "opponent's");
    const Side other = side == Side::PLAYER ? Side::ENEMY : Side::PLAYER;
    PlayerController* tesval = Spawn(side, 0);
    // The friend stands nearer than the victim, and both 0.8 and 1.2 lie within the ray length of
    // 1.6. Only the side can spare the friend.
    PlayerController* mate = Spawn(side, 0.8f);
    PlayerController* victim = Spawn(other, 1.2f, true);
    Settle();
    StartSkill(tesval);
    Blink(tesval)->CastStrongSkillAtk();
    EXPECT_FLOAT_EQ(victim->health, victim->maxHealth - 15);
    EXPECT_TRUE(Lying(victim));
    EXPECT_FLOAT_EQ(mate->health, mate->maxHealth);
    for (PlayerController* p : {tesval, mate, victim}) Remove(p->gameObject());
  }
}

TEST_F(TesvalSkills, TheBeamGrowsItsSpeedEveryFrameAtScaleOneEitherWayAndHoldsWhilePaused) {
  for (bool faceLeft : {false, true}) {
    SCOPED_TRACE(faceLeft ? "facing left" : "facing right");
    const float dir = faceLeft ? -1 : 1;
    GameObject* beam = Cast("TesvalBeam", Side::PLAYER, {0, 1}, faceLeft);
    TesvalSkillObject* b = Beam();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->startWidth, 0.4f);
    const Vec3 back = b->origionPosition->transform.position();
    engine.RunTicks(10);
    // The growth is counted in frames, not seconds: ten ticks add ten times speed to the starting
    // 0.4.
    EXPECT_NEAR(b->currentSize, 0.4f + 10 * b->speed, 1e-4);
    EXPECT_NEAR(b->tesvalEnd->transform.position().x, back.x + dir * b->currentSize, 1e-4);
    // The middle's back edge stays put while it stretches.
    const Vec3 mid = b->tesvalMid->transform.position();
    // The middle piece is placed by its centre, so its back edge is the centre less half the
    // current size along the facing. That edge must equal the one it had at startWidth, or the
    // beam would also grow backwards.
    EXPECT_NEAR(mid.x - dir * b->currentSize / 2, back.x - dir * b->startWidth / 2, 1e-4);
    Time::SetTimeScale(0.5f);
    const float size = b->currentSize;
    engine.RunTicks(4);
    // Four ticks at scale 0.5 count as two full frames of growth.
    EXPECT_NEAR(b->currentSize, size + 2 * b->speed, 1e-4) << "per frame times the time scale";
    Time::SetTimeScale(0);
    // Five seconds of real time, far more than the 60 ticks that later finish the beam, so an end
    // timed by the real clock would show up here.
    engine.RunTicks(300);
    EXPECT_NEAR(b->currentSize, size + 2 * b->speed, 1e-4) << "paused: it neither grows nor ends";
    Time::SetTimeScale(1);
    engine.RunTicks(60);
    EXPECT_EQ(Count("TesvalBeam"), 0) << "gone at its full length";
    (void)beam;
  }
}

TEST_F(TesvalSkills, TheBeamHitsOnlyTheOpponentInsideItAndBreaksWithHerSkill) {
  PlayerController* tesval = Spawn(Side::PLAYER, -3);
  // Stands between the caster at -3 and the victim at 0, right in the beam's way.
  PlayerController* mate = Spawn(Side::PLAYER, -1);
  PlayerController* victim = Spawn(Side::ENEMY, 0, true);
  Settle();
  StartSkill(tesval);
  CastBy("TesvalBeam", tesval, {-2.4f, 0.9f});
  engine.RunTicks(40);
  EXPECT_LT(victim->health, victim->maxHealth) << "light hits while inside";
  EXPECT_FLOAT_EQ(mate->health, mate->maxHealth);
  // Read again after the light hits, so the check below measures only what the breaking beam adds.
  const float before = victim->health;
  tesval->GetStunForTime(0.3f);
  engine.Tick();
  EXPECT_EQ(Count("TesvalBeam"), 0) << "broken with her skill";
  EXPECT_LT(victim->health, before) << "its parting strong hit";
  EXPECT_FLOAT_EQ(mate->health, mate->maxHealth);
}

TEST_F(TesvalSkills, TheGateLandsLeavesARuneAndSmokeForItsSideAndGoes) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    SCOPED_TRACE(side == Side::PLAYER ? "player's" : "opponent's");
    const Side other = side == Side::PLAYER ? Side::ENEMY : Side::PLAYER;
    PlayerController* tesval = Spawn(side, -5);
    // Friend and victim stand equally far from the gate at 0, one on either side, so distance
    // cannot explain why only one is hurt.
    PlayerController* mate = Spawn(side, 0.9f);
    PlayerController* victim = Spawn(other, -0.9f, true);
    Settle();
    // Started below its landing height: it lands on its first frame.
    GameObject* gate = CastBy("DualmarGate", tesval, {0, 0.2f});
    auto* g = gate->GetComponent<DualmarGate>();
    engine.Tick();
    EXPECT_TRUE(g->landed());
    EXPECT_FLOAT_EQ(gate->transform.position().y, g->minY);
    EXPECT_EQ(Count("DualmarRune"), 1);
    for (auto* rune : engine.activeScene().FindObjectsOfType<SkillObjectMaregalUpgrade>())
      EXPECT_EQ(rune->skillType, side);
    engine.RunTicks(50);
    EXPECT_LT(victim->health, victim->maxHealth) << "the rune hurts the opponent on it";
    EXPECT_FLOAT_EQ(mate->health, mate->maxHealth);
    EXPECT_EQ(Count("DualmarBurst"), 1);
    for (auto* smoke : engine.activeScene().FindObjectsOfType<ExplosionSkill>())
      EXPECT_EQ(smoke->isSkillOfEnemy, side == Side::ENEMY);
    engine.RunTicks(20);
    EXPECT_EQ(Count("DualmarGate"), 0) << "gone after both delays";
    engine.RunTicks(60);
    // The rune and the smoke are objects of their own and outlive the gate, so they get another
    // second to go before the next side is tried.
    EXPECT_EQ(Count("DualmarRune") + Count("DualmarBurst"), 0);
    for (PlayerController* p : {tesval, mate, victim}) Remove(p->gameObject());
  }
}

TEST_F(TesvalSkills, TheFallingGateStrikesTheOpponentItLandsOn) {
  PlayerController* tesval = Spawn(Side::ENEMY, -5);
  PlayerController* victim = Spawn(Side::PLAYER, 2);
  Settle();
  CastBy("DualmarGate", tesval, {2, 4.5f});
  // A quarter of a second is enough for the fall. The exact 14 is the gate's own strike; a longer
  // run could let the rune's damage in as well.
  engine.RunTicks(15);
  EXPECT_FLOAT_EQ(victim->health, victim->maxHealth - 14);
  EXPECT_TRUE(Lying(victim));
}

}  // namespace
}  // namespace sl::test
