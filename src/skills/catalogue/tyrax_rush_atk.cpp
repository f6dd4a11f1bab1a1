/*
 * Carries a charge from run to grab to slam. ChangeToMove begins the hold, Update steps the run
 * and later moves the caught enemy, CastFirstAtk catches and freezes somebody, and
 * CastFinishAttack gives the victim up and strikes it. The stages share hold_ and currentEnemy:
 * both lifting and slamming need an active hold and a recorded victim, so the grab has to come
 * first.
 */
#include "skills/catalogue/tyrax_rush_atk.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "skills/rush_step.h"
#include "skills/skill_sounds.h"
#include "skills/struck_fighter_effects.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(TyraxRushAtk) {
  using T = TyraxRushAtk;
  b.Field("finishState", &T::finishState);
  b.Field("isLiftingEnemy", &T::isLiftingEnemy);
  b.Field("liftingSpeedX", &T::liftingSpeedX);
  b.Field("liftingSpeedY", &T::liftingSpeedY);
  b.Field("explosionEffect", &T::explosionEffect);
  b.Op("CastFirstAtk", &T::CastFirstAtk);
  b.Op("CastFinishAttack", &T::CastFinishAttack);
}

void TyraxRushAtk::ChangeToMove() {
  // A repeated call during the run is ignored, so it does not begin the hold a second time.
  if (isMoving) return;
  if (PlayerController* f = Fighter()) hold_.Begin(*f);
  RushAttack::ChangeToMove();
}

void TyraxRushAtk::Update() {
  // Stunned, knocked out or handed over: the run stops and the victim drops where it is.
  if (hold_.LetGoOnceOver()) {
    isMoving = false;
    isLiftingEnemy = false;
    currentEnemy = nullptr;
  }
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  RushOutcome outcome = RushOutcome::Off;
  if (isMoving)
    outcome = RushStep(*fighter, utilSkillHelper.get(), {isMoving, currentTimeMoving}, moveSpeed,
                       atkLength, MAX_TIME_MOVING, {.timeLimit = true, .clamp = false});
  if (outcome == RushOutcome::TimeUp || outcome == RushOutcome::ReachedEnemy) PlayAttack();
  // A stun reported by the step skips the carry for this frame. Otherwise the carry depends on the
  // clip's flag, not on whether he is still running.
  if (outcome == RushOutcome::Stunned || !isLiftingEnemy) return;
  PlayerController* enemy = currentEnemy.get();
  if (!enemy || !hold_.active()) return;
  const float dt = Time::deltaTime();
  Transform& t = enemy->gameObject()->transform;
  const Vec3 p = t.position();
  const PlayerController::StageSpan stage = fighter->StageLimits();
  // Only x is kept on the stage; y is free. At liftingSpeedX 4 and a frame of 0.02 seconds the
  // victim moves 0.08 along the fighter's facing.
  const float x = std::clamp(p.x + Facing(fighter->GetIntDirection(), liftingSpeedX) * dt,
                             stage.minX, stage.maxX);
  t.SetPosition({x, p.y + liftingSpeedY * dt, 0});
}

void TyraxRushAtk::OnDisable() {
  // Clears the same state as the interrupted branch of Update, so nothing of this run or its
  // victim is left when the component is enabled again.
  hold_.LetGoAsHolderLeaves();
  isMoving = false;
  isLiftingEnemy = false;
  currentEnemy = nullptr;
}

void TyraxRushAtk::CastFirstAtk() {
  PlayerController* fighter = Fighter();
  if (!fighter || !fighter->IsUsingSkill()) return;
  PlayerController* enemy = utilSkillHelper ? utilSkillHelper->CastFirstEnemy(atkLength) : nullptr;
  if (!enemy || enemy->health <= 0) {
    // A miss never plays finishState, so the return to idle is started here. The routine is
    // started on the fighter rather than on this component.
    fighter->StartRoutine(fighter->ReturnIdleAfterUseSkill());
    return;
  }
  // Already active when ChangeToMove opened the charge; begun here when the grab comes without a
  // run.
  if (!hold_.active()) hold_.Begin(*fighter);
  enemy->ChangeDirection(fighter->GetIntDirection() == 1 ? "left" : "right");
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    fx->GenRandomSkillEffect(enemy->gameObject());
  enemy->GetStunForever(atkDamage);
  if (Animator* a = fighter->animator.get()) a->Play(finishState);
  // Knocked out by the grab itself: nothing left to carry.
  if (enemy->health <= 0) return;
  // Recorded, marked and frozen only past the health test, so a victim felled by the grab itself
  // never enters the hold.
  currentEnemy = Ref<PlayerController>(enemy);
  hold_.MarkStunned(*enemy);
  hold_.Freeze(*enemy);
}

void TyraxRushAtk::CastFinishAttack() {
  PlayerController* enemy = currentEnemy.get();
  PlayerController* fighter = Fighter();
  if (!enemy || !fighter || !hold_.active()) return;
  if (explosionEffect) {
    // The blast is made at the centre of the victim's box, and at its own position when it has no
    // box.
    Vec3 at = enemy->gameObject()->transform.position();
    if (const auto* box = enemy->GetComponent<BoxCollider2D>()) {
      const Vec2 c = box->bounds().center();
      at = {c.x, c.y, 0};
    }
    Engine::Current().Instantiate(*explosionEffect, at,
                                  enemy->gameObject()->transform.eulerAngles());
  }
  PlaySkillSound(SkillSound::Bomb);
  // The hold gives the victim up before the strong hit, so the blow lands on a fighter it no
  // longer keeps. Clearing isLiftingEnemy stops Update from carrying the victim on.
  hold_.Release(*enemy);
  hold_.HandOver(*enemy);
  isLiftingEnemy = false;
  enemy->GetStrongAttack(atkDamage);
}

}  // namespace sl
