// The three special opponents from the game's own templates on a headless stage: the
// guardian's blocked messages, the phantom's sense and escape, the machine's watch ray,
// block and barrier.
#include <cmath>

#include "ai/android_barier.h"
#include "ai/android_enemy.h"
#include "ai/defend_enemy.h"
#include "ai/detector_script.h"
#include "ai/teleport_enemy.h"
#include "platform/animator.h"
#include "platform/rigidbody2d.h"
#include "skills/skill_object_fixture.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

class SpecialEnemies : public SkillStage {
 protected:
  // A copy of an opponent's template as the spawner places one, standing and still.
  template <class T>
  T* Opponent(const std::string& name, float x, bool faceLeft = true) {
    const GameObject* t = engine.FindTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    if (!t) return nullptr;
    GameObject* o = engine.Instantiate(*t, {x, 1, 0}, {0, faceLeft ? 180.0f : 0, 0});
    o->tag = "Enemy";
    auto* e = o->GetComponent<T>();
    EXPECT_NE(e, nullptr) << name;
    e->currentTypeObject = Side::ENEMY;
    if (auto* guard = o->GetComponent<DefendAI>()) guard->SetEnabled(false);
    engine.RunTicks(70);  // lands and finishes its appearance
    return e;
  }
  std::string Clip(const PlayerController* p) {
    return p->gameObject()->GetComponent<Animator>()->currentState();
  }
  static float X(const Component* c) { return c->gameObject()->transform.position().x; }
  // Draws of the shared generator between two of its states (at most 64).
  static int DrawsBetween(Random before, const Random& after) {
    for (int n = 0; n <= 64; ++n) {
      if (before.State() == after.State()) return n;
      before.Value();
    }
    return -1;
  }
};

// ---- the guardian ----

struct BlockCase {
  const char* what;
  float percentUseSpecial;
  float healthBefore;
  float message;
  float healthAfter;
  bool blockClip;  // plays "Defend"
};

TEST_F(SpecialEnemies, GuardianBlockedMessagesCostHalfAndNeverKnockItOut) {
  const BlockCase cases[] = {
      {"a blocked message of 40 takes 20", 1, 100, 40, 80, true},
      {"an unblocked message takes nothing", 0, 100, 40, 100, false},
      {"a block that would end it leaves 1", 1, 15, 40, 1, true},
      {"a message to a guardian already out is ignored", 1, 0, 40, 0, false},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* w = Opponent<DefendEnemy>("Warden", 3);
    ASSERT_NE(w, nullptr);
    w->percentUseSpecial = c.percentUseSpecial;
    w->health = c.healthBefore;
    for (int i = 0; i < 5 && c.percentUseSpecial == 0; ++i)
      w->gameObject()->SendMessage("GetDamage", c.message);  // never a block: never a loss
    if (c.percentUseSpecial != 0) w->gameObject()->SendMessage("GetDamage", c.message);
    EXPECT_FLOAT_EQ(w->health, c.healthAfter);
    engine.Tick();
    EXPECT_EQ(Clip(w) == "Defend", c.blockClip) << Clip(w);
    EXPECT_NE(w->currentState, S::STUN);  // no knock-down, no death reaction
    Destroy(w->gameObject());
    engine.Tick();
  }
}

TEST_F(SpecialEnemies, GuardianLeftAtOneByABlockFallsToTheNextRealHit) {
  auto* w = Opponent<DefendEnemy>("Warden", 3);
  ASSERT_NE(w, nullptr);
  w->percentUseSpecial = 1;
  w->health = 10;
  w->gameObject()->SendMessage("GetDamage", 100.0f);
  ASSERT_FLOAT_EQ(w->health, 1);
  w->GetLightAttack(5);
  EXPECT_LE(w->health, 0);
  engine.RunTicks(40);
  EXPECT_EQ(Clip(w), "Die");
}

