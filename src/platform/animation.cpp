#include "platform/animation.h"

namespace sl {
void AnimationSystem::Advance(float, float) {}
}  // namespace sl
