// Renderers, the camera's view and OnBecameInvisible. (Stub.)
#pragma once

namespace sl {

class VisibilitySystem {
 public:
  void Evaluate();  // step 9
};

}  // namespace sl
