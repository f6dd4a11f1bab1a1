// The per-frame steps of the behaviours that act every frame.
#include "ai/ai.h"
#include "fighter/player_controller.h"
#include "platform/engine.h"

namespace sl {

void AI::SimpleAttackStep() {
  PlayerController* pc = characterController.get();
  std::vector<RaycastHit2D> hits = CastView();
  if (hits.size() >= 2 && IsHitPlayer(hits)) {
    // As a person would: it stops, sees the target is in reach, then strikes.
    if (inReachFor < reactionTime) {
      inReachFor += Time::deltaTime();
      if (pc->IsMoving()) pc->ChangeToIdle();
      return;
    }
    pc->Attack();
    return;
  }
  inReachFor = 0;
  if (!enemy) {
    Charge();
    return;
  }
  if (IsPlayerBehind()) {
    if (!hasSwitchDirectionAttack) {
      hasSwitchDirectionAttack = true;
      StartRoutine(SwitchDirectionAttackThread());
    }
    return;
  }
  WalkForward();
  // One dodge jump per attack run against a target in its skill.
  if (enemy->IsUsingSkill() && Rand().Value() > percentJump && !hasDogleSkill) {
    hasDogleSkill = true;
    pc->Jump();
  }
}

void AI::SkillAttackStep() {
  PlayerController* pc = characterController.get();
  if (isUsingSkill) {
    // A skill cut short by a path that does not report back (a block, a hand-over) leaves
    // the fighter free while this still waits for the skill's end: it would wait for good.
    if (FighterStandsFree()) ChangeToIdle();
    return;
  }
  std::vector<RaycastHit2D> hits = CastView();
  // Fighters of its own side are looked past, as the target finder and the melee run do:
  // two team mates standing in each other's rays would otherwise hold each other still for
  // good.
  if (SeesBeyondOwnSide(hits)) {
    PlayerController* seen = FirstOpponentIn(hits);
    if (!seen) return;  // something else in the way: hold still this frame
    // Without a target, the fighter in the ray is the one the skill must wait for.
    const PlayerController* aim = enemy ? enemy.get() : seen;
    if (SkillWaitsForStillTarget(indexUsingSkill) &&
        (aim->IsMoving() || aim->isJumping || aim->unGetDamageWhileLying)) {
      Charge();
      return;
    }
    pc->UseSkill(indexUsingSkill);
    return;
  }
  if (!enemy) {
    Charge();
    return;
  }
  if (IsPlayerBehind()) {
    StartRoutine(SwitchDirectionSkillThread());
    return;
  }
  WalkForward();
}

void AI::IdleStep() {
  PlayerController* pc = characterController.get();
  if (firstTimeIdle) {
    StartRoutine(ChangeBehaviour(IDLE_COOLDOWN));
    if (Rand().Value() > 0.5f) Charge();
    return;
  }
  if (!enemy) {
    Charge();
    return;
  }
  if (CaculateDistanceFromPlayer() < jumpBackDistance && !pc->IsCharging() && !hasJumpInIdleState) {
    hasJumpInIdleState = true;
    if (Rand().Value() > percentJump) pc->Jump();
    WalkAwayFromTarget();
  }
}

void AI::RunAwayStep() {
  PlayerController* pc = characterController.get();
  if (hasTouchEdgeScreen) return;  // the pending end of the run-away decides
  if (HasTouchEdgeScreen()) {
    hasTouchEdgeScreen = true;
    if (Rand().Value() > percentJump) pc->Jump();
    StartRoutine(ChangeBehaviourAfterRunaway());
  }
  currentTimeInRunaway += Time::deltaTime();
  if (currentTimeInRunaway >= periodTimeInRunaway) {
    currentTimeInRunaway = 0;
    if (Rand().Value() > percentJump && !pc->IsCharging()) pc->Jump();
  }
  if (!enemy) {
    Charge();
    return;
  }
  if (CaculateDistanceFromPlayer() < dangerDistance) {
    WalkAwayFromTarget();
    return;
  }
  if (!isSafe) {
    isSafe = true;
    StartRoutine(ChangeBehaviourAfterRunaway());
  }
}

}  // namespace sl
