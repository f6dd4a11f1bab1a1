/*
 * Applies one blow in a fixed order: turn, spark, then damage. The push values count only when the
 * blow is also strong.
 */
#include "skills/skill_strike.h"

#include "skills/struck_fighter_effects.h"

namespace sl {

void StrikeFighter(const PlayerController& attacker, PlayerController& target,
                   const SkillBlow& blow) {
  Ref<PlayerController> struck(&target);
  struck->ChangeDirection(attacker.GetIntDirection() == 1 ? "left" : "right");
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    fx->GenRandomSkillEffect(struck->gameObject());
  // Asked again through the Ref, in case a call above removed the fighter.
  if (!struck) return;
  if (blow.strong && blow.push)
    struck->GetStrongAttack(blow.damage, blow.xForce, blow.yForce);
  else if (blow.strong)
    struck->GetStrongAttack(blow.damage);
  else
    struck->GetLightAttack(blow.damage);
}

}  // namespace sl