TEST_F(SpecialEnemies, GuardianIsHurtByATagPieceOnlyThroughItsBlock) {
  auto* w = Opponent<DefendEnemy>("Warden", 3);
  ASSERT_NE(w, nullptr);
  w->percentUseSpecial = 1;
  Cast("TagBolt", Side::PLAYER, {0, 1});  // 8 through "GetDamage"
  engine.RunTicks(60);
  EXPECT_FLOAT_EQ(w->health, w->maxHealth - 4);
}

// ---- the phantom ----

struct SenseCase {
  const char* piece;
  Side side;
  bool escapes;
};

TEST_F(SpecialEnemies, PhantomFeelsThePlayersPiecesOfEveryFamilyAndNeverItsOwnSides) {
  const SenseCase cases[] = {
      {"EnergyBall", Side::PLAYER, true},  // the common skill object
      {"TagBolt", Side::PLAYER, true},     // the tag-based family
      {"WardenWard", Side::PLAYER, true},  // a damage zone
      {"EnergyBall", Side::ENEMY, false}, {"TagBolt", Side::ENEMY, false},
      {"WardenWard", Side::ENEMY, false},
  };
  for (const SenseCase& c : cases) {
    SCOPED_TRACE(std::string(c.piece) +
                 (c.side == Side::PLAYER ? " of the player" : " of its side"));
    auto* u = Opponent<TeleportEnemy>("Umbra", 3);
    ASSERT_NE(u, nullptr);
    u->percentTeleport = 1;
    Ref<GameObject> piece(Cast(c.piece, c.side, {X(u) - 1.6f, 1}));  // it may go by itself
    // Held where it appears: the sense feels it there, and the phantom's step ahead does not
    // run into it.
    for (auto* s : piece->GetComponents<SkillObjectMaregal>()) s->moveSpeedX = 0;
    for (auto* s : piece->GetComponents<MoveAbleObject>()) s->moveSpeedX = 0;
    engine.RunTicks(3);
    EXPECT_EQ(u->isTeleporting, c.escapes);
    EXPECT_EQ(u->gameObject()->CompareTag("Teleporting"), c.escapes);
    if (c.escapes) {
      EXPECT_EQ(u->currentState, S::TELEPORTING);
    }
    // The escape ends as every teleport does: its tag back, then idle.
    engine.RunTicks(60);
    EXPECT_FALSE(u->isTeleporting);
    EXPECT_TRUE(u->gameObject()->CompareTag("Enemy"));
    EXPECT_EQ(u->currentState, S::IDLE);
    Destroy(u->gameObject());
    if (piece) Destroy(piece.get());
    engine.Tick();
  }
}

TEST_F(SpecialEnemies, PhantomPassesByASkillTaggedObjectWithoutASkillScript) {
  auto* u = Opponent<TeleportEnemy>("Umbra", 3);
  ASSERT_NE(u, nullptr);
  u->percentTeleport = 1;
  GameObject* stray = engine.CreateObject("Stray");
  stray->tag = "Skill";
  stray->SetLayer(NameToLayer("Skill"));
  stray->transform.SetPosition({3, 1, 0});
  auto* box = stray->AddComponent<BoxCollider2D>();
  box->size = {0.5f, 0.5f};
  box->isTrigger = true;
  engine.RunTicks(3);
  EXPECT_FALSE(u->isTeleporting);
  EXPECT_FALSE(u->gameObject()->GetComponentInChildren<DetectorScript>()->hasTeleport);
}

