/*
 * Casts the inherited ray, keeps the result in hits and sparks each hostile collider, without
 * dealing damage.
 */
#include "skills/skill_object_strike.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectStrike) {
  b.Op("CastAttackStrike", &SkillObjectStrike::CastAttackStrike);
}

void SkillObjectStrike::CastAttackStrike(int) {
  hits = CastRay();
  for (const RaycastHit2D& hit : hits)
    if (IsEnemy(hit.collider)) RandomSkillEffect(hit.gameObject());
}

}  // namespace sl
