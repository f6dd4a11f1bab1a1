/*
 * Sorts a contact into one of two outcomes by hasExplosionState, after HostileFighter has dropped
 * friends and anything that is not a fighter.
 */
#include "skills/skill_object_maregal_one_hit.h"

#include "platform/animator.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectMaregalOneHit) {
  b.Field("explosionName", &SkillObjectMaregalOneHit::explosionName);
}

void SkillObjectMaregalOneHit::OnTriggerEnter2D(Collider2D* other) {
  PlayerController* f = HostileFighter(other);
  if (!f) return;
  if (hasExplosionState) {
    moveSpeedX = 0;
    moveSpeedY = 0;
    f->GetLightAttack(damage);
    if (Animator* a = animator.get()) a->Play(explosionName);
    return;
  }
  RandomSkillEffect(f->gameObject());
  HitSound();
  StrongOrLight(*f, !isLightSkill, damage);
  // Comes last, since the hit above still reads this object's damage and isLightSkill.
  Destroy(gameObject());
}

}  // namespace sl
