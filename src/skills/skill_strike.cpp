#include "skills/skill_strike.h"

#include <algorithm>

#include "skills/struck_fighter_effects.h"

namespace sl {

void StrikeFighter(const PlayerController& attacker, PlayerController& target,
                   const SkillBlow& blow) {
  Ref<PlayerController> struck(&target);
  struck->ChangeDirection(attacker.GetIntDirection() == 1 ? "left" : "right");
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    fx->GenRandomSkillEffect(struck->gameObject());
  if (!struck) return;
  if (blow.strong && blow.push)
    struck->GetStrongAttack(blow.damage, blow.xForce, blow.yForce);
  else if (blow.strong)
    struck->GetStrongAttack(blow.damage);
  else
    struck->GetLightAttack(blow.damage);
}

void ChipHealth(PlayerController& target, float damage) {
  if (target.health <= 0) return;
  target.health = std::max(std::min(target.health, 1.0f), target.health - damage);
  target.UpdateHealthBar();
}

}  // namespace sl