TEST_F(SpecialEnemies, PhantomRefusesATeleportWhileOneIsUnderWayAndSensesOncePerCooldown) {
  auto* u = Opponent<TeleportEnemy>("Umbra", 3);
  ASSERT_NE(u, nullptr);
  u->percentTeleport = 1;
  auto* sense = u->gameObject()->GetComponentInChildren<DetectorScript>();
  ASSERT_NE(sense, nullptr);
  const float x0 = X(u);
  u->Teleport();
  Log::Clear();
  u->Teleport();
  EXPECT_TRUE(Log::Contains("ko teleprot dc "));
  engine.RunTicks(60);
  const float stepped = std::abs(X(u) - x0);
  EXPECT_NEAR(stepped, 3, 0.05f);  // one step ahead, not two

  // The sense answers one piece, then none for MAX_COOLDOWN seconds.
  Cast("TagBolt", Side::PLAYER, {X(u) - 1.6f, 1});
  engine.RunTicks(2);
  EXPECT_TRUE(u->isTeleporting);
  EXPECT_TRUE(sense->hasTeleport);
  engine.RunTicks(60);
  Cast("TagBolt", Side::PLAYER, {X(u) - 1.6f, 1});
  engine.RunTicks(2);
  EXPECT_FALSE(u->isTeleporting) << "within the cooldown";
  engine.RunTicks(150);  // 3.5 s after the first
  EXPECT_FALSE(sense->hasTeleport);
  Cast("TagBolt", Side::PLAYER, {X(u) - 1.6f, 1});
  engine.RunTicks(2);
  EXPECT_TRUE(u->isTeleporting) << "past the cooldown";
}

TEST_F(SpecialEnemies, PhantomCutShortInItsTeleportGetsItsTagBack) {
  struct Cut {
    const char* what;
    void (*hit)(PlayerController&);
  };
  const Cut cuts[] = {
      {"a light hit", [](PlayerController& p) { p.GetLightAttack(3); }},
      {"a knock-down", [](PlayerController& p) { p.GetStrongAttack(3); }},
      {"a stun", [](PlayerController& p) { p.GetStunForTime(0.5f); }},
      {"a knock-out", [](PlayerController& p) { p.GetStrongAttack(1000); }},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    auto* u = Opponent<TeleportEnemy>("Umbra", 3);
    ASSERT_NE(u, nullptr);
    u->percentTeleport = 1;
    u->Teleport();
    engine.RunTicks(4);
    ASSERT_TRUE(u->gameObject()->CompareTag("Teleporting"));
    c.hit(*u);
    engine.RunTicks(2);
    EXPECT_FALSE(u->isTeleporting);
    EXPECT_TRUE(u->gameObject()->CompareTag("Enemy"));
    if (u->health > 0) {
      engine.RunTicks(120);
      EXPECT_EQ(u->currentState, S::IDLE);
      u->Teleport();  // and it can escape again
      EXPECT_TRUE(u->isTeleporting);
    }
    Destroy(u->gameObject());
    engine.Tick();
  }
}

// The sense's box sits on a child on a layer rays look past: a fighter's view ray and its blow
// meet the phantom's body once, not twice.
TEST_F(SpecialEnemies, ARayMeetsThePhantomOnceForAllItsSense) {
  auto* u = Opponent<TeleportEnemy>("Umbra", 1.5f);
  ASSERT_NE(u, nullptr);
  PlayerController* a = Spawn(Side::PLAYER, 0);
  engine.RunTicks(30);
  int meets = 0;
  for (const RaycastHit2D& hit : a->CastView(4)) {
    const GameObject* o = hit.gameObject();
    while (o && o != u->gameObject()) o = o->parent();
    meets += o != nullptr;
  }
  EXPECT_EQ(meets, 1);
  const float before = u->health;
  a->currentAtkDamage = 5;
  a->CastAttack(0);
  EXPECT_FLOAT_EQ(u->health, before - 5);
}

// ---- the machine ----

struct WatchCase {
  const char* what;
  bool faceLeft;
  float pieceDx;  // from the machine
  bool blocks;
  Side pieceSide = Side::PLAYER;
};

