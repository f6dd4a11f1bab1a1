/*
 * Makes the group's alpha available to data by name; it is not clamped here.
 */
#include "platform/ui/canvas_group.h"

namespace sl {

SL_DEFINE_COMPONENT(CanvasGroup) { b.Field("alpha", &CanvasGroup::alpha); }

}  // namespace sl
