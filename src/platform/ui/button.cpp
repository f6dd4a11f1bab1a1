#include "platform/ui/button.h"

namespace sl {

SL_DEFINE_COMPONENT(Button) {}

}  // namespace sl