TEST_F(SpecialEnemies, MachineWatchesToItsLeftWhateverItsFacing) {
  const WatchCase cases[] = {
      {"facing left, a piece on its left", true, -3, true},
      {"facing right, a piece on its left", false, -3, true},
      {"facing left, a piece on its right", true, 3, false},
      {"facing right, a piece on its right", false, 3, false},
      {"a piece beyond the ray", true, -7, false},
      {"its own side's piece on its left", true, -3, false, Side::ENEMY},
  };
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* m = Opponent<AndroidEnemy>("Cogwright", 3, c.faceLeft);
    ASSERT_NE(m, nullptr);
    m->percentUseSpecial = 1;
    GameObject* piece =
        engine.Instantiate(*engine.FindTemplate("EnergyBall"), {X(m) + c.pieceDx, 1.4f, 0}, {});
    piece->GetComponent<SkillObjectMaregal>()->moveSpeedX = 0;
    SetSide(*piece, c.pieceSide);
    engine.RunTicks(2);
    EXPECT_EQ(!m->canDefend, c.blocks);
    EXPECT_EQ(Clip(m) == "Defend", c.blocks) << Clip(m);
    Destroy(piece);
    Destroy(m->gameObject());
    engine.Tick();
  }
}

struct BusyCase {
  const char* what;
  void (*enter)(AndroidEnemy&);
  bool blocks;
};

// A piece seen in each state: a stun gives way to the block; a blow, a skill and a teleport
// do not (the block's clip would cut theirs before its last event), nor lying knocked down.
// Whichever, the machine is back on its feet and free afterwards.
TEST_F(SpecialEnemies, MachineBlocksWhenStunnedButNeverCutsItsOwnMoves) {
  const BusyCase cases[] = {
      {"standing", [](AndroidEnemy&) {}, true},
      {"stunned by a light blow", [](AndroidEnemy& m) { m.GetLightAttack(1); }, true},
      {"stunned for a time", [](AndroidEnemy& m) { m.GetStunForTime(0.4f); }, true},
      {"in a blow", [](AndroidEnemy& m) { m.Attack(); }, false},
      {"in a skill", [](AndroidEnemy& m) { m.UseSkill(3); }, false},
      {"teleporting", [](AndroidEnemy& m) { m.ChangeToTeleport(); }, false},
      {"knocked down", [](AndroidEnemy& m) { m.GetStrongAttack(1); }, false},
  };
  for (const BusyCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* m = Opponent<AndroidEnemy>("Cogwright", 3);
    ASSERT_NE(m, nullptr);
    m->percentUseSpecial = 1;
    for (const auto& slot : m->skillStatus) slot->canUseSkill = true;
    c.enter(*m);
    const S entered = m->currentState;
    engine.Tick();
    GameObject* piece =
        engine.Instantiate(*engine.FindTemplate("EnergyBall"), {X(m) - 4, 1.4f, 0}, {});
    piece->GetComponent<SkillObjectMaregal>()->moveSpeedX = 0;
    engine.RunTicks(2);
    EXPECT_EQ(!m->canDefend, c.blocks) << static_cast<int>(entered);
    Destroy(piece);
    engine.RunTicks(150);
    EXPECT_EQ(m->currentState, S::IDLE) << static_cast<int>(m->currentState);
    EXPECT_FALSE(m->isImmortal);
    EXPECT_FALSE(m->barier->activeSelf());
    Destroy(m->gameObject());
    engine.Tick();
  }
}

TEST_F(SpecialEnemies, MachineRollsOnceForEverySkillOnItsRay) {
  auto* m = Opponent<AndroidEnemy>("Cogwright", 3);
  ASSERT_NE(m, nullptr);
  m->percentUseSpecial = 0;  // every roll fails, so each one is made
  for (float dx : {-2.0f, -3.5f}) {
    GameObject* p =
        engine.Instantiate(*engine.FindTemplate("EnergyBall"), {X(m) + dx, 1.4f, 0}, {});
    p->GetComponent<SkillObjectMaregal>()->moveSpeedX = 0;
  }
  engine.Tick();  // the pieces take their places
  const Random before = Rand();
  m->Update();
  EXPECT_EQ(DrawsBetween(before, Rand()), 2);
  EXPECT_TRUE(m->canDefend);
}

