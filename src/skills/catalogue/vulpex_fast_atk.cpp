/*
 * Registers CastAtkVulpex on top of what DescribeRush adds.
 */
#include "skills/catalogue/vulpex_fast_atk.h"

namespace sl {

SL_DEFINE_COMPONENT(VulpexFastAtk) {
  DescribeRush(b);
  b.Op("CastAtkVulpex", &VulpexFastAtk::CastAtkVulpex);
}

}  // namespace sl
