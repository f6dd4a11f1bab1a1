#include "platform/visibility.h"

namespace sl {
void VisibilitySystem::Evaluate() {}
}  // namespace sl