TEST_F(SpecialEnemies, MachineBlockRaisesBarrierAndProtectionForItsClipOnly) {
  auto* m = Opponent<AndroidEnemy>("Cogwright", 3);
  ASSERT_NE(m, nullptr);
  GameObject* barrier = m->barier.get();
  ASSERT_NE(barrier, nullptr);
  m->percentUseSpecial = 1;
  const float h = m->health;
  m->Defend();
  engine.RunTicks(2);
  EXPECT_TRUE(barrier->activeSelf());
  EXPECT_TRUE(m->isImmortal);
  m->GetStrongAttack(30);
  EXPECT_FLOAT_EQ(m->health, h) << "the barrier stops the blow";
  engine.RunTicks(90);  // the clip is over: barrier and protection down
  EXPECT_FALSE(barrier->activeSelf());
  EXPECT_FALSE(m->isImmortal);
  m->GetLightAttack(10);
  EXPECT_FLOAT_EQ(m->health, h - 10);
  // "GetDamage" never hurts it.
  m->gameObject()->SendMessage("GetDamage", 50.0f);
  EXPECT_FLOAT_EQ(m->health, h - 10);
}

TEST_F(SpecialEnemies, MachineBlockCutShortLowersItsBarrierAndComesBackReady) {
  auto* m = Opponent<AndroidEnemy>("Cogwright", 3);
  ASSERT_NE(m, nullptr);
  m->percentUseSpecial = 1;
  m->Defend();
  engine.RunTicks(10);
  ASSERT_TRUE(m->isImmortal);
  m->GetStunForTime(0.3f);  // a stun is no blow: it passes the barrier and stops routines
  engine.RunTicks(2);
  EXPECT_FALSE(m->barier->activeSelf());
  EXPECT_FALSE(m->isImmortal);
  EXPECT_FALSE(m->canDefend);
  engine.RunTicks(static_cast<int>(16.6 * 60));
  EXPECT_TRUE(m->canDefend) << "ready again 16.5 s after the block";
}

TEST_F(SpecialEnemies, MachineBarrierComesBackAtHalfSize) {
  auto* m = Opponent<AndroidEnemy>("Cogwright", 3);
  ASSERT_NE(m, nullptr);
  GameObject* barrier = m->barier.get();
  ASSERT_NE(barrier, nullptr);
  for (float size : {2.0f, 0.5f, 0.1f}) {
    m->ShowBarier();
    barrier->transform.SetLocalScale({size, size, 1});
    m->HideBarier();
    m->ShowBarier();
    EXPECT_FLOAT_EQ(barrier->transform.localScale().x, 0.5f) << size;
    EXPECT_FLOAT_EQ(barrier->transform.localScale().y, 0.5f) << size;
    m->HideBarier();
  }
}

TEST_F(SpecialEnemies, MachineDoesNotWalkButFallsToBlows) {
  auto* m = Opponent<AndroidEnemy>("Cogwright", 3, false);
  ASSERT_NE(m, nullptr);
  const float x0 = X(m);
  for (int i = 0; i < 60; ++i) {  // as its AI asks, every frame
    m->ChangeToMoveLeft();
    engine.Tick();
  }
  EXPECT_NEAR(X(m), x0, 0.01f);
  // It turns the way asked and stands: an opponent waiting for it to stop moving goes on.
  EXPECT_EQ(m->GetIntDirection(), -1);
  EXPECT_EQ(m->currentState, S::IDLE);
  for (int i = 0; i < 40 && m->health > 0; ++i) {
    m->GetLightAttack(10);
    engine.RunTicks(30);
  }
  EXPECT_LE(m->health, 0);
  EXPECT_EQ(Clip(m), "Die");
}

}  // namespace
}  // namespace sl::test
