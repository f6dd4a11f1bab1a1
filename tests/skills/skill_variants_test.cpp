// The ready-made skill object variants on a real stage: the beam's segments, stun boxes,
// homing at the nearest opponent, the push and the sparks, the one-hit blade, the falling
// rock, the carried hit box and the damage zone that swallows skills.
#include "platform/rigidbody2d.h"
#include "skills/catalogue/rubeck_ball.h"
#include "skills/skill_box_helper.h"
#include "skills/skill_object_fixture.h"
#include "skills/skill_object_maregal_one_hit.h"
#include "skills/skill_object_maregal_push_back.h"
#include "skills/target_character_skill_object.h"

namespace sl::test {
namespace {

class SkillVariants : public SkillStage {};

// The four light hits take 12 of the enemy's 100 health, which leaves 88. A beam that ends by time
// or by being hidden adds one strong hit of 3, for 85; tearing down the scene must not add it.
TEST_F(SkillVariants, BeamSegmentsHitLightlyEveryDelayAndOnceStronglyWhenTheBeamGoes) {
  struct Case {
    const char* name;
    void (*end)(Engine&, GameObject*);
    bool strongHit;
  };
  const Case cases[] = {
      {"its time runs out", [](Engine& e, GameObject*) { e.RunTicks(30); }, true},
      {"it is hidden", [](Engine& e, GameObject* b) { b->SetActive(false), e.Tick(); }, true},
      {"the scene is torn down",
       [](Engine& e, GameObject*) {
         e.LoadSceneNow(0);
         e.Tick();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* enemy = Spawn(Side::ENEMY, 0.6f, true);  // inside segment 1 only
    PlayerController* mate = Spawn(Side::PLAYER, 1.4f);
    Settle();
    // Both fighters have to outlive the scene load of the last row, since their health is read
    // after it.
    engine.DontDestroyOnLoad(enemy->gameObject());
    engine.DontDestroyOnLoad(mate->gameObject());
    GameObject* beam = Cast("BeamRay", Side::PLAYER, {0, 0.6f});
    // At 60 ticks a second this stops just past 1.0 s, with the fourth hit in and a fifth not yet
    // due at 1.25 s.
    engine.RunTicks(61);  // hits at 0.25, 0.5, 0.75 and 1.0 s, 3 each
    EXPECT_FLOAT_EQ(enemy->health, 88);
    EXPECT_TRUE(Staggered(enemy));
    c.end(engine, beam);
    EXPECT_FLOAT_EQ(enemy->health, c.strongHit ? 85 : 88);
    EXPECT_EQ(Lying(enemy), c.strongHit);
    EXPECT_EQ(mate->health, 100);
    Destroy(enemy->gameObject()), Destroy(mate->gameObject());
    // The three endings leave the beam in different conditions, so it is looked up again instead
    // of using the old pointer, which may no longer lead to an object.
    if (Count("BeamRay")) Destroy(engine.activeScene().Find("BeamRay"));
    engine.Tick();
  }
}

TEST_F(SkillVariants, AStunFieldStunsEveryOpponentInsideForItsTimeAndTakesNoHealth) {
  PlayerController* a = Spawn(Side::ENEMY, -0.4f);
  PlayerController* b = Spawn(Side::ENEMY, 0.5f, true);
  PlayerController* mate = Spawn(Side::PLAYER, 0.2f);
  PlayerController* far = Spawn(Side::ENEMY, 4);
  Settle();
  Cast("StunField", Side::PLAYER, {0, 0.8f});
  // 14 ticks are 0.23 s, just late enough for the hit.
  engine.RunTicks(14);  // the field's box hit at 0.2 s
  for (PlayerController* p : {a, b}) {
    EXPECT_EQ(p->currentState, State::STUN);
    EXPECT_TRUE(Staggered(p));
    EXPECT_EQ(p->health, 100);
  }
  EXPECT_EQ(mate->currentState, State::IDLE);
  EXPECT_EQ(far->currentState, State::IDLE);
  engine.RunTicks(80);  // 1.33 s of the 1.5 s stun
  EXPECT_EQ(a->currentState, State::STUN);
  // The stun runs from about 0.2 s to 1.7 s after the cast. The check above was made at 94 ticks,
  // or 1.57 s, and this one comes at 114 ticks, or 1.9 s.
  engine.RunTicks(20);
  EXPECT_EQ(a->currentState, State::IDLE);
}

TEST_F(SkillVariants, AHomingOrbFliesAtTheNearestOpponentAndStopsDeltaXShort) {
  struct Case {
    const char* name;
    Side caster;
    float orbX;
    bool startsClose = false;
    bool targetLeaves = false;
  };
  for (Case c : {Case{"player's orb", Side::PLAYER, -4}, Case{"opponent's orb", Side::ENEMY, 5},
                 Case{"already within deltaX", Side::PLAYER, 2.8f, true},
                 Case{"target removed on the way", Side::PLAYER, -4, false, true}}) {
    SCOPED_TRACE(c.name);
    PlayerController* player = Spawn(Side::PLAYER, 0);
    PlayerController* enemy = Spawn(Side::ENEMY, 3, true);
    PlayerController* farEnemy = Spawn(Side::ENEMY, 7, true);
    // The references turn empty when a fighter is destroyed, so the cleanup at the end can skip
    // the target that the last row removes.
    const Ref<PlayerController> made[] = {player, enemy, farEnemy};
    Settle();
    PlayerController* caster = c.caster == Side::PLAYER ? player : enemy;
    // For the player's orb at -4 the enemy at 3 is nearer than the one at 7. For the opponent's
    // orb at 5 the fighter at 7 is nearer than the player at 0, but it is on the caster's side and
    // must be passed over.
    PlayerController* aim = c.caster == Side::PLAYER ? enemy : player;
    GameObject* orb = CastBy("HomingOrb", caster, {c.orbX, 1.3f});
    auto* homing = orb->GetComponent<TargetCharacterSkillObject>();
    engine.Tick();
    EXPECT_EQ(homing->target(), aim) << "the nearest living fighter hostile to the caster";
    // In the third row the orb starts at 2.8, 0.2 beside its target at 3. That is inside deltaX,
    // so it is expected in its end state after a single tick.
    EXPECT_EQ(orb->GetComponent<Animator>()->currentState(), c.startsClose ? "Burst" : "Fly");
    if (c.targetLeaves) {
      engine.RunTicks(10);
      const Vec3 at = orb->transform.position();
      Destroy(aim->gameObject());
      engine.RunTicks(2);
      EXPECT_EQ(orb->GetComponent<Animator>()->currentState(), "Burst") << "the flight ends";
      EXPECT_NEAR(orb->transform.position().x, at.x, 0.2f) << "where it was";
    } else {
      // The limit of 90 ticks keeps an orb that does not stop from hanging the test; the check of
      // isMoving further down then fails.
      for (int i = 0; i < 90 && homing->isMoving; ++i) engine.Tick();
      const Vec3 p = aim->gameObject()->transform.position();
      // The orb aims at a point deltaYTarget above the target's position and should come to rest
      // deltaX away from it.
      const Vec2 point{p.x, p.y + homing->deltaYTarget};
      // An orb that began within deltaX may end closer than that, so the exact distance is checked
      // just for those that had to fly.
      if (!c.startsClose) {
        EXPECT_NEAR(Vec2::Distance(orb->transform.position().xy(), point), homing->deltaX, 0.01f);
      }
      EXPECT_FALSE(homing->isMoving);
    }
    EXPECT_EQ(farEnemy->health, 100);
    for (const auto& p : made)
      if (p) Destroy(p->gameObject());
    if (Count("HomingOrb")) Destroy(orb);
    engine.Tick();
  }
}

TEST_F(SkillVariants, AnOrbWithNobodyToAimAtEndsWhereItIs) {
  PlayerController* mate = Spawn(Side::PLAYER, 2);
  Settle();
  // The caster is the one fighter on the stage, so nobody hostile can be found. The orb goes to
  // its end state at its starting x instead of flying off.
  GameObject* orb = CastBy("HomingOrb", mate, {-2, 1});
  engine.RunTicks(5);
  EXPECT_EQ(orb->GetComponent<TargetCharacterSkillObject>()->target(), nullptr);
  EXPECT_EQ(orb->GetComponent<Animator>()->currentState(), "Burst");
  EXPECT_FLOAT_EQ(orb->transform.position().x, -2);
}

// Once its caster has left the fight a homing piece follows its target no more: the target
// steps behind it and it does not turn round (Umbra's shade ends where it is, Rubeck's ball flies
// straight on). The first row is the canary: with its caster there it turns.
TEST_F(SkillVariants, AHomingPieceWhoseCasterLeftTheFightStopsFollowing) {
  using Leave = void (*)(PlayerController*);
  struct Case {
    const char* name;
    Leave leave;
    bool follows;
  };
  // The caster leaves in three ways: beaten but still present, destroyed, or switched off. A test
  // for a missing object alone would not cover the first and the last.
  const Case leaves[] = {
      {"caster still there", [](PlayerController*) {}, true},
      {"caster knocked out", [](PlayerController* p) { p->GetStrongAttack(p->health + 1000); },
       false},
      {"caster removed", [](PlayerController* p) { Destroy(p->gameObject()); }, false},
      {"caster handed over", [](PlayerController* p) { p->gameObject()->SetActive(false); }, false},
  };
  for (const char* piece : {"UmbraShade", "RubeckBall"})
    for (const Case& c : leaves) {
      SCOPED_TRACE(std::string(piece) + ", " + c.name);
      PlayerController* caster = Spawn(Side::PLAYER, -7);
      PlayerController* aim = Spawn(Side::ENEMY, 4, true);
      const Ref<PlayerController> made[] = {caster, aim};
      Settle();
      GameObject* o = CastBy(piece, caster, {-3, 1.2f});
      // The ball is handed its target here, while a piece without this component is left to find
      // its own.
      if (auto* ball = o->GetComponent<RubeckBall>())
        ball->target = Ref<GameObject>(aim->gameObject());
      engine.RunTicks(6);
      const float x = o->transform.position().x;
      // The comparisons below mean something only if the piece was already moving right when its
      // caster left.
      ASSERT_GT(x, -3) << "it flies at the target";
      c.leave(caster);
      // Gives the piece a tick to notice that its caster is gone before the target moves.
      engine.Tick();
      // Puts the target at -6, behind a piece that started at -3 and flew right, so following it
      // means turning left and dropping below the noted x.
      aim->gameObject()->transform.SetPosition({-6, 0.3f, 0});
      engine.RunTicks(20);
      if (c.follows) {
        EXPECT_LT(o->transform.position().x, x) << "it turned round";
      } else {
        // Equal is allowed as well as greater, because one piece stops where it is and the other
        // keeps flying.
        EXPECT_GE(o->transform.position().x, x) << "it followed the target";
      }
      for (const auto& p : made)
        if (p) Destroy(p->gameObject());
      if (Count(piece)) Destroy(o);
      engine.Tick();
    }
}

TEST_F(SkillVariants, APalmPushesTheOpponentItWasAimedAtAndItsStrikeOnlySparks) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    SCOPED_TRACE(side == Side::PLAYER ? "player's palm" : "opponent's palm");
    PlayerController* player = Spawn(Side::PLAYER, 0);
    PlayerController* enemy = Spawn(Side::ENEMY, 1.5f, true);
    Settle();
    PlayerController* caster = side == Side::PLAYER ? player : enemy;
    PlayerController* victim = side == Side::PLAYER ? enemy : player;
    // Either way the palm stands 0.8 in front of its caster: at 0.8 for the player at 0, and at
    // 0.7 for the enemy at 1.5.
    const float x = side == Side::PLAYER ? 0.8f : 0.7f;
    GameObject* palm = CastBy("ShockPalm", caster, {x, 0.8f}, side == Side::ENEMY);
    palm->GetComponent<Animator>()->SetEnabled(false);  // the clip's own events stay out
    engine.Tick();
    EXPECT_EQ(palm->GetComponent<SkillObjectMaregalPushBack>()->target(), victim);
    // Adds up the three spark looks, so the check below holds whichever of them the strike shows.
    const int before = Count("HitSparkStreaks") + Count("HitSparkStars") + Count("HitSparkRing");
    // With the animator off, the strike and later the push are called by name, which lets the test
    // look at the victim between them: full health and still idle after the strike.
    palm->SendMessage("CastAttackStrike", 0);
    EXPECT_EQ(Count("HitSparkStreaks") + Count("HitSparkStars") + Count("HitSparkRing"), before + 1)
        << "one spark on the opponent along the ray";
    EXPECT_EQ(victim->health, 100);
    EXPECT_EQ(victim->currentState, State::IDLE);
    palm->SendMessage("PushBack");
    // The push is read from the body's speed after a tick. The victim must be rising while the
    // caster's vertical speed stays near zero.
    engine.Tick();
    EXPECT_GT(victim->GetComponent<Rigidbody2D>()->velocity().y, 1);
    EXPECT_NEAR(caster->GetComponent<Rigidbody2D>()->velocity().y, 0, 0.01f);
    Destroy(player->gameObject()), Destroy(enemy->gameObject()), Destroy(palm);
    engine.Tick();
  }
}

TEST_F(SkillVariants, AOneHitBladeHitsTheFirstOpponentOnceAndIsGone) {
  PlayerController* first = Spawn(Side::ENEMY, 1);
  PlayerController* second = Spawn(Side::ENEMY, 2.5f);
  Settle();
  Cast("SlashArc", Side::PLAYER, {-1, 0.8f});
  // A second is long enough for the blade to pass both fighters if it were not used up. The first
  // loses 11 and is knocked down, and the one behind it keeps full health.
  engine.RunTicks(60);
  EXPECT_FLOAT_EQ(first->health, 89);
  EXPECT_TRUE(Lying(first));
  EXPECT_EQ(second->health, 100);
  EXPECT_EQ(Count("SlashArc"), 0);
}

TEST_F(SkillVariants, AOneHitPieceWithAnEndStateHitsEveryOpponentItMeetsLightly) {
  PlayerController* first = Spawn(Side::ENEMY, 1);
  PlayerController* second = Spawn(Side::ENEMY, 1, true);  // side by side: met together
  Settle();
  GameObject* blade = Cast("SlashArc", Side::PLAYER, {-0.5f, 0.8f});
  auto* one = blade->GetComponent<SkillObjectMaregal>();
  // Setting this before the first tick changes how the same blade behaves: it now staggers both
  // opponents for 11 each instead of knocking one down, and it stops but stays on the stage.
  one->hasExplosionState = true;
  // This cast is not checked at run time, so it relies on SlashArc carrying a
  // SkillObjectMaregalOneHit.
  static_cast<SkillObjectMaregalOneHit*>(one)->explosionName = "Fly";
  engine.RunTicks(20);
  EXPECT_FLOAT_EQ(first->health, 89);
  EXPECT_FLOAT_EQ(second->health, 89);
  EXPECT_TRUE(Staggered(first) && Staggered(second)) << "always light";
  EXPECT_EQ(Count("SlashArc"), 1) << "it stays until its animation removes it";
  EXPECT_EQ(one->moveSpeedX, 0);
}

TEST_F(SkillVariants, AFallingRockBurstsBelowItsLineWithoutBeingMarkedExploding) {
  GameObject* rock = Cast("FallingMeteor", Side::PLAYER, {-3, 4});
  rock->transform.SetEulerAngles({0, 0, -50});  // thrown down at a slant
  auto* s = rock->GetComponent<SkillObjectMaregal>();
  // Stops as soon as the rock is below -0.5, or after 120 ticks if it does not get there. The
  // extra tick afterwards lets the rock react to the height it has reached.
  for (int i = 0; i < 120 && rock->transform.position().y >= -0.5f; ++i) engine.Tick();
  engine.Tick();
  EXPECT_EQ(rock->GetComponent<Animator>()->currentState(), "Explosion");
  EXPECT_EQ(s->moveSpeedX, 0);
  EXPECT_FALSE(s->isExplosing) << "it still clashes and hits on contact";
  const float y = rock->transform.position().y;
  engine.RunTicks(5);
  EXPECT_EQ(rock->transform.position().y, y) << "stopped";
}

TEST_F(SkillVariants, ACarriedHitBoxTakesItsSideFromItsFighterForEveryStrongHit) {
  PlayerController* carrier = Spawn(Side::PLAYER, 0);
  PlayerController* enemy = Spawn(Side::ENEMY, 1.2f, true);
  PlayerController* mate = Spawn(Side::PLAYER, 0.8f);
  Settle();
  GameObject* box = carrier->gameObject()->AddChild("HitBox");
  GameObject* ray = box->AddChild("Ray");
  auto* helper = box->AddComponent<SkillBoxHelper>();
  helper->characterController = Ref<PlayerController>(carrier);
  helper->rayOrighinal = Ref<GameObject>(ray);
  // The reach of 2 takes in both the mate at 0.8 and the enemy at 1.2, so the mate stands in the
  // ray's way and must be passed over.
  helper->rayLength = 2;
  helper->damage = 7;
  helper->skillType = Side::ENEMY;  // the template's side is overwritten
  // The side is taken over from the carrier during this tick, so the hit must not be sent before
  // it.
  engine.Tick();
  EXPECT_EQ(helper->skillType, Side::PLAYER);
  box->SendMessage("CastStrongSkillAtk");
  EXPECT_FLOAT_EQ(enemy->health, 93);
  EXPECT_TRUE(Lying(enemy));
  EXPECT_EQ(mate->health, 100);
}

TEST_F(SkillVariants, AFireZoneBurnsTheOtherSidesTagAndSwallowsSkillPiecesWhereTheyWere) {
  PlayerController* player = Spawn(Side::PLAYER, 0);
  Settle();
  // The zone belongs to the enemy side and lies over the player, so it has somebody of the other
  // side to strike at once.
  GameObject* zone = Cast("FireZone", Side::ENEMY, {0.2f, 0.4f});
  EXPECT_TRUE(zone->GetComponent<SkillObjectDontDestroy>()->isSkillOfEnemy);
  engine.Tick();
  EXPECT_EQ(Count("SmokeBurst"), 1) << "type 3 over the struck side";
  EXPECT_EQ(Heard("explosion"), 1);
  Vec3 first;
  // There is a single burst on the stage at this point, so the position found is certain to be
  // that of the first one.
  for (auto& root : engine.activeScene().roots())
    if (root->name == "SmokeBurst") first = root->transform.position();
  // The shot is on the zone's own side, which shows that the side does not protect it. It is held
  // by reference so the test can tell when it has been destroyed.
  Ref<GameObject> shot(Cast("MiniBlastShot", Side::ENEMY, {-2.5f, 0.5f}));
  Vec3 last = shot->transform.position();
  for (int i = 0; i < 20; ++i) {
    // Noted before every tick, so when the shot is gone, last still holds the place it had just
    // before the tick that removed it.
    if (shot) last = shot->transform.position();
    engine.Tick();
  }
  EXPECT_FALSE(shot) << "swallowed whatever its side";
  EXPECT_EQ(Count("MiniBlastShot"), 0);
  EXPECT_EQ(Count("SmokeBurst"), 2);
  // The second burst shows where the shot was swallowed, away from the first.
  bool atTheShot = false;
  for (auto& root : engine.activeScene().roots())
    if (root->name == "SmokeBurst")
      atTheShot |= std::abs(root->transform.position().x - last.x) < 0.3f &&
                   std::abs(root->transform.position().y - last.y) < 0.3f;
  EXPECT_TRUE(atTheShot) << "no burst at " << last.x << ", " << last.y;
  // Rules out that the first burst was the match above: within 0.3 on both axes it would lie at
  // most 0.6 from the shot in this sum, not more than 1.
  EXPECT_GT(std::abs(last.x - first.x) + std::abs(last.y - first.y), 1.0f);
  EXPECT_EQ(Heard("explosion"), 2);
  EXPECT_EQ(Count("FireZone"), 1) << "the zone stays";
  EXPECT_EQ(player->health, 100) << "\"GetDamage\" is answered only by special opponents";
  // Together with the 21 ticks already run this makes 191, or about 3.2 s, just past the zone's
  // life.
  engine.RunTicks(170);
  EXPECT_EQ(Count("FireZone"), 0) << "its AutoDestroyObject ends it after 3 s";
}

}  // namespace
}  // namespace sl::test
