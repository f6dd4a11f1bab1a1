// A common skill object whose box hit stuns every hostile fighter in it for a while and takes
// no health.
#pragma once
#include "skills/skill_object_maregal.h"

namespace sl {

class StunSkillObject : public SkillObjectMaregal {
  SL_COMPONENT(StunSkillObject, SkillObjectMaregal)
 public:
  float stunTime = 0;

  void CastAttackByBoxCollider(int isStrongAtk) override;  // the argument is not used
};

}  // namespace sl
