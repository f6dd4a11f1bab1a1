/*
 * Exposes timeAlive as a component field and reports a fault for a lifetime that is not above
 * zero.
 */
#include "skills/auto_destroy_object.h"

#include "skills/skill_check.h"

namespace sl {

SL_DEFINE_COMPONENT(AutoDestroyObject) {
  b.Field("timeAlive", &AutoDestroyObject::timeAlive);
  b.CheckValues([](const AutoDestroyObject& a, std::vector<ClassInfo::ValueFault>& out) {
    // Negated so that NaN is caught too.
    if (!(a.timeAlive > 0))
      out.push_back(
          {"timeAlive", "timeAlive is " + ShownNumber(a.timeAlive) + "; it must be above 0"});
  });
}

}  // namespace sl
