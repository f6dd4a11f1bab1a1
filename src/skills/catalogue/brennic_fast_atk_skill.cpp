/*
 * Registers CastAtk1 by name beside whatever DescribeRush adds.
 */
#include "skills/catalogue/brennic_fast_atk_skill.h"

namespace sl {

SL_DEFINE_COMPONENT(BrennicFastAtkSkill) {
  DescribeRush(b);
  b.Op("CastAtk1", &BrennicFastAtkSkill::CastAtk1);
}

}  // namespace sl
