#include "skills/skill_object.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObject) { b.Field("isSkillOfEnemy", &SkillObject::isSkillOfEnemy); }

}  // namespace sl
