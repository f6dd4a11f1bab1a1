// Hit reactions, the melee ray, the last-hit split and death.
#include <functional>

#include "fighter_fixture.h"

namespace sl::test {
namespace {

// Deals blows to fighters spawned on the FighterStage fixture and checks what each one leaves
// behind: health, state, animation, layer and push. The table test reads the result straight after
// the call, while the later tests run the engine to see delays, the return to idle and the removal
// after death. Time is counted in ticks of a sixtieth of a second, so 60 ticks stand for one
// second. Fighters made inside a loop are destroyed, and one tick is run, before the next round
// spawns at the same place.
class HitTest : public FighterStage {};

// The setup runs on a settled, idle fighter with 100 health and the hit follows with no tick
// between them. The health is the absolute value expected afterwards, not the loss.
struct HitCase {
  const char* name;
  std::function<void(PlayerController&)> setup;
  std::function<void(PlayerController&)> hit;
  float health;
  State state;
  const char* anim;  // "" when unchanged
};

TEST_F(HitTest, ReactionTable) {
  auto none = [](PlayerController&) {};
  // The first knock-down costs 1, so a row expecting 99 shows that the second blow took nothing,
  // and 89 shows that a strong attack with forces still took its 10.
  auto lying = [](PlayerController& p) { p.GetStrongAttack(1); };  // knocked down, 99 left
  auto immortal = [](PlayerController& p) { p.ChangeToBatTu(); };
  auto unshockable = [](PlayerController& p) { p.ChangeToNonShock(); };
  auto guarding = [](PlayerController& p) {
    p.ChangeToDefend();
    // The guard clip raises this flag only as it plays, and no tick runs before the hit, so it is
    // set by hand. A guarded blow of 10 then costs 5, which leaves 95.
    p.isDefend = true;
  };
  auto inSkill = [](PlayerController& p) {
    // A new fighter's slots are still recovering and UseSkill would be refused, so the slot is
    // made ready first.
    p.skillStatus[0]->canUseSkill = true;
    p.UseSkill(1);
  };
  // Special hits and permanent stun stop at 1 health: 3 minus 10 still leaves 1. A light blow has
  // no such floor, so 5 minus 10 gives -5; no health watcher is added here to write 0 over it.
  const HitCase cases[] = {
      {"light", none, [](PlayerController& p) { p.GetLightAttack(10); }, 90, State::STUN,
       "Damaged"},
      {"light on immortal", immortal, [](PlayerController& p) { p.GetLightAttack(10); }, 100,
       State::IDLE, ""},
      {"light while lying", lying, [](PlayerController& p) { p.GetLightAttack(10); }, 99,
       State::STUN, "Die"},
      {"light on unshockable", unshockable, [](PlayerController& p) { p.GetLightAttack(10); }, 90,
       State::IDLE, ""},
      {"light while guarding", guarding, [](PlayerController& p) { p.GetLightAttack(10); }, 95,
       State::DEFEND, "Defend"},
      {"light during a skill", inSkill, [](PlayerController& p) { p.GetLightAttack(10); }, 90,
       State::SKILL, "Skill1"},
      {"strong", none, [](PlayerController& p) { p.GetStrongAttack(10); }, 90, State::STUN, "Die"},
      {"strong during a skill", inSkill, [](PlayerController& p) { p.GetStrongAttack(10); }, 90,
       State::STUN, "Die"},
      {"strong on immortal", immortal, [](PlayerController& p) { p.GetStrongAttack(10); }, 100,
       State::IDLE, ""},
      {"strong while lying", lying, [](PlayerController& p) { p.GetStrongAttack(10); }, 99,
       State::STUN, "Die"},
      {"strong on unshockable", unshockable, [](PlayerController& p) { p.GetStrongAttack(10); }, 90,
       State::IDLE, ""},
      {"strong while guarding pushes back", guarding,
       [](PlayerController& p) { p.GetStrongAttack(10); }, 95, State::DEFEND, "Defend"},
      {"strong with forces while lying takes health", lying,
       [](PlayerController& p) { p.GetStrongAttack(10, 50, 50); }, 89, State::STUN, "Die"},
      {"strong with forces while guarding knocks down", guarding,
       [](PlayerController& p) { p.GetStrongAttack(10, 50, 50); }, 95, State::STUN, "Die"},
      {"special never kills", [](PlayerController& p) { p.health = 3; },
       [](PlayerController& p) { p.GetSpecialHit(10, 0, 100); }, 1, State::STUN, "Damaged"},
      {"special on unshockable", unshockable,
       [](PlayerController& p) { p.GetSpecialHit(10, 0, 100); }, 100, State::IDLE, ""},
      {"permanent stun never kills", [](PlayerController& p) { p.health = 3; },
       [](PlayerController& p) { p.GetStunForever(10); }, 1, State::STUN, "Damaged"},
      {"timed stun on immortal", immortal, [](PlayerController& p) { p.GetStunForTime(1); }, 100,
       State::STUN, "Damaged"},
      {"killing light blow", [](PlayerController& p) { p.health = 5; },
       [](PlayerController& p) { p.GetLightAttack(10); }, -5, State::STUN, "Die"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(Side::ENEMY, 0);
    Settle();
    c.setup(*p);
    // Taken after the setup, so an empty expected animation means the one the setup left playing,
    // not necessarily the idle one.
    std::string before = Anim(p);
    c.hit(*p);
    EXPECT_FLOAT_EQ(p->health, c.health);
    EXPECT_EQ(p->currentState, c.state);
    EXPECT_EQ(Anim(p), std::string(c.anim).empty() ? before : c.anim);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(HitTest, GuardedStrongHitCostsEnergyAndPushesAway) {
  PlayerController* p = Spawn(Side::ENEMY, 0);
  Settle();
  p->ChangeToDefend();
  // Here the guard goes up the normal way, and the clip needs this tick to set isDefend.
  engine.Tick();
  ASSERT_TRUE(p->isDefend);
  // An enemy pays nothing for holding its guard, so the whole drop of 0.2 measured below comes
  // from the blow.
  float energy = p->currentTimeDefend;
  p->GetStrongAttack(10);
  engine.Tick();
  EXPECT_NEAR(p->currentTimeDefend, energy - 0.2f, 1e-5);
  EXPECT_LT(p->GetComponent<Rigidbody2D>()->velocity().x, 0);  // faces right, pushed left
}

TEST_F(HitTest, StunAndShockReturnToIdleAfterTheirDelays) {
  PlayerController* p = Spawn(Side::ENEMY, 0);
  Settle();
  p->GetLightAttack(1);
  // The light stun ends between tick 23 and tick 25, which is about 0.4 s.
  engine.RunTicks(23);
  EXPECT_EQ(p->currentState, State::STUN);
  engine.RunTicks(2);
  EXPECT_EQ(p->currentState, State::IDLE);
  p->GetStrongAttack(1);
  // While it lies there the fighter is flagged against further damage and moved off its side's
  // layer. Both must be undone when it gets up, or it would stay out of the fight.
  EXPECT_TRUE(p->unGetDamageWhileLying);
  EXPECT_EQ(LayerOf(p), "PlayerUsingSkill");
  engine.RunTicks(62);
  EXPECT_EQ(p->currentState, State::IDLE);
  EXPECT_FALSE(p->unGetDamageWhileLying);
  EXPECT_EQ(LayerOf(p), "Enemy");
}

TEST_F(HitTest, MeleeRayHitsOpponentsOnlyAndTurnsThem) {
  PlayerController* attacker = Spawn(Side::PLAYER, 0);
  // The mate stands between attacker and foe, so the ray has to pass over it and still reach the
  // foe behind.
  PlayerController* mate = Spawn(Side::PLAYER, 0.5f);
  PlayerController* foe = Spawn(Side::ENEMY, 1.0f);
  Settle();
  // No attack clip or skill has run, so the damage is set by hand: 100 minus 7 leaves the foe 93.
  attacker->currentAtkDamage = 7;
  attacker->CastAttack(0);
  EXPECT_FLOAT_EQ(mate->health, 100);
  EXPECT_FLOAT_EQ(foe->health, 93);
  EXPECT_EQ(foe->GetIntDirection(), -1);  // turned to face the attacker
  EXPECT_EQ(foe->currentState, State::STUN);
  EXPECT_GE(attacker->hits.size(), 3u);  // its own box is among the hits
}

TEST_F(HitTest, LastHitSplitsBetweenStrongAndPushOverSeededDraws) {
  int strong = 0, last = 0;
  // A fresh pair is used each round, so a knock-down flag from an earlier draw can't be counted
  // again.
  for (int i = 0; i < 400; ++i) {
    PlayerController* attacker = Spawn(Side::PLAYER, 0);
    PlayerController* foe = Spawn(Side::ENEMY, 1.0f);
    engine.Tick();
    // One point of damage keeps the foe alive, so the flag tells a knock-down from a push and
    // never reflects a death.
    attacker->currentAtkDamage = 1;
    attacker->CastLastHit();
    (foe->unGetDamageWhileLying ? strong : last)++;
    Destroy(attacker->gameObject());
    Destroy(foe->gameObject());
    engine.Tick();
  }
  // The knock-down share is expected near 55 percent. Over 400 rounds the tolerance accepts 192 to
  // 248 of them, nearly three standard deviations either way.
  EXPECT_NEAR(strong / 400.0, 0.55, 0.07);
  EXPECT_EQ(strong + last, 400);
}

TEST_F(HitTest, DeathKnocksDownForGoodAndRemovesTheObjectTwoSecondsLater) {
  GameObject* spawner = engine.CreateObject("Spawner");
  auto* holder = spawner->AddComponent<CharacterHolder>();
  spawner->AddComponent<PlayerSpawner>();
  spawner->AddComponent<HealthWatcher>();
  auto* gc = engine.CreateObject("GameController")->AddComponent<GameController>();
  gc->delayGameOver = 3;  // the result panel freezes time: let the removal come first
  PlayerController* player = Spawn(Side::PLAYER, -2);
  PlayerController* foe = Spawn(Side::ENEMY, 2, true);
  holder->AddPlayer(player);
  holder->AddEnemy(foe);
  Settle();
  // Becomes false once the object is gone, so the test can ask about the removal without touching
  // the raw foe pointer, which must not be used after that.
  Ref<GameObject> foeObj(foe->gameObject());
  foe->GetStrongAttack(150);
  EXPECT_FLOAT_EQ(foe->health, 0);  // the watcher writes 0
  EXPECT_EQ(foe->currentState, State::STUN);
  EXPECT_EQ(Anim(foe), "Die");
  // An ordinary knock-down is over after about 62 ticks, so at 90 a living fighter would already
  // be standing.
  engine.RunTicks(90);
  foe->ChangeToIdle();  // a dead fighter never gets up
  EXPECT_EQ(foe->currentState, State::STUN);
  // This makes 119 ticks since the blow, just short of two seconds; the next two pass the 120
  // mark.
  engine.RunTicks(29);
  EXPECT_TRUE(foeObj);
  engine.RunTicks(2);
  EXPECT_FALSE(foeObj);
  player->currentAtkDamage = 5;
  player->CastAttack(1);  // nothing left to hit: no crash
  EXPECT_EQ(gc->state(), GameState::Playing);
  // Adds up to 181 ticks since the blow, just past the 180 that a delay of 3 s takes.
  engine.RunTicks(60);  // the match ends delayGameOver after the deciding blow
  EXPECT_EQ(gc->state(), GameState::GameOver);
  EXPECT_TRUE(gc->isWin);
}

}  // namespace
}  // namespace sl::test
