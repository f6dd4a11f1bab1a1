// The fighter files' teleport, guard, charge, dodge and hop, as the loaded fighters do them.
#include "ai/android_enemy.h"
#include "ai/find_target.h"
#include "fighter/fighter_check.h"
#include "fighter/player_defend_detector.h"
#include "fighter_fixture.h"
#include "match/game_data.h"
#include "progress/roster.h"
#include "skills/catalogue/corvel_lion_combo.h"
#include "skills/catalogue/teleport_script.h"

namespace sl::test {
namespace {

class FighterMoves : public FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameData(engine, errors)) << errors.front();  // as the game starts
  }
  PlayerController* Place(const std::string& name, float x) {
    GameObject* o = engine.Instantiate(*engine.FindTemplate(name), {x, 0.5f, 0}, {0, 0, 0});
    o->GetComponent<FindTarget>()->SetEnabled(false);  // alone, it would look about
    Settle(90);
    return o->GetComponent<PlayerController>();
  }
  static Vec3 Where(PlayerController* p) { return p->gameObject()->transform.position(); }
  int TicksUntilIdle(PlayerController* p, int limit = 120) {
    for (int t = 1; t <= limit; ++t) {
      engine.Tick();
      if (p->currentState == State::IDLE) return t;
    }
    return -1;
  }
};

TEST_F(FighterMoves, EveryFighterTeleportsAheadGuardsAndCharges) {
  for (const std::string& name : FighterNames()) {
    SCOPED_TRACE(name);
    PlayerController* p = Place(name, 0);
    const float range = p->GetComponent<TeleportScript>()->maxRange;
    const Vec3 start = Where(p);
    p->ChangeToTeleport();
    EXPECT_EQ(p->currentState, State::TELEPORTING);
    EXPECT_GT(TicksUntilIdle(p, 30), 0);  // the clip ends the teleport
    EXPECT_NEAR(Where(p).x, start.x + range, 0.05f);
    EXPECT_LT(p->currentTimeDefend, p->maxTimeDefend - 2);  // paid 2.5, refilled a little

    p->ChangeToDefend();
    engine.Tick();
    if (auto* machine = dynamic_cast<AndroidEnemy*>(p)) {
      // The machine guards behind its barrier: nothing gets through while it stands.
      EXPECT_TRUE(p->isImmortal);
      EXPECT_TRUE(machine->barier->activeSelf());
    } else {
      EXPECT_TRUE(p->isDefend);
      EXPECT_FALSE(p->isImmortal);
    }
    p->ChangeToUnDefend();
    engine.Tick();
    EXPECT_FALSE(p->isDefend);
    EXPECT_FALSE(p->isImmortal);

    SkillStatus* slot = p->skillStatus[0].get();
    slot->UseSkill();
    p->ChangeToCharge();
    engine.RunTicks(30);
    EXPECT_EQ(Anim(p), "Charge");
    EXPECT_NEAR(slot->cooldown, slot->MAX_COOLDOWN - 0.5f * slot->fastChargeSpeed, 0.02f);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(FighterMoves, EveryFighterDodgesAnOpponentsSkillWithItsClip) {
  for (std::size_t i = 0; i < FighterNames().size(); ++i) {
    if (IsOpponentOnly(static_cast<int>(i))) continue;  // never on the player's side
    const std::string& name = FighterNames()[i];
    SCOPED_TRACE(name);
    PlayerController* p = Place(name, 0);
    auto* detector = p->GetComponent<PlayerDefendDetector>();
    ASSERT_NE(detector, nullptr);
    detector->percentUseSpecial = 1;
    GameObject* missile = engine.CreateObject("Missile");
    missile->tag = "SkillEnemy";
    missile->transform.SetPosition({1.5f, Where(p).y, 0});
    missile->AddComponent<BoxCollider2D>()->isTrigger = true;
    engine.Tick();
    EXPECT_EQ(Anim(p), "Dodge");
    EXPECT_EQ(p->gameObject()->tag, "Teleporting");
    Destroy(missile);
    engine.RunTicks(60);
    EXPECT_EQ(p->gameObject()->tag, "Player");
    EXPECT_EQ(Anim(p), "Idle");
    EXPECT_EQ(p->currentState, State::IDLE);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

// An attack held in the air (the AI asks every frame) strikes once and the fighter lands.
TEST_F(FighterMoves, AnAttackHeldInTheAirStrikesOnceAndLands) {
  for (const std::string& name : FighterNames()) {
    SCOPED_TRACE(name);
    PlayerController* p = Place(name, 0);
    const float rest = Where(p).y;
    p->Jump();
    engine.RunTicks(10);
    int strikes = 0;
    for (int t = 0; t < 120; ++t) {
      const bool before = Anim(p) == "JumpAttack";
      p->Attack();
      strikes += !before && Anim(p) == "JumpAttack";
      engine.Tick();
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_FALSE(p->isJumping);
    EXPECT_FALSE(p->isJumpingAtk);  // the clip's flag is gone with the landing
    EXPECT_NEAR(Where(p).y, rest, 0.05f);
    EXPECT_EQ(p->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Dynamic);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

// With nobody ahead the lion combo's teleport covers its whole reach, the kick whiffs and the
// skill ends at once, the fighter standing on the ground as before.
TEST_F(FighterMoves, CorvelsSecondSkillWithNobodyAheadTeleportsItsReachAndEnds) {
  PlayerController* p = Place("Corvel", 0);
  const auto* combo = p->GetComponent<CorvelLionCombo>();
  ASSERT_NE(combo, nullptr);
  const Vec3 start = Where(p);
  p->skillStatus[1]->canUseSkill = true;
  p->UseSkill(2);
  int ticks = 0;
  for (; ticks < 120 && p->currentState != State::IDLE; ++ticks) engine.Tick();
  EXPECT_LT(ticks, 60);  // the whiff ends it early
  EXPECT_NEAR(Where(p).x,
              start.x + static_cast<float>(p->GetIntDirection()) * combo->maxTeleportPoint, 0.05f);
  EXPECT_EQ(p->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Dynamic);
  engine.RunTicks(30);
  EXPECT_NEAR(Where(p).y, start.y, 0.05f);  // standing on the ground, not sinking
  EXPECT_FALSE(p->unShockable);
}

}  // namespace
}  // namespace sl::test
