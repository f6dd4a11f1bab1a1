#include "skills/auto_destroy_object.h"

namespace sl {

SL_DEFINE_COMPONENT(AutoDestroyObject) { b.Field("timeAlive", &AutoDestroyObject::timeAlive); }

}  // namespace sl
