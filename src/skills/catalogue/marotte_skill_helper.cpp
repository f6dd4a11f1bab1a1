/*
 * Registers the component with an empty body: no fields or operations exposed.
 */
#include "skills/catalogue/marotte_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(MarotteSkillHelper) {}

}  // namespace sl
