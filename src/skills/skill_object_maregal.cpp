#include "skills/skill_object_maregal.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectMaregal) {
  b.Field("skillType", &SkillObjectMaregal::skillType);
  b.Field("isExplosing", &SkillObjectMaregal::isExplosing);
}

}  // namespace sl
