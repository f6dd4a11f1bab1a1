/*
 * Stuns through the box hit: the overlapping colliders are narrowed to hostile fighters who can be
 * stunned, and each is turned, sparked and stunned.
 */
#include "skills/stun_skill_object.h"

#include <algorithm>

namespace sl {

SL_DEFINE_COMPONENT(StunSkillObject) { b.Field("stunTime", &StunSkillObject::stunTime); }

void StunSkillObject::Start() {
  SkillObjectMaregal::Start();
  // The caster must be recorded before Start runs, since the watch takes it here.
  casterWatch_.Begin(caster);
}

void StunSkillObject::CastAttackByBoxCollider(int) {
  if (casterWatch_.Lost()) return;
  std::vector<const PlayerController*> stunned;  // once each, whatever colliders it has
  for (Collider2D* c : CastBox()) {
    PlayerController* f = HostileFighter(c);
    if (!f || f->health <= 0 || f->unGetDamageWhileLying) continue;
    if (std::find(stunned.begin(), stunned.end(), f) != stunned.end()) continue;
    // The list lasts for one call, so a later cast can stun the same fighter again.
    stunned.push_back(f);
    TurnVictim(*f);
    RandomSkillEffect(f->gameObject());
    f->GetStunForTime(stunTime);
    HitSound();
  }
}

}  // namespace sl
