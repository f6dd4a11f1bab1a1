#include "platform/widgets.h"

namespace sl {
void WidgetSystem::Dispatch() {}
}  // namespace sl
