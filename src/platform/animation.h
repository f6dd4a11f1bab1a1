// Animation: the system that advances every animator in step 6 of the tick. Clips and the
// player component live in animation_clip.h and animator.h.
#pragma once
#include "platform/animation_clip.h"
#include "platform/animator.h"

namespace sl {

class AnimationSystem {
 public:
  // Advances every enabled animator on an active object, in creation order, by the game or
  // the unscaled time of the tick as its update mode says.
  void Advance(float gameDt, float unscaledDt);
};

}  // namespace sl
