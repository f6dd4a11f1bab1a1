// The five timed routines: each waits, then applies its decision whatever the behaviour is
// by then, unless a hit stopped it.
#include "ai/ai.h"
#include "fighter/player_controller.h"

namespace sl {

using B = AI::type_behaviour;

// With a skill ready after the wait and percentUseSKillIfAvailable at 0.4, the first roll takes
// the skill 40% of the time. The draw splits the other 60% evenly, so the totals are 60% skill,
// 20% attack and 20% run-away.
Routine AI::ChangeBehaviour(float delayTime) {
  // IdleStep starts this routine while the flag is set; clearing it keeps later frames from
  // starting more.
  firstTimeIdle = false;
  if (CanUseSkill()) delayTime *= 0.5f;
  Charge();
  co_await Wait(delayTime);
  if (CanUseSkill() && Rand().Value() < percentUseSKillIfAvailable) {
    ChangeToSkillAttack();
    co_return;
  }
  switch (Rand().Range(1, 4)) {
    case 3:
      ChangeToRunAway();
      break;
    case 2:
      if (CanUseSkill())
        ChangeToSkillAttack();
      else
        ChangeToAttack();
      break;
    default:
      ChangeToAttack();
      break;
  }
}

Routine AI::ChangeBehaviourAfterRunaway() {
  firstTimeIdle = false;
  Charge();
  // Being safe without a skill outranks touching the edge: a delay of 2 becomes 4 in the first
  // case, 1 in the second.
  float wait = delayChangeBehaviourAfterRunaway;
  if (isSafe && !CanUseSkill())
    wait *= 2;
  else if (hasTouchEdgeScreen)
    wait *= 0.5f;
  co_await Wait(wait);
  if (Rand().Range(1, 3) == 2 && CanUseSkill())
    ChangeToSkillAttack();
  else
    ChangeToAttack();
}

Routine AI::SwitchDirectionAttackThread() {
  current_behaviour = B::IDLE;
  if (PlayerController* pc = characterController.get()) pc->ChangeToIdle();
  ++currentTimeChangeDirection;
  co_await Wait(delaySwitchDirectionAttack);
  auto turn = [this] {
    current_behaviour = B::SIMPLE_ATTACK;
    hasDogleSkill = false;
    if (PlayerController* pc = characterController.get()) pc->SwitchDirection();
  };
  // With a maximum of 5 and a skill ready, count 3 always takes the skill, counts 1, 2 and 4 roll
  // for it, and 5 resets the count and takes it.
  if (currentTimeChangeDirection < maxTimeChangeDirection) {
    if (CanUseSkill() && currentTimeChangeDirection == maxTimeChangeDirection - 2)
      ChangeToSkillAttack();
    else if (CanUseSkill() && Rand().Value() < percentUseSKillIfAvailable)
      ChangeToSkillAttack();
    else
      turn();
  } else {
    currentTimeChangeDirection = 0;
    if (CanUseSkill())
      ChangeToSkillAttack();
    else
      turn();
  }
  // SimpleAttackStep starts no further turn until this is cleared.
  hasSwitchDirectionAttack = false;
}

Routine AI::SwitchDirectionSkillThread() {
  current_behaviour = B::IDLE;
  Charge();
  // Shares its count with the attack turns, so turning for a skill also moves those towards their
  // limit.
  ++currentTimeChangeDirection;
  co_await Wait(delaySwitchDirectionSkill);
  current_behaviour = B::SKILL_ATTACK;
  isUsingSkill = false;
  if (PlayerController* pc = characterController.get()) pc->SwitchDirection();
}

Routine AI::ChangeToIdleAfterSkillThread() {
  current_behaviour = B::AFTER_SKILL;
  co_await Wait(timeAfterSkill);
  current_behaviour = B::IDLE;
  isUsingSkill = false;
  // Lets IdleStep start a fresh ChangeBehaviour, so the cycle of decisions goes on after a skill.
  firstTimeIdle = true;
  hasJumpInIdleState = false;
}

}  // namespace sl
