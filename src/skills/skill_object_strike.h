// A pushing skill object whose ray only shows hit sparks on the enemies along it.
#pragma once
#include "skills/skill_object_maregal_push_back.h"

namespace sl {

class SkillObjectStrike : public SkillObjectMaregalPushBack {
  SL_COMPONENT(SkillObjectStrike, SkillObjectMaregalPushBack)
 public:
  void CastAttackStrike(int isStrongAtk);  // the argument is not used
};

}  // namespace sl
