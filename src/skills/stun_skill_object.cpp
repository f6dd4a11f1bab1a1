#include "skills/stun_skill_object.h"

namespace sl {

SL_DEFINE_COMPONENT(StunSkillObject) { b.Field("stunTime", &StunSkillObject::stunTime); }

void StunSkillObject::CastAttackByBoxCollider(int) {
  for (Collider2D* c : CastBox()) {
    PlayerController* f = HostileFighter(c);
    if (!f) continue;
    TurnVictim(*f);
    RandomSkillEffect(f->gameObject());
    f->GetStunForTime(stunTime);
    HitSound();
  }
}

}  // namespace sl
