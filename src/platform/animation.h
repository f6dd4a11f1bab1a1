// Animation players and clips. (Stub: filled in by the animation work.)
#pragma once

namespace sl {

class AnimationSystem {
 public:
  void Advance(float gameDt, float unscaledDt);  // step 6 of the tick
};

}  // namespace sl
