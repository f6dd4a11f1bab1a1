// The hits a fighter takes: health lost (a guard lets part through and wears down), the
// light and strong reactions, knock-downs, stuns, invulnerability and the fall.
#include "fighter/ai_base.h"
#include "fighter/player_controller.h"
#include "fighter/skill_time.h"

namespace sl {

using S = PlayerController::type_state;
using O = PlayerController::type_object;

namespace {
// Each guarded hit wears this much off the guard's energy (currentTimeDefend).
constexpr float kGuardedHitCost = 0.2f;
}  // namespace

// Lowers health in one place for blows and holds. With defendValue 0.25, a guarded hit of 20 costs
// 5 health plus 0.2 of guard energy, while the same hit unguarded costs the full 20.
void PlayerController::DecreaseHealth(float damage, Lethal lethal) {
  ++hitsTaken;
  if (isDefend) {
    ++guardedHitsTaken;
    health -= defendValue * damage;
    currentTimeDefend -= kGuardedHitCost;
  } else {
    health -= damage;
  }
  // A non-lethal hit leaves at least 1: health 5 minus 8 gives -3, which becomes 1. Lethal hits
  // may leave a negative value, so callers test for health <= 0.
  if (lethal == Lethal::No && health <= 0) health = 1;
  UpdateHealthBar();
}

void PlayerController::UpdateHealthBar() { CurrentMatch().HealthChanged(); }

void PlayerController::AIGetDamage() {
  if (CurrentMatch().TrainingMode()) return;
  if (AiEnabled()) aiController->GetDamage();
}

void PlayerController::GetLightAttack(float damage) {
  TakeBlow(damage, &PlayerController::ProcessPhysicGetLightAttack);
}

void PlayerController::GetStrongAttack(float damage) {
  TakeBlow(damage, &PlayerController::ProcessPhysicGetStrongAttack);
}

// Shared gate for light and strong blows; react runs only if the fighter survives. Health is
// already reduced by then, so a reaction that returns early cancels the stagger but not the
// damage.
void PlayerController::TakeBlow(float damage, void (PlayerController::*react)()) {
  if (health <= 0 || unGetDamageWhileLying || isImmortal) return;
  DecreaseHealth(damage, Lethal::Yes);
  if (health > 0)
    (this->*react)();
  else
    ProcessWhenDie();  // knocked down for good
}

void PlayerController::ProcessPhysicGetLightAttack() {
  if (currentState == S::SKILL || unShockable || isDefend) return;
  // Stopping routines comes first: a return to idle left from an earlier stun would cut this one
  // short, and stopping later would also kill the routine started below.
  StopAllRoutines();
  AIGetDamage();
  currentState = S::STUN;
  StopBody();
  Play("Damaged");
  StartRoutine(ReturnIdleAfterStun());
}

void PlayerController::ProcessPhysicGetStrongAttack() {
  if (isDefend) {
    PushBack();
    return;
  }
  if (unShockable) return;
  StopAllRoutines();
  currentState = S::STUN;
  GetShock();
  AIGetDamage();
  StartRoutine(ReturnIdleAfterShock());
}

void PlayerController::GetStrongAttack(float damage, float xForce, float yForce) {
  if (health <= 0 || isImmortal) return;
  DecreaseHealth(damage, Lethal::Yes);
  // A fighter already lying loses the health but is not thrown again.
  if (unGetDamageWhileLying) return;
  if (health <= 0) {
    StopAllRoutines();
    currentState = S::STUN;
    GetShock(xForce, yForce);
    return;
  }
  if (unShockable) return;
  StopAllRoutines();
  currentState = S::STUN;
  GetShock(xForce, yForce);
  AIGetDamage();
  StartRoutine(ReturnIdleAfterShock());
}

void PlayerController::GetShock() { GetShock(shockXForce, shockYFoce); }

void PlayerController::GetShock(float xForce, float yForce) {
  SetSkillTimeScale(1);  // ends slow motion, never a pause or the result panel
  StopBody();
  ChangeToInvisibleLayer();
  Play("Die");
  unGetDamageWhileLying = true;
  unShockable = false;
  // The x force is turned against the facing: facing 1 with xForce 300 gives -300, so the fighter
  // flies backwards.
  ApplyForce({-static_cast<float>(GetIntDirection()) * xForce, yForce});
}

void PlayerController::GetSpecialHit(float damage, float xForce, float yForce) {
  TakeHold(damage, Vec2{xForce, yForce});
}

void PlayerController::GetStunForever(float damage) { TakeHold(damage, std::nullopt); }

// An unshockable fighter loses no health here either, unlike with a blow. No return to idle is
// started, so the stun lasts until something else ends it. The push is applied as given, not
// mirrored by facing.
void PlayerController::TakeHold(float damage, std::optional<Vec2> push) {
  if (unShockable) return;
  StopAllRoutines();
  DecreaseHealth(damage, Lethal::No);
  unGetDamageWhileLying = false;
  currentState = S::STUN;
  Play("Damaged");
  if (push) ApplyForce(*push);
  AIGetDamage();
}

// Costs no health and tests none of the immunity flags. Clearing unGetDamageWhileLying lets blows
// land during the stun.
void PlayerController::GetStunForTime(float time) {
  StopAllRoutines();
  unGetDamageWhileLying = false;
  currentState = S::STUN;
  Play("Damaged");
  AIGetDamage();
  UpdateHealthBar();
  StartRoutine(ReturnIdleAfterStun(time));
}

void PlayerController::ChangeToBatTu() { isImmortal = unShockable = true; }
void PlayerController::ChangeToNonBatTu() { isImmortal = unShockable = false; }
void PlayerController::ChangeToNonShock() { unShockable = true; }

void PlayerController::RemoveComponentWhenDie() {
  ChangeToInvisibleLayer();
  Destroy(gameObject(), 2.0);
}

// Skips the unShockable test, so even such a fighter falls, and starts no return to idle.
void PlayerController::ProcessWhenDie() {
  StopAllRoutines();
  GetShock();
  currentState = S::STUN;
}

}  // namespace sl
