/*
 * Carries out one frame of a dash: the move comes first, at the speed chosen in the frame before,
 * then the contacts are settled and the next speed is set.
 */
#include "skills/dash_through.h"

#include "skills/skill_sounds.h"
#include "skills/struck_fighter_effects.h"
#include "skills/util_skill_helper.h"

namespace sl {

// d is const, yet its reference members still write to the caller's fields, which is how the state
// lasts between frames.
void DashThroughStep(PlayerController& fighter, UtilSkillHelper* look, const DashThrough& d) {
  Transform& t = fighter.gameObject()->transform;
  Vec3 p = t.position();
  p.x += static_cast<float>(fighter.GetIntDirection()) * d.moveSpeed * Time::deltaTime();
  t.SetPosition(p);
  if (!look) return;
  const std::vector<Ref<PlayerController>> met = look->CastAllEnemy(d.reach);
  if (met.empty()) {
    d.moveSpeed = d.fastSpeed;
    return;
  }
  const std::string facing = fighter.GetIntDirection() == 1 ? "left" : "right";
  for (const Ref<PlayerController>& ref : met) {
    PlayerController* victim = ref.get();
    if (!victim) continue;
    victim->ForceChangeDirection(facing);
    if (d.contactFrames < d.maxContactFrames) {
      d.moveSpeed = d.slowSpeed;
      victim->GetLightAttack(d.damage);
      if (d.soundOnLightHits) PlaySkillSound(SkillSound::Hit);
    } else if (!d.lastHitDealt) {
      d.lastHitDealt = true;
      victim->GetStrongAttack(d.damage);
      PlaySkillSound(SkillSound::Hit);
    } else {
      // Skips the spark for a victim that was turned but not hit.
      continue;
    }
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
      if (ref) fx->GenRandomSkillEffect(ref->gameObject());
  }
  // A frame without contact does not reset this count, so light-hit frames add up over separate
  // contacts.
  d.contactFrames += 1;
}

}  // namespace sl
