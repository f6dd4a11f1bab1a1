#include "platform/input.h"

namespace sl {
void Input::BeginTick() {}
}  // namespace sl
