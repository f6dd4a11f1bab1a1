#include "platform/animation.h"

#include "platform/engine.h"

namespace sl {

void AnimationSystem::Advance(float gameDt, float unscaledDt) {
  if (!Engine::HasCurrent()) return;
  // Animators created by an event in this step are advanced too: their states start now.
  Engine::Current().ForEachLive([&](Component& c) {
    auto* animator = dynamic_cast<Animator*>(&c);
    if (!animator || !animator->isActiveAndEnabled()) return;
    animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt
                                                                               : gameDt);
  });
}

}  // namespace sl
