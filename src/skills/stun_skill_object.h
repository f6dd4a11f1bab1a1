// A common skill object whose box hit stuns every hostile fighter in it for a while and takes
// no health. A fighter lying down or knocked out is left alone (a stun would stand it up), and
// a piece that outlived its caster stuns nobody.
#pragma once
#include "skills/skill_caster.h"
#include "skills/skill_object_maregal.h"

namespace sl {

class StunSkillObject : public SkillObjectMaregal {
  SL_COMPONENT(StunSkillObject, SkillObjectMaregal)
 public:
  float stunTime = 0;

  void Start() override;
  void CastAttackByBoxCollider(int isStrongAtk) override;  // the argument is not used

 private:
  CasterWatch casterWatch_;
};

}  // namespace sl
